// The pieces of the circular axis systems (polar systems and Smith charts): the square of the
// system in its box, the angle axis around a centre and its parts, and the frame circles.
#pragma once
#include "core/gate.hpp"

namespace plk {

// D = min(nxl, nyl); places the pole (or the chart's centre) from the position mode, and the
// square of side D centred in the requested box of nx x ny: xrel its left, yrel its lower edge.
void polar_square(G_PLAKOR* g, int nx, int ny, int d);
// polar_square, the centring on the page when it is pending, and the clip window of the box.
void place_circular_system(G_PLAKOR* g, int nx, int ny, int d);
// The pole from the position mode alone (nxaorg, nyaorg, or the box corner when given by it).
void polar_pole(G_PLAKOR* g, int nx, int ny);

// An angle axis with the scaling a .. e (first label orig, step stp) on a circle of radius r
// around (xc, yc): circle, ticks, labels and name, with the Y axis's settings.
void qqypax(G_PLAKOR* g, real a, real e, real orig, real stp, int xc, int yc, int r, const char* name);
// The circle of an angle axis (when the Y axis line is on).
void qqyplin(G_PLAKOR* g, int xc, int yc, int r);
// One tick at the plot angle phi (radians, anticlockwise from the right).
void qqyptic(G_PLAKOR* g, int xc, int yc, int r, int length, real phi);
// The label of value (number i) at the plot angle phi; its length.
int qqyplab(G_PLAKOR* g, int xc, int yc, int r, int i, real value, real phi);
// The name centred below the circle, clear of labels of the given extent.
void qqypnam(G_PLAKOR* g, int xc, int yc, int r, int extent, const char* name);
// The frame circles of a circular system (thickness nfra, in the frame colour).
void qqypfrm(G_PLAKOR* g, int xc, int yc, int r);

}  // namespace plk
