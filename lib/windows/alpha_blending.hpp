// The transparency bracket of raster output: drawing between qqalpha 1 and 2 is blended with the
// alpha value (ivalpha) onto the picture. Without a running z-buffer it goes into an RGBA layer
// of the picture's size (blendmem) that is mixed in at the end of the bracket; with one, the
// depth-tested spans blend every pixel at once. Brackets nest by a count, so only the outermost
// pair acts.
//
// The layer serves the RGBA memory image of the raster devices. On other targets (windows, vector
// pages, index images) a bracket only counts its nesting and drawing stays opaque.
#pragma once
#include "core/gate.hpp"
#include "raster/window_layer_record.hpp"

namespace plk {

void qqalpha(G_PLAKOR* g, int mode);  // 1 begins a bracket, 2 ends one

// The layer switch: mode 1 makes drawing go to the layer (made, transparent, on first use), 2 mixes
// it onto the picture and draws there again, 3 and 4 switch per-pixel blending of the spans on and
// off. *status 1 when the layer cannot be had, else 0.
void qqwabl(G_PLAKOR* g, const int* mode, int* status);

// Mixes the layer onto the memory image inside the box of its touched pixels and marks them
// untouched again; the mode is not used.
void qqBlendImage(WindowLayer* wl, int mode);

// The smallest box (first and last column and row) of layer pixels with an alpha byte other than
// 0; x1 = nwidth, y1 = nheight, x2 = y2 = -1 when there is none.
void qqGetCroppedRect(const WindowLayer* wl, int* x1, int* y1, int* x2, int* y2);

// One colour component c of the picture under a layer component l of alpha a (1..254): it moves
// by (a + 1) / 256 of the way, rounded toward minus infinity.
inline unsigned char blend_component(unsigned char c, unsigned char l, unsigned char a) {
  return static_cast<unsigned char>(c + (((a + 1) * (l - c)) >> 8));
}

// One layer pixel l (red, green, blue, alpha) mixed onto the picture's colour c: an untouched
// layer pixel (alpha 0) leaves it; alpha 255, or with iblndmd 0 a picture pixel still in the
// background colour, takes the layer colour; otherwise each component moves by the rule above.
// The layer pixel is marked untouched afterwards.
inline void blend_layer_pixel(const WindowLayer* wl, unsigned char* l, unsigned char* c) {
  const unsigned char a = l[3];
  if (a == 0) return;
  const unsigned char bg = wl->iwhite && wl->irgba ? 255 : 0;
  if (a == 255 || (wl->iblndmd == 0 && c[0] == bg && c[1] == bg && c[2] == bg)) {
    c[0] = l[0], c[1] = l[1], c[2] = l[2];
  } else {
    for (int k = 0; k < 3; ++k) c[k] = blend_component(c[k], l[k], a);
  }
  l[3] = 0;
}

}  // namespace plk
