// sendbf: pending drawing goes to the screen now.
#include "core/pen_path.hpp"
#include "devices/window_queries.hpp"
#include "generated/bodies.hpp"

namespace plk {

// The pen path is drawn first; file devices are not flushed: their output reaches the file at the
// end of the plot.
void sendbf(G_PLAKOR* g) {
  if (g->nlev >= 1 && g->nlev <= 3) qqstrk(g);
  if (g->ndev < 201) qqwsbf(g);
}

}  // namespace plk
