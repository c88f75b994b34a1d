// What the three-dimensional routines ask of the rendering back end's lighting model.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Red, green and blue fractions 0..1 of the lit colour at a box point with unit normal n, under
// the current lights and the front material.
void qqglit(G_PLAKOR* g, double x, double y, double z, double nx, double ny, double nz, double* r, double* gr,
            double* b);

}  // namespace plk
