// The library's own PostScript replayed on another device: pass 1 measures the page from the
// bounding box, pass 2 reads the drawing operators of its prolog item by item.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "common/image_files.hpp"
#include "common/line_reader.hpp"
#include "common/utl_options.hpp"
#include "core/owned_buffer.hpp"

namespace drv {

// Read by pass 1 of a file, used by its pass 2.
struct PsPage {
  bool portrait = false;
  float height = 0;  // of a portrait page, in plot units
};
// Pass 2 depends on pass 1 having run on the same file. A landscape file leaves height untouched,
// which does no harm because pass 2 uses it for portrait pages only.
inline PsPage g_ps_page;

constexpr int kPsLine = 131;
// A path with more points keeps overwriting its last one, so the buffers are not overrun.
constexpr int kPsPathPoints = 2000;

namespace ps {

// The n-th blank-separated item of a line (from 1) as a number; 0 when it is missing.
inline double item(const char* line, int n) {
  // Items are counted by walking over them: in "%%BoundingBox: 10 20 300 400" item 2 is 10. An
  // item that does not start with a number gives 0 through atof.
  const char* p = line;
  for (int i = 1;; ++i) {
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p) return 0;
    if (i == n) return std::atof(p);
    while (*p && *p != ' ' && *p != '\t') ++p;
  }
}

// The scale of the placement line ("... translate [5 cm setlinewidth] v v scale"): the item
// before "scale"; 0 when the line is no placement line.
inline double placement_scale(const char* line) {
  if (!std::strstr(line, "translate")) return 0;
  const char* at = std::strstr(line, " scale");
  if (!at) return 0;
  // Walks back from the blank before "scale", first over blanks, then over the item itself. In
  // "150 200 translate 0.5 0.75 scale" it stops at 0.75, the second factor.
  const char* p = at;
  while (p > line && p[-1] == ' ') --p;
  while (p > line && p[-1] != ' ') --p;
  return std::atof(p);
}

// Lines 1 to 3 of the file; false (after the message) unless line 3 is the library's creator line.
inline bool read_header(utl::LineReader& lines, char (*header)[kPsLine + 1], const char* prog) {
  // A missing line becomes an empty string, so a file of fewer than three lines is searched
  // without reading stale memory and is refused.
  for (int i = 0; i < 3; ++i)
    if (!lines.next(header[i], kPsLine)) header[i][0] = '\0';
  if (!std::strstr(header[2], "%%Creator: PLAKOR")) {
    utl::PrintMessage("<<<< The PostScript file is not created by PLAKOR!", prog);
    return false;
  }
  return true;
}

// Index 0 to 3 gives left, bottom, right, top; the keyword is item 1, hence the offset of 2.
inline double bbox(const char* line, int i) { return item(line, i + 2); }

// A value of the file as an int of the page, held to a range far beyond any page (NaN: 0).
inline int to_int(double v) {
  // NaN is the one value unequal to itself. The bounds come before the cast because converting a
  // double outside the int range is undefined. The cast cuts towards zero, so callers add 0.5 to
  // round.
  if (!(v == v)) return 0;
  return v > 1e8 ? 100000000 : v < -1e8 ? -100000000 : static_cast<int>(v);
}

}  // namespace ps

// The hexadecimal picture after an image operator, psimgw x psimgh, drawn row by row from
// the output image's top left: grey values through the reversed grey table, colours through a
// table of up to 254 entries made as they come (black 0, white 255; 0 when the table is full).
// 0, or 1 when the rows cannot be had.
template <class Canvas>
int ProcessPSImage(utl::UtlOptions* opt, utl::LineReader& lines, Canvas& canvas, bool colour) {
  // The size was set earlier by ProcessPSFile, from the "/Width" and "/Height" lines or from the
  // image's "scale" line; 0 stands for a size out of range, and then nothing is drawn.
  const int w = opt->psimgw, h = opt->psimgh;
  if (w <= 0 || h <= 0) return 0;
  plk::OwnedBuffer<unsigned char> row;
  plk::OwnedBuffer<int> table;
  if (!row.allocate(static_cast<std::size_t>(w)) || (colour && !table.allocate(256))) {
    utl::PrintMessage(">>>> Not enough memory!", opt->prog);
    return 1;
  }
  if (!colour) canvas.colour_table("rgrey");
  int used = 1;  // entries 0 .. used - 1 are taken; 255 is white
  if (colour) table.data()[0] = 0;
  canvas.image_start();
  int x = 0, y = 0, part = 0;
  int rgb[3] = {0, 0, 0};
  // Collects one pixel and hands the row over once w of them are there; a last row left incomplete
  // by the data is not drawn.
  auto put = [&](int value) {
    row.data()[x] = static_cast<unsigned char>(value);
    if (++x == w) {
      canvas.image_row(row.data(), y, w);
      x = 0;
      ++y;
    }
  };
  char line[kPsLine + 1];
  while (y < h && lines.next(line, kPsLine)) {
    // Two hex digits make a byte, and at most 40 bytes of a line are used. Since 40 bytes are 13
    // colour pixels and one byte over, part and rgb live outside the loops and carry a split pixel
    // into the next line.
    const int n = static_cast<int>(std::strlen(line)) / 2;
    for (int i = 0; i < n && i < 40 && y < h; ++i) {
      const int byte = utl::GetIntFromHex(line + 2 * i);
      if (!colour) {
        put(byte);
        continue;
      }
      rgb[part++] = byte;
      if (part < 3) continue;
      part = 0;
      const int value = rgb[0] | rgb[1] << 8 | rgb[2] << 16;
      int index = 0;
      if (value == 0xffffff) {
        index = 255;
      } else {
        // Black is found at entry 0 at once. New colours take entries 1 to 254; after that used is
        // 255, and a colour not yet in the table keeps index 0.
        int k = 0;
        while (k < used && table.data()[k] != value) ++k;
        if (k < used) {
          index = k;
        } else if (used < 255) {
          table.data()[used] = value;
          canvas.set_index(used, rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f);
          index = used++;
        }
      }
      put(index);
    }
  }
  return 0;
}

// Pass 1 reads only the header and sets the page size in opt and g_ps_page. Pass 2 is a small
// postfix interpreter: numbers are gathered until a word arrives, which uses them as its operands
// and clears them. It ends at the end of the file, after the first image, or at the page that
// follows the wanted range.
template <class Canvas>
int ProcessPSFile(utl::UtlOptions* opt, plk::ByteReader bytes, int pass, Canvas& canvas) {
  utl::LineReader lines(bytes);
  char header[3][kPsLine + 1];
  if (pass == 1) {
    if (!ps::read_header(lines, header, "plkdrv")) return 1;
    // The orientation is the creator line's last word (" L" or " P"); " PLAKOR" is no " P".
    std::size_t end = std::strlen(header[2]);
    while (end > 0 && (header[2][end - 1] == ' ' || header[2][end - 1] == '\r')) --end;
    g_ps_page.portrait = end >= 2 && header[2][end - 1] == 'P' && header[2][end - 2] == ' ';
    const double x1 = ps::bbox(header[1], 0), y1 = ps::bbox(header[1], 1);
    const double x2 = ps::bbox(header[1], 2), y2 = ps::bbox(header[1], 3);
    // Bounding-box units per plot unit: a box 595 wide and 842 high measures 2099 by 2970. On a
    // landscape page the two sides trade places, giving pagew 2970 and pageh 2099.
    const double k = 0.283464567;
    const double across = (x2 - x1) / k, up = (y2 - y1) / k;
    // Written as a negated test so that NaN fails it as well; the upper bound keeps the casts
    // below within int.
    if (!(across > 0 && up > 0 && across < 1e7 && up < 1e7)) {
      utl::PrintMessage("<<<< The PostScript file has no page size in its BoundingBox!", "plkdrv");
      return 1;
    }
    if (g_ps_page.portrait) {
      opt->pagew = static_cast<int>(across + 0.5);
      g_ps_page.height = static_cast<float>(up);
      opt->pageh = static_cast<int>(up + 0.5);
    } else {
      opt->pageh = static_cast<int>(across + 0.5);
      opt->pagew = static_cast<int>(up + 0.5);
    }
    return 0;
  }
  plk::OwnedBuffer<int> px, py;
  if (!px.allocate(kPsPathPoints) || !py.allocate(kPsPathPoints)) {
    utl::PrintMessage("<<<< Not enough memory!", opt->prog);
    return 1;
  }
  const bool portrait = g_ps_page.portrait;
  const float H = g_ps_page.height;
  // With a later start page nothing is drawn until the "copypage" that reaches it.
  bool draw = opt->spage < 2;
  double F = 1.0;
  int text_height = 36;
  // Holds the latest word that matched no operator, which is how "font" gets the name written
  // before it.
  char font[81] = " ";
  int page = 1, npath = 0;
  bool first_colour = false, grey = false, rainbow = false, box_first = false;
  std::int64_t I[20];
  double D[20] = {};
  int ni = 0, nd = 0;
  const bool metafile_out = opt->device == utl::kDevCgm || opt->device == utl::kDevWmf;
  auto pv = [&](std::int64_t v) { return static_cast<double>(v) * F / 2; };
  // File coordinates are scaled by F / 2, and y runs upwards in the file. With F = 1 and H = 2970
  // the point (200, 400) becomes (100, 2770) in portrait; in landscape the axes swap instead,
  // giving (200, 100).
  auto point = [&](std::int64_t x, std::int64_t y, int* X, int* Y) {
    if (portrait) {
      *X = ps::to_int(pv(x) + 0.5);
      *Y = ps::to_int(H - pv(y) + 0.5);
    } else {
      *X = ps::to_int(pv(y) + 0.5);
      *Y = ps::to_int(pv(x) + 0.5);
    }
  };
  // A picture that began as grey changes over to the "rain" table once, at its first colour with
  // unequal parts. On CGM and WMF black and white trade places, except while the picture is still
  // grey.
  auto exchange = [&](int& r, int& g, int& b) {
    if (grey && !rainbow && !(r == g && g == b)) {
      rainbow = true;
      canvas.colour_table("rain");
      canvas.reverse_screen();
    }
    if (metafile_out && !(grey && !rainbow)) {
      if (r == 255 && g == 255 && b == 255) r = g = b = 0;
      else if (r == 0 && g == 0 && b == 0) r = g = b = 255;
    }
  };
  // Each part is held to 0..255 so that it cannot spill into its neighbour: 255, 128, 0 gives
  // 0x010080FF.
  auto explicit_colour = [](int r, int g, int b) {
    auto c = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
    return 0x01000000 + c(r) + 256 * c(g) + 65536 * c(b);
  };
  char line[kPsLine + 1];
  bool rgb_space = false;  // the library's own images: "/DeviceRGB setcolorspace" before them
  while (lines.next(line, kPsLine)) {
    // The library's image dictionaries give the picture's size on lines of their own.
    if (std::strncmp(line, "/Width ", 7) == 0 || std::strncmp(line, "/Height ", 8) == 0) {
      // The second letter tells the two keys apart and so how many characters to skip. A size out
      // of range is stored as 0, which makes ProcessPSImage draw nothing.
      const long v = std::strtol(line + (line[1] == 'W' ? 7 : 8), nullptr, 10);
      (line[1] == 'W' ? opt->psimgw : opt->psimgh) = v > 0 && v < 100000 ? static_cast<int>(v) : 0;
      continue;
    }
    if (std::strstr(line, "/DeviceRGB setcolorspace")) rgb_space = true;
    for (char* p = line; *p;) {
      while (*p == ' ' || *p == '\t' || *p == '\r') ++p;
      if (!*p) break;
      char word[97];
      int wl = 0;
      bool digits = false, decimal = false;
      // 64 bits are needed: ip takes another digit while below 1000000000 and can so reach
      // 9999999999.
      std::int64_t ip = 0, frac = 0;
      int nfrac = 0;
      for (; *p && *p != ' ' && *p != '\t' && *p != '\r'; ++p) {
        if (wl < 96) word[wl++] = *p;
        if (*p >= '0' && *p <= '9') {
          digits = true;
          // Digits beyond any page coordinate are dropped instead of overflowing.
          if (!decimal) ip = ip < 1000000000 ? ip * 10 + (*p - '0') : ip;
          else if (nfrac < 9) frac = frac * 10 + (*p - '0'), ++nfrac;
        } else if (*p == '.') {
          decimal = true;
        }
      }
      word[wl] = '\0';
      // A word with any digit in it counts as a number, and the decimal point picks the list.
      // "12.5" has ip 12, frac 5 and nfrac 1, so D receives 12 + 5 / 10.
      if (digits) {
        if (decimal) D[nd < 19 ? nd++ : 19] = static_cast<double>(ip) + static_cast<double>(frac) / std::pow(10.0, nfrac);
        else I[ni < 19 ? ni++ : 19] = ip;
        continue;
      }
      // The count is saved before the reset, so every word, known or not, uses up the operands
      // before it; I_ gives 0 for one that was not written.
      const int di = ni;
      ni = nd = 0;
      auto I_ = [&](int n) { return n < di ? I[n] : 0; };
      if (std::strcmp(word, "u") == 0) {
        px[0] = ps::to_int(I_(0)), py[0] = ps::to_int(I_(1));
        npath = 1;
      } else if (std::strcmp(word, "d") == 0) {
        const int at = npath < kPsPathPoints ? npath++ : kPsPathPoints - 1;
        px[at] = ps::to_int(I_(0)), py[at] = ps::to_int(I_(1));
      } else if (std::strcmp(word, "p") == 0) {
        if (draw && npath > 0) {
          int X, Y;
          point(px[0], py[0], &X, &Y);
          canvas.move(static_cast<float>(X), static_cast<float>(Y));
          for (int i = 1; i < npath; ++i) {
            point(px[i], py[i], &X, &Y);
            canvas.draw(static_cast<float>(X), static_cast<float>(Y));
          }
        }
        // Cleared even when the page is skipped, or its points would run into the next path.
        npath = 0;
      } else if (std::strcmp(word, "f") == 0) {
        int r = ps::to_int(I_(0)), g = ps::to_int(I_(1)), b = ps::to_int(I_(2));
        // The first "f" settles the background once. Without a table chosen by the options, a red
        // part of 0 selects the grey table, and any other reverses the screen unless a box came
        // earlier. This must precede exchange, which reads grey and may change r.
        if (!first_colour) {
          first_colour = true;
          if (opt->tabset) {
            if ((opt->tabidx == 1 || opt->tabidx == 2) && r == 0) {
              canvas.reverse_screen();
              if (canvas.bits_per_pixel() > 8) canvas.erase_page();
            }
          } else if (r != 0) {
            if (!box_first) {
              canvas.reverse_screen();
              if (canvas.bits_per_pixel() > 8) canvas.erase_page();
            }
          } else {
            canvas.colour_table("rgrey");
            if (canvas.bits_per_pixel() > 8) canvas.erase_page();
            grey = true;
          }
        }
        exchange(r, g, b);
        canvas.colour(explicit_colour(r, g, b));
      } else if (std::strcmp(word, "e") == 0) {
        if (!first_colour) box_first = true;
        int r = ps::to_int(I_(4)), g = ps::to_int(I_(5)), b = ps::to_int(I_(6));
        exchange(r, g, b);
        const int saved = canvas.current_colour();
        // The operands are two opposite corners, both included: edges at 100 and 150 give a width
        // of 51. In portrait the upper edge a3 becomes the top, H - a3.
        const double a0 = pv(I_(0)), a1 = pv(I_(1)), a2 = pv(I_(2)), a3 = pv(I_(3));
        if (draw) {
          if (portrait) {
            canvas.rect(ps::to_int(a0 + 0.5), ps::to_int(H - a3 + 0.5), ps::to_int(a2 - a0 + 1.5),
                        ps::to_int(a3 - a1 + 1.5), explicit_colour(r, g, b));
          } else {
            canvas.rect(ps::to_int(a1 + 0.5), ps::to_int(a0 + 0.5), ps::to_int(a3 - a1 + 1.5),
                        ps::to_int(a2 - a0 + 1.5), explicit_colour(r, g, b));
          }
        }
        // Puts the pen colour back, so that a box does not recolour the lines after it.
        canvas.colour(saved);
      } else if (std::strcmp(word, "c") == 0) {
        const char text[2] = {static_cast<char>(I_(0) > 0 && I_(0) < 256 ? I_(0) : ' '), '\0'};
        int X, Y, a;
        if (portrait) {
          X = ps::to_int(pv(I_(1)) + 0.5), Y = ps::to_int(H - pv(I_(2)) + 0.5), a = ps::to_int(I_(3));
        } else {
          // The landscape page is turned, so the angle loses 90 degrees along with the swap of
          // axes.
          X = ps::to_int(pv(I_(2)) + 0.5), Y = ps::to_int(pv(I_(1)) + 0.5), a = ps::to_int(I_(3)) - 90;
        }
        const int w = canvas.text_length(text);
        // Moves from the file's reference point by half the width along the text and by its height
        // across it. With angle 0, height 36 and w 20 the text goes to X - 10 and Y - 35, the cast
        // cutting -35.5 towards zero.
        const double t = a * 3.1415927 / 180;
        canvas.text_angle(a);
        canvas.text_height(text_height);
        if (draw)
          canvas.text(text, X - ps::to_int(text_height * std::sin(t) + w * std::cos(t) / 2 + 0.5),
                      Y + ps::to_int(w * std::sin(t) / 2 - text_height * std::cos(t) + 0.5));
      } else if (std::strcmp(word, "font") == 0) {
        const double size = 2 * F * D[0];
        text_height = size > 0 && size < 100000 ? ps::to_int(size + 0.5) : text_height;
        canvas.text_height(text_height);
        // Must come before the name is used below, where font + 1 also drops its first character.
        if (char* cut = std::strstr(font, "-German)")) *cut = '\0';
        canvas.text_height(text_height);
        const int d = opt->device;
        if (d == utl::kDevPdf && font[0]) {
          canvas.device_font(font + 1);
        } else if (d < 201 || (d >= 601 && d <= 700)) {
          canvas.bitmap_font(std::strstr(font, "Helvetica") ? "helve" : "complx");
          canvas.alphabet(std::strstr(font, "Italic") || std::strstr(font, "Oblique") ? "Italic" : "Standard");
        }
      } else if (std::strcmp(word, "eofill") == 0) {
        // Converted in place, which works because point takes its coordinates by value; the path
        // is then discarded, so no point is converted twice.
        for (int i = 0; i < npath; ++i) point(px[i], py[i], &px[i], &py[i]);
        if (draw && npath > 0) canvas.area(px.data(), py.data(), npath);
        npath = 0;
      } else if (std::strcmp(word, "tri") == 0) {
        int x[3], y[3];
        for (int i = 0; i < 3; ++i) point(I_(2 * i), I_(2 * i + 1), &x[i], &y[i]);
        if (draw) canvas.area(x, y, 3);
      } else if (std::strcmp(word, "sec") == 0) {
        // Centre, two lengths and colour are integers, while the two angles are decimals and
        // therefore come from D.
        int r = ps::to_int(I_(4)), g = ps::to_int(I_(5)), b = ps::to_int(I_(6));
        exchange(r, g, b);
        int X, Y;
        point(I_(0), I_(1), &X, &Y);
        float a1 = static_cast<float>(D[0]), a2 = static_cast<float>(D[1]);
        if (!portrait) a1 -= 90, a2 -= 90;
        if (draw)
          canvas.ring_sector(X, Y, ps::to_int(pv(I_(2)) + 0.5), ps::to_int(pv(I_(3)) + 0.5), a1, a2,
                             explicit_colour(r, g, b));
      } else if (std::strcmp(word, "scale") == 0) {
        // Only a line with "translate" sets F. Otherwise a "[" marks an image matrix: in "100 50
        // scale 640 480 8 [" items 4 and 5 give a picture of 640 by 480.
        const double v = ps::placement_scale(line);
        if (v > 0 && v < 1000) F = v;
        else if (std::strchr(line, '[')) {
          const double w = ps::item(line, 4), h = ps::item(line, 5);
          opt->psimgw = w > 0 && w < 100000 ? ps::to_int(w + 0.5) : 0;
          opt->psimgh = h > 0 && h < 100000 ? ps::to_int(h + 0.5) : 0;
        }
      } else if (std::strcmp(word, "copypage") == 0) {
        // Page is now the one about to begin. With spage 2 and npage 2 the first "copypage" starts
        // the drawing, the second opens a new output page and the third ends the replay; the first
        // page drawn needs no new_page.
        ++page;
        if (opt->npage == 0) {
          if (page >= opt->spage) draw = true;
          if (page > opt->spage) canvas.new_page();
        } else if (page >= opt->spage + opt->npage) {
          return 0;
        } else if (page < opt->spage) {
          draw = false;
        } else {
          draw = true;
          if (page > opt->spage) canvas.new_page();
        }
      } else if (std::strcmp(word, "erasepage") == 0) {
        canvas.erase_page();
      } else if (std::strcmp(word, "image") == 0 || std::strcmp(word, "colorimage") == 0) {
        // The picture's data follows; the replay ends with it.
        if (draw) ProcessPSImage(opt, lines, canvas, rgb_space || std::strcmp(word, "colorimage") == 0);
        return 0;
      } else if (wl >= 2) {
        utl::StringCopy(font, word, 80);
      }
    }
  }
  return 0;
}

}  // namespace drv
