// The shaded surfaces' facet normal, which every shaded object shares, and the passes of their
// driver.
#pragma once
#include "core/gate.hpp"
#include "pen/hatch_fill.hpp"
#include "render3d/depth_sort.hpp"
#include "render3d/lighting.hpp"
#include "render3d/z_buffer.hpp"

namespace plk {

// Unit normal (P1 - P0) x (P2 - P1) of three box points, negated for any pass but 0; a normal of
// length 1e-35 or less (a degenerate triangle) is returned as computed.
void qqgnvc(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3,
            double* nx, double* ny, double* nz, int pass);

// The hidden-surface buffer a surface driver starts when none runs (the z-buffer for smooth
// shading, else the depth sort for capacity polygons, 0 its default size, with the solid
// pattern), the inner pass (worker(1), back colours swapped in) and the outer pass (worker(0))
// by survis, then the end of what it started and the shading pattern given back.
template <class Worker>
void surface_passes(G_PLAKOR* g, int capacity, Worker&& worker) {
  const int pattern = g->nshd;
  bool end_z = false, end_sort = false;
  int err = 0;
  if (g->ishsur == 1) {
    if (g->izbfop != 1) {
      qqzzbf(g, 0, &err);
      if (err == 1) return;
      end_z = true;
    }
  } else if (g->izbfop != 1 && g->imgopt != 1 && g->ishmsh < 3) {
    if (g->idbfop == 0) {
      qqzdbf(g, 0, capacity, &err);
      if (err == 1) return;
      end_sort = true;
    }
    qqshdpat(g, 16);
  }
  if (g->isurvs != 1) {
    qqmswp(g);
    worker(1);
    qqmswp(g);
  }
  if (g->isurvs != 2) worker(0);
  if (end_z) qqzzbf(g, 1, &err);
  if (end_sort) qqzdbf(g, 1, capacity, &err);
  if (g->nshd != pattern) qqshdpat(g, pattern);
}

}  // namespace plk
