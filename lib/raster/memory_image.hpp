// What the plot core asks of the memory image (the raster devices, and the image output of the
// file devices) and of the raster image writers. Pixel coordinates are whole device units with
// the origin at the upper left.
#pragma once
#include <cstdio>

#include "core/gate.hpp"

namespace plk {

// Creates the image for a page of pw x ph plot units with the window size in *ww, *wh (which it
// may change); status 1 when there is no memory for it.
void qqvini(G_PLAKOR* g, int pw, int ph, int* ww, int* wh, int iwind, int inoers, int format,
            int* status);
void qqvdrw(G_PLAKOR* g, int x, int y, int pen);
void qqvclr(G_PLAKOR* g, int colour);
void qqvers(G_PLAKOR* g);
void qqvvlt(G_PLAKOR* g, int id, const int* table);
void qqvfil(G_PLAKOR* g, std::FILE* stream, const char* name, int mode, int* status);
void qqvfin(G_PLAKOR* g);
// The rectangle with the corner pixels (x1, y1) and (x2, y2), both inclusive, in the colour;
// the current colour is not changed.
void qqvfll(G_PLAKOR* g, int x1, int y1, int x2, int y2, int colour);
void qqvpix(G_PLAKOR* g, int x, int y, int colour);  // one pixel in the colour
// The polygon of n real pixel points filled (even-odd) in the current colour; status 0, or 1
// when a scan line crossed more edges than the fill can hold.
void qqvpol(G_PLAKOR* g, const real* x, const real* y, int n, int* status);
void qqvsym(G_PLAKOR* g, int n, int x, int y, int size);  // as qqwsym, in the memory image

// Raster image files.
// Writes the rectangle of the window image (window 1) or the memory image (0) as image file
// `code` (1 TIFF, 4 PNG, 5 PPM, 6 BMP, 7 GIF, 8 PostScript image, 9 PDF image) to the stream.
// Status 0, -1 file error, -2 no memory, other values a compression failure.
int qqpimg(G_PLAKOR* g, int code, std::FILE* stream, int window, int x, int y, int w, int h);

}  // namespace plk
