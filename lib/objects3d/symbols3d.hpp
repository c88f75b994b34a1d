// The solid symbols of a three-dimensional axis system: a cube or cuboid, four regular solids
// and a sphere, drawn by the solid workers at a box point with the visible-side passes.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Symbol isym at the box point (no object matrix applied yet). -1 draws nothing; other numbers
// are taken modulo 6 (a negative remainder draws nothing). Sizes from xhsy3d; the cube follows
// the size rule iaut3d.
void qqsym3d(G_PLAKOR* g, int isym, double xc, double yc, double zc);

}  // namespace plk
