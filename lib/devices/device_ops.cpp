// The device operations of the settings and the plot cycle. Each tests the device number by
// ranges and calls the writer of that device directly; a device without the operation does
// nothing. The window layer takes its settings as window options.
#include "devices/device_ops.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/messages.hpp"
#include "devices/cgm.hpp"
#include "devices/device_numbers.hpp"
#include "devices/dispatch.hpp"
#include "devices/gkspak.hpp"
#include "devices/hpgl.hpp"
#include "devices/ipe.hpp"
#include "devices/java_applet.hpp"
#include "devices/line_buffer.hpp"
#include "devices/pdf.hpp"
#include "devices/plot_cycle.hpp"
#include "devices/postscript.hpp"
#include "devices/svg.hpp"
#include "devices/wmf_emf.hpp"
#include "generated/bodies/attributes.hpp"
#include "generated/bodies/line_width.hpp"
#include "pen/pen_path.hpp"
#include "raster/memory_image.hpp"
#include "windows/window_layer.hpp"

namespace plk {

namespace {

bool is_wmf_or_emf(int d) { return d == kWmf || d == kEmf; }

// The four edges in device units to the window layer, then the clipping mode.
void window_rectangle(G_PLAKOR* g, int a, int b, int c, int d, int mode) {
  window_option(g, kWinClipLeft, a);
  window_option(g, kWinClipTop, b);
  window_option(g, kWinClipRight, c);
  window_option(g, kWinClipBottom, d);
  window_option(g, kWinClipMode, mode);
}

}  // namespace

void device_text_size(G_PLAKOR* g) {
  const int d = g->ndev;
  if (d == kSvg) {
    qqsvg2(g, 0, 0, kSvgFlush);
    qqsvg1(g, 0);
  } else if (is_postscript(d)) {
    const int cap = g->ipsspc > 0 ? g->ipsspc : 683;  // Times-Roman's when no font said
    psc_font_size(g, g->cpsf, g->nhchar * static_cast<double>(g->xscf) * 72 / 254 * 1000 / cap * 0.5, g->xcwth);
  }
}

void device_line_width(G_PLAKOR* g, double w, bool real_width) {
  const int d = g->ndev;
  const int n = static_cast<int>(std::lround(w)) < 1 ? 1 : static_cast<int>(std::lround(w));
  if (is_pixel_device(d)) {
    int px = 1;
    if (g->ihwlin && g->ihwcop) {
      const long long v = static_cast<long long>(g->xscf * n + 0.5);
      px = v < 1 ? 1 : v > 32000 ? 32000 : static_cast<int>(v);
      g->nlinwd = -n;
    }
    window_option(g, kWinLineWidth, px);
  } else if (is_postscript_family(d)) {
    // In PostScript device units: 5 (0.25 mm) without device widths.
    double dw = 5;
    if (g->ihwlin) {
      dw = real_width && w < 0.99 ? w * 5 : (2 * w > 5 ? 2 * w : 5);
      g->nlinwd = -n;
    }
    if (d == kPdf) {
      pdf_line_width(g, dw);
      if (real_width && g->ilinjn == 0) call::lnmlt(g, g->xlinml);
    } else {
      psc_line_width(g, dw * g->xsclfc);
      if (g->ilinjn == 0) call::lnmlt(g, g->xlinml);
    }
  } else if (is_wmf_or_emf(d)) {
    wmf_line_width(g, w, n, real_width);
  } else if (d == kSvg) {
    // The stroke width in device units, the integer or the real width; 1 without device widths.
    double sw = 1;
    if (g->ihwlin) {
      sw = real_width ? w : n;
      g->nlinwd = -n;
    }
    qqsvg2(g, static_cast<real>(sw), 0, kSvgLineWidth);
  } else if (d == kIpe) {
    ipe_line_width(g, w, n, real_width);
  }
}

void device_line_end(G_PLAKOR* g, int value, bool cap) {
  const int d = g->ndev;
  if (is_postscript_family(d)) {
    if (d == kPdf)
      pdf_line_end(g, value, cap);
    else
      psc_line_end(g, value, cap);
    if (!cap && value == 0) call::lnmlt(g, g->xlinml);  // a sharp join needs its limit
    return;
  }
  if (is_pixel_device(d) || is_wmf_or_emf(d)) {
    if (g->ihwcop) window_option(g, cap ? kWinLineCap : kWinLineJoin, value);
    if (g->nlinwd < 0) call::linwid(g, -g->nlinwd);
  }
}

double page_line_width(const G_PLAKOR* g) {
  return std::fmax(std::trunc(2.0 * std::abs(g->nlinwd) * g->xfcuni), 5);
}

void device_miter_limit(G_PLAKOR* g, real limit) {
  const int d = g->ndev;
  if (!is_postscript_family(d)) return;
  const double w = 2.0 * std::abs(g->nlinwd);
  const double base = w < 5 ? 5 : w;
  if (d == kPdf)
    pdf_miter_limit(g, base, limit);
  else
    psc_miter_limit(g, base * limit);
}

void qqhwclp(G_PLAKOR* g, int x1, int y1, int x2, int y2, int mode) {
  const int d = g->ndev;
  const double s = g->xscf;
  if (is_pixel_device(d) || is_wmf_or_emf(d)) {
    if (g->ipgmod == 1)
      window_rectangle(g, jqqdev(y1 * s), jqqdev((static_cast<double>(g->nxres) - x1) * s), jqqdev(y2 * s),
                       jqqdev((static_cast<double>(g->nxres) - x2) * s), mode);
    else
      window_rectangle(g, jqqdev(x1 * s), jqqdev(y1 * s), jqqdev(x2 * s), jqqdev(y2 * s), mode);
  } else if (d == kPdf) {
    pdf_clip(g, x1, y1, x2, y2, mode);
  } else if (is_postscript(d)) {
    psc_clip(g, x1, y1, x2, y2, mode);
  }
}

void device_clip_window(G_PLAKOR* g, int mode) {
  const int d = g->ndev;
  if (is_postscript_family(d) || is_wmf_or_emf(d)) {
    qqhwclp(g, g->nxclip, g->nyclip, g->nuclip, g->nvclip, mode);
  } else if (is_pixel_device(d)) {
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
}

void device_start(G_PLAKOR* g) {
  const int d = g->ndev;
  if (d == kGkspak) {
    gksini(g);
  } else if (is_postscript(d)) {
    inipsc(g, g->nub, 0);
  } else if (d == kPdf) {
    pdf_start_plot(g);
  } else if (d == kSvg) {
    // The background box covers the whole page: one of the header's width and height minus one
    // leaves the last column and row of pixels unpainted.
    qqsvg2(g, static_cast<real>(g->nwwind - 1), static_cast<real>(g->nhwind - 1), kSvgStart);
    if (g->inoers != 2) qqsvg4(g, 0, 0, static_cast<real>(g->nwwind), static_cast<real>(g->nhwind), 0, 0, 0);
  } else if (d == kCgm) {
    inicgm(g, 1);
  } else if (is_wmf_or_emf(d)) {
    wmfini(g);
  } else if (is_plotter(d)) {
    hpgini(g);
  } else if (d == kJava) {
    jvaini(g);
  } else if (d == kIpe) {
    qqipe2(g, 0, 0, kIpeStart);
  } else if (is_raster(d)) {
    // PPM files are always RGB: the image is RGBA, as the colour depth of 24 says.
    int status = 0;
    qqvini(g, g->nxres, g->nyres, &g->nwwind, &g->nhwind, g->iwind, g->inoers, d == kPpm ? 1 : g->imagfm, &status);
    if (status != 0) {
      warnin(g, 53);
      g->nlev = 0;
    }
  }
}

int device_finish(G_PLAKOR* g) {
  const int d = g->ndev;
  int named = 1;
  if (is_screen(d)) {
    named = 0;
    qqwfin(g, g->iwinmd + 10 * (g->iwinmd == 4 ? g->iwinsc : g->ikeyop));
  } else if (is_metafile(d)) {
    qqmove(g, 0, 0);
    if (d == kGkspak)
      gksfin(g);
    else if (d == kCgm)
      cgmfin(g);
    else if (is_wmf_or_emf(d))
      qqwmf2(g);
  } else if (is_plotter(d)) {
    hpgfin(g);
  } else if (d == kPdf) {
    qqpdf2(g, 0, 0, kPdfEnd);
    if (g->ipdfmd & 2) named = 0;  // the document stays in memory: no file to name
  } else if (is_postscript(d)) {
    inipsc(g, g->nub, 1);
  } else if (d == kVirt) {
    named = 0;
    qqvfin(g);
  } else if (is_raster(d)) {
    flush_lines(g);
    // A file the writer could not complete was reported: it is closed without a second warning.
    if (qqrfil(g, g->nub, g->cfil, raster_file_code(d)) != 0 && g->nub) {
      std::fclose(g->nub);
      g->nub = nullptr;
    }
    close_plot_file(g);
    qqvfin(g);
  } else if (d == kJava) {
    jvafin(g);
  } else if (d == kIpe) {
    qqipe2(g, 0, 0, kIpeEnd);
  } else if (d == kSvg) {
    qqsvg2(g, 0, 0, kSvgEnd);
  }
  return named;
}

}  // namespace plk
