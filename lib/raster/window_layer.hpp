// What the plot core asks of the window layer: the windows of the screen devices. Pixel
// coordinates are whole device units with the origin at the upper left. The layer is chosen by
// the CMake option PLK_WINDOWS (lib/raster/headless_window_layer.cpp without a display); the
// memory image is raster/memory_image.hpp, the availability questions raster/window_queries.hpp.
#pragma once
#include <cstdio>

#include "core/gate.hpp"

namespace plk {

// Opens the window of a screen device for a page of w x h plot units; the position, size and
// depth may be changed to those of the real window. 0 when the window is open, 1 when no
// display can be opened (the plot does not start).
int qqwini(G_PLAKOR* g, int ndev, int w, int h, int iwind, int* nx, int* ny, int* nw, int* nh,
           int* ndepth, int iclrmd, int* out1, int* out2, int ix11md, int iopt);
void qqwdrw(G_PLAKOR* g, int x, int y, int pen);  // polyline in pixels: 2 draw, 3 move, 999 end
void qqgllin(G_PLAKOR* g, real x1, real y1, real x2, real y2);  // one OpenGL line
void qqwclr(G_PLAKOR* g, int colour);
void qqwers(G_PLAKOR* g);
void qqwvlt(G_PLAKOR* g, int id, const int* table);
void qqwimg(G_PLAKOR* g, int mode, int* status);  // 0 captures the window, 1 gives it back
void qqwfil(G_PLAKOR* g, std::FILE* stream, const char* name, int mode, int* status);
void qqwfin(G_PLAKOR* g, int code);  // shows the plot and waits as the code says
void qqwwincb(G_PLAKOR* g);          // the user's window callback, if one was registered
// Sets one option of the window layer (code and value by reference); the codes the plot core
// sends are WindowOption.
void qqwext(G_PLAKOR* g, int* code, int* value);
enum WindowOption {
  kWinNoDrawable = 0,    // draw into the library's own window again
  kWinExternalWindow = 1,  // draw into the application's window (value: its X11 identifier)
  kWinExternalPixmap = 2,  // draw into the application's pixmap
  kWinDrawWidget = 5,    // the dialog draw widget of that window (0: none)
  kWinOpacity = 19,      // opacity 0..255 of what is drawn
  kWinBackground = 21,   // background not opaque (1) or opaque (0)
  kWinClipLeft = 11,     // the edges of the clip rectangle in device units
  kWinClipTop = 12,
  kWinClipRight = 13,
  kWinClipBottom = 14,
  kWinLineWidth = 26,    // line width in pixels
  kWinLineCap = 27,      // 0 cut, 1 round, 2 long
  kWinLineJoin = 28,     // 0 sharp, 1 round, 2 truncated
  kWinCallbackArgs = 31, // user callbacks get their arguments by value (1) or address (0)
  kWinTransparentColour = 32,  // the colour that images leave transparent
  kWinClipMode = 33,     // 0 the axis-system rectangle in force, 1 back to the page
  kWinSmoothLines = 34,  // smooth lines on OpenGL windows: 1 off, 2 on
  kWinReset = 99,        // the drawing options back to their defaults
};
// qqwext with a value.
inline void window_option(G_PLAKOR* g, int code, int value) { qqwext(g, &code, &value); }
// The w x h pixel rectangle with the upper-left pixel (x, y), filled in the colour (index or
// explicit value), which becomes the window's drawing colour.
void qqwfll(G_PLAKOR* g, int x, int y, int w, int h, int colour);
void qqwpix(G_PLAKOR* g, int x, int y, int colour);  // one pixel in the colour
// The polygon of n real pixel points filled (even-odd) and outlined in the current colour;
// status 0, or 1 when the storage for the points cannot be had.
void qqwpol(G_PLAKOR* g, const real* x, const real* y, int n, int* status);
// Marker symbol n (0..23) centred at the pixel (x, y), size pixels, in the current colour.
void qqwsym(G_PLAKOR* g, int n, int x, int y, int size);

}  // namespace plk
