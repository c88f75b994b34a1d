// Pixel access of the memory image for its drawing routines (lines, fills, symbols, bitmap
// characters, the depth-tested spans): the boxes that bound drawing, and the writes of a colour
// resolved once for the image's pixel layout. No routine here tests anything per pixel that the
// caller has not asked for.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "raster/window_layer_record.hpp"

namespace plk {

// An inclusive pixel rectangle; empty when x1 > x2 or y1 > y2.
struct PixelBox {
  int x1, y1, x2, y2;
  bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  bool has_row(int y) const { return y >= y1 && y <= y2; }
  bool has_column(int x) const { return x >= x1 && x <= x2; }
  bool empty() const { return x1 > x2 || y1 > y2; }
};

// The whole image.
inline PixelBox image_box(const WindowLayer* wl) { return {0, 0, wl->nwidth - 1, wl->nheight - 1}; }
// The clip rectangle as far as it lies inside the image: nothing outside the image is drawn,
// whatever the clip rectangle says.
inline PixelBox clip_box(const WindowLayer* wl) {
  return {std::max(wl->nclipx1, 0), std::max(wl->nclipy1, 0), std::min(wl->nclipx2, wl->nwidth - 1),
          std::min(wl->nclipy2, wl->nheight - 1)};
}

// A colour as the image's pixels hold it: the index byte, or red, green, blue and alpha.
struct PixelColour {
  unsigned char index;
  unsigned char rgba[4];
};

// The current colour of the record (iclrind; ired, igreen, iblue with ivalpha).
inline PixelColour current_colour(const WindowLayer* wl) {
  return {wl->iclrind, {wl->ired, wl->igreen, wl->iblue, wl->ivalpha}};
}
// A colour value for this image: explicit colours keep their red, green and blue (RGBA) or take
// the nearest palette index; indexes take their palette colour (RGBA).
PixelColour resolve_colour(const WindowLayer* wl, int colour);

inline unsigned char* pixel_at(const WindowLayer* wl, int x, int y) {
  return wl->pixels + static_cast<std::int64_t>(y) * wl->nrowbytes + static_cast<std::int64_t>(x) * (wl->irgba ? 4 : 1);
}

// One pixel, the layout chosen at compile time (the line routines) or by the record.
template <bool Rgba>
inline void put_pixel(const WindowLayer* wl, int x, int y, const PixelColour& c) {
  if constexpr (Rgba) {
    std::memcpy(wl->pixels + static_cast<std::int64_t>(y) * wl->nrowbytes + static_cast<std::int64_t>(x) * 4, c.rgba, 4);
  } else {
    wl->pixels[static_cast<std::int64_t>(y) * wl->nrowbytes + x] = c.index;
  }
}
inline void put_pixel(const WindowLayer* wl, int x, int y, const PixelColour& c) {
  if (wl->irgba)
    put_pixel<true>(wl, x, y, c);
  else
    put_pixel<false>(wl, x, y, c);
}

// Pixels x1..x2 of row y (both inclusive, inside the image, x1 <= x2).
template <bool Rgba>
inline void put_span(const WindowLayer* wl, int y, int x1, int x2, const PixelColour& c) {
  if constexpr (Rgba) {
    unsigned char* p = pixel_at(wl, x1, y);
    for (int x = x1; x <= x2; ++x, p += 4) std::memcpy(p, c.rgba, 4);
  } else {
    std::memset(wl->pixels + static_cast<std::int64_t>(y) * wl->nrowbytes + x1, c.index,
                static_cast<std::size_t>(x2 - x1 + 1));
  }
}
inline void put_span(const WindowLayer* wl, int y, int x1, int x2, const PixelColour& c) {
  if (wl->irgba)
    put_span<true>(wl, y, x1, x2, c);
  else
    put_span<false>(wl, y, x1, x2, c);
}

// The span x1..x2 of row y cut to a box (nothing when it misses the box).
inline void put_span_in(const WindowLayer* wl, const PixelBox& box, int y, long long x1, long long x2,
                        const PixelColour& c) {
  if (!box.has_row(y)) return;
  if (x1 > x2) std::swap(x1, x2);
  if (x1 < box.x1) x1 = box.x1;
  if (x2 > box.x2) x2 = box.x2;
  if (x1 <= x2) put_span(wl, y, static_cast<int>(x1), static_cast<int>(x2), c);
}

// The offset of the k-th extra pixel or run of a wide line (k = 1, 2, ...): +1, -1, +2, -2, ...
inline int width_offset(int k) { return (k & 1) ? (k + 1) / 2 : -((k + 1) / 2); }

}  // namespace plk
