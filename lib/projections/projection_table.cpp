// The projection keyword table and the projection of one point by the family of its code.
#include "projections/projections.hpp"

namespace plk {

const char kProjectionKeywords[] =
    "CYLI+MERC+EXAC+CORR+UTM +OBLI+EQUA+MOLL+AITO+HAMM+WINK+"
    "SANS+ELLI+CONF+ALBE+POLY+CONI+GNOM+ORTH+STER+AZIM+LAMB+MYPR";

namespace {
constexpr unsigned char kCodes[kProjectionCount] = {
    prj::CYLI, prj::MERC, prj::EXAC, prj::CORR, prj::UTM,  prj::OBLI, prj::EQUA, prj::MOLL,
    prj::AITO, prj::HAMM, prj::WINK, prj::SANS, prj::ELLI, prj::CONF, prj::ALBE, prj::POLY,
    prj::CONI, prj::GNOM, prj::ORTH, prj::STER, prj::AZIM, prj::LAMB, prj::MYPR};
}  // namespace

int projection_code(int index) { return index >= 1 && index <= kProjectionCount ? kCodes[index - 1] : -1; }

void pktprj(G_PLAKOR* g, real* u, real* v) {
  const int k = g->iprojt;
  if (k < 10) {
    cylprj(g, u, v);
  } else if (k < 20) {
    ellprj(g, u, v);
  } else if (k < 30) {
    conprj(g, u, v);
  } else if (k < 40) {
    azipxy(g, u, v);
    *v = aziprj(g, *v);
  }
}

}  // namespace plk
