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

// One pixel in the colour in the window (the screens) or the memory image (every other device).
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

// The families' own fills and boxes, the fill and box entries of their operations tables
// (cycle/device_families.cpp): the arguments of DeviceOps::fill and DeviceOps::box.
namespace shapes {
bool window_fill(G_PLAKOR* g, real* x, real* y, int n);
bool memory_fill(G_PLAKOR* g, real* x, real* y, int n);
bool postscript_fill(G_PLAKOR* g, real* x, real* y, int n);
bool pdf_fill(G_PLAKOR* g, real* x, real* y, int n);
bool wmf_fill(G_PLAKOR* g, real* x, real* y, int n);  // at most 32767 points, inside the clip window
bool emf_fill(G_PLAKOR* g, real* x, real* y, int n);  // inside the clip window
bool svg_fill(G_PLAKOR* g, real* x, real* y, int n);  // inside the clip window
bool ipe_fill(G_PLAKOR* g, real* x, real* y, int n);  // inside the clip window
// The line devices' box: horizontal lines 0.14 mm apart.
void line_box(G_PLAKOR* g, real x1, real y1, real x2, real y2, int colour);
// Whole pixels: the rounded corners, both inclusive.
void window_box(G_PLAKOR* g, real x1, real y1, real x2, real y2, int colour);
void memory_box(G_PLAKOR* g, real x1, real y1, real x2, real y2, int colour);
void java_box(G_PLAKOR* g, real x1, real y1, real x2, real y2, int colour);
void wmf_box(G_PLAKOR* g, real x1, real y1, real x2, real y2, int colour);  // WMF and EMF
void postscript_box(G_PLAKOR* g, real x1, real y1, real x2, real y2, int colour);
void pdf_box(G_PLAKOR* g, real x1, real y1, real x2, real y2, int colour);
void svg_box(G_PLAKOR* g, real x1, real y1, real x2, real y2, int colour);
void ipe_box(G_PLAKOR* g, real x1, real y1, real x2, real y2, int colour);
}  // namespace shapes

}  // namespace plk
