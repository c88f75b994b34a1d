// The window-layer record: creation, reset, the record's share of the window options, and the
// release of everything that hangs from it.
#include "raster/window_layer_record.hpp"

#include <cstdio>
#include <cstdlib>

#include "raster/memory_image.hpp"
#include "raster/palette.hpp"

namespace plk {

namespace {

// The window layer cannot work without its records: the program ends, with a failure status.
[[noreturn]] void no_memory() { die(" <<<< Not enough memory for windows output!\n"); }

// The transparent colour: an explicit colour keeps its red, green and blue and is replaced by the
// nearest palette index; an index takes its palette colour.
void transparent_colour(WindowLayer* wl, int value) {
  wl->itrpclr = value;
  if (value == -1) return;
  unsigned char rgb[3];
  colour_rgb(wl, value, rgb);
  wl->itrprgb[0] = rgb[0];
  wl->itrprgb[1] = rgb[1];
  wl->itrprgb[2] = rgb[2];
  wl->itrpclr = is_explicit_colour(value) ? qqGetIndex(wl, rgb[0], rgb[1], rgb[2]) : colour_index(value);
}

// Pending lines of the memory image go out before a setting changes how lines are drawn; a window
// flushes its own before it hands the option on.
void flush(WindowLayer* wl) {
  if (!wl->iswin) qqFlushBuffer(wl, 0);
}

}  // namespace

WindowLayer* qqInitGlobalVar(WindowLayer* record, int type) {
  WindowLayer* wl = record;
  if (type == kLayerWithX11 || type == kLayerOnly) {
    wl = static_cast<WindowLayer*>(std::calloc(1, sizeof(WindowLayer)));
    if (!wl) no_memory();
    wl->icbref = 1;  // the drawing defaults follow from qqResetGlobalVar below
  }
  if (wl && (type == kLayerWithX11 || type == kLayerAddX11) && !wl->px11) {
    if (!kWindowSide.make(wl)) no_memory();
  }
  // A record that gains its X11 side keeps what was set in it (options, callbacks, palette).
  if (wl && type != kLayerAddX11) qqResetGlobalVar(wl);
  return wl;
}

X11Window* qqResetGlobalVar(WindowLayer* wl) {
  wl->ihlnmd = 0;
  wl->icodfl = 0;
  wl->ivalpha = 255;
  wl->zbfeps = 0.001f;
  wl->iblndmd = 1;
  wl->itrpclr = -1;
  wl->iwincb = 0;
  wl->cbproj = nullptr;
  wl->cbpie = nullptr;
  wl->cbwin = nullptr;
  wl->nlnwpx = 1;
  wl->ilincap = 2;
  wl->ilinjoin = 2;
  return wl->px11;
}

WindowLayer* window_layer_made(G_PLAKOR* g) {
  if (!g->pwinly) g->pwinly = qqInitGlobalVar(nullptr, kLayerOnly);
  return window_layer(g);
}

void window_layer_option(G_PLAKOR* g, int code, int value) {
  WindowLayer* wl = window_layer_made(g);
  switch (code) {
    case kWinLighting:
      wl->ihlnmd = static_cast<unsigned char>(value);
      break;
    case kWinClipLeft:
      flush(wl);
      wl->nclipx1 = value;
      break;
    case kWinClipTop:
      wl->nclipy1 = value;
      break;
    case kWinClipRight:
      wl->nclipx2 = value;
      break;
    case kWinClipBottom:
      wl->nclipy2 = value;
      break;
    case kWinFineDepth:
      wl->zbfeps = 0.00001f;
      break;
    case kWinNormalDepth:
      wl->zbfeps = 0.001f;
      break;
    case kWinAlpha:
      wl->ivalpha = static_cast<unsigned char>(value);
      break;
    case kWinBackground:
      wl->iblndmd = static_cast<unsigned char>(1 - value);
      break;
    case kWinLineWidth:
      flush(wl);
      wl->nlnwpx = value < 1 ? 1 : value;
      break;
    case kWinLineCap:
      flush(wl);
      wl->ilincap = value;
      break;
    case kWinLineJoin:
      flush(wl);
      wl->ilinjoin = value;
      break;
    case kWinCallbackArgs:
      wl->icbref = value == 0 ? 1 : 0;
      break;
    case kWinTransparentColour:
      transparent_colour(wl, value);
      break;
    case kWinClipMode:
      flush(wl);
      wl->iclip = value == 1 ? 0 : 1;
      break;
    case kWinSmoothLines:
      wl->iantial = static_cast<unsigned char>(value - 1);
      break;
    case kWinReset:
      qqResetGlobalVar(wl);
      break;
    default:
      break;
  }
}

void qqwfree(G_PLAKOR* g) {
  if (!g) return;
  WindowLayer* wl = window_layer(g);
  if (!wl) return;
  kWindowSide.free(wl);  // windows, pixmaps, display and the X11 side
  std::free(wl->pixmem);
  std::free(wl->blendmem);
  std::free(wl->pzbuf);
  std::free(wl->glrowbuf);
  kRecordFonts.release(wl);
  std::free(wl);
  g->pwinly = nullptr;
}

}  // namespace plk
