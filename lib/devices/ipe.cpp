// The IPE writer. Elements are formatted into the buffer of text_out.hpp and written to the plot
// file in pieces; a failed write marks `nuberr`, which the end of the plot reports as a file
// error. Every element that is not part of the open path ends the path
// first, so a path is complete in the file before anything else is written.
//
// The document is UTF-8 and well-formed XML: label texts are escaped for LaTeX first ("\&" for
// "&") and then for XML ("&amp;"); the national characters are written as their UTF-8 letters.
#include "devices/ipe.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

#include "core/clock.hpp"
#include "core/number_out.hpp"
#include "core/number_text.hpp"
#include "devices/national_chars.hpp"
#include "devices/path_buffer.hpp"
#include "devices/text_out.hpp"
#include "generated/bodies/threads.hpp"

namespace plk {

namespace {

constexpr int kLastNational = 186;  // codes above it have no letter of their own here

// The element text, with IPE's point format.
class Out : public TextOut<Out> {
 public:
  using TextOut::TextOut;
  // "x y" with one decimal each.
  Out& point(double x, double y) { return fixed(x, 1).text(" ").fixed(y, 1); }
};

// Writes the buffered path: at least two points.
void write_path(G_PLAKOR* g) {
  const int n = vector_path(g).count();
  if (n < 2) return;
  char colour[40];
  qqipec(g->icsvg[0], g->icsvg[1], g->icsvg[2], colour, sizeof colour);
  Out o(g);
  o.text("<path layer=\"alpha\" stroke=").quoted(colour).text(" pen=\"").fixed(g->xsvglw, 3).text("\">\n");
  const real* x = vector_path(g).xs();
  const real* y = vector_path(g).ys();
  for (int i = 0; i < n; ++i) o.point(x[i], y[i]).text(i == 0 ? " m\n" : " l\n");
  o.text("</path>\n");
}

void end_path(G_PLAKOR* g) { vector_path(g).flush([g] { write_path(g); }); }

void start(G_PLAKOR* g) {
  char version[16];
  qqfcha(getver(), 1, version, sizeof version, 4);
  std::tm t;
  clock_now(&t);
  char stamp[24] = "D:";
  const int year = t.tm_year + 1900 < 0 ? 0 : t.tm_year + 1900 > 9999 ? 9999 : t.tm_year + 1900;
  qqicha(year, stamp + 2, 5, 4, 1);
  for (const int v : {t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec}) {
    char two[4];
    qqicha(v, two, sizeof two, 2, 1);
    qqscat(stamp, two, 22);
  }
  // The paper: the page in points (its sides exchanged on a turned page, as the points are).
  const double k = g->xscf;
  long long w = static_cast<long long>(g->nxres * k + 0.5), h = static_cast<long long>(g->nyres * k + 0.5);
  if (g->ipgmod == 1) std::swap(w, h);
  Out o(g);
  o.text("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  o.text("<!DOCTYPE ipe SYSTEM \"ipe.dtd\">\n");
  o.text("<ipe version=\"70010\" creator=\"Plakor ").text(version).text("\">\n");
  o.text("<info created=").quoted(stamp).text(" modified=").quoted(stamp).text("/>\n");
  o.text("<preamble>\\usepackage{times,graphicx}</preamble>\n");
  o.text("<ipestyle name=\"basic\">\n");
  o.text("<layout paper=\"").integer(w).text(" ").integer(h).text("\" frame=\"").integer(w).text(" ").integer(h);
  o.text("\" origin=\"0 0\"/>\n");
  o.text("</ipestyle>\n<page>\n<layer name=\"alpha\"/>\n<view layers=\"alpha\" active=\"alpha\"/>\n");
  g->isvgop = 0;
  const float lw = static_cast<float>(g->xscf) * 2.5f / static_cast<float>(g->xfcuni > 0 ? g->xfcuni : 1);
  g->xsvglw = static_cast<real>(lw);
  vector_path(g).open();
}

}  // namespace

int qqipec(int red, int green, int blue, char* out, int max) {
  if (!out || max <= 0) return 0;
  out[0] = '\0';
  for (const int c : {red, green, blue}) {
    const int v = c < 0 ? 0 : c > 255 ? 255 : c;
    char num[16];
    if (v == 255)
      qqscpy(num, "1", 15);
    else if (v == 0)
      qqscpy(num, "0", 15);
    else
      qqfcha(static_cast<real>(v / 255.0), 3, num, sizeof num, 0);
    if (out[0]) qqscat(out, " ", max - 1);
    qqscat(out, num, max - 1);
  }
  return static_cast<int>(std::strlen(out));
}

int ipe_char_text(int code, char out[24]) {
  int c = code;
  if (c >= kNationalFirst) c = national_latin1(c, kLastNational);
  if (c < 32 || c > 255) c = ' ';
  const char* t = nullptr;
  switch (c) {
    case '>': t = "\\textgreater"; break;
    case '<': t = "\\textless"; break;
    case '\\': t = "\\textbackslash"; break;
    case '~': t = "\\textasciitilde"; break;
    case '^': t = "\\textasciicircum"; break;
    case '&': t = "\\&amp;"; break;
    case '{': t = "\\{"; break;
    case '}': t = "\\}"; break;
    case '$': t = "\\$"; break;
    case '%': t = "\\%"; break;
    case '#': t = "\\#"; break;
    case '_': t = "\\_"; break;
    default: break;
  }
  if (t) return qqscpy(out, t, 23);
  int n = 0;
  if (c < 128) {
    out[n++] = static_cast<char>(c);
  } else {  // a Latin-1 letter in UTF-8
    out[n++] = static_cast<char>(0xC0 | (c >> 6));
    out[n++] = static_cast<char>(0x80 | (c & 0x3F));
  }
  out[n] = '\0';
  return n;
}

namespace {

// The operations of qqipe2 besides the document start.
void line_to(G_PLAKOR* g, real x, real y) { vector_path(g).draw(x, y, [g] { write_path(g); }); }

void move_to(G_PLAKOR* g, real x, real y) { vector_path(g).move(x, y, [g] { write_path(g); }); }

void end_document(G_PLAKOR* g) {
  write_path(g);
  Out(g).text("</page>\n</ipe>\n");
  vector_path(g).close();
}

}  // namespace

void ipe_new_page(G_PLAKOR* g) {
  write_path(g);
  Out(g).text("</page>\n<page>\n");
}

void qqipe2(G_PLAKOR* g, real x, real y, int op) {
  switch (op) {
    case kIpeStart: start(g); break;
    case kIpeLineTo: line_to(g, x, y); break;
    case kIpeLineWidth:
    case kIpeEndPath: end_path(g); break;
    case kIpeEnd: end_document(g); break;
    default: move_to(g, x, y); break;
  }
}

void qqipe3(G_PLAKOR* g, int red, int green, int blue) {
  end_path(g);
  g->icsvg[0] = static_cast<unsigned char>(red & 0xff);
  g->icsvg[1] = static_cast<unsigned char>(green & 0xff);
  g->icsvg[2] = static_cast<unsigned char>(blue & 0xff);
}

void qqipe4(G_PLAKOR* g, real x1, real y1, real x2, real y2, int red, int green, int blue) {
  end_path(g);
  char colour[40];
  qqipec(red, green, blue, colour, sizeof colour);
  Out o(g);
  o.text("<path layer=\"alpha\" fill=").quoted(colour).text(">\n");
  o.point(x1, y1).text(" m\n");
  o.point(x1, y2).text(" l\n").point(x2, y2).text(" l\n").point(x2, y1).text(" l\n").point(x1, y1).text(" l\n");
  o.text("</path>\n");
}

void qqipe5(G_PLAKOR* g, int code, real x, real y, real w) {
  end_path(g);
  const double s = g->sina, c = g->cosa;
  const double h = static_cast<double>(g->xtpoff) + g->xtpbas;
  double f = 0;
  if (g->itpfix == 1)
    f = ((g->nhchar - 1.0) * g->xtpfix * g->xfixfc * g->xtpwth - static_cast<double>(w)) * 0.5;
  const double xp = x - s * h + c * f;
  const double yp = y - c * h - s * f;
  const double k = g->xscf;
  double px, py;
  if (g->ipgmod == 1) {
    px = yp * k;
    py = xp * k;
  } else {
    px = xp * k;
    py = (g->nyres - yp) * k;
  }
  Out o(g);
  o.text("<text pos=\"").point(px, py).text("\" type=\"label\" valign=\"baseline\" ");
  if (g->icsvg[0] || g->icsvg[1] || g->icsvg[2]) {
    char colour[40];
    qqipec(g->icsvg[0], g->icsvg[1], g->icsvg[2], colour, sizeof colour);
    o.text("stroke=").quoted(colour).text(" ");
  }
  const int cap = g->ipsspc > 0 ? g->ipsspc : 683;  // Times-Roman when no font set it
  o.text("size=\"").fixed(g->nhchar * k * 1000 / cap, 1).text("\"");
  char ch[24];
  ipe_char_text(code, ch);
  const int angle = g->nangle;
  if (angle == 0) {
    o.text(">").text(ch);
  } else {
    o.text("\n");
    if (angle == 90 || angle == 180) o.text("halign=\"right\" ");
    // The character in braces: \rotatebox takes one argument, and a UTF-8 letter is two bytes.
    o.text(">\\rotatebox{").integer(angle).text("}{").text(ch).text("}");
  }
  o.text("</text>\n");
}

void ipe_line_width(G_PLAKOR* g, double w, int n, bool real_width) {
  qqipe2(g, 0, 0, kIpeEndPath);  // the path drawn so far keeps the old width
  const double dd = g->xscf / g->xfcuni;
  if ((real_width ? std::fabs(w - 1) < 0.001 : n == 1) || !g->ihwlin) {
    g->xsvglw = static_cast<real>(2.5 * dd);
  } else {
    g->nlinwd = -n;
    const double base = real_width && w < 0.99 ? w * 2.5 * dd : g->xscf * w;
    g->xsvglw = static_cast<real>(base > 2.5 * dd ? base : 2.5 * dd);
  }
}

void ipepnt(G_PLAKOR* g, real x, real y, int pen) {
  const real k = g->xscf;
  if (g->ipgmod == 1)
    qqipe2(g, y * k, x * k, pen);
  else
    qqipe2(g, x * k, (static_cast<real>(g->nyres) - y) * k, pen);
}

void ipe_polygon(G_PLAKOR* g, const real* x, const real* y, int n) {
  if (!x || !y || n <= 0) return;
  end_path(g);
  char colour[40];
  qqipec(g->icsvg[0], g->icsvg[1], g->icsvg[2], colour, sizeof colour);
  Out o(g);
  o.text("<path layer=\"alpha\" fill=").quoted(colour).text(" stroke=").quoted(colour).text(">\n");
  const double k = g->xscf;
  auto point = [&](int i) -> Out& {
    const double px = static_cast<double>(x[i]) + g->nx0, py = static_cast<double>(y[i]) + g->ny0;
    return g->ipgmod == 1 ? o.point(py * k, px * k) : o.point(px * k, (g->nyres - py) * k);
  };
  point(0).text(" m\n");
  for (int i = 1; i < n; ++i) point(i).text(" l\n");
  point(0).text(" l\n");
  o.text("</path>\n");
}

}  // namespace plk
