// Rectangular map axes: the axis line, ticks and labels placed where each meridian or parallel
// meets the axis line (on CYLI maps linearly), and the name; also as secondary axes anywhere.
#include <algorithm>
#include <cstdlib>

#include "axes/axis_drawing.hpp"
#include "axes/axis_system.hpp"
#include "axes/label_text.hpp"
#include "axes/scaling.hpp"
#include "generated/bodies/text.hpp"
#include "text/text_plot.hpp"
#include "core/numeric.hpp"
#include "pen/pen_path.hpp"
#include "generated/bodies/maps.hpp"
#include "maps/map_label_mode.hpp"
#include "maps/map_pen.hpp"
#include "maps/map_system.hpp"

namespace plk {

namespace {

enum Justification { kJusAuto, kJusLeft, kJusRight, kJusOutward, kJusInward };

// The position along the axis of the meridian (X) or parallel (Y) `value`: the crossing with the
// axis line, or linear on CYLI maps. false when the line does not cross inside the system.
bool along(G_PLAKOR* g, real value, real a, real k, int x, int y, int axis, int* p) {
  if (g->iprojt != 0) return axis == 1 ? xcutmp(g, value, y, p) == 1 : ycutmp(g, value, x, p) == 1;
  const real off = (value - a) * k;
  *p = axis == 1 ? plot_int(static_cast<real>(x) + static_cast<real>(0.5) + off)
                 : plot_int(static_cast<real>(y) + static_cast<real>(0.5) - off);
  return true;
}

}  // namespace

void mrkxmp(G_PLAKOR* g, real a, real b, real orig, real step, int length, int minor, int major, int nticks, int x,
            int y, int tick_position, int axis) {
  if (nticks <= 0) return;
  const real s = step / static_cast<real>(nticks);
  const real k = static_cast<real>(length - 1) / (b - a);
  const long long lo = map_count((orig - a) / s + static_cast<real>(0.0001));
  const long long hi = map_count((b - orig) / s + static_cast<real>(0.0001));
  const int line = axis == 1 ? y : x;
  for (long long i = -lo; i <= hi; ++i) {
    const int len = i % nticks == 0 ? major : minor;
    int p;
    if (g->iprojt != 0) {
      if (!along(g, orig + static_cast<real>(i) * s, a, k, x, y, axis, &p)) continue;
    } else {  // CYLI: the tick positions of the linear axis
      const real off = (orig - a) * k + static_cast<real>(i) * k * s;
      p = axis == 1 ? plot_int(static_cast<real>(x) + static_cast<real>(0.5) + off)
                    : plot_int(static_cast<real>(y) + static_cast<real>(0.5) - off);
    }
    const int from = tick_position == 2 ? line - len / 2 : line;
    if (axis == 1)
      lineqq(g, p, from, p, from + len);
    else
      lineqq(g, from, p, from + len, p);
  }
}

int labxmp(G_PLAKOR* g, real a, real b, real orig, real step, int length, int flag, int x, int y, int axis) {
  const int i = axis - 1;
  const int type = g->numx[i];
  if (type == 0) return 0;
  MapLabelMode mode(g, axis);
  int jus = g->ixljus[i];
  if (type == kLabMyla && jus == kJusAuto) jus = g->nlcn == 1 ? kJusRight : kJusLeft;

  // The label line: the axis line, the label distance and the ticks on the label side.
  int d = (axis == 1 ? y : x) + g->nnumx[i];
  if (g->nticx[i] != 0) {
    if (g->nrvx[i] == 0) d += g->ntic2;
    else if (g->nrvx[i] == 2) d += g->ntic2 / 2;
  }
  long long count = map_count((b - orig) / step + static_cast<real>(0.0001));
  if (g->ixlabc[i] == 1) --count;
  int first, last, stride;
  endpar(static_cast<int>(count), g->ixend[i], &first, &last, &stride);
  if (g->ixdgop[i] == 1 && g->ioptsc[i] == 0) g->ndezx[i] = std::max(jqqdig(orig), jqqdig(step));

  const int h = g->nhchar;
  const bool vertical = g->ixlabt[i] != 0;
  int angle = 0, extent = h;
  if (axis == 1 && vertical) {
    angle = 90;
    extent = maxnuy(g, b, orig, step, 1);
  } else if (axis == 2 && vertical) {
    angle = flag == 1 || g->irvnam == 1 ? 90 : 270;
  } else if (axis == 2) {
    extent = maxnuy(g, b, orig, step, 2);
  }
  // Left-justified labels: LEFT always; OUTW below an X axis and left of a Y axis, INWA above an
  // X axis and right of a Y axis.
  const bool outer_side = (axis == 1) == (flag == 0);
  const bool left_start = jus == kJusLeft || jus == (outer_side ? kJusOutward : kJusInward);
  const real k = static_cast<real>(length - 1) / (b - a);
  char text[81];
  for (long long q = first; q <= last && q - first <= 100000; q += stride) {
    real value = orig + static_cast<real>(q) * step;
    glabxy(g, value, static_cast<int>(q), 0, axis, text, sizeof text);
    if (g->ixlabc[i] == 1) value += step / 2;
    int p;
    if (!along(g, value, a, k, x, y, axis, &p)) continue;
    const int w = nlmess(g, text);
    int px, py;
    if (axis == 1 && !vertical) {  // horizontal longitude labels, centred on p
      px = p - w / 2;
      py = flag == 1 ? d - h : d;
      if (g->ixlabc[i] == 2) px = std::min(std::max(px, x), x + length - w);
    } else if (axis == 1) {  // running upward across the axis, right- or left-justified
      px = plot_int(static_cast<real>(p) - static_cast<real>(h) / 2);
      if (flag == 0) py = left_start ? d + extent : d + w;
      else py = left_start ? d : d - extent + w;
      if (g->ixlabc[i] == 2) px = std::min(std::max(px, x), x + length - h);
    } else if (vertical) {  // latitude labels along the axis, centred on p
      const int half = g->iprojt == 0 ? plot_int(static_cast<real>(y) - static_cast<real>(0.5) -
                                                 (value - a) * k + static_cast<real>(w / 2))
                                      : p + w / 2;
      py = angle == 90 ? half : half - w;
      px = flag == 1 ? d - h : angle == 90 ? d : d + h;
      if (g->ixlabc[i] == 2) {
        if (angle == 90) py = std::max(std::min(py, y), y - length + w);
        else py = std::max(std::min(py, y - w), y - length);
      }
    } else {  // horizontal latitude labels, right- or left-justified
      py = plot_int(static_cast<real>(p) - static_cast<real>(h) / 2);
      if (flag == 1) px = left_start ? d - extent : d - w;
      else px = left_start ? d : d + extent - w;
      if (g->ixlabc[i] == 2) py = std::max(std::min(py, y - h), y - length);
    }
    dtext(g, text, px, py, angle, h);
  }
  return extent;
}

void daxmap(G_PLAKOR* g, real a, real b, real orig, real step, int length, const char* name, int flag, int x, int y,
            int axis) {
  const int i = axis - 1;
  const AxisSide side(g, i, flag);
  if (g->naxx[i] != 0 && g->iaxfrm == 0) axis_line(g, x, y, length, axis);
  {
    PartColour c(g, axis, 1);
    mrkxmp(g, a, b, orig, step, length, g->ntic1, g->ntic2, g->nticx[i], x, y, side.tick_position(), axis);
  }
  int extent;
  {
    PartColour c(g, axis, 2);
    extent = labxmp(g, a, b, orig, step, length, flag, x, y, axis);
  }
  {
    PartColour c(g, axis, 3);
    namex(g, name, length, flag, x, y, extent, axis);
  }
}

// ---- public routines ----------------------------------------------------------------------------

void xaxmap(G_PLAKOR* g, real a, real b, real orig, real step, const char* name, int flag, int ny) {
  if (errmap(g, a, b, g->ya, g->ye)) return;
  ny = jqqyvl(g, ny);
  if (erraxs(g, a, b, orig, step, g->nxl, g->nxa, ny)) return;
  daxmap(g, a, b, orig, step, g->nxl, name, flag, g->nxa, ny, 1);
}

void yaxmap(G_PLAKOR* g, real a, real b, real orig, real step, const char* name, int flag, int nx) {
  if (errmap(g, g->xa, g->xe, a, b)) return;
  if (erraxs(g, a, b, orig, step, g->nyl, nx, g->nya)) return;
  daxmap(g, a, b, orig, step, g->nyl, name, flag, nx, g->nya, 2);
}

}  // namespace plk
