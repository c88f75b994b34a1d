// The SVG writer. Elements are formatted into the buffer of text_out.hpp and written to the plot
// file in pieces; a failed write marks `nuberr`, which the end of the plot reports as a file error.
#include "devices/svg.hpp"

#include <cstdio>
#include <cstring>

#include "core/messages.hpp"
#include "core/number_out.hpp"
#include "core/number_text.hpp"
#include "devices/national_chars.hpp"
#include "devices/path_buffer.hpp"
#include "devices/text_out.hpp"
#include "generated/bodies/threads.hpp"
#include "plot/date_texts.hpp"

namespace plk {

namespace {

constexpr int kLastNational = 186;  // the SVG writer's national characters end with ¿

// The element text, with the point format of polylines and polygons.
class Out : public TextOut<Out> {
 public:
  using TextOut::TextOut;
  // " x, y" with two decimals.
  Out& point(double x, double y) { return point_units(numout::fixed_units<2>(x), numout::fixed_units<2>(y)); }
  // The same of a point in hundredths.
  Out& point_units(std::int64_t kx, std::int64_t ky) {
    char* p = room(2 * numout::kMaxChars + 4);
    *p++ = ' ';
    p = numout::fixed_from_units<2>(p, kx);
    *p++ = ',';
    *p++ = ' ';
    end(numout::fixed_from_units<2>(p, ky));
    return *this;
  }
};

unsigned char byte(int v) { return static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : v); }

// Family, weight and style of a PostScript font number.
void font_of(int number, const char** family, const char** weight, const char** style) {
  *family = "Times";
  *weight = "normal";
  *style = "normal";
  int k = -1;
  if (number >= 0 && number <= 3) {
    k = number;
  } else if (number >= 4 && number <= 11) {
    *family = "Helvetica";
    k = (number - 4) % 4;
  } else if (number >= 18 && number <= 21) {
    *family = "Courier";
    k = number - 18;
  }
  if (k < 0) return;
  if (k == 1 || k == 3) *weight = "bold";
  if (k >= 2) *style = number <= 3 ? "italic" : "oblique";
}

// Plot coordinates to device coordinates (the page turned for pagmod PORT).
void to_device(const G_PLAKOR* g, double x, double y, double* dx, double* dy) {
  const double s = g->xscf;
  if (g->ipgmod == 1) {
    *dx = s * y;
    *dy = s * (g->nxres - x);
  } else {
    *dx = s * x;
    *dy = s * y;
  }
}

// Writes the points held in the path buffer: two as a line, more as a polyline with five points
// on a line; a single point draws nothing. The buffer itself is left to the caller. The points
// are rounded to their printed hundredths a block at a time.
void write_path(G_PLAKOR* g) {
  const int n = vector_path(g).count();
  if (n < 2) return;
  if (g->isvgop != 1) qqsvg1(g, 1);
  const real* x = vector_path(g).xs();
  const real* y = vector_path(g).ys();
  Out out(g);
  if (n == 2) {
    out.text("<line x1=\"").fixed(x[0], 2).text("\" y1=\"").fixed(y[0], 2);
    out.text("\" x2=\"").fixed(x[1], 2).text("\" y2=\"").fixed(y[1], 2).text("\"/>\n");
    return;
  }
  std::int64_t kx[PathBuffer<G_PLAKOR_qqipe2>::kMax], ky[PathBuffer<G_PLAKOR_qqipe2>::kMax];
  numout::fixed_units_run<2>(x, n, kx);
  numout::fixed_units_run<2>(y, n, ky);
  out.text("<polyline points=\"\n");
  for (int i = 0; i < n; ++i) {
    out.point_units(kx[i], ky[i]);
    if (i % 5 == 4 && i != n - 1) out.text("\n");
  }
  out.text("\"/>\n");
}

void close_group(G_PLAKOR* g) {
  if (g->isvgop != 0) Out(g).text("</g>\n");
  g->isvgop = 0;
}

}  // namespace

int svg_char_text(int code, char out[8]) {
  const char* entity = nullptr;
  int c = code;
  if (c < 32) {
    c = ' ';  // XML 1.0 has no control characters below 32 in text
  } else if (c >= kNationalFirst) {
    c = national_latin1(c, kLastNational);
  } else if (c == '&') {
    entity = "&amp;";
  } else if (c == '<') {
    entity = "&lt;";
  } else if (c == '>') {
    entity = "&gt;";
  }
  if (entity) {
    char* end = numout::text(out, entity);
    *end = '\0';
    return static_cast<int>(end - out);
  }
  out[0] = static_cast<char>(c);
  out[1] = '\0';
  return 1;
}

void qqsvg1(G_PLAKOR* g, int mode) {
  if (mode == 0) {
    close_group(g);
    return;
  }
  if (mode == 1) {
    if (g->isvgop == 1) return;
    close_group(g);
    Out(g).text("<g fill=\"none\" stroke=\"").colour(g->icsvg).text("\" stroke-width=\"").fixed(g->xsvglw, 3).text("\">\n");
    g->isvgop = 1;
    return;
  }
  if (mode == 2) {
    if (g->isvgop == 2) return;
    close_group(g);
    const char *family, *weight, *style;
    font_of(g->npsfnt, &family, &weight, &style);
    double size = static_cast<double>(g->nhchar) * 22 * g->xscf / 15 + 0.5;
    if (!(size > 0)) size = 0;
    if (size > 1e7) size = 1e7;
    Out out(g);
    out.text("<g font-family=\"").text(family).text("\" font-weight=\"").text(weight);
    out.text("\" font-style=\"").text(style).text("\"\nfont-size=\"").integer(static_cast<long long>(size));
    out.text("\" stroke=\"none\" fill=\"").colour(g->icsvg).text("\">\n");
    g->isvgop = 2;
    g->isvgfn = g->npsfnt;
  }
}

namespace {

// The operations of qqsvg2.
void start_document(G_PLAKOR* g, real a, real b) {
  auto side = [](double v) {
    const double t = v + 1.5;
    return !(t >= 1) ? 1LL : t > 1e7 ? 10000000LL : static_cast<long long>(t);
  };
  char version[16];
  qqfcha(getver(), 1, version, sizeof version, 4);
  Out out(g);
  out.text("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"no\"?>\n");
  out.text("<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 20010904//EN\"\n");
  out.text("  \"http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd\">\n");
  out.text("<!-- Created by PLAKOR (https://plakor.org)\n");
  out.text("Version: ").text(version).text("\n");
  out.text("Date   : ").text(dddate()).text(" ").text(ddtime()).text("\n");
  out.text("-->\n");
  out.text("<svg width=\"").integer(side(a)).text("\" height=\"").integer(side(b)).text("\"\n");
  out.text("  xmlns=\"http://www.w3.org/2000/svg\"\n");
  out.text("  xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n\n");
  g->isvgop = 0;
  g->xsvglw = 1;
  if (!vector_path(g).open()) warnin(g, 53);
}

void draw_to(G_PLAKOR* g, real a, real b) { vector_path(g).draw(a, b, [g] { write_path(g); }); }

void move_to(G_PLAKOR* g, real a, real b) { vector_path(g).move(a, b, [g] { write_path(g); }); }

void flush_path(G_PLAKOR* g) { vector_path(g).flush([g] { write_path(g); }); }

void line_width(G_PLAKOR* g, real a) {
  flush_path(g);
  close_group(g);
  g->xsvglw = a;
}

void end_document(G_PLAKOR* g) {
  flush_path(g);
  close_group(g);
  Out(g).text("</svg>\n");
  vector_path(g).close();
}

}  // namespace

void qqsvg2(G_PLAKOR* g, real a, real b, int mode) {
  switch (mode) {
    case kSvgStart: start_document(g, a, b); break;
    case kSvgDraw: draw_to(g, a, b); break;
    case kSvgMove: move_to(g, a, b); break;
    case kSvgLineWidth: line_width(g, a); break;
    case kSvgFlush: flush_path(g); break;
    case kSvgEnd: end_document(g); break;
    default: break;
  }
}

void qqsvg3(G_PLAKOR* g, int red, int green, int blue) {
  qqsvg2(g, 0, 0, kSvgFlush);
  close_group(g);
  g->icsvg[0] = byte(red);
  g->icsvg[1] = byte(green);
  g->icsvg[2] = byte(blue);
}

void qqsvg4(G_PLAKOR* g, real x, real y, real w, real h, int red, int green, int blue) {
  // Lines drawn before the box stay beneath it.
  qqsvg2(g, 0, 0, kSvgFlush);
  if (g->isvgop != 1) qqsvg1(g, 1);
  double dx = x, dy = y, dw = w, dh = h;
  if (dw < 0) {  // SVG forbids negative sizes: the same box from its other corner
    dx += dw;
    dw = -dw;
  }
  if (dh < 0) {
    dy += dh;
    dh = -dh;
  }
  const unsigned char rgb[3] = {byte(red), byte(green), byte(blue)};
  Out out(g);
  out.text("<rect x=\"").fixed(dx, 2).text("\" y=\"").fixed(dy, 2).text("\" ");
  out.text("width=\"").fixed(dw, 2).text("\" height=\"").fixed(dh, 2).text("\"\n");
  out.text(" fill=\"").colour(rgb).text("\" stroke=\"none\"").text("/>\n");
}

void qqsvg5(G_PLAKOR* g, int code, real x, real y, real w) {
  qqsvg2(g, 0, 0, kSvgFlush);  // lines drawn before the character stay beneath it
  if (g->isvgop == 1) close_group(g);
  if (g->isvgop != 2 || g->isvgfn != g->npsfnt) {
    close_group(g);
    qqsvg1(g, 2);
  }
  // A fixed-width text centres each character in its cell.
  double f = 0;
  if (g->itpfix == 1) f = (static_cast<double>(g->xtpfix) * g->xfixfc * g->xtpwth * (g->nhchar - 1) - w) / 2;
  const double s = g->sina, c = g->cosa;
  const double l = static_cast<double>(g->xtpoff) + g->xtpbas;
  double dx, dy;
  to_device(g, x - s * l + c * f, y - c * l - s * f, &dx, &dy);
  char ch[8];
  svg_char_text(code, ch);
  Out out(g);
  out.text("<text x=\"").fixed(dx, 2).text("\" y=\"").fixed(dy, 2).text("\"");
  if (g->nangle != 0)
    out.text(" rotate=\"").integer(-static_cast<long long>(g->nangle)).text("\">");
  else
    out.text(">");
  out.text(ch).text("</text>\n");
}

void svg_polygon(G_PLAKOR* g, const real* x, const real* y, int n) {
  if (!x || !y || n < 1) return;
  qqsvg2(g, 0, 0, kSvgFlush);
  qqsvg1(g, 1);
  Out out(g);
  out.text("<polygon fill=\"").colour(g->icsvg).text("\" fill-rule=\"evenodd\" points=\"\n");
  for (int i = 0; i < n; ++i) {
    out.point(x[i], y[i]);
    if (i % 5 == 4 && i != n - 1) out.text("\n");
  }
  out.text("\"/>\n");
}

}  // namespace plk
