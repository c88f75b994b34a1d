// The plot cycle: plkini opens the plot on its device, plkfin ends it. These are its internal
// steps.
#pragma once
#include "core/gate.hpp"

namespace plk {

// The largest plot scaling (sclfac) and PostScript hardware scaling (hwscal) accepted: with it
// the largest page format (DA0L) on the finest device (WMF, 1440 per inch) stays inside 32-bit
// device coordinates, and line widths inside the numbers the writers print. It already makes an
// A4 page three kilometres wide.
inline constexpr double kMaxScaleFactor = 10000;

void defvar(G_PLAKOR* g);          // page size in plot units and the page-dependent defaults
void plki01(G_PLAKOR* g);          // screen devices: the window and its scaling
void plki02(G_PLAKOR* g);          // file devices: file name, line buffer, plot file
void plki03(G_PLAKOR* g);          // file devices: colour depth, device factor xscf, header
void qqlang(G_PLAKOR* g, int mode);  // how user callbacks get their arguments (1 by value)

// Writes the pending line, flushes and closes the plot file; a failed write or close (a full
// disk) is reported with warning 36.
void close_plot_file(G_PLAKOR* g);
// A failed start after the plot file was created, or a file that its writer could not complete:
// nothing of it stays behind.
void abandon_plot_file(G_PLAKOR* g);

}  // namespace plk
