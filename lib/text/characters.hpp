// The character layer: one character code at the pen of the current text (xalf, yalf), drawn
// from the stroke fonts or handed to a device font, and the pen moved on by its advance. Also
// the alphabet slots (preparing a slot, mixed-alphabet segments), the instruction alphabet and
// the contours of filled characters. Measuring (inoplt 1) runs the same steps and draws nothing.
#pragma once
#include <cstdint>

#include "core/gate.hpp"

namespace plk {

// Draws (or measures) one character code and moves the pen on.
void alfcha(G_PLAKOR* g, int code);

// Who draws a character of the slot: the stroke fonts or the active device font (the values of
// ipsfnt: 1 PostScript, 2 system, 3 bitmap, 4 TrueType).
enum TextBackend { kStrokes = 0, kPsFont = 1, kSystemFont = 2, kBitmapFont = 3, kTrueTypeFont = 4 };
int text_backend(const G_PLAKOR* g, int slot);

// The partial-slot mapping of the prepared slot nalf: *k becomes the index to draw; *standard
// 1 when it is taken from the standard slot.
void gcspec(G_PLAKOR* g, int* k, int* standard);

// C/G, U/Y, c/g and u/y exchanged: the Symbol font's letter order.
int qqgreek(int code);

// Advance width of a character record in plot units: the largest shifted x of its points
// times xfalf (offsets times factor). Reads the prepared slot's coordinate tables.
real gmxcln(G_PLAKOR* g, const int16_t* record, int length, real factor);

// One contour entry of a record at word *pos (moved past it): first point (0-based), count and
// offset (the offset bytes times factor). False when the entry does not fit the record.
bool gconpa(const int16_t* record, int length, int* pos, real factor, int* first, int* count, real* dx, real* dy);

// Strokes one contour of the prepared slot's coordinate tables (count points from first) at the
// pen: a move to the first point, draws to the others.
void alfcon(G_PLAKOR* g, int first, int count, real dx, real dy, real xscale, real yscale);

// Prepares alphabet slot s (1-6): scales, spacing and current tables; nothing when it is the
// prepared slot already.
void salfpa(G_PLAKOR* g, int s);

// One contour of a filled character: stroked like alfcon and appended to the fill work arrays
// (xshdwk, yshdwk), returning to the previous contours' last point. *collected counts the
// points. A character whose points do not fit the arrays is only stroked (*collected becomes
// -1 and stays there).
void shdcon(G_PLAKOR* g, int first, int count, real dx, real dy, real xscale, real yscale, int* collected);

// Hatches the collected outline of a filled character when character shading is on.
void shdfll(G_PLAKOR* g, int n);

// Mixed alphabets: 1 when the code was consumed (a segment's start or end character, or a
// character of the instruction alphabet), 0 when it is drawn in *slot.
int smixal(G_PLAKOR* g, int code, int* slot);

// Executes one instruction-alphabet command of len characters (a letter and its argument).
void inscmd(G_PLAKOR* g, const char* cmd, int len);

// 1 when a device-font character at the pen (x, y) of half width hw and half height hh lies
// outside the circular clip region of the contour routines, else 0.
int jqqhwc(const G_PLAKOR* g, real x, real y, real hw, real hh);

// The most points of one filled character.
inline constexpr int kFillPoints = 200;

}  // namespace plk
