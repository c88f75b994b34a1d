// Smith charts (grafr): the resistance axis on the horizontal diameter and the reactance ticks and
// labels on the outer circle of the reflection-coefficient plane.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "axes/axis_drawing.hpp"
#include "axes/axis_system.hpp"
#include "axes/label_text.hpp"
#include "axes/polar_axes.hpp"
#include "axes/scaling.hpp"
#include "axes/transform.hpp"
#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "text/text_plot.hpp"
#include "generated/bodies/axes.hpp"
#include "generated/bodies/polar.hpp"
#include "generated/bodies/text.hpp"

namespace plk {

namespace {

int round_half(real v) { return plot_int(std::trunc(v + static_cast<real>(0.5))); }

// The resistance axis: the diameter from (x, y) of length len, a tick and a label per value (the
// labels with the Y axis's label type and decimals), and the X name.
void qqxrax(G_PLAKOR* g, const real* values, int n, int x, int y, int len, const char* name) {
  if (g->naxx[0] != 0) {
    PartColour colour(g, 1, 0);
    rvline(g, x, y, x + len - 1, y);
  }
  if (g->nticx[0] > 0) {
    PartColour colour(g, 1, 1);
    const int t = std::abs(g->ntic2);
    int up = 0, down = t;
    if (g->nrvx[0] == 1) up = t, down = 0;
    else if (g->nrvx[0] == 2) up = t / 2, down = t / 2;
    for (int i = 0; i < n; ++i) {
      real p, q;
      qqrel2(g, values[i], 0, &p, &q);
      const int px = round_half(p), py = round_half(q);
      rvline(g, px, py - up, px, py + down);
    }
  }
  int extent = 0;
  if (g->numx[0] != kLabNone) {
    LabelTextMode mode(g, 2, 0);
    PartColour colour(g, 1, 2);
    const int dist = g->nnumx[0] + std::abs(tick_offset(g, 0));
    const bool vertical = g->ixlabt[0] != 0;
    extent = g->nhchar;
    if (vertical) extent = 0;
    char text[81];
    for (int i = 0; i < n; ++i) {
      glabxy(g, values[i], i, 0, 2, text, sizeof text);
      const int l = nlmess(g, text);
      real p, q;
      qqrel2(g, values[i], 0, &p, &q);
      const int px = round_half(p), py = round_half(q);
      if (vertical) {
        extent = std::max(extent, l);
        dtext(g, text, px - g->nhchar / 2, py + dist + l, 90, g->nhchar);
      } else {
        dtext(g, text, px - l / 2, py + dist, 0, g->nhchar);
      }
    }
  }
  PartColour colour(g, 1, 3);
  namex(g, name, g->nxl, 0, x, y, extent, 1);
}

// The reactance ticks and labels on the outer circle: the point of reactance v is the reflection
// coefficient of the impedance (or admittance) 0 + iv. The conversion runs on this record's body
// for every value; a per-value trip through the public gate would convert with whatever record
// the gate finds.
void qqyrax(G_PLAKOR* g, const real* values, int m, int xc, int yc, int r, const char* name) {
  qqyplin(g, xc, yc, r);
  auto angle_of = [g](real v) {
    real gx = 0, gy = 0;
    getrco(g, 0, v, &gx, &gy);
    return static_cast<real>(std::atan2(gy, gx));
  };
  if (g->nticx[1] > 0) {
    PartColour colour(g, 2, 1);
    for (int i = 0; i < m; ++i) qqyptic(g, xc, yc, r, std::abs(g->ntic2), angle_of(values[i]));
  }
  int widest = 0;
  if (g->numx[1] != kLabNone) {
    LabelTextMode mode(g, 2, 0);
    if (g->ixdgop[1] == 1) {
      int digits = -1;
      for (int i = 0; i < m; ++i) digits = std::max(digits, jqqdig(values[i]));
      g->ndezx[1] = digits;
    }
    PartColour colour(g, 2, 2);
    for (int i = 0; i < m; ++i) widest = std::max(widest, qqyplab(g, xc, yc, r, i, values[i], angle_of(values[i])));
  }
  qqypnam(g, xc, yc, r, widest, name);
}

}  // namespace

void grafr(G_PLAKOR* g, const real* xray, int n, const real* yray, int m) {
  if (g->ixlg[0] == 1 || g->ixlg[1] == 1) {
    qqerror(g, 132, "Axis systems must have linear scaling");
    return;
  }
  if (n < 0 || m < 0 || (n > 0 && !xray) || (m > 0 && !yray)) {
    warnin(g, 2);
    return;
  }
  for (int i = 0; i < n; ++i)
    if (!(xray[i] >= 0)) {
      warnin(g, 2);
      return;
    }
  g->nlev = 2;
  g->igraf = 4;
  const int nx = g->nxl, ny = g->nyl;
  const int d = std::min(nx, ny);
  g->nxl = g->nyl = d;
  const real half = static_cast<real>(0.5);
  sxyscl(g, -1, 1, -1, half, -1, 1, -1, half);
  place_circular_system(g, nx, ny, d);
  if (g->inogr == 0) {
    if (g->naxbgd != -1) qqaxsbgd(g);
    sgrafp(g, 1, 0);
    qqxrax(g, xray, n, plot_int(g->xrel), g->nyaorg, d, g->cxnam);
    sgrafp(g, 1, 1);
    qqyrax(g, yray, m, g->nxaorg, g->nyaorg, d / 2, g->cynam);
    qqypfrm(g, g->nxaorg, g->nyaorg, d / 2);
  }
  g->nxl = nx;
  g->nyl = ny;
}

}  // namespace plk
