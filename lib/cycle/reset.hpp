// The plot defaults: resall puts back every setting that a plot starts from, reset one group of
// them by keyword, resatt the cycling of curve attributes.
#pragma once
#include "core/gate.hpp"

namespace plk {

// The defaults of every plot; plkini runs it after the device headers are written.
void resall(G_PLAKOR* g);

// The 30 cyclic slots: line styles, the named colours of the current table, shading patterns.
void reset_cyclic_types(G_PLAKOR* g);
void reset_cyclic_colours(G_PLAKOR* g);
void reset_cyclic_patterns(G_PLAKOR* g);

// Number of reset keywords and the k-th of them (0-based), for tests and documentation.
int reset_keyword_count();
const char* reset_keyword(int k);

}  // namespace plk
