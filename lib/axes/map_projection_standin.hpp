// Stand-in for the map projections of the geographic axis system, which are not built yet. No
// axis system can choose a projection before they are, so these are never reached; the map
// subsystem replaces this file with the projections.
#pragma once
#include "core/gate.hpp"

namespace plk {

void cylprj(G_PLAKOR* g, real* x, real* y);   // cylindrical: degrees to projected units
void ellprj(G_PLAKOR* g, real* x, real* y);   // elliptical
void conprj(G_PLAKOR* g, real* x, real* y);   // conical: to a plot angle (radians) and a radius
void azipxy(G_PLAKOR* g, real* x, real* y);   // azimuthal: to a plot angle and a distance value
real aziprj(G_PLAKOR* g, real rho);           // azimuthal: distance from the centre

}  // namespace plk
