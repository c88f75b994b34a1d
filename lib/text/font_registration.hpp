// Font selection: the slot table of the state record is reset and the six character sets of a
// font are registered in it. Registration stores pointers to the constant tables only.
#pragma once
#include <cstdint>

#include "core/gate.hpp"

namespace plk {

// Starts the selection of font id: switches any device font off, empties the slot table and
// sets the per-slot scales, spacing and index modes and the font-wide blank width and
// fixed-width factor from the catalogue. Returns false (and changes nothing) for an id that
// is no font.
bool lcinit(G_PLAKOR* g, int id);

// Registers the next slot (nindld + 1). ncoord > 0: packed table of ncoord entries (xtable and
// ytable the same); ncoord < 0: two tables of -ncoord entries; ncoord 0: slot 1's tables and
// encoding. nindex 0: slot 1's character index. nchars: the slot's character count.
// A seventh registration is ignored: the table has six slots.
void lcsets(G_PLAKOR* g, const int16_t* xtable, const int16_t* ytable, int32_t ncoord, const int16_t* index,
            int32_t nindex, int32_t nchars);

// lcinit, then the six sets of the font's catalogue entry in slot order. False for an id that
// is no font.
bool register_font(G_PLAKOR* g, int id);

}  // namespace plk
