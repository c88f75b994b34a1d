// The raster back end of shaded output: triangles with per-corner colour and depth tested against
// the z-buffer, colour-value and bilinear triangles of the colour plots, and depth-tested lines,
// all drawn into the memory image (the raster devices and image mode), into the window image that
// image mode captured, or on an OpenGL window as GL triangles and lines.
//
// Coverage: a pixel belongs to a triangle when its centre (column, row) lies inside. A centre on
// an edge goes to one side only: rows are taken when they lie below the top corner and not below
// the bottom corner, columns from the left edge inclusive to the right edge exclusive. Triangles
// that share an edge thus cover every pixel along it exactly once (no gap, no double blend).
// Depth and colour are the plane through the three corners, evaluated at each pixel centre.
#pragma once
#include "core/gate.hpp"
#include "raster/window_layer_record.hpp"

namespace plk {

// Three real pixel positions (column x, row y), depths z (smaller nearer) and colour fractions
// 0..1, tested against the z-buffer while one exists and blended while blending is on.
void qqztri(G_PLAKOR* g, const double* x, const double* y, const double* z, const double* r, const double* gr,
            const double* b);
// Three integer corners with colour values interpolated as numbers (palette index modulo 256).
void qqdtri(G_PLAKOR* g, const int* ix, const int* iy, const int* ic);
// One half of the quadrilateral of four integer corners (half 1: corners 1, 2, 3; otherwise 1, 4,
// 3), each pixel coloured by the bilinear value of the four corner values.
void qqdtri2(G_PLAKOR* g, const int* ix, const int* iy, const int* ic, int half);
// The colour value at a pixel of the quadrilateral qx, qy with corner values qv, or -1 when the
// pixel lies outside it (with a tolerance of 0.01 in the quadrilateral's parameters).
int qqGetBilinear(int column, int row, const int* qx, const int* qy, const int* qv);
// Pure white becomes pure black and pure black pure white; other colours stay.
void qqGetReverse(unsigned char* rgb);
// A line between two real pixel positions with depths z, in a colour value, tested against the
// z-buffer with the record's line tolerance; lines never blend.
void qqzlin(G_PLAKOR* g, const double* x, const double* y, int colour, const double* z);

// The memory image that the raster back end draws into, or null when there is none.
WindowLayer* raster_target(G_PLAKOR* g);
// Whether the raster back end has a target: the memory image, the captured window image or an
// OpenGL window.
bool raster_drawable(G_PLAKOR* g);

}  // namespace plk
