// The window geometry of a library without a display: no screen, no window, no identifiers. The
// window layer replaces this file.
#include "windows/window_geometry.hpp"

namespace plk {

void qqwscr(G_PLAKOR*, int* a, int* b, int* c, int) {
  if (a) *a = 0;
  if (b) *b = 0;
  if (c) *c = 0;
}

int qqwxid(G_PLAKOR*, int) { return -1; }

}  // namespace plk
