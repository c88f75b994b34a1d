// The pen path: a polyline of up to 100 points in the state record, flushed as a whole to the
// device dispatch. Every line the library draws passes through it.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Styled lines, relative to the plot origin (nx0, ny0 are added); the line style applies.
void strtqq(G_PLAKOR* g, real x, real y);
void connqq(G_PLAKOR* g, real x, real y);
// connqq of n points in a row, the same line; a solid line goes into the buffer a run at a time.
void connqq_run(G_PLAKOR* g, const real* x, const real* y, int n);
void lineqq(G_PLAKOR* g, int x1, int y1, int x2, int y2);

// Solid lines in absolute plot coordinates.
void qqmove(G_PLAKOR* g, real x, real y);
void qqdraw(G_PLAKOR* g, real x, real y);
// Appends the point to the pen-move buffer as it comes (qqdraw merges a repeated point).
void qqpush(G_PLAKOR* g, real x, real y);
void xline(G_PLAKOR* g, const real* x, const real* y);  // qqmove to point 0, qqdraw to point 1

// Draws the pending path; every change of how or where lines are drawn calls it first.
void qqstrk(G_PLAKOR* g);

// Output of one segment that is already clipped: mode -1 invisible, 0 drawn from the device
// pen's position, 1 the start was clipped (the device pen moves to x0, y0 first).
void qqLineDraw(G_PLAKOR* g, real x0, real y0, real x1, real y1, int mode);

}  // namespace plk
