// The surface work of the vertex primitives: a user's vertex list read as triangles, strips, a
// fan or quadrilaterals, each facet drawn through the facet loop as soon as it is complete. A
// template over the loop's output, like the solid workers, so a test can take the facets.
#pragma once
#include "axes3d/coordinates.hpp"
#include "colours/colour_tables.hpp"
#include "generated/bodies/colour_values.hpp"
#include "objects3d/solid_frame.hpp"

namespace plk {

// The surface modes of the option list, from 0: TRIA, TSTR, POLY, QUAD, QSTR.
enum VertexSurface { kTriangles, kTriangleStrip, kFan, kQuads, kQuadStrip };

// What a vertex list carries beside its points: normals (lit per vertex) or colour values (not
// lit); neither lights each facet by its own normal.
struct VertexExtras {
  const real* nx = nullptr;
  const real* ny = nullptr;
  const real* nz = nullptr;
  const int* colours = nullptr;
};

template <class Out = PolygonSinkOut>
void vertex_surface(G_PLAKOR* g, const real* x, const real* y, const real* z, const VertexExtras& extra, int n,
                    int mode, int side, Out out = Out()) {
  const int k = mode == kQuads || mode == kQuadStrip ? 4 : 3;
  if (n < k) return;
  FacetLoop<Out> f(g, k, side, extra.nx ? Normals::Vertex : Normals::Facet, out);
  // The first vertex (the fan's centre) and the last four, converted once each.
  struct Vertex {
    double x, y, z, nx, ny, nz;
    int colour;
  } first{}, last[4]{};
  const bool raster = f.sink().raster();
  for (int i = 0; i < n; ++i) {
    Vertex v{};
    qqbas3(g, x[i], y[i], z[i], &v.x, &v.y, &v.z);
    if (extra.nx) v.nx = extra.nx[i], v.ny = extra.ny[i], v.nz = extra.nz[i];
    if (extra.colours) v.colour = extra.colours[i];
    if (i == 0) first = v;
    for (int s = 3; s > 0; --s) last[s] = last[s - 1];
    last[0] = v;  // last[j] is vertex i - j
    const Vertex* facet[4];
    bool complete = false;
    switch (mode) {
      case kTriangles:
        complete = i % 3 == 2, facet[0] = &last[2], facet[1] = &last[1], facet[2] = &last[0];
        break;
      case kTriangleStrip:
        // Every other triangle is read with its first two vertices exchanged, so that all
        // triangles of the strip turn the same way.
        complete = i >= 2, facet[0] = &last[i % 2 == 0 ? 2 : 1], facet[1] = &last[i % 2 == 0 ? 1 : 2];
        facet[2] = &last[0];
        break;
      case kFan:
        complete = i >= 2, facet[0] = &first, facet[1] = &last[1], facet[2] = &last[0];
        break;
      case kQuads:
        complete = i % 4 == 3, facet[0] = &last[3], facet[1] = &last[2], facet[2] = &last[1], facet[3] = &last[0];
        break;
      default:  // kQuadStrip: the pairs (2j, 2j + 1) and (2j + 2, 2j + 3)
        complete = i >= 3 && i % 2 == 1, facet[0] = &last[3], facet[1] = &last[2], facet[2] = &last[0];
        facet[3] = &last[1];
        break;
    }
    if (!complete) continue;
    for (int c = 0; c < k; ++c) {
      f.x[c] = facet[c]->x, f.y[c] = facet[c]->y, f.z[c] = facet[c]->z;
      // The lighting takes a vertex's normal as the direction from its reference point.
      f.xr[c] = facet[c]->x - facet[c]->nx, f.yr[c] = facet[c]->y - facet[c]->ny, f.zr[c] = facet[c]->z - facet[c]->nz;
    }
    if (!extra.colours) {
      f.draw(k);
      continue;
    }
    double r[8], gr[8], b[8], mean[3] = {0, 0, 0};
    for (int c = 0; c < k; ++c) {
      real cr, cg, cb;
      qqgrgb(g, facet[c]->colour, &cr, &cg, &cb);
      r[c] = cr, gr[c] = cg, b[c] = cb;
      mean[0] += cr, mean[1] += cg, mean[2] += cb;
    }
    int colour = facet[0]->colour;
    if (g->ishsur == 0 || !raster) {
      for (double& m : mean) m /= k;
      for (int c = 0; c < k; ++c) r[c] = mean[0], gr[c] = mean[1], b[c] = mean[2];
      if (!raster) colour = intrgb(real(mean[0]), real(mean[1]), real(mean[2]));
    }
    f.draw_coloured(k, r, gr, b, colour);
  }
}

}  // namespace plk
