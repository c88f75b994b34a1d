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
// largest. Equal values keep their input order. links has n + 1 entries.
void gksort(const real* values, int n, int* links);

// The current pattern from its parts (angle 0-179, type 0-7, density 0-9, cross 0-1) and the
// hatch distance and groups that follow from them.
void qqmypat(G_PLAKOR* g, int angle, int type, int density, int cross);

// Pattern n: 0-17 from the table of predefined patterns, a larger n read as a pattern code.
void qqshdpat(G_PLAKOR* g, int n);

// Counts one scan line into the draw/skip groups of the current pattern (types 2-4, 6, 7).
void hatch_group_step(G_PLAKOR* g);

// Fills the polygon of n vertices with scan lines dist apart. links1 holds n + 1 integers,
// work maxint reals and links2 maxint + 1 integers (the caller's storage). Each piece goes to
// line(g, xs, ys) as two points, the larger x first. False after warning 26 (too many
// crossings on one line): what was drawn stays.
template <class Line>
bool gkwfa(G_PLAKOR* g, int n, const real* x, const real* y, real dist, int* links1, int maxint,
           real* work, int* links2, Line line) {
  (void)links2;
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
  if (!(ymin == ymin) || !(ymax == ymax)) {
    g->igkwfa = 0;
    return true;
  }
  const double start = dist * std::trunc(ymin / dist - 0.5);
  const double lines = std::floor((ymax + dist / 2 - start) / dist);
  // A polygon far larger than the page with a tiny distance would take forever: the lines
  // beyond ten million are not drawn.
  const long long count = lines < 0 ? -1 : lines > 1e7 ? 10000000LL : static_cast<long long>(lines);
  const bool groups = g->itypsh != 1 && g->itypsh != 5;
  for (long long k = 0; k <= count; ++k) {
    const real r = static_cast<real>(start + static_cast<double>(k) * dist);
    if (groups) hatch_group_step(g);
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const int j = i + 1 == n ? 0 : i + 1;
      real xa = x[i], ya = y[i], xb = x[j], yb = y[j];
      if (ya == yb) continue;
      if (ya > yb) {
        real t = xa; xa = xb; xb = t;
        t = ya; ya = yb; yb = t;
      }
      if (!(ya <= r && r < yb)) continue;
      if (m == maxint) {
        int total = m;
        for (int e = i; e < n; ++e) {
          const int f = e + 1 == n ? 0 : e + 1;
          const real lo = y[e] < y[f] ? y[e] : y[f], hi = y[e] < y[f] ? y[f] : y[e];
          if (y[e] != y[f] && lo <= r && r < hi) ++total;
        }
        warni1(g, 26, total);
        g->igkwfa = 0;
        return false;
      }
      // Insertion keeps the crossings sorted (stable for equal values).
      const real xs = xa + (xb - xa) * (r - ya) / (yb - ya);
      int p = m++;
      while (p > 0 && work[p - 1] > xs) {
        work[p] = work[p - 1];
        --p;
      }
      work[p] = xs;
    }
    // Neighbouring equal crossings cancel in pairs.
    int kept = 0;
    for (int i = 0; i < m; ++i) {
      if (kept > 0 && work[kept - 1] == work[i])
        --kept;
      else
        work[kept++] = work[i];
    }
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
