// The parts of the TrueType reader that its files share: the cmap reader and the glyph bytes.
#pragma once
#include "core/byte_reader.hpp"
#include "text/truetype.hpp"

namespace plk {

// qqttfmap: finds the cmap subtable of platform 3, encoding 1 (Microsoft Unicode), which must be
// of format 4, and copies its four arrays into the font state.
int qqttfmap(TtfFont* f, ByteReader cmap);

// A reader of the bytes of glyph `glyph` inside the glyf table (empty for a glyph without
// outline). kTtfBadGlyphIndex for an index outside 0 .. glyph_count - 1, kTtfReadError when the
// glyph's loca range does not lie inside the glyf table.
int ttf_glyph_bytes(const TtfFont& f, int glyph, ByteReader* out);

}  // namespace plk
