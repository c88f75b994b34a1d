// Land, lakes and sea from the shoreline database (shdmap GSHL .. HSEA): polygons of levels 1
// and 2, with the rings that cross the date line split there and the Antarctic ring closed along
// the pole.
#include <cmath>
#include <cstdio>
#include <vector>

#include "axes/transform.hpp"
#include "core/messages.hpp"
#include "maps/map_copies.hpp"
#include "maps/map_files.hpp"
#include "maps/map_outlines.hpp"
#include "maps/map_union.hpp"
#include "projections/projections.hpp"
#include "pen/areas.hpp"
#include "pen/hatch_rings.hpp"
#include "pen/pen_path.hpp"
#include "plot/plot_files.hpp"

namespace plk {

namespace {

struct Sizes {
  int polygon, union_points, union_polygons, min_points;
};

// One land or lake polygon, projected: the outline restarts at the splits j and i, the part
// between them is filled on its own and replaced by a straight edge before the whole is filled.
void draw_shore_polygon(G_PLAKOR* g, real* x, real* y, int n, int outline, int j, int i) {
  project_map_polygon(g, x, y, n);
  if (g->ilinsh == 1) {
    for (int k = 0; k < outline && k < n; ++k) {
      if (k == 0 || k == j || k == i)
        strtqq(g, x[k], y[k]);
      else
        connqq(g, x[k], y[k]);
    }
  }
  if (g->itypsh == 0) return;
  if (j != i && j < i && i < n) {
    std::vector<real> px(x + j, x + i), py(y + j, y + i);
    dareaf(g, px.data(), py.data(), i - j);
    const int m = i - j;
    for (int k = 0; k < m; ++k) {
      x[j + k] = x[i];
      y[j + k] = y[j] + (y[i] - y[j]) * static_cast<real>(k) / static_cast<real>(m);
    }
  }
  dareaf(g, x, y, n);
}

}  // namespace

void qqgshhs(G_PLAKOR* g, int mode) {
  static const Sizes kSizes[3] = {{8200, 50000, 300, 20}, {35000, 200000, 600, 50}, {170000, 900000, 1200, 100}};
  const int res = (mode - 11) % 3;
  const Sizes& s = kSizes[res];
  const bool sea = mode >= 14;
  const bool conic_north = conic_map(g->iprojt) && g->ya > static_cast<real>(-0.1);
  std::vector<real> x, y;
  MapUnion sea_union{static_cast<std::size_t>(s.union_points), static_cast<std::size_t>(s.union_polygons), {}, {}, {}};
  try {
    x.resize(static_cast<std::size_t>(s.polygon));
    y.resize(static_cast<std::size_t>(s.polygon));
    if (sea) {
      sea_union.x.reserve(sea_union.max_points);
      sea_union.y.reserve(sea_union.max_points);
    }
  } catch (const std::bad_alloc&) {
    warnin(g, 53);
    return;
  }
  bool overflow = false;
  // The polygon being read: its points, the splits where the outline jumps across the date line
  // (the first at j, the last at i), and whether it is the Antarctic ring.
  int n = 0, j = 0, i = 0;
  bool split = false, polar = false;
  real previous = 0;
  auto start = [&](const MapCopy&, const ShoreHeader& h) {
    const int level = h.level();
    polar = static_cast<double>(h.north) * 1e-6 < -60;
    if ((level != 1 && level != 2) || (polar && conic_north)) return false;
    n = 0, j = 0, i = 0;
    split = false;
    previous = 0;
    return true;
  };
  auto point = [&](const MapCopy& k, std::int64_t p, real lon, real lat) {
    const real jump = lon - previous;
    const bool jumped = p > 0 && (jump > 15 || jump < -15);
    const real prior = previous;
    previous = lon;
    if (jumped && polar && n + 2 <= s.polygon) {  // the outline closes along the pole
      x[static_cast<std::size_t>(n)] = prior + k.shift;
      y[static_cast<std::size_t>(n)] = k.base - k.sign * 90;
      x[static_cast<std::size_t>(n + 1)] = lon + k.shift;
      y[static_cast<std::size_t>(n + 1)] = k.base - k.sign * 90;
      n += 2;
      return;
    }
    if (jumped) {
      if (!split) j = n;
      i = n;
      split = true;
    }
    if (n >= s.polygon) {
      overflow = true;
      return;
    }
    x[static_cast<std::size_t>(n)] = lon + k.shift;
    y[static_cast<std::size_t>(n)] = k.base + k.sign * lat;
    ++n;
  };
  auto finish = [&](const MapCopy& k, const ShoreHeader& h) {
    if (n < 1) return;
    if (!sea) {
      int m = n;
      if (!test_map_polygon(g, x.data(), y.data(), &m, s.polygon, nullptr, nullptr, false)) return;
      const std::int64_t outline = h.n < n ? h.n : n;
      draw_shore_polygon(g, x.data(), y.data(), n, static_cast<int>(outline), j, i);
      return;
    }
    if (n <= s.min_points) return;
    int m = n;
    if (!test_map_polygon(g, x.data(), y.data(), &m, s.polygon, nullptr, nullptr, false)) return;
    // An Arctic ring across the date line: its jumps are where stored longitudes part by more
    // than 100 degrees far north.
    std::vector<int> jumps;
    for (int q = 1; q < n; ++q) {
      const real dlon = x[static_cast<std::size_t>(q)] - x[static_cast<std::size_t>(q - 1)];
      const real north = k.sign * (y[static_cast<std::size_t>(q)] - k.base);
      if ((dlon > 100 || dlon < -100) && north > 60) jumps.push_back(q);
    }
    auto collect = [&](const real* px, const real* py, int count) {
      if (!sea_union.add(px, py, count)) overflow = true;
    };
    if (jumps.empty()) {
      collect(x.data(), y.data(), n);
      return;
    }
    const int first = jumps.front(), second = jumps.size() > 1 ? jumps[1] : n, last = jumps.back();
    std::vector<real> sx, sy;
    if (jumps.size() > 1) {  // the part beyond the date line, as a ring of its own
      sx.assign(x.begin() + first, x.begin() + last);
      sy.assign(y.begin() + first, y.begin() + last);
      for (real& v : sx)
        if (v > k.shift) v = k.shift - static_cast<real>(179.99);
    }
    for (int q = first; q < second; ++q)
      if (x[static_cast<std::size_t>(q)] < k.shift) x[static_cast<std::size_t>(q)] = k.shift + 180;
    collect(x.data(), y.data(), n);
    if (!sx.empty()) collect(sx.data(), sy.data(), static_cast<int>(sx.size()));
  };
  const bool opened = read_shore_copies(g, 21 + res, qqshfmap(g), start, point, finish);
  if (sea && opened) sea_union.fill(g, 1, 200);
  if (overflow) qqerror(g, 114, "Internal error: Overflow of map coordinates");
}

}  // namespace plk
