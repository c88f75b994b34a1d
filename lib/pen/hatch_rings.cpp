// The one-pass fill of a set of rings.
#include "pen/hatch_rings.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/messages.hpp"
#include "pen/hatch_fill.hpp"
#include "pen/pen_path.hpp"

namespace plk {

namespace {

// Rings become a flat list of edges, each turned so that y0 is the lower value, and the list is
// sorted by y0. Scan lines then go up in y: edges join the active list when a line reaches y0 and
// leave it at y1, and the sorted crossings of the active edges cut the line into pieces for the
// pen path. Which ring an edge came from is not kept, so nesting shows only through the even-odd
// order of the crossings.
struct Edge {
  real x0, y0, x1, y1;  // y0 < y1
};

}  // namespace

bool gkwfa2(G_PLAKOR* g, int mode, const real* x, const real* y, const int* counts, int m, real dist, int maxint,
            ScanBorders borders) {
  if (!(dist > 0) || maxint < 1 || m < 0) return true;
  std::vector<Edge> edges;
  double ymin = HUGE_VAL, ymax = -HUGE_VAL;
  try {
    std::size_t first = 0;
    for (int k = 0; k < m; ++k) {
      const int n = counts[k];
      if (n < 2) {
        // A ring too short to fill still has its vertices stepped over, or every later ring would
        // be read from the wrong place.
        first += n > 0 ? static_cast<std::size_t>(n) : 0;
        continue;
      }
      for (int i = 0; i < n; ++i) {
        const std::size_t a = first + static_cast<std::size_t>(i);
        const std::size_t b = first + static_cast<std::size_t>(i + 1 == n ? 0 : i + 1);
        if (!std::isfinite(x[a]) || !std::isfinite(y[a]) || !std::isfinite(x[b]) || !std::isfinite(y[b])) continue;
        ymin = std::min<double>(ymin, y[a]);
        ymax = std::max<double>(ymax, y[a]);
        if (y[a] == y[b]) continue;  // parallel to the lines: never crosses
        if (y[a] < y[b])
          edges.push_back({x[a], y[a], x[b], y[b]});
        else
          edges.push_back({x[b], y[b], x[a], y[a]});
      }
      first += static_cast<std::size_t>(n);
    }
  } catch (const std::bad_alloc&) {
    warnin(g, 53);
    return false;
  }
  // The order by lower end lets next move only forward through the edges.
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

  double start, end;
  real left = 0, right = 0;
  if (mode == 1) {
    left = static_cast<real>(g->nxa + g->nx0);
    right = left + static_cast<real>(g->nxl);
    start = static_cast<double>(g->nya) + g->ny0 - g->nyl - dist / 2;
    end = static_cast<double>(g->nya) + g->ny0 + dist / 2;
  } else {
    // Mode 1 goes on without edges: each line is then drawn from left to right unbroken.
    if (edges.empty()) return true;
    start = ymin - dist / 2;
    end = ymax + dist / 2;
  }
  // Only the lines that can show (one step of slack each side); where every line can, those
  // beyond ten million are not drawn.
  const ScanBand band = visible_scan_band(g, false, 0, 1);
  const double skip = std::floor((band.lo - dist - start) / dist);
  // Skipping whole steps keeps the lines where they would have been: with dist 4, start 0 and
  // band.lo 103, skip is 24 and start becomes 96.
  if (skip > 0) start += (skip < 1e18 ? skip : 1e18) * dist;
  end = std::min(end, band.hi + dist);
  const double lines = std::floor((end - start) / dist);
  const long long count = !(lines >= 0) ? -1 : lines > 1e7 ? 10000000LL : static_cast<long long>(lines);
  real lat = 90;

  std::vector<int> active;
  std::vector<real> work;
  try {
    active.reserve(static_cast<std::size_t>(maxint) + 1);
    work.resize(static_cast<std::size_t>(maxint) + 1);
  } catch (const std::bad_alloc&) {
    warnin(g, 53);
    return false;
  }
  // As in the fill of one polygon: the clip circle of azimuthal maps lets pieces through whose
  // ends both lie outside it.
  g->igkwfa = 1;
  std::size_t next = 0;
  for (long long k = 0; k <= count; ++k) {
    const real r = static_cast<real>(start + static_cast<double>(k) * dist);
    std::size_t kept = 0;
    // An edge counts for y0 <= r < y1, so a line through a vertex joining the edges 0 to 4 and 4
    // to 8 crosses only the second at r = 4.
    for (std::size_t a = 0; a < active.size(); ++a)
      if (r < edges[static_cast<std::size_t>(active[a])].y1) active[kept++] = active[a];
    active.resize(kept);
    int extra = 0;
    for (; next < edges.size() && edges[next].y0 <= r; ++next) {
      if (!(r < edges[next].y1)) continue;
      if (active.size() >= static_cast<std::size_t>(maxint)) {
        ++extra;
        continue;
      }
      active.push_back(static_cast<int>(next));
    }
    if (extra > 0) {
      warni1(g, 26, static_cast<int>(active.size()) + extra);
      qqstrk(g);
      g->igkwfa = 0;
      return false;
    }
    int n = 0;
    for (int e : active) {
      const Edge& d = edges[static_cast<std::size_t>(e)];
      insert_crossing(work.data(), n++, d.x0 + (d.x1 - d.x0) * (r - d.y0) / (d.y1 - d.y0));
    }
    // Touching pieces merge here: 2, 5, 5, 9 becomes 2, 9.
    const int c = cancel_equal_crossings(work.data(), n);
    if (mode == 0) {
      for (int i = 0; i + 1 < c; i += 2) {
        qqmove(g, work[static_cast<std::size_t>(i + 1)], r);
        qqdraw(g, work[static_cast<std::size_t>(i)], r);
      }
      continue;
    }
    if (borders) borders(g, r, &lat, &left, &right);
    qqmove(g, left, r);
    // The crossings bound the gaps: with borders 0 and 100 and crossings 20 and 30, 0 to 20 and 30
    // to 100 are drawn.
    for (int i = 0; i < c; ++i) {
      if (i % 2 == 0)
        qqdraw(g, work[static_cast<std::size_t>(i)], r);
      else
        qqmove(g, work[static_cast<std::size_t>(i)], r);
    }
    qqdraw(g, right, r);
  }
  qqstrk(g);  // the pieces reach the clipper while the flag is set
  g->igkwfa = 0;
  return true;
}

}  // namespace plk
