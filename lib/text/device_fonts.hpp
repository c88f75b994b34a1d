// The device fonts: the 35 standard PostScript fonts (psfont, pschar, pdf_font_char) and the system fonts of
// the window layer (x11fnt, winfnt, qqchar). The character layer hands them characters when one
// is active (ipsfnt 1-3).
#pragma once
#include "core/gate.hpp"
#include "generated/bodies/device_fonts.hpp"

namespace plk {

// The standard PostScript fonts, in the order whose index (npsfnt) means the same in the
// PostScript, PDF, SVG and IPE output.
inline constexpr int kPsFontCount = 35;
struct PsFontEntry {
  const char* name;
  int widths;          // width record 1-25, or 0 for the fixed-pitch fonts (every width 84)
  int capital_height;  // in thousandths of the font size
};
extern const PsFontEntry kPsFonts[kPsFontCount];

// Whether the device font of kind back (1 PostScript, 2 system, 3 bitmap) draws characters on
// the current device.
bool device_font_drawn(const G_PLAKOR* g, int back);

// One character of the standard PostScript font at the pen (x, y), w its advance in plot units:
// pschar on the PostScript devices, pdf_font_char on PDF (the families' font_char operations).
void pschar(G_PLAKOR* g, int code, real x, real y, real w);
void pdf_font_char(G_PLAKOR* g, int code, real x, real y, real w);
// One character of the system or bitmap font at the pen, w its advance in plot units.
void qqchar(G_PLAKOR* g, int code, real x, real y, real w);
// Width of a system-font character of a code of 256 and above, in the units of ipslen.
int jqqcln(G_PLAKOR* g, int code);
// The system fonts are loaded at a height and angle, the bitmap fonts at a height: loaded again
// after a change.
void reload_device_font(G_PLAKOR* g);

}  // namespace plk
