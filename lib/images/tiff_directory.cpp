// The first image file directory of a TIFF file, read through the checked byte reader: the
// values of an entry lie in the entry when they fit in its 4 bytes, else at its offset, and
// every array is refused unless it lies inside the file.
#include <cstring>

#include "images/tiff_format.hpp"

namespace plk::tiff {

namespace {

int type_size(int type) {
  switch (type) {
    case 3:
    case 8:
      return 2;
    case 4:
    case 9:
    case 11:
      return 4;
    case 5:
    case 10:
    case 12:
      return 8;
    default:
      return 1;
  }
}

struct Entry {
  int tag, type;
  std::uint64_t count;
  ByteReader values;  // failed when they do not lie inside the file
};

struct Directory {
  ByteReader file;
  bool little;
  std::uint32_t word(ByteReader& r) const { return little ? r.u16le() : r.u16(); }
  std::uint32_t dword(ByteReader& r) const { return little ? r.u32le() : r.u32(); }
  // Value i of an entry of SHORT or (any other type) LONG values.
  std::uint32_t value(const Entry& e, std::uint64_t i) const {
    ByteReader r = e.values.sub(i * type_size(e.type), e.type == 3 ? 2 : 4);
    return e.type == 3 ? word(r) : dword(r);
  }
};

// An array of count SHORT or LONG values; -3 outside the file, -2 without memory.
int read_values(const Directory& d, const Entry& e, Values& out) {
  if (e.type != 3 && e.type != 4) return -3;
  if (!e.values.ok()) return -3;
  out.n = 0;
  if (!out.v.allocate(e.count)) return -2;
  for (std::uint64_t i = 0; i < e.count; ++i) out.v[i] = d.value(e, i);
  out.n = e.count;
  return 0;
}

}  // namespace

int read_directory(ByteReader file, TiffInfo& t) {
  ByteReader head = file.sub(0, 8);
  if (!head.ok()) return -3;
  const unsigned char* magic = head.take(2);
  if (std::memcmp(magic, "II", 2) != 0 && std::memcmp(magic, "MM", 2) != 0) return -3;
  t.little = magic[0] == 'I';
  Directory d{file, t.little};
  head.skip(2);
  const std::uint64_t ifd = d.dword(head);
  ByteReader at = file.sub(ifd, 2);
  const std::uint64_t entries = d.word(at);
  ByteReader list = file.sub(ifd + 2, entries * 12);
  if (!at.ok() || !list.ok()) return -3;
  bool feature_ok = true;
  bool rows_set = false;
  int sample_formats[3] = {1, 1, 1}, formats = 1;
  int bits[3] = {1, 1, 1}, nbits = 1;
  int planar = 1;
  for (std::uint64_t k = 0; k < entries; ++k) {
    Entry e;
    e.tag = static_cast<int>(d.word(list));
    e.type = static_cast<int>(d.word(list));
    e.count = d.dword(list);
    const std::uint64_t bytes = e.count * static_cast<std::uint64_t>(type_size(e.type));
    if (bytes <= 4) {
      e.values = list.sub(list.pos(), 4).sub(0, bytes);
      list.skip(4);
    } else {
      e.values = file.sub(d.dword(list), bytes);
    }
    const std::uint32_t first = e.count ? d.value(e, 0) : 0;
    int r = 0;
    switch (e.tag) {
      case 256:
        t.width = first;
        break;
      case 257:
        t.length = first;
        break;
      case 258:
        nbits = static_cast<int>(e.count < 3 ? e.count : 3);
        for (int i = 0; i < nbits; ++i) bits[i] = static_cast<int>(d.value(e, static_cast<std::uint64_t>(i)));
        break;
      case 259:
        t.compression = static_cast<int>(first);
        break;
      case 262:
        t.photometric = static_cast<int>(first);
        break;
      case 273:
        r = read_values(d, e, t.strip_offsets);
        break;
      case 277:
        t.samples = static_cast<int>(first);
        break;
      case 278:
        t.rows_per_strip = first;
        rows_set = true;
        break;
      case 279:
        r = read_values(d, e, t.strip_counts);
        break;
      case 284:
        planar = static_cast<int>(first);
        break;
      case 317:
        t.predictor = static_cast<int>(first);
        break;
      case 320: {
        // count / 3 entries: the reds, then the greens, then the blues; their high bytes.
        const std::uint64_t n = e.count / 3;
        if (e.type != 3 || !e.values.ok()) break;
        t.colour_entries = static_cast<int>(n < 256 ? n : 256);
        for (int c = 0; c < 3; ++c)
          for (int i = 0; i < t.colour_entries; ++i)
            t.colour_map[c][i] = static_cast<unsigned char>(d.value(e, c * n + static_cast<std::uint64_t>(i)) >> 8);
        break;
      }
      case 322:
        t.tile_width = first;
        break;
      case 323:
        t.tile_length = first;
        break;
      case 324:
        r = read_values(d, e, t.tile_offsets);
        break;
      case 325:
        r = read_values(d, e, t.tile_counts);
        break;
      case 339:
        formats = static_cast<int>(e.count < 3 ? e.count : 3);
        for (int i = 0; i < formats; ++i) sample_formats[i] = static_cast<int>(d.value(e, static_cast<std::uint64_t>(i)));
        break;
      default:
        break;
    }
    if (r != 0) return r;
  }
  if (!list.ok()) return -3;
  t.bits = bits[0];
  for (int i = 1; i < nbits; ++i) feature_ok &= bits[i] == bits[0];
  // The samples are alike: one value may stand for all of them.
  const long long bpp = static_cast<long long>(bits[0]) * (t.samples > 0 ? t.samples : 1);
  t.bits_per_pixel = bpp > 0 && bpp <= 1024 ? static_cast<int>(bpp) : 1024;  // past 1024 the checks refuse it
  t.sample_format = sample_formats[0];
  for (int i = 1; i < formats; ++i) feature_ok &= sample_formats[i] == sample_formats[0];
  const int b = t.bits;
  feature_ok &= b == 1 || b == 2 || b == 4 || b == 8 || b == 16 || b == 32;
  feature_ok &= t.compression == kNone || t.compression == kLzw || t.compression == kPackBits;
  feature_ok &= t.photometric <= 3;
  feature_ok &= t.samples == 1 || t.samples == 3 || (t.samples == 5 && t.compression == kNone);
  feature_ok &= planar != 2;
  feature_ok &= !(t.predictor == 2 && b != 8);
  feature_ok &= t.sample_format == 1 || t.sample_format == 3;
  feature_ok &= !(t.photometric == 3 && t.bits_per_pixel > 8);
  feature_ok &= !(b == 32 && t.samples > 1 && t.sample_format != 3);
  if (!feature_ok) return -11;
  if (t.strip_counts.n < t.strip_offsets.n) {
    // One uncompressed strip without its byte count holds exactly the image.
    if (!(t.strip_offsets.n == 1 && t.strip_counts.n == 0 && t.compression == kNone)) return -3;
    const std::uint64_t n = (static_cast<std::uint64_t>(t.width) * t.length * static_cast<std::uint64_t>(t.bits_per_pixel) + 7) / 8;
    if (!t.strip_counts.v.allocate(1)) return -2;
    t.strip_counts.v[0] = static_cast<std::uint32_t>(n > 0xFFFFFFFFu ? 0xFFFFFFFFu : n);
    t.strip_counts.n = 1;
  }
  // RowsPerStrip beyond the image (2^32 - 1 stands for "one strip") is the image length.
  if (!rows_set || t.rows_per_strip > t.length) t.rows_per_strip = t.length;
  if (t.strips()) {
    if (t.rows_per_strip == 0) return -3;
  } else if (t.tile_offsets.n > 0) {
    if (t.tile_width == 0 || t.tile_length == 0) return -3;
    if (t.tile_counts.n < t.tile_offsets.n) return -3;
  }
  return 0;
}

}  // namespace plk::tiff
