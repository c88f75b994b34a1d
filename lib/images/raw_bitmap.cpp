// Header, row conversions and the memory image output of the raw bitmap file. The header is read
// as outside data: any 80 bytes give nine numbers without reading past them or overflowing.
#include "images/raw_bitmap.hpp"

#include "core/byte_reader.hpp"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace plk {

namespace {

constexpr char kSignature[] = "!Bitmap PLAKOR ";  // 15 characters, the last a blank
constexpr int kSignatureChecked = 14;             // the readers compare all but the blank
const char* const kTags[5] = {"GL   ", "WIN  ", "VIRT ", "X11  ", "OSX  "};

// Right-aligned in five characters, "-" before a negative number; false when it does not fit.
bool field5(int v, char* out) {
  if (v > 99999 || v < -9999) return false;
  std::memset(out, ' ', 5);
  const bool neg = v < 0;
  unsigned u = neg ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
  int i = 4;
  do {
    out[i--] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u);
  if (neg) out[i] = '-';
  return true;
}

}  // namespace

int qqWriteImageHeader(ImageSink& out, const int fields[9], int tag) {
  if (tag < 0 || tag > 4) return 2;
  char head[kRawBitmapHeader];
  std::memcpy(head, kSignature, 15);
  std::memcpy(head + 15, kTags[tag], 5);
  for (int k = 0; k < 9; ++k) {
    char* at = head + 20 + 6 * k;
    if (!field5(fields[k], at)) return 2;
    at[5] = ' ';
  }
  std::memset(head + 73, ' ', 7);
  out.put(head, 20);
  out.put(head + 20, 53);
  out.put(head + 73, 7);
  return out.good() ? 0 : 1;
}

int qqReadImageHeader(const unsigned char* head, std::size_t n, int fields[9]) {
  if (!head || n < kRawBitmapHeader || std::memcmp(head, kSignature, kSignatureChecked) != 0) return 1;
  // Words from offset 20, split at blanks and tabs; a newline ends the last word read, and the
  // numbers after it are missing (0). Within a word an optional sign, then the digits; other
  // characters are skipped.
  std::size_t p = 20;
  const std::size_t end = kRawBitmapHeader;
  bool stop = false;
  for (int k = 0; k < 9; ++k) {
    fields[k] = 0;
    if (stop) continue;
    while (p < end && (head[p] == ' ' || head[p] == '\t')) ++p;
    if (p >= end || head[p] == '\n') {
      stop = true;
      continue;
    }
    bool neg = false;
    if (head[p] == '+' || head[p] == '-') neg = head[p++] == '-';
    std::int64_t v = 0;
    while (p < end && head[p] != ' ' && head[p] != '\t' && head[p] != '\n') {
      const unsigned char c = head[p++];
      if (c >= '0' && c <= '9' && v <= INT_MAX) v = v * 10 + (c - '0');
    }
    if (v > INT_MAX) v = INT_MAX;
    fields[k] = static_cast<int>(neg ? -v : v);
    if (p < end && head[p] == '\n') stop = true;
  }
  return 0;
}

int qqReadImageHeader(std::FILE* file, int fields[9]) {
  unsigned char head[kRawBitmapHeader];
  if (!file || std::fread(head, 1, sizeof head, file) != sizeof head) return 1;
  return qqReadImageHeader(head, sizeof head, fields);
}

int qqReadImageHeader(const ByteFile& in, int fields[9]) {
  unsigned char head[kRawBitmapHeader];
  if (in.read_into(0, head, sizeof head) != ReadResult::ok) return 1;
  return qqReadImageHeader(head, sizeof head, fields);
}

void qqGetRowRGB(const unsigned char* src, unsigned char* dst, int n, int code) {
  if (code == 4 || code == 7) {
    for (int i = 0; i < n; ++i, src += 4, dst += 3) {
      dst[0] = src[2];
      dst[1] = src[1];
      dst[2] = src[0];
    }
  } else if (code == 5 || code == 6) {
    for (int i = 0; i < n; ++i, src += 4, dst += 3) {
      dst[0] = src[0];
      dst[1] = src[1];
      dst[2] = src[2];
    }
  }
}

void qqChangeToRGBA(unsigned char* pixels, int n, int code) {
  if (code != 4 && code != 7) return;
  for (int i = 0; i < n; ++i, pixels += 4) {
    const unsigned char b = pixels[0];
    pixels[0] = pixels[2];
    pixels[2] = b;
  }
}

unsigned char raw_bitmap_index(unsigned v, unsigned base, int code) {
  if (code != 0 && code != 3) return static_cast<unsigned char>(v);
  const unsigned d = (v - base) & 255u;
  if (d == 0) return 0;
  return static_cast<unsigned char>((code == 3 ? 4 * d : 2 * d) - 1);
}

bool raw_bitmap_fits(std::int64_t w, std::int64_t h, bool rgba) {
  return w >= 1 && h >= 1 && w * (rgba ? 3 : 1) <= 99999 && h <= 99999;  // the header's five characters
}

int write_raw_bitmap(const RasterImage& img, ImageSink& out) {
  if (!raster_valid(img)) return 2;
  const bool rgba = img.format == PixelFormat::rgba32;
  const std::int64_t rowbytes = static_cast<std::int64_t>(img.width) * (rgba ? 3 : 1);
  if (!raw_bitmap_fits(img.width, img.height, rgba)) return 2;
  const int depth = rgba ? 24 : 8;
  const int fields[9] = {img.width, img.height, depth, static_cast<int>(rowbytes), depth, 32, 0, rgba ? 5 : 1, 0};
  const int r = qqWriteImageHeader(out, fields, kRawTagVirt);
  if (r != 0) return r;
  if (rgba) {
    auto* row = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(rowbytes)));
    if (!row) return 2;
    for (int y = 0; y < img.height && out.good(); ++y) {
      raster_rgb_row(img, y, row);
      out.put(row, static_cast<std::size_t>(rowbytes));
    }
    std::free(row);
  } else if (img.rowbytes == rowbytes) {
    out.put(img.pixels, static_cast<std::size_t>(rowbytes * img.height));
  } else {
    for (int y = 0; y < img.height && out.good(); ++y) out.put(raster_row(img, y), static_cast<std::size_t>(rowbytes));
  }
  return out.finish() == 0 ? 0 : 1;
}

}  // namespace plk
