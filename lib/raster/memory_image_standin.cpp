// Stand-ins for the memory image and the raster image writers, until the raster subsystem
// builds them: no memory image is made (a raster device does not start), so nothing ever draws
// here, and no image file can be written.
#include "raster/memory_image.hpp"

namespace plk {

void qqvini(G_PLAKOR*, int, int, int*, int*, int, int, int, int* status) { *status = 1; }
void qqvdrw(G_PLAKOR*, int, int, int) {}
void qqvclr(G_PLAKOR*, int) {}
void qqvers(G_PLAKOR*) {}
void qqvvlt(G_PLAKOR*, int, const int*) {}
void qqvfil(G_PLAKOR*, std::FILE*, const char*, int, int* status) { *status = -1; }
void qqvfin(G_PLAKOR*) {}
void qqvfll(G_PLAKOR*, int, int, int, int, int) {}
void qqvpix(G_PLAKOR*, int, int, int) {}
void qqvpol(G_PLAKOR*, const real*, const real*, int, int* status) { *status = 0; }
void qqvsym(G_PLAKOR*, int, int, int, int) {}

int qqpimg(G_PLAKOR*, int, std::FILE*, int, int, int, int, int) { return -1; }

}  // namespace plk
