// The copy list of windows beyond the globe.
#include "maps/map_copies.hpp"

namespace plk {

MapCopies map_copies(const G_PLAKOR* g, int below) {
  MapCopies out;
  if (g->iprojt >= below) {
    out.copy[out.n++] = {0, 0, 1};
    return out;
  }
  real shifts[3];
  int ns = 0;
  // The 0.1 degree slack keeps a window that ends exactly at -180 or 180 from getting a second
  // copy. A window from -200 to 100 gets the shifts -360 and 0, so longitude 170 is also drawn at
  // -190.
  if (g->xa < static_cast<real>(-180.1)) shifts[ns++] = -360;
  if (g->xe > static_cast<real>(180.1)) shifts[ns++] = 360;
  if (g->xa <= static_cast<real>(179.9) && g->xe >= static_cast<real>(-179.9)) shifts[ns++] = 0;
  struct Mirror {
    real base, sign;
  } mirrors[3];
  int nm = 0;
  if (g->ya < static_cast<real>(-90.1)) mirrors[nm++] = {-180, -1};
  if (g->ye > static_cast<real>(90.1)) mirrors[nm++] = {180, -1};
  if (g->ya <= static_cast<real>(89.9) && g->ye >= static_cast<real>(-89.9)) mirrors[nm++] = {0, 1};
  // Three shifts by three mirrors at most, which just fills copy[9].
  for (int i = 0; i < ns; ++i)
    for (int j = 0; j < nm; ++j) out.copy[out.n++] = {shifts[i], mirrors[j].base, mirrors[j].sign};
  return out;
}

}  // namespace plk
