// The shared frame of shaded solids (see solid_frame.hpp).
#include "objects3d/solid_frame.hpp"

#include <cmath>

#include "axes3d/placement.hpp"
#include "pen/hatch_fill.hpp"
#include "windows/alpha_blending.hpp"

namespace plk {

// Tests the sphere's bounding cube against a box centred on the origin. With an axis length of 2,
// centre 0.5 and r 0.5 reach 1.0 and still count as inside, while r 0.75 gives 0.
int qqcsph3d(const G_PLAKOR* g, double x, double y, double z, double r) {
  if (g->ibtrf3 != 0) return 0;
  const double c[3] = {x, y, z};
  for (int k = 0; k < 3; ++k) {
    const double half = g->x3axis[k] / 2;
    if (c[k] - r < -half || c[k] + r > half) return 0;
  }
  return 1;
}

double box_length(const G_PLAKOR* g, int axis, double length) {
  const double range[3] = {g->xe3d - g->xa3d, g->ye3d - g->ya3d, g->ze3d - g->za3d};
  // The absolute value keeps the length positive on a reversed axis: 2 units on an axis from 10 to
  // 0, 3 long in the box, give 0.6.
  return std::fabs(length * g->x3axis[axis] / range[axis]);
}

SolidDrawing::SolidDrawing(G_PLAKOR* g, bool keep_smooth_pattern)
    : g_(g), pattern_(g->nshd), clip_(g->iclp3d), keep_smooth_(keep_smooth_pattern) {
  if (!PolygonSink(g).raster() && g->nshd != 16) qqshdpat(g, 16);
}

SolidDrawing::~SolidDrawing() {
  if (alpha_) qqalpha(g_, 2);
  const bool keep = keep_smooth_ && g_->ishsur == 1;
  // ishsur is read here, at the end, not when the frame was made.
  if (g_->nshd != pattern_ && !keep) qqshdpat(g_, pattern_);
  g_->iclp3d = clip_;
}

void SolidDrawing::unclip_inside(double x, double y, double z, double r) {
  // Only mode 0 is replaced, and the change lasts until the destructor restores clip_.
  if (g_->iclp3d == 0 && qqcsph3d(g_, x, y, z, r) == 1) g_->iclp3d = 2;
}

void SolidDrawing::blend() {
  if (g_->itprmd == 1 && g_->nalpha != 255) {
    qqalpha(g_, 1);
    // Remembered so that the destructor ends blending only if it was begun here.
    alpha_ = true;
  }
}

void place_points(const G_PLAKOR* g, double* x, double* y, double* z, int n, double cx, double cy, double cz) {
  // Through the library's real type (single precision in the single-precision build), in blocks.
  real u[8], v[8], w[8];
  for (int at = 0; at < n; at += 8) {
    // The last block may be short: n = 20 runs as 8, 8 and 4.
    const int m = n - at < 8 ? n - at : 8;
    for (int k = 0; k < m; ++k) u[k] = real(x[at + k]), v[k] = real(y[at + k]), w[k] = real(z[at + k]);
    qqtrf3d(g, u, v, w, m, cx, cy, cz);
    for (int k = 0; k < m; ++k) x[at + k] = u[k], y[at + k] = v[k], z[at + k] = w[k];
  }
}

}  // namespace plk
