// The label text of a contour line: its length and its output at a point and angle, in the
// current text settings. Mode 2 (conlab) writes the text conlb, the other modes the level with
// the decimals of labdig (or those the level needs when they are automatic).
#pragma once
#include "core/gate.hpp"

namespace plk::contours {

// The length in plot units of the label of level zlev.
double label_text_length(G_PLAKOR* g, double zlev);
// Writes the label of level zlev with the upper left corner of its box at (x, y), at angle
// degrees (rounded to whole degrees: the text angle is whole).
void write_label_text(G_PLAKOR* g, double zlev, double x, double y, double angle);

}  // namespace plk::contours
