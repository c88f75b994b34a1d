// The IPE writer (device IPE): an XML document in UTF-8 for the Ipe drawing editor (file format
// 70010) with one page and one layer "alpha". Strokes are path elements, filled rectangles and
// polygons filled paths, characters label texts in LaTeX. Coordinates are points (y upward).
// Lines collect in the path buffer shared with the SVG writer (devices/path_buffer.hpp).
#pragma once
#include "core/gate.hpp"

namespace plk {

// The document and its path, by operation; any other value moves to (x, y).
enum IpeOp {
  kIpeStart = 1,      // document start
  kIpeLineTo = 2,     // line to (x, y)
  kIpeLineWidth = 6,  // a width change ends the path, as kIpeEndPath does
  kIpeEndPath = 9,    // ends the path (a later line to goes on from its last point)
  kIpeEnd = 999,      // document end
};
void qqipe2(G_PLAKOR* g, real x, real y, int op);
// Ends the page (the pending path first) and starts the next one.
void ipe_new_page(G_PLAKOR* g);

// The colour text "r g b" of components 0..255: "1" for 255, "0" for 0, else the fraction with
// three decimals. Writes at most max - 1 characters and a terminator; returns the length.
int qqipec(int red, int green, int blue, char* out, int max);

void qqipe3(G_PLAKOR* g, int red, int green, int blue);  // colour: ends the path, then stores it
// fill: ends the path, then a rectangle with the corners (x1, y1) and (x2, y2) in the colour.
void qqipe4(G_PLAKOR* g, real x1, real y1, real x2, real y2, int red, int green, int blue);
// text: ends the path, then one character at the plot position (x, y) of width w as a label.
void qqipe5(G_PLAKOR* g, int code, real x, real y, real w);

// The pen width for the line width w (n its rounded value; real_width: a real width of penwid),
// after the pending path; nlinwd = -n when the device draws the width.
void ipe_line_width(G_PLAKOR* g, double w, int n, bool real_width);

// path in plot units: the point turned into points ((x s, (nyres - y) s), or (y s, x s) for a
// turned page), then qqipe2.
void ipepnt(G_PLAKOR* g, real x, real y, int pen);
// A polygon of n points in plot units relative to the plot origin, filled and stroked in the
// current colour (the native solid fill of filled areas).
void ipe_polygon(G_PLAKOR* g, const real* x, const real* y, int n);

// The label text of a character code, escaped for LaTeX and for XML, in UTF-8: the national
// characters as their letters, codes above them and control characters as a blank. Returns the
// length written into out (at most 23 characters and a terminator).
int ipe_char_text(int code, char out[24]);

}  // namespace plk
