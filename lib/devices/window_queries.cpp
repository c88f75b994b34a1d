// Answers of a library built without its window layer: no display, nothing on the screen. The
// window layer replaces these when it lands.
#include "devices/window_queries.hpp"

namespace plk {

void qqwchk(int* ok) { *ok = 0; }

void qqwsta(G_PLAKOR*, int slot, int* status) { *status = slot == 0 ? 1 : 0; }

void qqwsbf(G_PLAKOR*) {}

}  // namespace plk
