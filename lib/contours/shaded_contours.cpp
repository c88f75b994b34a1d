// Shaded contours: conshd on a rectangular grid and conshd2 on a curvilinear one (the cell method
// and the polygon method), confll on a triangulation, and the band colours of conclr.
#include <algorithm>
#include <cmath>
#include <new>

#include "axes/axis_system.hpp"
#include "axes/transform.hpp"
#include "colour_axis/colour_scale.hpp"
#include "contours/bands.hpp"
#include "contours/fill_collector.hpp"
#include "contours/grid_tracer.hpp"
#include "contours/log_check.hpp"
#include "contours/shaded_cells.hpp"
#include "contours/triangle_bands.hpp"
#include "contours/triangle_lines.hpp"
#include "core/messages.hpp"
#include "curves/curve_services.hpp"
#include "devices/device_table.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/contours.hpp"
#include "pen/areas.hpp"
#include "pen/hatch_fill.hpp"
#include "render3d/shaded_fills.hpp"

namespace plk {

namespace {

constexpr const char* kLongPolygon = "Contour polygon with more than 25000 points not filled";

// The colour made current only when it changes.
void use_colour(G_PLAKOR* g, int colour) {
  if (g->ncolr != colour) qqsclr(g, colour);
}

// A polygon of plot points in the current colour; on PostScript and PDF also its outline, so
// that neighbouring pieces leave no seam.
void fill_piece(G_PLAKOR* g, real* px, real* py, int n) {
  dareaf(g, px, py, n);
  if (device_can(g, Ability::kSeamedFills)) arealx(g, px, py, n);
}

// The painter of the cell method and of the triangles.
struct ShadePainter {
  G_PLAKOR* g;
  void to_plot(double x, double y, real* px, real* py) const {
    qqpos2(g, static_cast<real>(x), static_cast<real>(y), px, py);
  }
  bool plain() const { return g->iprojt < 10 && g->igrfit == 0; }
  // Cells of one column that follow one another in one colour make one box: the same area in
  // far fewer device boxes (a smooth field has long runs of single-band cells).
  void rect(double x1, double y1, double x2, double y2, int colour) {
    if (plain()) {
      if (run.open && run.colour == colour && run.x1 == x1 && run.x2 == x2 && run.y2 == y1) {
        run.y2 = y2;
        return;
      }
      flush();
      run = {true, x1, y1, x2, y2, colour};
      return;
    }
    real px[4], py[4];
    to_plot(x1, y1, &px[0], &py[0]);
    to_plot(x2, y1, &px[1], &py[1]);
    to_plot(x2, y2, &px[2], &py[2]);
    to_plot(x1, y2, &px[3], &py[3]);
    poly(px, py, 4, colour);
  }
  void poly(const real* px, const real* py, int n, int colour) {
    real x[8], y[8];
    const int k = std::min(n, 8);
    std::copy(px, px + k, x);
    std::copy(py, py + k, y);
    use_colour(g, colour);
    fill_piece(g, x, y, k);
  }
  // Opaque fills whose outlines cover the seams: PostScript and PDF without transparency.
  bool opaque() const { return device_can(g, Ability::kSeamedFills) && !(g->itprmd == 1 && g->nalpha != 255); }
  // A polygon over the rectangle just given: held until the box of the run under it is drawn.
  void overlay(const real* px, const real* py, int n, int colour) {
    if (!run.open) {
      poly(px, py, n, colour);
      return;
    }
    if (held == kHeld) flush();  // the box first, then what lies over it (this one included)
    if (!run.open) {
      poly(px, py, n, colour);
      return;
    }
    Held& h = over[held++];
    h.n = std::min(n, 8);
    h.colour = colour;
    std::copy(px, px + h.n, h.x);
    std::copy(py, py + h.n, h.y);
  }
  void triangle(const real* px, const real* py, int colour) {
    if (plain()) {
      qqftri(g, px, py, colour);
      return;
    }
    poly(px, py, 3, colour);
  }
  // Cells beyond the horizon of an azimuthal map are skipped by the map work; no map yet.
  bool skip_cell(const double*, const double*) const { return false; }
  // Whether a plot box (relative to the origin) lies wholly outside the clip window, or is not a
  // box at all; with the clip circle of a map nothing is left out.
  bool outside(real x0, real y0, real x1, real y1) const {
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) return true;
    if (g->iazclp == 1) return false;
    const double ox = g->nx0, oy = g->ny0;
    return std::max(x0, x1) + ox < g->nxclip || std::min(x0, x1) + ox > g->nuclip ||
           std::max(y0, y1) + oy < g->nyclip || std::min(y0, y1) + oy > g->nvclip;
  }
  // The clip window relative to the origin; none with the clip circle of a map.
  bool window(real* x0, real* y0, real* x1, real* y1) const {
    if (g->iazclp == 1) return false;
    *x0 = static_cast<real>(g->nxclip - g->nx0), *x1 = static_cast<real>(g->nuclip - g->nx0);
    *y0 = static_cast<real>(g->nyclip - g->ny0), *y1 = static_cast<real>(g->nvclip - g->ny0);
    return true;
  }
  // Draws the pending run of boxes, then the polygons held over it.
  void flush() {
    if (!run.open) return;
    run.open = false;
    real ax, ay, bx, by;
    to_plot(run.x1, run.y1, &ax, &ay);
    to_plot(run.x2, run.y2, &bx, &by);
    dbox(g, std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by), run.colour);
    for (int k = 0; k < held; ++k) poly(over[k].x, over[k].y, over[k].n, over[k].colour);
    held = 0;
  }

  struct Run {
    bool open;
    double x1, y1, x2, y2;
    int colour;
  } run{false, 0, 0, 0, 0, 0};
  // The polygons over the pending run (a longer run is ended early: the box is drawn sooner).
  static constexpr int kHeld = 64;
  struct Held {
    real x[8], y[8];
    int n, colour;
  } over[kHeld]{};
  int held = 0;
};

// The painter of the polygon method: closed lines filled in the current colour.
struct PolygonPainter {
  G_PLAKOR* g;
  void to_plot(double x, double y, real* px, real* py) const {
    qqpos2(g, static_cast<real>(x), static_cast<real>(y), px, py);
  }
  void fill(real* px, real* py, int n) { dareaf(g, px, py, n); }
  void too_long() { qqerror(g, 163, kLongPolygon); }
};

// What a shaded call changes and gives back: colour, shading pattern, the drawing flag, the
// clip window (and, for confll, the method).
class ShadeCall {
 public:
  explicit ShadeCall(G_PLAKOR* g) : g_(g), colour_(g->ncolr), pattern_(g->nshd), method_(g->ishcon) {
    g->iflgco = 1;
    qqshdpat(g, 16);
    g->ishdop = 1;
  }
  ~ShadeCall() {
    if (clipped_) sclpax(g_, 1);
    g_->ishcon = method_;
    use_colour(g_, colour_);
    qqshdpat(g_, pattern_);
    g_->iflgco = 0;
  }
  ShadeCall(const ShadeCall&) = delete;
  ShadeCall& operator=(const ShadeCall&) = delete;
  // The legend entries 1..n of the bands that are drawn, then the clip window of the axes.
  void legend_and_clip(const contours::BandLevels& bands) {
    for (int k = 1; k <= bands.count(); ++k) {
      const int c = bands.colour(k);
      if (c == -1) continue;
      use_colour(g_, c);
      slegnd(g_, k);
    }
    sclpax(g_, 0);
    clipped_ = true;
  }

 private:
  G_PLAKOR* g_;
  int colour_, pattern_, method_;
  bool clipped_ = false;
};

// The checks every shaded call makes first; false when nothing is to be drawn.
bool levels_usable(G_PLAKOR* g, const real* zlev, int nlev) {
  if (!zlev || nlev <= 0) {  // no level, no band to fill
    warni1(g, 2, nlev);
    return false;
  }
  if (g->iclrcr > 0 && g->iclrcr < nlev) qqerror(g, 162, contours::kFewColours);
  return true;
}

// The colour range: the fixed range of zscale, else the lowest to the highest level.
void colour_range(G_PLAKOR* g, const real* zlev, int nlev) {
  if (g->isfzsc == 1) {
    setzpa(g, g->zasf, g->zesf);
    return;
  }
  const auto [lo, hi] = std::minmax_element(zlev, zlev + nlev);
  setzpa(g, *lo, *hi);
}

template <class Grid>
void shade_grid(G_PLAKOR* g, const Grid& grid, const real* zlev, int nlev, bool rect) {
  const bool polygon = g->ishcon == 1;
  contours::BandLevels bands;
  real* work = nullptr;
  if (!bands.prepare(g, zlev, nlev, polygon) ||
      (polygon && !(work = new (std::nothrow) real[2 * contours::FillCollector<PolygonPainter>::kMaxPoints]))) {
    warnin(g, 53);
    return;
  }
  colour_range(g, zlev, nlev);
  {
    ShadeCall call(g);
    bands.set_colours(g);
    call.legend_and_clip(bands);
    if (!polygon) {
      ShadePainter painter{g};
      if (!contours::shade_cells(grid, bands.levels(), nlev, bands.colours(), painter, rect)) warnin(g, 53);
      painter.flush();
    } else if (grid.n >= 2 && grid.m >= 2) {
      contours::WalkMasks masks;
      if (!masks.create(grid.n, grid.m)) {
        warnin(g, 53);
      } else {
        PolygonPainter painter{g};
        contours::FillCollector<PolygonPainter> fill(painter, work, work + contours::FillCollector<PolygonPainter>::kMaxPoints);
        g->icfill = 1;
        for (int k = 1; k <= nlev; ++k) {
          use_colour(g, bands.colour(k));
          fill.set_level(zlev[k - 1]);
          if (!contours::walk_grid(grid, zlev[k - 1], masks, fill)) warnin(g, 53);
          fill.finish();
        }
        g->icfill = 0;
      }
    }
  }
  delete[] work;
}

}  // namespace

void conshd(G_PLAKOR* g, const real* xray, int n, const real* yray, int m, const real* zmat, const real* zlev,
            int nlev) {
  if (!xray || !yray || !zmat) {
    warnin(g, 2);
    return;
  }
  if (!levels_usable(g, zlev, nlev)) return;
  if (contours::log_values_refused(g, xray, static_cast<std::size_t>(std::max(n, 0)), 1) ||
      contours::log_values_refused(g, yray, static_cast<std::size_t>(std::max(m, 0)), 2))
    return;
  const std::size_t count = n > 0 && m > 0 ? static_cast<std::size_t>(n) * static_cast<std::size_t>(m) : 0;
  const contours::RectGrid grid{xray, yray, zmat, std::max(n, 0), std::max(m, 0), contours::any_missing(zmat, count)};
  shade_grid(g, grid, zlev, nlev, true);
}

void conshd2(G_PLAKOR* g, const real* xmat, const real* ymat, const real* zmat, int n, int m, const real* zlev,
             int nlev) {
  if (!xmat || !ymat || !zmat) {
    warnin(g, 2);
    return;
  }
  if (!levels_usable(g, zlev, nlev)) return;
  const std::size_t count = n > 0 && m > 0 ? static_cast<std::size_t>(n) * static_cast<std::size_t>(m) : 0;
  if (contours::log_values_refused(g, xmat, count, 1) || contours::log_values_refused(g, ymat, count, 2)) return;
  const contours::CurvGrid grid{xmat, ymat, zmat, std::max(n, 0), std::max(m, 0), contours::any_missing(zmat, count)};
  shade_grid(g, grid, zlev, nlev, false);
}

void confll(G_PLAKOR* g, const real* xray, const real* yray, const real* zray, int n, const int* i1ray,
            const int* i2ray, const int* i3ray, int ntri, const real* zlev, int nlev) {
  if (!xray || !yray || !zray || !i1ray || !i2ray || !i3ray) {
    warnin(g, 2);
    return;
  }
  if (!levels_usable(g, zlev, nlev)) return;
  if (ntri > 0 && !contours::check_triangles(g, i1ray, i2ray, i3ray, ntri, n)) return;
  contours::BandLevels bands;
  if (!bands.prepare(g, zlev, nlev, false)) {
    warnin(g, 53);
    return;
  }
  colour_range(g, zlev, nlev);
  ShadeCall call(g);
  g->ishcon = 0;  // the band colours follow the cell rules
  bands.set_colours(g);
  call.legend_and_clip(bands);
  ShadePainter painter{g};
  contours::TriangleCuts cuts;
  for (int t = 0; t < ntri; ++t) {
    const int v[3] = {i1ray[t] - 1, i2ray[t] - 1, i3ray[t] - 1};
    double x[3], y[3], z[3];
    for (int k = 0; k < 3; ++k) x[k] = xray[v[k]], y[k] = yray[v[k]], z[k] = zray[v[k]];
    contours::shade_triangle(painter, x, y, z, bands.levels(), nlev, bands.colours(), g->eps, cuts);
  }
}

}  // namespace plk
