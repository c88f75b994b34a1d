// The emblem: a square figure of the library's own design (a frame holding the letters P, I, L
// and A and a bar at the middle of the top and of the bottom edge), hatch-filled and outlined,
// at a page corner or at a given position, in any size and at any angle.
#include <cmath>

#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "devices/device_table.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/emblem.hpp"
#include "pen/areas.hpp"
#include "pen/hatch_fill.hpp"
#include "pen/pen_path.hpp"
#include "text/emblem.hpp"

namespace plk {

namespace {

// The figure on a grid of 52 x 52 units, y downward. Points 1-5 are the frame; the inner figures
// follow, each closed on its own and linked into one chain by the point (9, 9), which lies
// inside the frame and outside every figure. A link is walked there and back, so its two edges
// cancel in the scan-line fill: the chain of all points fills the frame around the figures
// (the letters' counters filled again), the chain from point 8 on fills the figures alone.
constexpr int kPoints = 76;
constexpr signed char kFigure[kPoints][2] = {
    {0, 0},   {52, 0},  {52, 52}, {0, 52},  {0, 0},                                        // 1-5 frame
    {9, 9},   {9, 9},                                                                      // 6-7 link
    {8, 10},  {19, 10}, {21, 11}, {22, 13}, {22, 16}, {21, 18}, {19, 19}, {12, 19},        // 8-19 P
    {12, 24}, {8, 24},  {8, 17},  {8, 10},                                                 //
    {9, 9},                                                                                // 20
    {12, 13}, {17, 13}, {18, 14}, {18, 16}, {12, 16}, {12, 13},                            // 21-26 P's counter
    {9, 9},                                                                                // 27
    {13, 28}, {17, 28}, {17, 42}, {13, 42}, {13, 28},                                      // 28-31 I, 32 closes
    {9, 9},   {9, 9},                                                                      // 33-34
    {30, 10}, {34, 10}, {34, 20}, {44, 20}, {44, 24}, {30, 24}, {30, 17}, {30, 10},        // 35-42 L
    {9, 9},                                                                                // 43
    {36, 31}, {38, 35}, {34, 35}, {36, 31},                                                // 44-47 A's counter
    {9, 9},   {9, 9},   {9, 9},                                                            // 48-50
    {32, 28}, {36, 28}, {40, 28}, {42, 35}, {44, 42}, {40, 42}, {39, 38}, {33, 38},        // 51-62 A
    {32, 42}, {28, 42}, {30, 35}, {32, 28},                                                //
    {9, 9},   {9, 9},                                                                      // 63-64
    {22, 3},  {30, 3},  {30, 6},  {22, 6},  {22, 3},                                       // 65-68 top bar, 69
    {9, 9},                                                                                // 70
    {22, 46}, {30, 46}, {30, 49}, {22, 49}, {22, 46},                                      // 71-74 bottom bar, 75
    {9, 9},                                                                                // 76
};
static_assert(sizeof(kFigure) / sizeof(kFigure[0]) == kPoints);

// The outline pieces of the inner figures: first point (from 1) and number of points.
constexpr int kPieces[kEmblemPieces][2] = {{8, 12}, {21, 6}, {28, 4}, {35, 8}, {44, 4}, {51, 12}, {65, 4}, {71, 4}};

constexpr int kFrameCorners = 4;
constexpr int kFigureFirst = 8;  // the inner figures: points 8-76

// The line routine of the emblem's hatch: the piece turned back from the fill's frame (where
// the lines are horizontal) and drawn solid.
void emblem_line(G_PLAKOR* g, const real* xs, const real* ys) {
  real x[2] = {xs[0], xs[1]}, y[2] = {ys[0], ys[1]};
  trfro2(x, y, 2, -1, 0);
  xline(g, x, y);
}

// Fills n points with lines at 90 degrees, dist apart (absolute plot coordinates).
void hatch(G_PLAKOR* g, const real* px, const real* py, int n, real dist) {
  real x[kPoints], y[kPoints];
  for (int i = 0; i < n; ++i) x[i] = px[i], y[i] = py[i];
  trfro2(x, y, n, 1, 0);
  int links1[kPoints + 1], links2[kPoints + 2];
  real work[kPoints + 1];
  gkwfa(g, n, x, y, dist, links1, kPoints + 1, work, links2, emblem_line);
}

// A closed outline of n points, given in absolute plot coordinates (arealx takes them relative
// to the plot origin).
void outline(G_PLAKOR* g, const real* px, const real* py, int n) {
  real x[kPoints], y[kPoints];
  for (int i = 0; i < n; ++i) {
    x[i] = px[i] - static_cast<real>(g->nx0);
    y[i] = py[i] - static_cast<real>(g->ny0);
  }
  arealx(g, x, y, n);
}

}  // namespace

const int (*emblem_pieces())[2] { return kPieces; }

void emblem_points(int x, int y, int size, real angle, real* px, real* py) {
  const double half = size / 2.0;
  const double cx = x + half, cy = y + half;
  for (int i = 0; i < kPoints; ++i) {
    px[i] = static_cast<real>(kFigure[i][0] * static_cast<double>(size) / 52 - half);
    py[i] = static_cast<real>(kFigure[i][1] * static_cast<double>(size) / 52 - half);
  }
  const double a = static_cast<double>(angle) * kPiFloat / 180;
  trfro2(px, py, kPoints, static_cast<real>(-std::sin(a)), static_cast<real>(std::cos(a)));
  for (int i = 0; i < kPoints; ++i) {
    px[i] = static_cast<real>(px[i] + cx);
    py[i] = static_cast<real>(py[i] + cy);
  }
}

void dqelt(G_PLAKOR* g, int x, int y, int foreground, int background, int size, int fill, real angle) {
  // The hatch lines lie 1 unit apart on screens, 0.4 in WMF and 2 elsewhere.
  const real h = static_cast<real>(device_row(g->ndev).solid_step) / g->xfcuni;
  real px[kPoints], py[kPoints];
  emblem_points(x, y, size, angle, px, py);
  const int before = g->ncolr;
  if (background != 0) {
    qqsclr(g, background);
    hatch(g, px, py, kPoints, h);
    outline(g, px, py, kFrameCorners);
  }
  qqsclr(g, foreground);
  if (fill == 1) hatch(g, px + kFigureFirst - 1, py + kFigureFirst - 1, kPoints - kFigureFirst + 1, h);
  for (const auto& p : kPieces) outline(g, px + p[0] - 1, py + p[0] - 1, p[1]);
  qqsclr(g, before);
}

void qeltpl(G_PLAKOR* g, int icor) {
  int foreground, background;
  if (g->ncqelt == 1) {
    foreground = g->nfgd;
    background = g->nbgd;
  } else if (g->nclrtb == 0) {
    foreground = 1;
    background = 0;
  } else if ((g->nclrtb == 3 || g->nclrtb == 6) && device_can(g, Ability::kGreyScale)) {
    foreground = 255;
    background = 0;
  } else {
    foreground = g->nrclrd[2];
    background = g->nrclrd[3];
  }
  const int s = g->nwpl;
  int x, y;
  if (g->npl == 0) {
    x = g->nxpl + g->nx0;
    y = g->nypl + g->ny0;
  } else {
    switch (icor) {
      case 1: x = 0, y = g->nyres - s + 1; break;
      case 2: x = g->nxres - s + 1, y = g->nyres - s + 1; break;
      case 3: x = g->nxres - s + 1, y = 0; break;
      case 4: x = 0, y = 0; break;
      default: warni1(g, 2, icor); return;
    }
  }
  dqelt(g, x, y, foreground, background, s, g->iqefll, g->xqeang);
}

}  // namespace plk
