// Contour lines as point arrays (the bodies of conpts and tripts).
#pragma once
#include "core/gate.hpp"

namespace plk {

void conpts(G_PLAKOR* g, const real* xray, int n, const real* yray, int m, const real* zmat, real zlev,
            real* xpts, real* ypts, int maxpts, int* iray, int maxray, int* nlins);
void tripts(G_PLAKOR* g, const real* xray, const real* yray, const real* zray, int n, const int* i1ray,
            const int* i2ray, const int* i3ray, int ntri, real zlev, real* xpts, real* ypts, int maxpts,
            int* iray, int maxray, int* nlins);

}  // namespace plk
