// Bitmap fonts in the Glyph Bitmap Distribution Format (BDF): the parsed font that the
// window-layer record keeps per font file, its reader, and the drawing of one character pixel by
// pixel into the memory image or a window.
#pragma once
#include <cstddef>

#include "core/gate.hpp"
#include "core/owned_buffer.hpp"
#include "raster/window_layer_record.hpp"

namespace plk {

struct BdfGlyph {
  const char* bitmap;    // the hexadecimal rows, each ended by a newline (at most 1023
                         // characters), in the font's text; null for a glyph without "ENDCHAR"
  std::size_t bitmap_at;   // where they start in the font's text
  int bbw, bbh, bbx, bby;  // bounding box: width, height, x and y offset ("BBX")
  int dwx, dwy;          // device width ("DWIDTH")
  int encoding;          // "ENCODING"
};

struct BdfFont {
  int point, xres, yres;       // "SIZE"
  int fbbw, fbbh, fbbx, fbby;  // "FONTBOUNDINGBOX"
  int nglyph;                  // glyph records ("CHARS", held to what the file can hold)
  OwnedBuffer<BdfGlyph> glyphs;
  OwnedBuffer<char> text;      // the bitmaps of all glyphs, each ended by a NUL
  // The glyphs that have a bitmap, by encoding and, within one encoding, in file order: indexes
  // into glyphs, searched by bdf_glyph.
  int nindex;
  OwnedBuffer<int> index;
};

// Status of the readers: 0 success, 1 the file cannot be opened, 2 not enough memory.
// Parses a BDF file held in memory into a new font (*font); it is outside data: lines are cut at
// 512 characters, glyph lines before "CHARS" and glyphs beyond its count are ignored, and the
// count is held to what the bytes can hold.
int bdf_parse(const unsigned char* data, std::size_t size, BdfFont** font);
// Reads the file at path into a new font, which becomes the record's current font.
int qqgetbdf(WindowLayer* wl, const char* path, BdfFont** font);
void bdf_free(BdfFont* font);
// Frees every bitmap font loaded into the window-layer record (its entry kRecordFonts).
void bdf_release(WindowLayer* wl);

// The glyph of a font position (an ISO-8859-1 code or a Unicode code point), or null; of several
// glyphs of one encoding, the first in the file.
const BdfGlyph* bdf_glyph(const BdfFont* font, int encoding);

// Finds or reads the font file of a family (1 COMP, 2 SIMP, 3 HELV) and a character height of
// size pixels, makes it current and fills widths[c - 32] (c = 32..264) with ten times the device
// width of each character, 0 when the font lacks it. Returns the status above.
int qqbdf1(G_PLAKOR* g, int family, int size, short* widths, int coding);
// Draws one character of the current bitmap font with the origin of its baseline at the pixel
// (x, y), turned by the angle in degrees, on the device.
void qqbdf2(G_PLAKOR* g, int code, int x, int y, int angle, int device);

// The file number (0..11) of a family and a character height in pixels.
int bdf_file_number(int family, int size);
// The file name (without folder and ".bdf") of a file number.
const char* bdf_file_name(int number);

}  // namespace plk
