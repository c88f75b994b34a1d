// Image mode: the plot's pixels held in a memory image that the program may read and write,
// ended by imgfin. What the plot asks of it until image mode is part of the library
// (image_mode_standin.cpp).
#pragma once
#include "core/gate.hpp"

namespace plk {

void imgfin(G_PLAKOR* g);  // ends image mode

}  // namespace plk
