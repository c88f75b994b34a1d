// Stand-ins for the dialog layer (see widget_standin.hpp); the dialog subsystem replaces them.
#include "widgets/widget_standin.hpp"

namespace plk {

int gwgxid(G_PLAKOR*, int) { return -1; }
int qqdcxid(G_PLAKOR*, int) { return 0; }

// The widget record is the dialog layer's: nothing hangs from the record until it exists.
void qqdfree(G_PLAKOR* g) { g->pwidly = nullptr; }

}  // namespace plk
