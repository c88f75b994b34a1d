// The 3-D pen qqst3d/qqcn3d, the polyline polyl3, and the public strt3d and conn3d.
#include "axes3d/lines.hpp"

#include <cmath>

#include "axes3d/clipping.hpp"
#include "axes3d/coordinates.hpp"
#include "axes3d/object_matrix.hpp"
#include "axes3d/view.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/box_coordinates.hpp"
#include "pen/pen_path.hpp"
#include "render3d/polygon_sink.hpp"

namespace plk {

namespace {

// The values of iclp3d. With any other value qqst3d marks the point as outside and qqcn3d draws
// nothing, unless raster drawing is on.
enum ClipMode { kWorld = 0, kEye = 1, kNone = 2 };

bool raster(const G_PLAKOR* g) { return g->izbfop == 1 || g->imgopt == 1; }

// What is kept depends on the mode: clip coordinates (with w in wstrt3) under kEye, otherwise the
// box point after the object matrix. A start and the lines that follow it therefore have to run in
// the same mode.
void store(G_PLAKOR* g, double x, double y, double z) {
  g->xstrt3[0] = static_cast<real>(x), g->xstrt3[1] = static_cast<real>(y), g->xstrt3[2] = static_cast<real>(z);
}

void pen_to(G_PLAKOR* g, bool start, double px, double py) {
  if (start)
    strtqq(g, static_cast<real>(px), static_cast<real>(py));
  else
    connqq(g, static_cast<real>(px), static_cast<real>(py));
}

void pen_to_box(G_PLAKOR* g, bool start, double x, double y, double z) {
  double px, py;
  box_to_plot(g, x, y, z, &px, &py);
  pen_to(g, start, px, py);
}

void pen_to_clip(G_PLAKOR* g, bool start, const Homogeneous& h) {
  double px, py;
  clip_to_plot(g, h, &px, &py);
  pen_to(g, start, px, py);
}

}  // namespace

void qqst3d(G_PLAKOR* g, double x, double y, double z) {
  object_point(g, &x, &y, &z);
  if (raster(g)) {
    store(g, x, y, z);
    // The pen path has received no start here, so the point is marked as outside; a line drawn
    // later through the pen then begins with its own start.
    g->istrt3 = 1;
    return;
  }
  if (g->iclp3d == kEye) {
    const Homogeneous h = qqgsc3(g, x, y, z);
    g->istrt3 = qqcsc3(h);
    store(g, h.x, h.y, h.z);
    g->wstrt3 = static_cast<real>(h.w);
    // A start outside the volume moves no pen; qqcn3d starts it where the segment enters.
    if (g->istrt3 == 0) pen_to_clip(g, true, h);
    return;
  }
  store(g, x, y, z);
  int cx, cy, cz;
  g->istrt3 = g->iclp3d == kWorld ? chkvl3(g, x, y, z, &cx, &cy, &cz) : g->iclp3d == kNone ? 0 : 1;
  if (g->istrt3 == 0) pen_to_box(g, true, x, y, z);
}

void qqcn3d(G_PLAKOR* g, double x, double y, double z) {
  object_point(g, &x, &y, &z);
  if (raster(g)) {
    const double from[3] = {g->xstrt3[0], g->xstrt3[1], g->xstrt3[2]}, to[3] = {x, y, z};
    qqln3d(g, from, to, g->ncolr);
    store(g, x, y, z);
    return;
  }
  if (g->iclp3d == kEye) {
    const Homogeneous h = qqgsc3(g, x, y, z);
    const int outside = qqcsc3(h);
    if (outside == 0 && g->istrt3 == 0) {
      pen_to_clip(g, false, h);
    } else {
      Homogeneous s{g->xstrt3[0], g->xstrt3[1], g->xstrt3[2], g->wstrt3}, e = h;
      if (qqclp3(&s, &e)) {
        // When the last point was inside, the pen already stands there and a new start is not
        // needed.
        if (g->istrt3 != 0) pen_to_clip(g, true, s);
        pen_to_clip(g, false, e);
      }
    }
    // The unclipped end is kept, so that the next segment is cut along its true line and not from
    // the crossing.
    store(g, h.x, h.y, h.z);
    g->wstrt3 = static_cast<real>(h.w);
    g->istrt3 = outside;
    return;
  }
  if (g->iclp3d != kWorld && g->iclp3d != kNone) return;
  int cx, cy, cz;
  const int outside = g->iclp3d == kWorld ? chkvl3(g, x, y, z, &cx, &cy, &cz) : 0;
  if (outside == 0 && g->istrt3 == 0) {
    pen_to_box(g, false, x, y, z);
  } else {
    double sx[2] = {g->xstrt3[0], x}, sy[2] = {g->xstrt3[1], y}, sz[2] = {g->xstrt3[2], z};
    // Without clipping the whole segment is drawn, and this branch is reached only when the pen
    // still needs a start. In a box with faces at x = -1 and 1, a line from x = 0 to 3 is drawn to
    // 1, and one back to 0 starts again at 1.
    if (g->iclp3d == kNone || qqclp1(g, sx, sy, sz)) {
      if (g->istrt3 != 0) pen_to_box(g, true, sx[0], sy[0], sz[0]);
      pen_to_box(g, false, sx[1], sy[1], sz[1]);
    }
  }
  store(g, x, y, z);
  g->istrt3 = outside;
}

// The differences are in user units, also on logarithmic axes. One axis is enough for a gap: with
// a limit of 5 in X, a step from 1 to 7 breaks the line and a step from 1 to 6 does not.
int jqqgap3(const G_PLAKOR* g, real x1, real x0, real y1, real y0, real z1, real z0) {
  const real d[3] = {x1 - x0, y1 - y0, z1 - z0};
  for (int i = 0; i < 3; ++i)
    if (g->igpcrv[i] == 1 && std::fabs(d[i]) > g->xgpcrv[i]) return 1;
  return 0;
}

void polyl3(G_PLAKOR* g, const real* x, const real* y, const real* z, int n) {
  if (n < 1) return;
  const int colour = g->ncolr;
  double bx, by, bz;
  // The conversion is qqpos3 and not qqbas3, because the pen routines apply the object matrix
  // themselves and it would otherwise act twice.
  qqpos3(g, x[0], y[0], z[0], &bx, &by, &bz);
  qqst3d(g, bx, by, bz);
  for (int i = 1; i < n; ++i) {
    qqpos3(g, x[i], y[i], z[i], &bx, &by, &bz);
    if (jqqgap3(g, x[i], x[i - 1], y[i], y[i - 1], z[i], z[i - 1]))
      qqst3d(g, bx, by, bz);
    else
      qqcn3d(g, bx, by, bz);
  }
  if (g->ncolr != colour) qqsclr(g, colour);
}

// ---- public routines ----------------------------------------------------------------------------

void strt3d(G_PLAKOR* g, real x, real y, real z) { qqst3d(g, x, y, z); }
// Takes box coordinates and begins at the stored last point, so a strt3d or an earlier conn3d has
// to come before it.
void conn3d(G_PLAKOR* g, real x, real y, real z) { qqcn3d(g, x, y, z); }

}  // namespace plk
