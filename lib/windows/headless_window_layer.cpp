// The window layer of a library built without a display (the CMake option PLK_WINDOWS=HEADLESS):
// windows cannot be opened, so nothing ever draws here, the availability questions answer no,
// and there is no screen, window, identifier or cursor input. The X11 window layer takes the
// place of this file.
#include "windows/window_layer.hpp"

#include "core/messages.hpp"

namespace plk {

// ---- Drawing
int qqwini(G_PLAKOR* g, int, int, int, int, int*, int*, int*, int*, int*, int, int*, int*, int, int) {
  qqprint(g, " <<<< X-Window display cannot be opened!\n");
  return 1;
}
void qqwdrw(G_PLAKOR*, int, int, int) {}
void qqwclr(G_PLAKOR*, int) {}
void qqwers(G_PLAKOR*) {}
void qqwvlt(G_PLAKOR*, int, const int*) {}
void qqwimg(G_PLAKOR*, int mode, int* status) { *status = mode == 0 ? 1 : 0; }
void qqwfil(G_PLAKOR*, std::FILE*, const char*, int, int* status) { *status = -1; }
void qqwfin(G_PLAKOR*, int) {}
void qqwwincb(G_PLAKOR*) {}
void qqwext(G_PLAKOR* g, int* code, int* value) { window_layer_option(g, *code, *value); }
void qqwfll(G_PLAKOR*, int, int, int, int, int) {}
void qqwpix(G_PLAKOR*, int, int, int) {}
void qqwpol(G_PLAKOR*, const real*, const real*, int, int* status) { *status = 0; }
void qqwsym(G_PLAKOR*, int, int, int, int) {}
// Extra windows, the new page and image-mode pixels: there is never a window.
void qqwopn(G_PLAKOR*, int, int*, int*, int*, int*, int*, int*, int*, int*, int*) {}
void qqwsel(G_PLAKOR*, int) {}
int qqwcls(G_PLAKOR*, int) { return 0; }
void qqwhid(G_PLAKOR*, int, int) {}
void qqwtit(G_PLAKOR*, const char*) {}
void qqwnpg(G_PLAKOR*) {}
void qqwque(G_PLAKOR*) {}
void qqwmb2(G_PLAKOR*) {}
void qqwftr(G_PLAKOR*, const int*, const int*, int) {}
void qqwwpx(G_PLAKOR*, int, int, int) {}
void qqwrow(G_PLAKOR*, const unsigned char*, int, int, int, int) {}
void qqwrpx(G_PLAKOR*, int, int, int* colour, int) {
  if (colour) *colour = 0;
}
void qqwrdr(G_PLAKOR*, int, int, int, int, unsigned char*, int) {}
bool window_x11_record(WindowLayer*) { return true; }
void window_x11_free(WindowLayer*) {}
void window_flush_lines(WindowLayer*) {}
const WindowSideEntry kWindowSide{window_x11_record, window_x11_free, window_flush_lines};
bool window_raster(G_PLAKOR*, RasterImage*) { return false; }
bool window_image(WindowLayer*, WindowImage*) { return false; }
void window_image_put(WindowLayer*, int, int, const unsigned char*) {}
void window_image_put_index(WindowLayer*, int, int, int) {}
void window_image_get(const WindowLayer*, int, int, unsigned char* rgb) { rgb[0] = rgb[1] = rgb[2] = 0; }
void window_blend_layer(WindowLayer*, int, int, int, int) {}

// ---- Queries and geometry
void qqwchk(int* ok) { *ok = 0; }
void qqwsta(G_PLAKOR*, int slot, int* status) { *status = slot == 0 ? 1 : 0; }
void qqwsbf(G_PLAKOR*) {}
void qqwscr(G_PLAKOR*, int* a, int* b, int* c, int) {
  if (a) *a = 0;
  if (b) *b = 0;
  if (c) *c = 0;
}
int qqwxid(G_PLAKOR*, int) { return -1; }

// ---- Fonts: without a display no system font can be loaded; a malformed name is still told apart.
int qqwfnt(G_PLAKOR*, const char* first, const char* second, int, int, short*, int) {
  return x11_name_halves_valid(first, second) ? 1 : 2;
}
void qqwcha(G_PLAKOR*, int, int, int, int, int) {}
int qqwcln(G_PLAKOR*, int, int) { return 0; }

// ---- Cursor: no window to read input from, so empty lists, positions as they were, code -1.
namespace {
void no_points(int* n, int* iret) {
  if (n) *n = 0;
  if (iret) *iret = 0;
}
}  // namespace
void qqwcu1(G_PLAKOR*, int*, int*, int, int* n, int* iret) { no_points(n, iret); }
void qqwcu2(G_PLAKOR*, int*, int*, int, int* n, int* iret) { no_points(n, iret); }
void qqwcu3(G_PLAKOR*, int*, int*) {}
void qqwcu4(G_PLAKOR*, int*, int*, int* code, int*) {
  if (code) *code = -1;
}
void qqwcu5(G_PLAKOR*, int*, int*, int*, int*) {}
void qqwcu6(G_PLAKOR*, int*, int*, int*, int*) {}
void qqwcu7(G_PLAKOR*, int*, int*, int, int* n, int* iret) { no_points(n, iret); }

void qqscroff(G_PLAKOR*, int, int*, int*, int, int, const int*) {}

// ---- OpenGL
void qqgllin(G_PLAKOR*, real, real, real, real) {}
bool gl_depth(WindowLayer*, int) { return false; }
void gl_triangle(WindowLayer*, const double*, const double*, const double*, const double (*)[3]) {}
void gl_depth_line(WindowLayer*, const double*, const double*, const double*, const unsigned char*) {}
void gl_blending(WindowLayer*, bool) {}

}  // namespace plk
