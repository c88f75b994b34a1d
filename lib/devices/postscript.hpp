// The PostScript and EPS writer (devices POST, PSCL, EPS and PS): a document header
// with a prolog of short procedures, drawing commands made of them, and a trailer. Coordinates
// are device units of 1/508 inch; the prolog's `cm` turns them into points.
#pragma once
#include <cmath>
#include <cstdio>

#include "core/gate.hpp"

namespace plk {

// The line width a new PostScript or PDF page starts with, in device units: twice the width
// nlinwd in plot units, at least 5.
inline double page_line_width(const G_PLAKOR* g) {
  return std::fmax(std::trunc(2.0 * std::abs(g->nlinwd) * g->xfcuni), 5);
}

// start (mode 0): header and prolog, formatted directly to the stream; finish (mode 1): the page
// end and trailer through the PostScript line buffer.
void inipsc(G_PLAKOR* g, std::FILE* stream, int mode);

// path: a buffer of up to 100 points in device units. code 0 creates it, 2 draws to the point,
// 3 moves, 9 draws what is pending (the next draw goes on from its last point), 999 ends.
void drwpsc(G_PLAKOR* g, real x, real y, int code);

// path in plot units: the point turned into device units (a landscape page is turned), then
// drwpsc.
void pscpnt(G_PLAKOR* g, real x, real y, int pen);
// pscpnt with pen 2 for the n points of a path, in order.
void pscpnt_run(G_PLAKOR* g, const real* x, const real* y, int n);

// colour: red, green, blue 0..255 (the pending path is drawn first).
void pscclr(G_PLAKOR* g, int red, int green, int blue);

// fill: the rectangle with the corners (x1, y1) and (x2, y2) in device units, in the colour.
void pscbox(G_PLAKOR* g, int x1, int y1, int x2, int y2, int red, int green, int blue);

// line attributes, each after the pending path: the width in device units (two decimals) for
// " cm setlinewidth", the cap or join 0-2, the miter limit in device units (rounded).
void psc_line_width(G_PLAKOR* g, double width);
void psc_line_end(G_PLAKOR* g, int value, bool cap);
void psc_miter_limit(G_PLAKOR* g, double limit);

// font size of the PostScript font, after the pending path: "(font) " and the size (one decimal)
// with " font ", or with a width factor other than 1 the size, the size times the factor and
// " font2 " (procedures of the prolog).
void psc_font_size(G_PLAKOR* g, const char* font, double size, double width_factor);

// text as a PostScript string "(...)" appended to out (of size bytes, always terminated):
// parentheses and backslashes escaped, bytes outside printable ASCII as octal escapes, so that no
// text can end the string early. Cut at a whole escape when out is full.
void psc_string(const char* text, char* out, std::size_t size);

// A standard font re-encoded with the national characters as font-German and selected at size
// points (width factor as in psc_font_size), after the pending path.
void psc_define_font(G_PLAKOR* g, const char* font, double size, double width_factor);

// One character code centred at the device point (x, y), turned by angle degrees: "i x y a c ".
void psc_char(G_PLAKOR* g, int code, double x, double y, int angle);

// clip: "initclip ", then for mode 0 the rectangle (plot units, left, upper, right, lower) in
// device units and " clp ".
void psc_clip(G_PLAKOR* g, int x1, int y1, int x2, int y2, int mode);

// filled ring sector through the prolog's "sec": centre (cx, cy) in plot units with the origin,
// radii r1 (inner) and r2 in plot units, angles a1 to a2 in degrees (two decimals), in the colour;
// the pending path first. The current colour stays.
void psc_sector(G_PLAKOR* g, double cx, double cy, double r1, double r2, double a1, double a2, int red, int green,
                int blue);

// new page: the pending path, "copypage", the page comment with npagnr and, with erase,
// "erasepage"; then the line state of the record again (cap, join, width) on a line of its own.
void psc_page_break(G_PLAKOR* g, bool erase);
void psc_line_state(G_PLAKOR* g);

// fill: the polygon of n points (plot units relative to the plot origin) filled even-odd in the
// current colour.
void psc_fill(G_PLAKOR* g, const real* x, const real* y, int n);
// triangle: the three corners (plot units relative to the plot origin) as six device integers and
// the prolog's " tri " in one call, in the current colour; the pending path first.
void psc_triangle(G_PLAKOR* g, const real* x, const real* y);

// True for a landscape page that the PostScript devices turn (x and y exchanged).
bool psc_landscape(const G_PLAKOR* g);

}  // namespace plk
