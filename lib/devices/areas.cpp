// Filled polygons, boxes, frames and pixels. Each primitive tests the device number by ranges;
// the device's own form is used only where it cannot differ visibly from the line form (no
// shielded regions, no 3-D plane, no user transformation), everything else is drawn with lines
// through the pen path.
#include "devices/areas.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "colours/colour_tables.hpp"
#include "core/hatch_fill.hpp"
#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "core/pen_path.hpp"
#include "devices/dispatch.hpp"
#include "devices/plot_files.hpp"
#include "devices/plot_services.hpp"
#include "devices/postscript.hpp"
#include "generated/bodies.hpp"
#include "raster/window_layer.hpp"

namespace plk {

namespace {

constexpr int kMaxCrossings = 64;  // crossings of one scan line: the hatch work storage

inline bool is_postscript(int d) { return d >= 501 && d <= 600; }

// "x y op " through the PostScript line buffer (digits without the locale).
void ps_point(G_PLAKOR* g, int x, int y, const char* op) {
  char buf[40];
  char* p = std::to_chars(buf, buf + 16, x).ptr;
  *p++ = ' ';
  p = std::to_chars(p, p + 16, y).ptr;
  *p++ = ' ';
  *p++ = op[0];
  *p++ = ' ';
  qpsbuf(g, buf, static_cast<int>(p - buf));
}

// The point (plot units, origin added) in PostScript units, turned on a landscape page.
void ps_device(const G_PLAKOR* g, real x, real y, int* dx, int* dy) {
  const real s = g->xscf;
  if (psc_landscape(g)) {
    *dx = jqqdev(y * s);
    *dy = jqqdev(x * s);
  } else {
    *dx = jqqdev(x * s);
    *dy = jqqdev((static_cast<real>(g->nyres) - y) * s);
  }
}

// Red, green and blue of a colour value: explicit, or the table entry of the index.
void colour_rgb(const G_PLAKOR* g, int colour, int* r, int* gr, int* b) {
  if (is_explicit_colour(colour)) {
    *r = colour & 0xFF;
    *gr = (colour >> 8) & 0xFF;
    *b = (colour >> 16) & 0xFF;
  } else {
    const int e = g->ivlt[((colour % 256) + 256) % 256];
    *r = (e >> 16) & 0xFF;
    *gr = (e >> 8) & 0xFF;
    *b = e & 0xFF;
  }
}

// The device's own solid fill; false when the device has none (the software path follows).
bool native_fill(G_PLAKOR* g, const real* x, const real* y, int n) {
  const int d = g->ndev;
  if (is_postscript(d) && d != 511) {
    drwpsc(g, 0, 0, 9);
    int fx = 0, fy = 0;
    for (int i = 0; i < n; ++i) {
      int dx, dy;
      ps_device(g, x[i] + static_cast<real>(g->nx0), y[i] + static_cast<real>(g->ny0), &dx, &dy);
      if (i == 0) {
        fx = dx;
        fy = dy;
      }
      ps_point(g, dx, dy, i == 0 ? "u" : "d");
    }
    ps_point(g, fx, fy, "d");
    qpsbuf(g, "eofill ", 7);
    return true;
  }
  // Screen (below 100) and memory image (601-700): the window layer's polygon fill goes here.
  // PDF (511): the PDF writer's path and fill operations go here.
  // WMF (221), EMF (231): xjpoly when every point lies inside the clip window goes here.
  // SVG (801): the polygon element when every point lies inside the clip window goes here.
  // IPE (802): the filled path when every point lies inside the clip window goes here.
  return false;
}

}  // namespace

void dlinef(G_PLAKOR* g, const real* x, const real* y) {
  if (g->iskip) return;
  real xs[2] = {x[0], x[1]}, ys[2] = {y[0], y[1]};
  if (g->iang != 0) trfro2(xs, ys, 2, -g->sinash, g->cosash);
  const int colour = g->ncolr;
  strtqq(g, xs[0], ys[0]);
  connqq(g, xs[1], ys[1]);
  if (g->nmrkc > 0 && g->ncolr != colour) qqsclr(g, colour);
}

void arealx(G_PLAKOR* g, const real* x, const real* y, int n) {
  if (n < 1) return;
  const int colour = g->ncolr;
  strtqq(g, x[0], y[0]);
  for (int i = 1; i < n; ++i) connqq(g, x[i], y[i]);
  connqq(g, x[0], y[0]);
  if (g->nmrkc > 0 && g->ncolr != colour) qqsclr(g, colour);
}

void dareaf(G_PLAKOR* g, real* x, real* y, int n) {
  qqstrk(g);
  if (n < 1) return;
  const bool solid = g->nshd == 16;
  if (solid && g->ihwshd && g->nblind == 0 && g->igrfit != 1 && g->iprojt < 30 &&
      native_fill(g, x, y, n))
    return;

  // Software path: the outline of a solid fill, then the hatch lines.
  if (solid) arealx(g, x, y, n);
  void* store = std::malloc(sizeof(int) * (static_cast<std::size_t>(n) + 2 + kMaxCrossings) +
                            sizeof(real) * kMaxCrossings);
  if (!store) {
    warnin(g, 53);
    return;
  }
  int* links1 = static_cast<int*>(store);
  int* links2 = links1 + n + 1;
  real* work = reinterpret_cast<real*>(links2 + kMaxCrossings + 1);

  // Hatch lines of types 5, 6, 7 are dotted-long, medium-dashed, chain-dotted.
  const int style = g->itypsh == 5 ? 6 : g->itypsh == 6 ? 5 : g->itypsh == 7 ? 4 : 0;
  const bool restyle = g->ityp != style;
  const int old_typ = g->ityp, old_mrk = g->nmrk;
  int old_ray[10];
  for (int i = 0; i < 10; ++i) old_ray[i] = g->nmray[i];
  if (restyle) call::lintyp(g, style);

  g->iang = g->iangsh;
  for (int pass = 0; pass < (g->icrosh == 1 ? 2 : 1); ++pass) {
    if (pass == 1) {
      if (g->iang != 0) trfro2(x, y, n, -g->sinash, g->cosash);
      g->iang = g->iangsh < 90 ? g->iangsh + 90 : 180 - g->iangsh;
    }
    if (g->iang != 0) {
      g->sinash = static_cast<real>(std::sin(g->iang * g->fpi));
      g->cosash = static_cast<real>(std::cos(g->iang * g->fpi));
      trfro2(x, y, n, g->sinash, g->cosash);
    }
    if (!gkwfa(g, n, x, y, g->ydifsh, links1, kMaxCrossings, work, links2, dlinef)) break;
  }
  qqstrk(g);
  if (restyle) {
    call::myline(g, old_ray, old_mrk >= 1 && old_mrk <= 10 ? old_mrk : 1);
    g->ityp = old_typ;
  }
  std::free(store);
}

void dbox(G_PLAKOR* g, real x1, real y1, real x2, real y2, int colour) {
  // On a 3-D plane (igrfit 1) the box is projected and filled as a quadrilateral once the 3-D
  // projection exists; until then it is drawn in the plane of the page.
  x1 += static_cast<real>(g->nx0);
  x2 += static_cast<real>(g->nx0);
  y1 += static_cast<real>(g->ny0);
  y2 += static_cast<real>(g->ny0);
  const real cl = static_cast<real>(g->nxclip), cr = static_cast<real>(g->nuclip);
  const real ct = static_cast<real>(g->nyclip), cb = static_cast<real>(g->nvclip);
  if (!(x1 <= cr && x2 >= cl && y1 <= cb && y2 >= ct)) return;  // outside, or NaN
  if (x1 < cl) x1 = cl;
  if (x2 > cr) x2 = cr;
  if (y1 < ct) y1 = ct;
  if (y2 > cb) y2 = cb;
  const int d = g->ndev;
  if ((d >= 201 && d <= 300 && d != 221 && d != 231) || (d >= 301 && d <= 500)) {
    // Line devices: horizontal lines 0.14 mm apart, and one on the lower edge.
    qqsclr(g, colour);
    const double step = 1.4 / g->xfcuni;
    const double lines = std::floor((y2 - y1) / step);
    const long long count = lines > 1e6 ? 1000000LL : static_cast<long long>(lines);
    for (long long k = 0; k <= count; ++k) {
      const real y = static_cast<real>(y1 + static_cast<double>(k) * step);
      xjdraw(g, x1, y, 3);
      xjdraw(g, x2, y, 2);
    }
    xjdraw(g, x1, y2, 3);
    xjdraw(g, x2, y2, 2);
    return;
  }
  int r, gr, b;
  colour_rgb(g, colour, &r, &gr, &b);
  if (is_postscript(d) && d != 511) {
    int ax, ay, bx, by;
    ps_device(g, x1, y2, &ax, &ay);  // lower left
    ps_device(g, x2, y1, &bx, &by);  // upper right
    if (psc_landscape(g)) {          // x and y exchanged: y2 is the larger x
      ps_device(g, x1, y1, &ax, &ay);
      ps_device(g, x2, y2, &bx, &by);
    }
    if (ax == bx) {
      ax -= 2;
      bx += 2;
    }
    if (ay == by) {
      ay -= 2;
      by += 2;
    }
    pscbox(g, ax, ay, bx, by, r, gr, b);
    return;
  }
  // Screen (below 201): the window layer's rectangle fill goes here.
  // Memory image (601-700): the memory image's rectangle fill goes here.
  // Java (701): "g.fillRect" goes here.
  // WMF (221), EMF (231): qqwmf5 goes here.
  // PDF (511): the PDF writer's filled rectangle goes here.
  // SVG (801): qqsvg4 goes here.
  // IPE (802): qqipe4 goes here.
}

void dframe(G_PLAKOR* g, int x, int y, int w, int h, int t, real angle) {
  if (t == 0) return;
  const int old = g->ncolr;
  if (g->ifrclr != -1) qqsclr(g, g->ifrclr);
  const double fx = static_cast<double>(x) + g->nx0, fy = static_cast<double>(y) + g->ny0;
  const long long kk = static_cast<long long>(std::fabs(static_cast<double>(t)) * g->xfcuni + 0.5);
  const int k = kk < 1 ? 1 : kk > 100000 ? 100000 : static_cast<int>(kk);
  // Screen and memory image draw the frame in device pixels here once their layers can.
  const bool rotated = std::fabs(angle) > 0.001;
  const real s = rotated ? static_cast<real>(-std::sin(angle * g->fpi)) : 0;
  const real c = rotated ? static_cast<real>(std::cos(angle * g->fpi)) : 1;
  for (int i = 0; i < k; ++i) {
    const double dd = t > 0 ? i : -i;
    real rx[5] = {static_cast<real>(-dd), static_cast<real>(w - 1 + dd), static_cast<real>(w - 1 + dd),
                  static_cast<real>(-dd), static_cast<real>(-dd)};
    real ry[5] = {static_cast<real>(-dd), static_cast<real>(-dd), static_cast<real>(h - 1 + dd),
                  static_cast<real>(h - 1 + dd), static_cast<real>(-dd)};
    if (rotated) trfro2(rx, ry, 5, s, c);
    qqmove(g, static_cast<real>(fx + rx[0]), static_cast<real>(fy + ry[0]));
    for (int j = 1; j < 5; ++j) qqdraw(g, static_cast<real>(fx + rx[j]), static_cast<real>(fy + ry[j]));
  }
  if (g->ifrclr != -1) qqsclr(g, old);
}

void dpixel(G_PLAKOR* g, real x, real y, int colour) {
  (void)x;
  (void)y;
  (void)colour;
  (void)g;
  // Screen (below 201): the window layer's pixel routine goes here.
  // Memory image (above 200): the memory image's pixel routine goes here.
}

void areaf(G_PLAKOR* g, const int* nxray, const int* nyray, int n) {
  if (n < 1 || !nxray || !nyray) return;
  real lx[8], ly[8];
  real* x = lx;
  real* y = ly;
  void* store = nullptr;
  if (n > 8) {
    store = std::malloc(2 * sizeof(real) * static_cast<std::size_t>(n));
    if (!store) {
      warnin(g, 53);
      return;
    }
    x = static_cast<real*>(store);
    y = x + n;
  }
  bool same = true;
  for (int i = 0; i < n; ++i) {
    x[i] = static_cast<real>(nxray[i]);
    y[i] = static_cast<real>(jqqyvl(g, nyray[i]));
    if (x[i] != x[0] || y[i] != y[0]) same = false;
  }
  const bool alpha = g->itprmd == 1 && g->nalpha != 255;
  if (alpha) qqalpha(g, 1);
  if (n == 1 || same) {
    if (g->ilinsh == 1 || g->itypsh != 0) {
      strtqq(g, x[0], y[0]);
      connqq(g, x[n > 1 ? 1 : 0], y[n > 1 ? 1 : 0]);
    }
  } else {
    if (g->ilinsh == 1) arealx(g, x, y, n);
    if (g->itypsh != 0) dareaf(g, x, y, n);
  }
  qqstrk(g);
  if (alpha) qqalpha(g, 2);
  std::free(store);
}

}  // namespace plk
