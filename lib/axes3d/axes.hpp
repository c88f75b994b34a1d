// The axes of a three-dimensional axis system. In the label mode STAN each axis is a
// two-dimensional axis drawn on a plane of the box chosen by the eye's region; in HORI, PARA and
// OTHE each is drawn in plot coordinates along a box edge chosen by the eye's quadrant.
#pragma once
#include "core/gate.hpp"

namespace plk {

// A box edge parallel to one axis (1 X, 2 Y, 3 Z) where the other two user coordinates are c1
// and c2 (X axis: Y = c1, Z = c2; Y axis: X = c1, Z = c2; Z axis: X = c1, Y = c2).
struct AxisEdge {
  int axis;
  double c1, c2;
  // Plot coordinates (no page-origin rule) of the edge's point at user value v.
  void point(const G_PLAKOR* g, double v, double* px, double* py) const;
};

// Label modes of labl3d.
enum LabelMode3 { kLabStan = 0, kLabHori = 1, kLabPara = 2, kLabOthe = 3 };

// The axes in the mode STAN, and in the other modes; limits and labels as graf3d took them
// (exponents on a logarithmic axis).
void grflab(G_PLAKOR* g, real xa, real xe, real xor_, real xstp, real ya, real ye, real yor, real ystp, real za,
            real ze, real zor, real zstp);
void grflab2(G_PLAKOR* g, real xa, real xe, real xor_, real xstp, real ya, real ye, real yor, real ystp, real za,
             real ze, real zor, real zstp);

// One axis along an edge: line, ticks, labels and name, each in its colour; side 0 or 1, angles
// of the axis and of the ticks in radians on the page.
void qqax3d(G_PLAKOR* g, real a, real e, real orig, real step, const char* name, int side, int log,
            const AxisEdge& edge, double axis_angle, double tick_angle);

// The ticks, the labels (the result is their extent across the axis, plot units) and the name.
void qqmr3d(G_PLAKOR* g, real a, real e, real orig, real step, int minor, int major, int intervals, int side, int log,
            const AxisEdge& edge, double tick_angle);
int qqlb3d(G_PLAKOR* g, real a, real e, real orig, real step, int side, int log, const AxisEdge& edge,
           double axis_angle, double tick_angle);
void qqnm3d(G_PLAKOR* g, const char* name, real a, real e, int side, int log, int extent, const AxisEdge& edge,
            double axis_angle, double tick_angle);

}  // namespace plk
