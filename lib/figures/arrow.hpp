// The arrow drawer: two points in plot coordinates and an arrow form code become a shaft and zero,
// one or two heads. Vector fields, streamline arrows, arrows in user coordinates, pie-chart label
// arrows and projected 3-D arrows all draw through it.
#pragma once
#include "core/gate.hpp"

namespace plk {

// How the head of an arrow is sized (the size mode of qqvec).
enum ArrowSize : int {
  kArrowPlotUnits = 0,  // size unit 1 plot unit: single arrows
  kArrowOfLength = 1,   // size unit 0.01 x the arrow's length: heads grow with the arrows of a field
  kArrowOnLine = 2,     // a head on a line drawn elsewhere: no full shaft, size unit 1, form -1
                        // takes the symbol size as its head length
};

// Form codes: -1 the head of the vecopt settings (angle ivcang, length xvclen, size xvcsiz);
// 0..9999 four digits k h t o: head width (half-width = length x (k + 0.5) / 4.5), head length
// ((10 h + 10) size units x xvcsiz), head kind t (0 filled triangle, 1 closed triangle with the
// shaft ending at it, 2 open head, 3 closed triangle with the shaft through it, 4 filled notched
// head, 5 notched outline) and heads o (0 none, 1 at the end, 2 at both ends pointing outwards,
// 3 two forward heads, the second with its base at the start point).
//
// (x1, y1) -> (x2, y2) in plot coordinates relative to the plot origin (nx0, ny0). shaft_drawn 1:
// the caller has drawn the shaft, only the heads are drawn. An unknown head kind or count gives
// warning 2 with the digit. The head colour is ivcclr when it is >= 0; the colour and shading
// pattern current at entry are current again at the end.
void qqvec(G_PLAKOR* g, double x1, double y1, double x2, double y2, int form, int size_mode, int shaft_drawn);

// The length and half-width (plot units) of the head that qqvec draws at the end of a line
// (size mode kArrowOnLine) in the form form; 0 for a form that draws no head there.
void line_head_size(const G_PLAKOR* g, int form, double* length, double* half_width);

}  // namespace plk
