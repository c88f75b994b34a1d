// Text plotting and measuring: a text at a page position, drawn character by character through
// the character layer, with its exponents and indices, background box, frame and shield; and the
// length and extents of a text without drawing it (the same code path with drawing off).
#pragma once
#include "core/gate.hpp"

namespace plk {

// Plots text with the upper left corner of its box at (x, y), plot units relative to the origin,
// no page-origin flip; (999, 999) continues after the previous text.
void qqmess(G_PLAKOR* g, const char* text, int x, int y);

// Length of text in plot units as qqmess would draw it (the body of nlmess): 0 for an empty text
// or one that cannot be converted.
int text_length(G_PLAKOR* g, const char* text);

// Height above and depth below the base line, and length of text.
void qqgmsg(G_PLAKOR* g, const char* text, int* height, int* depth, int* length);

// Fills the background box of text at (x, y) in the background colour itxtbg.
void qqtxtbgd(G_PLAKOR* g, const char* text, double x, double y);

// Plots text at (x, y) in the given angle and height, restoring both afterwards; never continues
// a text (999, 999 is plotted at 1000, 999).
void dtext(G_PLAKOR* g, const char* text, int x, int y, int ang, int h);

// Plots value with ndig decimals (as qqfcha formats it) at (x, y) through qqmess.
void dnumqq(G_PLAKOR* g, real value, int ndig, int x, int y);

// Moves the non-blank characters of buf (n characters) to its front and ends the text after
// them; returns their number.
int dsblnk(char* buf, int n);

}  // namespace plk
