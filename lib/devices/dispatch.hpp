// The device dispatch: every point, colour and filled polygon reaches its device here, chosen by
// device-number ranges (no table of device functions, no indirect call per point).
#pragma once
#include <cstdio>

#include "core/gate.hpp"

namespace plk {

// Pen codes of xjdraw and of the path writers behind it: 2 draws to the point, 3 moves to it;
// the writers' own operations add 0 (create the path buffer), 1 (start of output), 9 (write
// the pending path) and 999 (end of plot).
enum PenCode { kPenCreate = 0, kPenStart = 1, kPenDraw = 2, kPenMove = 3, kPenFlush = 9, kPenEnd = 999 };

// One point of the pen path in plot units (already clipped): pen 3 moves, pen 2 draws.
void xjdraw(G_PLAKOR* g, real x, real y, int pen);

// Sets the current colour (a table index or an explicit colour 0x01BBGGRR) on every device; the
// pending pen path is drawn first unless the pen path itself is flushing.
void qqsclr(G_PLAKOR* g, int colour);

// A filled polygon of n points relative to the plot origin (WMF and EMF only).
void xjpoly(G_PLAKOR* g, const real* x, const real* y, int n);

// The colour table into the palette of a screen or memory-image device.
void shwvlt(G_PLAKOR* g);

// Writes the raster picture as image file `code` (1 TIFF, 2 raw bitmap, 4 PNG, 5 PPM, 6 BMP,
// 7 GIF, 8 PostScript image, 9 PDF image) to the open stream, or the named file for code 2.
void qqrfil(G_PLAKOR* g, std::FILE* stream, const char* name, int code);

// Rounds a device coordinate the way the integer devices do (add 0.5, cut toward zero),
// saturated to the int range; NaN gives 0.
int jqqdev(double v);

}  // namespace plk
