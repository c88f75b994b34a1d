// The device dispatch. The per-point routines (xjdraw, xjdraw_run) and the colour (qqsclr) pick
// the writer by the family of the device's row and call it directly, with no indirect call per
// point; a device whose writer is not part of the library draws nothing. The erase and the
// palette are operations of the device's family (device_ops.hpp).
#include "dispatch/dispatch.hpp"

#include <algorithm>
#include <climits>

#include "core/colour_numbers.hpp"
#include "core/messages.hpp"
#include "core/pending_path.hpp"
#include "devices/cgm.hpp"
#include "devices/device_coords.hpp"
#include "devices/device_table.hpp"
#include "devices/gkspak.hpp"
#include "devices/hpgl.hpp"
#include "devices/ipe.hpp"
#include "devices/java_applet.hpp"
#include "devices/pdf.hpp"
#include "devices/postscript.hpp"
#include "devices/svg.hpp"
#include "devices/wmf_emf.hpp"
#include "dispatch/device_ops.hpp"
#include "generated/bodies/plot.hpp"
#include "images/image_sink.hpp"
#include "images/image_writers.hpp"
#include "images/page_image_writers.hpp"
#include "raster/memory_image.hpp"
#include "windows/window_layer.hpp"

namespace plk {

namespace {

// Writes the rectangle of the window image (window 1) or the memory image (0) as image file
// `code` (1 TIFF, 4 PNG, 5 PPM, 6 BMP, 7 GIF, 8 PostScript image, 9 PDF image) to the stream.
// Status 0, -1 file error, -2 no memory, other values a compression failure.
int qqpimg(G_PLAKOR* g, int code, std::FILE* stream, int window, int x, int y, int w, int h) {
  RasterImage whole;
  if (window) {
    if (!window_raster(g, &whole)) return -2;
  } else {
    WindowLayer* wl = window_layer(g);
    if (!wl || !wl->pixmem) return -2;
    qqFlushBuffer(wl, 0);
    whole = memory_raster(wl);
  }
  // The rectangle as far as it lies inside the raster; nothing of it there is a file error.
  const long long x1 = std::max(x, 0), y1 = std::max(y, 0);
  const long long x2 = std::min<long long>(static_cast<long long>(x) + w, whole.width);
  const long long y2 = std::min<long long>(static_cast<long long>(y) + h, whole.height);
  RasterImage part;
  if (x2 <= x1 || y2 <= y1 ||
      !raster_rect(whole, static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2 - x1), static_cast<int>(y2 - y1), &part))
    return -1;
  if (code == 8) {
    ImageSink out(stream);
    return qqpps(part, image_page(g), out);
  }
  if (code == 9) return qqppdf(part, image_page(g), g->ipdfmd, stream);
  return write_image_file(code, part, image_file_options(g, code), stream);
}

}  // namespace

void xjdraw(G_PLAKOR* g, real x, real y, int pen) {
  if (pen == 2 && g->nplvec < INT_MAX) ++g->nplvec;
  const DeviceFamily family = device_family(g->ndev);
  switch (family) {
    case DeviceFamily::kGkspakFile:
      gksdrw(g, x, y, pen);
      return;
    case DeviceFamily::kPostScriptFile:
      pscpnt(g, x, y, pen);
      return;
    case DeviceFamily::kPdfFile:
      pdfpnt(g, x, y, pen);  // points, the page turned as PostScript turns it
      return;
    case DeviceFamily::kWindowLayer:
    case DeviceFamily::kMemoryImage: {
      real dx, dy;
      window_device(g, x, y, &dx, &dy);
      if (device_can(g, Ability::kOpenGl)) {  // a move only remembers the point; a draw connects it
        if (pen == 2) qqgllin(g, g->xjdraw.xp1, g->xjdraw.yp1, dx, dy);
        g->xjdraw.xp1 = dx;
        g->xjdraw.yp1 = dy;
      } else if (family == DeviceFamily::kWindowLayer) {
        qqwdrw(g, jqqdev(dx), jqqdev(dy), pen);
      } else {
        qqvdrw(g, jqqdev(dx), jqqdev(dy), pen);
      }
      return;
    }
    case DeviceFamily::kSvgFile: {
      real dx, dy;
      window_device(g, x, y, &dx, &dy);
      qqsvg2(g, dx, dy, pen);
      return;
    }
    case DeviceFamily::kCgmFile:
      cgmpnt(g, x, y, pen);
      return;
    case DeviceFamily::kWmfFile:
    case DeviceFamily::kEmfFile:
      wmfpnt(g, x, y, pen);
      return;
    case DeviceFamily::kHpglPlotter:
      hpgpnt(g, x, y, pen);
      return;
    case DeviceFamily::kJavaApplet:
      jvapnt(g, x, y, pen);
      return;
    case DeviceFamily::kIpeFile:
      ipepnt(g, x, y, pen);
      return;
    case DeviceFamily::kNone:
    case DeviceFamily::kConsoleRange:
      return;  // no writer: nothing is drawn
  }
}

void xjdraw_run(G_PLAKOR* g, const real* x, const real* y, int n) {
  if (n <= 0) return;
  const DeviceFamily family = device_family(g->ndev);
  if (family == DeviceFamily::kGkspakFile || family == DeviceFamily::kPostScriptFile ||
      family == DeviceFamily::kPdfFile) {
    g->nplvec = g->nplvec > INT_MAX - n ? INT_MAX : g->nplvec + n;
    if (family == DeviceFamily::kGkspakFile)
      gksdrw_run(g, x, y, n);
    else if (family == DeviceFamily::kPdfFile)
      pdfpnt_run(g, x, y, n);
    else
      pscpnt_run(g, x, y, n);
    return;
  }
  if (family == DeviceFamily::kMemoryImage && !device_can(g, Ability::kOpenGl)) {
    // The memory image's pixels of a block of points at a time, as window_device and jqqdev
    // give them one by one.
    g->nplvec = g->nplvec > INT_MAX - n ? INT_MAX : g->nplvec + n;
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
    return;
  }
  for (int i = 0; i < n; ++i) xjdraw(g, x[i], y[i], 2);
}

void qqsclr(G_PLAKOR* g, int colour) {
  if (!g->iflush) draw_pending_path(g);
  g->ncolr = colour;
  const DeviceFamily family = device_family(g->ndev);
  if (family == DeviceFamily::kWindowLayer) {
    qqwclr(g, colour);
    return;
  }
  if (family == DeviceFamily::kMemoryImage) {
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
  switch (family) {
    case DeviceFamily::kGkspakFile:
      gksclr(g, index);
      break;
    case DeviceFamily::kPostScriptFile:
      pscclr(g, red, green, blue);
      break;
    case DeviceFamily::kPdfFile:  // stroke and fill colour
      qqpdf3(g, red, green, blue, 0);
      qqpdf3(g, red, green, blue, 1);
      break;
    case DeviceFamily::kCgmFile:
      cgmclr(g, red, green, blue);
      break;
    case DeviceFamily::kWmfFile:
    case DeviceFamily::kEmfFile:
      qqwmf3(g, red, green, blue, g->nwmflw);
      break;
    case DeviceFamily::kHpglPlotter:
      hpgclr(g, index);
      break;
    case DeviceFamily::kJavaApplet:
      jvaclr(g, red, green, blue);
      break;
    case DeviceFamily::kIpeFile:
      qqipe3(g, red, green, blue);
      break;
    case DeviceFamily::kSvgFile:
      qqsvg3(g, red, green, blue);
      break;
    default:
      break;  // no colour
  }
}

void erase(G_PLAKOR* g) {
  draw_pending_path(g);
  // Other file devices keep the page.
  if (const auto op = device_ops(g).erase) op(g);
}

void shwvlt(G_PLAKOR* g) {
  if (const auto op = device_ops(g).palette) op(g);
}

RasterCapture::RasterCapture(G_PLAKOR* g) : g_(g), window_(device_can(g, Ability::kInWindow)) {
  draw_pending_path(g);
  if (!window_ || g->imgopt == 1) return;
  int status = 0;
  qqwimg(g, 0, &status);
  captured_ = status == 0;
  if (!captured_) {
    ok_ = false;
    warnin(g, 53);
  }
}

RasterCapture::~RasterCapture() {
  if (!captured_) return;
  int back = 0;
  qqwimg(g_, 1, &back);
}

int qqrfil(G_PLAKOR* g, std::FILE* stream, const char* name, int code) {
  const RasterCapture raster(g);
  if (!raster.ok()) return 53;
  const bool window = raster.window();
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
  return warned;
}

}  // namespace plk
