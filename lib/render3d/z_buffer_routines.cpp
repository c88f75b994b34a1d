// The public z-buffer routines: the bracket (zbfini, zbffin), reset and erase, and the single
// line and triangle drawn through the z-buffer.
#include <cmath>

#include "axes3d/coordinates.hpp"
#include "core/colour_numbers.hpp"
#include "core/messages.hpp"
#include "devices/device_table.hpp"
#include "generated/bodies/z_buffer.hpp"
#include "render3d/polygon_sink.hpp"
#include "render3d/z_buffer.hpp"
#include "windows/window_layer.hpp"

namespace plk {

namespace {

// The checks of the drawing routines: a 3-D axis system and a running z-buffer.
bool can_draw(G_PLAKOR* g) {
  if (g->igraf != 3) {
    warnin(g, 35);
    return false;
  }
  if (g->izbfop != 1) {
    qqerror(g, 115, "No initialization of z-buffer");
    return false;
  }
  return true;
}

}  // namespace

int zbfini(G_PLAKOR* g) {
  if (!device_can(g, Ability::kPageImage)) {
    warnin(g, 40);
    return 1;
  }
  int status = 0;
  qqzzbf(g, 0, &status);
  return status;
}

void zbffin(G_PLAKOR* g) {
  int status = 0;
  qqzzbf(g, 1, &status);
}

void zbfres(G_PLAKOR* g) {
  int status = 0;
  qqzzbf(g, 2, &status);
}

void zbfers(G_PLAKOR* g) {
  int status = 0;
  qqzzbf(g, 3, &status);
}

void zbflin(G_PLAKOR* g, real x1, real y1, real z1, real x2, real y2, real z2) {
  if (!can_draw(g)) return;
  real x[2] = {x1, x2}, y[2] = {y1, y2}, z[2] = {z1, z2};
  qqbas3d(g, x, y, z, 2);
  const double from[3] = {x[0], y[0], z[0]}, to[3] = {x[1], y[1], z[1]};
  window_option(g, kWinFineDepth, 0);
  qqln3d(g, from, to, g->ncolr);
  window_option(g, kWinNormalDepth, 0);
}

void zbftri(G_PLAKOR* g, const real* xray, const real* yray, const real* zray, const int* ic) {
  if (!can_draw(g)) return;
  real x[3] = {xray[0], xray[1], xray[2]}, y[3] = {yray[0], yray[1], yray[2]}, z[3] = {zray[0], zray[1], zray[2]};
  qqbas3d(g, x, y, z, 3);
  // Eight places each: clipping may return up to eight corners.
  double bx[8], by[8], bz[8], r[8], gr[8], b[8];
  for (int k = 0; k < 3; ++k) {
    real cr, cg, cb;
    qqgrgb(g, ic[k], &cr, &cg, &cb);
    bx[k] = x[k], by[k] = y[k], bz[k] = z[k], r[k] = cr, gr[k] = cg, b[k] = cb;
  }
  qqds3d(g, bx, by, bz, r, gr, b, 3, 0);
}

}  // namespace plk
