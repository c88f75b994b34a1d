// Image mode: the plot's pixels held in a memory image that the program may read and write,
// started by imgini and ended by imgfin. What the plot asks of it until image mode is part of
// the library (image_mode_standin.cpp).
#pragma once
#include "core/gate.hpp"

namespace plk {

void imgini(G_PLAKOR* g);  // starts image mode
void imgfin(G_PLAKOR* g);  // ends image mode
// n pixels of row y of the picture from x on, as wpxrow writes them: red, green, blue triples
// when imagmd is 1, else palette indexes; cut to the picture.
void image_mode_row(G_PLAKOR* g, const unsigned char* row, int x, int y, int n);

}  // namespace plk
