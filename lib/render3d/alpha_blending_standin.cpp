// Stand-in for the transparency bracket (see alpha_blending.hpp): the nesting is counted, and
// what is drawn inside stays opaque. The 3-D rendering's blending layer replaces this file.
#include "render3d/alpha_blending.hpp"

namespace plk {

void qqalpha(G_PLAKOR* g, int mode) {
  if (mode == 1) ++g->ialpha;
  if (mode == 2 && g->ialpha > 0) --g->ialpha;
}

}  // namespace plk
