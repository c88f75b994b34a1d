// The operations tables of the writer families (dispatch/device_ops.hpp, whose named operations
// look in them). They stand with the plot cycle because each family's operations reach across the
// library: the writers, the window layer (which takes its settings as window options) and the
// memory image, the fills and boxes of pen/areas.cpp, the characters of the standard fonts in
// text/, and the routines of a new page.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/colour_numbers.hpp"
#include "core/messages.hpp"
#include "devices/cgm.hpp"
#include "devices/gkspak.hpp"
#include "devices/hpgl.hpp"
#include "devices/ipe.hpp"
#include "devices/java_applet.hpp"
#include "devices/line_buffer.hpp"
#include "devices/pdf.hpp"
#include "devices/postscript.hpp"
#include "devices/svg.hpp"
#include "devices/wmf_emf.hpp"
#include "dispatch/device_ops.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/attributes.hpp"
#include "generated/bodies/figures.hpp"
#include "generated/bodies/line_width.hpp"
#include "generated/bodies/plot.hpp"
#include "images/image_writers.hpp"
#include "pen/areas.hpp"
#include "pen/pen_path.hpp"
#include "raster/memory_image.hpp"
#include "text/device_fonts.hpp"
#include "windows/window_layer.hpp"

namespace plk {

namespace {

// ---- the window layer: screens and the memory image, and the clipping of WMF and EMF ----------

// The four edges in device units to the window layer, then the clipping mode.
void window_rectangle(G_PLAKOR* g, int a, int b, int c, int d, int mode) {
  window_option(g, kWinClipLeft, a);
  window_option(g, kWinClipTop, b);
  window_option(g, kWinClipRight, c);
  window_option(g, kWinClipBottom, d);
  window_option(g, kWinClipMode, mode);
}

void window_line_width(G_PLAKOR* g, double, int n, bool) {
  int px = 1;
  if (g->ihwlin && g->ihwcop) {
    const long long v = static_cast<long long>(g->xscf * n + 0.5);
    px = v < 1 ? 1 : v > 32000 ? 32000 : static_cast<int>(v);
    g->nlinwd = -n;
  }
  window_option(g, kWinLineWidth, px);
}

void window_line_end(G_PLAKOR* g, int value, bool cap) {
  if (g->ihwcop) window_option(g, cap ? kWinLineCap : kWinLineJoin, value);
  if (g->nlinwd < 0) call::linwid(g, -g->nlinwd);
}

void window_clip(G_PLAKOR* g, int x1, int y1, int x2, int y2, int mode) {
  const double s = g->xscf;
  if (g->ipgmod == 1)
    window_rectangle(g, jqqdev(y1 * s), jqqdev((static_cast<double>(g->nxres) - x1) * s), jqqdev(y2 * s),
                     jqqdev((static_cast<double>(g->nxres) - x2) * s), mode);
  else
    window_rectangle(g, jqqdev(x1 * s), jqqdev(y1 * s), jqqdev(x2 * s), jqqdev(y2 * s), mode);
}

// Pixel edges with one pixel of grace inside an axis window that has none of its own.
void window_clip_window(G_PLAKOR* g, int mode) {
  const int e = mode == 0 && g->ngrcsv == -1 ? 1 : 0;
  const double s = g->xscf;
  auto lo = [s, e](double v) { return jqqdev((v - e) * s) + e; };
  auto hi = [s, e](double v) { return jqqdev((v + e) * s) - e; };
  if (g->ipgmod == 1) {
    const double w = g->nxres;
    window_rectangle(g, lo(g->nyclip), jqqdev((w - g->nxclip + e) * s) + e, hi(g->nvclip),
                     jqqdev((w - g->nuclip - e) * s) - e, mode);
  } else {
    window_rectangle(g, lo(g->nxclip), lo(g->nyclip), hi(g->nuclip), hi(g->nvclip), mode);
  }
}

// The clip window as the clipping rectangle of the device's own clipping.
void clip_to_window(G_PLAKOR* g, int mode) { qqhwclp(g, g->nxclip, g->nyclip, g->nuclip, g->nvclip, mode); }

// The console's new page erases it.
void erase_page(G_PLAKOR* g) { call::erase(g); }

// A window shows its page until the user goes on (not in the modes NONE and NOHO), then erases it.
void window_new_page(G_PLAKOR* g) {
  if (g->iwinmd != 2 && g->iwinmd != 3) qqwnpg(g);
  call::erase(g);
}

int window_finish(G_PLAKOR* g) {
  qqwfin(g, g->iwinmd + 10 * (g->iwinmd == 4 ? g->iwinsc : g->ikeyop));
  return 0;
}

void window_erase(G_PLAKOR* g) {
  qqwclr(g, 0);
  qqwers(g);
  qqwclr(g, g->ncolr);
}

void window_palette(G_PLAKOR* g) { qqwvlt(g, g->nclrtb, g->ivlt); }
// The memory image of the raster devices and of image output.
void memory_palette(G_PLAKOR* g) { qqvvlt(g, g->nclrtb, g->ivlt); }

void memory_start(G_PLAKOR* g) {
  // PPM files are always RGB: the image is RGBA, as the colour depth of 24 says.
  const bool rgb = device_can(g, Ability::kTrueColourOnly) || g->imagfm == 1;
  const int file = device_row(g->ndev).image_file;
  int status = 0;
  // An image that its file could not hold is refused before its memory is taken.
  if (file != 0 && !image_file_fits(file, g->nwwind, g->nhwind, rgb, image_file_options(g, file)))
    status = 1;
  else
    qqvini(g, g->nxres, g->nyres, &g->nwwind, &g->nhwind, g->iwind, g->inoers, rgb ? 1 : g->imagfm, &status);
  if (status != 0) {
    warnin(g, 53);
    g->nlev = 0;
  }
}

int memory_finish(G_PLAKOR* g) {
  const int file = device_row(g->ndev).image_file;
  if (file == 0) {  // the image stays in memory: no file to name
    qqvfin(g);
    return 0;
  }
  flush_lines(g);
  // A file the writer could not complete was reported: it is removed without a second warning,
  // so that no empty or cut image stays behind.
  if (qqrfil(g, g->nub, g->cfil, file) != 0)
    abandon_plot_file(g);
  else
    close_plot_file(g);
  qqvfin(g);
  return 1;
}

// ---- PostScript and PDF ----------------------------------------------------------------------

// The line width in PostScript device units: 5 (0.25 mm) without device widths.
double page_width(G_PLAKOR* g, double w, int n, bool real_width) {
  double dw = 5;
  if (g->ihwlin) {
    dw = real_width && w < 0.99 ? w * 5 : (2 * w > 5 ? 2 * w : 5);
    g->nlinwd = -n;
  }
  return dw;
}

// The miter limit's base: the line width in device units, at least 5.
double miter_base(const G_PLAKOR* g) {
  const double w = 2.0 * std::abs(g->nlinwd);
  return w < 5 ? 5 : w;
}

void postscript_line_width(G_PLAKOR* g, double w, int n, bool real_width) {
  psc_line_width(g, page_width(g, w, n, real_width) * g->xsclfc);
  if (g->ilinjn == 0) call::lnmlt(g, g->xlinml);
}

void pdf_line_width_op(G_PLAKOR* g, double w, int n, bool real_width) {
  pdf_line_width(g, page_width(g, w, n, real_width));
  if (real_width && g->ilinjn == 0) call::lnmlt(g, g->xlinml);
}

void postscript_line_end(G_PLAKOR* g, int value, bool cap) {
  psc_line_end(g, value, cap);
  if (!cap && value == 0) call::lnmlt(g, g->xlinml);  // a sharp join needs its limit
}

void pdf_line_end_op(G_PLAKOR* g, int value, bool cap) {
  pdf_line_end(g, value, cap);
  if (!cap && value == 0) call::lnmlt(g, g->xlinml);
}

void postscript_miter_limit(G_PLAKOR* g, real limit) { psc_miter_limit(g, miter_base(g) * limit); }
void pdf_miter_limit_op(G_PLAKOR* g, real limit) { pdf_miter_limit(g, miter_base(g), limit); }

void postscript_text_size(G_PLAKOR* g) {
  const int cap = g->ipsspc > 0 ? g->ipsspc : 683;  // Times-Roman's when no font said
  psc_font_size(g, g->cpsf, g->nhchar * static_cast<double>(g->xscf) * 72 / 254 * 1000 / cap * 0.5, g->xcwth);
}

void postscript_sector(G_PLAKOR* g, double cx, double cy, double r1, double r2, double a1, double a2, int colour) {
  qqstrk(g);
  int r, gr, b;
  colour_rgb(g, colour, &r, &gr, &b);
  psc_sector(g, cx, cy, r1, r2, a1, a2, r, gr, b);
}

// The new page in colour 0 unless the plot runs in reverse mode (the device's own erase).
void fill_page(G_PLAKOR* g) { call::recfll(g, 0, 0, g->nxres + 1, g->nyres + 1, 0); }

// A page without a background of its own is erased; the others are filled in colour 0.
void postscript_new_page(G_PLAKOR* g) {
  g->iflgco = 1;
  const bool erase = !device_can(g, Ability::kBackground) || g->inoers == 2;
  psc_page_break(g, erase);
  if (!erase) fill_page(g);
  psc_line_state(g);
  g->iflgco = 0;
  qqsclr(g, g->ncolr);
}

void pdf_new_page(G_PLAKOR* g) {
  g->iflgco = 1;
  pdfpnt(g, 0, 0, kPdfNewPage);
  if (g->inoers != 2) fill_page(g);
  pdf_line_end(g, g->ilinjn, false);
  pdf_line_end(g, g->ilincp, true);
  pdf_line_width(g, page_line_width(g));
  g->iflgco = 0;
  qqsclr(g, g->ncolr);
}

int pdf_finish(G_PLAKOR* g) {
  qqpdf2(g, 0, 0, kPdfEnd);
  return (g->ipdfmd & 2) ? 0 : 1;  // a document kept in memory leaves no file to name
}

// ---- the metafiles and plotters ------------------------------------------------------------

// A finish that leaves its plot file for the protocol to name.
template <void (*trailer)(G_PLAKOR*)>
int file_finish(G_PLAKOR* g) {
  trailer(g);
  return 1;
}

// The metafiles' end: the pen back at the origin, then the writer's trailer.
template <void (*trailer)(G_PLAKOR*)>
int metafile_finish(G_PLAKOR* g) {
  qqmove(g, 0, 0);
  trailer(g);
  return 1;
}

// ---- WMF and EMF ------------------------------------------------------------------------------

// The pen width for the line width w (n its rounded value; real_width: a real width of penwid):
// nwmflw, and a new pen in the current colour; nlinwd = -n when the device draws the width.
// WMF and EMF each have a rule of their own.
void wmf_line_width(G_PLAKOR* g, double w, int n, bool real_width) {
  const double s = g->xscf;
  g->nwmflw = static_cast<int>(!g->ihwlin || w < 3 ? s * 2.5 : s * w);
  if (real_width && g->ihwlin && w < 0.99) g->nwmflw = static_cast<int>(w * s * 2.5);
  qqsclr(g, g->ncolr);  // a new pen of the width
  if (g->ihwlin) g->nlinwd = -n;
}

void emf_line_width(G_PLAKOR* g, double, int n, bool real_width) {
  if (!g->ihwlin || !g->ihwcop) {
    g->nwmflw = 1;
    return;
  }
  const int v = static_cast<int>(g->xscf * n + (real_width ? 0.5 : 0));
  g->nwmflw = v < 1 ? 1 : v;
  qqsclr(g, g->ncolr);
  g->nlinwd = -n;
}

// ---- SVG ------------------------------------------------------------------------------------

void svg_start(G_PLAKOR* g) {
  // The background box covers the whole page: one of the header's width and height minus one
  // leaves the last column and row of pixels unpainted.
  qqsvg2(g, static_cast<real>(g->nwwind - 1), static_cast<real>(g->nhwind - 1), kSvgStart);
  if (g->inoers != 2) qqsvg4(g, 0, 0, static_cast<real>(g->nwwind), static_cast<real>(g->nhwind), 0, 0, 0);
}

// The stroke width in device units, the integer or the real width; 1 without device widths.
void svg_line_width(G_PLAKOR* g, double w, int n, bool real_width) {
  double sw = 1;
  if (g->ihwlin) {
    sw = real_width ? w : n;
    g->nlinwd = -n;
  }
  qqsvg2(g, static_cast<real>(sw), 0, kSvgLineWidth);
}

void svg_text_size(G_PLAKOR* g) {
  qqsvg2(g, 0, 0, kSvgFlush);
  qqsvg1(g, 0);
}

// ---- the tables -----------------------------------------------------------------------------

// Families without an operation of their own: numbers between the ranges.
constexpr DeviceOps kNoOps{};

constexpr DeviceOps kWindowOps{
    .finish = window_finish,
    .new_page = window_new_page,
    .erase = window_erase,
    .palette = window_palette,
    .line_width = window_line_width,
    .line_end = window_line_end,
    .clip = window_clip,
    .clip_window = window_clip_window,
    .fill = shapes::window_fill,
    .box = shapes::window_box,
    .symbol = qqwsym,
};

constexpr DeviceOps kConsoleOps{.new_page = erase_page};

constexpr DeviceOps kGkspakOps{.start = gksini, .finish = metafile_finish<gksfin>, .box = shapes::line_box};

constexpr DeviceOps kCgmOps{
    .start = [](G_PLAKOR* g) { inicgm(g, 1); },
    .finish = metafile_finish<cgmfin>,
    .new_page = [](G_PLAKOR* g) { inicgm(g, 2); },
    .box = shapes::line_box,
};

constexpr DeviceOps kWmfOps{
    .start = [](G_PLAKOR* g) { wmfini(g, false); },
    .finish = metafile_finish<qqwmf2>,
    .line_width = wmf_line_width,
    .line_end = window_line_end,
    .clip = window_clip,
    .clip_window = clip_to_window,
    .fill = shapes::wmf_fill,
    .box = shapes::wmf_box,
};

// EMF: the operations of WMF but its start, pen width and fill.
constexpr DeviceOps kEmfOps = [] {
  DeviceOps ops = kWmfOps;
  ops.start = [](G_PLAKOR* g) { wmfini(g, true); };
  ops.line_width = emf_line_width;
  ops.fill = shapes::emf_fill;
  return ops;
}();

constexpr DeviceOps kHpglOps{
    .start = hpgini,
    .finish = file_finish<hpgfin>,
    .box = shapes::line_box,
};

constexpr DeviceOps kPostScriptOps{
    .start = [](G_PLAKOR* g) { inipsc(g, g->nub, 0); },
    .finish = [](G_PLAKOR* g) {
      inipsc(g, g->nub, 1);
      return 1;
    },
    .new_page = postscript_new_page,
    .palette = memory_palette,
    .line_width = postscript_line_width,
    .line_end = postscript_line_end,
    .miter_limit = postscript_miter_limit,
    .clip = psc_clip,
    .clip_window = clip_to_window,
    .fill = shapes::postscript_fill,
    .box = shapes::postscript_box,
    .sector = postscript_sector,
    .define_font = psc_define_font,
    .font_char = pschar,
    .text_size = postscript_text_size,
};

constexpr DeviceOps kPdfOps{
    .start = pdf_start_plot,
    .finish = pdf_finish,
    .new_page = pdf_new_page,
    .palette = memory_palette,
    .line_width = pdf_line_width_op,
    .line_end = pdf_line_end_op,
    .miter_limit = pdf_miter_limit_op,
    .clip = pdf_clip,
    .clip_window = clip_to_window,
    .fill = shapes::pdf_fill,
    .box = shapes::pdf_box,
    .font_char = pdf_font_char,
};

constexpr DeviceOps kMemoryImageOps{
    .start = memory_start,
    .finish = memory_finish,
    .erase = qqvers,
    .palette = memory_palette,
    .line_width = window_line_width,
    .line_end = window_line_end,
    .clip = window_clip,
    .clip_window = window_clip_window,
    .fill = shapes::memory_fill,
    .box = shapes::memory_box,
    .symbol = qqvsym,
};

constexpr DeviceOps kJavaOps{
    .start = jvaini,
    .finish = file_finish<jvafin>,
    .erase = jvaers,
    .box = shapes::java_box,
};

constexpr DeviceOps kSvgOps{
    .start = svg_start,
    .finish = [](G_PLAKOR* g) {
      qqsvg2(g, 0, 0, kSvgEnd);
      return 1;
    },
    .line_width = svg_line_width,
    .fill = shapes::svg_fill,
    .box = shapes::svg_box,
    .font_char = qqsvg5,
    .text_size = svg_text_size,
};

constexpr DeviceOps kIpeOps{
    .start = [](G_PLAKOR* g) { qqipe2(g, 0, 0, kIpeStart); },
    .finish = [](G_PLAKOR* g) {
      qqipe2(g, 0, 0, kIpeEnd);
      return 1;
    },
    .new_page = ipe_new_page,
    .line_width = ipe_line_width,
    .fill = shapes::ipe_fill,
    .box = shapes::ipe_box,
    .font_char = qqipe5,
};

}  // namespace

// In the order of DeviceFamily.
constexpr const DeviceOps* const kFamilyOps[kFamilyCount] = {
    &kNoOps,   &kWindowOps,     &kConsoleOps,     &kGkspakOps, &kCgmOps, &kWmfOps, &kEmfOps,
    &kHpglOps, &kPostScriptOps, &kPdfOps,         &kMemoryImageOps, &kJavaOps, &kSvgOps, &kIpeOps,
};
static_assert(static_cast<int>(DeviceFamily::kIpeFile) == kFamilyCount - 1);

}  // namespace plk
