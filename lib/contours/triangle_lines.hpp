// Contour lines of a function given on a triangulation: at most one segment per triangle, and
// the segments linked into lines.
//
// Each end of a segment has an identity: the pair of vertex numbers of the edge it lies on, or
// (v, v) for a vertex v on the level; two ends are one point of a line when their identities are
// equal as unordered pairs. The lines come out in the order of the plain rule (take the first
// unused segment, repeatedly append the first unused segment that shares the current end, then
// continue from the other end of the first segment), but the search for that segment goes through
// the ends sorted by identity, so linking costs n log n instead of n squared.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/gate.hpp"

namespace plk::contours {

// Whether every vertex number lies in 1..n; warning 2 with the first that does not.
bool check_triangles(G_PLAKOR* g, const int* i1, const int* i2, const int* i3, int ntri, int n);

// The segment of one triangle with the vertex numbers v[3] (1-based) at level lev: returns false
// when the triangle gives none. The ends are (x[0], y[0]) and (x[1], y[1]) with the identities
// id[0] and id[1]; edge is true when the segment runs along an edge of the triangle (two
// vertices on the level).
struct TriangleSegment {
  double x[2], y[2];
  std::uint64_t id[2];
  bool edge;
};
bool triangle_segment(const real* x, const real* y, const real* z, const int v[3], double lev,
                      TriangleSegment* s);

class TriangleLines {
 public:
  TriangleLines() = default;
  TriangleLines(const TriangleLines&) = delete;
  TriangleLines& operator=(const TriangleLines&) = delete;
  ~TriangleLines() { release(); }

  // Counts the segments of level lev, allocates the store for exactly that many and fills it;
  // a segment along a triangle edge that two triangles share is kept once (the first). The
  // vertex numbers must have been checked. False when memory is short.
  bool build(const real* x, const real* y, const real* z, int ntri, const int* i1, const int* i2,
             const int* i3, double lev);

  // Links the segments into lines; emit(xs, ys, count) receives each line (count >= 2).
  template <class Emit>
  void link(Emit&& emit);

  std::size_t segments() const { return count_; }

 private:
  void release();
  // The first unused segment with an end of the group of end e, as the index of that end; -1 when
  // there is none.
  std::int64_t next_end(std::size_t e);

  std::size_t count_ = 0;
  double* px_ = nullptr;      // end points, two per segment: end e of segment s at 2 s + e
  double* py_ = nullptr;
  std::uint8_t* used_ = nullptr;
  std::uint32_t* group_of_ = nullptr;  // the group (of equal identities) of each end
  std::uint32_t* order_ = nullptr;     // the ends sorted by identity, then by end index
  std::uint32_t* cursor_ = nullptr;    // per group: the first entry of order_ that may be unused
  std::uint32_t* group_end_ = nullptr; // per group: one past its last entry of order_
  double* cx_ = nullptr;               // the chain of the line being linked
  double* cy_ = nullptr;
};

inline std::int64_t TriangleLines::next_end(std::size_t e) {
  const std::uint32_t grp = group_of_[e];
  std::uint32_t c = cursor_[grp];
  const std::uint32_t end = group_end_[grp];
  while (c < end && used_[order_[c] >> 1]) ++c;
  cursor_[grp] = c;
  return c < end ? static_cast<std::int64_t>(order_[c]) : -1;
}

template <class Emit>
void TriangleLines::link(Emit&& emit) {
  std::size_t first = 0;
  for (;;) {
    while (first < count_ && used_[first]) ++first;
    if (first >= count_) return;
    const std::size_t s = first;
    used_[s] = 1;
    std::size_t len = 0;
    cx_[len] = px_[2 * s + 1], cy_[len] = py_[2 * s + 1], ++len;
    std::size_t cur = 2 * s + 1;  // the end whose identity is current
    for (int side = 0; side < 2; ++side) {
      for (;;) {
        const std::int64_t hit = next_end(cur);
        if (hit < 0) break;
        const std::size_t other = static_cast<std::size_t>(hit) ^ 1u;
        used_[other >> 1] = 1;
        cx_[len] = px_[other], cy_[len] = py_[other], ++len;
        cur = other;
      }
      if (side == 0) {  // the other way, from the first end of s
        for (std::size_t a = 0, b = len - 1; a < b; ++a, --b) {
          const double tx = cx_[a], ty = cy_[a];
          cx_[a] = cx_[b], cy_[a] = cy_[b];
          cx_[b] = tx, cy_[b] = ty;
        }
        cx_[len] = px_[2 * s], cy_[len] = py_[2 * s], ++len;
        cur = 2 * s;
      }
    }
    emit(static_cast<const double*>(cx_), static_cast<const double*>(cy_), len);
  }
}

}  // namespace plk::contours
