// The Delaunay triangulation (see delaunay.hpp) by a radial sweep: a first Delaunay triangle near
// the middle of the points, then the other points in order of their distance from its
// circumcentre, each joined to the hull edges it sees and the new triangles' far edges flipped
// until every triangle's circle is empty. Every point so added lies outside the hull so far, so
// the hull grows point by point and none of its triangles is lost. The tests are exact
// (plane_predicates.hpp), so that grids and other points in special position are handled too.
#include "objects3d/delaunay.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/messages.hpp"
#include "core/owned_buffer.hpp"
#include "generated/bodies/triangulation.hpp"
#include "objects3d/plane_predicates.hpp"

namespace plk {

namespace {

constexpr double kDuplicate = 1e-8;            // points closer in both coordinates are one point
constexpr double kCellScale = 16777216.0;      // 2^24: cells of the duplicate search, wider than 1e-8

// The working arrays of one call, each from the C allocator.
struct Work {
  OwnedBuffer<int32_t> order;    // point numbers (from 0): by x, then the kept ones by distance
  OwnedBuffer<int32_t> cells;    // the duplicate search: kept points by cell, -1 empty
  OwnedBuffer<double> xy;        // kept points, scaled by a power of two, as pairs
  OwnedBuffer<int32_t> source;   // the caller's number of each kept point
  OwnedBuffer<double> key;       // distance from the first circumcentre
  OwnedBuffer<int32_t> tri;      // corners of the triangles, three per triangle
  OwnedBuffer<int32_t> twin;     // the opposite half-edge of each half-edge, -1 on the hull
  OwnedBuffer<int32_t> next, prev, hull_edge;  // the hull: neighbours and the half-edge from a point
  OwnedBuffer<int32_t> angle;    // hull points by the angle about the first circumcentre
  OwnedBuffer<int32_t> stack;    // half-edges waiting for the circle test
  OwnedBuffer<double> swept_xy;  // the kept points again, in the order of the sweep
  OwnedBuffer<int32_t> swept_source;
};

// The cell of one coordinate in the duplicate search. The scale is a power of two, so the cell is
// exact; a -0 cell is the 0 cell.
double cell_of(double v) {
  const double c = std::floor(v * kCellScale);
  return c == 0 ? 0.0 : c;
}

// A full mix of both cells' bits: the cells are whole numbers, whose low bits are all zero.
uint64_t mix(uint64_t h) {
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
  return h ^ (h >> 31);
}

uint64_t cell_hash(double cx, double cy) {
  uint64_t a, b;
  std::memcpy(&a, &cx, sizeof a);
  std::memcpy(&b, &cy, sizeof b);
  return mix(a ^ mix(b));
}

// Keeps the points in x-order (equal x by number) that have no kept point within the duplicate
// distance in both coordinates; returns their count, their numbers first in `order`.
int32_t keep_distinct(const real* x, const real* y, int32_t count, Work* w) {
  int32_t* order = w->order.data();
  std::sort(order, order + count, [&](int32_t a, int32_t b) { return x[a] < x[b] || (x[a] == x[b] && a < b); });
  uint64_t size = 16;
  while (size < 2 * uint64_t(count)) size *= 2;
  if (!w->cells.allocate(size)) return -1;
  int32_t* cells = w->cells.data();
  std::fill(cells, cells + size, -1);
  const uint64_t mask = size - 1;
  int32_t kept = 0;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t p = order[i];
    const double px = x[p], py = y[p], cx = cell_of(px), cy = cell_of(py);
    // The kept points within the distance in x stand just before in x-order: a short run is read
    // directly; a long one (many equal x, as in a grid's columns) through the cells.
    bool duplicate = false, searched = false;
    for (int32_t j = kept - 1, steps = 0; j >= 0 && std::fabs(x[order[j]] - px) < kDuplicate; --j) {
      if (++steps > 16) break;
      if (std::fabs(y[order[j]] - py) < kDuplicate) duplicate = true;
      if (duplicate || j == 0 || !(std::fabs(x[order[j - 1]] - px) < kDuplicate)) searched = true;
      if (duplicate) break;
    }
    if (kept == 0 || !(std::fabs(x[order[kept - 1]] - px) < kDuplicate)) searched = true;
    for (int dx = -1; dx <= 1 && !searched && !duplicate; ++dx)
      for (int dy = -1; dy <= 1 && !duplicate; ++dy) {
        const double qx = cx + dx, qy = cy + dy;
        for (uint64_t s = cell_hash(qx, qy) & mask; cells[s] >= 0; s = (s + 1) & mask) {
          const int32_t k = cells[s];
          if (std::fabs(x[k] - px) < kDuplicate && std::fabs(y[k] - py) < kDuplicate) {
            duplicate = true;
            break;
          }
        }
      }
    if (duplicate) continue;
    uint64_t s = cell_hash(cx, cy) & mask;
    while (cells[s] >= 0) s = (s + 1) & mask;
    cells[s] = p;
    order[kept++] = p;
  }
  return kept;
}

// A pseudo-angle of the direction (dx, dy) in [0, 1), increasing with the angle.
double pseudo_angle(double dx, double dy) {
  const double p = dx / (std::fabs(dx) + std::fabs(dy));
  return (dy > 0 ? 3 - p : 1 + p) / 4;
}

// The sweep over m distinct kept points (w->xy); the triangles are left in w->tri. Returns the
// triangle count, or -1 when all points lie on one line.
class Sweep {
 public:
  Sweep(Work* w, int32_t m) : w_(w), m_(m), p_(w->xy.data()) {}

  int32_t run() {
    int32_t i0, i1, i2;
    if (!seed(&i0, &i1, &i2)) return -1;
    double cx, cy;
    circumcentre(i0, i1, i2, &cx, &cy);
    if (!std::isfinite(cx) || !std::isfinite(cy)) {  // a sliver too thin for doubles: its centroid
      cx = (p_[2 * i0] + p_[2 * i1] + p_[2 * i2]) / 3;
      cy = (p_[2 * i0 + 1] + p_[2 * i1 + 1] + p_[2 * i2 + 1]) / 3;
    }
    cx_ = cx, cy_ = cy;

    // The other points by distance from the circumcentre (equal distances by number).
    int32_t* order = w_->order.data();
    double* key = w_->key.data();
    int32_t count = 0;
    for (int32_t k = 0; k < m_; ++k) {
      if (k == i0 || k == i1 || k == i2) continue;
      const double dx = p_[2 * k] - cx, dy = p_[2 * k + 1] - cy;
      key[k] = dx * dx + dy * dy;
      order[count++] = k;
    }
    std::sort(order, order + count, [&](int32_t a, int32_t b) { return key[a] < key[b] || (key[a] == key[b] && a < b); });

    // The points copied in the order of the sweep, so that a point and its hull neighbours, added
    // just before, are near in memory.
    double* xy = w_->swept_xy.data();
    int32_t* source = w_->swept_source.data();
    auto place = [&](int32_t to, int32_t from) {
      xy[2 * to] = p_[2 * from], xy[2 * to + 1] = p_[2 * from + 1];
      source[to] = w_->source.data()[from];
    };
    place(0, i0), place(1, i1), place(2, i2);
    for (int32_t k = 0; k < count; ++k) place(3 + k, order[k]);
    p_ = xy;
    i0 = 0, i1 = 1, i2 = 2;

    angles_ = 1;
    while (int64_t(angles_) * angles_ < m_) ++angles_;
    int32_t* angle = w_->angle.data();
    std::fill(angle, angle + angles_, -1);
    int32_t* next = w_->next.data();
    int32_t* prev = w_->prev.data();
    int32_t* hull_edge = w_->hull_edge.data();
    for (int32_t k = 0; k < m_; ++k) next[k] = -1;

    add_triangle(i0, i1, i2, -1, -1, -1);
    next[i0] = i1, next[i1] = i2, next[i2] = i0;
    prev[i1] = i0, prev[i2] = i1, prev[i0] = i2;
    hull_edge[i0] = 0, hull_edge[i1] = 1, hull_edge[i2] = 2;
    angle[angle_key(i0)] = i0, angle[angle_key(i1)] = i1, angle[angle_key(i2)] = i2;

    for (int32_t k = 3; k < m_; ++k) insert(k);
    return ntri_;
  }

 private:
  const double* at(int32_t k) const { return p_ + 2 * k; }

  // A first Delaunay triangle, counter-clockwise: the point nearest the middle of the bounding
  // box, its nearest neighbour (their edge is Delaunay), and on one side of that edge the point
  // whose circle through the two holds no other point of that side.
  bool seed(int32_t* i0, int32_t* i1, int32_t* i2) const {
    double xmin = p_[0], xmax = p_[0], ymin = p_[1], ymax = p_[1];
    for (int32_t k = 1; k < m_; ++k) {
      xmin = std::min(xmin, p_[2 * k]), xmax = std::max(xmax, p_[2 * k]);
      ymin = std::min(ymin, p_[2 * k + 1]), ymax = std::max(ymax, p_[2 * k + 1]);
    }
    const double mx = xmin / 2 + xmax / 2, my = ymin / 2 + ymax / 2;
    int32_t a = 0, b = -1;
    double best = INFINITY;
    for (int32_t k = 0; k < m_; ++k) {
      const double d = distance2(p_[2 * k], p_[2 * k + 1], mx, my);
      if (d < best) best = d, a = k;
    }
    best = INFINITY;
    for (int32_t k = 0; k < m_; ++k) {
      const double d = distance2(p_[2 * k], p_[2 * k + 1], p_[2 * a], p_[2 * a + 1]);
      if (k != a && d < best) best = d, b = k;
    }
    for (int side = 0; side < 2; ++side) {
      int32_t c = -1;
      for (int32_t k = 0; k < m_; ++k) {
        if (k == a || k == b || plane::orient(at(a), at(b), at(k)) <= 0) continue;
        if (c < 0 || plane::incircle(at(a), at(b), at(c), at(k)) > 0) c = k;
      }
      if (c >= 0) {
        *i0 = a, *i1 = b, *i2 = c;
        return true;
      }
      std::swap(a, b);  // no point on the left: look on the other side
    }
    return false;
  }

  static double distance2(double ax, double ay, double bx, double by) {
    const double dx = ax - bx, dy = ay - by;
    return dx * dx + dy * dy;
  }

  void circumcentre(int32_t a, int32_t b, int32_t c, double* x, double* y) const {
    const double bx = p_[2 * b] - p_[2 * a], by = p_[2 * b + 1] - p_[2 * a + 1];
    const double cx = p_[2 * c] - p_[2 * a], cy = p_[2 * c + 1] - p_[2 * a + 1];
    const double bl = bx * bx + by * by, cl = cx * cx + cy * cy, d = 0.5 / (bx * cy - by * cx);
    *x = p_[2 * a] + (cy * bl - by * cl) * d;
    *y = p_[2 * a + 1] + (bx * cl - cx * bl) * d;
  }

  int32_t angle_key(int32_t k) const {
    const double dx = p_[2 * k] - cx_, dy = p_[2 * k + 1] - cy_;
    const double a = dx == 0 && dy == 0 ? 0 : pseudo_angle(dx, dy);
    if (!(a >= 0)) return 0;
    const int32_t key = static_cast<int32_t>(a * angles_);
    return key < 0 ? 0 : key >= angles_ ? angles_ - 1 : key;
  }

  void link(int32_t a, int32_t b) {
    w_->twin.data()[a] = b;
    if (b >= 0) w_->twin.data()[b] = a;
  }

  // A triangle a, b, c (counter-clockwise) whose half-edges a-b, b-c, c-a face ta, tb, tc.
  int32_t add_triangle(int32_t a, int32_t b, int32_t c, int32_t ta, int32_t tb, int32_t tc) {
    const int32_t t = 3 * ntri_++;
    int32_t* tri = w_->tri.data();
    tri[t] = a, tri[t + 1] = b, tri[t + 2] = c;
    link(t, ta);
    link(t + 1, tb);
    link(t + 2, tc);
    return t;
  }

  // Adds point p outside the hull: a triangle on every hull edge it sees, then the circle tests.
  void insert(int32_t p) {
    int32_t* next = w_->next.data();
    int32_t* prev = w_->prev.data();
    int32_t* hull_edge = w_->hull_edge.data();
    int32_t* angle = w_->angle.data();

    // A hull point near p's direction, then along the hull to the first edge that p sees.
    const int32_t key = angle_key(p);
    int32_t start = -1;
    for (int32_t j = 0; j < angles_; ++j) {
      start = angle[(key + j) % angles_];
      if (start >= 0 && next[start] >= 0) break;
    }
    if (start < 0 || next[start] < 0) return;
    start = prev[start];
    int32_t e = start;
    while (plane::orient(at(e), at(next[e]), at(p)) >= 0) {
      e = next[e];
      if (e == start) return;  // sees no edge: cannot happen for a point outside the hull
    }

    int32_t q = next[e];
    int32_t t = add_triangle(e, p, q, -1, -1, hull_edge[e]);
    next[e] = p, prev[p] = e, next[p] = q, prev[q] = p;
    hull_edge[e] = t, hull_edge[p] = t + 1;
    legalize(t + 2);

    // Forward along the hull while p sees the next edge.
    for (int32_t r = next[q]; plane::orient(at(q), at(r), at(p)) < 0; r = next[q]) {
      t = add_triangle(q, p, r, hull_edge[p], -1, hull_edge[q]);
      next[p] = r, prev[r] = p;
      hull_edge[p] = t + 1;
      next[q] = -1;  // no longer on the hull
      legalize(t + 2);
      q = r;
    }
    // Backward likewise.
    for (int32_t s = prev[e]; plane::orient(at(s), at(e), at(p)) < 0; s = prev[e]) {
      t = add_triangle(s, p, e, -1, hull_edge[e], hull_edge[s]);
      next[s] = p, prev[p] = s;
      hull_edge[s] = t;
      next[e] = -1;
      legalize(t + 2);
      e = s;
    }
    angle[angle_key(p)] = p;
    angle[angle_key(e)] = e;
  }

  // Flips the edges opposite the new point until each passes the circle test. Half-edge a runs
  // from A to B in triangle (A, B, C), C the new point; its twin runs from B to A in (B, A, D).
  void legalize(int32_t first) {
    int32_t* tri = w_->tri.data();
    int32_t* twin = w_->twin.data();
    int32_t* hull_edge = w_->hull_edge.data();
    int32_t* stack = w_->stack.data();
    int32_t depth = 0;
    stack[depth++] = first;
    while (depth > 0) {
      const int32_t a = stack[--depth], b = twin[a];
      if (b < 0) continue;
      const int32_t a0 = a - a % 3, b0 = b - b % 3;
      const int32_t an = a0 + (a + 1) % 3, ap = a0 + (a + 2) % 3;
      const int32_t bn = b0 + (b + 1) % 3, bp = b0 + (b + 2) % 3;
      const int32_t pa = tri[a], pb = tri[an], pc = tri[ap], pd = tri[bp];
      if (plane::incircle(at(pa), at(pb), at(pc), at(pd)) <= 0) continue;
      // The edge C-D replaces A-B: (D, B, C) and (C, A, D).
      tri[a] = pd;
      tri[b] = pc;
      const int32_t hpa = twin[ap], hpb = twin[bp];
      link(a, hpb);
      if (hpb < 0) hull_edge[pd] = a;
      link(b, hpa);
      if (hpa < 0) hull_edge[pc] = b;
      link(ap, bp);
      stack[depth++] = a;
      stack[depth++] = bn;
    }
  }

  Work* w_;
  int32_t m_;
  const double* p_;
  double cx_ = 0, cy_ = 0;
  int32_t angles_ = 1;
  int32_t ntri_ = 0;
};

}  // namespace

void qqdlau(real* x, real* y, int n, int* i1, int* i2, int* i3, int nmax, int* ntri, int* ierr) {
  *ntri = 0;
  *ierr = kDelaunayOk;
  if (n < 0 || int64_t(nmax) < 2 * int64_t(n) + 1) {
    *ierr = kDelaunayTooFewTriangles;
    return;
  }
  if (n == 0) return;

  // The enclosing triangle of the points, stored for the caller.
  double xmin = INFINITY, xmax = -INFINITY, ymin = INFINITY, ymax = -INFINITY;
  for (int k = 0; k < n; ++k) {
    if (!std::isfinite(double(x[k])) || !std::isfinite(double(y[k]))) continue;
    xmin = std::min(xmin, double(x[k])), xmax = std::max(xmax, double(x[k]));
    ymin = std::min(ymin, double(y[k])), ymax = std::max(ymax, double(y[k]));
  }
  if (xmin <= xmax) {
    const double d = 3 * std::max(xmax - xmin, ymax - ymin), xm = (xmin + xmax) / 2, ym = (ymin + ymax) / 2;
    x[n] = real(xm - 0.866 * d), y[n] = real(ym - 0.5 * d);
    x[n + 1] = real(xm + 0.866 * d), y[n + 1] = real(ym - 0.5 * d);
    x[n + 2] = real(xm), y[n + 2] = real(ym + d);
  }

  Work w;
  const uint64_t un = uint64_t(n);
  if (!w.order.allocate(un)) {
    *ierr = kDelaunayNoMemory;
    return;
  }
  int32_t count = 0;
  for (int k = 0; k < n; ++k)
    if (std::isfinite(double(x[k])) && std::isfinite(double(y[k]))) w.order.data()[count++] = k;
  const int32_t m = keep_distinct(x, y, count, &w);
  if (m < 0) {
    *ierr = kDelaunayNoMemory;
    return;
  }
  if (m < 3) return;

  const uint64_t um = uint64_t(m), edges = 3 * (2 * um);
  if (!w.xy.allocate(2 * um) || !w.source.allocate(um) || !w.key.allocate(um) || !w.tri.allocate(edges) ||
      !w.twin.allocate(edges) || !w.next.allocate(um) || !w.prev.allocate(um) || !w.hull_edge.allocate(um) ||
      !w.angle.allocate(um) || !w.stack.allocate(edges + 2) || !w.swept_xy.allocate(2 * um) ||
      !w.swept_source.allocate(um)) {
    *ierr = kDelaunayNoMemory;
    return;
  }
  // Scaled by a power of two (exact) so that the exact tests neither overflow nor underflow.
  double largest = 0;
  for (int32_t k = 0; k < m; ++k) {
    const int32_t p = w.order.data()[k];
    largest = std::max({largest, std::fabs(double(x[p])), std::fabs(double(y[p]))});
  }
  int exponent = 0;
  std::frexp(largest, &exponent);
  for (int32_t k = 0; k < m; ++k) {
    const int32_t p = w.order.data()[k];
    w.source.data()[k] = p;
    w.xy.data()[2 * k] = std::ldexp(double(x[p]), -exponent);
    w.xy.data()[2 * k + 1] = std::ldexp(double(y[p]), -exponent);
  }

  Sweep sweep(&w, m);
  const int32_t t = sweep.run();
  if (t < 0) {
    *ierr = kDelaunayCollinear;
    return;
  }
  const int32_t* tri = w.tri.data();
  const int32_t* source = w.swept_source.data();
  for (int32_t k = 0; k < t; ++k) {
    i1[k] = source[tri[3 * k]] + 1;
    i2[k] = source[tri[3 * k + 1]] + 1;
    i3[k] = source[tri[3 * k + 2]] + 1;
  }
  *ntri = t;
}

int triang(G_PLAKOR* g, real* xray, real* yray, int n, int* i1ray, int* i2ray, int* i3ray, int nmax) {
  int ntri = 0, ierr = 0;
  qqdlau(xray, yray, n, i1ray, i2ray, i3ray, nmax, &ntri, &ierr);
  if (ierr != kDelaunayTooFewTriangles) {
    // The points without finite coordinates were left out: warning 2 with their count.
    int missing = 0;
    for (int k = 0; k < n; ++k) missing += !std::isfinite(double(xray[k])) || !std::isfinite(double(yray[k]));
    if (missing > 0) warni1(g, 2, missing);
  }
  switch (ierr) {
    case kDelaunayTooFewTriangles: warnin(g, 2); break;
    case kDelaunayNoMemory: warnin(g, 53); break;
    case kDelaunayCollinear: qqerror(g, 102, "Points are collinear"); break;
    default: break;
  }
  return ntri;
}

}  // namespace plk
