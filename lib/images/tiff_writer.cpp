// TIFF writer: baseline TIFF 6.0, little-endian ("II") on every host, uncompressed, one row per
// strip; RGB (8, 8, 8), palette (8 bits with a 256-entry colour map) or bilevel (1 bit, black is
// zero). The IFD comes first, then its arrays and values, then the rows.
#include <cstdlib>
#include <cstring>

#include "images/image_writers.hpp"
#include "images/palette_rows.hpp"

namespace plk {

namespace {

enum TiffType : unsigned { kShort = 3, kLong = 4, kRational = 5 };
enum class Kind { rgb, palette, bilevel };

void entry(ImageSink& out, unsigned tag, TiffType type, std::uint32_t count, std::uint32_t value) {
  out.le16(tag);
  out.le16(type);
  out.le32(count);
  if (type == kShort && count == 1) {
    out.le16(value);  // a SHORT sits in the first two bytes of the value field
    out.le16(0);
  } else {
    out.le32(value);
  }
}

// Bilevel rows, most significant bit first. With the page not filled (background mode 2) only
// pure white is bit 1; otherwise only pure black is bit 0.
void bilevel_row(const unsigned char* rgb, int width, bool white_is_one, unsigned char* bits) {
  const std::size_t n = static_cast<std::size_t>(width + 7) / 8;
  std::memset(bits, 0, n);
  for (int i = 0; i < width; ++i, rgb += 3) {
    const bool one = white_is_one ? (rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 255)
                                  : !(rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0);
    if (one) bits[i >> 3] |= static_cast<unsigned char>(0x80u >> (i & 7));
  }
}

// Where the parts of a file lie: the IFD, the strip offsets and byte counts, the resolutions,
// the bits per sample or the colour map, then the rows. Every offset is a 32-bit LONG.
struct Layout {
  Kind kind;
  unsigned nentries;
  std::int64_t rowbytes, strip_offsets, byte_counts, xres, yres, after, data;
  bool fits;
};

Layout layout_of(std::int64_t w, std::int64_t h, const ImageFileOptions& opt) {
  Layout l{};
  l.kind = opt.format == 1 ? Kind::rgb : opt.format == 2 ? Kind::bilevel : Kind::palette;
  l.rowbytes = l.kind == Kind::rgb ? 3 * w : l.kind == Kind::palette ? w : (w + 7) / 8;
  l.nentries = l.kind == Kind::palette ? 14 : 13;
  const std::int64_t ifd_end = 8 + 2 + 12 * static_cast<std::int64_t>(l.nentries) + 4;  // 170 or 182
  const std::int64_t extra = l.kind == Kind::rgb ? 6 : l.kind == Kind::palette ? 3 * 256 * 2 : 0;
  const std::int64_t limit = UINT32_MAX;
  if (w < 1 || h < 1 || w > limit || h > (limit - ifd_end) / 8) return l;
  l.strip_offsets = ifd_end;
  l.byte_counts = l.strip_offsets + 4 * h;
  l.xres = l.byte_counts + 4 * h;
  l.yres = l.xres + 8;
  l.after = l.yres + 8;  // bits per sample (RGB) or the colour map (palette)
  l.data = l.after + extra;
  l.fits = l.data <= limit && l.rowbytes <= (limit - l.data) / h;
  return l;
}

}  // namespace

bool tiff_fits(std::int64_t w, std::int64_t h, const ImageFileOptions& opt) { return layout_of(w, h, opt).fits; }

int qqptif(const RasterImage& img, const ImageFileOptions& opt, ImageSink& out) {
  if (!raster_valid(img)) return -2;
  const std::int64_t w = img.width, h = img.height;
  const Layout l = layout_of(w, h, opt);
  if (!l.fits) return -2;
  const Kind kind = l.kind;
  const unsigned nentries = l.nentries;
  const std::int64_t rowbytes = l.rowbytes, strip_offsets = l.strip_offsets, byte_counts = l.byte_counts;
  const std::int64_t xres = l.xres, yres = l.yres, after = l.after, data = l.data;

  out.put("II", 2);
  out.le16(42);
  out.le32(8);
  out.le16(nentries);
  entry(out, 254, kLong, 1, 0);
  entry(out, 256, kLong, 1, static_cast<std::uint32_t>(w));
  entry(out, 257, kLong, 1, static_cast<std::uint32_t>(h));
  if (kind == Kind::rgb)
    entry(out, 258, kShort, 3, static_cast<std::uint32_t>(after));
  else
    entry(out, 258, kShort, 1, kind == Kind::palette ? 8 : 1);
  entry(out, 259, kShort, 1, 1);
  entry(out, 262, kShort, 1, kind == Kind::rgb ? 2 : kind == Kind::palette ? 3 : 1);
  // A single strip's offset and byte count fit the value field, where the standard wants them.
  entry(out, 273, kLong, static_cast<std::uint32_t>(h), static_cast<std::uint32_t>(h == 1 ? data : strip_offsets));
  entry(out, 277, kShort, 1, kind == Kind::rgb ? 3 : 1);
  entry(out, 278, kShort, 1, 1);
  entry(out, 279, kLong, static_cast<std::uint32_t>(h), static_cast<std::uint32_t>(h == 1 ? rowbytes : byte_counts));
  entry(out, 282, kRational, 1, static_cast<std::uint32_t>(xres));
  entry(out, 283, kRational, 1, static_cast<std::uint32_t>(yres));
  entry(out, 296, kShort, 1, static_cast<std::uint32_t>(opt.resolution_unit));
  if (kind == Kind::palette) entry(out, 320, kShort, 768, static_cast<std::uint32_t>(after));
  out.le32(0);  // no next IFD

  for (std::int64_t i = 0; i < h && out.good(); ++i) out.le32(static_cast<std::uint32_t>(data + i * rowbytes));
  for (std::int64_t i = 0; i < h && out.good(); ++i) out.le32(static_cast<std::uint32_t>(rowbytes));
  for (int k = 0; k < 2; ++k) {
    out.le32(static_cast<std::uint32_t>(opt.resolution));
    out.le32(1);
  }

  // The row buffer holds an RGB row too, from which a bilevel row is packed.
  const std::int64_t scratch = kind == Kind::bilevel ? 3 * w + rowbytes : rowbytes;
  auto* row = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(scratch)));
  if (!row) return -2;
  PaletteRows pal;
  if (kind == Kind::rgb) {
    for (int k = 0; k < 3; ++k) out.le16(8);
  } else if (kind == Kind::palette) {
    if (pal.open(img, opt.colour_table) != 0) {
      std::free(row);
      return -2;
    }
    unsigned char map[3 * 256 * 2];
    const unsigned char* comp[3] = {pal.red, pal.green, pal.blue};
    unsigned char* m = map;
    for (const unsigned char* c : comp)
      for (int i = 0; i < 256; ++i, m += 2) {
        const unsigned v = c[i] * 257u;
        m[0] = static_cast<unsigned char>(v);
        m[1] = static_cast<unsigned char>(v >> 8);
      }
    out.put(map, sizeof map);
  }

  const bool white_is_one = opt.background == 2;
  unsigned char* rgb = row + rowbytes;  // bilevel only
  for (int y = 0; y < img.height && out.good(); ++y) {
    if (kind == Kind::rgb) {
      raster_rgb_row(img, y, row);
    } else if (kind == Kind::palette) {
      pal.row(y, row);
    } else {
      // A palette raster's pixels take their colour from the colour table.
      if (img.format == PixelFormat::index8) {
        const unsigned char* p = raster_row(img, y);
        for (int i = 0; i < img.width; ++i) {
          const std::int32_t e = opt.colour_table ? opt.colour_table[p[i]] : 0;
          rgb[3 * i] = static_cast<unsigned char>(table_red(e));
          rgb[3 * i + 1] = static_cast<unsigned char>(table_green(e));
          rgb[3 * i + 2] = static_cast<unsigned char>(table_blue(e));
        }
      } else {
        raster_rgb_row(img, y, rgb);
      }
      bilevel_row(rgb, img.width, white_is_one, row);
    }
    out.put(row, static_cast<std::size_t>(rowbytes));
  }
  std::free(row);
  return out.finish();
}

}  // namespace plk
