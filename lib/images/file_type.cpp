// File types by their first bytes. The file is outside data, read through the checked byte
// reader: a field counts only when the file holds it, sizes are taken as they stand (never used
// to allocate), and the one jump, to a TIFF directory, goes to an offset that may lie anywhere.
#include "images/file_type.hpp"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/byte_reader.hpp"

namespace plk {

namespace {

constexpr std::uint64_t kHead = 96;  // every test but the TIFF directory looks at these bytes

struct Head {
  unsigned char b[kHead];
  std::uint64_t n;
  // A reader of the len bytes at `at`: failed (its values 0) when the file is shorter.
  ByteReader at(std::uint64_t from, std::uint64_t len) const { return ByteReader(b, n).sub(from, len); }
  bool starts(const char* s, std::size_t len) const { return len <= n && std::memcmp(b, s, len) == 0; }
};

int as_int(std::uint32_t v) { return static_cast<int>(static_cast<std::int32_t>(v)); }

// The decimal number in b[from, to): blanks, an optional sign, digits; 0 when absent.
int decimal(const Head& h, std::uint64_t from, std::uint64_t to) {
  if (to > h.n) return 0;
  std::uint64_t i = from;
  while (i < to && h.b[i] == ' ') ++i;
  bool minus = false;
  if (i < to && (h.b[i] == '-' || h.b[i] == '+')) minus = h.b[i++] == '-';
  long long v = 0;
  for (; i < to && h.b[i] >= '0' && h.b[i] <= '9'; ++i) v = v * 10 + (h.b[i] - '0');
  return static_cast<int>(minus ? -v : v);
}

// Of the first TIFF directory: width, height, compression, photometric interpretation and
// samples per pixel (0 for a tag that is missing or lies beyond the end).
struct TiffTags {
  std::uint32_t width = 0, height = 0, compression = 0, photometric = 0, samples = 0;
};

TiffTags tiff_tags(const ByteFile& file, const Head& h, bool little) {
  TiffTags t;
  auto word = [little](ByteReader r) { return little ? r.u16le() : r.u16(); };
  auto dword = [little](ByteReader r) { return little ? r.u32le() : r.u32(); };
  const std::uint64_t ifd = dword(h.at(4, 4));
  unsigned char c[2];
  if (file.read_into(ifd, c, 2) != ReadResult::ok) return t;
  const std::uint32_t count = word(ByteReader(c, 2));
  for (std::uint32_t e = 0; e < count; ++e) {
    unsigned char r[12];
    if (file.read_into(ifd + 2 + 12 * static_cast<std::uint64_t>(e), r, 12) != ReadResult::ok) break;
    const ByteReader entry(r, 12);
    const std::uint32_t tag = word(entry.sub(0, 2)), type = word(entry.sub(2, 2));
    const std::uint32_t value = type == 3 ? word(entry.sub(8, 2)) : type == 4 ? dword(entry.sub(8, 4)) : 0;
    if (tag == 256) t.width = value;
    if (tag == 257) t.height = value;
    if (tag == 259) t.compression = value;
    if (tag == 262) t.photometric = value;
    if (tag == 277) t.samples = value;
  }
  return t;
}

// The raster formats by their first bytes; 0 when none claims the file.
int raster_type(const ByteFile& file, const Head& h, int* w, int* ht) {
  if (h.starts("BM", 2)) {
    *w = as_int(h.at(18, 4).u32le());
    const int height = as_int(h.at(22, 4).u32le());
    *ht = height < 0 && height != INT32_MIN ? -height : height;  // a top-down bitmap
    return kFileBmp;
  }
  if (h.starts("GIF8", 4)) {
    *w = h.at(6, 2).u16le();
    *ht = h.at(8, 2).u16le();
    return kFileGif;
  }
  if (h.starts("\x89PNG\r\n", 6)) {
    *w = as_int(h.at(16, 4).u32());
    *ht = as_int(h.at(20, 4).u32());
    return kFilePng;
  }
  const bool little = h.starts("II", 2);
  if ((little && h.at(2, 2).u16le() == 42) || (h.starts("MM", 2) && h.at(2, 2).u16() == 42)) {
    const TiffTags t = tiff_tags(file, h, little);
    *w = as_int(t.width);
    *ht = as_int(t.height);
    return t.photometric == 1 && t.compression == 1 && t.samples == 5 ? kFileTiffBands : kFileTiff;
  }
  return 0;
}

// The other formats by their first bytes, and last by the first text line.
int other_type(const Head& h, int* w, int* ht) {
  if (h.starts("\x01\x00\x09\x00\x00\x03", 6)) return kFileWmf;
  if (h.starts("\xD7\xCD", 2)) return kFilePlaceableWmf;
  if (h.starts("!Bitmap", 7)) {
    *w = decimal(h, 20, 25);
    *ht = decimal(h, 26, 31);
    return kFileRawBitmap;
  }
  const std::uint32_t command = h.at(0, 2).u16();  // a CGM command header: class 0, element 1
  if (h.n >= 2 && (command >> 12) == 0 && ((command >> 5) & 0x7F) == 1) return kFileCgm;
  if (h.n == 0) return kFileEmpty;
  std::uint64_t len = 0;  // the first line, at most 81 characters
  while (len < h.n && len < 81 && h.b[len] != '\n') ++len;
  auto line_starts = [&](const char* s) { return std::strlen(s) <= len && std::memcmp(h.b, s, std::strlen(s)) == 0; };
  if (line_starts(" SP1")) return kFileHpgl;
  if (line_starts("%!PS-Adobe")) return kFilePostScript;
  if (line_starts("%PDF-")) return kFilePdf;
  return kFileGkspak;
}

}  // namespace

int qqchkfil(G_PLAKOR*, const char* path, int* width, int* height) {
  if (width) *width = 0;
  if (height) *height = 0;
  std::FILE* f = path ? std::fopen(path, "rbe") : nullptr;
  if (!f) return kFileUnreadable;
  ByteFile file;
  Head h{};
  if (file.attach(f)) {
    h.n = file.size() < kHead ? file.size() : kHead;
    if (file.read_into(0, h.b, h.n) != ReadResult::ok) h.n = 0;
  } else {
    h.n = std::fread(h.b, 1, kHead, f);  // a stream that cannot be measured: its first bytes only
  }
  int w = 0, ht = 0;
  int type = raster_type(file, h, &w, &ht);
  if (type == 0) type = other_type(h, &w, &ht);
  std::fclose(f);
  if (width) *width = w;
  if (height) *height = ht;
  return type;
}

}  // namespace plk
