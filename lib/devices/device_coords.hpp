// Device coordinates of a plot point (plot units, origin already added), in one arithmetic for
// the line dispatch and the filled shapes, so that fills and lines meet.
#pragma once
#include <climits>

#include "core/gate.hpp"
#include "devices/postscript.hpp"

namespace plk {

// The largest plot scaling (sclfac) and PostScript hardware scaling (hwscal) accepted: with it
// the largest page format (DA0L) on the finest device (WMF, 1440 per inch) stays inside 32-bit
// device coordinates, and line widths inside the numbers the writers print. It already makes an
// A4 page three kilometres wide.
inline constexpr double kMaxScaleFactor = 10000;

// Pen codes of the per-point dispatch (xjdraw) and of the path writers behind it: 2 draws to
// the point, 3 moves to it; the writers' own operations add 0 (create the path buffer), 1 (start
// of output), 9 (write the pending path) and 999 (end of plot).
enum PenCode { kPenCreate = 0, kPenStart = 1, kPenDraw = 2, kPenMove = 3, kPenFlush = 9, kPenEnd = 999 };

// Rounds a device coordinate the way the integer devices do (add 0.5, cut toward zero),
// saturated to the int range; NaN gives 0.
inline int jqqdev(double v) {
  const double t = v + 0.5;
  if (!(t == t)) return 0;
  if (t >= 2147483647.0) return INT_MAX;
  if (t <= -2147483647.0) return -INT_MAX;
  return static_cast<int>(t);
}

// Windows, memory image, Java, WMF, EMF and SVG: y downward; a turned page (PORT) exchanges the
// axes.
inline void window_device(const G_PLAKOR* g, real x, real y, real* dx, real* dy) {
  const real s = g->xscf;
  if (g->ipgmod == 1) {
    *dx = y * s;
    *dy = (static_cast<real>(g->nxres) - x) * s;
  } else {
    *dx = x * s;
    *dy = y * s;
  }
}

// PostScript and PDF: y upward; a landscape page exchanges the axes.
inline void page_device(const G_PLAKOR* g, real x, real y, real* dx, real* dy) {
  const real s = g->xscf;
  if (psc_landscape(g)) {
    *dx = y * s;
    *dy = x * s;
  } else {
    *dx = x * s;
    *dy = (static_cast<real>(g->nyres) - y) * s;
  }
}

// IPE: y upward; a turned page exchanges the axes.
inline void ipe_device(const G_PLAKOR* g, real x, real y, real* dx, real* dy) {
  const real s = g->xscf;
  if (g->ipgmod == 1) {
    *dx = y * s;
    *dy = x * s;
  } else {
    *dx = x * s;
    *dy = (static_cast<real>(g->nyres) - y) * s;
  }
}

}  // namespace plk
