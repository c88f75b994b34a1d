// The device dispatch: every point and colour reaches its device here, the writer chosen by the
// family of the device's row (a switch: no table of functions, no indirect call per point).
#pragma once
#include <cstdio>

#include "core/gate.hpp"
#include "devices/device_coords.hpp"

namespace plk {

// One point of the pen path in plot units (already clipped): pen 3 moves, pen 2 draws.
void xjdraw(G_PLAKOR* g, real x, real y, int pen);
// xjdraw with pen 2 for the n points of a path, in order: the device is chosen once, and the
// GKSPAK and PostScript writers take the points in one call.
void xjdraw_run(G_PLAKOR* g, const real* x, const real* y, int n);

// Sets the current colour (a table index or an explicit colour 0x01BBGGRR) on every device; the
// pending pen path is drawn first unless the pen path itself is flushing.
void qqsclr(G_PLAKOR* g, int colour);

// The colour table into the palette of a screen or memory-image device.
void shwvlt(G_PLAKOR* g);

// Writes the raster picture as image file `code` (1 TIFF, 2 raw bitmap, 4 PNG, 5 PPM, 6 BMP,
// 7 GIF, 8 PostScript image, 9 PDF image) to the open stream, which stays open. Returns the
// number of the warning it gave (36 a write failed, 53 no memory, 126 compression), else 0.
int qqrfil(G_PLAKOR* g, std::FILE* stream, const char* name, int code);

// The raster of the device for a call that reads it, after the pending path is drawn: a screen's
// raster is its window, captured for the call unless image mode holds it already and given back
// when the capture ends. `ok()` is false (after warning 53) when the window could not be captured.
class RasterCapture {
 public:
  explicit RasterCapture(G_PLAKOR* g);
  ~RasterCapture();
  RasterCapture(const RasterCapture&) = delete;
  RasterCapture& operator=(const RasterCapture&) = delete;
  bool window() const { return window_; }
  bool ok() const { return ok_; }

 private:
  G_PLAKOR* g_;
  bool window_;
  bool captured_ = false;
  bool ok_ = true;
};

}  // namespace plk
