// The metafile inclusion readers: a GKSPAK metafile or a binary CGM file of the library replayed
// through the device primitives (xjdraw, qqsclr), so the picture is drawn on whatever device the
// plot uses, fitted into a box with its aspect kept and its upper-left corner at the box's.
#include <cstring>

#include "core/byte_reader.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/colour_values.hpp"
#include "generated/bodies/lines.hpp"
#include "images/image_readers.hpp"
#include "pictures/image_loading.hpp"

namespace plk {

namespace {

// A decimal number of a text field (blanks, sign, digits, point, digits), read without the locale.
double field_number(const char* s, int n) {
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

bool digit(char c) { return c >= '0' && c <= '9'; }

// The pending point of a GKSPAK file and the pen code that follows it.
struct GksPen {
  G_PLAKOR* g;
  double bx, yb;
  double xy[2] = {};
  int count = 0;
  int pen = 0;
  void flush() {
    if (count == 2) xjdraw(g, static_cast<real>(bx + xy[0]), static_cast<real>(yb - xy[1]), pen == kPenDraw ? kPenDraw : kPenMove);
    count = 0;
  }
};

// The file at path read whole and drawn by include(bytes); -1 when it cannot be read.
template <class Include>
int include_file(const char* path, Include include) {
  OwnedBuffer<unsigned char> file;
  if (load_image_file(path, &file) != 0) return -1;
  return include(ByteReader(file.data(), file.size()));
}

}  // namespace

int qqincgks(G_PLAKOR* g, const char* path, double bx, double by, double bw, double bh) {
  return include_file(path, [&](ByteReader b) { return include_gkspak(g, b, bx, by, bw, bh); });
}

int include_gkspak(G_PLAKOR* g, ByteReader bytes, double bx, double by, double bw, double bh) {
  const std::uint64_t size = bytes.size();
  const char* text = reinterpret_cast<const char*>(bytes.take(size));
  std::uint64_t at = 0;
  // Each line, at most 81 characters, blank-padded to the 80 of eight fields.
  char line[81];
  auto next_line = [&]() {
    if (at >= size) return false;
    std::uint64_t end = at;
    while (end < size && text[end] != '\n') ++end;
    const std::uint64_t n = end - at < 80 ? end - at : 80;
    std::memset(line, ' ', 80);
    std::memcpy(line, text + at, n);
    for (char& c : line)
      if (c == '\r' || c == '\0') c = ' ';
    line[80] = '\0';
    at = end + 1;
    return true;
  };
  if (!next_line()) return -2;
  const double fw = 100 * field_number(line, 10), fh = 100 * field_number(line + 10, 10);
  if (!(fw > 0 && fh > 0)) return -3;  // no size to scale by
  const double s = bw / fw < bh / fh ? bw / fw : bh / fh;
  const double f = (fw > fh ? fw : fh) * s;
  GksPen p{g, bx, by + fh * s};
  int escape = 0;
  const bool reversed = (g->nclrtb == 4 || g->nclrtb == 5 || g->nclrtb == 6) && g->ndepth > 8;
  while (next_line()) {
    for (int k = 0; k < 8; ++k) {
      const char* fld = line + 10 * k;
      if (std::strspn(fld, " ") >= 10) continue;  // an empty field (a short last line)
      // The field's code: two digits, or one after a blank; a coordinate is a digit (0 or 1),
      // the point and seven decimals, after a blank or a minus.
      int code;
      bool minus = false;
      if (fld[0] == ' ' || fld[0] == '-') {
        minus = fld[0] == '-';
        code = fld[1] == ' ' ? 0 : digit(fld[1]) ? fld[1] - '0' : -1;
      } else {
        code = digit(fld[0]) && digit(fld[1]) ? (fld[0] - '0') * 10 + (fld[1] - '0') : -1;
      }
      if (code < 0) continue;
      if (code <= 1) {
        if (p.count == 2) p.flush();
        double v = code;
        double scale = 1e-1;
        for (int i = 3; i < 10; ++i, scale *= 0.1) v += digit(fld[i]) ? (fld[i] - '0') * scale : 0;
        p.xy[p.count++] = (minus ? -v : v) * f;
        continue;
      }
      if (code == 2 || code == 3) {
        p.pen = code;
        continue;
      }
      if (code == 9) {
        p.flush();
        return 0;
      }
      if (code == 99) {
        escape += 89;
        continue;
      }
      p.flush();
      const int v = code + escape;
      escape = 0;
      int colour = v == 265 ? 0 : v - 9;
      if (reversed && (colour == 0 || colour == 255)) colour = 255 - colour;
      if (g->imfmod != 1 && colour >= 0 && colour <= 255) qqsclr(g, colour);
    }
  }
  p.flush();  // what was read is drawn
  return -2;
}

namespace {

// The elements of a binary CGM file: a command header word (class, element id, parameter
// length in bytes, 31 for a long form whose length follows), then the parameter words.
struct CgmElement {
  int cls, id;
  ByteReader params;
};

// The next element, false at the end of the data or when its parameters pass it.
bool next_element(ByteReader& in, CgmElement& e) {
  const unsigned head = in.u16();
  unsigned len = head & 31;
  if (len == 31) len = in.u16() & 0x7FFF;  // a continued partition is read as one
  if (!in.ok()) return false;
  len += len & 1;
  e.cls = static_cast<int>(head >> 12);
  e.id = static_cast<int>(head >> 5 & 0x7F);
  e.params = in.sub(in.pos(), len);
  return in.skip(len);
}

// A CGM coordinate as half units: indexed files keep their integers centred on zero.
double half_units(int v, bool direct) { return direct ? v * 0.5 : (v + 32767) * 0.5; }

}  // namespace

int qqinccgm(G_PLAKOR* g, const char* path, double bx, double by, double bw, double bh) {
  return include_file(path, [&](ByteReader b) { return include_cgm(g, b, bx, by, bw, bh); });
}

int include_cgm(G_PLAKOR* g, ByteReader all, double bx, double by, double bw, double bh) {
  bool direct = false;
  // Pass 1: the extent of the picture: the VDC extent the file declares, else that of its
  // polylines (so that a page keeps its layout and margins when it is included).
  double ex = 0, ey = 0, vx = 0, vy = 0;
  CgmElement e;
  for (ByteReader in = all;;) {
    if (!next_element(in, e)) return -3;  // the file ends before END METAFILE
    if (e.cls == 0 && e.id == 2) break;
    if (e.cls == 2 && e.id == 2 && e.params.u16() == 1) direct = true;
    if (e.cls == 2 && e.id == 6 && e.params.size() >= 8) {
      const int x1 = e.params.i16(), y1 = e.params.i16(), x2 = e.params.i16(), y2 = e.params.i16();
      vx = half_units(x1 > x2 ? x1 : x2, direct);
      vy = half_units(y1 > y2 ? y1 : y2, direct);
    }
    if (e.cls == 4 && e.id == 1) {
      for (std::uint64_t k = e.params.size() / 4; k > 0; --k) {
        const double x = static_cast<int>(half_units(e.params.i16(), direct) + 0.5);
        const double y = static_cast<int>(half_units(e.params.i16(), direct) + 0.5);
        if (x > ex) ex = x + 1;
        if (y > ey) ey = y + 1;
      }
    }
  }
  if (!(ex > 0 && ey > 0)) return 0;  // nothing to draw
  if (vx >= ex - 1 && vy >= ey - 1) {
    ex = vx;
    ey = vy;
  }
  const double s = bw / ex < bh / ey ? bw / ex : bh / ey;
  const double yb = by + s * ey;
  // Pass 2: the drawing.
  for (ByteReader in = all;;) {
    next_element(in, e);  // pass 1 found every element up to the end
    if (e.cls == 0 && e.id == 2) return 0;
    if (e.cls == 2 && e.id == 2 && e.params.u16() == 1) direct = true;
    if (e.cls == 4 && e.id == 1) {
      int pen = kPenMove;
      for (std::uint64_t k = e.params.size() / 4; k > 0; --k, pen = kPenDraw) {
        const double x = half_units(e.params.i16(), direct), y = half_units(e.params.i16(), direct);
        xjdraw(g, static_cast<real>(bx + x * s), static_cast<real>(yb - y * s), pen);
      }
    }
    if (e.cls == 5 && e.id == 4 && g->imfmod != 1) {
      if (!direct) {
        qqsclr(g, e.params.u8());
      } else {
        const int r = e.params.u8(), gr = e.params.u8(), b = e.params.u8();
        if (r == 0 && gr == 0 && b == 0)
          call::color(g, "FORE");
        else if (r == 255 && gr == 255 && b == 255)
          call::color(g, "BACK");
        else
          call::setrgb(g, static_cast<real>(r / 255.0), static_cast<real>(gr / 255.0), static_cast<real>(b / 255.0));
      }
    }
  }
}

}  // namespace plk
