// TrueType fonts: the library's own reader of sfnt font files (no font library) and the glyph
// outlines it gives the character layer.
//
// ttfont loads a font into a TtfFont that hangs from the record (pttfst) until the next ttfont
// or the end of the plot. The character layer asks for each character's polygons with ttf_char
// (lookup, both decoding passes, advance), places them along the text and draws them; qqttf2
// and ttf_outline are the two layers below it (flattened polygons at a height, and the glyph's
// points in font units).
#pragma once
#include <cstdint>
#include <cstdio>

#include "core/gate.hpp"
#include "core/owned_buffer.hpp"

namespace plk {

// The font state. The arrays are held in host order (the file is big-endian); the state hangs
// from the record and goes with ttf_free.
struct TtfFont {
  OwnedBuffer<std::uint16_t> loca_short;     // glyph_count + 1 glyph offsets / 2 (indexToLocFormat 0), else empty
  OwnedBuffer<std::uint32_t> loca_long;      // glyph_count + 1 glyph offsets (indexToLocFormat not 0), else empty
  OwnedBuffer<std::uint16_t> end_codes;      // cmap format 4 endCode, segment_count entries
  OwnedBuffer<std::uint16_t> start_codes;    // startCode
  OwnedBuffer<std::uint16_t> deltas;         // idDelta
  OwnedBuffer<std::uint16_t> range_offsets;  // idRangeOffset followed by the glyphIdArray: range_words words
  OwnedBuffer<unsigned char> glyph_data;     // the whole glyf table, glyph_bytes long
  std::uint32_t glyph_bytes = 0;
  std::uint32_t range_words = 0;
  std::int16_t long_offsets = 0;      // indexToLocFormat of the head table
  std::int16_t reference_height = 0;  // yMax of the glyph of "A" (code 65), above 0
  std::uint16_t glyph_count = 0;      // numGlyphs of maxp; valid glyph indices are 0 .. glyph_count - 1
  std::int16_t cmap_format = 0;       // format of the chosen cmap subtable (4)
  std::uint16_t cmap_length = 0;      // its length in bytes
  std::uint16_t segment_count = 0;    // segCountX2 / 2
  std::uint8_t swap = 0;              // 1: little-endian host, every word was turned from the file's order
};

// Status codes of the reader and the glyph decoder.
inline constexpr int kTtfOk = 0;
inline constexpr int kTtfNoFile = 1;           // the file cannot be opened
inline constexpr int kTtfNoMemory = 2;
inline constexpr int kTtfReadError = 3;        // a short file, or a read outside a table
inline constexpr int kTtfNoUnicodeCmap = 4;    // no cmap subtable of platform 3, encoding 1
inline constexpr int kTtfNotFormat4 = 5;
inline constexpr int kTtfPointOverflow = 6;    // more points or contours than the arrays hold
inline constexpr int kTtfNotSimple = 7;        // zero or fewer contours where a simple glyph is needed
inline constexpr int kTtfBadGlyphIndex = 8;    // a glyph index outside 0 .. glyph_count - 1
inline constexpr int kTtfMissingTable = 10;    // + the table number below: 11-15
inline constexpr int kTtfBadTableSize = 20;    // + the table number below: 21-25
// Table numbers of the missing-table and bad-size statuses.
inline constexpr int kTtfCmap = 1, kTtfLoca = 2, kTtfHead = 3, kTtfMaxp = 4, kTtfGlyf = 5;
const char* ttf_table_name(int table);  // "cmap" .. "glyf"; "" for other numbers

// ---- reading a font file ----------------------------------------------------------------------

// Reads the font file at `path` into a new font state and, only on success, puts it in place of
// the record's previous one (which is freed); after a failure the previous font stays in force.
void qqttf1(G_PLAKOR* g, const char* path, int byte_order, int* status);
// The reader itself, on an open file; *out is a new font state on success, else null.
int ttf_read(std::FILE* fp, int byte_order, TtfFont** out);
// Frees a font state and its arrays (null does nothing).
void ttf_free(TtfFont* f);
// Frees the record's font state and sets pttfst to null (the end of the plot and the record's
// release call it).
void qqttf3(G_PLAKOR* g);

// ---- characters to glyphs ---------------------------------------------------------------------

// The library's internal character codes as Unicode: the national characters 127-187 and 263,
// 264 to their ISO 8859-1 codes; every other code unchanged.
int ttf_unicode(int code);
// The glyph of a Unicode code through the format 4 cmap; 0 (.notdef) where no segment holds it.
// kTtfReadError when a segment's glyph word lies outside the cmap's glyph array.
int ttf_cmap_glyph(const TtfFont& f, int code, int* glyph);

// ---- glyph outlines -----------------------------------------------------------------------------

// A glyph's points in font units (x right, y up), composites resolved into their transformed
// components: npoints points, on[i] 1 for a point on the curve, and ncontours contours whose
// last points are ends[0..ncontours-1].
struct TtfOutline {
  OwnedBuffer<real> x;
  OwnedBuffer<real> y;
  OwnedBuffer<unsigned char> on;
  OwnedBuffer<int> ends;
  int npoints = 0;
  int ncontours = 0;
};
// Decodes glyph `glyph` into *out (replacing what it held). A glyph without outline gives an
// empty outline and kTtfOk; a failure leaves it empty.
int ttf_outline(const TtfFont& f, int glyph, TtfOutline* out);

// Flattens an outline into closed polygons, `steps` points per quadratic curve including its
// start (each curve adds steps - 1 points): the polygon of each contour starts at its first
// point on the curve (or the implied point when none begins it) and ends on that point again.
// Writes at most `capacity` points and `contour_capacity` contour lengths; with capacity 0 it
// only counts. kTtfPointOverflow when the arrays are too small.
int qqttfbez(const TtfOutline& o, int steps, real* xs, real* ys, int capacity, int* npoints,
             int* lengths, int contour_capacity, int* ncontours);

// The polygons of the character `code` at `height` plot units for the height of "A"; with
// capacity 0 only the counts. Unless `raw` is non-zero the code is an internal code and goes
// through ttf_unicode first. Curves get max(5, height / 5) steps.
int qqttf2(const TtfFont& f, int code, real* xs, real* ys, int capacity, int* npoints, int* lengths,
           int contour_capacity, int* ncontours, int height, int raw);

// An F2Dot14 number (the scales of composite glyphs) as a real.
real qqttfd14(std::int16_t v);

// ---- the character layer's call ---------------------------------------------------------------

// One character of the current TrueType font, ready to be placed: its advance in plot units
// and, unless nothing is to be drawn, its polygons at the character height `nhchar` (font y up,
// x as in the font; xmin, xmax their horizontal extent). A blank and a character that cannot be
// decoded (after its warning) have no polygons and the default advance (the fixed-width cell, or
// nhchar / 4).
struct TtfChar {
  real advance = 0;
  real xmin = 0, xmax = 0;
  OwnedBuffer<real> xs;
  OwnedBuffer<real> ys;
  OwnedBuffer<int> lengths;
  int npoints = 0;
  int ncontours = 0;
};
// False when no TrueType font is loaded (the caller draws the character another way). `raw` as
// for qqttf2 (the character layer passes the text coding icdfnt).
bool ttf_char(G_PLAKOR* g, int code, int raw, TtfChar* out);

// Whether the TrueType font draws the characters: a font is loaded (else they are left to the
// strokes).
bool truetype_drawn(const G_PLAKOR* g);

// qqttfc: one character of the TrueType font at the pen (x, y), drawn unless measuring (inoplt
// 1), and its advance in plot units. The code is an internal code, or the text's own code when
// a coding is set (icdfnt, which also says which of the two it is).
void qqttfc(G_PLAKOR* g, int code, real x, real y, real* advance);

// qqttfp: draws the polygons of one character (page points, closed contours one after another):
// each contour as a line through its points, then, while characters are shaded (shdcha), all
// contours filled together with hatch lines.
void qqttfp(G_PLAKOR* g, const real* xs, const real* ys, const int* lengths, int ncontours);

}  // namespace plk
