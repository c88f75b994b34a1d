// Stand-in for image mode (see image_mode.hpp): on the raster devices the memory image is the
// picture, so image mode starts there and rows go to it; on windows and PostScript or PDF pages
// no picture can be made yet, and image mode does not start. The image mode routines replace
// this file.
#include "devices/device_numbers.hpp"
#include "raster/image_mode.hpp"
#include "raster/memory_image.hpp"

namespace plk {

void imgini(G_PLAKOR* g) {
  if (is_raster(g->ndev)) g->imgopt = 1;
}

void imgfin(G_PLAKOR* g) { g->imgopt = 0; }

void image_mode_row(G_PLAKOR* g, const unsigned char* row, int x, int y, int n) {
  if (g->imgopt == 1 && is_raster(g->ndev)) qqvrow(g, row, x, y, n, g->imagmd == 1 ? 1 : 0);
}

}  // namespace plk
