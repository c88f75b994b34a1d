// Axis elements drawn apart from graf: single axes anywhere on the page, the lines and the crossed
// axes through the origin of the current system, its frame and its erased inside. The axes go
// through graf's own axis drawing (daxis) with the current settings of their axis.
#include <algorithm>
#include <cmath>

#include "axes/axis_drawing.hpp"
#include "axes/scaling.hpp"
#include "axes/transform.hpp"
#include "core/numeric.hpp"
#include "devices/device_table.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/figures.hpp"
#include "generated/bodies/separate_axes.hpp"
#include "pen/areas.hpp"
#include "pen/pen_path.hpp"

namespace plk {

namespace {

// A caller's position or length held within the plot range of the transform, so that the axis
// end (start + length) stays an int.
int held(int v) { return std::clamp(v, -1000000, 1000000); }

// One axis of its own: the scaling checked by erraxs (which warns about the page position too),
// then drawn unless the scaling is wrong.
void single_axis(G_PLAKOR* g, real a, real b, real orig, real step, int len, const char* name, int side, int x,
                 int y, int log, int axis) {
  len = held(len);
  x = held(x);
  y = jqqyvl(g, held(y));
  if (erraxs(g, a, b, orig, step, len, x, y) != 0) return;
  daxis(g, a, b, orig, step, len, name, side, x, y, log, axis);
}

// Which lines through the origin exist: the X scaling has 0 strictly inside for the vertical
// line, the Y scaling for the horizontal one.
bool y_spans_zero(const G_PLAKOR* g) { return g->ymin < -g->eps && g->ymax > g->eps; }
bool x_spans_zero(const G_PLAKOR* g) { return g->xmin < -g->eps && g->xmax > g->eps; }

// Page y of the line y = 0 and page x of the line x = 0.
real origin_row(G_PLAKOR* g) {
  real px, py;
  qqrel2(g, g->xa, 0, &px, &py);
  return py;
}
real origin_column(G_PLAKOR* g) {
  real px, py;
  qqrel2(g, 0, g->ya, &px, &py);
  return px;
}

// Keeps the current colour and marks the drawing as internal (no page-origin flip) for one call.
class InternalDrawing {
 public:
  explicit InternalDrawing(G_PLAKOR* g) : g_(g), colour_(g->ncolr) { g->iflgco = 1; }
  ~InternalDrawing() {
    g_->iflgco = 0;
    if (g_->ncolr != colour_) qqsclr(g_, colour_);
  }

 private:
  G_PLAKOR* g_;
  int colour_;
};

// which: 1 the horizontal line, 2 the vertical line, 3 both.
void daxgit(G_PLAKOR* g, int which) {
  InternalDrawing internal(g);
  if (which != 2 && y_spans_zero(g)) {
    const real p = origin_row(g);
    strtqq(g, static_cast<real>(g->nxa), p);
    connqq(g, static_cast<real>(g->nxa + g->nxl - 1), p);
  }
  if (which != 1 && x_spans_zero(g)) {
    const real q = origin_column(g);
    strtqq(g, q, static_cast<real>(g->nya));
    connqq(g, q, static_cast<real>(g->nya - g->nyl + 1));
  }
}

// The axes through the origin with line and ticks, without labels and names, always linear.
void dcross(G_PLAKOR* g, int which) {
  if (which != 2 && y_spans_zero(g)) {
    const int p = plot_int(origin_row(g) + static_cast<real>(0.5));
    const int labels = g->numx[0];
    g->numx[0] = 0;
    daxis(g, g->xa, g->xe, g->xorig, g->xstep, g->nxl, "", 0, g->nxa, p, 0, 1);
    g->numx[0] = labels;
  }
  if (which != 1 && x_spans_zero(g)) {
    const int q = plot_int(origin_column(g) + static_cast<real>(0.5));
    const int labels = g->numx[1];
    g->numx[1] = 0;
    daxis(g, g->ya, g->ye, g->yorig, g->ystep, g->nyl, "", 0, q, g->nya, 0, 2);
    g->numx[1] = labels;
  }
}

}  // namespace

void xaxis(G_PLAKOR* g, real a, real b, real orig, real step, int len, const char* name, int side, int x, int y) {
  single_axis(g, a, b, orig, step, len, name, side, x, y, 0, 1);
}
void yaxis(G_PLAKOR* g, real a, real b, real orig, real step, int len, const char* name, int side, int x, int y) {
  single_axis(g, a, b, orig, step, len, name, side, x, y, 0, 2);
}
void xaxlg(G_PLAKOR* g, real a, real b, real orig, real step, int len, const char* name, int side, int x, int y) {
  single_axis(g, a, b, orig, step, len, name, side, x, y, 1, 1);
}
void yaxlg(G_PLAKOR* g, real a, real b, real orig, real step, int len, const char* name, int side, int x, int y) {
  single_axis(g, a, b, orig, step, len, name, side, x, y, 1, 2);
}

void xaxgit(G_PLAKOR* g) { daxgit(g, 1); }
void yaxgit(G_PLAKOR* g) { daxgit(g, 2); }
void axgit(G_PLAKOR* g) { daxgit(g, 3); }

void xcross(G_PLAKOR* g) { dcross(g, 1); }
void ycross(G_PLAKOR* g) { dcross(g, 2); }
void cross(G_PLAKOR* g) { dcross(g, 3); }

void box2d(G_PLAKOR* g) {
  if (g->nfra != 0) dframe(g, g->nxa, g->nya - g->nyl + 1, g->nxl, g->nyl, g->nfra, 0);
}

void axsers(G_PLAKOR* g) {
  const int colour = g->naxbgd != -1 ? g->naxbgd : g->nbgclr;
  int inset = 1;
  if (!device_can(g, Ability::kNormalisedUnits)) {
    inset = plot_int(1 / g->xscf + static_cast<real>(0.5));
    if (inset < 1) inset = 1;
  }
  const signed char internal = g->iflgco;
  g->iflgco = 1;
  call::recfll(g, g->nxa + inset, g->nya - g->nyl + 1 + inset, g->nxl - 2 * inset, g->nyl - 2 * inset, colour);
  g->iflgco = internal;
}

}  // namespace plk
