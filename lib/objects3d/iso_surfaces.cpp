// Iso-surfaces of a field on a three-dimensional grid by marching cubes: suriso draws them shaded
// through the polygon sink, isopts returns their triangles. The cubes that the surface crosses
// are found first in one pass in the field's memory order; the surface is then built from those
// cubes alone, in the order of the grid loops (z outermost, x innermost).
#include "objects3d/iso_surfaces.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <vector>

#include "axes3d/coordinates.hpp"
#include "core/messages.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/colour_values.hpp"
#include "generated/bodies/iso_surfaces.hpp"
#include "objects3d/shaded_surfaces.hpp"
#include "pen/hatch_fill.hpp"
#include "render3d/lighting.hpp"
#include "render3d/object_entry.hpp"
#include "render3d/polygon_sink.hpp"
#include "utilities/sorting.hpp"

namespace plk {

namespace {

// The corners of the edges 1..12 (index edge - 1), interpolated from the first toward the second:
// always from the lower grid point (edges 3 and 7 run against x), so that the cubes sharing an
// edge compute the very same point and shared points stay equal to the last bit.
constexpr int kEdgeFrom[12] = {0, 1, 3, 0, 4, 5, 7, 4, 0, 1, 2, 3};
constexpr int kEdgeTo[12] = {1, 2, 2, 3, 5, 6, 6, 7, 4, 5, 6, 7};
// Grid offsets (i, j, k) of the corners.
constexpr int kCornerI[8] = {0, 1, 1, 0, 0, 1, 1, 0};
constexpr int kCornerJ[8] = {0, 0, 1, 1, 0, 0, 1, 1};
constexpr int kCornerK[8] = {0, 0, 0, 0, 1, 1, 1, 1};

// The grid of one call, with its index arithmetic.
struct IsoGrid {
  const real *x, *y, *z, *w;
  int nx, ny, nz;
  std::size_t at(int i, int j, int k) const { return (static_cast<std::size_t>(i) * ny + j) * nz + k; }
  std::size_t cubes() const { return static_cast<std::size_t>(nx - 1) * (ny - 1) * (nz - 1); }

  // Corner coordinates and values of cube (i, j, k).
  void corners(int i, int j, int k, double* X, double* Y, double* Z, double* V) const {
    for (int c = 0; c < 8; ++c) {
      const int ci = i + kCornerI[c], cj = j + kCornerJ[c], ck = k + kCornerK[c];
      X[c] = x[ci], Y[c] = y[cj], Z[c] = z[ck], V[c] = w[at(ci, cj, ck)];
    }
  }

  // One component of the gradient at grid index p of a direction of n points (coordinates c,
  // values at index q a stride apart): central inside, one-sided at the ends; where a
  // neighbour's value is missing, the difference to the other side, else 0.
  static double slope(const real* c, int n, const real* v, std::ptrdiff_t stride, int p) {
    const double here = v[0];
    const bool back = p > 0 && std::isfinite(static_cast<double>(v[-stride]));
    const bool ahead = p < n - 1 && std::isfinite(static_cast<double>(v[stride]));
    double d = 0;
    if (back && ahead)
      d = (static_cast<double>(v[stride]) - v[-stride]) / (static_cast<double>(c[p + 1]) - c[p - 1]);
    else if (ahead)
      d = (static_cast<double>(v[stride]) - here) / (static_cast<double>(c[p + 1]) - c[p]);
    else if (back)
      d = (here - static_cast<double>(v[-stride])) / (static_cast<double>(c[p]) - c[p - 1]);
    return std::isfinite(d) ? d : 0;
  }

  void gradient(int i, int j, int k, double* gx, double* gy, double* gz) const {
    const real* v = w + at(i, j, k);
    *gx = slope(x, nx, v, static_cast<std::ptrdiff_t>(ny) * nz, i);
    *gy = slope(y, ny, v, nz, j);
    *gz = slope(z, nz, v, 1, k);
  }
};

// Which values of the field lie below the level, as bits along z: for each column (i, j) of a
// plane of constant i, ceil(nz / 64) words, bit b of word q standing for z index 64 q + b; and,
// where a value is not finite, the same bits of those values. The plane is read once, in memory
// order, several values a step in the vector registers.
class PlaneBits {
 public:
  bool reserve(const IsoGrid& grid) {
    words_ = (static_cast<std::size_t>(grid.nz) + 63) / 64;
    try {
      below_.assign(words_ * grid.ny, 0);
      odd_.assign(words_ * grid.ny, 0);
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }
  void take(const IsoGrid& grid, int i, double level) {
    any_odd_ = false;
    for (int j = 0; j < grid.ny; ++j) {
      const real* v = grid.w + grid.at(i, j, 0);
      std::uint64_t* out = &below_[words_ * j];
      if (!column(v, grid.nz, level, out)) {
        // A value that is not finite: the column's odd bits, one value at a time.
        std::uint64_t* odd = &odd_[words_ * j];
        for (std::size_t q = 0; q < words_; ++q) odd[q] = 0;
        for (int k = 0; k < grid.nz; ++k)
          if (!std::isfinite(static_cast<double>(v[k]))) odd[k >> 6] |= std::uint64_t{1} << (k & 63);
        any_odd_ = true;
        odd_columns_.push_back(j);
      }
    }
  }
  // Clears the odd bits that take() set (before the plane's next use).
  void clear_odd() {
    for (const int j : odd_columns_)
      for (std::size_t q = 0; q < words_; ++q) odd_[words_ * j + q] = 0;
    odd_columns_.clear();
    any_odd_ = false;
  }
  const std::uint64_t* below(int j) const { return &below_[words_ * j]; }
  const std::uint64_t* odd(int j) const { return &odd_[words_ * j]; }
  bool any_odd() const { return any_odd_; }
  std::size_t words() const { return words_; }

 private:
  // The below bits of n values into out (whole words); false when a value is not finite
  // (v - v is 0 exactly for the finite ones).
  static bool column(const real* v, int n, double level, std::uint64_t* out) {
    int k = 0;
    bool finite = true;
#if defined(__SSE2__)
    const __m128d lv = _mm_set1_pd(level);
    __m128d zero = _mm_setzero_pd(), sum = zero;
    for (; k + 64 <= n; k += 64) {
      std::uint64_t word = 0;
      for (int b = 0; b < 64; b += 4) {
#if defined(PLK_DOUBLE)
        const __m128d a = _mm_loadu_pd(v + k + b), c = _mm_loadu_pd(v + k + b + 2);
#else
        const __m128 f = _mm_loadu_ps(v + k + b);
        const __m128d a = _mm_cvtps_pd(f), c = _mm_cvtps_pd(_mm_movehl_ps(f, f));
#endif
        const unsigned bits = static_cast<unsigned>(_mm_movemask_pd(_mm_cmplt_pd(a, lv))) |
                              static_cast<unsigned>(_mm_movemask_pd(_mm_cmplt_pd(c, lv))) << 2;
        word |= static_cast<std::uint64_t>(bits) << b;
        sum = _mm_add_pd(sum, _mm_add_pd(_mm_sub_pd(a, a), _mm_sub_pd(c, c)));
      }
      out[k >> 6] = word;
    }
    finite = _mm_movemask_pd(_mm_cmpeq_pd(sum, zero)) == 3;
#endif
    if (k < n) {
      std::uint64_t word = 0;
      for (int b = 0; k + b < n; ++b) {
        const double u = v[k + b];
        word |= static_cast<std::uint64_t>(u < level) << b;
        finite &= std::isfinite(u);
      }
      out[k >> 6] = word;
    }
    return finite;
  }

  std::size_t words_ = 0;
  std::vector<std::uint64_t> below_, odd_;
  std::vector<int> odd_columns_;
  bool any_odd_ = false;
};

// Calls f(i, j, k, index) for every cube (i, j, k) whose corners all have finite values and lie
// on both sides of the level, index its case index before folding (bit c: corner c below). The
// cubes come in the field's memory order (z fastest); 64 cubes of a column pair are tested in
// one step from the bits of their four corner columns. False when the bits cannot be had.
template <class F>
bool each_crossed_cube(const IsoGrid& grid, double level, F&& f) {
  PlaneBits planes[2];
  if (!planes[0].reserve(grid) || !planes[1].reserve(grid)) return false;
  const std::size_t words = planes[0].words();
  const int cz = grid.nz - 1;
  planes[0].take(grid, 0, level);
  for (int i = 0; i + 1 < grid.nx; ++i) {
    PlaneBits& lo = planes[i & 1];
    PlaneBits& hi = planes[(i + 1) & 1];
    hi.clear_odd();
    hi.take(grid, i + 1, level);
    const bool odd = lo.any_odd() || hi.any_odd();
    for (int j = 0; j + 1 < grid.ny; ++j) {
      // The corner columns of the cubes (i, j, k) in the order of the corners 0..3.
      const std::uint64_t* col[4] = {lo.below(j), hi.below(j), hi.below(j + 1), lo.below(j + 1)};
      const std::uint64_t* bad[4] = {lo.odd(j), hi.odd(j), hi.odd(j + 1), lo.odd(j + 1)};
      for (std::size_t q = 0; q < words; ++q) {
        // The bits of the corners at k (c[0..3]) and at k + 1 (c[4..7]) for the 64 cubes of word q.
        std::uint64_t c[8], all = ~std::uint64_t{0}, any = 0;
        for (int m = 0; m < 4; ++m) {
          const std::uint64_t w = col[m][q], up = q + 1 < words ? col[m][q + 1] : 0;
          c[m] = w;
          c[m + 4] = w >> 1 | up << 63;
          all &= c[m] & c[m + 4];
          any |= c[m] | c[m + 4];
        }
        std::uint64_t crossed = any & ~all;
        const std::size_t first = 64 * q;
        if (first + 64 > static_cast<std::size_t>(cz)) crossed &= (std::uint64_t{1} << (cz - first)) - 1;
        if (odd) {
          for (int m = 0; m < 4; ++m) {
            const std::uint64_t w = bad[m][q], up = q + 1 < words ? bad[m][q + 1] : 0;
            crossed &= ~(w | w >> 1 | up << 63);
          }
        }
        for (; crossed != 0; crossed &= crossed - 1) {
          const int b = __builtin_ctzll(crossed);
          int index = 0;
          for (int m = 0; m < 8; ++m) index |= static_cast<int>(c[m] >> b & 1) << m;
          f(i, j, static_cast<int>(first) + b, index);
        }
      }
    }
  }
  return true;
}

// The cubes whose corners lie on both sides of the level (all finite), as bits in the order of
// the grid loops (x fastest, then y, then z).
class CrossedCubes {
 public:
  // False when the bits cannot be had (no memory).
  bool find(const IsoGrid& grid, double level) {
    const std::size_t n = grid.cubes();
    try {
      bits_.assign((n + 63) / 64, 0);
    } catch (const std::bad_alloc&) {
      return false;
    }
    const std::size_t cx = grid.nx - 1, plane = cx * (grid.ny - 1);
    return each_crossed_cube(grid, level, [&](int i, int j, int k, int) {
      const std::size_t bit = static_cast<std::size_t>(k) * plane + static_cast<std::size_t>(j) * cx + i;
      bits_[bit >> 6] |= std::uint64_t{1} << (bit & 63);
    });
  }

// Calls f(i, j, k) for each crossed cube in the order of the grid loops. That order is not the
  // field's: the corners of successive cubes lie far apart in memory. So the cubes are found a
  // few ahead of the one handed to f, and the memory of their corner columns is asked for then.
  template <class F>
  void each(const IsoGrid& grid, F&& f) const {
    const std::size_t cx = grid.nx - 1;
    const int cy = grid.ny - 1;
    constexpr int kAhead = 16;  // a power of 2
    int qi[kAhead], qj[kAhead], qk[kAhead];
    int found = 0, handed = 0;
    std::size_t row_start = 0;  // the bit of cube (0, j, k)
    int j = 0, k = 0;
    for (std::size_t word = 0; word < bits_.size(); ++word)
      for (std::uint64_t b = bits_[word]; b != 0; b &= b - 1) {
        const std::size_t n = word * 64 + static_cast<std::size_t>(__builtin_ctzll(b));
        while (n >= row_start + cx) {
          row_start += cx;
          if (++j == cy) j = 0, ++k;
        }
        const int i = static_cast<int>(n - row_start);
        const real* c0 = grid.w + grid.at(i, j, k);
        const real* c1 = grid.w + grid.at(i + 1, j, k);
        __builtin_prefetch(c0);
        __builtin_prefetch(c0 + grid.nz);
        __builtin_prefetch(c1);
        __builtin_prefetch(c1 + grid.nz);
        if (found - handed == kAhead) {
          const int h = handed++ & (kAhead - 1);
          f(qi[h], qj[h], qk[h]);
        }
        const int q = found++ & (kAhead - 1);
        qi[q] = i, qj[q] = j, qk[q] = k;
      }
    while (handed < found) {
      const int h = handed++ & (kAhead - 1);
      f(qi[h], qj[h], qk[h]);
    }
  }

 private:
  std::vector<std::uint64_t> bits_;
};

// The corner gradients of the crossed cubes in the order of the walk: the four corners a cube
// shares with the cube before it along x are taken from there.
class CornerGradients {
 public:
  explicit CornerGradients(const IsoGrid& grid) : grid_(grid) {}
  void at(int i, int j, int k) {
    const bool follows = i > 0 && i == i_ + 1 && j == j_ && k == k_;
    for (int c = 0; c < 8; ++c) {
      if (follows && kCornerI[c] == 0) {
        // corners 0, 3, 4, 7 of this cube are corners 1, 2, 5, 6 of the one before
        const int from = c == 0 ? 1 : c == 3 ? 2 : c == 4 ? 5 : 6;
        gx[c] = gx[from], gy[c] = gy[from], gz[c] = gz[from];
      }
    }
    for (int c = 0; c < 8; ++c)
      if (!follows || kCornerI[c] == 1)
        grid_.gradient(i + kCornerI[c], j + kCornerJ[c], k + kCornerK[c], &gx[c], &gy[c], &gz[c]);
    i_ = i, j_ = j, k_ = k;
  }
  double gx[8] = {}, gy[8] = {}, gz[8] = {};

 private:
  const IsoGrid& grid_;
  int i_ = -2, j_ = -1, k_ = -1;
};

bool all_finite(const double* v) {
  for (int k = 0; k < 8; ++k)
    if (!std::isfinite(v[k])) return false;
  return true;
}

// The checks both routines make of their arguments: 0 when the grid may be used.
int check_grid(G_PLAKOR* g, const IsoGrid& grid) {
  if (!grid.x || !grid.y || !grid.z || !grid.w || grid.nx < 2 || grid.ny < 2 || grid.nz < 2) {
    warnin(g, 2);
    return 1;
  }
  if (jqqcmo(g, grid.x, grid.nx) || jqqcmo(g, grid.y, grid.ny) || jqqcmo(g, grid.z, grid.nz)) return 1;
  return 0;
}

}  // namespace

void qqcub2(double x1, double y1, double z1, double w1, double x2, double y2, double z2, double w2, double level,
            double* px, double* py, double* pz) {
  constexpr double eps = 1e-35;
  if (std::fabs(level - w1) < eps || std::fabs(w2 - w1) < eps) {
    *px = x1, *py = y1, *pz = z1;
  } else if (std::fabs(level - w2) < eps) {
    *px = x2, *py = y2, *pz = z2;
  } else {
    const double t = (level - w1) / (w2 - w1);
    *px = x1 + t * (x2 - x1), *py = y1 + t * (y2 - y1), *pz = z1 + t * (z2 - z1);
  }
}

int qqcub0(const G_PLAKOR* g, double* X, double* Y, double* Z, double* V) {
  // Per axis: the corners of the face at the first grid index, and across each the corner of
  // the face at the second.
  static constexpr int kFaceA[3][4] = {{0, 3, 4, 7}, {0, 1, 4, 5}, {0, 1, 2, 3}};
  static constexpr int kFaceB[3][4] = {{1, 2, 5, 6}, {3, 2, 7, 6}, {4, 5, 6, 7}};
  double* coord[3] = {X, Y, Z};
  const double a[3] = {g->xa3d, g->ya3d, g->za3d}, e[3] = {g->xe3d, g->ye3d, g->ze3d};
  for (int axis = 0; axis < 3; ++axis) {
    double lo = std::min(a[axis], e[axis]), hi = std::max(a[axis], e[axis]);
    if (g->ixlg[axis] != 0) lo = std::pow(10.0, lo), hi = std::pow(10.0, hi);
    double* c = coord[axis];
    const bool a_near = c[kFaceA[axis][0]] <= c[kFaceB[axis][0]];
    const int* near = a_near ? kFaceA[axis] : kFaceB[axis];
    const int* far = a_near ? kFaceB[axis] : kFaceA[axis];
    double c_lo = c[near[0]];
    const double c_hi = c[far[0]];
    if (c_hi < lo || c_lo > hi) return 1;
    if (c_lo < lo) {
      const double t = (lo - c_lo) / (c_hi - c_lo);
      for (int s = 0; s < 4; ++s) {
        c[near[s]] = lo;
        V[near[s]] += t * (V[far[s]] - V[near[s]]);
      }
      c_lo = lo;
    }
    if (c_hi > hi) {
      const double t = (hi - c_lo) / (c_hi - c_lo);
      for (int s = 0; s < 4; ++s) {
        c[far[s]] = hi;
        V[far[s]] = V[near[s]] + t * (V[far[s]] - V[near[s]]);
      }
    }
  }
  return 0;
}

namespace {

// What the triangles of a cube are made into.
enum class CubeOut { kDrawn, kUser, kUserAndBox };

// The worker of qqcub1 for the output modes; with kUserAndBox the box points of the user points
// go to BX, BY, BZ (converted once per edge).
template <CubeOut Out>
int cube_triangles(const G_PLAKOR* g, const double* X, const double* Y, const double* Z, const double* V,
                   double level, const double* GX, const double* GY, const double* GZ, double* PX, double* PY,
                   double* PZ, double* NX, double* NY, double* NZ) {
  const int index = iso_case(V, level);
  if (index == 0 || !all_finite(V)) return 0;
  const unsigned char* row = kIsoCases[index];
  const int count = kIsoTriangles[row[0]];
  // Each edge's point (and normal or box point) once per cube, however many triangles use it.
  double ep[12][3], en[12][3];
  unsigned done = 0;
  for (int v = 0; v < 3 * count; ++v) {
    const int e = row[1 + v] - 1;
    if (!(done >> e & 1)) {
      const int a = kEdgeFrom[e], b = kEdgeTo[e];
      double p[3];
      qqcub2(X[a], Y[a], Z[a], V[a], X[b], Y[b], Z[b], V[b], level, &p[0], &p[1], &p[2]);
      if constexpr (Out == CubeOut::kDrawn) {
        double n[3];
        qqcub2(GX[a], GY[a], GZ[a], V[a], GX[b], GY[b], GZ[b], V[b], level, &n[0], &n[1], &n[2]);
        qqbas3(g, p[0], p[1], p[2], &ep[e][0], &ep[e][1], &ep[e][2]);
        qqnorm3(g, n[0], n[1], n[2], &en[e][0], &en[e][1], &en[e][2]);
      } else {
        ep[e][0] = p[0], ep[e][1] = p[1], ep[e][2] = p[2];
        if constexpr (Out == CubeOut::kUserAndBox) qqbas3(g, p[0], p[1], p[2], &en[e][0], &en[e][1], &en[e][2]);
      }
      done |= 1u << e;
    }
    PX[v] = ep[e][0], PY[v] = ep[e][1], PZ[v] = ep[e][2];
    if constexpr (Out != CubeOut::kUser) NX[v] = en[e][0], NY[v] = en[e][1], NZ[v] = en[e][2];
  }
  return count;
}

}  // namespace

int qqcub1(const G_PLAKOR* g, const double* X, const double* Y, const double* Z, const double* V, double level,
           int mode, const double* GX, const double* GY, const double* GZ, double* PX, double* PY, double* PZ,
           double* NX, double* NY, double* NZ) {
  if (mode == 1) {
    const int index = iso_case(V, level);
    return index == 0 || !all_finite(V) ? 0 : kIsoTriangles[kIsoCases[index][0]];
  }
  if (mode == 0)
    return cube_triangles<CubeOut::kDrawn>(g, X, Y, Z, V, level, GX, GY, GZ, PX, PY, PZ, NX, NY, NZ);
  return cube_triangles<CubeOut::kUser>(g, X, Y, Z, V, level, GX, GY, GZ, PX, PY, PZ, NX, NY, NZ);
}

void qqgngr(const real* x, int nx, const real* y, int ny, const real* z, int nz, const real* w, int i, int j, int k,
            double* GX, double* GY, double* GZ) {
  const IsoGrid grid{x, y, z, w, nx, ny, nz};
  for (int c = 0; c < 8; ++c) grid.gradient(i + kCornerI[c], j + kCornerJ[c], k + kCornerK[c], &GX[c], &GY[c], &GZ[c]);
}

std::size_t jqqcu0(const real* x, int nx, const real* y, int ny, const real* z, int nz, const real* w, double level) {
  const IsoGrid grid{x, y, z, w, nx, ny, nz};
  // Triangles per unfolded case index.
  unsigned char per_case[256];
  for (int c = 0; c < 256; ++c) per_case[c] = kIsoTriangles[kIsoCases[c > 127 ? 255 - c : c][0]];
  std::size_t count = 0;
  if (each_crossed_cube(grid, level, [&](int, int, int, int index) { count += per_case[index]; })) return count;
  // Without memory for the bits: cube by cube.
  for (int i = 0; i + 1 < nx; ++i)
    for (int j = 0; j + 1 < ny; ++j)
      for (int k = 0; k + 1 < nz; ++k) {
        double X[8], Y[8], Z[8], V[8];
        grid.corners(i, j, k, X, Y, Z, V);
        int index = 0;
        for (int c = 0; c < 8; ++c) index |= (level > V[c]) << c;
        if (all_finite(V)) count += per_case[index];
      }
  return count;
}

void qqsuriso(G_PLAKOR* g, const real* x, int nx, const real* y, int ny, const real* z, int nz, const real* w,
              double level, int pass) {
  const IsoGrid grid{x, y, z, w, nx, ny, nz};
  CrossedCubes crossed;
  if (!crossed.find(grid, level)) return warnin(g, 53);
  const int kept_colour = g->ncolr, kept_mesh = g->icmesh, kept_clip = g->iclp3d;
  if (g->icmesh == -1) g->icmesh = g->ncolr;
  const int mesh_colours[3] = {g->icmesh, g->icmesh, g->icmesh};
  g->iflgco = 1;
  // Pixels of a z-buffer or page image take a colour per vertex; the other back ends one per facet.
  const bool raster = current_back_end(g) == BackEnd::kRaster;
  const bool lit = g->ilitop != 0 && g->ishmsh != 2;
  double fr[3] = {}, fg[3] = {}, fb[3] = {};
  int facet = g->ncolr;
  if (g->ishmsh == 2 || (g->ilitop == 0 && g->ishmsh < 2)) facet = qqclr3d(g, fr, fg, fb, 3);
  if (g->ilitop != 0 && g->iclp3d == 0) g->iclp3d = 2;

  CornerGradients grad(grid);
  crossed.each(grid, [&](int i, int j, int k) {
    double X[8], Y[8], Z[8], V[8];
    grid.corners(i, j, k, X, Y, Z, V);
    if (!all_finite(V)) return;
    grad.at(i, j, k);
    if (qqcub0(g, X, Y, Z, V)) return;
    double px[12], py[12], pz[12], nvx[12], nvy[12], nvz[12];
    const int n = qqcub1(g, X, Y, Z, V, level, 0, grad.gx, grad.gy, grad.gz, px, py, pz, nvx, nvy, nvz);
    if (pass == 1)
      for (int v = 0; v < 3 * n; ++v) nvx[v] = -nvx[v], nvy[v] = -nvy[v], nvz[v] = -nvz[v];
    for (int t = 0; t < n; ++t) {
      const int v0 = 3 * t;
      double tx[8] = {px[v0], px[v0 + 1], px[v0 + 2]}, ty[8] = {py[v0], py[v0 + 1], py[v0 + 2]},
             tz[8] = {pz[v0], pz[v0 + 1], pz[v0 + 2]};
      if (g->ishcul != 0) {
        // The facing of the triangle by its mean normal, seen from the eye toward the middle
        // of its first and third vertex.
        const double q[3] = {(tx[0] + tx[2]) / 2, (ty[0] + ty[2]) / 2, (tz[0] + tz[2]) / 2};
        const double m[3] = {(nvx[v0] + nvx[v0 + 1] + nvx[v0 + 2]) / 3, (nvy[v0] + nvy[v0 + 1] + nvy[v0 + 2]) / 3,
                             (nvz[v0] + nvz[v0 + 1] + nvz[v0 + 2]) / 3};
        const double d = m[0] * (q[0] - g->xvuabs[0]) + m[1] * (q[1] - g->xvuabs[1]) + m[2] * (q[2] - g->xvuabs[2]);
        if ((d > 0 ? 1 : 2) == g->ishcul) continue;
      }
      if (g->ishmsh == 3) {
        qqdl3d(g, tx, ty, tz, 3, g->icmesh);
        continue;
      }
      if (g->ishmsh == 4) {
        qqdp3d(g, tx, ty, tz, mesh_colours, 3);
        continue;
      }
      double r[8] = {fr[0], fr[1], fr[2]}, gr[8] = {fg[0], fg[1], fg[2]}, b[8] = {fb[0], fb[1], fb[2]};
      int colour = facet;
      if (lit) {
        for (int v = 0; v < 3; ++v) {
          double nn[3] = {nvx[v0 + v], nvy[v0 + v], nvz[v0 + v]};
          const double len = std::sqrt(nn[0] * nn[0] + nn[1] * nn[1] + nn[2] * nn[2]);
          if (len > 1e-35) nn[0] /= len, nn[1] /= len, nn[2] /= len;
          qqglit(g, tx[v], ty[v], tz[v], nn[0], nn[1], nn[2], &r[v], &gr[v], &b[v]);
        }
        if (g->ishsur != 1) {
          const double sr = (r[0] + r[1] + r[2]) / 3, sg = (gr[0] + gr[1] + gr[2]) / 3,
                       sb = (b[0] + b[1] + b[2]) / 3;
          if (raster)
            for (int v = 0; v < 3; ++v) r[v] = sr, gr[v] = sg, b[v] = sb;
          else
            colour = intrgb(static_cast<real>(sr), static_cast<real>(sg), static_cast<real>(sb));
        }
      }
      qqds3d(g, tx, ty, tz, r, gr, b, 3, colour);
    }
  });
  qqsclr(g, kept_colour);
  g->icmesh = kept_mesh;
  g->iclp3d = kept_clip;
  g->iflgco = 0;
}

void suriso(G_PLAKOR* g, const real* xray, int nx, const real* yray, int ny, const real* zray, int nz,
            const real* wmat, real wlev) {
  const IsoGrid grid{xray, yray, zray, wmat, nx, ny, nz};
  if (qqini3d(g, 0)) return;
  if (check_grid(g, grid)) return;
  // No colour range: the surface takes the current colour or the lights. The depth sort is of
  // its default size.
  const int pattern = g->nshd;
  surface_passes(g, 0, [&](int pass) { qqsuriso(g, xray, nx, yray, ny, zray, nz, wmat, wlev, pass); });
  if (g->nshd != pattern) qqshdpat(g, pattern);
}

void isopts(G_PLAKOR* g, const real* xray, int nx, const real* yray, int ny, const real* zray, int nz,
            const real* wmat, real wlev, real* xtri, real* ytri, real* ztri, int nmax, int* ntri) {
  if (ntri) *ntri = 0;
  if (g->igraf != 3) return warnin(g, 35);
  const IsoGrid grid{xray, yray, zray, wmat, nx, ny, nz};
  if (!ntri || nmax < 0 || (nmax > 0 && (!xtri || !ytri || !ztri))) return warnin(g, 2);
  if (check_grid(g, grid)) return;
  const double level = wlev;
  if (nmax == 0) {
    const std::size_t count = jqqcu0(xray, nx, yray, ny, zray, nz, wmat, level);
    *ntri = count > INT_MAX ? INT_MAX : static_cast<int>(count);
    return;
  }
  CrossedCubes crossed;
  if (!crossed.find(grid, level)) return warnin(g, 53);
  // The grid lines inside the scaling: a cube between such lines on all three axes is the cube
  // qqcub0 leaves as it is.
  std::vector<unsigned char> inside[3];
  {
    const real* lines[3] = {xray, yray, zray};
    const int counts[3] = {nx, ny, nz};
    const double a[3] = {g->xa3d, g->ya3d, g->za3d}, e[3] = {g->xe3d, g->ye3d, g->ze3d};
    for (int axis = 0; axis < 3; ++axis) {
      double lo = std::min(a[axis], e[axis]), hi = std::max(a[axis], e[axis]);
      if (g->ixlg[axis] != 0) lo = std::pow(10.0, lo), hi = std::pow(10.0, hi);
      inside[axis].resize(static_cast<std::size_t>(counts[axis]));
      for (int n = 0; n < counts[axis]; ++n) {
        const double c = lines[axis][n];
        inside[axis][static_cast<std::size_t>(n)] = c >= lo && c <= hi;
      }
    }
  }
  int stored = 0;
  crossed.each(grid, [&](int i, int j, int k) {
    if (stored >= nmax) return;
    double X[8], Y[8], Z[8], V[8];
    grid.corners(i, j, k, X, Y, Z, V);
    const bool kept =
        inside[0][i] && inside[0][i + 1] && inside[1][j] && inside[1][j + 1] && inside[2][k] && inside[2][k + 1];
    if (!kept && qqcub0(g, X, Y, Z, V)) return;
    double px[12], py[12], pz[12], bx[12], by[12], bz[12];
    const int n = cube_triangles<CubeOut::kUserAndBox>(g, X, Y, Z, V, level, nullptr, nullptr, nullptr, px, py, pz,
                                                       bx, by, bz);
    for (int t = 0; t < n; ++t) {
      // Every triangle faces the view point.
      if (jqqbfc(g, bx + 3 * t, by + 3 * t, bz + 3 * t, 0) == 1) {
        std::swap(px[3 * t], px[3 * t + 2]);
        std::swap(py[3 * t], py[3 * t + 2]);
        std::swap(pz[3 * t], pz[3 * t + 2]);
      }
      for (int v = 0; v < 3 && stored < nmax; ++v, ++stored) {
        xtri[stored] = static_cast<real>(px[3 * t + v]);
        ytri[stored] = static_cast<real>(py[3 * t + v]);
        ztri[stored] = static_cast<real>(pz[3 * t + v]);
      }
    }
  });
  *ntri = stored;
}

}  // namespace plk
