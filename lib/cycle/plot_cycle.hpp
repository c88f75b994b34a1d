// The plot cycle: plkini opens the plot on its device, plkfin ends it. These are its internal
// steps.
#pragma once
#include "core/gate.hpp"

namespace plk {

void defvar(G_PLAKOR* g);          // page size in plot units and the page-dependent defaults
void plki01(G_PLAKOR* g);          // screen devices: the window and its scaling
void plki02(G_PLAKOR* g);          // file devices: file name, line buffer, plot file
void plki03(G_PLAKOR* g);          // file devices: colour depth, device factor xscf, header
void qqlang(G_PLAKOR* g, int mode);  // how user callbacks get their arguments (1 by value)

}  // namespace plk
