// Colour numbers: a table index or an explicit colour, and what the devices make of either with
// the record's colour table (red, green and blue, the nearest entry). The tables themselves and
// their routines are lib/colours.
#pragma once
#include "core/gate.hpp"

namespace plk {

// A colour number is an index into the table (0-255) or an explicit value 0x01BBGGRR whose top
// byte is exactly 1 (red in the low byte). Table entries are packed the other way, 0x00RRGGBB.
constexpr bool is_explicit_colour(int colour) { return (static_cast<unsigned>(colour) >> 24) == 1u; }
constexpr int explicit_colour(int red, int green, int blue) { return 0x01000000 + red + 256 * green + 65536 * blue; }
constexpr int kExplicitBlack = 0x01000000;
constexpr int kExplicitWhite = 0x01FFFFFF;

// Table ids kept in nclrtb.
enum ColourTableId { kTabSmall = 0, kTabRain, kTabSpec, kTabGrey, kTabRRain, kTabRSpec, kTabRGrey, kTabVga, kTabTemp };
constexpr int kTableCount = 9;

// Red, green and blue fractions (0..1) of any colour number, without checks: an index is taken
// modulo 256.
void qqgrgb(const G_PLAKOR* g, int colour, real* red, real* green, real* blue);

// Red, green and blue bytes (0..255) of any colour number: explicit, or the table entry of the
// index taken modulo 256.
void colour_rgb(const G_PLAKOR* g, int colour, int* r, int* gr, int* b);

// The table index nearest (city-block distance on 0-255 components) to a colour; ties keep the
// lower index. SMALL searches 9 entries, VGA 16, every other table 256.
int qqgidx(const G_PLAKOR* g, int red, int green, int blue);

}  // namespace plk
