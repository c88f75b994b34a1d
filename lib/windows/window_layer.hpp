// The window interface: everything the plot asks of the windows of the screen devices. One window
// layer defines all of it, chosen by the CMake option PLK_WINDOWS (headless_window_layer.cpp
// without a display); the test window_interface checks with nm that the chosen layer defines
// every routine declared in the sections below up to the part that every layer shares
// (window_fonts.cpp, user_callbacks.cpp). Pixel coordinates are whole device units with the
// origin at the upper left. The memory image is raster/memory_image.hpp, the record
// raster/window_layer_record.hpp.
#pragma once
#include <cstdint>
#include <cstdio>

#include "core/gate.hpp"
#include "images/raster_image.hpp"
#include "raster/window_layer_record.hpp"

namespace plk {

// ---- Drawing -------------------------------------------------------------------------------
// Opens the window of a screen device for a page of w x h plot units; the position, size and
// depth may be changed to those of the real window. 0 when the window is open; a display that
// cannot be opened ends the program with a failure status after the message (a layer built
// without a display gives 1: the plot does not start; so does an outside window or pixmap of
// setxid that the display does not have, after its message).
int qqwini(G_PLAKOR* g, int ndev, int w, int h, int iwind, int* nx, int* ny, int* nw, int* nh,
           int* ndepth, int iclrmd, int* out1, int* out2, int ix11md, int iopt);
void qqwdrw(G_PLAKOR* g, int x, int y, int pen);  // polyline in pixels: 2 draw, 3 move, 999 end
void qqwclr(G_PLAKOR* g, int colour);
void qqwers(G_PLAKOR* g);
void qqwvlt(G_PLAKOR* g, int id, const int* table);
void qqwimg(G_PLAKOR* g, int mode, int* status);  // 0 captures the window, 1 gives it back
void qqwfil(G_PLAKOR* g, std::FILE* stream, const char* name, int mode, int* status);
void qqwfin(G_PLAKOR* g, int code);  // shows the plot and waits as the code says
void qqwwincb(G_PLAKOR* g);          // the user's window callback, if one was registered
// Sets one option of the window layer (code and value by reference), a WindowOption.
void qqwext(G_PLAKOR* g, int* code, int* value);
// The w x h pixel rectangle with the upper-left pixel (x, y), filled in the colour (index or
// explicit value), which becomes the window's drawing colour.
void qqwfll(G_PLAKOR* g, int x, int y, int w, int h, int colour);
void qqwpix(G_PLAKOR* g, int x, int y, int colour);  // one pixel in the colour
// The polygon of n real pixel points filled (even-odd) and outlined in the current colour;
// status 0, or 1 when the storage for the points cannot be had.
void qqwpol(G_PLAKOR* g, const real* x, const real* y, int n, int* status);
// Marker symbol n (0..23) centred at the pixel (x, y), size pixels, in the current colour.
void qqwsym(G_PLAKOR* g, int n, int x, int y, int size);
// A filled triangle of three pixel points in a colour value.
void qqwftr(G_PLAKOR* g, const int* x, const int* y, int colour);

// ---- Windows and pages ---------------------------------------------------------------------
// Opens window slot `device` - 72 (devices 80, 81: slot 0) for a page of *pw x *ph plot units;
// iwind 0 sizes it from the page, 1 takes position and size, 2 the size; the final position and
// size come back in x, y, w, h and in wout, hout.
void qqwopn(G_PLAKOR* g, int device, int* pw, int* ph, int* iwind, int* x, int* y, int* w, int* h, int* wout,
            int* hout);
void qqwsel(G_PLAKOR* g, int n);              // makes window n (1-8) current
int qqwcls(G_PLAKOR* g, int n);               // closes window n; 0 when it was not open
void qqwhid(G_PLAKOR* g, int n, int hide);    // hides (1) or shows (0) window n
void qqwtit(G_PLAKOR* g, const char* title);  // the current window's own title
void qqwnpg(G_PLAKOR* g);  // new page: shows the page and waits for button 2 or 3
void qqwque(G_PLAKOR* g);  // handles the queued events (redraws) and returns
void qqwmb2(G_PLAKOR* g);  // a press of button 2 sent to the current window

// ---- Pixels of image mode: the captured window (qqwimg 0) or the OpenGL colour buffer ------
void qqwwpx(G_PLAKOR* g, int x, int y, int colour);  // one pixel; the transparent colour is skipped
// n pixels of row y from column x: index bytes (rgb 0) or red, green, blue triples (rgb 1).
void qqwrow(G_PLAKOR* g, const unsigned char* data, int x, int y, int n, int rgb);
void qqwrpx(G_PLAKOR* g, int x, int y, int* colour, int mode);  // mode 1 explicit colour, else index
// |nrows| rows of n pixels from (x, y), downward (nrows > 0) or upward, into buf: triples
// (mode 1) or index bytes.
void qqwrdr(G_PLAKOR* g, int x, int y, int n, int nrows, unsigned char* buf, int mode);

// ---- The captured window as the raster back end draws it ---------------------------------
// The pixels of the captured X image for the spans of the z-buffer and the shaded fills.
// 32-bit true-colour pixels in the machine's byte order are written in place (red and blue at
// the shifts given, green at 8); every other layout goes pixel by pixel through the routines
// below. Pixel positions passed to them lie inside the window.
struct WindowImage {
  unsigned char* data = nullptr;  // row 0
  std::int64_t row_bytes = 0;
  bool direct = false;  // 32-bit true colour in the machine's byte order
  int red_shift = 16, blue_shift = 0;
};
// The captured window's image; false when no window is captured (or it is an OpenGL window).
bool window_image(WindowLayer* wl, WindowImage* image);
void window_image_put(WindowLayer* wl, int x, int y, const unsigned char rgb[3]);  // nearest pixel
void window_image_put_index(WindowLayer* wl, int x, int y, int index);  // palette index's pixel
void window_image_get(const WindowLayer* wl, int x, int y, unsigned char rgb[3]);
// The blending layer (RGBA, the record's blendmem) mixed onto the window inside the box x1..x2,
// y1..y2 (inclusive) by the mixing rule of the memory image; the mixed layer pixels become
// untouched (alpha 0) again.
void window_blend_layer(WindowLayer* wl, int x1, int y1, int x2, int y2);

// ---- The record's X11 side and the captured window -----------------------------------------
// Makes the X11 side of a window-layer record (false without memory; a layer without a display
// makes none and answers true).
bool window_x11_record(WindowLayer* wl);
// Closes the windows, pixmaps and display of the record and frees its X11 side.
void window_x11_free(WindowLayer* wl);
// Draws the window's pending polyline (qqFlushBuffer with which 1).
void window_flush_lines(WindowLayer* wl);
// The captured window (after qqwimg mode 0) as the image file writers read it; false when no
// window is captured.
bool window_raster(G_PLAKOR* g, RasterImage* img);

// ---- Queries and geometry -----------------------------------------------------------------
void qqwchk(int* ok);                             // 1 when an X display can be opened, else 0
void qqwsta(G_PLAKOR* g, int slot, int* status);  // 1 when window slot 1-8 is open; slot 0: always 1
void qqwsbf(G_PLAKOR* g);                         // copies pending window drawing to the screen
// kind 1: the plot window's size in pixels (a, b); 2: its position on the screen (a, b); any
// other kind: the screen's width, height and colour depth (a, b, c). Zeros when there is none.
void qqwscr(G_PLAKOR* g, int* a, int* b, int* c, int kind);
// The X11 identifier of the plot window (kind 0), the screen (1) or the pixmap (2); -1 for none.
int qqwxid(G_PLAKOR* g, int kind);

// ---- Fonts ---------------------------------------------------------------------------------
// qqwfnt loads the system font named by the two halves of an X logical font description at
// size pixels and angle degrees, fills widths (256 entries, ten times the advance in pixels of
// the codes 32 and above) and returns the status: 0 loaded, 1 the font cannot be loaded, 2 a
// half is not a valid name half (x11_name_halves_valid).
int qqwfnt(G_PLAKOR* g, const char* first, const char* second, int size, int angle, short* widths, int coding);
// One character of the loaded font with the left end of its base line at the pixel (x, y),
// width its advance in plot units.
void qqwcha(G_PLAKOR* g, int code, int x, int y, int coding, int width);
// The width of a character code of 256 and above in the loaded font, ten times pixels.
int qqwcln(G_PLAKOR* g, int code, int coding);

// ---- Cursor --------------------------------------------------------------------------------
// The event loops of cursor input in the plot window, in pixels. The lists (points, path,
// polygon) take at most nmax points: n is their number, iret 1 when more were offered. Without
// a window: no points, positions unchanged, code -1.
void qqwcu1(G_PLAKOR* g, int* x, int* y, int nmax, int* n, int* iret);  // points, button 1 each
void qqwcu2(G_PLAKOR* g, int* x, int* y, int nmax, int* n, int* iret);  // the path while button 1 is held
void qqwcu3(G_PLAKOR* g, int* x, int* y);                                // one point, button 1
// The position and the key or button (code) in the cursor position mode (0 standard, 1 set,
// 2 read, 3 get; 4 keys only).
void qqwcu4(G_PLAKOR* g, int* x, int* y, int* code, int* mode);
void qqwcu5(G_PLAKOR* g, int* x1, int* y1, int* x2, int* y2);  // a rectangle dragged with button 1
void qqwcu6(G_PLAKOR* g, int* x1, int* y1, int* x2, int* y2);  // a line dragged with button 1
void qqwcu7(G_PLAKOR* g, int* x, int* y, int nmax, int* n, int* iret);  // the corners of a polygon

// Shifts count points of a scrolled draw widget's window by its scroll offset (direction 1
// subtracts it); values are the widget's scroll bars (value, minimum, maximum twice).
void qqscroff(G_PLAKOR* g, int window, int* x, int* y, int count, int direction, const int values[6]);

// ---- OpenGL --------------------------------------------------------------------------------
void qqgllin(G_PLAKOR* g, real x1, real y1, real x2, real y2);  // one OpenGL line
// The depth buffer of an OpenGL window: 0 depth test on (less or equal) and cleared, 1 off,
// 2 depths cleared, 3 colours cleared. False when the window is not an OpenGL window.
bool gl_depth(WindowLayer* wl, int mode);
// One triangle at pixel positions x, y (row 0 at the top) with depths z (0 near .. 1 far) and
// colour fractions per corner (rgb[k] red, green, blue of corner k), alpha blended by the record's
// ivalpha while its iblend is set.
void gl_triangle(WindowLayer* wl, const double* x, const double* y, const double* z, const double (*rgb)[3]);
// One line between pixel positions with depths, in red, green, blue bytes.
void gl_depth_line(WindowLayer* wl, const double* x, const double* y, const double* z, const unsigned char* rgb);
// GL blending of what is drawn (source alpha over the picture) on or off.
void gl_blending(WindowLayer* wl, bool on);

// ---- Shared by every window layer ----------------------------------------------------------
// Whether both halves of an X logical font description are well formed: each with exactly six
// hyphens and starting with one, the first also ending with one (window_fonts.cpp).
bool x11_name_halves_valid(const char* first, const char* second);

// The user callbacks, kept in the record (user_callbacks.cpp).
// The user's map projection (setcbk "MYPR"): stored, and called with a longitude and latitude
// that it replaces by plot offsets; without one the values stay as they are.
using ProjectionRoutine = void (*)(real* x, real* y);
void qqwsetcb(G_PLAKOR* g, ProjectionRoutine routine);
void qqwprjcb(G_PLAKOR* g, real* x, real* y);
// The user's pie-segment routine (piecbk): the segment number, its value and percentage, then
// the segment's radius, offset, angle, label x and y offsets, draw and label flags, which it may
// change. Called with the first three by value, or with all by address where the record's front
// end passes arguments so (Fortran).
using PieRoutine = void (*)(int, real, real, int*, int*, real*, int*, int*, int*, int*);
void qqspiecb(G_PLAKOR* g, PieRoutine routine);
void qqwpiecb(G_PLAKOR* g, int segment, real value, real percent, int* radius, int* offset, real* angle,
              int* label_x, int* label_y, int* draw, int* label);

// qqwext with a value.
inline void window_option(G_PLAKOR* g, int code, int value) { qqwext(g, &code, &value); }

}  // namespace plk
