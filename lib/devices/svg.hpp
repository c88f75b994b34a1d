// The SVG writer (device SVG): a Scalable Vector Graphics 1.0 document in the plot file `nub`.
// Coordinates are device units (plot units times xscf, origin upper left, y downward). Lines
// collect in the shared path buffer (devices/path_buffer.hpp) and leave it as <line> or
// <polyline> elements inside groups that carry the stroke or text attributes; at most one group
// is open at any time.
#pragma once
#include "core/gate.hpp"

namespace plk {

// The document and its path, by mode.
enum SvgOp {
  kSvgStart = 1,      // the header; a, b = page width and height in device units minus one
  kSvgDraw = 2,       // draw to (a, b)
  kSvgMove = 3,       // move to (a, b)
  kSvgLineWidth = 6,  // line width a
  kSvgFlush = 9,      // write the pending path (a later draw goes on from its last point)
  kSvgEnd = 999,      // end of the document
};
void qqsvg2(G_PLAKOR* g, real a, real b, int mode);

// Groups: 0 closes the open group, 1 opens the line group, 2 the text group of the current font.
void qqsvg1(G_PLAKOR* g, int mode);

// A colour change (red, green, blue 0..255): the pending path keeps the old colour.
void qqsvg3(G_PLAKOR* g, int red, int green, int blue);

// A filled rectangle at (x, y) of w x h device units in the colour (the box fill).
void qqsvg4(G_PLAKOR* g, real x, real y, real w, real h, int red, int green, int blue);

// One character of device text at the plot position (x, y); w is its width in plot units.
void qqsvg5(G_PLAKOR* g, int code, real x, real y, real w);

// A polygon of n points in device coordinates, filled even-odd in the current colour (the
// native solid fill of filled areas).
void svg_polygon(G_PLAKOR* g, const real* x, const real* y, int n);

// The characters of the text element for a character code: control characters become a blank,
// the XML markup characters their entities, the national characters ISO-8859-1 bytes. Returns
// the length written into out (at most 5 bytes plus a terminator).
int svg_char_text(int code, char out[8]);

}  // namespace plk
