// The PDF document on the state record: start and end, paths, colours, rectangles, the graphics
// state, clipping, pages and the placement of images, and the copy of a document kept in memory.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "core/messages.hpp"
#include "core/number_out.hpp"
#include "devices/pdf.hpp"
#include "devices/pdf_state.hpp"
#include "devices/postscript.hpp"

namespace plk {

namespace {

constexpr float kDash = 0.354f;  // half the length of the dash that stands for a dot
constexpr float kDefaultWidth = 0.709f;
constexpr int kDefaultCap = 2, kDefaultJoin = 2;  // projecting square caps, bevel joins

PdfState* open_state(G_PLAKOR* g) {
  auto* p = static_cast<PdfState*>(g->ppdfst);
  return p && p->lopen ? p : nullptr;
}

int round_int(double v) {
  const double t = v + 0.5;
  if (!(t == t)) return 0;
  if (t > 2147483647.0) return 2147483647;
  if (t < -2147483647.0) return -2147483647;
  return static_cast<int>(t);
}

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

void put_colour(PdfState* p, const int* rgb, bool fill) {
  char text[32];
  const int n = pdf_colour_text(rgb[0], rgb[1], rgb[2], fill, text);
  qqpdfbuf(p, text, n);
}

// The graphics state that a "Q" or a new page resets: width, cap, join, miter limit and both
// colours are written again as the document has them.
void put_state(PdfState* p) {
  p->lwfill = 0;
  PdfText t;
  t.number(p->xwidth, 3).text(" w\n").integer(p->icap).text(" J\n").integer(p->ijoin).text(" j\n");
  if (p->lmiter) t.number(p->xmiter, 3).text(" M\n");
  t.put(p);
  if (p->isclr[0] >= 0) put_colour(p, p->isclr, false);
  if (p->ifclr[0] >= 0) put_colour(p, p->ifclr, true);
}

void end_clip(PdfState* p) {
  if (!p->lclip) return;
  pdf_put(p, "Q\n");
  p->lclip = 0;
}

// Ends the page's content: the clip is closed, then the stream, the new fonts and the page object.
void end_page(PdfState* p) {
  end_clip(p);
  if (p->lstrm && p->limage) qqpdfadd(p, 5, 2);
  qqpdfadd(p, 1, 2);
  qqpdfadd(p, 2, 0);
  qqpdfadd(p, 3, 0);
}


// Appends text to the open content stream: straight into its buffer when it fits there, else
// through qqpdfbuf (which ends a full stream and begins the next).
inline void put_text(PdfState* p, const char* text, std::int64_t n) {
  if (p->lstrm && p->lbuf && p->pstrm && !p->limage && p->nstrm + static_cast<std::size_t>(n) <= p->mxstrm) {
    std::memcpy(p->pstrm + p->nstrm, text, static_cast<std::size_t>(n));
    p->nstrm += static_cast<std::size_t>(n);
    return;
  }
  qqpdfbuf(p, text, n);
}

// Writes "x y l" of a point in hundredths (out of line: the loops that call it stay small).
[[gnu::noinline]] void put_line_point(PdfState* p, std::int64_t kx, std::int64_t ky) {
  char text[2 * numout::kMaxChars + 8];
  char* q = numout::fixed_from_units<2>(text, kx);
  *q++ = ' ';
  q = numout::fixed_from_units<2>(q, ky);
  q[0] = ' ';
  q[1] = 'l';
  q[2] = '\n';
  put_text(p, text, q + 3 - text);
}

// Writes the path point held back by line_to.
void put_held_point(PdfState* p) {
  if (!p->lpend) return;
  put_line_point(p, p->kxlast, p->kylast);
  p->kxdone = p->kxlast;
  p->kydone = p->kylast;
  p->lpend = 0;
}

// True when the held point b lies on the straight segment from the written point a to c, with c
// beyond b, all in the printed hundredths: the path through b is then the path without it, to
// the last bit. A step along an axis is decided without products; other steps below 2^31 units
// (all but absurd ones) multiply in 64 bits, the others in 128 bits, since a coordinate may
// reach 1e14 units.
[[gnu::noinline, gnu::cold]] bool continues_line_wide(std::int64_t ux, std::int64_t uy, std::int64_t vx,
                                                      std::int64_t vy) {
  const __int128 wx = ux, wy = uy;
  return wx * vy == wy * vx && wx * vx + wy * vy > 0;
}

inline bool continues_line(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, std::int64_t cx,
                           std::int64_t cy) {
  const std::int64_t ux = bx - ax, uy = by - ay, vx = cx - bx, vy = cy - by;
  if (uy == 0) return vy == 0 && ((ux > 0 && vx > 0) || (ux < 0 && vx < 0));
  if (ux == 0) return vx == 0 && ((uy > 0 && vy > 0) || (uy < 0 && vy < 0));
  constexpr std::uint64_t kSmall = std::uint64_t{1} << 31;
  auto small = [](std::int64_t v) { return static_cast<std::uint64_t>(v) + kSmall < 2 * kSmall; };
  if (small(ux) && small(uy) && small(vx) && small(vy)) [[likely]]
    return ux * vy == uy * vx && ux * vx + uy * vy > 0;
  return continues_line_wide(ux, uy, vx, vy);
}

// The first line of a path: the pending move is written now; a line to the point of the move
// becomes the short horizontal dash that stands for a dot, starting left of the point.
[[gnu::noinline]] void start_path(PdfState* p, float fx, float fy, std::int64_t kx, std::int64_t ky) {
  const bool same = fx == p->xlast && fy == p->ylast;
  const std::int64_t mx = same ? numout::fixed_units<2>(p->xlast - kDash) : numout::fixed_units<2>(p->xlast);
  const std::int64_t my = numout::fixed_units<2>(p->ylast);
  char text[2 * numout::kMaxChars + 8];
  char* q = numout::fixed_from_units<2>(text, mx);
  *q++ = ' ';
  q = numout::fixed_from_units<2>(q, my);
  q = numout::text(q, " m\n");
  qqpdfbuf(p, text, q - text);
  p->kxdone = mx;
  p->kydone = my;
  p->lpath = 1;
  p->lpend = 1;
  p->xlast = fx;
  p->ylast = fy;
  p->kxlast = same ? numout::fixed_units<2>(fx + kDash) : kx;
  p->kylast = ky;
  p->ipath = 2;
}

// A line to (x, y). Inside a path, a point that prints as the last point adds a segment of no
// length and is left out (the coordinates have two decimals, so a dense curve repeats many of
// them). The last point of a path is held back, and a point that it lies on the way to
// (exactly, in the printed digits) takes its place: a dense curve prints each of its straight
// runs as one segment. Each coordinate is rounded once (kx, ky: fx and fy in hundredths), and the
// held point is written from those digits.
void line_to(PdfState* p, float fx, float fy, std::int64_t kx, std::int64_t ky) {
  if (p->ipath != 2) {
    start_path(p, fx, fy, kx, ky);
    return;
  }
  if ((fx == p->xlast && fy == p->ylast) || (kx == p->kxlast && ky == p->kylast)) return;
  if (p->lpend && !continues_line(p->kxdone, p->kydone, p->kxlast, p->kylast, kx, ky)) put_held_point(p);
  p->lpend = 1;
  p->xlast = fx;
  p->ylast = fy;
  p->kxlast = kx;
  p->kylast = ky;
}

void line_to(PdfState* p, real x, real y) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  line_to(p, fx, fy, numout::fixed_units<2>(fx), numout::fixed_units<2>(fy));
}

// line_to of m points (fx, fy, and each in hundredths as a unit pair), with the path's state in
// registers while the path is being drawn. There the last point's hundredths are those of its
// float (only a dot's start holds the dash's end instead), so a point prints as the last one
// exactly when its pair equals the last one's.
void line_run(PdfState* p, const float* fx, const float* fy, const std::uint64_t* pk, int m) {
  int i = 0;
  auto consistent = [p] {
    return p->ipath == 2 && p->kxlast == numout::fixed_units<2>(p->xlast) && p->kylast == numout::fixed_units<2>(p->ylast);
  };
  for (; i < m && !consistent(); ++i) line_to(p, fx[i], fy[i], numout::unit_pair_x(pk[i]), numout::unit_pair_y(pk[i]));
  if (i == m) return;
  std::int64_t lx = p->kxlast, ly = p->kylast, dx = p->kxdone, dy = p->kydone;
  std::uint64_t last = numout::unit_pair(lx, ly);
  bool pend = p->lpend != 0;
  int moved = -1;  // the last point taken
  for (; i < m; ++i) {
    const std::uint64_t c = pk[i];
    if (c == last) continue;
    const std::int64_t cx = numout::unit_pair_x(c), cy = numout::unit_pair_y(c);
    if (pend && !continues_line(dx, dy, lx, ly, cx, cy)) {
      put_line_point(p, lx, ly);
      dx = lx;
      dy = ly;
    }
    pend = true;
    lx = cx;
    ly = cy;
    last = c;
    moved = i;
  }
  if (moved >= 0) {
    p->xlast = fx[moved];
    p->ylast = fy[moved];
  }
  p->kxlast = lx;
  p->kylast = ly;
  p->kxdone = dx;
  p->kydone = dy;
  p->lpend = pend ? 1 : 0;
}

void clip(PdfState* p, real x) {
  if (round_int(x) != 0) {
    if (p->lclip) {
      end_clip(p);
      put_state(p);
    }
    return;
  }
  if (p->lclip) {
    end_clip(p);
    put_state(p);
  }
  PdfText t;
  t.text("q\n");
  t.number(p->xclp1, 2).number(p->yclp1, 2).text(" m\n");
  t.number(p->xclp2, 2).number(p->yclp1, 2).text(" l\n");
  t.number(p->xclp2, 2).number(p->yclp2, 2).text(" l\n");
  t.number(p->xclp1, 2).number(p->yclp2, 2).text(" l\n");
  t.text("h W n\n").put(p);
  p->lclip = 1;
}

}  // namespace

void pdf_ensure_content(PdfState* p) {
  if (p->lstrm && !p->limage) return;
  if (p->lstrm) qqpdfadd(p, 5, 2);  // an image object left open is ended first
  qqpdfadd(p, 1, 1);
}

void pdf_end_text(PdfState* p) {
  if (!p->lbt) return;
  pdf_put(p, "ET\n");
  p->lbt = 0;
}

void pdf_end_path(PdfState* p) {
  p->lfill = 0;  // a fill broken off is stroked as a line
  if (!p->lpath) return;
  put_held_point(p);
  pdf_put(p, "S\n");
  p->lpath = 0;
  p->ipath = 3;
}

int pdf_colour_text(int red, int green, int blue, bool fill, char out[32]) {
  char* q = out;
  for (const int c : {red, green, blue}) {
    const int v = clamp(c, 0, 255);
    if (v == 0) {
      *q++ = '0';
    } else if (v == 255) {
      *q++ = '1';
    } else {
      q = numout::fixed(q, v / 255.0, 3);
    }
    *q++ = ' ';
  }
  q = numout::text(q, fill ? "rg\n" : "RG\n");
  *q = '\0';
  return static_cast<int>(q - out);
}

namespace {

// The document start of qqpdf1; a stream given is the file (the caller has created it), else the
// file is opened by its name. The stream is taken only on success.
void start_document(G_PLAKOR* g, const char* file, std::FILE* stream, int width, int height, int mode,
                    int rotate, int* status) {
  int dummy = 0;
  if (!status) status = &dummy;
  *status = 0;
  auto* p = static_cast<PdfState*>(g->ppdfst);
  if (!p) {
    p = static_cast<PdfState*>(std::calloc(1, sizeof(PdfState)));
    if (!p) {
      *status = -2;
      return;
    }
    g->ppdfst = p;
  }
  if (p->lopen) pdf_release_document(p);  // a document left open is given up
  std::FILE* f = nullptr;
  if (!(mode & 2)) {
    f = stream ? stream : file ? std::fopen(file, "wb") : nullptr;
    if (!f) {
      *status = -1;
      return;
    }
    std::setvbuf(f, nullptr, _IOFBF, 1 << 16);
  }
  *status = pdf_begin_document(p, f, width, height, mode, rotate);
  if (*status != 0 && f && !stream) std::fclose(f);
}

}  // namespace

bool pdf_release_document(PdfState* p) {
  bool ok = true;
  if (p->pfile) {
    pdf_flush_block(p);
    if (std::fflush(p->pfile) != 0 || std::ferror(p->pfile)) ok = false;
    if (std::fclose(p->pfile) != 0) ok = false;
    p->pfile = nullptr;
  }
  if (p->pstrm && p->pstrm != p->pctnt) std::free(p->pstrm);
  p->pstrm = nullptr;
  std::free(p->pctnt);
  p->pctnt = nullptr;
  std::free(p->pzip);
  p->pzip = nullptr;
  p->mxzip = 0;
  std::free(p->pblk);
  p->pblk = nullptr;
  p->nblk = 0;
  pdf_free_bookmarks(p);
  qqpdfobj(p, -2, 0);
  p->lstrm = p->lbuf = p->limage = p->lopen = 0;
  return ok;
}

int pdf_begin_document(PdfState* p, std::FILE* file, int width, int height, int mode, int rotate) {
  p->lover = 0;
  p->lclip = 0;
  p->lcomp = p->lbuf = static_cast<unsigned char>(mode & 1);
  p->lfull = 0;
  p->lmem = static_cast<unsigned char>((mode >> 1) & 1);
  p->lrot = rotate != 0;
  for (int i = 0; i < 3; ++i) p->ifclr[i] = p->isclr[i] = -1;
  p->nimg = p->nform = 0;
  p->npage = 1;
  p->imask = 0;
  p->lwerr = p->lnomem = 0;
  p->limgok = 0;
  if (qqpdfobj(p, -1, 0) != 0) return -2;
  if (p->lmem) {
    std::free(p->pmem);
    p->nmem = 0;
    p->mxmem = 0;
    p->pmem = static_cast<unsigned char*>(std::malloc(kPdfMemoryStep));
    if (!p->pmem) {
      qqpdfobj(p, -2, 0);
      return -2;
    }
    p->mxmem = kPdfMemoryStep;
  } else {
    p->pfile = file;
    if (!p->pfile) {
      qqpdfobj(p, -2, 0);
      return -1;
    }
    std::free(p->pblk);  // without it the bytes go to the stream one piece at a time
    p->pblk = static_cast<unsigned char*>(std::malloc(kPdfFileBlock));
    p->nblk = 0;
  }
  p->nmedw = width > 0 ? width : 1;
  p->nmedh = height > 0 ? height : 1;
  p->nbytes = 0;
  p->ipgobj = 1;
  p->ncont = 0;
  p->ltext = p->lpath = p->lbt = 0;
  p->lfill = p->lwfill = 0;
  std::memset(p->lfont, 0, sizeof p->lfont);
  p->ipath = 3;
  p->lpend = 0;
  p->xlast = p->ylast = 0;
  p->nmark = 0;
  p->xwidth = kDefaultWidth;
  p->icap = kDefaultCap;
  p->ijoin = kDefaultJoin;
  p->xmiter = 10;
  p->lmiter = 0;
  p->lopen = 1;
  pdf_put(p, "%PDF-1.3\n");
  qqpdfadd(p, 1, 1);
  pdf_put(p, "0.709 w\n");
  pdf_put(p, "2 J\n");
  pdf_put(p, "2 j\n");
  return 0;
}

void qqpdf1(G_PLAKOR* g, const char* file, int width, int height, int mode, int rotate, int* status) {
  start_document(g, file, nullptr, width, height, mode, rotate, status);
}

void pdf_start_stream(G_PLAKOR* g, std::FILE* stream, int width, int height, int mode, int rotate, int* status) {
  start_document(g, nullptr, stream, width, height, mode & ~2, rotate, status);
}

namespace {

// The operations of qqpdf2.
void end_document(G_PLAKOR* g, PdfState* p) {
  end_page(p);
  qqpdfadd(p, 4, 0);
  const bool wrote = pdf_release_document(p) && !p->lwerr;
  if (!wrote) warnin(g, 36);
  if (p->lnomem) warnin(g, 53);
}

// True when a move to (x, y) goes to where the open stroked path stands: the last point given
// and, in the printed digits, the last point of the path (not the end of a dot's dash). The path
// then goes on, as the pen path's buffer restarts each 100 points at the point it ended on.
bool continues_path(const PdfState* p, real x, real y) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  return p->lpath && p->ipath == 2 && fx == p->xlast && fy == p->ylast && numout::fixed_units<2>(fx) == p->kxlast &&
         numout::fixed_units<2>(fy) == p->kylast;
}

// A move that starts a new path at (x, y), written with its first line.
void start_polygon(PdfState* p, real x, real y) {
  p->xlast = static_cast<float>(x);
  p->ylast = static_cast<float>(y);
  p->ipath = 3;
}

void move_to(PdfState* p, real x, real y) {
  if (!continues_path(p, x, y)) start_polygon(p, x, y);
}

void new_page(PdfState* p) {
  end_page(p);
  ++p->npage;
  p->ncont = 0;
  p->ipgobj = p->nobj;
  qqpdfadd(p, 1, 1);
  put_state(p);  // a page starts from the default graphics state
}

// Filled areas that meet leave a hairline seam in viewers that smooth the edges of fills (each
// covers a part of the pixels of the shared edge, and the page shows through what is left), so
// a fill strokes its outline too, in the fill colour and half a point wide: neighbours overlap
// by a pixel at 72 dpi and more at finer resolutions, and an area grows by a quarter point
// (0.09 mm) around (the thinnest line, width 0, leaves dots where corners meet). The width stays
// in force over a run of fills; the line width comes back when a line begins.
constexpr const char* kFillOutline = "0.5 w\n";

void outline_width(PdfState* p) {
  if (p->lwfill) return;
  pdf_put(p, kFillOutline);
  p->lwfill = 1;
}

void line_width_back(PdfState* p) {
  if (!p->lwfill) return;
  PdfText().number(p->xwidth, 3).text(" w\n").put(p);
  p->lwfill = 0;
}

bool same_colours(const PdfState* p) {
  return p->ifclr[0] == p->isclr[0] && p->ifclr[1] == p->isclr[1] && p->ifclr[2] == p->isclr[2];
}

void begin_fill(PdfState* p) {
  p->lfill = 1;
  if (same_colours(p)) outline_width(p);
}

// Closes and fills the path (even-odd), stroking it as well where the stroke colour is the
// fill's.
void fill_path(PdfState* p) {
  put_held_point(p);
  if (p->lpath) pdf_put(p, p->lwfill && p->lfill && same_colours(p) ? "h\nB*\n" : "h\nf*\n");
  p->lpath = 0;
  p->ipath = 3;
  p->lfill = 0;
}

void line_width(PdfState* p, real x) {
  p->xwidth = static_cast<float>(x);
  PdfText().number(p->xwidth, 3).text(" w\n").put(p);
  p->lwfill = 0;
}

void line_join(PdfState* p, real x) {
  p->ijoin = clamp(round_int(x), 0, 2);
  PdfText().integer(p->ijoin).text(" j\n").put(p);
}

void line_cap(PdfState* p, real x) {
  p->icap = clamp(round_int(x), 0, 2);
  PdfText().integer(p->icap).text(" J\n").put(p);
}

void miter_limit(PdfState* p, real x) {
  p->xmiter = x >= 1 ? static_cast<float>(x) : 1.0f;  // PDF needs a limit of at least 1
  p->lmiter = 1;
  PdfText().number(p->xmiter, 3).text(" M\n").put(p);
}

void begin_image(PdfState* p, real x, real y) {
  if (p->lstrm && p->limage) qqpdfadd(p, 5, 2);
  qqpdfadd(p, 1, 2);
  const double w = x, h = y;
  const bool fits = w >= 1 && h >= 1 && w * h * 3 <= static_cast<double>(kPdfMaxImageBytes);
  p->limgok = fits;
  if (fits) {
    p->nimgw = static_cast<int>(w);
    p->nimgh = static_cast<int>(h);
    qqpdfadd(p, 5, 1);
  } else {
    qqpdfadd(p, 1, 1);  // no image: the page goes on
  }
}

void end_image(PdfState* p) {
  pdf_ensure_content(p);
  pdf_put(p, "q\n");
}

void translate(PdfState* p, real x, real y) { PdfText().text("1 0 0 1").number(x, 2).number(y, 2).text(" cm\n").put(p); }

void rotate(PdfState* p) { pdf_put(p, "0 1 -1 0 0 0 cm\n"); }

void place_image(PdfState* p, real x, real y) {
  PdfText t;
  t.number(x, 2).text(" 0 0").number(y, 2).text(" 0 0 cm\n");
  if (p->limgok && p->nimg > 0) t.text("/Image").tight(p->nimg).text(" Do\n");
  t.text("Q\n").put(p);
}

}  // namespace

void qqpdf2(G_PLAKOR* g, real x, real y, int code) {
  PdfState* p = open_state(g);
  if (!p) return;
  if (code != kPdfImageBegin && code != kPdfImageEnd) pdf_ensure_content(p);
  pdf_end_text(p);
  if (p->lpath && code != kPdfLineTo && code != kPdfFill && !(code == kPdfMoveTo && continues_path(p, x, y)))
    pdf_end_path(p);
  // A line (not the outline of a fill) is drawn in the line width.
  if ((code == kPdfMoveTo || (code == kPdfLineTo && p->ipath != 2)) && !p->lfill) line_width_back(p);
  switch (code) {
    case kPdfEnd: end_document(g, p); break;
    case kPdfLineTo: line_to(p, x, y); break;
    case kPdfMoveTo: move_to(p, x, y); break;
    case kPdfPolygonMove:
      begin_fill(p);
      start_polygon(p, x, y);
      break;
    case kPdfNewPage: new_page(p); break;
    case kPdfFill: fill_path(p); break;
    case kPdfLineWidth: line_width(p, x); break;
    case kPdfLineJoin: line_join(p, x); break;
    case kPdfLineCap: line_cap(p, x); break;
    case kPdfMiterLimit: miter_limit(p, x); break;
    case kPdfImageBegin: begin_image(p, x, y); break;
    case kPdfImageEnd: end_image(p); break;
    case kPdfTranslate: translate(p, x, y); break;
    case kPdfRotate: rotate(p); break;
    case kPdfImagePlace: place_image(p, x, y); break;
    case kPdfImageMask: p->imask = round_int(x) != 0; break;
    case kPdfClipFirst:
      p->xclp1 = static_cast<float>(x);
      p->yclp1 = static_cast<float>(y);
      break;
    case kPdfClipSecond:
      p->xclp2 = static_cast<float>(x);
      p->yclp2 = static_cast<float>(y);
      break;
    case kPdfClip: clip(p, x); break;
    default: break;
  }
}

void pdfpnt_run(G_PLAKOR* g, const real* x, const real* y, int n) {
  PdfState* p = open_state(g);
  if (!p || n <= 0) return;
  pdf_ensure_content(p);
  pdf_end_text(p);
  if (p->ipath != 2 && !p->lfill) line_width_back(p);
  // The page turn of page_device, in its arithmetic, a block at a time: the points as the
  // writer keeps them (float) and in printed hundredths.
  const real s = g->xscf;
  const bool landscape = psc_landscape(g);
  const real h = static_cast<real>(g->nyres);
  constexpr int kBlock = 128;
  float fx[kBlock], fy[kBlock];
  std::uint64_t pk[kBlock];
  for (int at = 0; at < n; at += kBlock) {
    const int m = n - at < kBlock ? n - at : kBlock;
    for (int i = 0; i < m; ++i) {
      const real px = landscape ? y[at + i] * s : x[at + i] * s;
      const real py = landscape ? x[at + i] * s : (h - y[at + i]) * s;
      fx[i] = static_cast<float>(px);
      fy[i] = static_cast<float>(py);
    }
    if (numout::fixed_unit_pairs<2>(fx, fy, m, pk)) {
      line_run(p, fx, fy, pk, m);
    } else {  // hundredths beyond a pair (or NaN): one point at a time
      for (int i = 0; i < m; ++i) line_to(p, fx[i], fy[i], numout::fixed_units<2>(fx[i]), numout::fixed_units<2>(fy[i]));
    }
  }
}

void qqpdf3(G_PLAKOR* g, int red, int green, int blue, int fill) {
  PdfState* p = open_state(g);
  if (!p) return;
  pdf_ensure_content(p);
  pdf_end_path(p);
  pdf_end_text(p);
  int* store = fill == 1 ? p->ifclr : p->isclr;
  store[0] = clamp(red, 0, 255);
  store[1] = clamp(green, 0, 255);
  store[2] = clamp(blue, 0, 255);
  put_colour(p, store, fill == 1);
}

void pdf_fill_as_stroke(G_PLAKOR* g) {
  PdfState* p = open_state(g);
  if (!p || p->isclr[0] < 0) return;
  if (p->ifclr[0] == p->isclr[0] && p->ifclr[1] == p->isclr[1] && p->ifclr[2] == p->isclr[2]) return;
  qqpdf3(g, p->isclr[0], p->isclr[1], p->isclr[2], 1);
}

void qqpdf4(G_PLAKOR* g, real x, real y, real w, real h, bool alone) {
  PdfState* p = open_state(g);
  if (!p) return;
  pdf_ensure_content(p);
  pdf_end_path(p);  // a rectangle inside an open path would fill the path
  pdf_end_text(p);
  double dx = x, dy = y, dw = w, dh = h;
  if (dw > -0.01 && dw < 0.01) {
    dw = 0.708;
    dx -= 0.354;
  }
  if (dh > -0.01 && dh < 0.01) {
    dh = 0.708;
    dy -= 0.354;
  }
  if (alone) {
    PdfText().number(dx, 2).number(dy, 2).number(dw, 2).number(dh, 2).text(" re\n").text("f\n").put(p);
    return;
  }
  // The outline stroked too (fill_path): in the graphics state of the moment when the stroke
  // colour is the fill's, else in a state of its own that takes the fill colour for the stroke.
  const bool own = !same_colours(p);
  if (own) {
    pdf_put(p, "q\n");
    char text[32];
    const int k = pdf_colour_text(p->ifclr[0], p->ifclr[1], p->ifclr[2], false, text);
    qqpdfbuf(p, text, k);
    pdf_put(p, kFillOutline);
  } else {
    outline_width(p);
  }
  PdfText().number(dx, 2).number(dy, 2).number(dw, 2).number(dh, 2).text(" re\n").text(own ? "B\nQ\n" : "B\n").put(p);
}

void qqpdf6(G_PLAKOR* g, void* buf, int size, int* result) {
  int dummy = 0;
  if (!result) result = &dummy;
  auto* p = static_cast<PdfState*>(g->ppdfst);
  if (!p || p->lopen || !p->lmem) {
    *result = -2;
    return;
  }
  if (size == 0 && !p->lover) {
    *result = p->pmem && p->nmem > 0 ? static_cast<int>(p->nmem) : -2;
    return;
  }
  if (p->lover) {
    *result = -1;
    return;
  }
  if (!p->pmem || p->nmem == 0) {
    *result = -2;
    return;
  }
  if (!buf || size < 0 || static_cast<std::size_t>(size) < p->nmem) {
    *result = -3;
    return;
  }
  std::memcpy(buf, p->pmem, p->nmem);
  *result = static_cast<int>(p->nmem);
  std::free(p->pmem);
  p->pmem = nullptr;
  p->nmem = 0;
  p->mxmem = 0;
}

void qqpfree(G_PLAKOR* g) {
  auto* p = static_cast<PdfState*>(g->ppdfst);
  if (!p) return;
  pdf_release_document(p);
  std::free(p->pmem);
  std::free(p);
  g->ppdfst = nullptr;
}

}  // namespace plk
