// The window layer of a library without a display and without a memory image: windows cannot be
// opened, no memory image is made, and so nothing ever draws here. The raster subsystem replaces
// this file.
#include "raster/window_layer.hpp"

#include "core/messages.hpp"

namespace plk {

int qqwini(G_PLAKOR* g, int, int, int, int, int*, int*, int*, int*, int*, int, int*, int*, int, int) {
  qqprint(g, " <<<< X-Window display cannot be opened!\n");
  return 1;
}
void qqwdrw(G_PLAKOR*, int, int, int) {}
void qqgllin(G_PLAKOR*, real, real, real, real) {}
void qqwclr(G_PLAKOR*, int) {}
void qqwers(G_PLAKOR*) {}
void qqwvlt(G_PLAKOR*, int, const int*) {}
void qqwimg(G_PLAKOR*, int mode, int* status) { *status = mode == 0 ? 1 : 0; }
void qqwfil(G_PLAKOR*, std::FILE*, const char*, int, int* status) { *status = -1; }
void qqwfin(G_PLAKOR*, int) {}
void qqwwincb(G_PLAKOR*) {}
void qqwext(G_PLAKOR*, int*, int*) {}
void qqwfll(G_PLAKOR*, int, int, int, int, int) {}
void qqwpix(G_PLAKOR*, int, int, int) {}
void qqwpol(G_PLAKOR*, const real*, const real*, int, int* status) { *status = 0; }
void qqwsym(G_PLAKOR*, int, int, int, int) {}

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
