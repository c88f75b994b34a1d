// The PNG reader: every colour type and bit depth of the standard, non-interlaced or Adam7,
// with the opacity of an alpha channel or a tRNS chunk, composited over a bKGD colour where the
// file gives one. The chunks are checked (IHDR first, every CRC), and the image data is inflated
// in one call into a buffer that its rows must fill exactly.
#include <libdeflate.h>

#include <cstring>

#include "core/zlib_stream.hpp"
#include "images/image_readers.hpp"
#include "images/png_pixels.hpp"
#include "images/reader_sinks.hpp"

namespace plk {

namespace {

using png::PngInfo;

// Adam7: first row, first column, row step and column step of passes 1 to 7.
constexpr int kPassRow[7] = {0, 0, 4, 0, 2, 0, 1};
constexpr int kPassCol[7] = {0, 4, 0, 2, 0, 1, 0};
constexpr int kRowStep[7] = {8, 8, 8, 4, 4, 2, 2};
constexpr int kColStep[7] = {8, 8, 4, 4, 2, 2, 1};

std::int64_t pass_count(std::int64_t size, int first, int step) { return size > first ? (size - first + step - 1) / step : 0; }

bool valid_header(const PngInfo& p) {
  if (p.width < 1 || p.height < 1 || p.interlace > 1) return false;
  switch (p.colour_type) {
    case 0:
      return p.depth == 1 || p.depth == 2 || p.depth == 4 || p.depth == 8 || p.depth == 16;
    case 3:
      return p.depth == 1 || p.depth == 2 || p.depth == 4 || p.depth == 8;
    case 2:
    case 4:
    case 6:
      return p.depth == 8 || p.depth == 16;
    default:
      return false;
  }
}

// The chunk loop: the header, palette, transparency and background, and where the image data
// lie. kReadOk, or kReadMalformed for a missing IHDR, a bad CRC or an impossible header.
struct Chunks {
  PngInfo info;
  std::uint64_t idat_bytes = 0;
};

int read_chunks(ByteReader in, Chunks& c, unsigned char* idat) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const unsigned char* sig = in.take(8);
  if (!sig || std::memcmp(sig, kSignature, 8) != 0) return kReadMalformed;
  PngInfo& p = c.info;
  bool first = true;
  std::uint64_t at = 0;
  unsigned char bkgd[6] = {};
  int bkgd_bytes = 0;
  while (in.has(12)) {
    const std::uint32_t len = in.u32();
    const unsigned char* type = in.take(4);
    if (len > 0x7FFFFFFF || !in.has(static_cast<std::uint64_t>(len) + 4)) break;  // cut by the end of the file
    const unsigned char* data = in.take(len);
    const std::uint32_t crc = in.u32();
    if (libdeflate_crc32(libdeflate_crc32(0, type, 4), data, len) != crc) return kReadMalformed;
    const bool is_ihdr = std::memcmp(type, "IHDR", 4) == 0;
    if (first != is_ihdr) return kReadMalformed;  // IHDR first, and once
    if (is_ihdr) {
      if (len != 13) return kReadMalformed;
      ByteReader h(data, len);
      p.width = h.u32();
      p.height = h.u32();
      p.depth = h.u8();
      p.colour_type = h.u8();
      const int compression = h.u8(), filter = h.u8();
      p.interlace = h.u8();
      if (compression != 0 || filter != 0 || !valid_header(p)) return kReadMalformed;
      first = false;
    } else if (std::memcmp(type, "PLTE", 4) == 0) {
      p.palette_bytes = static_cast<int>(len < 768 ? len - len % 3 : 768);
      std::memcpy(p.palette, data, static_cast<std::size_t>(p.palette_bytes));
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      if (idat) std::memcpy(idat + at, data, len);
      at += len;
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      break;
    } else if (std::memcmp(type, "bKGD", 4) == 0) {
      bkgd_bytes = static_cast<int>(len < 6 ? len : 6);
      std::memcpy(bkgd, data, static_cast<std::size_t>(bkgd_bytes));
    } else if (std::memcmp(type, "tRNS", 4) == 0) {
      // Only the colour types that may carry one; a chunk too short for its type is left out.
      const bool fits = (p.colour_type == 0 && len >= 2) || (p.colour_type == 2 && len >= 6) || p.colour_type == 3;
      if (fits && len > 0) {
        p.trns_bytes = static_cast<int>(len < 256 ? len : 256);
        std::memcpy(p.trns, data, static_cast<std::size_t>(p.trns_bytes));
      }
    }
  }
  if (first) return kReadMalformed;
  c.idat_bytes = at;
  // The background: a palette entry, one grey or three colour samples (their high bytes at depth
  // 16, else their low bytes).
  const int need = p.colour_type == 3 ? 1 : (p.colour_type == 2 || p.colour_type == 6) ? 6 : 2;
  if (bkgd_bytes >= need) {
    p.background = true;
    if (p.colour_type == 3) {
      const int k = bkgd[0];
      if (3 * k + 2 < p.palette_bytes) std::memcpy(p.bg, p.palette + 3 * k, 3);
    } else {
      const int hi = p.depth == 16 ? 0 : 1;
      for (int i = 0; i < 3; ++i) p.bg[i] = need == 2 ? bkgd[hi] : bkgd[2 * i + hi];
    }
  }
  return kReadOk;
}

// The inflated size the rows need: every row of every non-empty pass with its filter byte.
std::uint64_t data_size(const PngInfo& p) {
  if (p.interlace == 0) return static_cast<std::uint64_t>(p.height) * (png::row_bytes(p, static_cast<std::uint64_t>(p.width)) + 1);
  std::uint64_t n = 0;
  for (int k = 0; k < 7; ++k) {
    const std::int64_t cols = pass_count(p.width, kPassCol[k], kColStep[k]);
    const std::int64_t rows = pass_count(p.height, kPassRow[k], kRowStep[k]);
    if (cols > 0 && rows > 0) n += static_cast<std::uint64_t>(rows) * (png::row_bytes(p, static_cast<std::uint64_t>(cols)) + 1);
  }
  return n;
}

// Working rows of one image: RGB and opacity rows of the image's width.
struct RowBuffers {
  OwnedBuffer<unsigned char> rgb_row, alpha_row;
  unsigned char* rgb = nullptr;
  unsigned char* alpha = nullptr;  // null without opacity
  bool make(std::int64_t width, bool opacity) {
    const auto w = static_cast<std::uint64_t>(width);
    if (!rgb_row.allocate(3 * w) || (opacity && !alpha_row.allocate(w))) return false;
    rgb = rgb_row.data();
    alpha = alpha_row.data();
    return true;
  }
};

// One reversed data row to the RGB and opacity rows: converted and, for alpha images with a
// background, composited. The opacity goes on only where no background was given.
bool to_pixels(const PngInfo& p, const unsigned char* d, std::int64_t n, RowBuffers& b) {
  const bool bad = png::convert_row(p, d, n, b.rgb, b.alpha);
  if (p.background && p.alpha_channel()) png::over_background(b.rgb, b.alpha, p.bg, n);
  return bad;
}

template <class Sink>
int decode_rows(const PngInfo& p, unsigned char* raw, Sink& sink) {
  RowBuffers b;
  if (!b.make(p.width, p.has_opacity())) return kReadNoMemory;
  const unsigned char* pass_alpha = p.background ? nullptr : b.alpha;
  const std::size_t len = png::row_bytes(p, static_cast<std::uint64_t>(p.width));
  const int bpp = png::pixel_bytes(p);
  bool bad = false;
  const unsigned char* prior = nullptr;
  for (std::int64_t r = 0; r < p.height; ++r, raw += len + 1) {
    png::unfilter(raw[0], raw + 1, prior, len, bpp);
    prior = raw + 1;
    bad |= to_pixels(p, raw + 1, p.width, b);
    sink.row(b.rgb, pass_alpha, 0, static_cast<int>(r), static_cast<int>(p.width));
  }
  return bad ? kReadBadIndex : kReadOk;
}

// Adam7: the passes decoded into a whole picture, whose rows then go to the sink.
template <class Sink>
int decode_interlaced(const PngInfo& p, unsigned char* raw, Sink& sink) {
  RowBuffers b;
  if (!b.make(p.width, p.has_opacity())) return kReadNoMemory;
  const std::uint64_t pixels = static_cast<std::uint64_t>(p.width) * static_cast<std::uint64_t>(p.height);
  OwnedBuffer<unsigned char> whole, whole_alpha;
  if (!whole.allocate_zeroed(3 * pixels) || (b.alpha && !whole_alpha.allocate_zeroed(pixels))) return kReadNoMemory;
  unsigned char* picture = whole.data();
  unsigned char* opacity = b.alpha ? whole_alpha.data() : nullptr;
  const int bpp = png::pixel_bytes(p);
  bool bad = false;
  for (int k = 0; k < 7; ++k) {
    const std::int64_t cols = pass_count(p.width, kPassCol[k], kColStep[k]);
    const std::int64_t rows = pass_count(p.height, kPassRow[k], kRowStep[k]);
    if (cols == 0 || rows == 0) continue;
    const std::size_t len = png::row_bytes(p, static_cast<std::uint64_t>(cols));
    const unsigned char* prior = nullptr;
    for (std::int64_t j = 0; j < rows; ++j, raw += len + 1) {
      png::unfilter(raw[0], raw + 1, prior, len, bpp);
      prior = raw + 1;
      bad |= to_pixels(p, raw + 1, cols, b);
      const std::size_t y = static_cast<std::size_t>(kPassRow[k] + j * kRowStep[k]);
      for (std::int64_t i = 0; i < cols; ++i) {
        const std::size_t at = y * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(kPassCol[k] + i * kColStep[k]);
        std::memcpy(picture + 3 * at, b.rgb + 3 * i, 3);
        if (opacity) opacity[at] = b.alpha[i];
      }
    }
  }
  const unsigned char* pass_alpha = p.background ? nullptr : opacity;
  const std::size_t w = static_cast<std::size_t>(p.width);
  for (std::int64_t r = 0; r < p.height; ++r) {
    std::memcpy(b.rgb, picture + 3 * w * static_cast<std::size_t>(r), 3 * w);
    sink.row(b.rgb, pass_alpha ? pass_alpha + w * static_cast<std::size_t>(r) : nullptr, 0, static_cast<int>(r),
             static_cast<int>(p.width));
  }
  return bad ? kReadBadIndex : kReadOk;
}

template <class Sink>
int decode(Sink& sink, ByteReader in) {
  Chunks c;
  int result = read_chunks(in, c, nullptr);
  if (result != kReadOk) return result;
  const PngInfo& p = c.info;
  if (!store_size_ok(p.width, p.height)) return kReadNoMemory;
  const std::uint64_t need = data_size(p);
  // Data that cannot inflate to the rows is refused before anything is allocated.
  if (need > inflate_bound(c.idat_bytes)) return kReadCorruptData;
  if (need > kMaxStoreBytes * std::uint64_t{3}) return kReadNoMemory;
  result = sink.begin(p.width, p.height, p.has_opacity(), p.background);
  if (result != kReadOk) return result;
  OwnedBuffer<unsigned char> idat, raw;
  if (!idat.allocate(c.idat_bytes) || !raw.allocate(need)) return kReadNoMemory;
  advise_large_block(raw.data(), need);
  read_chunks(in, c, idat.data());
  const int inflated = zlib_stream_inflate(idat.data(), c.idat_bytes, raw.data(), need);
  if (inflated != 0) return inflated == -3 ? kReadMalformed : kReadCorruptData;
  return p.interlace ? decode_interlaced(p, raw.data(), sink) : decode_rows(p, raw.data(), sink);
}

}  // namespace

int decode_png(G_PLAKOR* g, ByteReader file, const ReaderTarget& target) {
  return reader::run_decoder(g, file, target, [](auto& sink, ByteReader in) { return decode(sink, in); });
}

int qqpipng(G_PLAKOR* g, const char* path, const ReaderTarget& target) {
  return reader::run_file_decoder(g, path, target, decode_png);
}

}  // namespace plk
