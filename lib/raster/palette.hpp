// The palette of the window-layer record and the conversions of colour values that the memory
// image and the windows share. A colour value is a palette index (reduced modulo 256) unless its
// top byte is 1: then it is an explicit colour 0x01BBGGRR. Colour-table entries are 0xRRGGBB.
#pragma once
#include <cstdint>

#include "core/colour_numbers.hpp"
#include "raster/window_layer_record.hpp"

namespace plk {

// The palette index of an index colour value (modulo 256), and the components of an explicit one.
inline int colour_index(int colour) { return ((colour % 256) + 256) % 256; }
inline unsigned value_red(int colour) { return static_cast<std::uint32_t>(colour) & 255u; }
inline unsigned value_green(int colour) { return (static_cast<std::uint32_t>(colour) >> 8) & 255u; }
inline unsigned value_blue(int colour) { return (static_cast<std::uint32_t>(colour) >> 16) & 255u; }

// The entries of the palette that the loaded colour table fills and searches: 9 for the table
// id 0 (SMAL), 16 for id 7 (VGA), 256 for any other.
int palette_entries(const WindowLayer* wl);

// Loads the first `entries` entries of a table of 0xRRGGBB values into the palette and sets the
// palette mode to the table id.
void palette_load(WindowLayer* wl, int id, const std::int32_t* table, int entries);

// The palette index nearest to (r, g, b) by city-block distance, among the entries of the
// palette mode: black and white are found at the first or last entry first; ties go to the entry
// met first, scanning upward when b > 0 and downward otherwise.
int qqGetIndex(const WindowLayer* wl, int r, int g, int b);

// Red, green and blue of a colour value: explicit, or the palette entry of the index.
void colour_rgb(const WindowLayer* wl, int colour, unsigned char rgb[3]);

}  // namespace plk
