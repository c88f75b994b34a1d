// The shaded fills (see shaded_fills.hpp). The interpolated fills are rasterised with a colour per
// pixel into the raster target: the memory image of a raster device or of a PostScript or PDF
// page, the captured window image, or an OpenGL window.
#include "render3d/shaded_fills.hpp"

#include <algorithm>
#include <cmath>

#include "core/colour_numbers.hpp"
#include "devices/device_table.hpp"
#include "devices/postscript.hpp"
#include "dispatch/dispatch.hpp"
#include "pen/areas.hpp"
#include "raster/memory_image.hpp"
#include "render3d/polygon_sink.hpp"
#include "render3d/raster_triangles.hpp"
#include "render3d/z_buffer.hpp"
#include "windows/window_layer.hpp"

namespace plk {

namespace {

struct Rgb {
  double r, g, b;
};

Rgb rgb_of(const G_PLAKOR* g, int colour) {
  real r, gr, b;
  qqgrgb(g, colour, &r, &gr, &b);
  return {r, gr, b};
}

void fill_polygon(G_PLAKOR* g, const double* x, const double* y, int n, int colour) {
  real px[4], py[4];
  for (int k = 0; k < n; ++k) px[k] = static_cast<real>(x[k]), py[k] = static_cast<real>(y[k]);
  qqsclr(g, colour);
  dareaf(g, px, py, n);
}

// The integer pixel of a plot point (relative to the origin) at f pixels per plot unit; far
// points are held at +-1e9, a point that is no number far off the picture.
void pixel_at_scale(const G_PLAKOR* g, double f, double x, double y, int* column, int* row) {
  auto held = [](double v) {
    return std::isnan(v) ? -1000000000 : static_cast<int>(std::trunc(std::clamp(v, -1.0e9, 1.0e9) + 0.5));
  };
  if (g->ipgmod == 1) {
    *column = held((g->ny0 + y) * f);
    *row = held((g->nxres - x - g->nx0) * f);
  } else {
    *column = held((g->nx0 + x) * f);
    *row = held((g->ny0 + y) * f);
  }
}

// The integer pixel of a plot point (relative to the origin) at the device's own scale.
void device_pixel(const G_PLAKOR* g, double x, double y, int* column, int* row) {
  pixel_at_scale(g, g->xscf, x, y, column, row);
}

// A polygon whose corners are all finite plot points; the fills leave any other out.
bool finite_corners(const real* x, const real* y, int n) {
  for (int k = 0; k < n; ++k)
    if (!std::isfinite(x[k]) || !std::isfinite(y[k])) return false;
  return true;
}

}  // namespace

SmoothFillBracket smooth_fill_begin(G_PLAKOR* g) {
  SmoothFillBracket b;
  if (g->izbfop == 1) return b;
  b.mode = g->izbfmd;
  g->izbfmd = 0;
  int status = 0;
  qqzzbf(g, 0, &status);
  g->izbfmd = static_cast<decltype(g->izbfmd)>(b.mode);
  b.own = g->izbfop == 1;
  return b;
}

void smooth_fill_end(G_PLAKOR* g, const SmoothFillBracket& b) {
  if (!b.own) return;
  int status = 0;
  const auto mode = g->izbfmd;
  g->izbfmd = 0;
  qqzzbf(g, 1, &status);
  g->izbfmd = mode;
}

void qqftri(G_PLAKOR* g, const real* x, const real* y, int colour) {
  if (!finite_corners(x, y, 3)) return;
  // The devices' own triangle fills, where nothing between the plot and the device (shield
  // regions, a grfini plane, a map projection) has to see the polygon.
  if (g->ihwshd != 0 && g->nblind == 0 && g->igrfit != 1 && g->iprojt < 30) {
    const DeviceRow& row = device_row(g->ndev);
    if (row.pixels()) {
      int cx[3], cy[3];
      for (int k = 0; k < 3; ++k) device_pixel(g, x[k], y[k], &cx[k], &cy[k]);
      if (row.can(Ability::kInWindow) && g->ialpha == 0)
        qqwftr(g, cx, cy, colour);
      else
        qqvftr(g, cx, cy, colour);
      return;
    }
    if (row.can(Ability::kTriangleProcedure)) {
      qqsclr(g, colour);
      psc_triangle(g, x, y);
      return;
    }
  }
  const double dx[3] = {x[0], x[1], x[2]}, dy[3] = {y[0], y[1], y[2]};
  fill_polygon(g, dx, dy, 3, colour);
}

void qquad2d(G_PLAKOR* g, const real* x, const real* y, const int* colours) {
  if (!finite_corners(x, y, 4)) return;
  int ix[4], iy[4];
  for (int k = 0; k < 4; ++k) pixel_at_scale(g, g->xscf * g->xsclf2, x[k], y[k], &ix[k], &iy[k]);
  qqdtri2(g, ix, iy, colours, 1);
  qqdtri2(g, ix, iy, colours, 2);
}

void qqtr2d(G_PLAKOR* g, const real* x, const real* y, const int* colours) {
  if (!finite_corners(x, y, 3)) return;
  int ix[3], iy[3];
  for (int k = 0; k < 3; ++k) pixel_at_scale(g, g->xscf * g->xsclf2, x[k], y[k], &ix[k], &iy[k]);
  qqdtri(g, ix, iy, colours);
}

void qqtric(G_PLAKOR* g, const real* x, const real* y, const int* colours) {
  double px[3], py[3], r[3], gr[3], b[3];
  const double z[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    raster_position(g, x[k], y[k], &px[k], &py[k]);
    const Rgb c = rgb_of(g, colours[k]);
    r[k] = c.r, gr[k] = c.g, b[k] = c.b;
  }
  qqztri(g, px, py, z, r, gr, b);
}

}  // namespace plk
