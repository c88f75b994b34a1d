// Polar axis systems (grafp, polar, ypolar) and the angle axes that polar systems and Smith charts
// draw around their circle.
#include "axes/polar_axes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "axes/axis_drawing.hpp"
#include "axes/axis_system.hpp"
#include "axes/label_text.hpp"
#include "axes/scaling.hpp"
#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "dispatch/dispatch.hpp"
#include "pen/ellipse.hpp"
#include "generated/bodies/polar.hpp"
#include "generated/bodies/text.hpp"
#include "pen/hatch_fill.hpp"
#include "axes/axis_settings.hpp"
#include "text/text_plot.hpp"

namespace plk {

namespace {

// A turn of the circle, with the tolerance of the label rules.
constexpr real kSlack = static_cast<real>(0.001);

long long count_to(real v) {
  if (!(v == v)) return -1;
  if (v > 100000) return 100000;
  if (v < -100000) return -100000;
  return static_cast<long long>(v);
}

int round_half(real v) { return plot_int(std::trunc(v + static_cast<real>(0.5))); }

// A circle around (xc, yc) drawn as an outline whatever the current shading pattern is.
void outline_circle(G_PLAKOR* g, int xc, int yc, int r) {
  const int pattern = g->nshd;
  const int outline = g->ilinsh;
  qqshdpat(g, 0);
  g->ilinsh = 1;
  elpsln(g, xc, yc, r, r, 0, 360, 0, 0, 0);
  g->ilinsh = outline;
  qqshdpat(g, pattern);
}

// The plot angle of an angle w (radians) of the user's circle: the start position and direction
// of polmod.
real plot_angle(const G_PLAKOR* g, real w) {
  const real turn = static_cast<real>(g->ipolps) * g->xpi / 2;
  return g->ipoldr == 1 ? 2 * g->xpi - w + turn : w + turn;
}

// The part of the major tick that lies outside the circle, toward the labels.
int outer_tick(const G_PLAKOR* g) { return std::abs(tick_offset(g, 1)); }

}  // namespace

void polar_pole(G_PLAKOR* g, int nx, int ny) {
  if (g->iaxorg == 1) {
    g->nxa = g->nxaorg - nx / 2;
    g->nya = g->nyaorg + ny / 2;
  } else {
    g->nxaorg = g->nxa + nx / 2;
    g->nyaorg = g->nya - ny / 2;
  }
}

void polar_square(G_PLAKOR* g, int nx, int ny, int d) {
  polar_pole(g, nx, ny);
  g->xrel = static_cast<real>(g->nxa + (nx - d) / 2);
  g->yrel = static_cast<real>(g->nya - (ny - d) / 2);
}

void place_circular_system(G_PLAKOR* g, int nx, int ny, int d) {
  polar_square(g, nx, ny, d);
  if (g->icent == 1 && g->igrfit != 1) {
    newori(g);
    g->icent = 2;
  }
  setclp(g, nx, ny);
}

void qqyplin(G_PLAKOR* g, int xc, int yc, int r) {
  if (g->naxx[1] == 0) return;
  PartColour colour(g, 2, 0);
  outline_circle(g, xc, yc, r);
}

void qqyptic(G_PLAKOR* g, int xc, int yc, int r, int length, real phi) {
  int r1 = r, r2 = r + length;
  if (g->nrvx[1] == 1) r1 = r - length, r2 = r;
  else if (g->nrvx[1] == 2) r1 = r - length / 2, r2 = r + length / 2;
  const real c = std::cos(phi), s = std::sin(phi);
  rvline(g, round_half(static_cast<real>(xc) + c * static_cast<real>(r1)),
         round_half(static_cast<real>(yc) - s * static_cast<real>(r1)),
         round_half(static_cast<real>(xc) + c * static_cast<real>(r2)),
         round_half(static_cast<real>(yc) - s * static_cast<real>(r2)));
}

int qqyplab(G_PLAKOR* g, int xc, int yc, int r, int i, real value, real phi) {
  // The angle in degrees within one turn: a start position of polmod turns the plot angle beyond
  // 360 degrees, which would put the label on the wrong side of its point.
  real q = std::fmod(phi / g->fpi, static_cast<real>(360));
  if (q < 0) q += 360;
  const int d = g->nnumx[1] + outer_tick(g);
  char text[81];
  glabxy(g, value, i, 0, 2, text, sizeof text);
  const int l = label_length(g, text, 2, 0);
  const int h = g->nhchar;
  const real c = std::cos(phi), s = std::sin(phi);
  const real xr = static_cast<real>(xc), yr = static_cast<real>(yc);
  const real rd = static_cast<real>(r + d);
  const real hh = static_cast<real>(h) / 2, lh = static_cast<real>(l) / 2;
  int x, y, angle = 0;
  if (g->iypolb == 1) {
    x = round_half(xr + c * rd);
    y = round_half(yr - s * rd);
    if (q < 80 || q > 280) y -= h / 2;
    else if (q <= 100) x -= l / 2, y -= h;
    else if (q < 260) x -= l, y -= h / 2;
    else x -= l / 2;
  } else if (g->ixlabt[1] == 1) {
    const real rr = rd + static_cast<real>(h);
    angle = static_cast<int>(std::lround(q - 90));
    x = round_half(xr + rr * c - s * lh);
    y = round_half(yr - rr * s - c * lh);
  } else if (q <= 90 + kSlack || q > 270 + kSlack) {
    angle = static_cast<int>(std::lround(q));
    x = round_half(xr + rd * c - s * hh);
    y = round_half(yr - rd * s - c * hh);
  } else {
    const real rl = rd + static_cast<real>(l);
    angle = static_cast<int>(std::lround(q - 180));
    x = round_half(xr + rl * c + s * hh);
    y = round_half(yr - rl * s + c * hh);
  }
  dtext(g, text, x, y, angle, h);
  return l;
}

void qqypnam(G_PLAKOR* g, int xc, int yc, int r, int extent, const char* name) {
  if (!name || !name[0]) return;
  PartColour colour(g, 2, 3);
  const int l = nlmess(g, name);
  int y = yc + r + outer_tick(g) + g->nnamx[1];
  if (g->numx[1] != kLabNone) y += (g->iypolb == 1 || g->ixlabt[1] == 1 ? g->nhchar : extent) + g->nnumx[1];
  dtext(g, name, xc - l / 2, y, 0, g->nhchar);
}

void qqypfrm(G_PLAKOR* g, int xc, int yc, int r) {
  const int k = std::abs(g->nfra);
  if (k == 0 || (k == 1 && g->naxx[1] != 0)) return;
  const int old = g->ncolr;
  if (g->ifrclr != -1) qqsclr(g, g->ifrclr);
  const int step = g->nfra < 0 ? -1 : 1;
  for (int j = 0; j < k && j < 1000; ++j) outline_circle(g, xc, yc, r + j * step);
  if (g->ncolr != old) qqsclr(g, old);
}

void qqypax(G_PLAKOR* g, real a, real e, real orig, real stp, int xc, int yc, int r, const char* name) {
  qqyplin(g, xc, yc, r);
  const int n = g->nticx[1];
  if (n > 0) {
    PartColour colour(g, 2, 1);
    const real dt = stp / static_cast<real>(n);
    const long long lo = -count_to((orig - a) / dt + kSlack), hi = count_to((e - orig) / dt + kSlack);
    for (long long i = lo; i <= hi; ++i) {
      // The tick's share of the turn a .. e, as for the labels (degrees for the 0 .. 360 axis).
      const real w = 2 * g->xpi * (orig + static_cast<real>(i) * dt - a) / (e - a);
      const int length = std::abs(i % n == 0 ? g->ntic2 : g->ntic1);
      qqyptic(g, xc, yc, r, length, plot_angle(g, w));
    }
  }
  int widest = 0;
  if (g->numx[1] != kLabNone) {
    LabelTextMode mode(g, 2, 0);
    if (g->ixdgop[1] == 1 && g->ioptsc[1] == 0) g->ndezx[1] = std::max(jqqdig(orig), jqqdig(stp));
    PartColour colour(g, 2, 2);
    const long long last = count_to((e - orig) / stp + kSlack);
    real first = 0;
    for (long long i = 0; i <= last; ++i) {
      const real c = orig + static_cast<real>(i) * stp;
      const real d = 2 * g->xpi * (c - a) / (e - a);
      if (i == 0) first = d;
      else if (i == last && std::fabs(std::fabs(d - first) - 2 * g->xpi) < kSlack) break;
      widest = std::max(widest, qqyplab(g, xc, yc, r, static_cast<int>(i), c, plot_angle(g, d)));
    }
  }
  qqypnam(g, xc, yc, r, widest, name);
}

// ---- public routines ----------------------------------------------------------------------------

void grafp(G_PLAKOR* g, real xe, real xor_, real xstp, real yor, real ystp) {
  if (g->ixlg[0] == 1 || g->ixlg[1] == 1) {
    qqerror(g, 132, "Polar axis systems must have linear scaling");
    return;
  }
  g->nlev = 2;
  g->igraf = 1;
  if (g->ioptsc[0] != 0) {
    const real lowest = g->xminsc[0];
    g->xminsc[0] = 0;
    real xa = 0;
    gscale(g, &xa, &xe, &xor_, &xstp, 1);
    g->xminsc[0] = lowest;
  }
  if (g->ioptsc[1] != 0) {
    yor = 0;
    ystp = 30;
    g->ndezx[1] = -1;
  }
  const int bad_x = erraxs(g, 0, xe, xor_, xstp, 2, 1 - g->nx0, 1 - g->ny0);
  const int bad_y = erraxs(g, 0, 360, yor, ystp, 2, 1 - g->nx0, 1 - g->ny0);
  if (bad_x || bad_y) {
    g->nlev = 1;
    return;
  }
  const int nx = g->nxl, ny = g->nyl;
  const int d = std::min(nx, ny);
  g->nxl = g->nyl = d;
  sxyscl(g, -xe, xe, xor_, xstp, 0, 360, yor, ystp);
  place_circular_system(g, nx, ny, d);
  if (g->inogr == 0) {
    if (g->naxbgd != -1) qqaxsbgd(g);
    const int x0 = plot_int(g->xrel), y0 = plot_int(g->yrel);
    sgrafp(g, 1, 0);
    daxis(g, -xe, xe, xor_, xstp, d, g->cxnam, 0, x0, g->nyaorg, 0, 1);
    sgrafp(g, 1, 1);
    // The vertical diameter is a second radius axis: drawn as axis 2 with the X axis's settings.
    sgrafp(g, 3, 0);
    swapxy(g, 1, 2);
    daxis(g, -xe, xe, xor_, xstp, d, g->cxnam, 1, g->nxaorg, y0, 0, 2);
    swapxy(g, 1, 2);
    sgrafp(g, 3, 1);
    qqypax(g, 0, 360, yor, ystp, g->nxaorg, g->nyaorg, d / 2, g->cynam);
    qqypfrm(g, g->nxaorg, g->nyaorg, d / 2);
  }
  g->nxl = nx;
  g->nyl = ny;
}

void polar(G_PLAKOR* g, real xe, real xor_, real xstp, real yor, real ystp) { grafp(g, xe, xor_, xstp, yor, ystp); }

void ypolar(G_PLAKOR* g, real a, real e, real orig, real stp, const char* cnam, int ndist) {
  // A scaling without extent or step would put every label on one point or loop without end.
  if (erraxs(g, a, e, orig, stp, 2, 1 - g->nx0, 1 - g->ny0)) return;
  polar_pole(g, g->nxl, g->nyl);
  // The radius in 64 bits, held to a million plot units: a huge distance lies off every page.
  const long long r = static_cast<long long>(ndist) + std::min(g->nxl, g->nyl) / 2;
  const int radius = static_cast<int>(std::clamp(r, -1000000LL, 1000000LL));
  qqypax(g, a, e, orig, stp, g->nxaorg, g->nyaorg, radius, cnam);
}

}  // namespace plk
