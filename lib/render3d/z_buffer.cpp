// The z-buffer bracket and its depth array (see z_buffer.hpp).
#include "render3d/z_buffer.hpp"

#include <cstdint>
#include <cstdlib>

#include "core/messages.hpp"
#include "devices/device_table.hpp"
#include "devices/pdf.hpp"
#include "dispatch/image_mode.hpp"
#include "raster/memory_image.hpp"
#include "render3d/raster_triangles.hpp"
#include "windows/window_layer.hpp"

namespace plk {

namespace {

constexpr float kEmptyDepth = 2.0f;
// The largest depth array: 4 GiB, as the largest memory image.
constexpr std::int64_t kMaxDepthBytes = std::int64_t{1} << 32;

// A page that can be held as pixels but is not drawn in pixels (PostScript, PDF) is drawn into an
// image of its own while the z-buffer runs.
bool rendered_page(const G_PLAKOR* g) {
  const DeviceRow& row = device_row(g->ndev);
  return row.can(Ability::kPageImage) && !row.pixels();
}

// The page image has xzbfsc pixels per point: the page's window size is kept aside for the time
// and the raster mapping scaled. The units of a PDF page are points already, PostScript's 1/508
// inch; the PDF writer masks the image's white background.
void start_page_image(G_PLAKOR* g) {
  g->qqzzbf.nwworg = g->nwwind;
  g->qqzzbf.nhworg = g->nhwind;
  const bool pdf = device_can(g, Ability::kPdfImagePath);
  const double h = pdf ? 1.0 : 72.0 / 508.0;
  auto pixels = [&](int side) {
    const double v = g->xscf * g->xzbfsc * side * h + 0.5;
    return v >= 1 && v < 1.0e9 ? static_cast<int>(v) : 1;
  };
  g->nwwind = pixels(g->nxres);
  g->nhwind = pixels(g->nyres);
  g->xsclf2 = h * g->xzbfsc;
  if (pdf) qqpdf2(g, 1, 0, kPdfImageMask);
}

void end_page_image(G_PLAKOR* g) {
  g->nwwind = g->qqzzbf.nwworg;
  g->nhwind = g->qqzzbf.nhworg;
  g->xsclf2 = 1.0;
  if (device_can(g, Ability::kPdfImagePath)) qqpdf2(g, 0, 0, kPdfImageMask);
}

void fill_depths(WindowLayer* wl) {
  const std::int64_t n = std::int64_t{wl->nwidth} * wl->nheight;
  for (std::int64_t i = 0; i < n; ++i) wl->pzbuf[i] = kEmptyDepth;
}

}  // namespace

void qqzbuf(G_PLAKOR* g, int mode, int* status) {
  *status = 0;
  WindowLayer* wl = window_layer(g);
  // An OpenGL window tests depths in its own depth buffer.
  if (wl && wl->iswin && wl->iopengl && wl->itarget != 2) {
    if (mode >= 0 && mode <= 3 && gl_depth(wl, mode)) {
      if (mode == 0) wl->izbuf = 1;
      if (mode == 1) wl->izbuf = 0;
    }
    return;
  }
  const bool present = wl && wl->izbuf && wl->pzbuf;
  if (mode == 0) {
    if (present) {
      *status = 2;
      return;
    }
    std::int64_t bytes = 0;
    if (!wl || wl->nwidth < 1 || wl->nheight < 1 ||
        __builtin_mul_overflow(std::int64_t{wl->nwidth} * wl->nheight, std::int64_t{sizeof(float)}, &bytes) ||
        bytes > kMaxDepthBytes) {
      *status = 1;
      return;
    }
    auto* block = static_cast<float*>(std::malloc(static_cast<std::size_t>(bytes)));
    if (!block) {
      *status = 1;
      return;
    }
    std::free(wl->pzbuf);
    wl->pzbuf = block;
    wl->izbuf = 1;
    fill_depths(wl);
    return;
  }
  if (mode < 1 || mode > 3) return;
  if (!present) {
    *status = 2;
    return;
  }
  if (mode == 1) {
    std::free(wl->pzbuf);
    wl->pzbuf = nullptr;
    wl->izbuf = 0;
  } else if (mode == 2) {
    fill_depths(wl);
  } else if (wl->iswin) {
    qqwers(g);  // the captured window to its background
  } else if (raster_target(g)) {
    qqvers(g);  // the picture to its background: white and transparent on an unfilled page
  }
}

void qqzzbf(G_PLAKOR* g, int mode, int* status) {
  *status = 0;
  if (mode == 0) {
    if (g->izbfop == 1) {
      qqerror(g, 120, "z-buffer is already in use");
      *status = 1;
      return;
    }
    // The raster devices draw into their memory image, PostScript and PDF pages into the image
    // that image mode makes of them, windows into their captured image (or their GL buffers).
    const bool page = rendered_page(g);
    if (!device_can(g, Ability::kPageImage) || (device_can(g, Ability::kMemoryImage) && !raster_target(g))) {
      warnin(g, 40);
      *status = 1;
      return;
    }
    g->ipsimg = 1;
    if (page) start_page_image(g);
    imgini(g);
    if (g->izbfmd == 1) {
      int s = 0;
      qqzbuf(g, 0, &s);
      if (s == 1) {
        warnin(g, 53);
        *status = 1;
      } else if (s == 2) {
        *status = 2;
      }
    }
    g->izbfop = 1;
    return;
  }
  if (mode == 1) {
    if (g->izbfop == 0) {
      qqerror(g, 115, "No initialization of z-buffer");
      *status = 1;
      return;
    }
    if (g->izbfmd == 1) {
      int s = 0;
      qqzbuf(g, 1, &s);
    }
    if (g->imgopt == 1) imgfin(g);  // not after a page image that could not be made
    if (rendered_page(g)) end_page_image(g);
    g->ipsimg = 0;
    g->izbfop = 0;
    return;
  }
  if (g->izbfmd != 1) return;
  qqzbuf(g, mode, status);
  if (*status == 2) qqerror(g, 115, "No initialization of z-buffer");
}

}  // namespace plk
