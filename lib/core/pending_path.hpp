// The flush rule: whatever changes how or where lines are drawn (colour, width, clipping, a page
// or window switch, image capture, the end of a plot) first draws what the pen path holds, so that
// every line keeps the settings it was made under. The pen path stands above the device dispatch,
// the windows and image mode, which must follow the rule too: it fills in this entry
// (pen/pen_path.cpp), and they call draw_pending_path.
#pragma once
#include "core/gate.hpp"

namespace plk {

struct PendingPathEntry {
  void (*draw)(G_PLAKOR* g);  // draws the pending path (qqstrk)
};
extern const PendingPathEntry kPendingPath;

inline void draw_pending_path(G_PLAKOR* g) { kPendingPath.draw(g); }

}  // namespace plk
