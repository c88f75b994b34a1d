// The transparency bracket and its blending layer (see alpha_blending.hpp).
#include "windows/alpha_blending.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/messages.hpp"
#include "core/pending_path.hpp"
#include "devices/device_table.hpp"
#include "raster/memory_image.hpp"
#include "windows/window_layer.hpp"

namespace plk {

namespace {

enum LayerMode { kToLayer = 1, kFromLayer = 2, kSpansBlend = 3, kSpansOpaque = 4 };
constexpr std::int64_t kMaxLayerBytes = std::int64_t{1} << 32;

// The layer serves an RGBA memory image and the windows (whose layer is RGBA whatever their
// screen); index images draw opaque inside a bracket.
bool layer_target(const WindowLayer* wl) {
  if (!wl || wl->nwidth <= 0 || wl->nheight <= 0) return false;
  return wl->iswin ? true : wl->pixmem && wl->irgba;
}

// The layer of the image's size, made on first use: transparent white on an unfilled page, else
// all bytes 0. False without memory.
bool layer_made(WindowLayer* wl) {
  if (wl->blendmem) return true;
  const std::int64_t n = wl->nrowbytes * std::int64_t{wl->nheight};
  if (wl->nrowbytes < 4 * std::int64_t{wl->nwidth} || n > kMaxLayerBytes) return false;
  auto* p = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(n)));
  if (!p) return false;
  if (wl->iwhite) {
    std::memset(p, 255, static_cast<std::size_t>(n));
    for (int y = 0; y < wl->nheight; ++y) {
      unsigned char* row = p + y * wl->nrowbytes;
      for (int x = 0; x < wl->nwidth; ++x) row[4 * x + 3] = 0;
    }
  } else {
    std::memset(p, 0, static_cast<std::size_t>(n));
  }
  wl->blendmem = p;
  return true;
}

}  // namespace

void qqGetCroppedRect(const WindowLayer* wl, int* x1, int* y1, int* x2, int* y2) {
  *x1 = wl->nwidth;
  *y1 = wl->nheight;
  *x2 = *y2 = -1;
  if (!wl->blendmem) return;
  for (int y = 0; y < wl->nheight; ++y) {
    const unsigned char* row = wl->blendmem + y * wl->nrowbytes;
    bool touched = false;
    for (int x = 0; x < wl->nwidth; ++x)
      if (row[4 * x + 3] != 0) {
        touched = true;
        if (x < *x1) *x1 = x;
        if (x > *x2) *x2 = x;
      }
    if (touched) {
      if (*y1 == wl->nheight) *y1 = y;
      *y2 = y;
    }
  }
}

void qqBlendImage(WindowLayer* wl, int) {
  if (!layer_target(wl) || !wl->blendmem) return;
  int x1, y1, x2, y2;
  qqGetCroppedRect(wl, &x1, &y1, &x2, &y2);
  if (x1 > x2 || y1 > y2) return;
  if (wl->iswin) return window_blend_layer(wl, x1, y1, x2, y2);
  for (int y = y1; y <= y2; ++y) {
    unsigned char* l = wl->blendmem + y * wl->nrowbytes + 4 * x1;
    unsigned char* c = wl->pixmem + y * wl->nrowbytes + 4 * x1;
    for (int x = x1; x <= x2; ++x, l += 4, c += 4) {
      const unsigned char a = l[3];
      if (a == 0) continue;
      blend_layer_pixel(wl, l, c);
      c[3] = a;
    }
  }
}

void qqwabl(G_PLAKOR* g, const int* mode, int* status) {
  *status = 0;
  WindowLayer* wl = window_layer(g);
  if (!wl) return;
  switch (*mode) {
    case kToLayer:
      if (!layer_target(wl)) return;
      if (wl->iswin) {
        window_flush_lines(wl);
        if (!wl->blendmem) {
          wl->nrowbytes = std::int64_t{wl->nwidth} * 4;
          wl->irgba = 1;
        }
      } else {
        qqFlushBuffer(wl, 0);
      }
      if (!layer_made(wl)) {
        *status = 1;
        return;
      }
      if (wl->iswin) {
        // The memory-image routines draw the bracket: the layer stands in as their image, in
        // the window's colour of the moment.
        wl->pixmem = wl->blendmem;
        qqvclr(g, g->ncolr);
      }
      wl->pixels = wl->blendmem;
      wl->itargsv = wl->itarget;
      wl->itarget = 2;
      return;
    case kFromLayer:
      if (wl->itarget != 2) return;
      qqFlushBuffer(wl, 0);
      qqBlendImage(wl, 0);
      if (wl->iswin) wl->pixmem = nullptr;  // a window has no memory image of its own
      wl->pixels = wl->pixmem;
      wl->itarget = wl->itargsv;
      return;
    case kSpansBlend:
      wl->iblend = 1;
      gl_blending(wl, true);
      return;
    case kSpansOpaque:
      wl->iblend = 0;
      gl_blending(wl, false);
      return;
    default:
      return;
  }
}

void qqalpha(G_PLAKOR* g, int mode) {
  if (mode == 1) {
    if (g->ialpha > 0) {
      ++g->ialpha;
      return;
    }
    draw_pending_path(g);
    const int m = g->izbfop ? kSpansBlend : kToLayer;
    int status = 0;
    qqwabl(g, &m, &status);
    if (status != 0) return warnin(g, 53);
    g->ialpha = 1;
    g->ndvold = g->ndev;
    // On a screen the bracket's drawing takes the memory-image path of the devices, into the layer.
    if (m == kToLayer && device_can(g, Ability::kInWindow) && window_layer(g)->itarget == 2) g->ndev = kLayerDevice;
    return;
  }
  if (mode != 2 || g->ialpha <= 0) return;
  if (g->ialpha > 1) {
    --g->ialpha;
    return;
  }
  draw_pending_path(g);
  // The bracket ends as it began: a layer opened before a z-buffer started is still mixed in.
  const WindowLayer* wl = window_layer(g);
  const int m = wl && wl->itarget == 2 ? kFromLayer : kSpansOpaque;
  int status = 0;
  qqwabl(g, &m, &status);
  g->ialpha = 0;
  g->ndev = g->ndvold;
}

}  // namespace plk
