// Bar graphs inside a two-dimensional axis system: vertical or horizontal bars between a start
// and an end value, flat or with a three-dimensional look, the members of a group side by side
// over several calls, value labels, cycling of colours and patterns and automatic shields.
// Vertical and horizontal bars are one worker: the position axis is X for vertical bars and Y
// for horizontal ones; what differs (the faces, the label places) is chosen per bar.
#include <cmath>
#include <cstdlib>

#include "graphs/bar_graphs.hpp"

#include "axes/axis_system.hpp"
#include "axes/label_text.hpp"
#include "axes/transform.hpp"
#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "curves/curve_services.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/attributes.hpp"
#include "generated/bodies/graphs.hpp"
#include "generated/bodies/lines.hpp"
#include "generated/bodies/text.hpp"
#include "pen/hatch_fill.hpp"
#include "text/text_plot.hpp"

namespace plk {

namespace {

constexpr int kSlots = 30;

// The plot position of a user point.
void plot_of(G_PLAKOR* g, real x, real y, double* xp, double* yp) {
  real px, py;
  qqrel2(g, x, y, &px, &py);
  *xp = px;
  *yp = py;
}

int nint(double v) { return nintqq(static_cast<real>(v)); }
int trunc_int(double v) { return plot_int(static_cast<real>(v)); }

void face(G_PLAKOR* g, const int* x, const int* y) { call::areaf(g, x, y, 4); }

// The widths of one group and of its members, in plot units.
struct Widths {
  double p = 0, w = 0, gap = 0;
};

Widths member_widths(const G_PLAKOR* g, double p) {
  Widths r;
  r.p = p;
  const int m = g->nclust;
  if (g->xgapbr > 0) {
    r.w = p / (m + g->xgapbr * (m - 1));
    r.gap = g->xgapbr * r.w;
  } else {
    r.gap = std::fabs(static_cast<double>(g->xgapbr));
    r.w = (p - r.gap * (m - 1)) / m;
  }
  return r;
}

// The label value of one bar by the label setting.
real label_value(const G_PLAKOR* g, real pos, real start, real end) {
  switch (g->iwthbr) {
    case 1: return end;
    case 2: return start;
    case 3: return start > end ? start : end;
    case 4: return start < end ? start : end;
    case 5: return end - start;
    default: return pos;
  }
}

// The corner of a label box for a vertical bar between the plot rows ys (start) and ye (end) and
// the columns xl..xr; L the text length.
void vertical_label_corner(const G_PLAKOR* g, int code, int xl, int xr, int ys, int ye, int L, int* V, int* I) {
  int t = code / 10, u = code % 10;
  const double h = g->nhchar;
  const int top = ys < ye ? ys : ye, bottom = ys < ye ? ye : ys;
  if (ye > ys) t = 6 - t;
  switch (t) {
    case 1: *I = nint(top - 2.25 * h); break;
    case 2: *I = nint(top + 1.25 * h); break;
    case 3: *I = nint(top + (bottom - top - h) / 2 - 0.25 * h); break;
    case 4: *I = nint(bottom - 2.75 * h); break;
    default: *I = nint(bottom + 0.75 * h); break;
  }
  switch (u) {
    case 1: *V = nint(xl - L - 1.25 * h); break;
    case 2: *V = nint(xl + (xr - xl - L) / 2.0 - 0.25 * h); break;
    default: *V = nint(xr + 0.75 * h); break;
  }
}

// The same for a horizontal bar between the columns xs (start) and xe (end) and the rows
// ytop..ybot.
void horizontal_label_corner(const G_PLAKOR* g, int code, int xs, int xe, int ytop, int ybot, int L, int* V,
                             int* I) {
  int t = code / 10, u = code % 10;
  const double h = g->nhchar;
  const int lf = xs < xe ? xs : xe, rt = xs < xe ? xe : xs;
  if (xe < xs) t = 6 - t;
  switch (t) {
    case 1: *V = nint(rt + 0.75 * h); break;
    case 2: *V = nint(rt - L - 1.75 * h); break;
    case 3: *V = nint((lf + rt - L) / 2.0 - 0.25 * h); break;
    case 4: *V = nint(lf + 1.25 * h); break;
    default: *V = nint(lf - L - 1.25 * h); break;
  }
  switch (u) {
    case 1: *I = nint(ytop - 2.25 * h); break;
    case 2: *I = nint(ytop + (ybot - ytop - h) / 2.0 - 0.25 * h); break;
    default: *I = nint(ybot + 0.75 * h); break;
  }
}

// The TICK positions: the main ticks of the position axis inside its limits, written into pos;
// returns the number of bars to draw.
int tick_positions(G_PLAKOR* g, real* pos, int n, bool horizontal) {
  const int ax = horizontal ? 1 : 0;
  const double a = horizontal ? g->ya : g->xa, e = horizontal ? g->ye : g->xe;
  const double orig = horizontal ? g->yorig : g->xorig, step = horizontal ? g->ystep : g->xstep;
  const double eps = g->eps;
  const double q = step != 0 ? (e - orig) / step + eps : 0;
  const int m = std::isfinite(q) ? trunc_int(q) : 0;
  int first = 0, last = m;
  if (std::fabs(orig - a) < eps) first = 1;
  if (std::fabs(orig + m * step - e) < eps) last = m - 1;
  const int c = last >= first ? last - first + 1 : 0;
  if (c != n) {
    warnin(g, 28);
    if (c < n) n = c;
  }
  for (int i = 0; i < n; ++i) {
    const double v = orig + (first + i) * step;
    pos[i] = static_cast<real>(g->ixlg[ax] == 1 ? std::pow(10.0, v) : v);
  }
  return n;
}

// The bars of one call; pos are the positions, start and end the values.
void bar_worker(G_PLAKOR* g, real* pos, real* start, real* end, int n, bool horizontal) {
  ++g->icallb;
  g->ishdop = 1;
  ++g->iclust;
  const int saved_colour = g->ncolr;
  if (n < 1) {
    warni1(g, 2, n);
    return;
  }
  const int vax = horizontal ? 0 : 1;  // the value axis
  if (g->ibasbr == 1) {
    const double lo = vax == 0 ? g->xa : g->ya;
    const real base = static_cast<real>(g->ixlg[vax] == 1 ? std::pow(10.0, lo) : lo);
    for (int i = 0; i < n; ++i) start[i] = base;
  }
  if (g->icenbr == 1) n = tick_positions(g, pos, n, horizontal);
  if (n < 1) return;
  // The data as (x, y) arrays of the axis system.
  real* xs = horizontal ? start : pos;
  real* ys = horizontal ? pos : start;
  real* xe = horizontal ? end : pos;
  real* ye = horizontal ? pos : end;
  if (jqqlog(g, xs, ys, n) != 0 || jqqlog(g, xe, ye, n) != 0) return;
  slegnd(g, g->icallb);
  chkscl(g, xs, ys, n);
  chkscl(g, xe, ye, n);

  // The plot coordinate of a position along the position axis.
  auto across = [&](int i) {
    double px, py;
    plot_of(g, xs[i], ys[i], &px, &py);
    return horizontal ? py : px;
  };
  const double step_units = std::fabs((horizontal ? g->ystep * g->ydelta : g->xstep * g->xdelta));
  double p = 0;
  if (g->xbarfk > 0 && g->ibarmd == 0)
    p = std::fabs(g->xbarfk * (n == 1 ? step_units : across(1) - across(0)));
  else if (g->xbarfk < 0)
    p = std::fabs(static_cast<double>(g->xbarfk));
  Widths wd = member_widths(g, p);
  const bool three_d = g->ibartp >= 2;
  const double ang = g->xbara3 * g->fpi;
  auto depth = [&] { return g->xbarf3 < g->eps ? wd.w : static_cast<double>(g->xbarf3); };
  sclpax(g, 0);

  for (int i = 0; i < n; ++i) {
    const int slot = i % kSlots;
    if (g->icnbar == 1 || g->icnbar == 3) qqsclr(g, g->ncclr[slot]);
    if (g->icnbar == 2 || g->icnbar == 3) qqshdpat(g, g->ncpat[slot]);
    const int colour = g->ncolr, pattern = g->nshd;
    if (g->ibarmd == 1 && g->xbarfk > 0) {
      double dist;
      if (n == 1)
        dist = step_units;
      else if (i == 0)
        dist = std::fabs(across(1) - across(0));
      else if (i == n - 1)
        dist = std::fabs(across(i) - across(i - 1));
      else
        dist = std::fmin(std::fabs(across(i) - across(i - 1)), std::fabs(across(i + 1) - across(i)));
      wd = member_widths(g, std::fabs(g->xbarfk * dist));
    }
    const real value = label_value(g, pos[i], start[i], end[i]);

    double sx, sy, ex, ey;
    plot_of(g, xs[i], ys[i], &sx, &sy);
    plot_of(g, xe[i], ye[i], &ex, &ey);
    if (!std::isfinite(sx + sy + ex + ey)) continue;  // a missing value: no bar
    const double centre = horizontal ? sy : sx;
    const int lo = nint(centre - wd.p / 2 + (g->iclust - 1) * (wd.w + wd.gap));
    const int hi = lo + nint(wd.w);
    // Front face and the page extents of the bar: a, b along the value axis (start, end).
    const int a = nint(horizontal ? sx : sy), b = nint(horizontal ? ex : ey);
    int fx[4], fy[4];
    if (horizontal) {
      const int x4[4] = {a, a, b, b}, y4[4] = {lo, hi, hi, lo};
      for (int k = 0; k < 4; ++k) fx[k] = x4[k], fy[k] = y4[k];
    } else {
      const int x4[4] = {lo, hi, hi, lo}, y4[4] = {a, a, b, b};
      for (int k = 0; k < 4; ++k) fx[k] = x4[k], fy[k] = y4[k];
    }
    const double d = depth();
    const int dx = trunc_int(std::cos(ang) * d), dy = trunc_int(std::sin(ang) * d);

    // The label box.
    int k = 0, L = 0, V = 0, I = 0, code = 0, bw = 0, bh = 0;
    bool label_shield = false;
    if (g->iwthbr != 0) {
      k = g->ndezbr == -2 ? jqqdig(value) : g->ndezbr;
      L = call::nlnumb(g, value, k);
      bw = nint(L + 0.5 * g->nhchar);
      bh = nint(1.5 * g->nhchar);
      code = g->iwhrbr;
      if (code == 0) {
        const int along = std::abs(b - a), width = std::abs(hi - lo);
        code = (horizontal ? bh < width && bw < along : bw < width && bh < along) ? 22 : 12;
      }
      if (horizontal)
        horizontal_label_corner(g, code, a, b, lo, hi, L, &V, &I);
      else
        vertical_label_corner(g, code, lo, hi, a, b, L, &V, &I);
      if (three_d) {
        if (!horizontal && code == 12) {
          V += trunc_int(std::cos(ang) * d / 2);
          I -= trunc_int(std::sin(ang) * d);
        } else if (!horizontal && code == 23) {
          V += dx;
          I -= dy;
        } else if (horizontal && code == 12) {
          V += dx;
          I -= trunc_int(std::sin(ang) * d / 2);
        } else if (horizontal && code == 21) {
          V += dx;
          I -= dy;
        }
      }
      if ((code == 22 || code == 32 || code == 42) && bw >= 1 && bh >= 1) {
        call::shlrec(g, V, I, bw, bh);
        label_shield = true;
      }
    }

    // Front face: a bar of no width or no length only outlined.
    const bool flat = lo == hi || a == b;
    if (flat) qqshdpat(g, 0);
    if (g->ibarc1 != -1) qqsclr(g, g->ibarc1);
    face(g, fx, fy);
    qqshdpat(g, pattern);
    qqsclr(g, colour);
    if (label_shield) call::shlres(g, 1);

    // The side and end faces of a 3-D bar.
    int sxf[4], syf[4], exf[4], eyf[4];
    if (three_d) {
      if (horizontal) {
        const int x1[4] = {a, a + dx, b + dx, b}, y1[4] = {lo, lo - dy, lo - dy, lo};
        const int x2[4] = {b, b + dx, b + dx, b}, y2[4] = {hi, hi - dy, lo - dy, lo};
        for (int j = 0; j < 4; ++j) sxf[j] = x1[j], syf[j] = y1[j], exf[j] = x2[j], eyf[j] = y2[j];
      } else {
        const int x1[4] = {hi, hi + dx, hi + dx, hi}, y1[4] = {a, a - dy, b - dy, b};
        const int x2[4] = {lo, lo + dx, hi + dx, hi}, y2[4] = {b, b - dy, b - dy, b};
        for (int j = 0; j < 4; ++j) sxf[j] = x1[j], syf[j] = y1[j], exf[j] = x2[j], eyf[j] = y2[j];
      }
      if (g->ibarc2 != -1) qqsclr(g, g->ibarc2);
      face(g, sxf, syf);
      qqsclr(g, colour);
      if (g->ibarc3 != -1) qqsclr(g, g->ibarc3);
      face(g, exf, eyf);
      qqsclr(g, colour);
    }

    // Borders.
    if (three_d || g->ibarc4 != -1) {
      if (g->ibarc4 != -1)
        qqsclr(g, g->ibarc4);
      else
        call::color(g, "FORE");
      qqshdpat(g, 0);
      face(g, fx, fy);
      if (three_d) {
        face(g, sxf, syf);
        face(g, exf, eyf);
      }
      qqshdpat(g, pattern);
      qqsclr(g, colour);
    }

    // The label text.
    if (g->iwthbr != 0) {
      if (g->icbar != -1) qqsclr(g, g->icbar);
      dnumqq(g, value, k, nint(V + g->nhchar / 4.0), nint(I + g->nhchar / 4.0));
      if (g->icbar != -1) qqsclr(g, colour);
    }

    // The automatic shield of the bar.
    if (g->iblaut[2] == 1) {
      g->iblopt = 3;
      if (horizontal)
        call::shlrec(g, a < b ? a : b, lo, std::abs(b - a) + 1, std::abs(hi - lo) + 1);
      else
        call::shlrec(g, lo < hi ? lo : hi, a < b ? a : b, std::abs(hi - lo) + 1, std::abs(b - a) + 1);
      if (three_d) {
        call::shlpol(g, sxf, syf, 4);
        call::shlpol(g, exf, eyf, 4);
      }
      g->iblopt = 0;
    }
  }

  sclpax(g, 1);
  int s = (g->icallb + 1) % kSlots;
  if (s == 0) s = kSlots;
  qqshdpat(g, g->ncpat[s - 1]);
  if (g->icnbar == 1 || g->icnbar == 3) qqsclr(g, saved_colour);
  if (g->iclust >= g->nclust) g->iclust = 0;
}

}  // namespace

void vbars(G_PLAKOR* g, real* x, real* y1, real* y2, int n) { bar_worker(g, x, y1, y2, n, false); }
void hbars(G_PLAKOR* g, real* ys, real* ye, real* p, int n) { bar_worker(g, p, ys, ye, n, true); }

void bars(G_PLAKOR* g, real* xray, real* y1ray, real* y2ray, int n) {
  if (n < 1 || !xray || !y1ray || !y2ray) {
    warnin(g, 2);
    return;
  }
  g->iflgco = 1;
  if (g->ibartp == 1 || g->ibartp == 3)
    hbars(g, y1ray, y2ray, xray, n);
  else
    vbars(g, xray, y1ray, y2ray, n);
  g->iflgco = 0;
}

}  // namespace plk
