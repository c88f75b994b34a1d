// The arrow drawer qqvec: shafts through the line path (origin added, line style applied), head
// outlines through the plain pen path in absolute plot coordinates, filled heads through dareaf.
#include "figures/arrow.hpp"

#include <cmath>

#include "core/messages.hpp"
#include "dispatch/dispatch.hpp"
#include "pen/areas.hpp"
#include "pen/clip.hpp"
#include "pen/hatch_fill.hpp"
#include "pen/pen_path.hpp"

namespace plk {

namespace {

constexpr double kNear = 0.001;  // plot units below which a difference counts as none

void shaft(G_PLAKOR* g, double xa, double ya, double xb, double yb) {
  strtqq(g, static_cast<real>(xa), static_cast<real>(ya));
  connqq(g, static_cast<real>(xb), static_cast<real>(yb));
}

// One polyline of n points relative to the origin, drawn plainly in absolute coordinates.
void outline(G_PLAKOR* g, const double* x, const double* y, int n) {
  const double ox = g->nx0, oy = g->ny0;
  qqmove(g, static_cast<real>(x[0] + ox), static_cast<real>(y[0] + oy));
  for (int i = 1; i < n; ++i) qqdraw(g, static_cast<real>(x[i] + ox), static_cast<real>(y[i] + oy));
}

// A solid fill of the polygon (origin-relative) in pattern 16, the pattern restored after.
void solid(G_PLAKOR* g, const double* x, const double* y, int n) {
  real fx[4], fy[4];
  for (int i = 0; i < n; ++i) {
    fx[i] = static_cast<real>(x[i]);
    fy[i] = static_cast<real>(y[i]);
  }
  const int pattern = g->nshd;
  qqshdpat(g, 16);
  dareaf(g, fx, fy, n);
  if (pattern != 16) qqshdpat(g, pattern);
}

// Form -1: an open head of angle ivcang whose length is a fraction of the arrow (or, on a line,
// the symbol size).
void settings_arrow(G_PLAKOR* g, double x1, double y1, double x2, double y2, int size_mode, int shaft_drawn) {
  if (size_mode != kArrowOnLine && !shaft_drawn) shaft(g, x1, y1, x2, y2);
  if (g->ivcang == 0 || !(g->xvclen > g->eps)) return;
  if (g->ivcclr >= 0) qqsclr(g, g->ivcclr);
  const double dx = x2 - x1, dy = y1 - y2;
  const double len = std::sqrt(dx * dx + dy * dy);
  const double hl = size_mode == kArrowOnLine ? static_cast<double>(g->nhsym) * g->xvcsiz
                                              : len * g->xvclen * g->xvcsiz;
  const double bx = x2 + (x1 - x2) * hl / len, by = y2 + (y1 - y2) * hl / len;
  const double a = qqatan(dy, dx);
  const double w = hl * std::tan(g->ivcang * static_cast<double>(g->fpi));
  const double sa = std::sin(a), ca = std::cos(a);
  const double hx[3] = {bx - w * sa, x2, bx + w * sa}, hy[3] = {by - w * ca, y2, by + w * ca};
  outline(g, hx, hy, 3);
}

// The direction of P1 -> P2 in radians (y upward), nearly vertical arrows snapped to +-90
// degrees. The three corrections are alternatives: a nearly horizontal arrow to the left is 180
// degrees whatever the sign of its tiny dy, never 0 or 360.
double digit_direction(G_PLAKOR* g, double x1, double y1, double x2, double y2) {
  const double pi = g->xpi;
  const double dx = x2 - x1, dy = y1 - y2;
  if (std::fabs(dx) <= kNear) return y2 <= y1 ? pi / 2 : -pi / 2;
  double a = std::atan(dy / dx);
  if (std::fabs(dy) < kNear) {
    if (x1 > x2) a = pi;
  } else if (y1 > y2 && x1 > x2) {
    a += pi;
  } else if (y2 > y1 && x1 > x2) {
    a -= pi;
  }
  return a;
}

void digit_arrow(G_PLAKOR* g, double x1, double y1, double x2, double y2, int form, int size_mode,
                 int shaft_drawn) {
  const int k = form / 1000, h = (form % 1000) / 100, t = (form % 100) / 10, o = form % 10;
  const bool full = size_mode != kArrowOnLine && !shaft_drawn;
  if (o == 0) {
    if (full) shaft(g, x1, y1, x2, y2);
    return;
  }
  if (full && (t == 0 || t == 2 || t == 3)) shaft(g, x1, y1, x2, y2);
  if (t > 5 || t < 0) {
    warni1(g, 2, t);
    return;
  }
  if (o > 3 || o < 0) {
    warni1(g, 2, o);
    return;
  }
  const double dx = x2 - x1, dy = y1 - y2;
  const double u = size_mode == kArrowOfLength ? 0.01 * std::sqrt(dx * dx + dy * dy) : 1.0;
  const double hl = (10.0 * h + 10.0) * u * g->xvcsiz;
  const double hw = hl * (k + 0.5) / 4.5;
  const double a = digit_direction(g, x1, y1, x2, y2);
  const double sa = std::sin(a), ca = std::cos(a);
  const double dist = std::fabs(dy) > kNear ? std::fabs(dy / sa) : std::fabs(dx);
  const double ex = ca, ey = -sa;  // unit direction in plot coordinates
  const bool notched = t == 4 || t == 5;

  if (!shaft_drawn && (t == 1 || notched)) {
    const double s = o == 1 ? 0.0 : o == 3 || t == 1 ? hl : 2.0 * hl / 3.0;
    const double f = t == 1 ? dist - hl : dist - 2.0 * hl / 3.0;
    shaft(g, x1 + s * ex, y1 + s * ey, x1 + f * ex, y1 + f * ey);
  }
  if (g->ivcclr >= 0) qqsclr(g, g->ivcclr);

  // Tip, base and notch of each head, measured along the arrow from P1.
  struct Head {
    double tip, base, notch;
  };
  Head heads[2] = {{dist, dist - hl, dist - 2.0 * hl / 3.0}, {}};
  int count = 1;
  if (o == 2) heads[count++] = {0.0, hl, 2.0 * hl / 3.0};
  if (o == 3) heads[count++] = {hl, 0.0, hl / 3.0};
  for (int i = 0; i < count; ++i) {
    const Head& e = heads[i];
    // The end head's tip is P2 itself.
    const double tx = i == 0 ? x2 : x1 + e.tip * ex, ty = i == 0 ? y2 : y1 + e.tip * ey;
    const double bx = x1 + e.base * ex, by = y1 + e.base * ey;
    const double nx = x1 + e.notch * ex, ny = y1 + e.notch * ey;
    const double px[5] = {bx - hw * sa, tx, bx + hw * sa, nx, bx - hw * sa};
    const double py[5] = {by - hw * ca, ty, by + hw * ca, ny, by - hw * ca};
    if (t == 2) {
      outline(g, px, py, 3);
    } else if (notched) {
      outline(g, px, py, 5);
    } else {
      const double cx[4] = {px[0], px[1], px[2], px[0]}, cy[4] = {py[0], py[1], py[2], py[0]};
      outline(g, cx, cy, 4);
    }
    if (t == 0) solid(g, px, py, 3);
    if (t == 4) solid(g, px, py, 4);
  }
}

}  // namespace

void qqvec(G_PLAKOR* g, double x1, double y1, double x2, double y2, int form, int size_mode, int shaft_drawn) {
  if (std::fabs(x2 - x1) < kNear && std::fabs(y1 - y2) < kNear) return;
  const int colour = g->ncolr;
  if (form == -1)
    settings_arrow(g, x1, y1, x2, y2, size_mode, shaft_drawn);
  else
    digit_arrow(g, x1, y1, x2, y2, form, size_mode, shaft_drawn);
  if (g->ncolr != colour) qqsclr(g, colour);
}

void line_head_size(const G_PLAKOR* g, int form, double* length, double* half_width) {
  *length = *half_width = 0;
  if (form == -1) {
    if (g->ivcang == 0 || !(g->xvclen > g->eps)) return;
    *length = static_cast<double>(g->nhsym) * g->xvcsiz;
    *half_width = *length * std::tan(g->ivcang * static_cast<double>(g->fpi));
    return;
  }
  if (form < 0 || form % 10 == 0) return;
  const int k = form / 1000, h = (form % 1000) / 100;
  *length = (10.0 * h + 10.0) * g->xvcsiz;
  *half_width = *length * (k + 0.5) / 4.5;
}

}  // namespace plk
