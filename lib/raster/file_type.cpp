// File types by their first bytes. The file is outside data: every field is read only when the
// file holds it, sizes are taken as they stand (never used to allocate), and the one seek, to a
// TIFF directory, goes to a 32-bit offset that may lie anywhere or nowhere.
#include "raster/file_type.hpp"

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace plk {

namespace {

struct Head {
  unsigned char b[96];
  std::size_t n;
  bool has(std::size_t at, std::size_t len) const { return at + len <= n; }
  std::uint32_t le(std::size_t at, int len) const {
    if (!has(at, len)) return 0;
    std::uint32_t v = 0;
    for (int i = len - 1; i >= 0; --i) v = v << 8 | b[at + i];
    return v;
  }
  std::uint32_t be(std::size_t at, int len) const {
    if (!has(at, len)) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < len; ++i) v = v << 8 | b[at + i];
    return v;
  }
  bool starts(std::size_t at, const char* s, std::size_t len) const { return has(at, len) && std::memcmp(b + at, s, len) == 0; }
};

int as_int(std::uint32_t v) { return static_cast<int>(static_cast<std::int32_t>(v)); }

// The decimal number in b[from, to): blanks, an optional sign, digits; 0 when absent.
int decimal(const Head& h, std::size_t from, std::size_t to) {
  if (!h.has(from, to - from)) return 0;
  std::size_t i = from;
  while (i < to && h.b[i] == ' ') ++i;
  bool minus = false;
  if (i < to && (h.b[i] == '-' || h.b[i] == '+')) minus = h.b[i++] == '-';
  long long v = 0;
  for (; i < to && h.b[i] >= '0' && h.b[i] <= '9'; ++i) v = v * 10 + (h.b[i] - '0');
  return static_cast<int>(minus ? -v : v);
}

// The tags of the first image directory of a TIFF file: width, height, compression,
// photometric interpretation and samples per pixel.
struct TiffTags {
  std::uint32_t width = 0, height = 0, compression = 0, photometric = 0, samples = 0;
};

TiffTags tiff_tags(std::FILE* f, const Head& h, bool little) {
  TiffTags t;
  auto get = [little](const unsigned char* p, int len) {
    std::uint32_t v = 0;
    for (int i = 0; i < len; ++i) v = little ? v | static_cast<std::uint32_t>(p[i]) << (8 * i) : v << 8 | p[i];
    return v;
  };
  const std::uint32_t ifd = little ? h.le(4, 4) : h.be(4, 4);
  if (!h.has(4, 4) || fseeko(f, static_cast<off_t>(ifd), SEEK_SET) != 0) return t;
  unsigned char c[2];
  if (std::fread(c, 1, 2, f) != 2) return t;
  const std::uint32_t count = get(c, 2);
  for (std::uint32_t e = 0; e < count; ++e) {
    unsigned char r[12];
    if (std::fread(r, 1, 12, f) != 12) break;
    const std::uint32_t tag = get(r, 2), type = get(r + 2, 2);
    const std::uint32_t value = type == 3 ? get(r + 8, 2) : type == 4 ? get(r + 8, 4) : 0;
    if (tag == 256) t.width = value;
    if (tag == 257) t.height = value;
    if (tag == 259) t.compression = value;
    if (tag == 262) t.photometric = value;
    if (tag == 277) t.samples = value;
  }
  return t;
}

// Stage 1: the raster formats by their first bytes; 0 when none claims the file.
int raster_type(std::FILE* f, const Head& h, int* w, int* ht) {
  if (h.starts(0, "BM", 2)) {
    *w = as_int(h.le(18, 4));
    *ht = as_int(h.le(22, 4));
    return kFileBmp;
  }
  if (h.starts(0, "GIF8", 4)) {
    *w = as_int(h.le(6, 2));
    *ht = as_int(h.le(8, 2));
    return kFileGif;
  }
  if (h.starts(0, "\x89PNG\r\n", 6)) {
    *w = as_int(h.be(16, 4));
    *ht = as_int(h.be(20, 4));
    return kFilePng;
  }
  const bool little = h.starts(0, "II", 2), big = h.starts(0, "MM", 2);
  if ((little && h.le(2, 2) == 42 && h.has(2, 2)) || (big && h.be(2, 2) == 42 && h.has(2, 2))) {
    const TiffTags t = tiff_tags(f, h, little);
    *w = as_int(t.width);
    *ht = as_int(t.height);
    return t.photometric == 1 && t.compression == 1 && t.samples == 5 ? kFileTiffBands : kFileTiff;
  }
  return 0;
}

}  // namespace

int qqchkfil(G_PLAKOR*, const char* path, int* width, int* height) {
  int w = 0, ht = 0;
  if (width) *width = 0;
  if (height) *height = 0;
  std::FILE* f = path ? std::fopen(path, "rbe") : nullptr;
  if (!f) return kFileUnreadable;
  Head h{};
  h.n = std::fread(h.b, 1, sizeof h.b, f);
  int type = raster_type(f, h, &w, &ht);
  if (type == 0) {
    if (h.starts(0, "\x01\x00\x09\x00\x00\x03", 6)) {
      type = kFileWmf;
    } else if (h.starts(0, "\xD7\xCD", 2)) {
      type = kFilePlaceableWmf;
    } else if (h.starts(0, "!Bitmap", 7)) {
      type = kFileRawBitmap;
      w = decimal(h, 20, 25);
      ht = decimal(h, 26, 31);
    } else if (h.has(0, 2) && (h.be(0, 2) >> 12) == 0 && ((h.be(0, 2) >> 5) & 0x7F) == 1) {
      type = kFileCgm;
    } else {
      // The first text line: at most 81 characters, the rest of the file unread.
      char line[82] = {};
      std::size_t len = 0;
      while (len < h.n && len < 81 && h.b[len] != '\n') ++len;
      std::memcpy(line, h.b, len);
      if (h.n == 0)
        type = kFileEmpty;
      else if (std::strncmp(line, " SP1", 4) == 0)
        type = kFileHpgl;
      else if (std::strncmp(line, "%!PS-Adobe", 10) == 0)
        type = kFilePostScript;
      else if (std::strncmp(line, "%PDF-", 5) == 0)
        type = kFilePdf;
      else
        type = kFileGkspak;
    }
  }
  std::fclose(f);
  if (width) *width = w;
  if (height) *height = ht;
  return type;
}

}  // namespace plk
