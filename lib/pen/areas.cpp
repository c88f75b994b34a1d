// Filled polygons, boxes, frames and pixels. The device's own fill and box are its family's
// operations (dispatch/device_ops.hpp, the bodies below in namespace shapes); the device's own
// form is used only where it cannot differ visibly from the line form (no shielded regions, no
// 3-D plane, no user transformation), everything else is drawn with lines through the pen path.
#include "pen/areas.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/colour_numbers.hpp"
#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "devices/device_coords.hpp"
#include "devices/ipe.hpp"
#include "devices/java_applet.hpp"
#include "devices/pdf.hpp"
#include "devices/postscript.hpp"
#include "devices/svg.hpp"
#include "devices/wmf_emf.hpp"
#include "dispatch/device_ops.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/attributes.hpp"
#include "generated/bodies/lines.hpp"
#include "pen/clip.hpp"
#include "pen/hatch_fill.hpp"
#include "pen/pen_path.hpp"
#include "plot/plot_files.hpp"
#include "raster/memory_image.hpp"
#include "windows/alpha_blending.hpp"
#include "windows/window_layer.hpp"

namespace plk {

namespace {

constexpr int kMaxCrossings = 64;  // crossings of one scan line: the hatch work storage
constexpr int kWmfMaxPoints = 32767;  // the point count of a WMF polygon is a 16-bit value

// The rounded window pixel of a plot point (origin added).
void window_pixel(const G_PLAKOR* g, real x, real y, int* px, int* py) {
  real dx, dy;
  window_device(g, x, y, &dx, &dy);
  *px = jqqdev(dx);
  *py = jqqdev(dy);
}

// The pixel count from a to b inclusive, held in the int range.
int span(int a, int b) {
  const long long n = static_cast<long long>(b) - a + 1;
  return n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

// The point (plot units, origin added) in PostScript units, turned on a landscape page.
void ps_device(const G_PLAKOR* g, real x, real y, int* dx, int* dy) {
  real px, py;
  page_device(g, x, y, &px, &py);
  *dx = jqqdev(px);
  *dy = jqqdev(py);
}

// Every point (relative to the origin), rounded, lies inside the clip window.
bool inside_clip_window(const G_PLAKOR* g, const real* x, const real* y, int n) {
  for (int i = 0; i < n; ++i) {
    const int px = jqqdev(static_cast<double>(x[i]) + g->nx0);
    const int py = jqqdev(static_cast<double>(y[i]) + g->ny0);
    if (px < g->nxclip || px > g->nuclip || py < g->nyclip || py > g->nvclip) return false;
  }
  return true;
}

// The device's own solid fill; false when the device has none or may not use it here (the
// software path follows). x and y may be changed.
bool own_fill(G_PLAKOR* g, real* x, real* y, int n) {
  const auto fill = device_ops(g).fill;
  if (!fill) return false;
  // A point the pen path would drop (NaN, infinite, huge) is left to the pen path.
  for (int i = 0; i < n; ++i)
    if (!usable(x[i]) || !usable(y[i])) return false;
  return fill(g, x, y, n);
}

// A box on the plane of a 3-D axis system: its corners projected, filled as a solid
// quadrilateral through the polygon fill.
void plane_box(G_PLAKOR* g, real x1, real y1, real x2, real y2, int colour) {
  g->igrfit = 2;
  real px[4] = {x1, x2, x2, x1}, py[4] = {y1, y1, y2, y2};
  for (int i = 0; i < 4; ++i) {
    qqprj3d(g, &px[i], &py[i]);
    if (!(px[i] >= static_cast<real>(g->nxclip) && px[i] <= static_cast<real>(g->nuclip) &&
          py[i] >= static_cast<real>(g->nyclip) && py[i] <= static_cast<real>(g->nvclip)))
      g->igrfit = 3;  // outside, or not a number
    px[i] -= static_cast<real>(g->nx0);
    py[i] -= static_cast<real>(g->ny0);
  }
  qqsclr(g, colour);
  const int old = g->nshd;
  if (old != 16) qqshdpat(g, 16);
  dareaf(g, px, py, 4);
  if (old != 16) qqshdpat(g, old);
  g->igrfit = 1;
}

}  // namespace

// ---- the families' own fills and boxes (their operations tables, cycle/device_families.cpp)

namespace shapes {

namespace {

// These elements are not clipped: only a polygon inside the clip window is theirs. A box on a
// 3-D plane whose corners all lie inside (igrfit 2) needs no test; one with a corner outside
// (igrfit 3) is tested like any polygon.
bool unclipped_fill_fits(const G_PLAKOR* g, const real* x, const real* y, int n) {
  return g->igrfit == 2 || inside_clip_window(g, x, y, n);
}

// The polygon (relative to the origin) in window pixels, in place.
void to_window(const G_PLAKOR* g, real* x, real* y, int n) {
  const real ox = static_cast<real>(g->nx0), oy = static_cast<real>(g->ny0);
  for (int i = 0; i < n; ++i) window_device(g, x[i] + ox, y[i] + oy, &x[i], &y[i]);
}

// The box's rounded corner pixels, ordered, both inclusive.
struct PixelBox {
  int l, t, r, b;
};
PixelBox pixel_box(const G_PLAKOR* g, real x1, real y1, real x2, real y2) {
  int ax, ay, bx, by;
  window_pixel(g, x1, y1, &ax, &ay);
  window_pixel(g, x2, y2, &bx, &by);
  return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

// The polygon in window pixels to a pixel fill (the window's or the memory image's), with the
// warning for a fill that failed.
bool pixel_fill(G_PLAKOR* g, real* x, real* y, int n, void (*fill)(G_PLAKOR*, const real*, const real*, int, int*),
                int warning) {
  to_window(g, x, y, n);
  int status = 0;
  fill(g, x, y, n, &status);
  if (status != 0) warnin(g, warning);
  return true;
}

}  // namespace

bool window_fill(G_PLAKOR* g, real* x, real* y, int n) { return pixel_fill(g, x, y, n, qqwpol, 53); }
bool memory_fill(G_PLAKOR* g, real* x, real* y, int n) { return pixel_fill(g, x, y, n, qqvpol, 26); }

bool pdf_fill(G_PLAKOR* g, real* x, real* y, int n) {
  const real ox = static_cast<real>(g->nx0), oy = static_cast<real>(g->ny0);
  for (int i = 0; i < n; ++i) pdfpnt(g, x[i] + ox, y[i] + oy, i == 0 ? kPdfPolygonMove : kPdfLineTo);
  qqpdf2(g, 0, 0, kPdfFill);
  return true;
}

bool postscript_fill(G_PLAKOR* g, real* x, real* y, int n) {
  psc_fill(g, x, y, n);
  return true;
}

bool wmf_fill(G_PLAKOR* g, real* x, real* y, int n) {
  if (n > kWmfMaxPoints) return false;  // the record would lose the other points
  return emf_fill(g, x, y, n);
}

bool emf_fill(G_PLAKOR* g, real* x, real* y, int n) {
  if (!unclipped_fill_fits(g, x, y, n)) return false;
  wmfpoly(g, x, y, n);
  return true;
}

bool svg_fill(G_PLAKOR* g, real* x, real* y, int n) {
  if (!unclipped_fill_fits(g, x, y, n)) return false;
  to_window(g, x, y, n);
  svg_polygon(g, x, y, n);
  return true;
}

bool ipe_fill(G_PLAKOR* g, real* x, real* y, int n) {
  if (!unclipped_fill_fits(g, x, y, n)) return false;
  ipe_polygon(g, x, y, n);
  return true;
}

void line_box(G_PLAKOR* g, real x1, real y1, real x2, real y2, int colour) {
  // Horizontal lines 0.14 mm apart, and one on the lower edge.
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
}

void window_box(G_PLAKOR* g, real x1, real y1, real x2, real y2, int colour) {
  const PixelBox p = pixel_box(g, x1, y1, x2, y2);
  qqstrk(g);
  qqwfll(g, p.l, p.t, span(p.l, p.r), span(p.t, p.b), colour);
}

void memory_box(G_PLAKOR* g, real x1, real y1, real x2, real y2, int colour) {
  const PixelBox p = pixel_box(g, x1, y1, x2, y2);
  qqstrk(g);
  qqvfll(g, p.l, p.t, p.r, p.b, colour);
}

void java_box(G_PLAKOR* g, real x1, real y1, real x2, real y2, int colour) {
  const PixelBox p = pixel_box(g, x1, y1, x2, y2);
  qqsclr(g, colour);
  jvabox(g, p.l, p.t, span(p.l, p.r), span(p.t, p.b));
}

void wmf_box(G_PLAKOR* g, real x1, real y1, real x2, real y2, int colour) {
  const PixelBox p = pixel_box(g, x1, y1, x2, y2);
  int red, green, blue;
  colour_rgb(g, colour, &red, &green, &blue);
  qqstrk(g);
  qqwmf5(g, p.l, p.t, span(p.l, p.r), span(p.t, p.b), red, green, blue);
}

void postscript_box(G_PLAKOR* g, real x1, real y1, real x2, real y2, int colour) {
  int r, gr, b;
  colour_rgb(g, colour, &r, &gr, &b);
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
}

void pdf_box(G_PLAKOR* g, real x1, real y1, real x2, real y2, int colour) {
  int r, gr, b;
  colour_rgb(g, colour, &r, &gr, &b);
  real ax, ay, bx, by;
  page_device(g, x1, y1, &ax, &ay);
  page_device(g, x2, y2, &bx, &by);
  qqstrk(g);
  qqpdf3(g, r, gr, b, 1);
  qqpdf4(g, std::min(ax, bx), std::min(ay, by), std::fabs(bx - ax), std::fabs(by - ay));
  pdf_fill_as_stroke(g);  // polygons and text keep the current colour
}

void svg_box(G_PLAKOR* g, real x1, real y1, real x2, real y2, int colour) {
  int r, gr, b;
  colour_rgb(g, colour, &r, &gr, &b);
  real ax, ay, bx, by;
  window_device(g, x1, y1, &ax, &ay);
  window_device(g, x2, y2, &bx, &by);
  qqstrk(g);
  qqsvg4(g, std::min(ax, bx), std::min(ay, by), std::fabs(bx - ax) + 1, std::fabs(by - ay) + 1, r, gr, b);
}

void ipe_box(G_PLAKOR* g, real x1, real y1, real x2, real y2, int colour) {
  int r, gr, b;
  colour_rgb(g, colour, &r, &gr, &b);
  real ax, ay, bx, by;
  ipe_device(g, x1, y1, &ax, &ay);
  ipe_device(g, x2, y2, &bx, &by);
  qqstrk(g);
  qqipe4(g, ax, ay, bx, by, r, gr, b);
}

}  // namespace shapes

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
  // The user transformation moves the points of lines only: with it, the fill is lines too.
  if (solid && g->ihwshd && g->nblind == 0 && g->igrfit != 1 && g->ibtrf != 1 && g->iprojt < 30 &&
      own_fill(g, x, y, n))
    return;

  // Software path: the outline of a solid fill, then the hatch lines.
  if (solid) arealx(g, x, y, n);
  void* store = std::malloc(sizeof(int) * (static_cast<std::size_t>(n) + 2 + kMaxCrossings) +
                            sizeof(real) * kMaxCrossings);
  if (!store) {
    warnin(g, 53);
    return;
  }
  // The reals first: malloc aligns them, and the integers after them need no more.
  real* work = static_cast<real*>(store);
  int* links1 = reinterpret_cast<int*>(work + kMaxCrossings);
  int* links2 = links1 + n + 1;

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
    const ScanBand band = visible_scan_band(g, true, g->iang != 0 ? g->sinash : 0, g->iang != 0 ? g->cosash : 1);
    if (!gkwfa(g, n, x, y, g->ydifsh, links1, kMaxCrossings, work, links2, dlinef, band)) break;
  }
  qqstrk(g);
  if (restyle) {
    call::myline(g, old_ray, old_mrk >= 1 && old_mrk <= 10 ? old_mrk : 1);
    g->ityp = old_typ;
  }
  std::free(store);
}

void dbox(G_PLAKOR* g, real x1, real y1, real x2, real y2, int colour) {
  x1 += static_cast<real>(g->nx0);
  x2 += static_cast<real>(g->nx0);
  y1 += static_cast<real>(g->ny0);
  y2 += static_cast<real>(g->ny0);
  if (g->igrfit == 1) {
    plane_box(g, x1, y1, x2, y2, colour);
    return;
  }
  const real cl = static_cast<real>(g->nxclip), cr = static_cast<real>(g->nuclip);
  const real ct = static_cast<real>(g->nyclip), cb = static_cast<real>(g->nvclip);
  if (!(x1 <= cr && x2 >= cl && y1 <= cb && y2 >= ct)) return;  // outside, or NaN
  if (x1 < cl) x1 = cl;
  if (x2 > cr) x2 = cr;
  if (y1 < ct) y1 = ct;
  if (y2 > cb) y2 = cb;
  if (const auto box = device_ops(g).box) box(g, x1, y1, x2, y2, colour);
}

void dframe(G_PLAKOR* g, int x, int y, int w, int h, int t, real angle) {
  if (t == 0) return;
  const int old = g->ncolr;
  if (g->ifrclr != -1) qqsclr(g, g->ifrclr);
  const double fx = static_cast<double>(x) + g->nx0, fy = static_cast<double>(y) + g->ny0;
  const bool rotated = std::fabs(angle) > 0.001;
  const DeviceRow& device = device_row(g->ndev);
  if (!rotated && g->igrfit == 0 && g->ibtrf == 0 && g->nblind == 0 && device.can(Ability::kPixelFrames)) {
    // In device pixels when the whole frame lies inside the clip window: the rectangle and the
    // one widened (t > 0) or narrowed (t < 0) by |t| - 1 on every side.
    const double e = std::fabs(static_cast<double>(t)) - 1;
    const double grow = t > 0 ? e : -e;
    auto inside = [g](double l, double tp, double r, double b) {
      return std::min(l, r) >= g->nxclip && std::max(l, r) <= g->nuclip && std::min(tp, b) >= g->nyclip &&
             std::max(tp, b) <= g->nvclip;
    };
    if (inside(fx, fy, fx + w - 1, fy + h - 1) && inside(fx - grow, fy - grow, fx + w - 1 + grow, fy + h - 1 + grow)) {
      qqstrk(g);
      const long long kk = static_cast<long long>(jqqdev(g->xscf * (fx + e))) + 1 - jqqdev(g->xscf * fx);
      const int k = kk < 1 ? 1 : kk > 100000 ? 100000 : static_cast<int>(kk);
      int ax, ay, bx, by;
      window_pixel(g, static_cast<real>(fx), static_cast<real>(fy), &ax, &ay);
      window_pixel(g, static_cast<real>(fx + w - 1), static_cast<real>(fy + h - 1), &bx, &by);
      const long long l = std::min(ax, bx), r = std::max(ax, bx), tp = std::min(ay, by), b = std::max(ay, by);
      const bool memory = device.can(Ability::kMemoryImage);
      auto draw = [g, memory](long long px, long long py, int pen) {
        const int ix = static_cast<int>(std::clamp<long long>(px, -INT_MAX, INT_MAX));
        const int iy = static_cast<int>(std::clamp<long long>(py, -INT_MAX, INT_MAX));
        if (memory)
          qqvdrw(g, ix, iy, pen);
        else
          qqwdrw(g, ix, iy, pen);
      };
      for (int i = 0; i < k; ++i) {
        const long long dd = t > 0 ? i : -i;
        draw(l - dd, tp - dd, 3);
        draw(r + dd, tp - dd, 2);
        draw(r + dd, b + dd, 2);
        draw(l - dd, b + dd, 2);
        draw(l - dd, tp - dd, 2);
        g->nplvec = g->nplvec > INT_MAX - 4 ? INT_MAX : g->nplvec + 4;
      }
      if (g->ifrclr != -1) qqsclr(g, old);
      return;
    }
  }
  const long long kk = static_cast<long long>(std::fabs(static_cast<double>(t)) * g->xfcuni + 0.5);
  const int k = kk < 1 ? 1 : kk > 100000 ? 100000 : static_cast<int>(kk);
  const real sn = rotated ? static_cast<real>(-std::sin(angle * g->fpi)) : 0;
  const real cs = rotated ? static_cast<real>(std::cos(angle * g->fpi)) : 1;
  for (int i = 0; i < k; ++i) {
    const double dd = t > 0 ? i : -i;
    real rx[5] = {static_cast<real>(-dd), static_cast<real>(w - 1 + dd), static_cast<real>(w - 1 + dd),
                  static_cast<real>(-dd), static_cast<real>(-dd)};
    real ry[5] = {static_cast<real>(-dd), static_cast<real>(-dd), static_cast<real>(h - 1 + dd),
                  static_cast<real>(h - 1 + dd), static_cast<real>(-dd)};
    if (rotated) trfro2(rx, ry, 5, sn, cs);
    qqmove(g, static_cast<real>(fx + rx[0]), static_cast<real>(fy + ry[0]));
    for (int j = 1; j < 5; ++j) qqdraw(g, static_cast<real>(fx + rx[j]), static_cast<real>(fy + ry[j]));
  }
  if (g->ifrclr != -1) qqsclr(g, old);
}

void dpixel(G_PLAKOR* g, real x, real y, int colour) {
  x += static_cast<real>(g->nx0);
  y += static_cast<real>(g->ny0);
  if (g->igrfit == 1) qqprj3d(g, &x, &y);
  if (!usable(x) || !usable(y)) return;
  int px, py;
  window_pixel(g, x, y, &px, &py);
  qqstrk(g);
  // Beyond the windows the memory image: the raster devices, and the image mode of the file
  // devices.
  if (device_can(g, Ability::kInWindow))
    qqwpix(g, px, py, colour);
  else
    qqvpix(g, px, py, colour);
}

PolygonRoom::PolygonRoom(G_PLAKOR* g, int n) {
  if (n <= 8) {
    x = lx_;
    y = ly_;
    return;
  }
  store_ = std::malloc(2 * sizeof(real) * static_cast<std::size_t>(n));
  if (!store_) {
    warnin(g, 53);
    return;
  }
  x = static_cast<real*>(store_);
  y = x + n;
}

PolygonRoom::~PolygonRoom() { std::free(store_); }

void outline_and_fill(G_PLAKOR* g, real* x, real* y, int n) {
  if (n < 1) return;
  bool same = true;
  for (int i = 1; i < n && same; ++i) same = x[i] == x[0] && y[i] == y[0];
  if (same) {
    if (g->ilinsh == 1 || g->itypsh != 0) {
      strtqq(g, x[0], y[0]);
      connqq(g, x[n > 1 ? 1 : 0], y[n > 1 ? 1 : 0]);
    }
    return;
  }
  if (g->ilinsh == 1) arealx(g, x, y, n);
  if (g->itypsh != 0) dareaf(g, x, y, n);
}

void areaf(G_PLAKOR* g, const int* nxray, const int* nyray, int n) {
  if (n < 1 || !nxray || !nyray) return;
  PolygonRoom room(g, n);
  if (!room.x) return;
  for (int i = 0; i < n; ++i) {
    room.x[i] = static_cast<real>(nxray[i]);
    room.y[i] = static_cast<real>(jqqyvl(g, nyray[i]));
  }
  const bool alpha = g->itprmd == 1 && g->nalpha != 255;
  if (alpha) qqalpha(g, 1);
  outline_and_fill(g, room.x, room.y, n);
  qqstrk(g);
  if (alpha) qqalpha(g, 2);
}

}  // namespace plk
