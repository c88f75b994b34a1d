// The BMP reader: Windows bitmaps of 1, 4, 8, 24 and 32 bits per pixel, uncompressed or run-length
// encoded (RLE8, RLE4), bottom-up or top-down, expanded to RGB rows through their colour table.
#include <cstring>

#include "images/image_readers.hpp"
#include "images/reader_sinks.hpp"

namespace plk {

namespace {

struct ColourTable {
  unsigned char rgb[256][3] = {};  // entries the file does not give stay black
};

// The decoded rows of one call: the table and an RGB row of the image's width.
struct BmpWork {
  ColourTable table;
  OwnedBuffer<unsigned char> row;
};

void expand_indexes(const ByteReader& line, int bits, std::int64_t width, const ColourTable& t, unsigned char* out) {
  ByteReader r = line;
  const unsigned char* p = r.take(r.size());
  for (std::int64_t i = 0; i < width; ++i) {
    unsigned k;
    if (bits == 8)
      k = p[i];
    else if (bits == 4)
      k = (p[i >> 1] >> ((i & 1) ? 0 : 4)) & 0x0F;
    else
      k = (p[i >> 3] >> (7 - (i & 7))) & 1;
    std::memcpy(out + 3 * i, t.rgb[k], 3);
  }
}

// Run-length data of RLE8 (bits 8) or RLE4 (bits 4): each run goes on at once as a row segment.
template <class Sink>
int decode_rle(ByteReader in, int bits, std::int64_t w, std::int64_t h, bool top_down, BmpWork& work,
               Sink& sink) {
  std::int64_t c = 0, k = 0;  // column and line of the file
  unsigned char* row = work.row.data();
  auto deliver = [&](std::int64_t count) {
    if (k < h && c < w) {
      const std::int64_t n = count < w - c ? count : w - c;
      sink.row(row, nullptr, static_cast<int>(c), static_cast<int>(top_down ? k : h - 1 - k), static_cast<int>(n));
    }
    c += count;
  };
  for (;;) {
    if (!in.has(2)) return kReadMalformed;  // no end-of-bitmap escape
    const unsigned count = in.u8(), value = in.u8();
    if (count > 0) {
      const std::int64_t n = c < w ? (count < w - c ? count : w - c) : 0;
      for (std::int64_t i = 0; i < n; ++i) {
        const unsigned idx = bits == 8 ? value : (i & 1) ? value & 0x0F : value >> 4;
        std::memcpy(row + 3 * i, work.table.rgb[idx], 3);
      }
      deliver(count);
      continue;
    }
    if (value == 0) {  // end of line
      ++k;
      c = 0;
    } else if (value == 1) {
      return kReadOk;
    } else if (value == 2) {
      if (!in.has(2)) return kReadMalformed;
      c += in.u8();
      k += in.u8();
    } else {  // an absolute run of value indexes, padded to a 16-bit boundary
      const unsigned bytes = bits == 8 ? value : (value + 1) / 2;
      const unsigned char* p = in.take(bytes + (bytes & 1));
      if (!p) return kReadMalformed;
      const std::int64_t n = c < w ? (value < w - c ? value : w - c) : 0;
      for (std::int64_t i = 0; i < n; ++i) {
        const unsigned idx = bits == 8 ? p[i] : (i & 1) ? p[i >> 1] & 0x0F : p[i >> 1] >> 4;
        std::memcpy(row + 3 * i, work.table.rgb[idx], 3);
      }
      deliver(value);
    }
  }
}

template <class Sink>
int decode(Sink& sink, ByteReader in) {
  if (!in.has(54)) return kReadMalformed;
  ByteReader head = in.sub(0, 54);
  head.skip(10);
  const std::uint32_t data_offset = head.u32le();
  const std::uint32_t info_size = head.u32le();
  const std::int64_t width = static_cast<std::int32_t>(head.u32le());
  std::int64_t height = static_cast<std::int32_t>(head.u32le());
  head.skip(2);
  const int bits = head.u16le();
  const std::uint32_t compression = head.u32le();
  head.skip(12);
  const std::uint32_t used = head.u32le();
  const bool top_down = height < 0;
  if (top_down) height = -height;
  if (width < 1 || height < 1) return kReadMalformed;
  if ((compression == 1 && bits != 8) || (compression == 2 && bits != 4)) return kReadMalformed;
  if (compression > 2 || info_size < 40) return kReadMalformed;
  BmpWork work;
  const int made = sink.begin(width, height, false, false);
  if (made != kReadOk) return made;
  // The colour table follows the information header, 4 bytes an entry (blue, green, red).
  std::uint64_t at = 14 + static_cast<std::uint64_t>(info_size);
  if (bits < 24) {
    const std::uint64_t entries = used ? used : std::uint64_t{1} << bits;
    ByteReader table = in.sub(at, entries * 4);
    if (!table.ok()) return kReadMalformed;
    for (std::uint64_t i = 0; i < entries && i < 256; ++i) {
      const unsigned char* e = table.take(4);
      work.table.rgb[i][0] = e[2];
      work.table.rgb[i][1] = e[1];
      work.table.rgb[i][2] = e[0];
    }
    at += entries * 4;
  }
  // The pixel data start where the header says, when that lies past the table inside the file.
  if (data_offset >= at && data_offset <= in.size()) at = data_offset;
  if (!work.row.allocate(static_cast<std::uint64_t>(width) * 3)) return kReadNoMemory;
  if (!in.seek(at)) return kReadMalformed;
  if (compression != 0) return decode_rle(in.sub(at, in.size() - at), bits, width, height, top_down, work, sink);
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return kReadOk;  // not decoded
  const std::uint64_t line_bytes = (static_cast<std::uint64_t>(bits) * static_cast<std::uint64_t>(width) + 31) / 32 * 4;
  for (std::int64_t k = 0; k < height; ++k) {
    ByteReader line = in.sub(in.pos(), line_bytes);
    if (!in.skip(line_bytes)) return kReadMalformed;  // the file ends early: the rows so far stay
    const int y = static_cast<int>(top_down ? k : height - 1 - k);
    unsigned char* out = work.row.data();
    if (bits >= 24) {
      const unsigned char* p = line.take(line_bytes);
      const int step = bits / 8;
      for (std::int64_t i = 0; i < width; ++i, p += step) {
        out[3 * i] = p[2];
        out[3 * i + 1] = p[1];
        out[3 * i + 2] = p[0];
      }
    } else {
      expand_indexes(line, bits, width, work.table, out);
    }
    sink.row(out, nullptr, 0, y, static_cast<int>(width));
  }
  return kReadOk;
}

}  // namespace

int decode_bmp(G_PLAKOR* g, ByteReader file, const ReaderTarget& target) {
  return reader::run_decoder(g, file, target, [](auto& sink, ByteReader in) { return decode(sink, in); });
}

int qqpibmp(G_PLAKOR* g, const char* path, const ReaderTarget& target) {
  return reader::run_file_decoder(g, path, target, decode_bmp);
}

}  // namespace plk
