// Settings of the geographic axis system: projection, centre, standard parallels, map radius,
// segment mode, axis and outline options, and the latitude labels of curved frames.
#include "core/messages.hpp"
#include "generated/bodies/maps.hpp"
#include "projections/projections.hpp"

namespace plk {

void projct(G_PLAKOR* g, const char* cproj) {
  const int i = jqqind(g, kProjectionKeywords, kProjectionCount, cproj);
  if (i != 0) g->iprojt = projection_code(i);
}

void mappol(G_PLAKOR* g, real xpol, real ypol) {
  if (!(xpol >= static_cast<real>(-180.1) && xpol <= static_cast<real>(180.1) && ypol >= static_cast<real>(-90.1) &&
        ypol <= static_cast<real>(90.1))) {
    warnin(g, 2);
    return;
  }
  g->xpol = xpol;
  g->ypol = ypol;
}

// Standard parallels of conic maps; both on one side of the equator.
void mapref(G_PLAKOR* g, real ylower, real yupper) {
  const bool straddles = ylower < static_cast<real>(-0.1) && yupper > static_cast<real>(0.1);
  if (!(ylower >= static_cast<real>(-90.1) && yupper <= static_cast<real>(90.1)) || straddles) {
    warnin(g, 2);
    return;
  }
  g->y1lat = ylower;
  g->y2lat = yupper;
  g->iltopt = -1;
}

void mapsph(G_PLAKOR* g, real xrad) {
  if (!(xrad > 0 && xrad <= 90)) {
    warnin(g, 2);
    return;
  }
  g->xazird = xrad * g->fpi;
}

void mapmod(G_PLAKOR* g, const char* cmode) {
  const int i = jqqind(g, "STRA+INTE+GREA", 3, cmode);
  if (i != 0) g->imapmd = i - 1;
}

void mapopt(G_PLAKOR* g, const char* copt, const char* ckey) {
  const int k = jqqind(g, "XAXI+WORL", 2, ckey);
  if (k == 1) {
    const int i = jqqind(g, "STAN+AUTO", 2, copt);
    if (i != 0) g->imapax = i - 1;
  } else if (k == 2) {
    const int i = jqqind(g, "COAS+BORD+BOTH", 3, copt);
    if (i != 0) g->imapop = i - 1;
  }
}

void maplab(G_PLAKOR* g, const char* copt, const char* ckey) {
  if (jqqind(g, "LATI", 1, ckey) == 0) return;
  const int i = jqqind(g, "NONE+LEFT+RIGH+BOTH", 4, copt);
  if (i != 0) g->imapl1 = i - 1;
}

}  // namespace plk
