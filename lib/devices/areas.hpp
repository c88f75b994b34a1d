// Filled polygons, boxes, frames and pixels on the devices: the device's own fill where it
// cannot differ from the line form, else lines through the pen path (clipped and shielded).
#pragma once
#include "core/gate.hpp"

namespace plk {

// Fills the polygon (plot coordinates relative to the origin) in the current colour and
// pattern; x and y are working storage and are changed.
void dareaf(G_PLAKOR* g, real* x, real* y, int n);

// The rectangle (x1, y1)-(x2, y2), x1 <= x2, y1 <= y2, filled in the colour (index or explicit)
// and clipped to the clip window; on the plane of a 3-D axis system it is projected and filled
// as a quadrilateral, and the colour stays set.
void dbox(G_PLAKOR* g, real x1, real y1, real x2, real y2, int colour);

// A frame of thickness t around the w x h rectangle at (x, y): outward for t > 0, inward for
// t < 0, rotated by angle degrees about (x, y).
void dframe(G_PLAKOR* g, int x, int y, int w, int h, int t, real angle);

// One pixel in the colour on the screen (devices up to 200) or the memory image (above 200).
void dpixel(G_PLAKOR* g, real x, real y, int colour);

// The closed outline of the polygon in the current line style.
void arealx(G_PLAKOR* g, const real* x, const real* y, int n);

// The polygon of n points (plot units relative to the origin) as the polygon routines draw it:
// when every point equals the first, a dot (the line from the first point to the second) if the
// outline or the fill is on; else outlined when ilinsh is 1 and filled when itypsh is not 0. x
// and y are changed by the fill.
void outline_and_fill(G_PLAKOR* g, real* x, real* y, int n);

// Room for the n points of a polygon: in place up to 8 points, else allocated for the call
// (x is null after warning 53 when there is no memory).
class PolygonRoom {
 public:
  PolygonRoom(G_PLAKOR* g, int n);
  ~PolygonRoom();
  PolygonRoom(const PolygonRoom&) = delete;
  PolygonRoom& operator=(const PolygonRoom&) = delete;
  real* x = nullptr;
  real* y = nullptr;

 private:
  real lx_[8], ly_[8];
  void* store_ = nullptr;
};

// One hatch line (the line routine of the software fill).
void dlinef(G_PLAKOR* g, const real* x, const real* y);

}  // namespace plk
