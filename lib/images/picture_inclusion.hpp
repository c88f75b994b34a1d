// Stand-in for the inclusion of picture and metafiles into a plot (incfil), which the raster
// subsystem's image inclusion replaces. Until then a picture is checked but not drawn.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Includes the file at path into the rectangle of filbox (else the whole page): warning 36 when
// it cannot be read, 56 when it is of no type that can be included, 40 for a picture on a
// device without pictures; then the frame of the thickness nfra around the rectangle. The
// stand-in places nothing inside the rectangle.
void incfil(G_PLAKOR* g, const char* path);

}  // namespace plk
