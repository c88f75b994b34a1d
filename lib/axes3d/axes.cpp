// The axes of graf3d: in the mode STAN two-dimensional axes on planes of the box (grflab), in the
// other modes axes along box edges in plot coordinates (grflab2, qqax3d).
#include "axes3d/axes.hpp"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "axes/axis_drawing.hpp"
#include "axes/label_text.hpp"
#include "axes3d/coordinates.hpp"
#include "generated/bodies/box_axes.hpp"
#include "pen/pen_path.hpp"
#include "axes/axis_settings.hpp"

namespace plk {

namespace {

// ---- the mode STAN ------------------------------------------------------------------------------

// The plane of one axis: three box corners (1..8 numbered by the signs of x, y, z: 1 (-,-,-),
// 2 (+,-,-), 3 (+,+,-), 4 (-,+,-), 5 (-,-,+), 6 (+,-,+), 7 (+,+,+), 8 (-,+,+)), the origin, the
// end of the first direction and the end of the second; whether the axis runs from its upper to
// its lower limit; the axis-end option that holds while inoend is 1 (0 NONE, 1 NOFI).
struct PlaneEntry {
  signed char a, b, c;
  bool reversed;
  signed char end;
};
struct RegionEntry {
  PlaneEntry x, y, z;
};

// By the region of the eye, 9 (X code - 1) + 3 (Y code - 1) + Z code (codes 1 below the box,
// 2 beside it, 3 above), from 1.
constexpr RegionEntry kRegions[27] = {
    {{4, 3, 2, false, 1}, {3, 2, 1, true, 0}, {4, 3, 7, false, 1}},   // 1
    {{1, 2, 6, false, 1}, {4, 1, 5, true, 0}, {4, 3, 7, false, 1}},   // 2
    {{1, 2, 3, false, 1}, {4, 1, 2, true, 0}, {4, 3, 7, false, 1}},   // 3
    {{4, 3, 2, false, 1}, {3, 2, 1, true, 0}, {4, 1, 5, false, 1}},   // 4
    {{1, 2, 3, false, 1}, {4, 1, 5, true, 0}, {4, 1, 5, false, 1}},   // 5
    {{1, 2, 3, false, 1}, {4, 1, 2, true, 0}, {4, 1, 5, false, 1}},   // 6
    {{2, 1, 4, true, 0}, {3, 2, 1, true, 1}, {3, 2, 6, false, 1}},    // 7
    {{3, 4, 8, true, 0}, {4, 1, 5, true, 1}, {3, 2, 6, false, 1}},    // 8
    {{3, 4, 1, true, 0}, {4, 1, 2, true, 1}, {3, 2, 6, false, 1}},    // 9
    {{4, 3, 2, false, 0}, {1, 4, 3, false, 1}, {1, 2, 6, false, 1}},  // 10
    {{1, 2, 6, false, 0}, {2, 3, 4, false, 1}, {1, 2, 6, false, 1}},  // 11
    {{1, 2, 3, false, 0}, {2, 3, 4, false, 1}, {1, 2, 6, false, 1}},  // 12
    {{4, 3, 2, false, 0}, {1, 4, 3, false, 1}, {1, 2, 6, false, 1}},  // 13
    {{1, 2, 3, false, 0}, {2, 3, 4, false, 1}, {1, 2, 6, false, 1}},  // 14
    {{1, 2, 3, false, 0}, {2, 3, 4, false, 1}, {1, 2, 6, false, 1}},  // 15
    {{2, 1, 4, true, 0}, {3, 2, 1, true, 1}, {3, 4, 8, false, 1}},    // 16
    {{3, 4, 8, true, 0}, {4, 1, 2, true, 1}, {3, 4, 8, false, 1}},    // 17
    {{3, 4, 1, true, 0}, {4, 1, 2, true, 1}, {3, 4, 8, false, 1}},    // 18
    {{4, 3, 2, false, 0}, {1, 4, 3, false, 1}, {1, 4, 8, false, 1}},  // 19
    {{1, 2, 6, false, 0}, {2, 3, 7, false, 1}, {1, 4, 8, false, 1}},  // 20
    {{1, 2, 3, false, 0}, {2, 3, 4, false, 1}, {1, 4, 8, false, 1}},  // 21
    {{2, 1, 4, true, 1}, {1, 4, 3, false, 0}, {2, 3, 7, false, 1}},   // 22
    {{3, 4, 1, true, 1}, {2, 3, 7, false, 0}, {2, 3, 7, false, 1}},   // 23
    {{3, 4, 1, true, 1}, {2, 3, 4, false, 0}, {2, 3, 7, false, 1}},   // 24
    {{2, 1, 4, true, 1}, {1, 4, 3, false, 0}, {2, 1, 5, false, 1}},   // 25
    {{3, 4, 8, true, 1}, {2, 3, 7, false, 0}, {2, 1, 5, false, 1}},   // 26
    {{3, 4, 1, true, 1}, {2, 3, 4, false, 0}, {2, 1, 5, false, 1}},   // 27
};

// The signs of the box coordinates of corners 1..8.
constexpr signed char kCornerSigns[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                            {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};

int eye_code(double v, double len) { return v < -len / 2 ? 1 : v > len / 2 ? 3 : 2; }

// The per-axis settings of axis 2 (Y) or 3 (Z) exchanged with those of the slot that draws it:
// Y as the two-dimensional X axis, Z as the two-dimensional Y axis. The Z axis keeps the colours
// of the Y axis.
class SlotSettings {
 public:
  SlotSettings(G_PLAKOR* g, int axis) : g_(g), axis_(axis) {
    if (axis_ == 2) swapxy(g_, 1, 2);
    if (axis_ == 3) swap_z();
  }
  ~SlotSettings() {
    if (axis_ == 2) swapxy(g_, 1, 2);
    if (axis_ == 3) swap_z();
  }
  SlotSettings(const SlotSettings&) = delete;
  SlotSettings& operator=(const SlotSettings&) = delete;

 private:
  void swap_z() {
    swapxy(g_, 2, 3);
    for (int k = 0; k < 4; ++k) std::swap(g_->iyclr[k], g_->izclr[k]);
  }
  G_PLAKOR* g_;
  int axis_;
};

// One STAN axis: the two-dimensional axis of slot 1 (X, Y) or 2 (Z) on the plane of its entry.
void plane_axis(G_PLAKOR* g, int axis, const PlaneEntry& entry, real a, real e, real orig, real step) {
  const int slot = axis == 3 ? 2 : 1, s = slot - 1;
  SlotSettings swapped(g, axis);
  const int end = g->ixend[s], labels = g->nlbx[s], vertical = g->ixlabt[s];
  if (g->inoend == 1) g->ixend[s] = entry.end;

  real corner[3][3];
  const signed char ids[3] = {entry.a, entry.b, entry.c};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 3; ++i) corner[k][i] = kCornerSigns[ids[k] - 1][i] * g->x3axis[i] / 2;
  grfini(g, corner[0][0], corner[0][1], corner[0][2], corner[1][0], corner[1][1], corner[1][2], corner[2][0],
         corner[2][1], corner[2][2]);

  // X and Y lie along the lower edge of their plane, or along the upper edge with the labels on
  // the other side when the eye is far below the box; Z lies along the left edge.
  int y = g->nya, side = 1;
  if (slot == 1) {
    const bool below = g->xvuabs[2] < -g->x3axis[2];
    side = below ? 1 : 0;
    if (below) y = g->nya - g->nyl + 1;
  }
  if (entry.reversed) {
    orig = orig + step * static_cast<real>(std::trunc((e - orig) / step + static_cast<real>(0.0001)));
    step = -step;
    std::swap(a, e);
    if (g->numx[s] == kLabMyla) g->nlbx[s] = -labels;
  }
  // Vertical labels of X and Y: turned by 270 degrees on the one of the two axes that would
  // otherwise read upside down from the eye.
  if (slot == 1 && vertical != 0) {
    const double ex = g->xvuabs[0], ey = g->xvuabs[1];
    const bool x_turned = (ex >= 0 && ey >= 0) || (ex <= 0 && ey <= 0);
    g->ixlabt[s] = (axis == 1) == x_turned ? 2 : 1;
  }
  const char* name = axis == 1 ? g->cxnam : axis == 2 ? g->cynam : g->cznam;
  daxis(g, a, e, orig, step, slot == 1 ? g->nxl : g->nyl, name, side, g->nxa, y, g->ixlg[s], slot);
  g->nlbx[s] = labels, g->ixlabt[s] = vertical, g->ixend[s] = end;
  grffin(g);
}

// ---- the other modes ----------------------------------------------------------------------------

// The direction from plot point A to plot point B, with the plot y axis pointing down.
double page_angle(double ax, double ay, double bx, double by) { return std::atan2(ay - by, bx - ax); }

double edge_angle(const G_PLAKOR* g, const AxisEdge& edge, double lo, double hi, bool reversed) {
  double x0, y0, x1, y1;
  edge.point(g, lo, &x0, &y0);
  edge.point(g, hi, &x1, &y1);
  return reversed ? page_angle(x1, y1, x0, y0) : page_angle(x0, y0, x1, y1);
}

bool blank(const char* text) {
  for (; text && *text; ++text)
    if (*text != ' ') return false;
  return true;
}

// iflgco 1 while the edge axes are drawn: their plot coordinates are the library's own.
class LibraryDrawing {
 public:
  explicit LibraryDrawing(G_PLAKOR* g) : g_(g), old_(g->iflgco) { g->iflgco = 1; }
  ~LibraryDrawing() { g_->iflgco = old_; }
  LibraryDrawing(const LibraryDrawing&) = delete;
  LibraryDrawing& operator=(const LibraryDrawing&) = delete;

 private:
  G_PLAKOR* g_;
  signed char old_;
};

}  // namespace

void AxisEdge::point(const G_PLAKOR* g, double v, double* px, double* py) const {
  if (g->ixlg[axis - 1] != 0) v = std::pow(10.0, v);
  const double x = axis == 1 ? v : c1, y = axis == 1 ? c1 : axis == 2 ? v : c2, z = axis == 3 ? v : c2;
  qqrel3(g, x, y, z, px, py);
}

void grflab(G_PLAKOR* g, real xa, real xe, real xor_, real xstp, real ya, real ye, real yor, real ystp, real za,
            real ze, real zor, real zstp) {
  const int region = 9 * (eye_code(g->xvuabs[0], g->x3axis[0]) - 1) + 3 * (eye_code(g->xvuabs[1], g->x3axis[1]) - 1) +
                     eye_code(g->xvuabs[2], g->x3axis[2]);
  const RegionEntry& r = kRegions[region - 1];
  plane_axis(g, 1, r.x, xa, xe, xor_, xstp);
  plane_axis(g, 2, r.y, ya, ye, yor, ystp);
  plane_axis(g, 3, r.z, za, ze, zor, zstp);
}

void grflab2(G_PLAKOR* g, real xa, real xe, real xor_, real xstp, real ya, real ye, real yor, real ystp, real za,
             real ze, real zor, real zstp) {
  LibraryDrawing library(g);
  // The edges' other coordinates are user values: powers of ten on a logarithmic axis.
  auto user = [g](int i, real v) { return g->ixlg[i] != 0 ? std::pow(10.0, static_cast<double>(v)) : static_cast<double>(v); };
  const double x0 = user(0, xa), x1 = user(0, xe), y0 = user(1, ya), y1 = user(1, ye), z0 = user(2, za);
  const bool east = g->xvuabs[0] >= 0, north = g->xvuabs[1] >= 0;
  AxisEdge ex{1, north ? y1 : y0, z0}, ey{2, east ? x1 : x0, z0}, ez{3, 0, 0};
  int sx, sy;
  if (east && !north) {
    sx = 0, sy = 1, ez.c1 = x0, ez.c2 = y0;
  } else if (east) {
    sx = 1, sy = 0, ez.c1 = x1, ez.c2 = y0;
  } else if (north) {
    sx = 0, sy = 1, ez.c1 = x1, ez.c2 = y1;
  } else {
    sx = 1, sy = 0, ez.c1 = x0, ez.c2 = y1;
  }
  const double ax = edge_angle(g, ex, xa, xe, north);
  const double ay = edge_angle(g, ey, ya, ye, !east);
  const double az = edge_angle(g, ez, za, ze, false);
  // The Z ticks point along the X axis where the eye sees the X axis in front, else along Y.
  const double tz = east == north ? ay : ax;
  qqax3d(g, xa, xe, xor_, xstp, g->cxnam, sx, g->ixlg[0], ex, ax, ay);
  qqax3d(g, ya, ye, yor, ystp, g->cynam, sy, g->ixlg[1], ey, ay, ax);
  qqax3d(g, za, ze, zor, zstp, g->cznam, 1, g->ixlg[2], ez, az, tz);
}

void qqax3d(G_PLAKOR* g, real a, real e, real orig, real step, const char* name, int side, int log,
            const AxisEdge& edge, double axis_angle, double tick_angle) {
  const int i = edge.axis - 1, colours = edge.axis == 1 ? 1 : 2;
  // Z: label and name distances and ticks toward the other side.
  const AxisSide turned(g, i, edge.axis == 3 ? 1 : 0);
  if (g->naxx[i] != 0) {
    PartColour c(g, colours, 0);
    double x0, y0, x1, y1;
    edge.point(g, a, &x0, &y0);
    edge.point(g, e, &x1, &y1);
    strtqq(g, static_cast<real>(x0), static_cast<real>(y0));
    connqq(g, static_cast<real>(x1), static_cast<real>(y1));
  }
  if (g->nticx[i] > 0) {
    PartColour c(g, colours, 1);
    qqmr3d(g, a, e, orig, step, g->ntic1, g->ntic2, g->nticx[i], side, log, edge, tick_angle);
  }
  int extent = 0;
  if (g->numx[i] != kLabNone) {
    PartColour c(g, colours, 2);
    extent = qqlb3d(g, a, e, orig, step, side, log, edge, axis_angle, tick_angle);
  }
  if (!blank(name)) {
    PartColour c(g, colours, 3);
    qqnm3d(g, name, a, e, side, log, extent, edge, axis_angle, tick_angle);
  }
}

}  // namespace plk
