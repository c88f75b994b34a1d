// Stand-in for the device fonts (PostScript, system and bitmap fonts), which the character layer
// hands characters to when one is active (ipsfnt 1-3). Until the device fonts can draw, every
// character is drawn with the stroke fonts (device_font_drawn is false) and the font switches of
// Greek and italic characters do not happen; the calls stay in one place, which the device-font
// work replaces by the real routines.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Whether the device font of kind back (1 PostScript, 2 system, 3 bitmap) draws characters.
bool device_font_drawn(const G_PLAKOR* g, int back);

// Selects the standard PostScript font of that name (the font switches of Greek and italic
// characters and their end).
void psfont(G_PLAKOR* g, const char* name);
// One character of the PostScript font at the pen (x, y), w its width in plot units.
void pschar(G_PLAKOR* g, int code, real x, real y, real w);
// One character of the system or bitmap font at the pen.
void qqchar(G_PLAKOR* g, int code, real x, real y);
// Width of a system-font character of a code of 256 and above, in the units of ipslen.
int jqqcln(G_PLAKOR* g, int code);
// The system and bitmap fonts are loaded at a height and angle: loaded again after a change.
void reload_device_font(G_PLAKOR* g);

}  // namespace plk
