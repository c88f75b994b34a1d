// The binary CGM file replayed: commands of 16-bit big-endian words, read in records of 40 words
// as the library writes them. Polylines, line colours, the colour selection mode and the
// background colour are drawn, and the VDC extent gives the page; every other command is
// skipped by its length.
#pragma once
#include <cstdint>

#include "common/utl_options.hpp"
#include "core/byte_reader.hpp"

namespace drv {

// The page of the last pass 1, which pass 2 flips y against: the picture's VDC extent (its
// corners in plot units) where the file has one, as the library's writer gives it, else the
// largest x and y drawn.
struct CgmExtent {
  float xmax = 0, ymax = 0;
  bool vdc = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
inline CgmExtent g_cgm_extent;

// The words of the file, one 80-byte record at a time; a record cut short by the file's end
// gives the words it holds, and a word beyond them is the unexpected end.
class CgmWords {
 public:
  explicit CgmWords(plk::ByteReader bytes) : bytes_(bytes) {}
  bool next(std::uint16_t* word) {
    if (index_ >= count_) {
      count_ = 0;
      index_ = 0;
      while (count_ < 40 && bytes_.has(2)) block_[count_++] = bytes_.u16();
      if (count_ == 0) return false;
    }
    *word = block_[index_++];
    return true;
  }

 private:
  plk::ByteReader bytes_;
  std::uint16_t block_[40] = {};
  int count_ = 0;
  int index_ = 0;
};

inline int explicit_colour(int r, int g, int b) { return 0x01000000 + r + 256 * g + 65536 * b; }

template <class Canvas>
int ProcessCGMFile(utl::UtlOptions* opt, plk::ByteReader bytes, int pass, Canvas& canvas) {
  CgmWords words(bytes);
  bool direct = false;
  if (pass == 1) g_cgm_extent = CgmExtent{};
  const float ymax = g_cgm_extent.vdc ? g_cgm_extent.y1 : g_cgm_extent.ymax;
  const float xmin = g_cgm_extent.vdc ? g_cgm_extent.x0 : 0;
  const bool wmf = opt->device == utl::kDevWmf;
  // The file's black and white trade places for a page that starts black; PostScript and PDF
  // pages are white paper, as the file's own page was.
  const bool paper = opt->device == utl::kDevPostScript || opt->device == utl::kDevPdf;
  const bool normal = !opt->reverse && !wmf && !paper && !(opt->tabidx >= 4 && opt->tabidx <= 6);
  std::uint16_t w = 0;
  auto end_of_file = [&]() {
    utl::PrintMessage(">>>> Unexpected end of CGM file!", opt->prog);
    return 1;
  };
  auto coordinate = [&](std::uint16_t v) {
    return direct ? static_cast<float>(static_cast<std::int16_t>(v)) / 2
                  : static_cast<float>(static_cast<int>(v) + 32767) / 2;
  };
  for (;;) {
    if (!words.next(&w)) return end_of_file();
    const int cls = w >> 12, id = (w >> 5) & 0x7F;
    std::uint32_t length = w & 0x1F;
    if (cls == 0 && id == 2) break;  // END METAFILE
    if (length == 31) {
      if (!words.next(&w)) return end_of_file();
      length = w & 0x7FFF;  // the continuation bit is not written by the library
    }
    if (length == 0) continue;
    std::uint32_t nwords = (length + 1) / 2;
    if (cls == 4 && id == 1) {  // POLYLINE
      const std::uint32_t points = nwords / 2;
      for (std::uint32_t i = 0; i < points; ++i) {
        std::uint16_t wx, wy;
        if (!words.next(&wx) || !words.next(&wy)) return end_of_file();
        const float x = coordinate(wx), y = coordinate(wy);
        if (pass == 1) {
          if (x > g_cgm_extent.xmax) g_cgm_extent.xmax = x;
          if (y > g_cgm_extent.ymax) g_cgm_extent.ymax = y;
        } else if (i == 0) {
          canvas.move(x - xmin, ymax - y);
        } else {
          canvas.draw(x - xmin, ymax - y);
        }
      }
      nwords -= points * 2;
    } else if (cls == 2 && id == 2 && nwords >= 1) {  // COLOUR SELECTION MODE
      if (!words.next(&w)) return end_of_file();
      if (w == 1) direct = true;
      nwords -= 1;
    } else if (cls == 5 && id == 4 && nwords >= (direct ? 2u : 1u)) {  // LINE COLOUR
      if (!direct) {
        if (!words.next(&w)) return end_of_file();
        int index = w >> 8;
        if (wmf && (index == 0 || index == 255)) index = 255 - index;
        if (pass == 2) canvas.colour(index);
        nwords -= 1;
      } else {
        std::uint16_t a, b;
        if (!words.next(&a) || !words.next(&b)) return end_of_file();
        int r = a >> 8, g = a & 0xFF, bl = b >> 8;
        if (normal) {
          if (r == 255 && g == 255 && bl == 255) r = g = bl = 0;
          else if (r == 0 && g == 0 && bl == 0) r = g = bl = 255;
        }
        if (pass == 2) canvas.colour(explicit_colour(r, g, bl));
        nwords -= 2;
      }
    } else if (cls == 2 && id == 6 && nwords >= 4) {  // VDC EXTENT: two corners
      std::uint16_t c[4];
      for (std::uint16_t& v : c)
        if (!words.next(&v)) return end_of_file();
      const float x0 = coordinate(c[0]), y0 = coordinate(c[1]), x1 = coordinate(c[2]), y1 = coordinate(c[3]);
      // The first picture's extent gives the page; one that is empty or turned is passed over.
      if (pass == 1 && !g_cgm_extent.vdc && x1 > x0 && y1 > y0) {
        g_cgm_extent.vdc = true;
        g_cgm_extent.x0 = x0, g_cgm_extent.y0 = y0, g_cgm_extent.x1 = x1, g_cgm_extent.y1 = y1;
      }
      nwords -= 4;
    } else if (cls == 2 && id == 7 && nwords >= 2) {  // BACKGROUND COLOUR
      std::uint16_t a, b;
      if (!words.next(&a) || !words.next(&b)) return end_of_file();
      const int r = a >> 8, g = a & 0xFF, bl = b >> 8;
      const bool white = r == 255 && g == 255 && bl == 255, black = r == 0 && g == 0 && bl == 0;
      if (pass == 2) {
        if (normal) {
          if (black) canvas.fill_page(0x01FFFFFF);
          else if (!white) canvas.fill_page(explicit_colour(r, g, bl));
        } else if (!black) {
          canvas.fill_page(explicit_colour(r, g, bl));
        }
      }
      nwords -= 2;
    }
    for (; nwords > 0; --nwords)
      if (!words.next(&w)) return end_of_file();
  }
  if (pass == 1 && g_cgm_extent.vdc) {
    opt->pagew = static_cast<int>(g_cgm_extent.x1 - g_cgm_extent.x0 + 0.5f);
    opt->pageh = static_cast<int>(g_cgm_extent.y1 - g_cgm_extent.y0 + 0.5f);
  } else if (pass == 1) {
    opt->pagew = static_cast<int>(g_cgm_extent.xmax + 1.5f);
    opt->pageh = static_cast<int>(g_cgm_extent.ymax + 1.5f);
  }
  return 0;
}

}  // namespace drv
