// Line styles: the dash pattern and its walk along a styled line, dash colours, the parallel
// offset of thick curves, and the software outlines of wide lines with their caps and joins.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Restarts the dash pattern: first element, drawn, first dash colour.
void inityp(G_PLAKOR* g);

// The styled part of connqq: walks from (xstrt, ystrt) to the absolute point (x, y) through the
// dash pattern and the parallel offset, issuing qqmove and qqdraw.
void dash_walk(G_PLAKOR* g, real x, real y);

// The colour of the current dash, when dash colours apply (a pattern of several elements).
void set_dash_colour(G_PLAKOR* g);

// The software outlines of a wide line around the n points of the path just flushed; nothing
// when the width is below 2 tenths of a millimetre.
void thick_outlines(G_PLAKOR* g, const real* x, const real* y, int n);

// A half-circle cap around (cx, cy) of radius r for the direction angle, from the running point
// (*px, *py), which is left at the last arc point.
void qqlcap(G_PLAKOR* g, real cx, real cy, real r, real angle, real* px, real* py);

}  // namespace plk
