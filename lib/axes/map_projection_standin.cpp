// Stand-in for the map projections (see map_projection_standin.hpp): the identity.
#include "axes/map_projection_standin.hpp"

namespace plk {

void cylprj(G_PLAKOR*, real*, real*) {}
void ellprj(G_PLAKOR*, real*, real*) {}
void conprj(G_PLAKOR* g, real* x, real*) { *x *= g->fpi; }
void azipxy(G_PLAKOR* g, real* x, real*) { *x *= g->fpi; }
real aziprj(G_PLAKOR*, real rho) { return rho; }

}  // namespace plk
