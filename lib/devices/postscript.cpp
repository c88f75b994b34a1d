// The PostScript and EPS writer. The header comments and the procedure names of the prolog are
// read back by the plot-file driver, so their text is fixed. Numbers are written by digit loops
// (never through the locale); the drawing commands go through the PostScript line buffer, which
// keeps lines within 80 characters.
#include "devices/postscript.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "devices/dispatch.hpp"
#include "devices/plot_cycle.hpp"
#include "devices/plot_files.hpp"
#include "generated/bodies.hpp"

namespace plk {

namespace {

constexpr int kPathMax = 100;
constexpr double kPoints = 0.1417322835;  // points per device unit
constexpr int kEps = 503;
constexpr int kLineMax = 250;  // characters of a header line (the conventions allow 255)

const char* const kProlog[] = {
#include "devices/postscript_prolog.inc"
};

// Writes v in decimal at p and returns the end (no terminator).
char* digits(char* p, long long v) {
  unsigned long long m = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  if (v < 0) *p++ = '-';
  char rev[24];
  int n = 0;
  do {
    rev[n++] = static_cast<char>('0' + m % 10);
    m /= 10;
  } while (m != 0);
  while (n > 0) *p++ = rev[--n];
  return p;
}

// One header line, built without the locale and written with its newline.
class Line {
 public:
  Line& text(const char* s) {
    while (*s && n_ < kMax) buf_[n_++] = *s++;
    return *this;
  }
  Line& integer(long long v, int width = 0) {
    char num[24];
    char* end = digits(num, v);
    for (long long k = end - num; k < width; ++k) text(" ");
    *end = '\0';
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

int* xs(G_PLAKOR* g) { return static_cast<int*>(g->drwpsc_ixray); }
int* ys(G_PLAKOR* g) { return static_cast<int*>(g->drwpsc_iyray); }

// "x y u " or "x y d " through the line buffer.
void point(G_PLAKOR* g, long long x, long long y, char op) {
  char buf[48];
  char* p = digits(buf, x);
  *p++ = ' ';
  p = digits(p, y);
  *p++ = ' ';
  *p++ = op;
  *p++ = ' ';
  qpsbuf(g, buf, static_cast<int>(p - buf));
}

// Writes the stored path; a path of two equal points (a dot) becomes a 4-unit horizontal line.
void emit(G_PLAKOR* g) {
  const int n = g->drwpsc_nray;
  if (n < 2) return;
  const int* x = xs(g);
  const int* y = ys(g);
  if (n == 2 && x[0] == x[1] && y[0] == y[1]) {
    point(g, static_cast<long long>(x[0]) - 2, y[0], 'u');
    point(g, static_cast<long long>(x[1]) + 2, y[1], 'd');
  } else {
    point(g, x[0], y[0], 'u');
    for (int i = 1; i < n; ++i) point(g, x[i], y[i], 'd');
  }
  qpsbuf(g, "p ", 2);
}

}  // namespace

bool psc_landscape(const G_PLAKOR* g) { return g->nxres > g->nyres && g->ipgmod != 2; }

void drwpsc(G_PLAKOR* g, real x, real y, int code) {
  if (code == 0) {
    std::free(g->drwpsc_ixray);
    int* buf = static_cast<int*>(std::malloc(2 * kPathMax * sizeof(int)));
    g->drwpsc_ixray = buf;
    g->drwpsc_iyray = buf ? buf + kPathMax : nullptr;
    g->drwpsc_nray = 0;
    g->drwpsc_ixold = 0;
    g->drwpsc_iyold = 0;
    if (!buf) warnin(g, 53);
    return;
  }
  if (!g->drwpsc_ixray) return;
  int* bx = xs(g);
  int* by = ys(g);
  int n = g->drwpsc_nray < 0 ? 0 : g->drwpsc_nray > kPathMax ? kPathMax : g->drwpsc_nray;
  switch (code) {
    case 2: {
      const int ix = jqqdev(x), iy = jqqdev(y);
      if (n == 0) {  // a draw after a flush goes on from the flushed point
        bx[0] = g->drwpsc_ixold;
        by[0] = g->drwpsc_iyold;
        n = 1;
      }
      if (n >= 2 && bx[n - 1] == ix && by[n - 1] == iy) break;
      bx[n] = ix;
      by[n] = iy;
      g->drwpsc_nray = ++n;
      if (n == kPathMax) {
        emit(g);
        bx[0] = ix;
        by[0] = iy;
        g->drwpsc_nray = 1;
      }
      break;
    }
    case 3:
      g->drwpsc_nray = n;
      emit(g);
      bx[0] = jqqdev(x);
      by[0] = jqqdev(y);
      g->drwpsc_nray = 1;
      break;
    case 9:
      if (n > 0) {
        g->drwpsc_nray = n;
        emit(g);
        g->drwpsc_ixold = bx[n - 1];
        g->drwpsc_iyold = by[n - 1];
      }
      g->drwpsc_nray = 0;
      break;
    case 999:
      g->drwpsc_nray = n;
      emit(g);
      std::free(g->drwpsc_ixray);
      g->drwpsc_ixray = nullptr;
      g->drwpsc_iyray = nullptr;
      g->drwpsc_nray = 0;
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

void pscclr(G_PLAKOR* g, int red, int green, int blue) {
  drwpsc(g, 0, 0, 9);
  char buf[48];
  char* p = buf;
  for (const int c : {red, green, blue}) {
    p = digits(p, c);
    *p++ = ' ';
  }
  *p++ = 'f';
  *p++ = ' ';
  qpsbuf(g, buf, static_cast<int>(p - buf));
}

void pscbox(G_PLAKOR* g, int x1, int y1, int x2, int y2, int red, int green, int blue) {
  drwpsc(g, 0, 0, 9);
  char buf[120];
  char* p = buf;
  for (const int v : {x1, y1, x2, y2, red, green, blue}) {
    p = digits(p, v);
    *p++ = ' ';
  }
  *p++ = 'e';
  *p++ = ' ';
  qpsbuf(g, buf, static_cast<int>(p - buf));
}

void inipsc(G_PLAKOR* g, std::FILE* f, int mode) {
  const bool eps = g->ndev == kEps;
  const bool single = g->ipsold == 1;
  const bool landscape = psc_landscape(g);
  if (mode == 1) {
    drwpsc(g, 0, 0, 999);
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
  const bool box = g->ndev >= 502 && g->ndev <= 504 && g->inoers != 2;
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
  drwpsc(g, 0, 0, 0);
}

}  // namespace plk
