// User, box and plot coordinates of three-dimensional points, the point checks, and the public
// conversions abs3pt, x3dabs .. z3dpos, pos3pt and rel3pt.
#include "axes3d/coordinates.hpp"

#include <cmath>

#include "axes3d/object_matrix.hpp"
#include "axes3d/view.hpp"
#include "core/numeric.hpp"
#include "curves/curve_services.hpp"
#include "generated/bodies/box_coordinates.hpp"

namespace plk {

namespace {

// The limits and box length of one axis. On a logarithmic axis a and e are exponents, since to_box
// subtracts a after taking log10.
struct AxisScale {
  double a, e, len;
  bool log;
};

AxisScale scale_of(const G_PLAKOR* g, int i) {
  const real lo[3] = {g->xa3d, g->ya3d, g->za3d}, hi[3] = {g->xe3d, g->ye3d, g->ze3d};
  return {lo[i], hi[i], g->x3axis[i], g->ixlg[i] != 0};
}

// The middle of the scaling lands on box coordinate 0. With a = 0, e = 10 and len = 2, the value 5
// gives 2 * 5 / 10 - 1 = 0 and the value 10 gives 1. With a = 0, e = 4 on a logarithmic axis, 1000
// becomes 3 first and gives 0.5. Values beyond the limits are not held back; they land outside the
// box. The limits must differ, as their difference is the divisor.
double to_box(const AxisScale& s, double v) {
  if (s.log) v = std::log10(v);
  return s.len * (v - s.a) / (s.e - s.a) - s.len / 2;
}

// Plot coordinates of a box point handed to a caller: the page-origin rule applied to Y; a null
// result is left out.
void plot_for_caller(const G_PLAKOR* g, double bx, double by, double bz, real* xp, real* yp) {
  double px, py;
  box_to_plot(g, bx, by, bz, &px, &py);
  if (xp) *xp = static_cast<real>(px);
  if (yp) *yp = jqqyvl_real(g, static_cast<real>(py));
}

// One plot coordinate (0 X, 1 Y, with the page-origin rule) of a box point, or of a user point
// through the object matrix.
real plot_coordinate(G_PLAKOR* g, real x, real y, real z, bool user, int k) {
  real p[2];
  if (user)
    rel3pt(g, x, y, z, &p[0], &p[1]);
  else
    plot_for_caller(g, x, y, z, &p[0], &p[1]);
  return p[k];
}

// One box coordinate (0 X, 1 Y, 2 Z) of a user point, the object matrix included.
real box_coordinate(const G_PLAKOR* g, real x, real y, real z, int axis) {
  double b[3];
  qqbas3(g, x, y, z, &b[0], &b[1], &b[2]);
  return static_cast<real>(b[axis]);
}

}  // namespace

void qqpos3(const G_PLAKOR* g, double x, double y, double z, double* bx, double* by, double* bz) {
  *bx = to_box(scale_of(g, 0), x);
  *by = to_box(scale_of(g, 1), y);
  *bz = to_box(scale_of(g, 2), z);
}

// The scaling has to come first, because the object matrix maps box coordinates and not user
// values.
void qqbas3(const G_PLAKOR* g, double x, double y, double z, double* bx, double* by, double* bz) {
  qqpos3(g, x, y, z, bx, by, bz);
  object_point(g, bx, by, bz);
}

void qqbas3d(const G_PLAKOR* g, real* x, real* y, real* z, int n) {
  const AxisScale sx = scale_of(g, 0), sy = scale_of(g, 1), sz = scale_of(g, 2);
  for (int i = 0; i < n; ++i) {
    // All three coordinates are read before any is written back, since the matrix may mix them.
    // The scalings are fetched once for the whole array.
    double bx = to_box(sx, x[i]), by = to_box(sy, y[i]), bz = to_box(sz, z[i]);
    object_point(g, &bx, &by, &bz);
    x[i] = static_cast<real>(bx), y[i] = static_cast<real>(by), z[i] = static_cast<real>(bz);
  }
}

void qqnorm3(const G_PLAKOR* g, double nx, double ny, double nz, double* bx, double* by, double* bz) {
  const double v[3] = {nx, ny, nz};
  double b[3];
  for (int i = 0; i < 3; ++i) {
    const AxisScale s = scale_of(g, i);
    // Only the length ratio enters, not the lower limit or the half length, because a direction
    // has no position. With len = 2 and limits 0 to 10 a linear component 5 becomes 1.
    b[i] = s.len * (s.log ? std::log10(v[i]) : v[i]) / (s.e - s.a);
  }
  object_direction(g, &b[0], &b[1], &b[2]);
  *bx = b[0], *by = b[1], *bz = b[2];
}

// Undoes to_box step by step in reverse, so the power of ten comes last. With a = 0, e = 10 and
// len = 2, the box coordinate 0.5 gives 1.5 * 10 / 2 = 7.5. A point moved by the object matrix
// does not return to its first user values, since the matrix is not inverted.
void qqusr3(const G_PLAKOR* g, double bx, double by, double bz, double* x, double* y, double* z) {
  const double b[3] = {bx, by, bz};
  double u[3];
  for (int i = 0; i < 3; ++i) {
    const AxisScale s = scale_of(g, i);
    u[i] = s.a + (b[i] + s.len / 2) * (s.e - s.a) / s.len;
    if (s.log) u[i] = std::pow(10.0, u[i]);
  }
  *x = u[0], *y = u[1], *z = u[2];
}

void box_to_plot(const G_PLAKOR* g, double bx, double by, double bz, double* px, double* py) {
  clip_to_plot(g, qqgsc3(g, bx, by, bz), px, py);
}

void qqrel3(const G_PLAKOR* g, double x, double y, double z, double* px, double* py) {
  double bx, by, bz;
  qqpos3(g, x, y, z, &bx, &by, &bz);
  box_to_plot(g, bx, by, bz, px, py);
  *py = jqqyvl_real(g, static_cast<real>(*py));
}

int chkvl3(const G_PLAKOR* g, double bx, double by, double bz, int* cx, int* cy, int* cz) {
  const double b[3] = {bx, by, bz};
  int* codes[3] = {cx, cy, cz};
  int outside = 0;
  for (int i = 0; i < 3; ++i) {
    // Both comparisons are strict, so a point on a face counts as inside. In a box with sides of
    // 2, the point (-1.5, 0, 1) gets the codes 1, 2, 2 and the result is 1.
    const double h = g->x3axis[i] / 2;
    *codes[i] = b[i] < -h ? 1 : b[i] > h ? 3 : 2;
    if (*codes[i] != 2) ++outside;
  }
  return outside;
}

void chksc3(G_PLAKOR* g, const real* x, const real* y, const real* z, int n) {
  // A NaN is the one value unequal to itself. A point counts once however many of its coordinates
  // are NaN, and the count is taken before the return below, so it does not depend on nchek or
  // nunit.
  if (g->inanop == 1)
    for (int i = 0; i < n; ++i)
      if (x[i] != x[i] || y[i] != y[i] || z[i] != z[i]) ++g->nnans;
  if (g->nchek == 0 || g->nunit == 0) return;
  for (int i = 0; i < n; ++i) {
    if (jqqnan(g, x[i]) || jqqnan(g, y[i]) || jqqnan(g, z[i])) continue;
    // The limits are compared with the user values directly, without log10, and a value equal to a
    // limit is inside.
    const bool outside = x[i] < g->xmin3d || x[i] > g->xmax3d || y[i] < g->ymin3d || y[i] > g->ymax3d ||
                         z[i] < g->zmin3d || z[i] > g->zmax3d;
    if (!outside) continue;
    const real point[3] = {x[i], y[i], z[i]};
    out_of_scaling(g, point, 3);
  }
}

int jqqlg3(G_PLAKOR* g, const real* x, const real* y, const real* z, int n) {
  // The evaluation stops at the first array that fails, so the later ones are then not checked.
  return jqqlgx(g, x, n, 1) || jqqlgx(g, y, n, 2) || jqqlgx(g, z, n, 3) ? 1 : 0;
}

void abs3pt_record(G_PLAKOR* g, real x, real y, real z, real* xp, real* yp) {
  if (g) plot_for_caller(g, x, y, z, xp, yp);
}

// ---- public routines ----------------------------------------------------------------------------

void abs3pt(real x, real y, real z, real* xp, real* yp) { abs3pt_record(qqgglb(), x, y, z, xp, yp); }

// The two abs functions take a box point and skip the object matrix; the two rel functions take
// user values and go through it. Each call converts the whole point and keeps one coordinate.
real x3dabs(G_PLAKOR* g, real x, real y, real z) { return plot_coordinate(g, x, y, z, false, 0); }
real y3dabs(G_PLAKOR* g, real x, real y, real z) { return plot_coordinate(g, x, y, z, false, 1); }
real x3drel(G_PLAKOR* g, real x, real y, real z) { return plot_coordinate(g, x, y, z, true, 0); }
real y3drel(G_PLAKOR* g, real x, real y, real z) { return plot_coordinate(g, x, y, z, true, 1); }

real x3dpos(G_PLAKOR* g, real x, real y, real z) { return box_coordinate(g, x, y, z, 0); }
real y3dpos(G_PLAKOR* g, real x, real y, real z) { return box_coordinate(g, x, y, z, 1); }
real z3dpos(G_PLAKOR* g, real x, real y, real z) { return box_coordinate(g, x, y, z, 2); }

void pos3pt(G_PLAKOR* g, real x, real y, real z, real* xp, real* yp, real* zp) {
  double bx, by, bz;
  qqbas3(g, x, y, z, &bx, &by, &bz);
  if (xp) *xp = static_cast<real>(bx);
  if (yp) *yp = static_cast<real>(by);
  if (zp) *zp = static_cast<real>(bz);
}

// Unlike qqrel3 this applies the object matrix, and either result pointer may be null.
void rel3pt(G_PLAKOR* g, real x, real y, real z, real* xp, real* yp) {
  double bx, by, bz;
  qqbas3(g, x, y, z, &bx, &by, &bz);
  plot_for_caller(g, bx, by, bz, xp, yp);
}

}  // namespace plk
