// The inclusion of picture and metafiles into a plot (incfil). Until the image readers and the
// inclusion are part of the library, picture_inclusion_standin.cpp checks a picture but draws
// nothing of it.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Includes the file at path into the rectangle of filbox (else the whole page): warning 36 when
// it cannot be read, 56 when it is of no type that can be included, 40 for a picture on a
// device without pictures; then the frame of the thickness nfra around the rectangle. The
// stand-in places nothing inside the rectangle.
void incfil(G_PLAKOR* g, const char* path);

}  // namespace plk
