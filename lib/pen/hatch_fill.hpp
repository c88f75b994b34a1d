// The software fill: a polygon is cut by horizontal scan lines a fixed distance apart, and the
// inside pieces of each line go to a line routine. The caller rotates the polygon so that the
// hatch direction is horizontal and rotates the pieces back. Also the shading patterns.
#pragma once
#include <cmath>

#include "core/gate.hpp"
#include "core/messages.hpp"

namespace plk {

// Sorts n values ascending into a linked list (values numbered from 1): links[n] holds the
// number of the smallest, links[i - 1] the number of the value after value i, 0 after the
// largest. Equal values keep their input order; NaN values come after all others. links has
// n + 1 entries. O(n log n); sorts a copy of the values, or without memory for it the list
// itself (gksort_links, slower: it follows the links).
void gksort(const real* values, int n, int* links);
void gksort_links(const real* values, int n, int* links);

// The current pattern from its parts (angle 0-179, type 0-7, density 0-9, cross 0-1) and the
// hatch distance and groups that follow from them.
void qqmypat(G_PLAKOR* g, int angle, int type, int density, int cross);

// Pattern n: 0-17 from the table of predefined patterns, a larger n read as a pattern code.
void qqshdpat(G_PLAKOR* g, int n);

// Counts one scan line into the draw/skip groups of the current pattern (types 2-4, 6, 7).
void hatch_group_step(G_PLAKOR* g);

// Puts the crossing x into the n sorted crossings of work (stable for equal values).
inline void insert_crossing(real* work, int n, real x) {
  int p = n;
  while (p > 0 && work[p - 1] > x) {
    work[p] = work[p - 1];
    --p;
  }
  work[p] = x;
}

// Removes neighbouring equal crossings in pairs from the n sorted crossings; the count left.
inline int cancel_equal_crossings(real* work, int n) {
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    if (kept > 0 && work[kept - 1] == work[i])
      --kept;
    else
      work[kept++] = work[i];
  }
  return kept;
}

// The scan lines of a fill that can show: the extent across the lines of the clip box
// (clip_box: the window, or the circle of circular clipping), the box turned as the fill's
// points are (sine s, cosine c: y' = s x + c y) and moved by the origin when the points are
// relative to it. Lines outside it are clipped whole, so a fill walks only these. Every line
// when the pen path moves points after the fill (onto a plane of the 3-D box, by the user
// transformation): the box then says nothing about the fill's own coordinates.
struct ScanBand {
  double lo = -HUGE_VAL, hi = HUGE_VAL;
};
ScanBand visible_scan_band(const G_PLAKOR* g, bool relative, double s, double c);

// Fills the polygon of n vertices with scan lines dist apart. links1 holds n + 1 integers,
// work maxint reals and links2 maxint + 1 integers (the caller's storage). Each piece goes to
// line(g, xs, ys) as two points, the larger x first. False after warning 26 (too many
// crossings on one line): what was drawn stays. A polygon with a y that is not finite is not
// filled. Only the lines within band are walked.
//
// The edges that cross a scan line are kept in links2 (ordered by edge number, so that equal
// crossings come out in the order the edges have): an edge joins when the lines reach its lower
// end, in the vertex order of links1, and leaves when they pass its upper end. The work of a line
// is in proportion to its crossings, not to n.
template <class Line>
bool gkwfa(G_PLAKOR* g, int n, const real* x, const real* y, real dist, int* links1, int maxint,
           real* work, int* links2, Line line, ScanBand band = {}) {
  if (n < 2 || !(dist > 0)) return true;
  g->igkwfa = 1;
  g->iskip = 0;
  g->ndrrec = 0;
  g->nskrec = 0;
  gksort(y, n, links1);
  const real ymin = y[links1[n] - 1];
  int last = links1[n];
  while (links1[last - 1] != 0) last = links1[last - 1];
  const real ymax = y[last - 1];
  if (!std::isfinite(ymin) || !std::isfinite(ymax)) {  // NaN sorts last
    g->igkwfa = 0;
    return true;
  }
  const double start = dist * std::trunc(ymin / dist - 0.5);
  // The lines from the first that can show (one step of slack each side); the groups of the
  // pattern count the lines before it too.
  const double skip = std::floor((band.lo - dist - start) / dist);
  const long long first = skip > 0 ? (skip < 1e18 ? static_cast<long long>(skip) : 1000000000000000000LL) : 0;
  const double lines = std::floor((std::min<double>(ymax + dist / 2, band.hi + dist) - start) / dist) - first;
  // A polygon far larger than the page with a tiny distance, where the band is the whole plane,
  // would take forever: the lines beyond ten million are not drawn.
  const long long count = !(lines >= 0) ? -1 : lines > 1e7 ? 10000000LL : static_cast<long long>(lines);
  const bool groups = g->itypsh != 1 && g->itypsh != 5;
  if (groups && count >= 0)
    for (long long k = 0; k < first && k < 10000000; ++k) hatch_group_step(g);
  int* active = links2;  // edge e joins vertex e and vertex e + 1 (the last the first)
  int nactive = 0;
  int next = links1[n];  // the lowest vertex (from 1) not yet reached
  for (long long k = first; k <= first + count; ++k) {
    const real r = static_cast<real>(start + static_cast<double>(k) * dist);
    if (groups) hatch_group_step(g);
    // Edges whose upper end the line has reached leave.
    int kept = 0;
    for (int a = 0; a < nactive; ++a) {
      const int e = active[a], f = e + 1 == n ? 0 : e + 1;
      if (r < (y[e] > y[f] ? y[e] : y[f])) active[kept++] = e;
    }
    nactive = kept;
    // Edges whose lower end the line has reached join, unless it has passed them already.
    int extra = 0;  // crossings beyond maxint, counted for the warning
    for (; next != 0 && y[next - 1] <= r; next = links1[next - 1]) {
      const int v = next - 1;
      const int ends[2][2] = {{v, v + 1 == n ? 0 : v + 1}, {v == 0 ? n - 1 : v - 1, v == 0 ? n - 1 : v - 1}};
      for (const auto& edge : ends) {
        const int e = edge[0], other = edge[1];
        if (!(y[other] > y[v]) || !(r < y[other])) continue;
        if (nactive == maxint) {
          ++extra;
          continue;
        }
        int p = nactive++;
        while (p > 0 && active[p - 1] > e) {
          active[p] = active[p - 1];
          --p;
        }
        active[p] = e;
      }
    }
    if (extra > 0) {
      warni1(g, 26, nactive + extra);
      g->igkwfa = 0;
      return false;
    }
    int m = 0;
    for (int a = 0; a < nactive; ++a) {
      const int i = active[a];
      const int j = i + 1 == n ? 0 : i + 1;
      real xa = x[i], ya = y[i], xb = x[j], yb = y[j];
      if (ya > yb) {
        real t = xa; xa = xb; xb = t;
        t = ya; ya = yb; yb = t;
      }
      insert_crossing(work, m++, xa + (xb - xa) * (r - ya) / (yb - ya));
    }
    kept = cancel_equal_crossings(work, m);
    for (int i = 0; i + 1 < kept; i += 2) {
      const real xs[2] = {work[i + 1], work[i]};
      const real ys[2] = {r, r};
      line(g, xs, ys);
    }
  }
  g->igkwfa = 0;
  return true;
}

}  // namespace plk
