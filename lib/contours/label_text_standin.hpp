// Stand-in for the text layer as the contour labels use it: the length of a label text and its
// output at a point and angle. Until the text routines land, labels measure 0 (the gaps hold
// only the spacing) and write nothing; the text work replaces both bodies.
#pragma once
#include "core/gate.hpp"

namespace plk::contours {

// The length in plot units of the label of level zlev (mode 2: the text conlb).
double label_text_length(G_PLAKOR* g, double zlev);
// Writes the label of level zlev with its start point at (x, y), at angle degrees.
void write_label_text(G_PLAKOR* g, double zlev, double x, double y, double angle);

}  // namespace plk::contours
