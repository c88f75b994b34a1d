// The lighting model of shaded three-dimensional output: up to eight point lights with ambient,
// diffuse and specular terms and attenuation, and a material with a front and a back side.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Red, green and blue fractions 0..1 of the lit colour at a box point with unit normal n, under
// the current lights and the front material.
void qqglit(G_PLAKOR* g, double x, double y, double z, double nx, double ny, double nz, double* r, double* gr,
            double* b);
// The vertices of one planar facet lit with its normal (that of its first three points; order 1
// the opposite one), then put in the form the polygon sink takes: per-vertex fractions with
// smooth shading in raster mode, their mean with flat shading there, else the mean packed into
// *colour.
void qqlit3d(G_PLAKOR* g, const double* x, const double* y, const double* z, double* r, double* gr, double* b, int n,
             int* colour, int order);
// The same with a normal per vertex: from the centre (xc, yc, zc)[i] to the vertex (side 0), or
// back (side 1, the inner side).
void qqlitn3d(G_PLAKOR* g, const double* x, const double* y, const double* z, const double* xc, const double* yc,
              const double* zc, double* r, double* gr, double* b, int n, int* colour, int side);
// Exchanges front and back: mesh colours, surface colours (when given), and with lighting on the
// material. Twice restores.
void qqmswp(G_PLAKOR* g);

}  // namespace plk
