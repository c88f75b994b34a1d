// The triangulated field's buckets: two passes over the triangles (count, then fill in triangle
// order), the sizes in 64 bits, the grid coarsened while large triangles would cover too many
// buckets.
#include "vectors/triangle_field.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace plk {

int jqqbcc(double x, double y, double x1, double y1, double x2, double y2, double x3, double y3, double* s,
           double* t) {
  const double ax = x2 - x1, ay = y2 - y1, bx = x3 - x1, by = y3 - y1, px = x - x1, py = y - y1;
  const double aa = ax * ax + ay * ay, bb = bx * bx + by * by, ab = ax * bx + ay * by;
  const double ap = ax * px + ay * py, bp = bx * px + by * py;
  const double d = aa * bb - ab * ab;
  if (!(std::fabs(d) >= 1e-35)) return 0;
  *s = (bp * aa - ab * ap) / d;
  *t = (bb * ap - ab * bp) / d;
  return *s >= 0 && *t >= 0 && *s + *t <= 1 ? 1 : 0;
}

namespace {

constexpr long long kMaxBuckets = 1LL << 20;

// The buckets a..b of one axis that the range lo..hi meets, held inside 0..n-1.
int bucket_of(double v, double base, double side, int n) {
  const double f = std::floor((v - base) / side);
  return !(f > 0) ? 0 : f >= n - 1.0 ? n - 1 : static_cast<int>(f);  // NaN: the first bucket
}

void bucket_range(double lo, double hi, double base, double side, int n, int* a, int* b) {
  *a = bucket_of(lo, base, side, n);
  *b = bucket_of(hi, base, side, n);
  if (*b < *a) *b = *a;
}

}  // namespace

// A triangle with a coordinate that is not finite holds no point: it gets no bucket.
bool TriangleField::finite(int k) const {
  for (const int v : {i1_[k] - 1, i2_[k] - 1, i3_[k] - 1})
    if (!std::isfinite(static_cast<double>(xp_[v])) || !std::isfinite(static_cast<double>(yp_[v]))) return false;
  return true;
}

void TriangleField::box_of(int k, double margin, int* ax, int* bx, int* ay, int* by) const {
  const double xs[3] = {xp_[i1_[k] - 1], xp_[i2_[k] - 1], xp_[i3_[k] - 1]};
  const double ys[3] = {yp_[i1_[k] - 1], yp_[i2_[k] - 1], yp_[i3_[k] - 1]};
  bucket_range(std::min({xs[0], xs[1], xs[2]}) - margin, std::max({xs[0], xs[1], xs[2]}) + margin, x0, cw_, gx_, ax, bx);
  bucket_range(std::min({ys[0], ys[1], ys[2]}) - margin, std::max({ys[0], ys[1], ys[2]}) + margin, y0, ch_, gy_, ay, by);
}

TriangleField::TriangleField(const real* xv, const real* yv, const real* xp, const real* yp, const int* i1,
                             const int* i2, const int* i3, int ntri)
    : xv_(xv), yv_(yv), xp_(xp), yp_(yp), i1_(i1), i2_(i2), i3_(i3), ntri_(ntri) {
  bool first = true;
  for (int k = 0; k < ntri; ++k)
    if (finite(k))
      for (const int v : {i1[k] - 1, i2[k] - 1, i3[k] - 1}) {
      const double x = xp[v], y = yp[v];
      if (first) {
        x0 = x1 = x;
        y0 = y1 = y;
        first = false;
      }
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  const double w = x1 - x0, h = y1 - y0;
  // About one bucket per triangle, shaped like the box.
  const double target = std::min(static_cast<double>(ntri), static_cast<double>(kMaxBuckets));
  const double aspect = w > 0 && h > 0 ? w / h : 1;
  long long gx = std::max(1LL, std::min(kMaxBuckets, static_cast<long long>(std::sqrt(target * aspect))));
  long long gy = std::max(1LL, std::min(kMaxBuckets / gx, static_cast<long long>(target / static_cast<double>(gx))));
  if (!(w > 0) || !std::isfinite(w) || !std::isfinite(h)) gx = 1;
  if (!(h > 0) || !std::isfinite(w) || !std::isfinite(h)) gy = 1;
  // A margin around each triangle's box, so that rounding in the containment test cannot place a
  // point in a triangle whose buckets do not list it.
  const double margin = 1e-9 * std::max({std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1), w, h, 1e-300});
  for (;;) {
    gx_ = static_cast<int>(gx);
    gy_ = static_cast<int>(gy);
    cw_ = w > 0 ? w / static_cast<double>(gx) : 1;
    ch_ = h > 0 ? h / static_cast<double>(gy) : 1;
    long long entries = 0;
    for (int k = 0; k < ntri; ++k) {
      if (!finite(k)) continue;
      int ax, bx, ay, by;
      box_of(k, margin, &ax, &bx, &ay, &by);
      entries += (bx - ax + 1LL) * (by - ay + 1LL);
    }
    if (entries <= 8LL * ntri + gx * gy || (gx == 1 && gy == 1)) {
      const std::size_t cells = static_cast<std::size_t>(gx * gy);
      cell_start_ = static_cast<std::size_t*>(std::calloc(cells + 1, sizeof(std::size_t)));
      cell_tri_ = static_cast<int*>(std::malloc(static_cast<std::size_t>(std::max(entries, 1LL)) * sizeof(int)));
      if (!cell_start_ || !cell_tri_) {
        std::free(cell_start_);
        std::free(cell_tri_);
        cell_start_ = nullptr;
        cell_tri_ = nullptr;
        return;
      }
      break;
    }
    gx = std::max(1LL, gx / 2);
    gy = std::max(1LL, gy / 2);
  }
  // Count, then fill: each bucket lists its triangles in triangle order.
  for (int pass = 0; pass < 2; ++pass) {
    for (int k = 0; k < ntri; ++k) {
      if (!finite(k)) continue;
      int ax, bx, ay, by;
      box_of(k, margin, &ax, &bx, &ay, &by);
      for (int i = ax; i <= bx; ++i)
        for (int j = ay; j <= by; ++j) {
          const std::size_t c = static_cast<std::size_t>(i) * static_cast<std::size_t>(gy_) + static_cast<std::size_t>(j);
          if (pass == 0)
            ++cell_start_[c + 1];
          else
            cell_tri_[cell_start_[c]++] = k;
        }
    }
    const std::size_t cells = static_cast<std::size_t>(gx_) * static_cast<std::size_t>(gy_);
    if (pass == 0) {
      for (std::size_t c = 0; c < cells; ++c) cell_start_[c + 1] += cell_start_[c];
    } else {
      // The fill moved every start to the next bucket's start: shift them back.
      for (std::size_t c = cells; c > 0; --c) cell_start_[c] = cell_start_[c - 1];
      cell_start_[0] = 0;
    }
  }
}

TriangleField::~TriangleField() {
  std::free(cell_start_);
  std::free(cell_tri_);
}

bool TriangleField::holds(int k, double x, double y, double* s, double* t) const {
  const int a = i1_[k] - 1, b = i2_[k] - 1, c = i3_[k] - 1;
  return jqqbcc(x, y, xp_[a], yp_[a], xp_[b], yp_[b], xp_[c], yp_[c], s, t) == 1;
}

bool TriangleField::cell_of(double x, double y, std::size_t* c) const {
  const double fx = std::floor((x - x0) / cw_), fy = std::floor((y - y0) / ch_);
  // Points just outside the box may still lie in a triangle by rounding: the border buckets hold them.
  if (!(fx >= -1 && fx <= gx_ && fy >= -1 && fy <= gy_)) return false;
  const int i = fx <= 0 ? 0 : fx >= gx_ - 1.0 ? gx_ - 1 : static_cast<int>(fx);
  const int j = fy <= 0 ? 0 : fy >= gy_ - 1.0 ? gy_ - 1 : static_cast<int>(fy);
  *c = static_cast<std::size_t>(i) * static_cast<std::size_t>(gy_) + static_cast<std::size_t>(j);
  return true;
}

int TriangleField::find(double x, double y, int cached, double* s, double* t) const {
  if (cached >= 0 && cached < ntri_ && holds(cached, x, y, s, t)) return cached;
  std::size_t c;
  if (!cell_of(x, y, &c)) return -1;
  for (std::size_t e = cell_start_[c]; e < cell_start_[c + 1]; ++e)
    if (holds(cell_tri_[e], x, y, s, t)) return cell_tri_[e];
  return -1;
}

bool TriangleField::inside(double x, double y) {
  double s, t;
  const int k = find(x, y, triangle, &s, &t);
  if (k >= 0) triangle = k;
  return k >= 0;
}

bool TriangleField::direction(double x, double y, double* du, double* dv) {
  double s, t;
  const int k = find(x, y, triangle, &s, &t);
  if (k < 0) {
    triangle = -1;
    return false;
  }
  triangle = k;
  const int a = i1_[k] - 1, b = i2_[k] - 1, c = i3_[k] - 1;
  const double u = xv_[a] + (static_cast<double>(xv_[c]) - xv_[a]) * s + (static_cast<double>(xv_[b]) - xv_[a]) * t;
  const double v = yv_[a] + (static_cast<double>(yv_[c]) - yv_[a]) * s + (static_cast<double>(yv_[b]) - yv_[a]) * t;
  const double len = std::sqrt(u * u + v * v);
  if (!(len >= 1e-35)) {
    triangle = -1;
    return false;
  }
  *du = u / len;
  *dv = v / len;
  return true;
}

}  // namespace plk
