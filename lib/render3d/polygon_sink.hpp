// The sink of shaded three-dimensional output: the one interface between the 3-D objects and the
// back ends. An object hands it polygons, outlines, markers and depth-tested lines in box
// coordinates; the sink clips them by the clipping mode, projects them and gives them to the back
// end it was made with:
//   kRaster     the z-buffer or image mode: triangles with a colour per corner and a depth per
//               pixel, depth-tested lines (raster_triangles.hpp)
//   kDepthSort  the depth sort of vector pages: each polygon stored with its mean depth and drawn
//               farthest first when the sort ends (depth_sort.hpp)
//   kFill       flat fills straight onto the device, in the order they come (shaded_fills.hpp)
// While the PLY export is on, the sink records every polygon for it as well (ply_export.hpp).
//
// The back end is chosen once, when the sink is made, from the brackets that run (the z-buffer,
// image mode, the depth sort); an object makes its sink at the start of its drawing (or takes it
// from its hidden-surface bracket, hidden_surfaces.hpp) and asks it, never the brackets' flags,
// how facets are to be coloured.
#pragma once
#include "core/gate.hpp"

namespace plk {

enum class BackEnd : unsigned char { kFill, kDepthSort, kRaster };

// The back end of the brackets running now.
BackEnd current_back_end(const G_PLAKOR* g);

class PolygonSink {
 public:
  explicit PolygonSink(G_PLAKOR* g);

  BackEnd back_end() const { return back_end_; }
  // Pixels with depths: a facet is shaded from the colour fractions of its corners, and fills
  // need no fill pattern. The other back ends fill each facet in one colour value.
  bool raster() const { return back_end_ == BackEnd::kRaster; }

  // One polygon of n (3..8) box points with colour fractions r, g, b per point (read by the
  // raster back end) and the colour value `colour` (read by the others). The arrays must hold 8
  // points: clipping rewrites them in place. The mesh outline follows ishmsh, icmesh and icon3d.
  void polygon(double* x, double* y, double* z, double* r, double* gr, double* b, int n, int colour) const;
  // The closed outline of n box points in a colour value (in the depth sort only with mesh mode 3
  // and more), clipped like the lines of the 3-D pen.
  void outline(const double* x, const double* y, const double* z, int n, int colour) const;
  // A plus-shaped marker at each of n box points, point k in colour value colours[k].
  void markers(const double* x, const double* y, const double* z, const int* colours, int n) const;
  // A line between two box points (the object matrix already applied) in a colour value, drawn
  // with depths into the raster (the raster back end only).
  void line(const double from[3], const double to[3], int colour) const;

 private:
  G_PLAKOR* g_;
  BackEnd back_end_;
  bool ply_;
};

// The sink's steps for callers that draw one thing at a time: each makes the sink of the moment.
void qqds3d(G_PLAKOR* g, double* x, double* y, double* z, double* r, double* gr, double* b, int n, int ic);
void qqdl3d(G_PLAKOR* g, const double* x, const double* y, const double* z, int n, int ic);
void qqdp3d(G_PLAKOR* g, const double* x, const double* y, const double* z, const int* ic, int n);
void qqln3d(G_PLAKOR* g, const double from[3], const double to[3], int colour);

// The real pixel position of a plot point (relative to the origin) in the raster of the
// z-buffer, through the device factor, the raised resolution and the page rotation.
void raster_position(const G_PLAKOR* g, double px, double py, double* column, double* row);

}  // namespace plk
