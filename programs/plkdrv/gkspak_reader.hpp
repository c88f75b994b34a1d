// The GKSPAK metafile replayed: line 1 holds the page size in centimetres, every further line
// eight fields of ten characters (coordinates in 0..1 of the larger page side, pen codes, colour
// codes with escape fields of 89, the end code 9).
#pragma once
#include <cstring>

#include "common/line_reader.hpp"
#include "common/utl_options.hpp"

namespace drv {

namespace gkspak {

inline int digit(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// A decimal number of a text field, read without the locale (blanks, sign, digits, point, digits).
inline double field_number(const char* s, int n) {
  int i = 0;
  while (i < n && s[i] == ' ') ++i;
  double sign = 1;
  if (i < n && (s[i] == '-' || s[i] == '+')) sign = s[i++] == '-' ? -1 : 1;
  double v = 0;
  for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) v = v * 10 + (s[i] - '0');
  if (i < n && s[i] == '.') {
    double scale = 0.1;
    for (++i; i < n && s[i] >= '0' && s[i] <= '9'; ++i, scale *= 0.1) v += (s[i] - '0') * scale;
  }
  return sign * v;
}

}  // namespace gkspak

// Colours 0 and 255 trade places when exactly one of: CGM or WMF output; a reversed table on a
// true-colour output.
inline bool gkspak_exchanges(const utl::UtlOptions& opt) {
  const bool metafile = opt.device == utl::kDevCgm || opt.device == utl::kDevWmf;
  const bool reversed = opt.tabidx >= 4 && opt.tabidx <= 6 && opt.bpp > 8;
  return metafile != reversed;
}

template <class Canvas>
int ProcessGKSFile(utl::UtlOptions* opt, plk::ByteReader bytes, int pass, Canvas& canvas) {
  utl::LineReader lines(bytes);
  char line[81];
  if (!lines.next(line, 80)) {
    utl::PrintMessage("<<<< READ-Error in GKSPAK file!", opt->prog);
    return 1;
  }
  const int n0 = static_cast<int>(std::strlen(line));
  const double w = gkspak::field_number(line, n0 < 10 ? n0 : 10) * 100;
  const double h = n0 > 10 ? gkspak::field_number(line + 10, n0 - 10 < 10 ? n0 - 10 : 10) * 100 : 0;
  const double s = w > h ? w : h;
  if (pass == 1) {
    // A page beyond the int range is no page of the library's.
    opt->pagew = w > 0 && w < 1e8 ? static_cast<int>(w + 0.5) : 0;
    opt->pageh = h > 0 && h < 1e8 ? static_cast<int>(h + 0.5) : 0;
    return 0;
  }
  const bool exchange = gkspak_exchanges(*opt);
  double xy[2] = {};
  int count = 0;
  int pen = 3;
  int escape = 0;
  auto flush = [&]() {
    if (count != 2) return;
    const float x = static_cast<float>(xy[0]), y = static_cast<float>(h - xy[1]);
    if (pen == 3) canvas.move(x, y);
    else canvas.draw(x, y);
    count = 0;
  };
  while (lines.next(line, 80)) {
    // Short lines are blank-padded to their eight fields.
    const std::size_t len = std::strlen(line);
    std::memset(line + len, ' ', 80 - len);
    for (int f = 0; f < 8; ++f) {
      const char* field = line + f * 10;
      const bool negative = field[0] == '-';
      int code = field[0] != ' ' && !negative ? 10 * gkspak::digit(field[0]) + gkspak::digit(field[1])
                                              : gkspak::digit(field[1]);
      if (code == 0 || code == 1) {
        double d = 0;
        for (int i = 3; i < 10; ++i) d = d * 10 + gkspak::digit(field[i]);
        double v = (code + d / 10000000.0) * s;
        if (negative) v = -v;
        if (count == 2) flush();
        xy[count++] = v;
      } else if (code == 3 || code == 2) {
        pen = code;
      } else if (code == 9) {
        flush();
        return 0;
      } else if (code == 99) {
        escape += 89;
        // A file of escapes alone would never end its colour: refuse to count past any colour.
        if (escape > 89 * 64) escape = 89 * 64;
      } else {
        flush();
        const int n = code + escape;
        int colour = n == 265 ? 0 : n - 9;
        if (exchange && (colour == 0 || colour == 255)) colour = 255 - colour;
        canvas.colour(colour);
        escape = 0;
      }
    }
    // A pair completed at the end of a line waits for the pen code of the next one.
  }
  utl::PrintMessage("<<<< The GKSPAK file is not complete!", "plkdrv");
  return 1;
}

}  // namespace drv
