// Image mode: the plot's pixels held in an image that the program may read and write, started
// by imgini and ended by imgfin (their bodies and the pixel routines: image_mode.cpp). A window
// is captured for the time, a raster device uses its memory image, and a PostScript or PDF page
// gets an RGBA memory image that imgfin writes into the page.
#pragma once
#include "core/gate.hpp"

namespace plk {

void imgini(G_PLAKOR* g);  // starts image mode
void imgfin(G_PLAKOR* g);  // ends image mode
// n pixels of row y of the picture from x on, as wpxrow writes them: red, green, blue triples
// when imagmd is 1, else palette indexes; cut to the picture, nothing outside image mode.
void image_mode_row(G_PLAKOR* g, const unsigned char* row, int x, int y, int n);

}  // namespace plk
