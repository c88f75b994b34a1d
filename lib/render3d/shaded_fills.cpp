// The shaded fills (see shaded_fills.hpp). On a raster target (the memory image of a raster
// device or of a PostScript or PDF page) the interpolated fills are rasterised with a colour per
// pixel; on a window, which has no rasteriser of its own yet, they are drawn as flat pieces
// through the polygon fill.
#include "render3d/shaded_fills.hpp"

#include <algorithm>
#include <cmath>

#include "colours/colour_tables.hpp"
#include "devices/areas.hpp"
#include "devices/device_numbers.hpp"
#include "devices/dispatch.hpp"
#include "render3d/polygon_sink.hpp"
#include "render3d/raster_triangles.hpp"
#include "render3d/z_buffer.hpp"

namespace plk {

namespace {

// Pieces per side for a shape whose plot extent is `span`: about four plot units each.
int pieces_for(double span) {
  const double n = std::ceil(span / 4);
  return !(n >= 1) ? 1 : n > 64 ? 64 : static_cast<int>(n);
}

double extent(const real* x, const real* y, int n) {
  double x0 = x[0], x1 = x[0], y0 = y[0], y1 = y[0];
  for (int k = 1; k < n; ++k) x0 = std::min<double>(x0, x[k]), x1 = std::max<double>(x1, x[k]),
                              y0 = std::min<double>(y0, y[k]), y1 = std::max<double>(y1, y[k]);
  return std::max(x1 - x0, y1 - y0);
}

struct Rgb {
  double r, g, b;
};

Rgb rgb_of(const G_PLAKOR* g, int colour) {
  real r, gr, b;
  qqgrgb(g, colour, &r, &gr, &b);
  return {r, gr, b};
}

int explicit_colour(const Rgb& c) {
  auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return 0x01000000 + byte(c.r) + 256 * byte(c.g) + 65536 * byte(c.b);
}

void fill_polygon(G_PLAKOR* g, const double* x, const double* y, int n, int colour) {
  real px[4], py[4];
  for (int k = 0; k < n; ++k) px[k] = static_cast<real>(x[k]), py[k] = static_cast<real>(y[k]);
  qqsclr(g, colour);
  dareaf(g, px, py, n);
}

// The integer pixel of a plot point (relative to the origin) for the colour-value fills.
void pixel_of(const G_PLAKOR* g, double x, double y, int* column, int* row) {
  const double f = g->xscf * g->xsclf2;
  auto held = [](double v) { return static_cast<int>(std::trunc(std::clamp(v, -1.0e9, 1.0e9) + 0.5)); };
  if (g->ipgmod == 1) {
    *column = held((g->ny0 + y) * f);
    *row = held((g->nxres - x - g->nx0) * f);
  } else {
    *column = held((g->nx0 + x) * f);
    *row = held((g->ny0 + y) * f);
  }
}

bool raster_fill(G_PLAKOR* g) { return raster_target(g) != nullptr; }

}  // namespace

SmoothFillBracket smooth_fill_begin(G_PLAKOR* g) {
  SmoothFillBracket b;
  if (g->izbfop == 1 || is_screen(g->ndev)) return b;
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
  const double dx[3] = {x[0], x[1], x[2]}, dy[3] = {y[0], y[1], y[2]};
  fill_polygon(g, dx, dy, 3, colour);
}

void qquad2d(G_PLAKOR* g, const real* x, const real* y, const int* colours) {
  if (raster_fill(g)) {
    int ix[4], iy[4];
    for (int k = 0; k < 4; ++k) pixel_of(g, x[k], y[k], &ix[k], &iy[k]);
    qqdtri2(g, ix, iy, colours, 1);
    qqdtri2(g, ix, iy, colours, 2);
    return;
  }
  const Rgb c[4] = {rgb_of(g, colours[0]), rgb_of(g, colours[1]), rgb_of(g, colours[2]), rgb_of(g, colours[3])};
  const int n = pieces_for(extent(x, y, 4));
  // The point at (u, v): corner 0 at (0, 0), 1 at (1, 0), 2 at (1, 1), 3 at (0, 1).
  auto at = [&](double u, double v, double* px, double* py) {
    *px = (1 - u) * (1 - v) * x[0] + u * (1 - v) * x[1] + u * v * x[2] + (1 - u) * v * x[3];
    *py = (1 - u) * (1 - v) * y[0] + u * (1 - v) * y[1] + u * v * y[2] + (1 - u) * v * y[3];
  };
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b) {
      const double u0 = double(a) / n, u1 = double(a + 1) / n, v0 = double(b) / n, v1 = double(b + 1) / n;
      double px[4], py[4];
      at(u0, v0, &px[0], &py[0]);
      at(u1, v0, &px[1], &py[1]);
      at(u1, v1, &px[2], &py[2]);
      at(u0, v1, &px[3], &py[3]);
      const double u = (u0 + u1) / 2, v = (v0 + v1) / 2;
      const double w[4] = {(1 - u) * (1 - v), u * (1 - v), u * v, (1 - u) * v};
      Rgb m{0, 0, 0};
      for (int k = 0; k < 4; ++k) m.r += w[k] * c[k].r, m.g += w[k] * c[k].g, m.b += w[k] * c[k].b;
      fill_polygon(g, px, py, 4, explicit_colour(m));
    }
}

void qqtr2d(G_PLAKOR* g, const real* x, const real* y, const int* colours) {
  if (raster_fill(g)) {
    int ix[3], iy[3];
    for (int k = 0; k < 3; ++k) pixel_of(g, x[k], y[k], &ix[k], &iy[k]);
    qqdtri(g, ix, iy, colours);
    return;
  }
  const Rgb c[3] = {rgb_of(g, colours[0]), rgb_of(g, colours[1]), rgb_of(g, colours[2])};
  const int n = pieces_for(extent(x, y, 3));
  // Barycentric grid: point (a, b) = corner 0 + a/n (corner 1 - corner 0) + b/n (corner 2 - corner 0).
  auto at = [&](double a, double b, double* px, double* py) {
    *px = x[0] + a / n * (x[1] - x[0]) + b / n * (x[2] - x[0]);
    *py = y[0] + a / n * (y[1] - y[0]) + b / n * (y[2] - y[0]);
  };
  auto colour_at = [&](double a, double b) {
    const double w1 = a / n, w2 = b / n, w0 = 1 - w1 - w2;
    return explicit_colour({w0 * c[0].r + w1 * c[1].r + w2 * c[2].r, w0 * c[0].g + w1 * c[1].g + w2 * c[2].g,
                            w0 * c[0].b + w1 * c[1].b + w2 * c[2].b});
  };
  for (int a = 0; a < n; ++a)
    for (int b = 0; a + b < n; ++b) {
      double px[3], py[3];
      at(a, b, &px[0], &py[0]);
      at(a + 1, b, &px[1], &py[1]);
      at(a, b + 1, &px[2], &py[2]);
      fill_polygon(g, px, py, 3, colour_at(a + 1.0 / 3, b + 1.0 / 3));
      if (a + b + 2 <= n) {
        at(a + 1, b + 1, &px[0], &py[0]);
        fill_polygon(g, px, py, 3, colour_at(a + 2.0 / 3, b + 2.0 / 3));
      }
    }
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
