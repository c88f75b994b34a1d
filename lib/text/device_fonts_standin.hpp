// Stand-ins for the device-font routines until the device fonts are part of the library: each
// selects the complex stroke font and records the font it was asked for, so that the settings
// that choose a device font can already be called. The device-font subsystem replaces this
// header and its source with the public routines of the same names.
#pragma once
#include "core/gate.hpp"

namespace plk {

void psfont(G_PLAKOR* g, const char* cfont);                 // a standard PostScript font
void x11fnt(G_PLAKOR* g, const char* cfont, const char* copt);  // an X11 font
void winfnt(G_PLAKOR* g, const char* cfont);                 // a system font

}  // namespace plk
