// Stand-ins for the dialog layer (see widget_standin.hpp); the dialog subsystem replaces them.
#include "widgets/dialog_layer.hpp"

namespace plk {

int gwgxid(G_PLAKOR*, int) { return -1; }
int qqdcxid(G_PLAKOR*, int) { return 0; }

}  // namespace plk
