// The heads of a streamline call in square cells as wide as two heads must stand apart, so that
// the test of a new head looks at the heads of nine cells only.
#include "vectors/placed_heads.hpp"

#include <cmath>

#include "figures/arrow.hpp"

namespace plk {

namespace {

constexpr std::int64_t kMaxCells = 1 << 20;

}  // namespace

PlacedHeads::PlacedHeads(const G_PLAKOR* g, int form) {
  double half = 0;
  line_head_size(g, form, &length_, &half);
  if (!(length_ > 0)) return;
  // A head lies within the distance from its middle to a corner of its base; two heads whose
  // middles stand twice that apart, and a little more for the pen, cannot touch.
  reach_ = 2 * std::hypot(length_ / 2, half) + 2;
  // Cells over the axis system with a margin of one cell; heads beyond it go to the edge cells.
  x0_ = g->nxa - reach_;
  y0_ = g->nya - g->nyl - reach_;
  const std::int64_t nx = static_cast<std::int64_t>(g->nxl / reach_) + 3, ny = static_cast<std::int64_t>(g->nyl / reach_) + 3;
  if (nx < 1 || ny < 1 || nx * ny > kMaxCells || !first_.allocate(static_cast<std::uint64_t>(nx * ny))) return;
  nx_ = static_cast<int>(nx);
  ny_ = static_cast<int>(ny);
  for (std::int32_t& f : first_) f = -1;
}

bool PlacedHeads::centre(double fx, double fy, double x, double y, double* cx, double* cy) const {
  const double dx = x - fx, dy = y - fy, d = std::hypot(dx, dy);
  if (!(d > 0) || nx_ == 0) return false;
  *cx = x - dx / d * length_ / 2;
  *cy = y - dy / d * length_ / 2;
  return std::isfinite(*cx) && std::isfinite(*cy);
}

int PlacedHeads::cell(double v, double lo, int n) const {
  const double k = std::floor((v - lo) / reach_);
  return k < 0 ? 0 : k >= n ? n - 1 : static_cast<int>(k);
}

bool PlacedHeads::clear(double fx, double fy, double x, double y) const {
  double cx, cy;
  if (!centre(fx, fy, x, y, &cx, &cy)) return true;
  const int ix = cell(cx, x0_, nx_), iy = cell(cy, y0_, ny_);
  for (int i = ix - 1; i <= ix + 1; ++i) {
    for (int j = iy - 1; j <= iy + 1; ++j) {
      if (i < 0 || j < 0 || i >= nx_ || j >= ny_) continue;
      for (std::int32_t k = first_[static_cast<std::size_t>(i) * ny_ + j]; k >= 0; k = heads_[k].next)
        if (std::hypot(heads_[k].x - cx, heads_[k].y - cy) < reach_) return false;
    }
  }
  return true;
}

void PlacedHeads::place(double fx, double fy, double x, double y) {
  double cx, cy;
  if (!centre(fx, fy, x, y, &cx, &cy)) return;
  if (static_cast<std::size_t>(count_) >= heads_.size()) {
    const std::uint64_t more = heads_.size() < 64 ? 64 : 2 * static_cast<std::uint64_t>(heads_.size());
    if (more > INT32_MAX || !heads_.resize(more)) return;
  }
  std::int32_t& f = first_[static_cast<std::size_t>(cell(cx, x0_, nx_)) * ny_ + cell(cy, y0_, ny_)];
  heads_[count_] = {cx, cy, f};
  f = count_++;
}

}  // namespace plk
