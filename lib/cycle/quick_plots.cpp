// The quick plots: a whole standard graph in one call. Each opens a plot when none is open (the
// screen when no device was chosen), scales the axes from the data unless qplscl fixed them,
// draws the axis system, the data and the title, and ends the plot: qplot (a curve), qplsca (a
// scatter plot), qplcrv (several curves over successive calls), qplbar (a bar graph), qplpie (a
// pie chart), qplclr (a colour matrix with its colour bar), qplsur (a mesh surface in a 3-D box)
// and qplcon (contour lines). They call only public routines, in the order of a whole plot, so that every step warns and draws as it does for the caller.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/messages.hpp"
#include "devices/device_table.hpp"
#include "generated/bodies/axes.hpp"
#include "generated/bodies/box_axes.hpp"
#include "generated/bodies/curves.hpp"
#include "generated/bodies/curve_settings.hpp"
#include "generated/bodies/axis_scaling.hpp"
#include "generated/bodies/contour_settings.hpp"
#include "generated/bodies/contours.hpp"
#include "generated/bodies/files.hpp"
#include "generated/bodies/graphs.hpp"
#include "generated/bodies/label_settings.hpp"
#include "generated/bodies/lines.hpp"
#include "generated/bodies/pie_settings.hpp"
#include "generated/bodies/plot.hpp"
#include "generated/bodies/quick_plots.hpp"
#include "generated/bodies/shading_settings.hpp"
#include "generated/bodies/surfaces.hpp"
#include "generated/bodies/text.hpp"
#include "generated/bodies/text_settings.hpp"
#include "settings/setting_checks.hpp"

namespace plk {

namespace {

// The screen when no device was chosen, and the plot started when none is open.
void open_device(G_PLAKOR* g) {
  if (g->nlev == 0 && no_device_chosen(g)) call::metafl(g, "cons");
}

void open_plot(G_PLAKOR* g) {
  if (g->nlev == 0) call::plkini(g);
  call::pagera(g);
  call::hwfont(g);
}

void open_step(G_PLAKOR* g) {
  open_device(g);
  open_plot(g);
}

// The scaling of axis 0..2: the fixed quick-plot scaling, or automatic scaling from the n data
// values (zeros, which automatic scaling replaces).
struct Scaling {
  real a = 0, e = 0, orig = 0, step = 0;
};

Scaling scale_axis(G_PLAKOR* g, int axis, const real* data, int n) {
  Scaling s;
  if (g->iopqp[axis] == 1) {
    s.a = g->xaqp[axis], s.e = g->xeqp[axis], s.orig = g->xorqp[axis], s.step = g->xstpqp[axis];
  } else {
    static const char* const kAxes[] = {"X", "Y", "Z"};
    call::setscl(g, data, n, kAxes[axis]);
  }
  return s;
}

// The linear axis system of a curve's data: X scaled from x, Y from y.
void curve_axes(G_PLAKOR* g, const real* x, const real* y, int n) {
  const Scaling sx = scale_axis(g, 0, x, n);
  const Scaling sy = scale_axis(g, 1, y, n);
  call::graf(g, sx.a, sx.e, sx.orig, sx.step, sy.a, sy.e, sy.orig, sy.step);
}

void close_plot(G_PLAKOR* g) {
  call::title(g);
  call::plkfin(g);
}

// Missing data arrays: nothing to plot, and no plot opened for it.
bool refused(G_PLAKOR* g, bool missing) {
  if (missing) warnin(g, 2);
  return missing;
}

// The count of an n x m matrix, 0 when either side is not positive.
int matrix_count(int n, int m) {
  if (n <= 0 || m <= 0) return 0;
  const long long c = static_cast<long long>(n) * m;
  return c > 2147483647 ? 2147483647 : static_cast<int>(c);
}

// The open step and the scaling of a matrix plot: X from 1 to n, Y from 1 to m, Z from the
// values; false (nothing opened) without a matrix.
bool matrix_plot(G_PLAKOR* g, const real* zmat, int n, int m, Scaling s[3]) {
  if (refused(g, !zmat)) return false;
  open_step(g);
  const real xs[2] = {1, static_cast<real>(n)}, ys[2] = {1, static_cast<real>(m)};
  s[0] = scale_axis(g, 0, xs, 2);
  s[1] = scale_axis(g, 1, ys, 2);
  s[2] = scale_axis(g, 2, zmat, matrix_count(n, m));
  return true;
}

}  // namespace

void qplclr(G_PLAKOR* g, const real* zmat, int n, int m) {
  Scaling s[3];
  if (!matrix_plot(g, zmat, n, m, s)) return;
  call::autres(g, n, m);
  call::graf3(g, s[0].a, s[0].e, s[0].orig, s[0].step, s[1].a, s[1].e, s[1].orig, s[1].step, s[2].a, s[2].e,
              s[2].orig, s[2].step);
  call::crvmat(g, zmat, n, m, 1, 1);
  close_plot(g);
}

void qplsur(G_PLAKOR* g, const real* zmat, int n, int m) {
  Scaling s[3];
  if (!matrix_plot(g, zmat, n, m, s)) return;
  call::graf3d(g, s[0].a, s[0].e, s[0].orig, s[0].step, s[1].a, s[1].e, s[1].orig, s[1].step, s[2].a, s[2].e,
               s[2].orig, s[2].step);
  call::surmat(g, zmat, n, m, 1, 1);
  close_plot(g);
}

void qplcon(G_PLAKOR* g, const real* zmat, int n, int m, int nlev) {
  if (refused(g, !zmat)) return;
  open_device(g);
  if (nlev < 1) {
    qqerror(g, 113, "Bad number of levels");
    nlev = 8;
  }
  const int count = matrix_count(n, m);
  double zmin = 0, zmax = 0;
  if (count > 0) {
    zmin = zmax = zmat[0];
    for (int k = 1; k < count; ++k) {
      zmin = std::min(zmin, static_cast<double>(zmat[k]));
      zmax = std::max(zmax, static_cast<double>(zmat[k]));
    }
  }
  const double distance = nlev > 1 ? (zmax - zmin) / (nlev - 1) : 0;
  open_plot(g);
  const real xs[2] = {1, static_cast<real>(n)}, ys[2] = {1, static_cast<real>(m)};
  const Scaling x = scale_axis(g, 0, xs, 2);
  const Scaling y = scale_axis(g, 1, ys, 2);
  call::labels(g, "float", "contour");
  call::graf(g, x.a, x.e, x.orig, x.step, y.a, y.e, y.orig, y.step);
  call::height(g, static_cast<int>(25 / g->xfcuni + 0.5));
  for (int i = 0; i < nlev; ++i) call::conmat(g, zmat, n, m, static_cast<real>(zmin + i * distance));
  call::height(g, static_cast<int>(36 / g->xfcuni + 0.5));
  close_plot(g);
}

// The bars 1..n from 0 to the values, each labelled with its value above it; at most 100 bars.
void qplbar(G_PLAKOR* g, const real* yray, int n) {
  if (refused(g, !yray)) return;
  open_device(g);
  constexpr int kMaxBars = 100;
  if (n > kMaxBars) {
    qqerror(g, 112, "Too many points");
    n = kMaxBars;
  }
  if (n < 0) n = 0;
  real xs[kMaxBars], bases[kMaxBars], tops[kMaxBars];
  real vmax = 0;
  for (int i = 0; i < n; ++i) {
    xs[i] = static_cast<real>(i + 1), bases[i] = 0, tops[i] = yray[i];
    vmax = std::max(vmax, yray[i]);
  }
  open_plot(g);
  const real xscl[2] = {0.5f, static_cast<real>(n + 0.5)}, yscl[2] = {0, static_cast<real>(1.5 * vmax)};
  const Scaling x = scale_axis(g, 0, xscl, 2);
  const Scaling y = scale_axis(g, 1, yscl, 2);
  call::graf(g, x.a, x.e, x.orig, x.step, y.a, y.e, y.orig, y.step);
  call::shdpat(g, 16);
  call::labpos(g, "outside", "bars");
  call::labels(g, "second", "bars");
  call::bars(g, xs, bases, tops, n);
  call::color(g, "fore");
  close_plot(g);
}

// The pie twice over the same data: the sectors filled in changing colours without labels, then
// their outlines in the foreground colour with the data values outside.
void qplpie(G_PLAKOR* g, const real* xray, int n) {
  if (refused(g, !xray)) return;
  open_step(g);
  call::chnpie(g, "both");
  for (int k = 1; k <= 30; ++k) call::patcyc(g, k, 16);
  call::labels(g, "none", "pie");
  call::piegrf(g, " ", 0, xray, n);
  call::endgrf(g);
  call::shdpat(g, 0);
  call::color(g, "fore");
  call::chnpie(g, "none");
  call::labels(g, "data", "pie");
  call::labpos(g, "external", "pie");
  call::piegrf(g, " ", 0, xray, n);
  close_plot(g);
}

void qplot(G_PLAKOR* g, const real* xray, const real* yray, int n) {
  if (refused(g, !xray || !yray)) return;
  open_step(g);
  curve_axes(g, xray, yray, n);
  call::curve(g, xray, yray, n);
  close_plot(g);
}

void qplsca(G_PLAKOR* g, const real* xray, const real* yray, int n) {
  if (refused(g, !xray || !yray)) return;
  open_step(g);
  call::incmrk(g, -1);  // symbols only, no lines
  curve_axes(g, xray, yray, n);
  call::curve(g, xray, yray, n);
  close_plot(g);
}

// "FIRS" opens the plot and its axis system with the first curve and leaves it open at level 2;
// "NEXT" adds a curve, "LAST" adds the last one and ends the plot.
void qplcrv(G_PLAKOR* g, const real* xray, const real* yray, int n, const char* copt) {
  if (refused(g, !xray || !yray)) return;
  const int mode = jqqind(g, "FIRS+NEXT+LAST", 3, copt);
  if (mode == 0) return;
  if (mode == 1) {
    open_step(g);
    curve_axes(g, xray, yray, n);
    call::curve(g, xray, yray, n);
    call::title(g);
    call::sendbf(g);
    return;
  }
  if (g->nlev < 2) {
    warnin(g, 3);
    return;
  }
  call::curve(g, xray, yray, n);
  if (mode == 2)
    call::sendbf(g);
  else
    call::plkfin(g);
}

void qplscl(G_PLAKOR* g, real a, real e, real orig, real step, const char* cax) {
  if (const int cleared = axis_reset_mask(cax)) {
    for (int k = 0; k < 3; ++k)
      if (cleared & (1 << k)) g->iopqp[k] = 0;
    return;
  }
  const int axes = axis_mask(cax);
  for (int k = 0; k < 3; ++k)
    if (axes & (1 << k)) {
      g->iopqp[k] = 1;
      g->xaqp[k] = a, g->xeqp[k] = e, g->xorqp[k] = orig, g->xstpqp[k] = step;
    }
}

}  // namespace plk
