// What the image loading and the file inclusion share.
#pragma once
#include "core/byte_reader.hpp"
#include "core/gate.hpp"

namespace plk {

// The warning or message of a reader's result (nothing for 0): 36 for a file that cannot be
// opened, 53 for memory, else message 123 with the reason; inclusion names a crop outside the
// picture, which has the same code as a malformed file.
void report_reader_result(G_PLAKOR* g, int result, bool inclusion);

// Draws the raster file of the type into the rectangle (x, y, w, h) in plot units (its pixel
// size imgw x imgh) through image mode; returns the reader's result, which it has reported.
int qqincfil(G_PLAKOR* g, const char* path, int type, int x, int y, int w, int h, int imgw, int imgh);

// The metafile inclusion readers: a GKSPAK metafile or a binary CGM file drawn into the box
// (x, y, w, h) in plot units, fitted with its aspect kept from the box's upper-left corner.
// 0; -1 the file cannot be read; -2 a GKSPAK file without its end code (what was read is
// drawn); -3 a GKSPAK file without a usable size, a CGM file that ends before END METAFILE
// (nothing is drawn).
int qqincgks(G_PLAKOR* g, const char* path, double x, double y, double w, double h);
int qqinccgm(G_PLAKOR* g, const char* path, double x, double y, double w, double h);
// The same on the file's bytes (the fuzz targets drive these).
int include_gkspak(G_PLAKOR* g, ByteReader file, double x, double y, double w, double h);
int include_cgm(G_PLAKOR* g, ByteReader file, double x, double y, double w, double h);

}  // namespace plk
