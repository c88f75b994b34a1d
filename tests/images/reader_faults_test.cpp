// Damaged and hostile image files: each a few bytes built here, each refused with its code (or
// read as the format's rules say) and never read outside its bytes. The sizes a file claims are
// checked before anything is allocated.
#include <gtest/gtest.h>
#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/gate.hpp"
#include "core/zlib_stream.hpp"
#include "images/image_readers.hpp"
#include "images/image_store.hpp"
#include "images/tiff_format.hpp"
#include "raster/memory_image.hpp"

namespace {

using Bytes = std::vector<unsigned char>;

G_PLAKOR* record() { return plk::jqqlev(0, 3, "test"); }

void be32(Bytes& b, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<unsigned char>(v >> s));
}
void le16(Bytes& b, unsigned v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
void le32(Bytes& b, std::uint32_t v) {
  le16(b, v & 0xFFFF);
  le16(b, v >> 16);
}

// Decodes into the store; the store's RGB bytes come back in rgb when asked.
int decode(int (*d)(G_PLAKOR*, plk::ByteReader, const plk::ReaderTarget&), const Bytes& file, Bytes* rgb = nullptr) {
  G_PLAKOR* g = record();
  plk::ReaderTarget t;
  const int r = d(g, plk::ByteReader(file.data(), file.size()), t);
  if (const plk::ImageStore* s = plk::image_store(g); s && rgb)
    rgb->assign(s->imgrgb, s->imgrgb + 3 * static_cast<std::size_t>(s->imgwid) * static_cast<std::size_t>(s->imghgt));
  if (r != plk::kReadOk) {
    EXPECT_EQ(plk::image_store(g), nullptr) << "a failed read keeps no store";
  }
  plk::store_release(g);
  return r;
}

// ---- PNG ---------------------------------------------------------------------------------------

void chunk(Bytes& b, const char* type, const Bytes& data, bool bad_crc = false) {
  be32(b, static_cast<std::uint32_t>(data.size()));
  const std::size_t at = b.size();
  b.insert(b.end(), type, type + 4);
  b.insert(b.end(), data.begin(), data.end());
  be32(b, libdeflate_crc32(0, b.data() + at, data.size() + 4) ^ (bad_crc ? 1u : 0u));
}

Bytes deflated(const Bytes& raw) {
  Bytes out(plk::zlib_stream_bound(raw.size()));
  std::size_t n = 0;
  EXPECT_EQ(plk::zlib_stream_deflate(raw.data(), raw.size(), out.data(), out.size(), &n), 0);
  out.resize(n);
  return out;
}

struct Png {
  std::uint32_t w = 4, h = 3;
  int depth = 8, type = 2;
  int rows = 3;            // rows of data deflated (filter byte 0 and the row's bytes)
  int extra = 0;           // bytes of data after the rows
  bool ihdr_first = true, bad_crc = false;
  Bytes palette, trns;
  Bytes build() const {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    be32(ihdr, w);
    be32(ihdr, h);
    ihdr.insert(ihdr.end(), {static_cast<unsigned char>(depth), static_cast<unsigned char>(type), 0, 0, 0});
    const std::size_t row = (static_cast<std::size_t>(w) * (type == 2 ? 3 : 1) * static_cast<std::size_t>(depth) + 7) / 8;
    Bytes raw;
    for (int r = 0; r < rows; ++r) {
      raw.push_back(0);
      for (std::size_t i = 0; i < row; ++i) raw.push_back(static_cast<unsigned char>(r * 40 + i));
    }
    raw.insert(raw.end(), static_cast<std::size_t>(extra), 7);
    if (!ihdr_first) chunk(b, "tEXt", {'a', 0, 'b'});
    chunk(b, "IHDR", ihdr);
    chunk(b, "tEXt", {'k', 0, 'v'});
    if (!palette.empty()) chunk(b, "PLTE", palette);
    if (!trns.empty()) chunk(b, "tRNS", trns);
    const Bytes z = deflated(raw);
    const std::size_t half = z.size() / 2;  // two IDAT chunks feed one stream
    chunk(b, "IDAT", Bytes(z.begin(), z.begin() + static_cast<long>(half)), bad_crc);
    chunk(b, "IDAT", Bytes(z.begin() + static_cast<long>(half), z.end()));
    chunk(b, "IEND", {});
    return b;
  }
};

TEST(ReaderFaults, PngChunksAndDataAreChecked) {
  struct Case {
    const char* what;
    Png png;
    int result;
  };
  std::vector<Case> cases;
  cases.push_back({"a good file, text chunks skipped, two IDAT chunks", Png{}, plk::kReadOk});
  Png p;
  p.ihdr_first = false;
  cases.push_back({"a chunk before IHDR", p, plk::kReadMalformed});
  p = Png{};
  p.bad_crc = true;
  cases.push_back({"an IDAT chunk with a wrong CRC", p, plk::kReadMalformed});
  p = Png{};
  p.rows = 2;
  cases.push_back({"data for two of three rows", p, plk::kReadCorruptData});
  p = Png{};
  p.extra = 5;
  cases.push_back({"more data than the rows", p, plk::kReadCorruptData});
  p = Png{};
  p.rows = 0;
  p.w = p.h = 2000000000;
  cases.push_back({"a size beyond any store", p, plk::kReadNoMemory});
  p = Png{};
  p.rows = 0;
  p.w = 20000;
  p.h = 20000;
  cases.push_back({"a size the data cannot fill", p, plk::kReadCorruptData});
  p = Png{};
  p.depth = 3;
  cases.push_back({"a bit depth the standard does not have", p, plk::kReadMalformed});
  for (const Case& c : cases) EXPECT_EQ(decode(plk::decode_png, c.png.build()), c.result) << c.what;
}

TEST(ReaderFaults, PngPaletteIndexBeyondThePaletteTakesEntryZero) {
  Png p;
  p.type = 3;
  p.w = 3;
  p.h = 1;
  p.rows = 1;
  p.palette = {10, 20, 30, 40, 50, 60, 70, 80, 90};  // three entries; the row's indexes are 0, 1, 2
  Bytes rgb;
  EXPECT_EQ(decode(plk::decode_png, p.build(), &rgb), plk::kReadOk);
  EXPECT_EQ(rgb, (Bytes{10, 20, 30, 40, 50, 60, 70, 80, 90}));
  // Two entries: index 2 lies beyond. The row is delivered whole (onto a memory image here; a
  // store is given up with the result).
  p.palette.resize(6);
  G_PLAKOR* g = record();
  int w = 3, h = 1, status = 0;
  plk::qqvini(g, 100, 100, &w, &h, 1, 0, 1, &status);
  ASSERT_EQ(status, 0);
  plk::ReaderTarget t;
  t.device = 604;
  t.clipw = 3;
  t.cliph = 1;
  const Bytes file = p.build();
  EXPECT_EQ(plk::decode_png(g, plk::ByteReader(file.data(), file.size()), t), plk::kReadBadIndex);
  unsigned char px[9];
  plk::qqvrdr(g, px, 0, 0, 3, 1, 1);
  EXPECT_EQ(Bytes(px, px + 9), (Bytes{10, 20, 30, 40, 50, 60, 10, 20, 30}));
  plk::qqvfin(g);
}

// ---- GIF ---------------------------------------------------------------------------------------

// A 2 x 2 GIF with a 4-entry table, minimum code size 2 and the given codes of 3 bits (the
// width grows at code 8), least significant bit first.
Bytes gif(const std::vector<int>& codes, int min_size = 2) {
  Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
  le16(b, 2);
  le16(b, 2);
  b.insert(b.end(), {0x81, 0, 0});
  b.insert(b.end(), {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255});
  b.insert(b.end(), {0x21, 0xF9, 4, 1, 44, 0, 0x2C, 0});  // a control block holding 0x2C twice
  b.push_back(0x2C);
  le16(b, 0);
  le16(b, 0);
  le16(b, 2);
  le16(b, 2);
  b.push_back(0);
  b.push_back(static_cast<unsigned char>(min_size));
  Bytes data;
  std::uint32_t acc = 0;
  const int clear = 1 << min_size;
  int bits = 0, width = min_size + 1, next = clear + 2;
  bool first = true;  // the first code after a clear code adds no entry
  for (int code : codes) {
    acc |= static_cast<std::uint32_t>(code) << bits;
    bits += width;
    while (bits >= 8) {
      data.push_back(static_cast<unsigned char>(acc));
      acc >>= 8;
      bits -= 8;
    }
    if (code == clear) {
      width = min_size + 1;
      next = clear + 2;
      first = true;
    } else if (code != clear + 1) {
      if (!first && ++next == (1 << width) && width < 12) ++width;
      first = false;
    }
  }
  if (bits) data.push_back(static_cast<unsigned char>(acc));
  b.push_back(static_cast<unsigned char>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  b.insert(b.end(), {0, 0x3B});
  return b;
}

TEST(ReaderFaults, GifCodesBeyondTheTableAreRefused) {
  Bytes rgb;
  // clear, 1, 2, the next free code (1 1 of "1, 2": string 2 2), end: pixels 1 2 2 2.
  EXPECT_EQ(decode(plk::decode_gif, gif({4, 1, 2, 7, 5}), &rgb), plk::kReadOk);
  EXPECT_EQ(rgb, (Bytes{255, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0}));
  EXPECT_EQ(decode(plk::decode_gif, gif({4, 1, 2, 7, 5})), plk::kReadOk);
  EXPECT_EQ(decode(plk::decode_gif, gif({4, 1, 7, 5})), plk::kReadMalformed) << "a code past the next free code";
  EXPECT_EQ(decode(plk::decode_gif, gif({4, 6, 5})), plk::kReadMalformed) << "a string code right after clear";
  EXPECT_EQ(decode(plk::decode_gif, gif({4, 1, 2})), plk::kReadMalformed) << "data without an end code";
  EXPECT_EQ(decode(plk::decode_gif, gif({4, 1, 5}, 12)), plk::kReadMalformed) << "a code size of 12";
}

// ---- TIFF --------------------------------------------------------------------------------------

struct Tag {
  unsigned tag, type;
  std::uint32_t count, value;
};

// A little-endian TIFF of the tags with the data bytes after the directory (offsets written as
// kData + n point into them).
constexpr std::uint32_t kData = 0x10000000;
Bytes tiff(std::vector<Tag> tags, const Bytes& data) {
  Bytes b = {'I', 'I', 42, 0};
  le32(b, 8);
  const std::uint32_t data_at = 8 + 2 + 12 * static_cast<std::uint32_t>(tags.size()) + 4;
  le16(b, static_cast<unsigned>(tags.size()));
  for (const Tag& t : tags) {
    le16(b, t.tag);
    le16(b, t.type);
    le32(b, t.count);
    const std::uint32_t v = t.value >= kData && t.value < kData + 0x1000000 ? t.value - kData + data_at : t.value;
    if (t.type == 3 && t.count == 1) {
      le16(b, v);
      le16(b, 0);
    } else {
      le32(b, v);
    }
  }
  le32(b, 0);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

std::vector<Tag> grey_tags(std::uint32_t w, std::uint32_t h, std::uint32_t count, std::uint32_t rows, int compression = 1) {
  return {{256, 4, 1, w},   {257, 4, 1, h},        {258, 3, 1, 8},      {259, 3, 1, static_cast<std::uint32_t>(compression)},
          {262, 3, 1, 1},   {273, 4, 1, kData},    {277, 3, 1, 1},      {278, 4, 1, rows},
          {279, 4, 1, count}};
}

TEST(ReaderFaults, TiffStripsTilesAndOffsetsAreChecked) {
  const Bytes grey = {10, 20, 30, 40, 50, 60};
  Bytes rgb;
  EXPECT_EQ(decode(plk::decode_tiff, tiff(grey_tags(3, 2, 6, 0xFFFFFFFFu), grey), &rgb), plk::kReadOk)
      << "RowsPerStrip 2^32 - 1 is one strip";
  EXPECT_EQ(rgb[9], 40);
  EXPECT_EQ(decode(plk::decode_tiff, tiff(grey_tags(3, 2, 600, 2), grey)), plk::kReadMalformed) << "count past the end";
  auto far = grey_tags(3, 2, 6, 2);
  far[5].value = 0x7FFFFFF0;
  EXPECT_EQ(decode(plk::decode_tiff, tiff(far, grey)), plk::kReadMalformed) << "offset past the end";
  auto tiles = grey_tags(3, 2, 6, 2);
  tiles.erase(tiles.begin() + 5);
  tiles.insert(tiles.end(), {{322, 3, 1, 0}, {323, 3, 1, 16}, {324, 4, 1, kData}, {325, 4, 1, 6}});
  tiles.erase(std::find_if(tiles.begin(), tiles.end(), [](const Tag& t) { return t.tag == 279; }));
  EXPECT_EQ(decode(plk::decode_tiff, tiff(tiles, grey)), plk::kReadMalformed) << "a tile width of 0";
  auto jpeg = grey_tags(3, 2, 6, 2, 7);
  EXPECT_EQ(decode(plk::decode_tiff, tiff(jpeg, grey)), plk::kReadTiffFeature);
  auto rgba = grey_tags(3, 2, 6, 2);
  rgba[6].value = 4;
  EXPECT_EQ(decode(plk::decode_tiff, tiff(rgba, grey)), plk::kReadTiffFeature) << "four samples";
}

// LZW codes of 9 bits, most significant bit first.
Bytes lzw(const std::vector<int>& codes) {
  Bytes b;
  std::uint64_t acc = 0;
  int bits = 0;
  for (int c : codes) {
    acc = acc << 9 | static_cast<unsigned>(c);
    bits += 9;
    while (bits >= 8) {
      b.push_back(static_cast<unsigned char>(acc >> (bits - 8)));
      bits -= 8;
    }
  }
  if (bits) b.push_back(static_cast<unsigned char>(acc << (8 - bits)));
  return b;
}

TEST(ReaderFaults, TiffLzwCodesBeyondTheTableAreRefused) {
  Bytes rgb;
  const Bytes abab = lzw({256, 65, 66, 258, 257});  // A B A B
  EXPECT_EQ(decode(plk::decode_tiff, tiff(grey_tags(4, 1, static_cast<std::uint32_t>(abab.size()), 1, 5), abab), &rgb),
            plk::kReadOk);
  EXPECT_EQ(rgb, (Bytes{65, 65, 65, 66, 66, 66, 65, 65, 65, 66, 66, 66}));
  const Bytes beyond = lzw({256, 65, 66, 300, 257});
  EXPECT_EQ(decode(plk::decode_tiff, tiff(grey_tags(4, 1, static_cast<std::uint32_t>(beyond.size()), 1, 5), beyond)),
            plk::kReadTiffData);
  const Bytes open_end = lzw({256, 65, 66});
  EXPECT_EQ(decode(plk::decode_tiff, tiff(grey_tags(4, 1, static_cast<std::uint32_t>(open_end.size()), 1, 5), open_end)),
            plk::kReadTiffData)
      << "data without an end code";
}

// The LZW codes of data as a TIFF writer makes them: a clear code first and again before the
// table fills, the code width growing one code early, an end code, the last byte padded.
Bytes lzw_encode(const Bytes& data) {
  Bytes b;
  std::uint64_t acc = 0;
  int bits = 0;
  int known = 258;  // the codes the decoder knows when it reads the next one
  bool first = true;
  auto put = [&](int code) {
    const int width = 9 + (known >= 511) + (known >= 1023) + (known >= 2047);
    acc = acc << width | static_cast<unsigned>(code);
    bits += width;
    while (bits >= 8) {
      b.push_back(static_cast<unsigned char>(acc >> (bits - 8)));
      bits -= 8;
    }
    if (code == 256) {
      known = 258;
      first = true;
    } else if (!first) {
      ++known;
    } else {
      first = false;
    }
  };
  std::vector<int> table(4096 * 256, -1);  // the code of (string code, byte)
  std::vector<std::size_t> made;             // the places set since the last clear
  int next = 258;
  put(256);
  int w = data.empty() ? -1 : data[0];
  for (std::size_t i = 1; i < data.size(); ++i) {
    int& code = table[static_cast<std::size_t>(w) * 256 + data[i]];
    if (code >= 0) {
      w = code;
      continue;
    }
    put(w);
    code = next++;
    made.push_back(static_cast<std::size_t>(w) * 256 + data[i]);
    w = data[i];
    if (next >= 4094) {
      put(256);
      for (const std::size_t k : made) table[k] = -1;
      made.clear();
      next = 258;
    }
  }
  if (w >= 0) put(w);
  put(257);
  if (bits) b.push_back(static_cast<unsigned char>(acc << (8 - bits)));
  return b;
}

TEST(ReaderFaults, TiffLzwDataDecodeToTheirBytesAtEveryLength) {
  // Noise (short strings, the table cleared again and again), one repeated byte (every code the
  // next free one, strings of thousands of bytes), a ramp and a mixture; cut at lengths that put
  // each kind of code near the end of the data, decoded into exactly their size and into more.
  std::uint32_t seed = 7;
  auto noise = [&seed](std::size_t i) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<unsigned char>(seed >> 24 ^ i);
  };
  const struct {
    const char* kind;
    std::function<unsigned char(std::size_t)> byte;
  } kinds[] = {
      {"noise", noise},
      {"one byte", [](std::size_t) { return static_cast<unsigned char>(9); }},
      {"ramp", [](std::size_t i) { return static_cast<unsigned char>(i / 7); }},
      {"runs and noise", [&noise](std::size_t i) { return i % 5000 < 3000 ? static_cast<unsigned char>(i / 1000) : noise(i); }},
  };
  for (const auto& kind : kinds) {
    Bytes all(300000);
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = kind.byte(i);
    for (std::size_t length = 1; length <= all.size(); length += length < 64 ? 1 : length / 9 + 37) {
      const Bytes data(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(length));
      const Bytes codes = lzw_encode(data);
      for (const std::size_t slack : {std::size_t{0}, std::size_t{100000}}) {
        Bytes out(length + slack, 0xEE);
        std::size_t made = 0;
        ASSERT_EQ(plk::tiff::lzw_decode(codes.data(), codes.size(), out.data(), out.size(), &made), 0)
            << kind.kind << ", " << length << " bytes, room for " << slack << " more";
        ASSERT_EQ(made, length) << kind.kind << ", " << length << " bytes, room for " << slack << " more";
        ASSERT_TRUE(std::equal(data.begin(), data.end(), out.begin())) << kind.kind << ", " << length << " bytes";
      }
      // One byte less room than the data need is refused.
      Bytes small(length);
      std::size_t made = 0;
      EXPECT_EQ(plk::tiff::lzw_decode(codes.data(), codes.size(), small.data(), length - 1, &made), -12)
          << kind.kind << ", " << length << " bytes";
    }
  }
}

// ---- BMP ---------------------------------------------------------------------------------------

Bytes bmp(std::int32_t w, std::int32_t h, int bits, int compression, const Bytes& table, const Bytes& data) {
  Bytes b = {'B', 'M'};
  le32(b, 0);
  le32(b, 0);
  le32(b, 54 + static_cast<std::uint32_t>(table.size()));
  le32(b, 40);
  le32(b, static_cast<std::uint32_t>(w));
  le32(b, static_cast<std::uint32_t>(h));
  le16(b, 1);
  le16(b, static_cast<unsigned>(bits));
  le32(b, static_cast<std::uint32_t>(compression));
  for (int i = 0; i < 3; ++i) le32(b, 0);
  le32(b, static_cast<std::uint32_t>(table.size() / 4));
  le32(b, 0);
  b.insert(b.end(), table.begin(), table.end());
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

TEST(ReaderFaults, BmpRunsAndSizes) {
  // Colour 5 (blue 5, green 6, red 7) of an 8-entry table.
  Bytes table(32, 0);
  table[20] = 5, table[21] = 6, table[22] = 7;
  table[4] = 1, table[5] = 2, table[6] = 3;
  Bytes rgb;
  // RLE8 03 05 00 00 00 01 on a 4 x 2 picture: three pixels of colour 5 at the start of the bottom row.
  EXPECT_EQ(decode(plk::decode_bmp, bmp(4, 2, 8, 1, table, {3, 5, 0, 0, 0, 1}), &rgb), plk::kReadOk);
  EXPECT_EQ(Bytes(rgb.begin() + 12, rgb.end()), (Bytes{7, 6, 5, 7, 6, 5, 7, 6, 5, 0, 0, 0}));
  EXPECT_EQ(decode(plk::decode_bmp, bmp(4, 2, 8, 1, table, {3, 5, 0, 0})), plk::kReadMalformed) << "no end of bitmap";
  // RLE4 absolute runs: 00 03 15 10 (pixels 1, 5, 1 in two bytes) then a run; a delta moves right.
  EXPECT_EQ(decode(plk::decode_bmp, bmp(6, 1, 4, 2, table, {0, 3, 0x15, 0x10, 2, 0x55, 0, 1}), &rgb), plk::kReadOk);
  EXPECT_EQ(rgb, (Bytes{3, 2, 1, 7, 6, 5, 3, 2, 1, 7, 6, 5, 7, 6, 5, 0, 0, 0}));
  EXPECT_EQ(decode(plk::decode_bmp, bmp(200, 1, 8, 1, table, {200, 5, 0, 1})), plk::kReadOk) << "a run past the width";
  EXPECT_EQ(decode(plk::decode_bmp, bmp(0x7FFFFFFF, 0x7FFFFFFF, 24, 0, {}, {})), plk::kReadNoMemory);
  EXPECT_EQ(decode(plk::decode_bmp, bmp(4, 2, 24, 1, {}, {})), plk::kReadMalformed) << "RLE8 of 24 bits";
}

}  // namespace
