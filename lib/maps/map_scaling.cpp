// The limits check and the scaling of the geographic axis system: the linear scaling of the
// axes, then for a projection the centre of the map in the axis rectangle and one scale, ydelta,
// that fits the latitude range (or the angular radius of a hemisphere) into the axis height.
#include <algorithm>
#include <cmath>

#include "axes/scaling.hpp"
#include "core/messages.hpp"
#include "maps/map_system.hpp"
#include "projections/projections.hpp"

namespace plk {

namespace {

// Limits beyond which a family's window is refused (degrees, with a tolerance of 0.1).
bool outside(real v, double limit) { return std::fabs(static_cast<double>(v)) > limit + 0.1; }

}  // namespace

int errmap(G_PLAKOR* g, real xa, real xe, real ya, real ye) {
  if (!(xa < xe) || !(ya < ye)) {
    warnin(g, 2);
    return 1;
  }
  const int k = g->iprojt;
  bool bad;
  const bool lon540 = xa < static_cast<real>(-540.1) || xe > static_cast<real>(540.1);
  if (k == prj::CYLI) {
    bad = lon540 || ya < static_cast<real>(-180.1) || ye > static_cast<real>(180.1);
  } else if (k == prj::MERC) {
    bad = lon540 || ya < static_cast<real>(-85.1) || ye > static_cast<real>(85.1);
  } else if (k < 10) {
    bad = lon540 || ya < static_cast<real>(-90.1) || ye > static_cast<real>(90.1);
  } else if (k < 20) {
    bad = lon540 || ya < static_cast<real>(-90.1) || ye > static_cast<real>(90.1) || xe - xa > static_cast<real>(360.1);
  } else if (k < 30) {
    bad = ya < static_cast<real>(-90.1) || ye > static_cast<real>(90.1) ||
          (ya < static_cast<real>(-0.1) && ye > static_cast<real>(0.1)) || lon540;
  } else if (ye - ya <= 90) {  // azimuthal and user projections, regional views only
    bad = ya < static_cast<real>(-180.1) || ye > static_cast<real>(180.1) || outside((ya + ye) / 2, 90) ||
          xa < static_cast<real>(-180.1) || xe > static_cast<real>(180.1) || xe - xa > static_cast<real>(180.1);
  } else {
    bad = false;
  }
  if (bad) warnin(g, 2);
  return bad ? 1 : 0;
}

void setxyp(G_PLAKOR* g, real xa, real xe, real ya, real ye, real xor_, real xstp, real yor, real ystp) {
  g->iaxfrm = 0;
  sxyscl(g, xa, xe, xor_, xstp, ya, ye, yor, ystp);
  const int k = g->iprojt;
  if (k == prj::CYLI || k == prj::MYPR) return;
  if (elliptic_map(k)) g->iaxfrm = 1;
  g->xrel += static_cast<real>(g->nxl) / 2;
  if (k >= 10) g->yrel -= static_cast<real>(g->nyl) / 2;

  if (azimuthal_map(k) && ye - ya > 90) {  // a whole hemisphere in a circle
    const int n = std::min(g->nxl, g->nyl);
    g->xmit = g->xrel + static_cast<real>(g->nx0);
    g->ymit = g->yrel + static_cast<real>(g->ny0);
    g->rad = static_cast<real>(n) / 2 + static_cast<real>(g->ngrc);
    g->iaxfrm = 1;
    const double r = g->xazird, d = n - 1;
    double s = 0;
    switch (k) {
      case prj::GNOM: s = d / (2 * std::tan(std::min(r, 85.0 * g->fpi))); break;
      case prj::ORTH: s = d / (2 * std::sin(r)); break;
      case prj::STER: s = d / (4 * std::tan(r / 2)); break;
      case prj::AZIM: s = d / (2 * r); break;
      case prj::LAMB: s = d / (4 * std::sin(r / 2)); break;
      default: break;
    }
    g->ydelta = static_cast<real>(s);
    return;
  }
  if (azimuthal_map(k)) {  // a regional view about the window's centre
    g->ypol = (ya + ye) / 2;
    g->xpol = (xa + xe) / 2;
  }
  if (conic_map(k)) {
    if (g->iltopt != -1) {
      g->y1lat = ya + (ye - ya) * static_cast<real>(0.25);
      g->y2lat = ya + (ye - ya) * static_cast<real>(0.75);
    }
    g->iltopt = 0;
    g->ipolds = (ya + ye) / 2 < 0 ? 1 : 0;
    g->y1lat = poldis(g, g->y1lat) * g->fpi;
    g->y2lat = poldis(g, g->y2lat) * g->fpi;
  }
  const real xm = (xa + xe) / 2;
  real u1 = xm, q1 = ya, u2 = xm, q2 = ye;
  pktprj(g, &u1, &q1);
  pktprj(g, &u2, &q2);
  const double h = g->nyl - 1;
  if (k < 20) g->ydelta = static_cast<real>(h / (static_cast<double>(q2) - q1));
  else if (k < 30) g->ydelta = static_cast<real>(h / std::fabs(static_cast<double>(q2) - q1));
  else g->ydelta = static_cast<real>(h / (std::fabs(static_cast<double>(q1)) + std::fabs(static_cast<double>(q2))));
  if (conic_map(k)) g->ymlat = (q1 + q2) / 2;
  if (k < 10) {  // latitude ya on the lower edge
    real u = xm, q = ya;
    pktprj(g, &u, &q);
    g->yrel += q * g->ydelta;
  }
}

}  // namespace plk
