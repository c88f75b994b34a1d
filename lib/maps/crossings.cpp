// Where a meridian or a parallel meets an axis line of a map: the line is walked in one-degree
// steps and the crossing interpolated inside the first step that brackets it.
#include "pen/clip.hpp"
#include "core/numeric.hpp"
#include "axes/transform.hpp"
#include "maps/map_pen.hpp"
#include "projections/projections.hpp"

namespace plk {

int xcutmp(G_PLAKOR* g, real lon, int iy, int* ix) {
  real x, y;
  if (cylindrical_map(g->iprojt)) {
    qqpos2(g, lon, g->ya, &x, &y);
    const int n = nintqq(x);
    if (n < g->nxa || n > g->nenx) return 0;
    *ix = n;
    return 1;
  }
  real px, py;
  qqpos2(g, lon, -90, &px, &py);
  const double line = iy;
  for (int lat = -89; lat <= 90; ++lat) {
    qqpos2(g, lon, static_cast<real>(lat), &x, &y);
    if (py >= line && line >= y) {
      const double c = xcut(px, py, x, y, line);
      if (!(c >= g->nxa && c <= g->nenx)) return 0;
      *ix = nintqq(static_cast<real>(c));
      return 1;
    }
    px = x, py = y;
  }
  return 0;
}

int ycutmp(G_PLAKOR* g, real lat, int ix, int* iy) {
  real x, y;
  if (cylindrical_map(g->iprojt)) {
    qqpos2(g, g->xa, lat, &x, &y);
    const int n = nintqq(y);
    if (n < g->neny || n > g->nya) return 0;
    *iy = n;
    return 1;
  }
  real px, py;
  qqpos2(g, -180, lat, &px, &py);
  const double line = ix;
  for (int lon = -179; lon <= 180; ++lon) {
    qqpos2(g, static_cast<real>(lon), lat, &x, &y);
    if (px <= line && line <= x) {
      const double c = ycut(px, py, x, y, line);
      if (!(c >= g->neny && c <= g->nya)) return 0;
      *iy = nintqq(static_cast<real>(c));
      return 1;
    }
    px = x, py = y;
  }
  return 0;
}

}  // namespace plk
