// Stand-in for image mode (see image_mode.hpp): image mode cannot be active, so ending it only
// clears its state. The image mode routines replace this file.
#include "raster/image_mode.hpp"

namespace plk {

void imgfin(G_PLAKOR* g) { g->imgopt = 0; }

}  // namespace plk
