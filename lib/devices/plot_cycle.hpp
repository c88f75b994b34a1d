// The plot cycle: plkini opens the plot on its device, plkfin ends it. These are its internal
// steps and the texts it writes into headers and the protocol.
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
void dprcol(G_PLAKOR* g, int m);   // the end-of-plot protocol box
void qqlang(G_PLAKOR* g, int mode);  // how user callbacks get their arguments (1 by value)

// The local date "dd.mm.yyyy" and time "hh:mm:ss" of the library clock, in buffers of the
// calling thread that every call overwrites.
const char* dddate();
const char* ddtime();

// Lets the next plot write the usage log again, as in a new process (for tests).
void rearm_usage_log();

}  // namespace plk
