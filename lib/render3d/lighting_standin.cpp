// Stand-in for the lighting model until the lights and materials exist: every point shows the
// current colour, unlit.
#include "colours/colour_tables.hpp"
#include "render3d/lighting.hpp"

namespace plk {

void qqglit(G_PLAKOR* g, double, double, double, double, double, double, double* r, double* gr, double* b) {
  real red, green, blue;
  qqgrgb(g, g->ncolr, &red, &green, &blue);
  *r = red, *gr = green, *b = blue;
}

}  // namespace plk
