// The shaded surfaces' facet normal, which every shaded object shares, and the hidden-surface
// passes of the surfaces and of the shaded contours on a surface.
#pragma once
#include <cstdint>
#include <type_traits>

#include "core/gate.hpp"

namespace plk {

// Unit normal (P1 - P0) x (P2 - P1) of three box points, negated for any pass but 0; a normal of
// length 1e-35 or less (a degenerate triangle) is returned as computed.
void qqgnvc(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3,
            double* nx, double* ny, double* nz, int pass);

// The passes of a surface in its hidden-surface bracket (render3d/hidden_surfaces.hpp: a z-buffer
// for smooth shading, a depth sort for flat shading, facets to fill in the solid pattern): the
// inner pass (1, the back colours swapped in) and the outer pass (0) by survis, then the end of
// what the bracket started. patches sizes the depth sort for one pass. False when the bracket
// could not start (nothing drawn).
using SurfacePass = void (*)(void* context, int pass);
bool surface_passes(G_PLAKOR* g, std::int64_t patches, SurfacePass pass, void* context);

template <class F>
bool surface_passes(G_PLAKOR* g, std::int64_t patches, F&& f) {
  using Fn = std::remove_reference_t<F>;
  return surface_passes(g, patches, [](void* c, int pass) { (*static_cast<Fn*>(c))(pass); }, &f);
}

}  // namespace plk
