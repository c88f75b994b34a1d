// The CGM writer (device CGM): a binary Computer Graphics Metafile (big-endian 16-bit words)
// with one picture per page, polylines in direct colour, written through the output line buffer
// in records of 80 bytes.
#pragma once
#include "core/gate.hpp"

namespace plk {

// start (mode 1): the metafile header and the first picture; page (mode 2): ends the picture
// and begins the next one.
void inicgm(G_PLAKOR* g, int mode);

// A string parameter: its length word, count byte, characters and pad byte. Texts longer than
// 254 characters are cut there, so the count fits its byte.
void qqcgm1(G_PLAKOR* g, const char* text);

// path: x, y in VDC units. code 0 creates the buffer, 2 draws to the point, 3 moves, 9 writes
// what is pending (the next draw goes on from its last point), 999 writes it and ends.
void drwcgm(G_PLAKOR* g, real x, real y, int code);
// path in plot units: the point turned into VDC (origin lower left, y upward), then drwcgm.
void cgmpnt(G_PLAKOR* g, real x, real y, int pen);

// colour: red, green, blue 0..255 (the pending polyline is written first).
void cgmclr(G_PLAKOR* g, int red, int green, int blue);

// finish: the pending polyline, END PICTURE and END METAFILE. The plot end pads the last record.
void cgmfin(G_PLAKOR* g);

}  // namespace plk
