// Contour lines returned to the caller as point arrays: conpts on a grid (the grid walker with a
// point sink in place of the pen) and tripts on a triangulation (the linked segments).
#include <algorithm>
#include <climits>
#include <cstdint>

#include "contours/crossing.hpp"
#include "contours/grid_tracer.hpp"
#include "contours/triangle_lines.hpp"
#include "core/messages.hpp"
#include "generated/bodies/contours.hpp"

namespace plk {

namespace {

constexpr const char* kTooManyPoints = "Overflow - Too many contour points";
constexpr const char* kTooManyLines = "Overflow - Too many contour lines";

// The output arrays of one call and what they hold so far.
struct PointArrays {
  G_PLAKOR* g;
  real* xpts;
  real* ypts;
  std::int64_t maxpts;
  int* iray;
  int maxray;
  int* nlins;
};

// The point sink of the grid tracer: each line gets an entry in iray while there is one; a line
// without one adds its points to the last line that found a place (or, when none did, drops them).
struct GridPointSink {
  PointArrays out;
  double lev;
  std::int64_t produced = 0;
  bool first = false;

  void begin_line() {
    first = true;
    out.g->ipenco = 3;
  }
  void crossing(double x1, double y1, double z1, double x2, double y2, double z2) {
    if (first) {
      first = false;
      out.g->ipenco = 2;
      if (*out.nlins < out.maxray) {
        out.iray[(*out.nlins)++] = 0;
      } else {
        qqerror(out.g, 117, kTooManyLines);
      }
    }
    ++produced;
    if (produced <= out.maxpts) {
      if (*out.nlins == 0) return;  // no line to count the point into
      double x, y;
      contours::point_crossing(lev, x1, y1, z1, x2, y2, z2, &x, &y);
      ++out.iray[*out.nlins - 1];
      out.xpts[produced - 1] = static_cast<real>(x);
      out.ypts[produced - 1] = static_cast<real>(y);
    } else if (produced == out.maxpts + 1) {
      qqerror(out.g, 116, kTooManyPoints);
    }
  }
};

}  // namespace

void conpts(G_PLAKOR* g, const real* xray, int n, const real* yray, int m, const real* zmat, real zlev,
            real* xpts, real* ypts, int maxpts, int* iray, int maxray, int* nlins) {
  if (nlins) *nlins = 0;
  if (!xray || !yray || !zmat || !xpts || !ypts || !iray || !nlins) {
    warnin(g, 2);
    return;
  }
  if (n < 2 || m < 2) {  // the walker reads two points along each side
    warni1(g, 2, std::min(n, m));
    return;
  }
  g->zlvcon = zlev;
  g->nwkpts = 0;
  contours::WalkMasks masks;
  if (!masks.create(n, m)) {
    warnin(g, 53);
    return;
  }
  // The walker finds the missing values in its own pass over the matrix.
  const contours::RectGrid grid{xray, yray, zmat, n, m, false};
  GridPointSink sink{{g, xpts, ypts, std::max(maxpts, 0), iray, std::max(maxray, 0), nlins}, zlev};
  if (!contours::walk_grid_checking(grid, zlev, masks, sink)) warnin(g, 53);
  g->nwkpts = static_cast<int>(std::min<std::int64_t>(sink.produced, INT_MAX));
}

void tripts(G_PLAKOR* g, const real* xray, const real* yray, const real* zray, int n, const int* i1ray,
            const int* i2ray, const int* i3ray, int ntri, real zlev, real* xpts, real* ypts, int maxpts,
            int* iray, int maxray, int* nlins) {
  if (nlins) *nlins = 0;
  if (!xray || !yray || !zray || !i1ray || !i2ray || !i3ray || !xpts || !ypts || !iray || !nlins) {
    warnin(g, 2);
    return;
  }
  if (ntri <= 0) return;
  if (!contours::check_triangles(g, i1ray, i2ray, i3ray, ntri, n)) return;
  contours::TriangleLines lines;
  if (!lines.build(xray, yray, zray, ntri, i1ray, i2ray, i3ray, zlev)) {
    warnin(g, 53);
    return;
  }
  const std::int64_t cap = std::max(maxpts, 0);
  std::int64_t stored = 0;
  lines.link([&](const double* xs, const double* ys, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
      if (stored < cap) {
        xpts[stored] = static_cast<real>(xs[k]);
        ypts[stored] = static_cast<real>(ys[k]);
        ++stored;
      } else {
        qqerror(g, 116, kTooManyPoints);
      }
    }
    if (*nlins < maxray)
      iray[(*nlins)++] = static_cast<int>(std::min<std::size_t>(count, INT_MAX));
    else
      qqerror(g, 117, kTooManyLines);
  });
}

}  // namespace plk
