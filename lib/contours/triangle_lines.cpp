// Segments of a triangulation at one level and their store, sorted by end identity for linking.
#include "contours/triangle_lines.hpp"

#include <algorithm>
#include <new>

#include "core/messages.hpp"

namespace plk::contours {

namespace {

// The identity of a point on the edge (a, b), or of the vertex a when a == b.
std::uint64_t identity(int a, int b) {
  // The smaller index goes in the high half, so both triangles on an edge get one value whichever
  // way they name it: edges (7, 3) and (3, 7) both give 3 << 32 | 7. A vertex repeats its index in
  // both halves, which no edge between two different vertices can match.
  const auto lo = static_cast<std::uint32_t>(std::min(a, b));
  const auto hi = static_cast<std::uint32_t>(std::max(a, b));
  return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

template <class T>
T* alloc(std::size_t n) {
  // An empty request still gets one element, so a null result means failure and nothing else;
  // build relies on this when the level meets no triangle.
  return new (std::nothrow) T[n ? n : 1];
}

}  // namespace

// Vertex indices count from 1. triangle_segment subtracts 1 and reads the arrays without a range
// test, so this has to pass first. The first bad index is reported and ends the check.
bool check_triangles(G_PLAKOR* g, const int* i1, const int* i2, const int* i3, int ntri, int n) {
  const int* rays[3] = {i1, i2, i3};
  for (int t = 0; t < ntri; ++t)
    for (const int* r : rays)
      if (r[t] < 1 || r[t] > n) {
        warni1(g, 2, r[t]);
        return false;
      }
  return true;
}

// Returns false, leaving the ends of s unset, when the level misses the triangle, touches it at
// one vertex only, or equals all three corner values.
bool triangle_segment(const real* x, const real* y, const real* z, const int v[3], double lev,
                      TriangleSegment* s) {
  int below[3], above[3], on[3];
  int nb = 0, na = 0, no = 0;
  for (int k = 0; k < 3; ++k) {
    const double zk = z[v[k] - 1];
    if (zk < lev)
      below[nb++] = v[k];
    else if (zk > lev)
      above[na++] = v[k];
    else
      on[no++] = v[k];
  }
  // The crossing on the edge (p, q), p the single (or the above) vertex.
  auto crossing = [&](int end, int p, int q) {
    const double zp = z[p - 1], zq = z[q - 1];
    // The corners lie strictly on opposite sides of the level, so the divisor is not zero. With zp
    // = 10, zq = 20 and lev = 14, t is 0.4, and the point lies 0.4 of the way from p to q. A
    // neighbour may start from the other corner and round differently, so ends are matched by
    // identity, not by coordinates.
    const double t = (zp - lev) / (zp - zq);
    const double xp = x[p - 1], yp = y[p - 1];
    s->x[end] = xp - t * (xp - x[q - 1]);
    s->y[end] = yp - t * (yp - y[q - 1]);
    s->id[end] = identity(p, q);
  };
  auto vertex = [&](int end, int p) {
    s->x[end] = x[p - 1];
    s->y[end] = y[p - 1];
    s->id[end] = identity(p, p);
  };
  s->edge = false;
  if (no == 0 && nb > 0 && na > 0) {
    const int single = nb == 1 ? below[0] : above[0];
    const int* pair = nb == 1 ? above : below;
    crossing(0, single, pair[0]);
    crossing(1, single, pair[1]);
    return true;
  }
  if (no == 1 && nb == 1 && na == 1) {
    vertex(0, on[0]);
    crossing(1, above[0], below[0]);
    return true;
  }
  // The level runs along a whole side. The triangle across that side may report the same segment,
  // so it is flagged for the duplicate search in build.
  if (no == 2) {
    vertex(0, on[0]);
    vertex(1, on[1]);
    s->edge = true;
    return true;
  }
  return false;
}

void TriangleLines::release() {
  delete[] px_;
  delete[] py_;
  delete[] used_;
  delete[] group_of_;
  delete[] order_;
  delete[] cursor_;
  delete[] group_end_;
  delete[] cx_;
  delete[] cy_;
  px_ = py_ = cx_ = cy_ = nullptr;
  used_ = nullptr;
  group_of_ = order_ = cursor_ = group_end_ = nullptr;
  count_ = 0;
}

// Works in two passes, one to count the segments and one to store them, with the same arguments so
// that the counts agree. No segments is a success; on false the store is left empty.
bool TriangleLines::build(const real* x, const real* y, const real* z, int ntri, const int* i1,
                          const int* i2, const int* i3, double lev) {
  release();
  TriangleSegment seg;
  std::size_t count = 0;
  for (int t = 0; t < ntri; ++t) {
    const int v[3] = {i1[t], i2[t], i3[t]};
    count += triangle_segment(x, y, z, v, lev, &seg);
  }
  if (count > 0x7fffffffu) return false;  // ends are numbered in 32 bits
  const std::size_t ends = 2 * count;
  std::uint64_t* ids = alloc<std::uint64_t>(ends);
  std::uint8_t* edge = alloc<std::uint8_t>(count);
  // Segment s owns ends 2s and 2s + 1, so an end index also gives its segment and its partner.
  px_ = alloc<double>(ends), py_ = alloc<double>(ends);
  used_ = alloc<std::uint8_t>(count);
  group_of_ = alloc<std::uint32_t>(ends), order_ = alloc<std::uint32_t>(ends);
  cursor_ = alloc<std::uint32_t>(ends), group_end_ = alloc<std::uint32_t>(ends);
  cx_ = alloc<double>(count + 1), cy_ = alloc<double>(count + 1);
  bool ok = ids && edge && px_ && py_ && used_ && group_of_ && order_ && cursor_ && group_end_ && cx_ && cy_;
  if (ok) {
    count_ = count;
    std::size_t s = 0;
    bool any_edge = false;
    for (int t = 0; t < ntri; ++t) {
      const int v[3] = {i1[t], i2[t], i3[t]};
      if (!triangle_segment(x, y, z, v, lev, &seg)) continue;
      for (int e = 0; e < 2; ++e) px_[2 * s + e] = seg.x[e], py_[2 * s + e] = seg.y[e], ids[2 * s + e] = seg.id[e];
      edge[s] = seg.edge;
      any_edge |= seg.edge;
      used_[s] = 0;
      ++s;
    }
    // The ends in the order of their identity, and within one identity by end index.
    for (std::size_t e = 0; e < ends; ++e) order_[e] = static_cast<std::uint32_t>(e);
    // The tie on end index makes the order total, so the result does not depend on how the sort
    // treats equal identities.
    std::sort(order_, order_ + ends, [ids](std::uint32_t a, std::uint32_t b) {
      return ids[a] != ids[b] ? ids[a] < ids[b] : a < b;
    });
    std::uint32_t groups = 0;
    // Each run of equal identities becomes a group from cursor_ up to but not including
    // group_end_. Sorted identities A A B give cursor_ 0, 2 and group_end_ 2, 3.
    for (std::size_t k = 0; k < ends; ++k) {
      if (k == 0 || ids[order_[k]] != ids[order_[k - 1]]) {
        if (k > 0) group_end_[groups - 1] = static_cast<std::uint32_t>(k);
        cursor_[groups++] = static_cast<std::uint32_t>(k);
      }
      group_of_[order_[k]] = groups - 1;
    }
    if (groups > 0) group_end_[groups - 1] = static_cast<std::uint32_t>(ends);

    // An edge shared by two triangles gives the same segment twice: of the segments along an
    // edge with the same two vertices (in either order), the one of the lowest index stays.
    if (any_edge) {
      std::size_t ne = 0;
      for (std::size_t k = 0; k < count; ++k) ne += edge[k];
      std::uint32_t* byedge = alloc<std::uint32_t>(ne);
      if (!byedge) {
        ok = false;
      } else {
        std::size_t q = 0;
        for (std::size_t k = 0; k < count; ++k)
          if (edge[k]) byedge[q++] = static_cast<std::uint32_t>(k);
        auto key = [ids](std::uint32_t k, int which) {
          const std::uint64_t a = ids[2 * k], b = ids[2 * k + 1];
          return which == 0 ? std::min(a, b) : std::max(a, b);
        };
        std::sort(byedge, byedge + ne, [&](std::uint32_t a, std::uint32_t b) {
          if (key(a, 0) != key(b, 0)) return key(a, 0) < key(b, 0);
          if (key(a, 1) != key(b, 1)) return key(a, 1) < key(b, 1);
          return a < b;
        });
        // Duplicates are now neighbours with the lowest index first, so of segments 4, 9 and 12
        // only 4 stays unmarked. The marked ones keep their ends in the groups, so used_ must be
        // consulted when following a group.
        for (std::size_t k = 1; k < ne; ++k)
          if (key(byedge[k], 0) == key(byedge[k - 1], 0) && key(byedge[k], 1) == key(byedge[k - 1], 1))
            used_[byedge[k]] = 1;
        delete[] byedge;
      }
    }
  }
  delete[] ids;
  delete[] edge;
  if (!ok) release();
  return ok;
}

}  // namespace plk::contours
