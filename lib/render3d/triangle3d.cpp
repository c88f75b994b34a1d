// tria3d: one triangle in user coordinates as a shaded facet, its outline or its corners, by the
// mesh mode; a triangle turned away from the eye takes the back material and colours.
#include "axes3d/coordinates.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/shaded_triangle.hpp"
#include "pen/hatch_fill.hpp"
#include "render3d/lighting.hpp"
#include "render3d/object_entry.hpp"
#include "render3d/polygon_sink.hpp"

namespace plk {

void tria3d(G_PLAKOR* g, const real* xray, const real* yray, const real* zray) {
  if (qqini3d(g, 1)) return;
  real ux[3] = {xray[0], xray[1], xray[2]}, uy[3] = {yray[0], yray[1], yray[2]}, uz[3] = {zray[0], zray[1], zray[2]};
  qqbas3d(g, ux, uy, uz, 3);
  // Eight places each: the sink clips in place.
  double x[8] = {ux[0], ux[1], ux[2]}, y[8] = {uy[0], uy[1], uy[2]}, z[8] = {uz[0], uz[1], uz[2]};
  double r[8] = {}, gr[8] = {}, b[8] = {};
  const int facing = jqqbfc(g, x, y, z, 0);
  if (facing == g->ishcul) return;
  const bool back = facing == 1;
  if (back) qqmswp(g);
  const PolygonSink sink(g);
  const int pattern = g->nshd;
  if (!sink.raster() && pattern != 16) qqshdpat(g, 16);
  const int colour = g->ncolr, mesh = g->icmesh;
  if (g->icmesh == -1) g->icmesh = colour;
  if (g->ishmsh == 3) {
    sink.outline(x, y, z, 3, g->icmesh);
  } else if (g->ishmsh == 4) {
    const int ic[3] = {g->icmesh, g->icmesh, g->icmesh};
    sink.markers(x, y, z, ic, 3);
  } else {
    int fill = qqclr3d(g, r, gr, b, 3);
    if (g->ilitop != 0 && g->ishmsh != 2) qqlit3d(g, x, y, z, r, gr, b, 3, &fill, 0);
    sink.polygon(x, y, z, r, gr, b, 3, fill);
  }
  if (g->nshd != pattern) qqshdpat(g, pattern);
  qqsclr(g, colour);
  g->icmesh = mesh;
  if (back) qqmswp(g);
}

}  // namespace plk
