// Pixel, row and block access of the memory image: the writes of image mode and of the image
// readers (with the transparent colour), and the reads of the image writers and image mode.
#include <cstring>

#include "images/image_store.hpp"
#include "raster/memory_image.hpp"
#include "raster/memory_pixels.hpp"
#include "raster/palette.hpp"

namespace plk {

namespace {

bool transparent_rgb(const WindowLayer* wl, const unsigned char* rgb) {
  return wl->itrpclr != -1 && rgb[0] == wl->itrprgb[0] && rgb[1] == wl->itrprgb[1] && rgb[2] == wl->itrprgb[2];
}

void put_rgb(WindowLayer* wl, unsigned char* p, const unsigned char* rgb) {
  if (wl->irgba) {
    p[0] = rgb[0];
    p[1] = rgb[1];
    p[2] = rgb[2];
    p[3] = wl->ivalpha;
  } else {
    p[0] = static_cast<unsigned char>(qqGetIndex(wl, rgb[0], rgb[1], rgb[2]));
  }
}

void put_index(WindowLayer* wl, unsigned char* p, unsigned k) {
  if (wl->irgba) {
    p[0] = wl->palred[k];
    p[1] = wl->palgreen[k];
    p[2] = wl->palblue[k];
    p[3] = wl->ivalpha;
  } else {
    p[0] = static_cast<unsigned char>(k);
  }
}

bool has_image(const WindowLayer* wl) { return wl && wl->pixmem; }

// The nearest palette entry of a colour, searched again only when the colour changes: runs of
// one colour are the rule in images, and the search covers up to 256 entries.
struct NearestEntry {
  const WindowLayer* wl;
  int key = -1, index = 0;
  int operator()(int r, int g, int b) {
    const int k = r << 16 | g << 8 | b;
    if (k != key) key = k, index = qqGetIndex(wl, r, g, b);
    return index;
  }
};

}  // namespace

void qqvwpx(G_PLAKOR* g, int x, int y, int colour) {
  WindowLayer* wl = window_layer(g);
  if (!has_image(wl)) return;
  qqFlushBuffer(wl, 0);
  if (!image_box(wl).contains(x, y)) return;
  unsigned char* p = pixel_at(wl, x, y);
  if (is_explicit_colour(colour)) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(value_red(colour)),
                                  static_cast<unsigned char>(value_green(colour)),
                                  static_cast<unsigned char>(value_blue(colour))};
    if (!transparent_rgb(wl, rgb)) put_rgb(wl, p, rgb);
    return;
  }
  const int k = colour_index(colour);
  if (wl->itrpclr != -1 && k == wl->itrpclr) return;
  put_index(wl, p, static_cast<unsigned>(k));
}

void qqDrawRow(WindowLayer* wl, const unsigned char* row, int x, int y, int n, int rgb) {
  unsigned char* p = pixel_at(wl, x, y);
  const int step = wl->irgba ? 4 : 1;
  if (rgb) {
    NearestEntry nearest{wl};
    for (int i = 0; i < n; ++i, row += 3, p += step) {
      if (transparent_rgb(wl, row)) continue;
      if (wl->irgba)
        put_rgb(wl, p, row);
      else
        p[0] = static_cast<unsigned char>(nearest(row[0], row[1], row[2]));
    }
    return;
  }
  for (int i = 0; i < n; ++i, p += step)
    if (wl->itrpclr == -1 || row[i] != wl->itrpclr) put_index(wl, p, row[i]);
}

void qqvrow(G_PLAKOR* g, const unsigned char* row, int x, int y, int n, int rgb) {
  WindowLayer* wl = window_layer(g);
  if (!has_image(wl) || !row || n < 1) return;
  qqFlushBuffer(wl, 0);
  // Only the part of the row inside the image is drawn.
  if (!image_box(wl).has_row(y) || x >= wl->nwidth) return;
  if (x < 0) {
    if (n <= -x) return;
    row += static_cast<long>(-x) * (rgb ? 3 : 1);
    n += x;
    x = 0;
  }
  if (n > wl->nwidth - x) n = wl->nwidth - x;
  qqDrawRow(wl, row, x, y, n, rgb);
}

void qqvrpx(G_PLAKOR* g, int x, int y, int* value, int rgb) {
  *value = 0;
  WindowLayer* wl = window_layer(g);
  if (!has_image(wl)) return;
  qqFlushBuffer(wl, 0);
  if (!image_box(wl).contains(x, y)) return;
  const unsigned char* p = pixel_at(wl, x, y);
  if (rgb) {
    if (wl->irgba)
      *value = explicit_colour(p[0], p[1], p[2]);
    else
      *value = explicit_colour(wl->palred[p[0]], wl->palgreen[p[0]], wl->palblue[p[0]]);
  } else {
    *value = wl->irgba ? qqGetIndex(wl, p[0], p[1], p[2]) : p[0];
  }
}

void qqvrdr(G_PLAKOR* g, unsigned char* buffer, int x, int y, int n, int nrows, int rgb) {
  WindowLayer* wl = window_layer(g);
  if (!has_image(wl) || !buffer || n < 1) return;
  qqFlushBuffer(wl, 0);
  const int rows = nrows < 0 ? -nrows : nrows;
  const PixelBox box = image_box(wl);
  NearestEntry nearest{wl};
  for (int i = 0; i < rows; ++i) {
    const int yy = nrows >= 0 ? y + i : y - i;
    for (int k = 0; k < n; ++k) {
      const int xx = x + k;
      // The callers keep the block inside the image; a pixel outside reads as zeros.
      if (!box.contains(xx, yy)) {
        std::memset(buffer, 0, rgb ? 3 : 1);
        buffer += rgb ? 3 : 1;
        continue;
      }
      const unsigned char* p = pixel_at(wl, xx, yy);
      if (rgb) {
        if (wl->irgba) {
          buffer[0] = p[0];
          buffer[1] = p[1];
          buffer[2] = p[2];
        } else {
          buffer[0] = wl->palred[p[0]];
          buffer[1] = wl->palgreen[p[0]];
          buffer[2] = wl->palblue[p[0]];
        }
        buffer += 3;
      } else {
        *buffer++ = wl->irgba ? static_cast<unsigned char>(nearest(p[0], p[1], p[2])) : p[0];
      }
    }
  }
}

// The memory image's pixel rows for the pictures of the image store.
const PixelRows kMemoryRows{
    [](G_PLAKOR* g, const unsigned char* rgb, int x, int y, int n) { qqvrow(g, rgb, x, y, n, 1); },
    [](G_PLAKOR* g, unsigned char* rgb, int x, int y, int n) { qqvrdr(g, rgb, x, y, n, 1, 1); },
    [](G_PLAKOR* g) { return qqvptr(g) != nullptr; },
};

}  // namespace plk
