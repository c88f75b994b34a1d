// The window-layer record: the raster side of one plotting context, hung from the record's
// pwinly. It serves the windows of the screen devices and the memory image of the raster devices
// and of image mode alike: palette, current colour, clip rectangle, line settings, the memory
// image itself, z-buffer, blending layer, user callbacks and the bitmap fonts live here, so
// that one set of drawing routines serves both. The X11 side (display, windows, colour map)
// hangs from px11 and is made only by the X11 window layer.
#pragma once
#include <cstdint>

#include "core/gate.hpp"

namespace plk {

struct X11Window;  // the X11 side of the record, made by the X11 window layer
struct BdfFont;    // a parsed bitmap font (text/bdf_font.hpp)

inline constexpr int kPenPoints = 100;  // the polyline buffer of the memory image
inline constexpr int kBdfSlots = 12;    // the bitmap font files

struct WindowLayer {
  X11Window* px11;           // NULL until something needs X11
  void** pwpxtab;            // widget pixmap entries (valid while nwpx > 0)
  float* pzbuf;              // z-buffer, one float per pixel (valid while izbuf is set)
  BdfFont* pbdfcur;          // bitmap font in use by the text layer
  BdfFont* pbdfont[kBdfSlots];  // bitmap fonts loaded so far (element k valid while ibdfld[k])
  unsigned char* pixels;     // first byte of the top row of the drawing target
  unsigned char* pixmem;     // the memory image block; NULL when there is none
  unsigned char* blendmem;   // RGBA layer of alpha blending, of the image's size
  unsigned char* glrowbuf;   // row buffer of the OpenGL window
  void (*cbproj)(double*, double*);  // user callbacks (projection, pie segment, window size)
  void (*cbpie)();
  void (*cbwin)();
  std::int32_t nwinx, nwiny;     // screen position of the current window
  std::int32_t nwidth, nheight;  // size of the drawing surface in pixels
  std::int32_t nclipx1, nclipy1, nclipx2, nclipy2;  // clip rectangle, inclusive
  std::int32_t nwdepth;          // colour depth of the window device
  std::int64_t nrowbytes;        // bytes from one memory image row to the next
  std::int32_t icodfl;           // character coding flag of the window font
  std::int32_t itrpclr;          // transparent colour of pixel writes: -1 none, else an index
  std::int32_t nwpx;             // entries of pwpxtab
  std::int32_t iwincb;           // window number waiting for the window callback, 0 none
  std::int32_t nlnwpx;           // line width in pixels
  std::int32_t ilincap;          // 0 butt, 1 round, 2 square
  std::int32_t ilinjoin;         // 0 miter, 1 round, 2 bevel
  std::int32_t ixpen[kPenPoints], iypen[kPenPoints];  // buffered polyline of the memory image
  std::int32_t npen;             // buffered points
  std::int32_t iclrval;          // colour value given last to the memory image
  float zbfeps;                  // depth tolerance of the z-buffer tests
  unsigned char itrprgb[3];      // red, green, blue of the transparent colour
  unsigned char iwhite;          // the page is not filled: RGBA images start white, alpha 0
  signed char ipalmd;            // palette mode: the colour table id loaded
  unsigned char palred[256], palgreen[256], palblue[256];  // the palette
  unsigned char iswin;           // the record serves a window device
  unsigned char iximage;         // the window is held as a captured X image
  unsigned char iclrind;         // current colour as palette index
  unsigned char ired, igreen, iblue;  // current colour
  unsigned char ivalpha;         // alpha byte of RGBA pixels
  unsigned char itarget;         // 0 window, 1 memory image, 2 alpha-blending layer
  unsigned char itargsv;         // itarget saved while blending runs
  unsigned char iblndmd;         // 1 mixes every touched pixel, 0 replaces background pixels
  unsigned char ipenmv;          // the polyline buffer holds only its start point
  unsigned char icbref;          // user callbacks get their arguments by address
  unsigned char iclip;           // clipping of lines to the clip rectangle
  unsigned char iopengl;         // the window is an OpenGL window
  unsigned char ihlnmd;          // lighting switch of the depth-tested spans
  unsigned char izbuf;           // z-buffer in use
  unsigned char iblend;          // per-pixel blending of the depth-tested spans
  unsigned char iantial;         // antialiased lines in RGBA mode
  unsigned char irgba;           // 4 bytes RGBA per pixel, else 1 byte palette index
  unsigned char ibdfld[kBdfSlots];  // bitmap font slot k is loaded
};

// The options of qqwext, one name per code. The window-layer record takes its share of each
// (window_layer_option); the window layer adds what its windows do with it.
enum WindowOption {
  kWinNoDrawable = 0,       // draw into the library's own window again
  kWinExternalWindow = 1,   // draw into the application's window (value: its X11 identifier)
  kWinExternalPixmap = 2,   // draw into the application's pixmap
  kWinLighting = 3,         // lighting of the depth-tested spans: 0 off, 1 on
  kWinWidgetClosed = 4,     // the value is the X11 window of a draw widget being destroyed
  kWinDrawWidget = 5,       // the dialog draw widget of that window (0: none)
  kWinClipLeft = 11,        // the edges of the clip rectangle in device units
  kWinClipTop = 12,
  kWinClipRight = 13,
  kWinClipBottom = 14,
  kWinCursorInputStart = 15,  // cursor input in a draw widget begins: the input cursor shape
  kWinCursorInputEnd = 16,    // cursor input in a draw widget ends: the standing cursor shape
  kWinFineDepth = 17,       // the fine depth tolerance of z-buffered lines
  kWinNormalDepth = 18,     // the normal depth tolerance
  kWinAlpha = 19,           // the alpha byte 0..255 of what is drawn (RGBA pixels)
  kWinInputCursor = 20,     // the cursor shape while cursor input waits (0 none, 1..3)
  kWinBackground = 21,      // background not opaque (1) or opaque (0)
  kWinLineWidth = 26,       // line width in pixels
  kWinLineCap = 27,         // 0 cut, 1 round, 2 long
  kWinLineJoin = 28,        // 0 sharp, 1 round, 2 truncated
  kWinCursorShape = 30,     // the standing cursor shape of the window (1..3)
  kWinCallbackArgs = 31,    // user callbacks get their arguments by value (1) or address (0)
  kWinTransparentColour = 32,  // the colour that pixel writes and images leave transparent (-1 none)
  kWinClipMode = 33,        // 0 the axis-system rectangle in force, 1 back to the page
  kWinSmoothLines = 34,     // antialiased lines (RGBA images, OpenGL windows): 1 off, 2 on
  kWinReset = 99,           // the drawing options back to their defaults
};

// Creation types of qqInitGlobalVar.
enum WindowLayerType {
  kLayerWithX11 = 0,  // a record and its X11 side
  kLayerOnly = 1,     // a record without X11 (memory image, callbacks, options)
  kLayerAddX11 = 2,   // the X11 side added to the given record
};

// Makes a record with its options at their defaults (types 0, 1), or completes one with its X11
// side and keeps what was set in it (type 2); the caller stores the result in pwinly. A record
// that cannot be allocated ends the program after a message, with a failure status.
WindowLayer* qqInitGlobalVar(WindowLayer* record, int type);
// The resettable options back to their defaults (also window option 99); returns px11.
X11Window* qqResetGlobalVar(WindowLayer* wl);

inline WindowLayer* window_layer(const G_PLAKOR* g) { return static_cast<WindowLayer*>(g->pwinly); }
// The record of the context, made (without X11) when there is none yet.
WindowLayer* window_layer_made(G_PLAKOR* g);

// The record's share of the window options (qqwext): the clip rectangle, line width, cap and
// join, transparent colour, alpha, blending, lighting, antialiasing, callback convention and
// reset. The window layer adds what the X11 and OpenGL sides do with them.
void window_layer_option(G_PLAKOR* g, int code, int value);

// What hangs from the record for the floors above it: the X11 side is the window layer's (made
// and freed by x11_window_layer.cpp; a layer without a display has none), the bitmap fonts are
// the text layer's (text/bdf_reader.cpp). Each fills in its entry; the record makes and frees
// through them.
struct WindowSideEntry {
  bool (*make)(WindowLayer* wl);  // the X11 side of the record; false without memory
  void (*free)(WindowLayer* wl);  // its windows, pixmaps and display closed, the side freed
  void (*flush_lines)(WindowLayer* wl);  // the window's pending polyline drawn
};
extern const WindowSideEntry kWindowSide;
struct RecordFontsEntry {
  void (*release)(WindowLayer* wl);  // frees the bitmap fonts loaded into the record
};
extern const RecordFontsEntry kRecordFonts;

}  // namespace plk
