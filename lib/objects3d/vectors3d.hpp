// Vectors in a three-dimensional axis system: arrows projected onto the page (the 2-D arrow
// forms) or 3-D arrows with a shaded cone head, one at a time (qqvec3) or as fields.
#pragma once
#include "core/gate.hpp"
#include "render3d/hidden_surfaces.hpp"

namespace plk {

// How qqvec3 sizes an arrow (the size modes of the 2-D arrow drawer): a single vector, a vector
// of a field (heads grow with it), or a head on a line drawn elsewhere (no shaft; form -2 takes
// the 3-D symbol size as its head length).
enum Vector3Size : int { kVector3Single = 0, kVector3Field = 1, kVector3Head = 2 };

// One vector from box point 1 to box point 2. form -2: a 3-D line and a cone head (through the
// polygon sink, so a z-buffer or depth-sort buffer should be running); -1..9999: the projected
// 2-D arrow, its shaft clipped in the box by the clipping mode.
void qqvec3(G_PLAKOR* g, double x1, double y1, double z1, double x2, double y2, double z2, int form, int mode);

// The hidden-surface bracket of routines that draw shaded cone heads (vector fields, 3-D curves,
// streamlines): with smooth shading a raster device and a running z-buffer (started when none
// runs), with flat shading a depth sort (started when nothing sorts or buffers yet and the mesh
// mode is below LINE), ended when it goes.
using ConeHeadSurfaces = HiddenSurfaces;

}  // namespace plk
