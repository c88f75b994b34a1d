// The record's copies of each window's scale, geometry and page (the per-window arrays), kept
// when the plot's own window or an extra window opens and taken back when it is selected again.
#pragma once
#include "core/gate.hpp"

namespace plk {

// The current scale, window position and size and page become window n's copies (n 1..8).
void keep_window(G_PLAKOR* g, int n);

}  // namespace plk
