// GIF writer: one image with a global colour table of 256 entries, LZW-compressed (GIF87a, or
// GIF89a with a graphic control extension when a transparent colour is asked for).
#include <cstdlib>
#include <cstring>

#include "images/image_writers.hpp"
#include "images/palette_rows.hpp"

namespace plk {

namespace {

constexpr int kSlots = 5021;  // a prime: the string table's hash slots
constexpr int kClear = 256;
constexpr int kEnd = 257;
constexpr int kFirst = 258;
constexpr int kLast = 4095;   // the table is cleared when the next code would be this

// The code packer: codes least significant bit first, in data sub-blocks of 255 bytes; the last
// sub-block holds the rest and the current, possibly empty, byte.
struct CodePacker {
  explicit CodePacker(ImageSink& o) : out(o) {}
  void put(unsigned code, int width) {
    acc |= code << nbits;
    nbits += width;
    while (nbits >= 8) {
      block[1 + n++] = static_cast<unsigned char>(acc);
      acc >>= 8;
      nbits -= 8;
      if (n == 255) {
        block[0] = 255;
        out.put(block, 256);
        n = 0;
      }
    }
  }
  void flush() {
    block[1 + n++] = static_cast<unsigned char>(acc);
    block[0] = static_cast<unsigned char>(n);
    out.put(block, static_cast<std::size_t>(n) + 1);
    n = 0;
    acc = 0;
    nbits = 0;
  }
  ImageSink& out;
  unsigned char block[256];
  int n = 0;
  std::uint32_t acc = 0;
  int nbits = 0;
};

struct StringTable {
  std::int16_t code[kSlots];
  std::int16_t prefix[kSlots];
  unsigned char suffix[kSlots];
  void clear() { std::memset(code, 0xFF, sizeof code); }  // every slot -1
};

}  // namespace

// The screen and image sizes are 16-bit fields.
bool gif_fits(std::int64_t w, std::int64_t h) { return w >= 1 && h >= 1 && w <= 65535 && h <= 65535; }

int qqpgif(const RasterImage& img, const ImageFileOptions& opt, ImageSink& out) {
  if (!raster_valid(img) || !gif_fits(img.width, img.height)) return -2;
  auto* table = static_cast<StringTable*>(std::calloc(1, sizeof(StringTable)));
  if (!table) return -2;
  const unsigned bg = static_cast<unsigned>(opt.background_index) & 255u;
  const bool transparent = opt.transparency == 1;

  out.put(transparent ? "GIF89a" : "GIF87a", 6);
  out.le16(static_cast<unsigned>(img.width));
  out.le16(static_cast<unsigned>(img.height));
  out.u8(0xF7);  // global table of 256 entries, 8-bit colour resolution, not sorted
  out.u8(bg);
  out.u8(0);     // no aspect ratio

  PaletteRows pal;
  auto* row = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(img.width)));
  if (!row || pal.open(img, opt.colour_table) != 0) {
    std::free(row);
    std::free(table);
    return -2;
  }
  unsigned char colours[3 * 256];
  pal.triples(colours);
  out.put(colours, sizeof colours);
  if (transparent) {
    const unsigned char gce[8] = {0x21, 0xF9, 0x04, 0x01, 0, 0, static_cast<unsigned char>(bg), 0};
    out.put(gce, sizeof gce);
  }
  out.u8(0x2C);
  out.le16(0);
  out.le16(0);
  out.le16(static_cast<unsigned>(img.width));
  out.le16(static_cast<unsigned>(img.height));
  out.u8(0);  // no local table, not interlaced
  out.u8(8);  // LZW minimum code size

  CodePacker pack(out);
  table->clear();
  int width = 9;
  int next = kFirst;
  pack.put(kClear, width);
  int prefix = -1;
  for (int y = 0; y < img.height && out.good(); ++y) {
    pal.row(y, row);
    int i = 0;
    if (prefix < 0) prefix = row[i++];
    for (; i < img.width; ++i) {
      const int c = row[i];
      int h = (c << 4) ^ prefix;
      const int d = h == 0 ? 1 : kSlots - h;
      bool found = false;
      while (table->code[h] != -1) {
        if (table->prefix[h] == prefix && table->suffix[h] == c) {
          prefix = table->code[h];
          found = true;
          break;
        }
        h -= d;
        if (h < 0) h += kSlots;
      }
      if (found) continue;
      table->code[h] = static_cast<std::int16_t>(next);
      table->prefix[h] = static_cast<std::int16_t>(prefix);
      table->suffix[h] = static_cast<unsigned char>(c);
      pack.put(static_cast<unsigned>(prefix), width);
      if (next == (1 << width)) ++width;
      ++next;
      prefix = c;
      if (next == kLast) {
        pack.put(kClear, width);
        table->clear();
        width = 9;
        next = kFirst;
      }
    }
  }
  pack.put(static_cast<unsigned>(prefix), width);
  pack.put(kEnd, width);
  pack.flush();
  out.u8(0);     // block terminator
  out.u8(0x3B);  // trailer
  std::free(row);
  std::free(table);
  return out.finish();
}

}  // namespace plk
