// The parts of a pie chart: the label boxes (their texts, size and drawing), the wall sections
// and radial faces of three-dimensional pies and the area-true segment angles on the ellipse.
#pragma once
#include "core/gate.hpp"

namespace plk {

// The texts of one segment's label box: the segment's lines of the caller's buffer, then the
// number labels.
struct PieLabel {
  const char* cbuf;  // the text buffer (legend layout), or null
  int nlin;          // buffer lines per segment
  int segment;       // 1-based
  real value, percent;
};

// A number label: front text, the number with its decimals (-2: automatic), " % " or " ",
// back text; the blank front and back texts left out. Returns the length written.
int bldstr(char* out, int size, const char* front, const char* back, real x, int decimals, bool percent);
// The size of a label box, frame included; 0 x 0 when it has no line.
void boxsiz(G_PLAKOR* g, const PieLabel& label, int* w, int* h);
// Draws the lines of a label box at (x, y) (upper left corner, plot units) of width w, justified
// by j: 0 centred, 1 left, 2 right.
void boxdrw(G_PLAKOR* g, const PieLabel& label, int x, int y, int w, int j);

// A wall section of a three-dimensional pie around (x, y) between the angles a1 and a2
// (degrees), of height h; outlined when ilinsh is 1, filled when itypsh is not 0.
void qqpie1(G_PLAKOR* g, int x, int y, int rx, int ry, int h, double a1, double a2);
// The radial faces of a segment moved out of a three-dimensional pie.
void qqpie2(G_PLAKOR* g, int x, int y, int rx, int ry, int h, double a1, double a2);
// The angles of the segments of a three-dimensional pie (each segment's share of the ellipse's
// area) and their drawing order (0-based segment numbers): from the segment across the back to
// the one across the front, the others by how far they stand from the back. Segment 0 runs from
// start[0] to end[0] > 360, across the direction 0. False after warning 53 when memory fails.
bool qqpie3(G_PLAKOR* g, const real* values, int n, double sum, int rx, int ry, double* start, double* end,
            int* order);

}  // namespace plk
