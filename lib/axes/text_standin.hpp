// Stand-in for the text layer, which is not built yet: texts measure nothing and draw nothing.
// The text layer replaces this file; its callers then call nlmess, qqgmsg and dtext directly.
#pragma once
#include "core/gate.hpp"

namespace plk {

int nlmess(G_PLAKOR* g, const char* text);
void qqgmsg(G_PLAKOR* g, const char* text, int* height, int* depth, int* length);
void dtext(G_PLAKOR* g, const char* text, int x, int y, int angle, int height);
void height(G_PLAKOR* g, int n);

}  // namespace plk
