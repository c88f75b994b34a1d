// Three-dimensional clipping: segments and polygons against the box faces in box coordinates
// (the clipping mode WORL), segments against the visible volume in homogeneous clip coordinates
// (EYE). Everything works in place in fixed storage; nothing allocates.
#pragma once
#include "axes3d/view.hpp"

namespace plk {

// Vertices a clipped polygon may have at any stage; a polygon that needs more is dropped.
constexpr int kClipVertices = 8;

// The crossing of the line through two points with the plane z = v (xycut3), y = v (xzcut3) or
// x = v (yzcut3): 0 with the two other coordinates set, 1 when the line is parallel to the plane
// and not in it (the outputs untouched).
int xycut3(double x1, double y1, double z1, double x2, double y2, double z2, double v, double* x, double* y);
int xzcut3(double x1, double y1, double z1, double x2, double y2, double z2, double v, double* x, double* z);
int yzcut3(double x1, double y1, double z1, double x2, double y2, double z2, double v, double* y, double* z);

// The segment between two box points clipped to the box in place; 1 when a part remains
// (possibly a single point), 0 when none.
int qqclp1(const G_PLAKOR* g, double x[2], double y[2], double z[2]);

// Plane codes: 1 x >= v, 2 x <= v, 3 y >= v, 4 y <= v, 5 z >= v, 6 z <= v (a point on the plane is
// inside); any other code counts every point inside.
int qqpolc3d(double x, double y, double z, double v, int code);

// A polygon held in box coordinates with a colour triple per vertex (fractions 0..1).
struct ClipPolygon {
  double x[kClipVertices], y[kClipVertices], z[kClipVertices];
  double r[kClipVertices], g[kClipVertices], b[kClipVertices];
  int n = 0;
};

// One clipping stage against one plane, from `in` into `out`; the vertex count written (0 when
// the stage would need more than `capacity` vertices). Colours are interpolated at the crossings
// only when `colours` is set; otherwise they are left alone.
int qqclpedg(const ClipPolygon& in, ClipPolygon* out, int capacity, double v, int code, bool colours);
// The polygon clipped to the box in place; the new vertex count (0 when nothing remains or the
// capacity is exceeded). More than kClipVertices vertices given is 0. The colours are carried
// along (interpolated at the crossings); only a back end that shades by corners reads them.
int qqclp2(const G_PLAKOR* g, ClipPolygon* p);

// The segment between two points in clip coordinates clipped to the visible volume in place;
// 1 when a part remains.
int qqclp3(Homogeneous* s, Homogeneous* e);

}  // namespace plk
