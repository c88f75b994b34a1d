// Software line widths: concentric outlines around a flushed path, with butt, round or projecting
// caps and miter or bevel joins. Every edge goes through the segment clipper, so outlines are
// clipped, shielded and hidden-line tested like the centre line.
#include <cmath>

#include "core/numeric.hpp"
#include "dispatch/dispatch.hpp"
#include "pen/clip.hpp"
#include "pen/line_style.hpp"

namespace plk {

namespace {

constexpr double kPi = 3.1415927;

struct Pt {
  double x, y;
};

// The running point of an outline: where the last edge ended.
struct Outline {
  G_PLAKOR* g;
  Pt at{0, 0};
  void move(Pt q) {
    if (jqqclp(g, static_cast<real>(q.x), static_cast<real>(q.y)) == 0)
      xjdraw(g, static_cast<real>(q.x), static_cast<real>(q.y), 3);
    at = q;
  }
  void edge(Pt a, Pt b) {
    clip2d(g, static_cast<real>(a.x), static_cast<real>(a.y), static_cast<real>(b.x), static_cast<real>(b.y));
    at = b;
  }
  void to(Pt b) { edge(at, b); }
  void cap(Pt c, double r, double angle) {
    real px = static_cast<real>(at.x), py = static_cast<real>(at.y);
    qqlcap(g, static_cast<real>(c.x), static_cast<real>(c.y), static_cast<real>(r), static_cast<real>(angle), &px, &py);
    at = {px, py};
  }
};

// Direction of the segment a -> b: angle, sine and cosine (y pointing up on the page).
struct Dir {
  double h, s, c;
};
inline Dir dir(Pt a, Pt b) {
  const double h = qqatan(a.y - b.y, b.x - a.x);
  return {h, std::sin(h), std::cos(h)};
}

struct Seg {
  Pt a, b;
  Dir d;
};
inline Seg offset(Pt p, Pt q, const Dir& d, double v) {
  return {{p.x - v * d.s, p.y - v * d.c}, {q.x - v * d.s, q.y - v * d.c}, d};
}

// The join point after segment a towards segment b: the miter point, or none for a bevel.
bool miter(const G_PLAKOR* g, const Seg& a, const Seg& b, Pt* out) {
  if (g->ilinjn != 0) return false;
  double j = kPi - a.d.h + b.d.h;
  if (j < 0)
    j += 6.28319;
  else if (j > 2 * kPi)
    j -= 6.28319;
  const double half = j <= kPi ? j / 2 : kPi - j / 2;
  const double w = g->nlinwd;
  const double len = half == 0 ? w : w / std::sin(half);
  if (!(std::fabs(len) <= w * g->xlinml)) return false;
  real x1[2] = {static_cast<real>(a.a.x), static_cast<real>(a.b.x)}, y1[2] = {static_cast<real>(a.a.y), static_cast<real>(a.b.y)};
  real x2[2] = {static_cast<real>(b.a.x), static_cast<real>(b.b.x)}, y2[2] = {static_cast<real>(b.a.y), static_cast<real>(b.b.y)};
  real xs, ys;
  if (qqcut2(x1, y1, x2, y2, &xs, &ys) == 0)
    *out = b.a;
  else
    *out = {xs, ys};
  return true;
}

// The vertex between a (ending at the running point's segment) and b; `from` is where a starts.
void join(Outline& o, const G_PLAKOR* g, Pt* from, const Seg& a, const Seg& b) {
  Pt m;
  if (miter(g, a, b, &m)) {
    o.edge(*from, m);
    *from = m;
  } else {
    o.edge(*from, a.b);
    o.edge(a.b, b.a);
    *from = b.a;
  }
}

// One pass along the points p[0..n-1] (n >= 3) on the side -v (S, C); `first` is the forward
// pass, `start` the outline's start point that the forward pass sets.
// dirs[i] is the direction of the pass's segment i (computed once per path for all outlines).
void pass(Outline& o, const G_PLAKOR* g, const Pt* p, const Dir* dirs, int n, int stride, double v, double m,
          bool closed, bool first, Pt* start) {
  auto at = [&](int i) { return p[stride > 0 ? i : n - 1 - i]; };
  auto offset_seg = [&](int i) { return offset(at(i), at(i + 1), dirs[i], v); };
  Pt from;
  if (closed) {
    const Seg in = offset_seg(n - 2), out = offset_seg(0);
    Pt s;
    const bool mit = miter(g, in, out, &s);
    if (!mit) s = in.b;
    o.move(s);
    from = s;
    if (!mit) {
      o.edge(s, out.a);
      from = out.a;
    }
    for (int i = 1; i < n - 1; ++i) join(o, g, &from, offset_seg(i - 1), offset_seg(i));
    o.edge(from, s);
    return;
  }
  const Seg s0 = offset_seg(0);
  const Pt head{s0.a.x - m * s0.d.c, s0.a.y + m * s0.d.s};
  if (first) {
    *start = head;
    o.move(head);
  } else {
    o.to(head);
  }
  from = head;
  for (int i = 1; i < n - 1; ++i) join(o, g, &from, offset_seg(i - 1), offset_seg(i));
  const Seg last = offset_seg(n - 2);
  const Pt tail{last.b.x + m * last.d.c, last.b.y - m * last.d.s};
  o.edge(from, tail);
  if (g->ilincp == 1) o.cap(at(n - 1), v, last.d.h);
}

}  // namespace

void qqlcap(G_PLAKOR* g, real cx, real cy, real r, real angle, real* px, real* py) {
  const int k = static_cast<int>(std::trunc(std::fmin(static_cast<double>(r) * kPi / 2.5, 1e6)));
  if (k < 3) return;
  const double step = kPi / (k + 1);
  for (int i = 1; i <= k; ++i) {
    const double t = angle + 1.57079635 - i * step;
    const real x = static_cast<real>(cx + r * std::cos(t)), y = static_cast<real>(cy - r * std::sin(t));
    clip2d(g, *px, *py, x, y);
    *px = x;
    *py = y;
  }
}

void thick_outlines(G_PLAKOR* g, const real* x, const real* y, int n) {
  if (g->nlinwd < 2 || n < 2) return;
  const double unit = g->xfcuni > 0 ? g->xfcuni : 1;
  const double fw = std::trunc(g->nlinwd * unit + 0.5);
  if (!(fw >= 2) || fw > 1e6) return;
  const int f = static_cast<int>(fw);
  const int count = (f + 1) / 3;
  Pt p[100];
  for (int i = 0; i < n; ++i) p[i] = {x[i], y[i]};
  Outline o{g};
  const bool closed = n >= 3 && std::fabs(p[0].x - p[n - 1].x) < 0.5 && std::fabs(p[0].y - p[n - 1].y) < 0.5;
  Dir fwd[99], bwd[99];
  if (n > 2)
    for (int i = 0; i + 1 < n; ++i) {
      fwd[i] = dir(p[i], p[i + 1]);
      bwd[n - 2 - i] = dir(p[i + 1], p[i]);
    }
  for (int k = 1; k <= count; ++k) {
    const double u = k == count ? f / 2.0 : 1.5 * k;
    const double v = u / unit;
    const double m = g->ilincp == 2 ? v : 0;
    if (n == 2) {
      const Dir d = dir(p[0], p[1]);
      const double S = d.s, C = d.c;
      const Pt a{p[0].x - m * C - v * S, p[0].y + m * S - v * C};
      const Pt b{p[1].x + m * C - v * S, p[1].y - m * S - v * C};
      const Pt d3{p[1].x + m * C + v * S, p[1].y - m * S + v * C};
      const Pt d4{p[0].x - m * C + v * S, p[0].y + m * S + v * C};
      o.move(a);
      o.edge(a, b);
      if (g->ilincp == 1) o.cap(p[1], v, d.h);
      o.to(d3);
      o.edge(d3, d4);
      if (g->ilincp == 1) o.cap(p[0], v, qqatan(p[1].y - p[0].y, p[0].x - p[1].x));
      o.to(a);
      continue;
    }
    Pt start{0, 0};
    pass(o, g, p, fwd, n, 1, v, m, closed, true, &start);
    pass(o, g, p, bwd, n, -1, v, m, closed, false, &start);
    if (!closed) o.to(start);
  }
}

}  // namespace plk
