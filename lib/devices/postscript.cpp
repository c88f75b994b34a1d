// The PostScript and EPS writer. The header comments and the procedure names of the prolog are
// read back by the plot-file driver, so their text is fixed. Numbers are written by digit loops
// (never through the locale); the drawing commands go through the PostScript line buffer, which
// keeps lines within 80 characters.
#include "devices/postscript.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <system_error>

#include "core/messages.hpp"
#include "core/number_out.hpp"
#include "core/number_text.hpp"
#include "core/numeric.hpp"
#include "devices/device_coords.hpp"
#include "devices/device_table.hpp"
#include "devices/line_buffer.hpp"
#include "devices/path_buffer.hpp"
#include "generated/bodies/plot.hpp"
#include "generated/bodies/threads.hpp"
#include "plot/date_texts.hpp"
#include "plot/plot_files.hpp"

namespace plk {

namespace {

constexpr double kPoints = 0.1417322835;  // points per device unit
constexpr int kLineMax = 250;  // characters of a header line (the conventions allow 255)

const char* const kProlog[] = {
#include "devices/postscript_prolog.inc"
};

// One header line, built without the locale and written with its newline.
class Line {
 public:
  Line& text(const char* s) {
    while (*s && n_ < kMax) buf_[n_++] = *s++;
    return *this;
  }
  Line& integer(long long v, int width = 0) {
    char num[48];
    *numout::padded(num, v, width < 40 ? width : 40, ' ') = '\0';
    return text(num);
  }
  Line& fixed(real v, int ndec, int width) {
    char num[48];
    qqfcha(v, ndec, num, sizeof num, width);
    return text(num);
  }
  void write(std::FILE* f) {
    buf_[n_++] = '\n';
    std::fwrite(buf_, 1, static_cast<std::size_t>(n_), f);
    n_ = 0;
  }

 private:
  static constexpr int kMax = kLineMax;
  char buf_[kMax + 2];
  int n_ = 0;
};

void line(std::FILE* f, const char* s) { Line().text(s).write(f); }

// A real cut toward zero, held within the int range.
long long cut(double v) {
  if (!(v == v)) return 0;
  if (v > 2147483647.0) return 2147483647;
  if (v < -2147483647.0) return -2147483647;
  return static_cast<long long>(v);
}

PathBuffer<G_PLAKOR_drwpsc> path(G_PLAKOR* g) { return PathBuffer<G_PLAKOR_drwpsc>(g->drwpsc); }

// "x y u " or "x y d ": three words into the line.
inline void point(LineOut& out, long long x, long long y, char op) { out.point_words(x, y, op); }

// Writes the stored path, then "p "; a path of two equal points (a dot) becomes a 4-unit
// horizontal line.
void emit(G_PLAKOR* g) {
  const auto p = path(g);
  const int n = p.count();
  if (n < 2) return;
  LineOut out(g);
  if (!out.ok()) return;
  const int* x = p.xs();
  const int* y = p.ys();
  if (n == 2 && x[0] == x[1] && y[0] == y[1]) {
    point(out, static_cast<long long>(x[0]) - 2, y[0], 'u');
    point(out, static_cast<long long>(x[1]) + 2, y[1], 'd');
  } else {
    out.path_words(x, y, n);
  }
  out.char_word('p');
}

// The operations of drwpsc.
void start_path(G_PLAKOR* g) {
  if (!path(g).open()) warnin(g, 53);
}

void draw_to(G_PLAKOR* g, real x, real y) { path(g).draw(jqqdev(x), jqqdev(y), [g] { emit(g); }, true); }

void move_to(G_PLAKOR* g, real x, real y) { path(g).move(jqqdev(x), jqqdev(y), [g] { emit(g); }); }

void flush_path(G_PLAKOR* g) { path(g).flush([g] { emit(g); }); }

void end_path(G_PLAKOR* g) {
  emit(g);
  path(g).close();
}

}  // namespace

bool psc_landscape(const G_PLAKOR* g) { return g->nxres > g->nyres && g->ipgmod != 2; }

void drwpsc(G_PLAKOR* g, real x, real y, int code) {
  if (code == kPenCreate) {
    start_path(g);
    return;
  }
  if (!path(g).ready()) return;
  switch (code) {
    case kPenDraw:
      draw_to(g, x, y);
      break;
    case kPenMove:
      move_to(g, x, y);
      break;
    case kPenFlush:
      flush_path(g);
      break;
    case kPenEnd:
      end_path(g);
      break;
    default:
      break;
  }
}

void pscpnt(G_PLAKOR* g, real x, real y, int pen) {
  const real s = g->xscf;
  if (psc_landscape(g))
    drwpsc(g, y * s, x * s, pen);
  else
    drwpsc(g, x * s, (static_cast<real>(g->nyres) - y) * s, pen);
}

void pscpnt_run(G_PLAKOR* g, const real* x, const real* y, int n) {
  auto p = path(g);
  if (!p.ready()) return;
  const real s = g->xscf;
  const real h = static_cast<real>(g->nyres);
  const bool landscape = psc_landscape(g);
  if (n <= 4) {  // the few lines of a symbol or an arrow: point by point
    for (int i = 0; i < n; ++i) {
      const real px = landscape ? y[i] * s : x[i] * s;
      const real py = landscape ? x[i] * s : (h - y[i]) * s;
      p.draw(jqqdev(px), jqqdev(py), [g] { emit(g); }, true);
    }
    return;
  }
  constexpr int kBlock = 128;
  int dx[kBlock], dy[kBlock];
  for (int at = 0; at < n; at += kBlock) {
    const int m = n - at < kBlock ? n - at : kBlock;
    if (landscape) {
      device_units<false>(y + at, m, s, 0, dx);
      device_units<false>(x + at, m, s, 0, dy);
    } else {
      device_units<false>(x + at, m, s, 0, dx);
      device_units<true>(y + at, m, s, h, dy);
    }
    p.draw_run(dx, dy, m, [g] { emit(g); });
  }
}

void pscclr(G_PLAKOR* g, int red, int green, int blue) {
  drwpsc(g, 0, 0, kPenFlush);
  char buf[48];
  char* p = buf;
  for (const int c : {red, green, blue}) {
    p = numout::integer(p, c);
    *p++ = ' ';
  }
  *p++ = 'f';
  *p++ = ' ';
  qpsbuf(g, buf, static_cast<int>(p - buf));
}

void pscbox(G_PLAKOR* g, int x1, int y1, int x2, int y2, int red, int green, int blue) {
  drwpsc(g, 0, 0, kPenFlush);
  char buf[120];
  char* p = buf;
  for (const int v : {x1, y1, x2, y2, red, green, blue}) {
    p = numout::integer(p, v);
    *p++ = ' ';
  }
  *p++ = 'e';
  *p++ = ' ';
  qpsbuf(g, buf, static_cast<int>(p - buf));
}

// ---- line attributes, clipping and fills --------------------------------------------------------

namespace {

// A PostScript word through the line buffer after the pending path: the value with two decimals
// or, with decimals 0, rounded to a whole number; then the operator text.
// A value that does not fit the word (the setters refuse such values) writes nothing.
void word(G_PLAKOR* g, double v, int decimals, const char* op) {
  drwpsc(g, 0, 0, kPenFlush);
  if (!(std::fabs(v) < 1e15)) return;  // also NaN; llround and the digits below stay in range
  constexpr int kDigits = 40;
  char buf[96];
  char* p = buf;
  if (decimals > 0) {
    const auto res = std::to_chars(buf, buf + kDigits, v, std::chars_format::fixed, decimals);
    if (res.ec != std::errc{}) return;
    p = res.ptr;
  } else {
    p = numout::integer(buf, std::llround(v));
  }
  const std::size_t n = std::strlen(op);
  if (n > sizeof buf - static_cast<std::size_t>(p - buf)) return;
  std::memcpy(p, op, n);
  p += n;
  qpsbuf(g, buf, static_cast<int>(p - buf));
}

}  // namespace

void psc_line_width(G_PLAKOR* g, double width) { word(g, width, 2, " cm setlinewidth "); }

void psc_sector(G_PLAKOR* g, double cx, double cy, double r1, double r2, double a1, double a2, int red, int green,
                int blue) {
  drwpsc(g, 0, 0, kPenFlush);
  const double s = g->xscf;
  double x = cx * s, y = (g->nyres - cy) * s;
  if (psc_landscape(g)) {  // the page is turned: x and y change places, the angles turn by 90
    x = cy * s;
    y = cx * s;
    a1 += 90;
    a2 += 90;
  }
  char buf[200];
  char* p = buf;
  for (const double v : {x, y, r1 * s, r2 * s}) {
    p = numout::integer(p, nintqq(static_cast<real>(v)));
    *p++ = ' ';
  }
  for (const double a : {a1, a2}) {
    if (!(std::fabs(a) < 1e15)) return;  // also NaN
    const auto res = std::to_chars(p, p + 40, a, std::chars_format::fixed, 2);
    if (res.ec != std::errc{}) return;
    p = res.ptr;
    *p++ = ' ';
  }
  for (const int c : {red, green, blue}) {
    p = numout::integer(p, c);
    *p++ = ' ';
  }
  std::memcpy(p, "sec ", 4);
  p += 4;
  qpsbuf(g, buf, static_cast<int>(p - buf));
}

void psc_string(const char* text, char* out, std::size_t size) {
  if (!out || size == 0) return;
  std::size_t n = std::strlen(out);
  auto room = [&](std::size_t k) { return n + k < size; };
  if (!room(2)) return;
  out[n++] = '(';
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text ? text : ""); *p; ++p) {
    char e[5];
    std::size_t k = 0;
    if (*p == '(' || *p == ')' || *p == '\\') {
      e[k++] = '\\';
      e[k++] = static_cast<char>(*p);
    } else if (*p < 32 || *p > 126) {
      e[k++] = '\\';
      e[k++] = static_cast<char>('0' + (*p >> 6));
      e[k++] = static_cast<char>('0' + ((*p >> 3) & 7));
      e[k++] = static_cast<char>('0' + (*p & 7));
    } else {
      e[k++] = static_cast<char>(*p);
    }
    if (!room(k + 1)) break;
    std::memcpy(out + n, e, k);
    n += k;
  }
  out[n++] = ')';
  out[n] = '\0';
}

namespace {

// A text as a PostScript string followed by words, to the line buffer.
void string_words(G_PLAKOR* g, const char* text, const char* words) {
  char buf[160] = "";
  psc_string(text, buf, sizeof buf);
  qqscat(buf, words, sizeof buf - 1);
  qpsbuf(g, buf, static_cast<int>(std::strlen(buf)));
}

}  // namespace

void psc_define_font(G_PLAKOR* g, const char* font, double size, double width_factor) {
  drwpsc(g, 0, 0, kPenFlush);
  string_words(g, font, " ");
  char german[96];
  qqscpy(german, font, sizeof german - 8);
  qqscat(german, "-German", sizeof german - 1);
  string_words(g, german, " GermanVec ReEncodeSmall ");
  psc_font_size(g, german, size, width_factor);
}

void psc_char(G_PLAKOR* g, int code, double x, double y, int angle) {
  drwpsc(g, 0, 0, kPenFlush);
  auto clamp = [](double v) { return v > 2e9 ? 2000000000LL : v < -2e9 ? -2000000000LL : static_cast<long long>(v); };
  char buf[96];
  char* p = numout::integer(buf, code);
  *p++ = ' ';
  p = numout::integer(p, clamp(x));
  *p++ = ' ';
  p = numout::integer(p, clamp(y));
  *p++ = ' ';
  p = numout::integer(p, angle);
  std::memcpy(p, " c ", 3);
  p += 3;
  qpsbuf(g, buf, static_cast<int>(p - buf));
}

void psc_font_size(G_PLAKOR* g, const char* font, double size, double width_factor) {
  drwpsc(g, 0, 0, kPenFlush);
  string_words(g, font, " ");
  char buf[160];
  const float s = static_cast<float>(size);  // the size in single precision, as the file always had it
  qqfcha(s, 1, buf, 41, 0);
  if (std::fabs(width_factor - 1) <= g->eps) {
    qqscat(buf, " font ", sizeof buf - 1);
  } else {
    qqfcat(buf, static_cast<real>(s * width_factor), 1, sizeof buf - 1);
    qqscat(buf, " font2 ", sizeof buf - 1);
  }
  qpsbuf(g, buf, static_cast<int>(std::strlen(buf)));
}

void psc_line_end(G_PLAKOR* g, int value, bool cap) { word(g, value, 0, cap ? " setlinecap " : " setlinejoin "); }

// The prolog's cm turns the number into points; below 1 point the interpreter refuses it, and 8 is
// the least whole number whose cm value (x 0.1417) reaches 1.
void psc_miter_limit(G_PLAKOR* g, double limit) {
  constexpr double kPsMiterMin = 8;
  const double v = std::round(limit);
  word(g, v < kPsMiterMin ? kPsMiterMin : v, 0, " cm setmiterlimit ");
}

void psc_clip(G_PLAKOR* g, int x1, int y1, int x2, int y2, int mode) {
  drwpsc(g, 0, 0, kPenFlush);
  qpsbuf(g, "initclip ", 9);
  if (mode == 1) return;
  const double s = g->xscf;
  int v[4];
  if (psc_landscape(g)) {
    v[0] = jqqdev(y1 * s);
    v[1] = jqqdev(x1 * s);
    v[2] = jqqdev(y2 * s);
    v[3] = jqqdev(x2 * s);
  } else {
    v[0] = jqqdev(x1 * s);
    v[1] = jqqdev((static_cast<double>(g->nyres) - y1) * s);
    v[2] = jqqdev(x2 * s);
    v[3] = jqqdev((static_cast<double>(g->nyres) - y2) * s);
  }
  char buf[128];
  char* p = buf;
  for (int i = 0; i < 4; ++i) {
    if (i > 0) *p++ = ' ';
    p = numout::integer(p, v[i]);
  }
  p = numout::text(p, " clp ");
  qpsbuf(g, buf, static_cast<int>(p - buf));
}

void psc_fill(G_PLAKOR* g, const real* x, const real* y, int n) {
  drwpsc(g, 0, 0, kPenFlush);
  LineOut out(g);
  const real ox = static_cast<real>(g->nx0), oy = static_cast<real>(g->ny0);
  int fx = 0, fy = 0;
  for (int i = 0; i < n; ++i) {
    real px, py;
    page_device(g, x[i] + ox, y[i] + oy, &px, &py);
    const int dx = jqqdev(px), dy = jqqdev(py);
    if (i == 0) {
      fx = dx;
      fy = dy;
    }
    point(out, dx, dy, i == 0 ? 'u' : 'd');
  }
  point(out, fx, fy, 'd');
  out.word("eofill ", 7);
}

void psc_triangle(G_PLAKOR* g, const real* x, const real* y) {
  drwpsc(g, 0, 0, kPenFlush);
  char buf[80];
  char* p = buf;
  const real ox = static_cast<real>(g->nx0), oy = static_cast<real>(g->ny0);
  for (int i = 0; i < 3; ++i) {
    real px, py;
    page_device(g, x[i] + ox, y[i] + oy, &px, &py);
    *p++ = ' ';
    p = numout::integer(p, jqqdev(px));
    *p++ = ' ';
    p = numout::integer(p, jqqdev(py));
  }
  std::memcpy(p, " tri ", 5);
  p += 5;
  qpsbuf(g, buf, static_cast<int>(p - buf));
}

void psc_page_break(G_PLAKOR* g, bool erase) {
  drwpsc(g, 0, 0, kPenFlush);
  qpsbuf(g, "copypage ", 9);
  qpsbuf(g, nullptr, -1);
  char page[40];
  char* p = page;
  std::memcpy(p, "%%Page: 1 ", 10);
  p = numout::integer(p + 10, g->npagnr);
  *p++ = ' ';
  qpsbuf(g, page, static_cast<int>(p - page));
  qpsbuf(g, nullptr, -1);
  if (erase) qpsbuf(g, "erasepage ", 10);
}

void psc_line_state(G_PLAKOR* g) {
  qpsbuf(g, nullptr, -1);
  const double w = page_line_width(g);
  char state[96];
  char* p = numout::integer(state, g->ilincp);
  std::memcpy(p, " setlinecap ", 12);
  p = numout::integer(p + 12, g->ilinjn);
  std::memcpy(p, " setlinejoin ", 13);
  p = numout::integer(p + 13, static_cast<long long>(w < 1e9 ? w : 1e9));
  std::memcpy(p, " cm setlinewidth ", 17);
  p += 17;
  qpsbuf(g, state, static_cast<int>(p - state));
  qpsbuf(g, nullptr, -1);
}

// ---- start and finish -------------------------------------------------------------------------

void inipsc(G_PLAKOR* g, std::FILE* f, int mode) {
  const bool eps = !device_can(g, Ability::kPages);  // EPS: a document of one page
  const bool single = g->ipsold == 1;
  const bool landscape = psc_landscape(g);
  if (mode == 1) {
    drwpsc(g, 0, 0, kPenEnd);
    if (single)
      qpsbuf(g, "showpage ", 9);
    else
      qpsbuf(g, "gsave showpage grestore ", 24);
    if (eps || single) return;
    qpsbuf(g, nullptr, -1);
    qpsbuf(g, "%%Trailer ", 10);
    qpsbuf(g, nullptr, -1);
    char pages[32];
    qqscpy(pages, "%%Pages: ", 31);
    char num[16];
    qqicha(g->npagnr, num, sizeof num, 8, 0);
    qqscat(pages, num, 31);
    qqscat(pages, " ", 31);
    qpsbuf(g, pages, static_cast<int>(std::strlen(pages)));
    qpsbuf(g, nullptr, -1);
    qpsbuf(g, "%%EOF ", 6);
    return;
  }
  if (mode != 0 || !f) return;
  flush_lines(g);  // the header goes straight to the stream

  line(f, eps ? "%!PS-Adobe-3.0 EPSF-3.0" : "%!PS-Adobe-2.0");

  // The bounding box in points: the origin, and the page turned for a landscape page.
  const double ox = g->ihwori ? 2.0 * g->nhwxor : 150.0;
  const double oy = g->ihwori ? 2.0 * g->nhwyor : 200.0;
  const double h = g->xhwscl;
  const double s = g->xscf;
  const double across = (landscape ? g->nyres : g->nxres) * s * h;
  const double up = (landscape ? g->nxres : g->nyres) * s * h;
  Line()
      .text("%%BoundingBox: ")
      .text(" ")
      .integer(cut(ox * kPoints))
      .text(" ")
      .integer(cut(oy * kPoints))
      .text(" ")
      .integer(cut((across + ox) * kPoints + 1))
      .text(" ")
      .integer(cut((up + oy) * kPoints + 1))
      .write(f);
  Line().text("%%Creator: PLAKOR ").text(" ").fixed(getver(), 1, 4).text(landscape ? " L" : " P").write(f);
  Line().text("%%CreationDate:").text(" ").text(dddate()).text(" , ").text(ddtime()).write(f);
  if (g->ipsinf == 1 && g->cpsinf) {
    // The information text as one comment line, whatever it holds: a "%" in front when it has
    // none, control characters (a newline above all) as blanks, cut to the line length.
    char info[kLineMax + 1];
    int n = 0;
    const char* t = g->cpsinf;
    if (*t != '%') info[n++] = '%';
    for (; *t && n < kLineMax; ++t) {
      const unsigned char c = static_cast<unsigned char>(*t);
      info[n++] = c < 0x20 || c == 0x7f ? ' ' : static_cast<char>(c);
    }
    info[n] = '\0';
    line(f, info);
  }
  if (!single && !eps) line(f, "%%Pages: (atend)");
  line(f, "%%EndComments");
  if (single) {
    line(f, "%%Page: 1 1");
    line(f, "2 setlinecap 2 setlinejoin");
  } else {
    line(f, "%%BeginProlog");
  }
  for (const char* text : kProlog) line(f, text);
  if (!single && !eps) {
    line(f, "%%EndProlog");
    line(f, "%%Page: 1 1");
    line(f, "initgraphics");
  }

  // Placement: the origin in device units (hworig gives it in plot units, two device units
  // each, as the bounding box counts it), then the hardware scaling in single precision.
  const real hs = static_cast<real>(static_cast<float>(g->xhwscl));
  Line place;
  if (g->ihwori)
    place.integer(2LL * g->nhwxor, 5).text(" cm ").integer(2LL * g->nhwyor, 5).text(" ").text("cm translate");
  else
    place.text("  150 cm   200 cm translate");
  // Two fields of 10 characters; a value that fills its field keeps a blank before the next.
  char scale[48];
  const int len = qqfcha(hs, 6, scale, sizeof scale, 10);
  place.text(" ").text(scale).text(len > 0 && scale[0] != ' ' ? " " : "").text(scale).text(" scale").write(f);

  if (eps && !single) {
    line(f, "%%EndProlog");
    line(f, "%%Page: 1 1");
  }

  // The page background: a black box for PSCL, EPS and PS, an erased page for POST.
  const bool box = device_can(g, Ability::kBackground) && g->inoers != 2;
  if (box) {
    const long long a = jqqdev(g->nyres * s);
    const long long b = jqqdev(g->nxres * s);
    if (landscape)
      Line().text("0 0 ").integer(a).text(" ").integer(b).text(" 0 0 0 e ").write(f);
    else
      Line().text("0 ").integer(a).text(" ").integer(b).text(" 0 0 0 0 e ").write(f);
  } else if (!eps) {
    line(f, "erasepage");
  }
  if (!single) line(f, "2 setlinecap 2 setlinejoin");
  drwpsc(g, 0, 0, kPenCreate);
}

}  // namespace plk
