// The grid walker and the cell tracer of contour lines on a grid: every line of one level, open
// lines from the border (counter-clockwise from the lower border) first, then closed lines row by
// row. A cell is split at its centre into four triangles, so the centre's mean value decides the
// saddle cells; a grid point on the level counts as low. The line is followed with the high values
// on its right-hand side (in index space, j upward).
//
// The tracer hands each crossed segment (high point, low point) to a sink, which computes the
// crossing by its own rule and turns it into drawn lines, filled polygons or stored points:
//   sink.begin_line()                             a new line starts
//   sink.crossing(x1, y1, z1, x2, y2, z2)         the level crosses the segment high 1 - low 2
// The sink is a template parameter: no indirect call per point.
//
// A cell with a corner value that is not finite is missing: no line passes through it. Lines end
// on its edges as on the border, and lines that start there are found after the border's.
#pragma once
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "contours/edge_mask.hpp"
#include "core/gate.hpp"

namespace plk::contours {

// Rectangular grid: x[n], y[m] and z(i, j) at i * m + j.
struct RectGrid {
  const real* x;
  const real* y;
  const real* z;
  int n, m;
  bool has_missing;
  double zv(int i, int j) const { return z[static_cast<std::size_t>(i) * m + j]; }
  double xp(int i, int) const { return x[i]; }
  double yp(int, int j) const { return y[j]; }
  // Centre of the cell with the diagonal corners h and n (l and q are the other two).
  void centre(int li, int lj, int hi, int hj, int ni, int nj, int qi, int qj, double* cx,
              double* cy) const {
    (void)li, (void)lj, (void)qi, (void)qj;
    *cx = (static_cast<double>(x[hi]) + x[ni]) / 2;
    *cy = (static_cast<double>(y[hj]) + y[nj]) / 2;
  }
};

// Curvilinear grid: x, y and z each an n x m matrix.
struct CurvGrid {
  const real* x;
  const real* y;
  const real* z;
  int n, m;
  bool has_missing;
  std::size_t at(int i, int j) const { return static_cast<std::size_t>(i) * m + j; }
  double zv(int i, int j) const { return z[at(i, j)]; }
  double xp(int i, int j) const { return x[at(i, j)]; }
  double yp(int i, int j) const { return y[at(i, j)]; }
  void centre(int li, int lj, int hi, int hj, int ni, int nj, int qi, int qj, double* cx,
              double* cy) const {
    *cx = (static_cast<double>(x[at(li, lj)]) + x[at(hi, hj)] + x[at(ni, nj)] + x[at(qi, qj)]) / 4;
    *cy = (static_cast<double>(y[at(li, lj)]) + y[at(hi, hj)] + y[at(ni, nj)] + y[at(qi, qj)]) / 4;
  }
};

// True when one of the count values is not finite.
inline bool any_missing(const real* z, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k)
    if (!std::isfinite(z[k])) return true;
  return false;
}

// Direction tables, indexed by k = 3 * di + dj + 4 for a step (di, dj): for an edge from a low
// point L to a high point H with H - L = (di, dj), L + (kIdelta[k], kJdelta[k]) is the corner of
// the cell on the left of L -> H that is adjacent to L; for a diagonal, the remaining corner of
// the triangle.
inline constexpr int kIdelta[9] = {0, 0, -1, 1, 1, -1, 1, 0, 0};
inline constexpr int kJdelta[9] = {-1, -1, 0, 0, 1, 0, 0, 1, 1};

template <class Grid>
bool finite_corner(const Grid& g, int i, int j) {
  return std::isfinite(g.zv(i, j));
}

// Whether the cell on the left of the grid edge L -> H lies in the grid and has four finite
// corners.
template <class Grid>
bool enters_valid_cell(const Grid& g, int li, int lj, int hi, int hj) {
  const int k = 3 * (hi - li) + (hj - lj) + 4;
  const int ni = li + kIdelta[k], nj = lj + kJdelta[k];
  if (ni < 0 || ni >= g.n || nj < 0 || nj >= g.m) return false;
  const int k2 = 3 * (hi - ni) + (hj - nj) + 4;
  const int qi = ni + kIdelta[k2], qj = nj + kJdelta[k2];
  return finite_corner(g, li, lj) && finite_corner(g, hi, hj) && finite_corner(g, ni, nj) &&
         finite_corner(g, qi, qj);
}

template <class Grid>
bool cell_valid(const Grid& g, int ci, int cj) {
  return finite_corner(g, ci, cj) && finite_corner(g, ci + 1, cj) && finite_corner(g, ci, cj + 1) &&
         finite_corner(g, ci + 1, cj + 1);
}

// Traces one line from the edge L (low) -> H (high); `mask` marks the edges along x that the
// line crosses with the high point on the right.
template <class Grid, class Sink>
void trace_line(const Grid& g, BitGrid& mask, double lev, int li, int lj, int hi, int hj, Sink& sink) {
  sink.begin_line();
  double zl = g.zv(li, lj), zh = g.zv(hi, hj);
  for (;;) {
    sink.crossing(g.xp(hi, hj), g.yp(hi, hj), zh, g.xp(li, lj), g.yp(li, lj), zl);
    const int di = hi - li, dj = hj - lj;
    if (di == 1 && dj == 0 && mask.test_and_set(hi, hj)) return;  // back at the start
    const int k = 3 * di + dj + 4;
    const int ni = li + kIdelta[k], nj = lj + kJdelta[k];
    if (ni < 0 || ni >= g.n || nj < 0 || nj >= g.m) return;  // the border
    const double zn = g.zv(ni, nj);
    if (di != 0 && dj != 0) {  // a diagonal: the third corner of the triangle
      if (zn > lev) {
        hi = ni, hj = nj, zh = zn;
      } else {
        li = ni, lj = nj, zl = zn;
      }
      continue;
    }
    const int k2 = 3 * (hi - ni) + (hj - nj) + 4;
    const int qi = ni + kIdelta[k2], qj = nj + kJdelta[k2];
    const double zq = g.zv(qi, qj);
    if (g.has_missing && !(std::isfinite(zn) && std::isfinite(zq))) return;  // a missing cell
    double cx, cy;
    g.centre(li, lj, hi, hj, ni, nj, qi, qj, &cx, &cy);
    const double zc = (zl + zh + zn + zq) / 4;
    const double xl = g.xp(li, lj), yl = g.yp(li, lj);
    if (zc > lev) {
      sink.crossing(cx, cy, zc, xl, yl, zl);
      if (zn > lev) {
        hi = ni, hj = nj, zh = zn;  // the line turns around L
      } else {
        sink.crossing(cx, cy, zc, g.xp(ni, nj), g.yp(ni, nj), zn);
        if (zq > lev) {
          li = ni, lj = nj, zl = zn;
          hi = qi, hj = qj, zh = zq;
        } else {
          sink.crossing(cx, cy, zc, g.xp(qi, qj), g.yp(qi, qj), zq);
          li = qi, lj = qj, zl = zq;
        }
      }
    } else {
      sink.crossing(g.xp(hi, hj), g.yp(hi, hj), zh, cx, cy, zc);
      if (zq <= lev) {
        li = qi, lj = qj, zl = zq;
      } else {
        sink.crossing(g.xp(qi, qj), g.yp(qi, qj), zq, cx, cy, zc);
        if (zn <= lev) {
          hi = qi, hj = qj, zh = zq;
          li = ni, lj = nj, zl = zn;
        } else {
          sink.crossing(g.xp(ni, nj), g.yp(ni, nj), zn, cx, cy, zc);
          hi = ni, hj = nj, zh = zn;
        }
      }
    }
  }
}

// Working storage of one walk: the visited-edge mask and the start candidates of closed lines,
// kept across the walks of one call.
class WalkMasks {
 public:
  WalkMasks() = default;
  WalkMasks(const WalkMasks&) = delete;
  WalkMasks& operator=(const WalkMasks&) = delete;
  ~WalkMasks() {
    delete[] cand_;
    delete[] sorted_;
    delete[] row_count_;
  }
  // Allocates the mask and the row counts for the grid; false when memory is short.
  bool create(int n, int m) {
    delete[] row_count_;
    row_count_ = new (std::nothrow) std::uint32_t[static_cast<std::size_t>(m) + 1];
    return row_count_ && visited.create(n, m);
  }
  BitGrid visited;

  // The candidates (i, j), found column by column, in the order of the rows: by j, then by i.
  void clear_candidates() { ncand_ = 0; }
  bool add_candidate(int i, int j) {
    if (ncand_ == cap_ && !grow()) return false;
    cand_[ncand_++] = {i, j};
    return true;
  }
  // Sorts the candidates by row (counting sort; within a row they stay in column order) and
  // returns them.
  const std::pair<int, int>* by_rows(int m, std::size_t* count) {
    for (int j = 0; j <= m; ++j) row_count_[j] = 0;
    for (std::size_t k = 0; k < ncand_; ++k) ++row_count_[cand_[k].second + 1];
    for (int j = 0; j < m; ++j) row_count_[j + 1] += row_count_[j];
    for (std::size_t k = 0; k < ncand_; ++k) sorted_[row_count_[cand_[k].second]++] = cand_[k];
    *count = ncand_;
    return sorted_;
  }

 private:
  bool grow() {
    const std::size_t cap = cap_ ? 2 * cap_ : 4096;
    auto* c = new (std::nothrow) std::pair<int, int>[cap];
    auto* s = new (std::nothrow) std::pair<int, int>[cap];
    if (!c || !s) {
      delete[] c;
      delete[] s;
      return false;
    }
    for (std::size_t k = 0; k < ncand_; ++k) c[k] = cand_[k];
    delete[] cand_;
    delete[] sorted_;
    cand_ = c, sorted_ = s, cap_ = cap;
    return true;
  }
  std::pair<int, int>* cand_ = nullptr;
  std::pair<int, int>* sorted_ = nullptr;
  std::uint32_t* row_count_ = nullptr;
  std::size_t ncand_ = 0, cap_ = 0;
};

// Finds the start candidates of closed lines of level lev: the inner rows j = 1..m-2, at each
// edge (i-1, j) -> (i, j) from low to high, row of the matrix by row of the matrix (in the order
// of the matrix in memory). With `missing` given, the same pass also tells whether a value of the
// matrix is not finite, so a call reads the matrix once. False when memory is short.
template <class Grid>
bool find_closed_starts(const Grid& g, double lev, WalkMasks& masks, bool* missing) {
  const int n = g.n, m = g.m;
  const std::size_t ms = static_cast<std::size_t>(m);
  const real* z = g.z;
  masks.clear_candidates();
  // The tests of a block of the row are folded into the bits of differences, with no branch and
  // no comparison, so the compiler runs them in vector registers; only a block that may hold a
  // candidate is looked at edge by edge. level - hi is negative when hi > level, level - lo is
  // +0 or positive when level >= lo, so no candidate is missed; x - x is +0 for every finite
  // value and NaN (bits not all zero) for the others.
  using Bits = std::conditional_t<sizeof(real) == 8, std::uint64_t, std::uint32_t>;
  constexpr Bits kSign = Bits{1} << (8 * sizeof(real) - 1);
  const real level = static_cast<real>(lev);
  const bool exact = static_cast<double>(level) == lev;  // else only the test by edge
  constexpr int kBlock = 64;
  Bits not_finite = 0;
  if (missing)
    for (std::size_t j = 0; j < ms; ++j) not_finite |= std::bit_cast<Bits>(static_cast<real>(z[j] - z[j]));
  for (int i = 1; i < n; ++i) {
    const real* lo = z + static_cast<std::size_t>(i - 1) * ms;
    const real* hi = lo + ms;
    int j = 1;
    if (exact)
      for (; j + kBlock < m; j += kBlock) {
        Bits hit = 0;
        for (int k = 0; k < kBlock; ++k)
          hit |= std::bit_cast<Bits>(static_cast<real>(level - hi[j + k])) &
                 ~std::bit_cast<Bits>(static_cast<real>(level - lo[j + k]));
        if (!(hit & kSign)) continue;
        for (int k = j; k < j + kBlock; ++k)
          if (hi[k] > lev && lev >= lo[k] && !masks.add_candidate(i, k)) return false;
      }
    for (; j + 1 < m; ++j)
      if (hi[j] > lev && lev >= lo[j] && !masks.add_candidate(i, j)) return false;
    if (missing)
      for (std::size_t k = 0; k < ms; ++k) not_finite |= std::bit_cast<Bits>(static_cast<real>(hi[k] - hi[k]));
  }
  if (missing) *missing = not_finite != 0;
  return true;
}

// Every line of level lev on the grid (n, m >= 2), in the walker's order, once the start
// candidates of closed lines are found (`closed`; without them only the open lines are drawn).
// The masks must have been created for the grid.
template <class Grid, class Sink>
void walk_found(const Grid& g, double lev, WalkMasks& masks, Sink& sink, bool closed) {
  const int n = g.n, m = g.m;
  BitGrid& mask = masks.visited;
  mask.clear();
  auto start = [&](int li, int lj, int hi, int hj) {
    if (g.has_missing && !enters_valid_cell(g, li, lj, hi, hj)) return;
    trace_line(g, mask, lev, li, lj, hi, hj, sink);
  };
  // Open lines from the border, walked counter-clockwise, where the walk passes from low to high.
  for (int i = 1; i < n; ++i)
    if (g.zv(i, 0) > lev && lev >= g.zv(i - 1, 0)) start(i - 1, 0, i, 0);
  for (int j = 1; j < m; ++j)
    if (g.zv(n - 1, j) > lev && lev >= g.zv(n - 1, j - 1)) start(n - 1, j - 1, n - 1, j);
  for (int i = n - 2; i >= 0; --i)
    if (g.zv(i, m - 1) > lev && lev >= g.zv(i + 1, m - 1)) start(i + 1, m - 1, i, m - 1);
  for (int j = m - 2; j >= 0; --j)
    if (g.zv(0, j) > lev && lev >= g.zv(0, j + 1)) start(0, j + 1, 0, j);

  // Open lines that start at the edge of a missing cell: every edge of a valid cell whose
  // neighbour across it is missing, walked counter-clockwise around the valid cell.
  if (g.has_missing) {
    for (int cj = 0; cj + 1 < m; ++cj)
      for (int ci = 0; ci + 1 < n; ++ci) {
        if (!cell_valid(g, ci, cj)) continue;
        const int ei[5] = {ci, ci + 1, ci + 1, ci, ci};
        const int ej[5] = {cj, cj, cj + 1, cj + 1, cj};
        const int ncell_i[4] = {ci, ci + 1, ci, ci - 1};
        const int ncell_j[4] = {cj - 1, cj, cj + 1, cj};
        for (int s = 0; s < 4; ++s) {
          const int oi = ncell_i[s], oj = ncell_j[s];
          if (oi < 0 || oj < 0 || oi + 1 >= n || oj + 1 >= m || cell_valid(g, oi, oj)) continue;
          const int li = ei[s], lj = ej[s], hi = ei[s + 1], hj = ej[s + 1];
          if (g.zv(hi, hj) > lev && lev >= g.zv(li, lj)) start(li, lj, hi, hj);
        }
      }
  }

  // Closed lines: the inner rows j = 1..m-2 from the bottom, i = 1..n-1 from the left, at each
  // unmarked candidate edge, the candidates visited in the row order.
  if (!closed) return;
  std::size_t count;
  const std::pair<int, int>* cand = masks.by_rows(m, &count);
  for (std::size_t k = 0; k < count; ++k) {
    const int i = cand[k].first, j = cand[k].second;
    if (!mask.test(i, j)) start(i - 1, j, i, j);
  }
}

// Every line of level lev on the grid (n, m >= 2), in the walker's order, with the grid's own
// missing flag. The masks must have been created for the grid; they are cleared here. False when
// memory for the start candidates of closed lines is short (the open lines are drawn, the closed
// ones not).
template <class Grid, class Sink>
bool walk_grid(const Grid& g, double lev, WalkMasks& masks, Sink& sink) {
  const bool closed = find_closed_starts(g, lev, masks, nullptr);
  walk_found(g, lev, masks, sink, closed);
  return closed;
}

// The first half of walk_grid_checking: the start candidates of level lev and the missing flag
// of *g, from one read of the matrix. A caller that walks one level several times (the passes of
// thick lines) prepares once and calls walk_found per pass. False as walk_grid.
template <class Grid>
bool prepare_walk(Grid* g, double lev, WalkMasks& masks) {
  bool missing = false;
  const bool closed = find_closed_starts(*g, lev, masks, &missing);
  g->has_missing = closed ? missing : any_missing(g->z, static_cast<std::size_t>(g->n) * g->m);
  return closed;
}

// The same for a grid whose missing flag is not known yet: the pass that finds the start
// candidates also finds whether a value is not finite (the flag of g is ignored), so a call of one
// level reads the whole matrix once, not twice.
template <class Grid, class Sink>
bool walk_grid_checking(Grid g, double lev, WalkMasks& masks, Sink& sink) {
  const bool closed = prepare_walk(&g, lev, masks);
  walk_found(g, lev, masks, sink, closed);
  return closed;
}

}  // namespace plk::contours
