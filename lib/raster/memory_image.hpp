// The memory image: the raster of the raster devices (601-607) and of image mode, held in the
// window-layer record (raster/window_layer_record.hpp) with the palette, current colour, clip
// rectangle and line settings that the windows use too. Pixel coordinates are whole pixels with
// the origin at the upper-left pixel, x to the right and y downward.
//
// Pixel layouts, row 0 at the top: an index image holds one palette index per pixel; an RGBA
// image four bytes red, green, blue, alpha, every drawing routine writing ivalpha as alpha. A
// cleared image holds zeros, or 255, 255, 255, 0 in an RGBA image of an unfilled page.
//
// Colour values: a palette index (reduced modulo 256) unless the top byte is 1, then an
// explicit colour 0x01BBGGRR; an index image takes the nearest palette entry of an explicit one.
// Every routine that reads or changes pixels first draws the pending polyline.
#pragma once
#include <cstdio>

#include "core/gate.hpp"
#include "images/raster_image.hpp"
#include "raster/window_layer_record.hpp"

namespace plk {

// ---- life, colour, erase, crop -------------------------------------------------------------
// Creates the image (the record too, when there is none) for a page of pw x ph plot units: with
// iwind 0 the size is 853 x 603 (603 x 853 for a page not wider than high) and is written back
// to *ww, *wh, else *ww x *wh; format 1 makes an RGBA image, 0 and 2 an index image; inoers 2
// starts an RGBA image white and transparent. status 1 when the image does not fit in memory.
void qqvini(G_PLAKOR* g, int pw, int ph, int* ww, int* wh, int iwind, int inoers, int format,
            int* status);
// Crops the image to the w x h rectangle whose top-left pixel is (x, y): status -3 when it does
// not lie inside the image, -2 without memory (the image unchanged in both cases), else 0.
void qqvwin(G_PLAKOR* g, int x, int y, int w, int h, int* status);
// The bounding box of the pixels that differ from the background; x1 = width, y1 = height,
// x2 = y2 = -1 when there are none.
void qqvcrp(G_PLAKOR* g, int* x1, int* y1, int* x2, int* y2);
unsigned char* qqvptr(G_PLAKOR* g);  // the first byte of the drawing target
void qqvers(G_PLAKOR* g);
void qqvclr(G_PLAKOR* g, int colour);  // the current colour
// Loads the palette (9, 16 or 256 entries of the 0xRRGGBB table by the table id); nothing
// without a record.
void qqvvlt(G_PLAKOR* g, int id, const int* table);
void qqvfin(G_PLAKOR* g);  // frees the image and the blending layer

// ---- pixels, rows and blocks ---------------------------------------------------------------
// One pixel inside the image, skipped in the transparent colour.
void qqvwpx(G_PLAKOR* g, int x, int y, int colour);
// n pixels from (x, y) to the right: red, green, blue triples (rgb not 0) or palette indexes;
// the transparent colour is skipped. qqvrow cuts the row to the image; qqDrawRow takes it inside.
void qqvrow(G_PLAKOR* g, const unsigned char* row, int x, int y, int n, int rgb);
void qqDrawRow(WindowLayer* wl, const unsigned char* row, int x, int y, int n, int rgb);
// One pixel as an explicit colour value (rgb not 0) or a palette index; 0 outside the image.
void qqvrpx(G_PLAKOR* g, int x, int y, int* value, int rgb);
// |nrows| rows of n pixels from (x, y), downward (nrows >= 0) or upward, into the buffer: three
// bytes red, green, blue (rgb not 0) or one index byte per pixel. Pixels outside read as 0.
void qqvrdr(G_PLAKOR* g, unsigned char* buffer, int x, int y, int n, int nrows, int rgb);

// ---- raw bitmap files ----------------------------------------------------------------------
// mode 0 writes the image to the open stream, any other mode reads the file `name` into it;
// the status is the result of qqWriteImage or qqReadImage.
void qqvfil(G_PLAKOR* g, std::FILE* stream, const char* name, int mode, int* status);
// 0; 1 a write failed; 2 no memory.
int qqWriteImage(WindowLayer* wl, std::FILE* stream);
// 0; 1 the file cannot be opened; 2 no memory; 3 not a raw bitmap, bits per pixel other than
// 8, 24 or 32, or a short file (the rows read so far stay).
int qqReadImage(WindowLayer* wl, const char* filename);
int read_raw_bitmap(WindowLayer* wl, std::FILE* file);  // the same from an open stream

// ---- lines ---------------------------------------------------------------------------------
// One pen step: 2 draws to the point, any other code moves to it. The points gather in a
// polyline of up to 100 points, drawn when the pen moves, the buffer fills, or it is flushed.
void qqvdrw(G_PLAKOR* g, int x, int y, int pen);
void qqvdrw_run(G_PLAKOR* g, const int* xs, const int* ys, int n);  // qqvdrw with pen 2 of n points
// Draws the pending polyline of the memory image (which 0) or of the window (1); its last point
// stays as the pen position.
void qqFlushBuffer(WindowLayer* wl, int which);
void memory_flush_lines(WindowLayer* wl);  // the memory image's part of qqFlushBuffer
// The polyline of n points with the current width, cap, join, colour and switches.
void qqvdraw(WindowLayer* wl, const int* xs, const int* ys, int n);
// One point with the line width and cap.
void qqvpix_width(WindowLayer* wl, int x, int y);
void qqvdrwthk(WindowLayer* wl, const int* xs, const int* ys, int n);  // width 4 and more
// The intersection of the line through A and B with the line through C and D: 1 with the point,
// or 0 for parallel lines (slopes within 0.001) and two vertical ones.
int qqvcutlin(double xa, double ya, double xb, double yb, double xc, double yc, double xd, double yd, double* x,
              double* y);

// ---- shapes and fills ------------------------------------------------------------------------
// The box with the corners (x1, y1) and (x2, y2), both inclusive, in a colour (cut to the clip
// rectangle when clipping is on); the current colour is not changed.
void qqvfll(G_PLAKOR* g, int x1, int y1, int x2, int y2, int colour);
void qqvpix(G_PLAKOR* g, int x, int y, int colour);  // one pixel inside the clip rectangle
// The polygon of n real pixel points, even-odd, in the current colour; overflow 1 when a scan
// line crossed more than 99 edges (those kept are filled).
void qqvpol(G_PLAKOR* g, const real* xs, const real* ys, int n, int* overflow);
void qqvpolfll(WindowLayer* wl, const double* xs, const double* ys, int n, int* overflow);
// The triangle of three integer points in a colour, which becomes the current colour.
void qqvftr(G_PLAKOR* g, const int* xs, const int* ys, int colour);
// Circle outline of radius r (half: the upper half only), its eight symmetric points of one
// step, and the filled circle (half: rows y - r to y).
void qqvcirc(WindowLayer* wl, int x, int y, int r, int half);
void qqvcircpx(WindowLayer* wl, int x, int y, int dx, int dy, int half);
void qqvcircf(WindowLayer* wl, int x, int y, int r, int half);
// Marker symbol 0..23 centred at (x, y), size pixels, always clipped; other numbers draw nothing.
void qqvsym(G_PLAKOR* g, int symbol, int x, int y, int size);

// ---- the image for the image file writers ------------------------------------------------------
// The whole image as the writers read it (no copy); an empty view without an image.
RasterImage memory_raster(const WindowLayer* wl);

}  // namespace plk
