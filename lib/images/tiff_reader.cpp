// The TIFF reader: the first image of a file in either byte order, in strips or tiles,
// uncompressed, LZW or PackBits, with horizontal differencing; bilevel, grey, palette and RGB
// rows turned into RGB, 32-bit float grey scaled between the file's smallest and largest sample.
// Every strip and tile must lie inside the file.
#include <cmath>
#include <cstring>

#include "images/image_readers.hpp"
#include "images/reader_sinks.hpp"
#include "images/tiff_format.hpp"

namespace plk {

namespace {

using tiff::TiffInfo;

// The rows this reader can turn into colours; others are refused as features outside the set.
bool convertible(const TiffInfo& t) {
  if (t.sample_format == 3) return t.samples == 1 && t.photometric <= 1 && t.bits == 32;
  if (t.samples == 1 && t.photometric <= 1)
    return t.bits <= 8 || t.bits == 16;
  if (t.samples == 1 && t.photometric == 3) return t.bits <= 8;
  if (t.samples == 3 && t.photometric == 2) return t.bits >= 2 && t.bits <= 16;
  return false;
}

// The smallest and largest float sample, set by the pre-pass.
struct FloatRange {
  double low = 0, high = 0;
  bool seen = false;
};

float float_at(const unsigned char* p, bool little) {
  const std::uint32_t v = little ? static_cast<std::uint32_t>(p[0]) | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24
                                 : static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
  float f;
  std::memcpy(&f, &v, 4);
  return f;
}

unsigned sample_at(const unsigned char* row, std::int64_t i, int bits) {
  const std::int64_t bit = i * bits;
  return (row[bit >> 3] >> (8 - bits - (bit & 7))) & ((1u << bits) - 1);
}

// n pixels of a data row into RGB triples; true when a palette index lay beyond the map.
bool convert(const TiffInfo& t, const FloatRange& range, const unsigned char* d, std::int64_t n, unsigned char* rgb) {
  bool bad = false;
  const int msb = t.little ? 1 : 0;  // the most significant byte of a 16-bit sample
  if (t.photometric == 2 && t.bits == 8) {
    std::memcpy(rgb, d, static_cast<std::size_t>(n) * 3);
    return false;
  }
  if (t.photometric == 2) {
    for (std::int64_t i = 0; i < 3 * n; ++i) {
      if (t.bits == 8)
        rgb[i] = d[i];
      else if (t.bits == 16)
        rgb[i] = d[2 * i + msb];
      else
        rgb[i] = static_cast<unsigned char>(sample_at(d, i, t.bits) * (t.bits == 4 ? 17 : 85));
    }
    return false;
  }
  for (std::int64_t i = 0; i < n; ++i) {
    unsigned v;
    if (t.photometric == 3) {
      const unsigned k = t.bits == 8 ? d[i] : sample_at(d, i, t.bits);
      const unsigned e = static_cast<int>(k) < t.colour_entries ? k : 0;
      bad |= static_cast<int>(k) >= t.colour_entries;
      rgb[3 * i] = t.colour_map[0][e];
      rgb[3 * i + 1] = t.colour_map[1][e];
      rgb[3 * i + 2] = t.colour_map[2][e];
      continue;
    }
    switch (t.bits) {
      case 8:
        v = d[i];
        break;
      case 16:
        v = d[2 * i + msb];
        break;
      case 32: {
        const double f = float_at(d + 4 * i, t.little);
        const double span = range.high - range.low;
        const double s = span > 0 && std::isfinite(f) ? (f - range.low) * 255.0 / span + 0.5 : 0.0;
        v = s <= 0 ? 0 : s >= 255 ? 255 : static_cast<unsigned>(s);
        break;
      }
      default:
        v = sample_at(d, i, t.bits) * (t.bits == 1 ? 255 : t.bits == 2 ? 85 : 17);
        break;
    }
    if (t.photometric == 0) v = 255 - v;  // white is zero
    rgb[3 * i] = rgb[3 * i + 1] = rgb[3 * i + 2] = static_cast<unsigned char>(v);
  }
  return bad;
}

// The pieces of the image: strips (one column of the image's width) or tiles.
struct Layout {
  std::uint64_t count;          // pieces
  std::uint64_t piece_w;        // pixels a row of a piece
  std::uint64_t piece_rows;     // rows a piece
  std::uint64_t across;         // pieces side by side
  std::uint64_t row_bytes;      // bytes a row of a piece
  const tiff::Values* offsets;
  const tiff::Values* counts;
};

Layout layout(const TiffInfo& t) {
  Layout l{};
  if (t.strips()) {
    l.piece_w = t.width;
    l.piece_rows = t.rows_per_strip;
    l.across = 1;
    l.offsets = &t.strip_offsets;
    l.counts = &t.strip_counts;
    const std::uint64_t needed = (static_cast<std::uint64_t>(t.length) + l.piece_rows - 1) / l.piece_rows;
    l.count = t.strip_offsets.n < needed ? t.strip_offsets.n : needed;
  } else {
    l.piece_w = t.tile_width;
    l.piece_rows = t.tile_length;
    l.across = (static_cast<std::uint64_t>(t.width) + t.tile_width - 1) / t.tile_width;
    const std::uint64_t down = (static_cast<std::uint64_t>(t.length) + t.tile_length - 1) / t.tile_length;
    l.count = l.across * down;
    l.offsets = &t.tile_offsets;
    l.counts = &t.tile_counts;
  }
  l.row_bytes = (l.piece_w * static_cast<std::uint64_t>(t.bits_per_pixel) + 7) / 8;
  return l;
}

// Decodes every piece and hands its decoded bytes and place to use(data, rows, x, y, width).
template <class Use>
int each_piece(const TiffInfo& t, ByteReader file, const Layout& l, unsigned char* work, Use use) {
  for (std::uint64_t k = 0; k < l.count; ++k) {
    const std::uint64_t x = (k % l.across) * l.piece_w, y = (k / l.across) * l.piece_rows;
    if (y >= t.length) break;
    const std::uint64_t rows = t.length - y < l.piece_rows ? t.length - y : l.piece_rows;
    const std::uint64_t width = t.width - x < l.piece_w ? t.width - x : l.piece_w;
    ByteReader piece = file.sub(l.offsets->v[k], l.counts->v[k]);
    if (!piece.ok()) return kReadMalformed;  // a strip or tile beyond the end of the file
    const unsigned char* src = piece.take(piece.size());
    const unsigned char* data = src;
    std::uint64_t have = piece.size() / l.row_bytes;  // whole rows held
    if (have > l.piece_rows) have = l.piece_rows;
    if (t.compression == tiff::kPackBits) {
      // A tile always holds its full rows; a strip those of the image that remain.
      const std::uint64_t want = (t.strips() ? rows : l.piece_rows) * l.row_bytes;
      const int e = tiff::packbits_decode(src, piece.size(), work, want);
      if (e != 0) return e;
      data = work;
      have = want / l.row_bytes;
    } else if (t.compression == tiff::kLzw) {
      std::size_t made = 0;
      const int e = tiff::lzw_decode(src, piece.size(), work, l.piece_rows * l.row_bytes, &made);
      if (e != 0) return e;
      data = work;
      have = made / l.row_bytes;
    }
    if (t.predictor == 2) {
      // Horizontal differencing (8-bit samples): each byte from the second pixel on adds the
      // byte one pixel to its left. The decoded rows are the reader's own; uncompressed ones are
      // copied there first.
      if (data == src) {
        std::memcpy(work, src, have * l.row_bytes);
        data = work;
      }
      const std::uint64_t step = t.photometric == 2 ? 3 : 1;
      for (std::uint64_t r = 0; r < have; ++r) {
        unsigned char* row = work + r * l.row_bytes;
        for (std::uint64_t i = step; i < l.piece_w * step; ++i) row[i] = static_cast<unsigned char>(row[i] + row[i - step]);
      }
    }
    use(data, have < rows ? have : rows, x, y, width, l.row_bytes);
  }
  return kReadOk;
}

template <class Sink>
int decode(Sink& sink, ByteReader in) {
  TiffInfo t;
  int result = tiff::read_directory(in, t);
  if (result != 0) return result;
  if (t.width == 0 || t.length == 0 || (!t.strips() && t.tile_offsets.n == 0)) return kReadMalformed;
  if (!convertible(t)) return kReadTiffFeature;
  const Layout l = layout(t);
  if (!t.strips() && t.tile_offsets.n < l.count) return kReadMalformed;
  if (l.row_bytes > kMaxStoreBytes || l.piece_rows > kMaxStoreBytes / l.row_bytes) return kReadNoMemory;
  result = sink.begin(t.width, t.length, false, false);
  if (result != kReadOk) return result;
  const bool needs_work = t.compression != tiff::kNone || t.predictor == 2;
  OwnedBuffer<unsigned char> work_rows, rgb_row;
  if ((needs_work && !work_rows.allocate(l.piece_rows * l.row_bytes)) || !rgb_row.allocate(l.piece_w * 3))
    return kReadNoMemory;
  unsigned char* work = work_rows.data();
  unsigned char* rgb = rgb_row.data();
  FloatRange range;
  if (t.sample_format == 3) {
    result = each_piece(t, in, l, work, [&](const unsigned char* d, std::uint64_t rows, std::uint64_t, std::uint64_t,
                                           std::uint64_t width, std::uint64_t row_bytes) {
      for (std::uint64_t r = 0; r < rows; ++r)
        for (std::uint64_t i = 0; i < width; ++i) {
          const double f = float_at(d + r * row_bytes + 4 * i, t.little);
          if (!std::isfinite(f)) continue;
          if (!range.seen || f < range.low) range.low = f;
          if (!range.seen || f > range.high) range.high = f;
          range.seen = true;
        }
    });
  }
  bool bad = false;
  if (result == kReadOk)
    result = each_piece(t, in, l, work, [&](const unsigned char* d, std::uint64_t rows, std::uint64_t x,
                                            std::uint64_t y, std::uint64_t width, std::uint64_t row_bytes) {
      for (std::uint64_t r = 0; r < rows; ++r) {
        bad |= convert(t, range, d + r * row_bytes, static_cast<std::int64_t>(width), rgb);
        sink.row(rgb, nullptr, static_cast<int>(x), static_cast<int>(y + r), static_cast<int>(width));
      }
    });
  if (result == kReadOk && bad) result = kReadBadIndex;
  return result;
}

}  // namespace

int decode_tiff(G_PLAKOR* g, ByteReader file, const ReaderTarget& target) {
  return reader::run_decoder(g, file, target, [](auto& sink, ByteReader in) { return decode(sink, in); });
}

int qqpitif(G_PLAKOR* g, const char* path, const ReaderTarget& target) {
  return reader::run_file_decoder(g, path, target, decode_tiff);
}

}  // namespace plk
