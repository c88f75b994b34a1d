// The box around a text: filled as its background before the text is drawn, framed and shielded
// after it. All three use one box: the text's length and height with a margin of
// (xlinsp - 1) x nhchar around it, raised by what exponents and indices add.
#pragma once
#include "core/gate.hpp"

namespace plk {

// The box of text whose box corner (upper left of its first character cell) is (x, y), plot
// units relative to the origin: corner (x0, y0) before turning by the text angle, w x h.
struct TextBox {
  int x0, y0, w, h;
};
TextBox text_box(G_PLAKOR* g, const char* text, double x, double y, bool exponent, bool index);

// The frame (nfrmes) and the automatic shield of messages around the text just drawn.
void frame_and_shield(G_PLAKOR* g, const char* text, double x, double y, bool exponent, bool index);

}  // namespace plk
