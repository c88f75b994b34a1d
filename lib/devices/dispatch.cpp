// The device dispatch. The per-point routines (xjdraw, xjdraw_run) and the colour (qqsclr) test
// the device number by the ranges of device_numbers.hpp and call the writer directly, with no
// indirect call per point; a device whose writer is not part of the library draws nothing. The
// erase and the palette are operations of the device's family (device_ops.hpp).
#include "devices/dispatch.hpp"

#include <climits>

#include "colours/colour_tables.hpp"
#include "core/messages.hpp"
#include "devices/cgm.hpp"
#include "devices/device_coords.hpp"
#include "devices/device_numbers.hpp"
#include "devices/device_ops.hpp"
#include "devices/gkspak.hpp"
#include "devices/hpgl.hpp"
#include "devices/ipe.hpp"
#include "devices/java_applet.hpp"
#include "devices/pdf.hpp"
#include "devices/postscript.hpp"
#include "devices/svg.hpp"
#include "devices/wmf_emf.hpp"
#include "generated/bodies/plot.hpp"
#include "pen/pen_path.hpp"
#include "raster/memory_image.hpp"
#include "windows/window_layer.hpp"

namespace plk {

void xjdraw(G_PLAKOR* g, real x, real y, int pen) {
  if (pen == 2 && g->nplvec < INT_MAX) ++g->nplvec;
  const int d = g->ndev;
  if (d == kGkspak) {
    gksdrw(g, x, y, pen);
    return;
  }
  if (is_postscript_family(d)) {
    if (d == kPdf)
      pdfpnt(g, x, y, pen);  // points, the page turned as PostScript turns it
    else
      pscpnt(g, x, y, pen);
    return;
  }
  if (is_pixel_device(d)) {
    real dx, dy;
    window_device(g, x, y, &dx, &dy);
    if (d == kOpenGl) {  // a move only remembers the point; a draw connects it
      if (pen == 2) qqgllin(g, g->xjdraw.xp1, g->xjdraw.yp1, dx, dy);
      g->xjdraw.xp1 = dx;
      g->xjdraw.yp1 = dy;
    } else if (is_screen(d)) {
      qqwdrw(g, jqqdev(dx), jqqdev(dy), pen);
    } else {
      qqvdrw(g, jqqdev(dx), jqqdev(dy), pen);
    }
    return;
  }
  if (d == kSvg) {
    real dx, dy;
    window_device(g, x, y, &dx, &dy);
    qqsvg2(g, dx, dy, pen);
    return;
  }
  if (d == kCgm)
    cgmpnt(g, x, y, pen);
  else if (d == kWmf || d == kEmf)
    wmfpnt(g, x, y, pen);
  else if (is_plotter(d))
    hpgpnt(g, x, y, pen);
  else if (d == kJava)
    jvapnt(g, x, y, pen);
  else if (d == kIpe)
    ipepnt(g, x, y, pen);
  // Other numbers draw nothing.
}

void xjdraw_run(G_PLAKOR* g, const real* x, const real* y, int n) {
  if (n <= 0) return;
  const int d = g->ndev;
  if (d == kGkspak || is_postscript_family(d) || is_raster(d)) {
    g->nplvec = g->nplvec > INT_MAX - n ? INT_MAX : g->nplvec + n;
    if (d == kGkspak) {
      gksdrw_run(g, x, y, n);
    } else if (d == kPdf) {
      pdfpnt_run(g, x, y, n);
    } else if (is_raster(d)) {
      // The memory image's pixels of a block of points at a time, as window_device and jqqdev
      // give them one by one.
      constexpr int kBlock = 128;
      int px[kBlock], py[kBlock];
      const real s = g->xscf;
      for (int at = 0; at < n; at += kBlock) {
        const int m = n - at < kBlock ? n - at : kBlock;
        if (g->ipgmod == 1) {
          device_units<false>(y + at, m, s, 0, px);
          device_units<true>(x + at, m, s, static_cast<real>(g->nxres), py);
        } else {
          device_units<false>(x + at, m, s, 0, px);
          device_units<false>(y + at, m, s, 0, py);
        }
        qqvdrw_run(g, px, py, m);
      }
    } else {
      pscpnt_run(g, x, y, n);
    }
    return;
  }
  for (int i = 0; i < n; ++i) xjdraw(g, x[i], y[i], 2);
}

void qqsclr(G_PLAKOR* g, int colour) {
  if (!g->iflush) qqstrk(g);
  g->ncolr = colour;
  const int d = g->ndev;
  if (is_screen(d)) {
    qqwclr(g, colour);
    return;
  }
  if (is_raster(d)) {
    qqvclr(g, colour);
    return;
  }
  // A table index and the red, green and blue of the colour for the writers.
  int index = 0, red = 0, green = 0, blue = 0;
  if (is_explicit_colour(colour)) {
    red = colour & 0xFF;
    green = (colour >> 8) & 0xFF;
    blue = (colour >> 16) & 0xFF;
    if (g->ndepth <= 8) index = qqgidx(g, red, green, blue);
  } else {
    index = ((colour % 256) + 256) % 256;
    if (g->ndepth > 8) {
      const int e = g->ivlt[index];
      red = (e >> 16) & 0xFF;
      green = (e >> 8) & 0xFF;
      blue = e & 0xFF;
    }
  }
  if (d == kGkspak)
    gksclr(g, index);
  else if (is_postscript(d))
    pscclr(g, red, green, blue);
  else if (d == kCgm)
    cgmclr(g, red, green, blue);
  else if (d == kWmf || d == kEmf)
    qqwmf3(g, red, green, blue, g->nwmflw);
  else if (is_plotter(d))
    hpgclr(g, index);
  else if (d == kJava)
    jvaclr(g, red, green, blue);
  else if (d == kIpe)
    qqipe3(g, red, green, blue);
  else if (d == kSvg)
    qqsvg3(g, red, green, blue);
  if (d == kPdf) {  // stroke and fill colour
    qqpdf3(g, red, green, blue, 0);
    qqpdf3(g, red, green, blue, 1);
  }
  // Other numbers have no colour.
}

void erase(G_PLAKOR* g) {
  qqstrk(g);
  // Other file devices keep the page.
  if (const auto op = device_ops(g).erase) op(g);
}

void shwvlt(G_PLAKOR* g) {
  if (const auto op = device_ops(g).palette) op(g);
}

int qqrfil(G_PLAKOR* g, std::FILE* stream, const char* name, int code) {
  qqstrk(g);
  // A screen's raster is its window, captured for the call unless image mode holds it already.
  const bool window = device_can(g, Ability::kInWindow);
  const bool capture = window && g->imgopt != 1;
  if (capture) {
    int status = 0;
    qqwimg(g, 0, &status);
    if (status != 0) {
      warnin(g, 53);
      return 53;
    }
  }
  int x = 0, y = 0, w = g->nwwind, h = g->nhwind;
  if (g->iimgc) {
    x = g->nximgc;
    y = g->nyimgc;
    w = g->nwimgc;
    h = g->nhimgc;
  }
  int status = 0;
  const bool raw = code == 2;
  if (raw) {
    if (window)
      qqwfil(g, stream, name, 0, &status);
    else
      qqvfil(g, stream, name, 0, &status);
  } else if (code == 1 || (code >= 4 && code <= 9)) {
    status = qqpimg(g, code, stream, window ? 1 : 0, x, y, w, h);
  }
  int warned = 0;
  if (status == -1 || (raw && status == 1)) {
    warned = 36;
    warnin(g, 36);
  } else if (status == -2 || (raw && status == 2)) {
    warned = 53;
    warnin(g, 53);
  } else if (code == 4 && status != 0) {
    warned = 126;
    qqerror(g, 126, "ZLIB error");
  }
  if (capture) {
    int back = 0;
    qqwimg(g, 1, &back);
  }
  return warned;
}

}  // namespace plk
