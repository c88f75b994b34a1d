// sendbf: pending drawing goes to the screen now.
#include "core/pending_path.hpp"
#include "devices/device_table.hpp"
#include "generated/bodies/files.hpp"
#include "windows/window_layer.hpp"

namespace plk {

// The pen path is drawn first; file devices are not flushed: their output reaches the file at the
// end of the plot.
void sendbf(G_PLAKOR* g) {
  if (g->nlev >= 1 && g->nlev <= 3) draw_pending_path(g);
  if (device_can(g, Ability::kInWindow)) qqwsbf(g);
}

}  // namespace plk
