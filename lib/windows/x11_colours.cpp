// Window colours of the X11 window layer: the palette in the colour map, the drawing colour as an
// X pixel or GL colour, erasing, and the conversions between indexes, cells and pixels.
#include <GL/gl.h>
#include <X11/Xlib.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xutil.h>
#include <xcb/xproto.h>

#include <cstdlib>

#include "raster/memory_image.hpp"
#include "raster/palette.hpp"
#include "windows/window_layer.hpp"
#include "windows/x11_layer.hpp"

namespace plk {

using namespace x11;

namespace {

// The value of icellmd for a window without colour cells (no colour map, or OpenGL); qqgcll and
// qqscll have no case for it, so indexes pass through them unchanged.
constexpr int kNoCells = 7;

// Spreads the indexes 1..254 evenly over the 14 middle cells of a 16-cell map: index 1 gives 1,
// index 254 gives 14. The 1.5 is the base of 1 plus a half for rounding. Callers handle 0 and 255
// themselves, as cells 0 and 15.
int trunc_cell(int index) { return static_cast<int>((index - 1) * 13.0 / 253.0 + 1.5); }
int trunc_index(int cell) { return static_cast<int>((cell - 1) * 253.0 / 13.0 + 1.5); }

// The colour cell of a colour index for the drawing colour (by palette, depth and clrmod).
int drawing_cell(const WindowLayer* wl, int index) {
  const X11Window* x = wl->px11;
  const int k = colour_index(index);
  // Multiples of 8 other than 0 take cell 8, so that they never fall on cell 0: index 9 gives 1,
  // index 16 gives 8.
  if (wl->ipalmd == 0) return k == 0 ? 0 : (k % 8 == 0 ? 8 : k % 8);
  if (wl->ipalmd == 7) return k % 16;
  const int depth = wl->nwdepth;
  if (depth == 8) {
    if (x->iclrmod == 0) {
      if (x->ncells == 65) {
        if (k == 0) return 0;
        // Four neighbouring indexes share a cell. Indexes 1 and 2 would divide to 0 and are raised
        // to 1, which keeps cell 0 for index 0 alone; 255 gives 64, the last cell.
        const int c = (k + 1) / 4;
        return c < 1 ? 1 : c;
      }
      return (k + 1) / 2;
    }
    if (x->iclrmod == 1) return k;
    return x->ncells == 65 ? k % 64 : k % 128;
  }
  if (depth == 4) {
    if (x->iclrmod != 0) return k % 16;
    if (k == 0) return 0;
    if (k == 255) return 15;
    return trunc_cell(k);
  }
  if (depth > 8) return k;
  return 0;
}

}  // namespace

// At depth 16 the channels are cut to 5, 6 and 5 bits, so (255, 128, 0) gives 0xFC00. The byte
// order in ibgr matters only for the other depths, so qqwmask must have set it before.
unsigned long x11::true_pixel(const X11Window* x, int depth, int r, int g, int b) {
  if (depth == 16)
    return (static_cast<unsigned long>(r & 0xF8) << 8) | (static_cast<unsigned long>(g & 0xFC) << 3) |
           (static_cast<unsigned long>(b) >> 3);
  if (x->ibgr == 1) return static_cast<unsigned long>(b) * 65536 + static_cast<unsigned long>(g) * 256 + r;
  return static_cast<unsigned long>(r) * 65536 + static_cast<unsigned long>(g) * 256 + b;
}

// Goes back from a pixel to its colour. The low bits dropped at depth 16 stay zero: a red of 255
// comes back as 248.
void x11::pixel_rgb(const WindowLayer* wl, unsigned long p, int depth, unsigned char rgb[3]) {
  if (depth == 16) {
    rgb[0] = static_cast<unsigned char>(((p >> 11) & 31) * 8);
    rgb[1] = static_cast<unsigned char>(((p >> 5) & 63) * 4);
    rgb[2] = static_cast<unsigned char>((p & 31) * 8);
    return;
  }
  if (depth <= 8) {
    const X11Window* x = wl->px11;
    // The cell is the pixel's distance from the pixel of cell 0; the mask keeps it inside the 256
    // palette entries.
    int index = static_cast<int>(p - x->ipixels[0]) & 255;
    if (x->ncells < 256) index = qqscll(wl, index);
    rgb[0] = wl->palred[index];
    rgb[1] = wl->palgreen[index];
    rgb[2] = wl->palblue[index];
    return;
  }
  const bool bgr = wl->px11->ibgr == 1;
  rgb[0] = static_cast<unsigned char>(bgr ? p : p >> 16);
  rgb[1] = static_cast<unsigned char>(p >> 8);
  rgb[2] = static_cast<unsigned char>(bgr ? p >> 16 : p);
}

unsigned long x11::rgb_pixel(const WindowLayer* wl, int depth, int r, int g, int b) {
  if (depth <= 8) return cell_pixel(wl, qqGetIndex(wl, r, g, b));
  return true_pixel(wl->px11, depth, r, g, b);
}

// Finds the cell by the mode that qqwvlt stored in icellmd: modes 1, 3 and 5 squeeze the 256
// indexes into fewer cells, 2, 4 and 6 wrap them round, and the rest keep the index.
int x11::qqgcll(const WindowLayer* wl, int index) {
  const int k = colour_index(index);
  switch (wl->px11->icellmd) {
    case 1: return (k + 1) / 2;
    case 2: return k % 128;
    case 3: {
      if (k == 0) return 0;
      const int c = (k + 1) / 4;
      return c < 1 ? 1 : c;
    }
    case 4: return k % 64;
    case 5: return k == 0 ? 0 : k == 255 ? 15 : trunc_cell(k);
    case 6: return k % 16;
    default: return k;
  }
}

// Gives one index to stand for each cell, so a round trip through qqgcll may change the index: in
// mode 1 index 10 goes to cell 5 and comes back as 9. Wrapped cells are their own index.
int x11::qqscll(const WindowLayer* wl, int cell) {
  switch (wl->px11->icellmd) {
    case 1: return cell == 0 ? 0 : 2 * cell - 1;
    case 3: return cell == 0 ? 0 : 4 * cell - 1;
    case 5: return cell == 0 ? 0 : cell == 15 ? 255 : trunc_index(cell);
    default: return cell;
  }
}

void x11::qqwmask(WindowLayer* wl, XImage* image) {
  X11Window* x = wl->px11;
  x->ibgr = 0;
  if (image->depth < 24) return;
  auto rgb_masks = [](unsigned long r, unsigned long g, unsigned long b) {
    return r == 0xFF && g == 0xFF00 && b == 0xFF0000;
  };
  if (rgb_masks(image->red_mask, image->green_mask, image->blue_mask)) {
    // An image may carry no masks at all; the visual is then asked for its own.
    x->ibgr = 1;
  } else if (image->red_mask == 0 && image->green_mask == 0 && image->blue_mask == 0) {
    XVisualInfo want{};
    want.visualid = XVisualIDFromVisual(x->visual);
    int n = 0;
    XVisualInfo* info = XGetVisualInfo(x->display, VisualIDMask, &want, &n);
    if (info) {
      if (n > 0 && rgb_masks(info[0].red_mask, info[0].green_mask, info[0].blue_mask)) x->ibgr = 1;
      XFree(info);
    }
  }
}

void qqwvlt(G_PLAKOR* g, int id, const int* table) {
  WindowLayer* wl = window_layer(g);
  X11Window* x = x11_live(wl);
  if (!x) return;
  // The palette is loaded before the early return below, because OpenGL windows and windows
  // without a colour map read it too.
  palette_load(wl, id, table, 256);
  if (x->icmapmd == 0 || wl->iopengl) {
    x->icellmd = kNoCells;
    return;
  }
  const bool small_table = id == 0 || id == 7;
  const bool four_bit = wl->nwdepth == 4;
  if (x->ncells == 256 || small_table)
    x->icellmd = 0;
  else if (four_bit)
    x->icellmd = x->iclrmod == 0 ? 5 : 6;
  else if (x->ncells == 65)
    x->icellmd = x->iclrmod == 0 ? 3 : 4;
  else
    x->icellmd = x->iclrmod == 0 ? 1 : 2;
  // Palettes 0 and 7 fill just the cells that drawing_cell can return for them, 0..8 and 0..15.
  const int n = id == 0 ? 9 : id == 7 ? 16 : x->ncells;
  const bool folded = x->ncells != 256 && !small_table;
  for (int i = 0; i < n; ++i) {
    int k = i;
    // Here k becomes the palette entry shown by cell i, the counterpart of the folding in
    // drawing_cell: with 65 cells and iclrmod 0, cell 64 takes entry 255.
    if (folded) {
      if (four_bit) {
        k = i == 0 ? 0 : i == 15 ? 255 : trunc_index(i);
        if (x->iclrmod != 0) k = i % 16;
      } else if (i != 0 && x->iclrmod == 0) {
        k = x->ncells == 65 ? 4 * i - 1 : 2 * i - 1;
      }
    }
    XColor& c = x->xcolors[i];
    c.pixel = x->ipixels[i];
    c.flags = DoRed | DoGreen | DoBlue;
    c.red = static_cast<unsigned short>(wl->palred[k] / 255.0 * 65535);
    c.green = static_cast<unsigned short>(wl->palgreen[k] / 255.0 * 65535);
    c.blue = static_cast<unsigned short>(wl->palblue[k] / 255.0 * 65535);
  }
  if (x->icmapmd == 3) {
    // The colours are asked of the colour map all at once and the answers read after: one round
    // trip to the server for the table instead of one per colour.
    xcb_connection_t* c = XGetXCBConnection(x->display);
    xcb_alloc_color_cookie_t asked[256];
    for (int i = 0; i < n; ++i) {
      const XColor& col = x->xcolors[i];
      asked[i] = xcb_alloc_color(c, static_cast<xcb_colormap_t>(x->colormap), col.red, col.green, col.blue);
    }
    // Without a reply the cell keeps its earlier pixel. Each reply is the caller's to free.
    for (int i = 0; i < n; ++i)
      if (xcb_alloc_color_reply_t* r = xcb_alloc_color_reply(c, asked[i], nullptr)) {
        x->ipixels[i] = r->pixel;
        std::free(r);
      }
  } else {
    XStoreColors(x->display, x->colormap, x->xcolors, n);
  }
  x->icurclr = -1;  // the pixels of the cells may have moved
}

void qqwclr(G_PLAKOR* g, int colour) {
  WindowLayer* wl = window_layer(g);
  X11Window* x = x11_live(wl);
  if (!x) return;
  // A repeated colour is skipped, which is why qqwvlt resets icurclr after a palette change. It
  // returns before that reset for OpenGL, so there the colour is worked out every time.
  if (colour == x->icurclr && !wl->iopengl) return;
  x->icurclr = colour;
  // The pending polyline belongs to the old colour and must be drawn before the foreground
  // changes.
  window_flush_lines(wl);
  if (wl->iopengl) {
    unsigned char rgb[3];
    colour_rgb(wl, colour, rgb);
    wl->ired = rgb[0];
    wl->igreen = rgb[1];
    wl->iblue = rgb[2];
    glColor3f(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f);
    return;
  }
  unsigned long pixel = 0;
  if (is_explicit_colour(colour) && x->icmapmd == 3) {
    pixel = true_pixel(x, wl->nwdepth, static_cast<int>(value_red(colour)), static_cast<int>(value_green(colour)),
                       static_cast<int>(value_blue(colour)));
  } else {
    int index = colour;
    if (is_explicit_colour(colour))
      index = qqGetIndex(wl, static_cast<int>(value_red(colour)), static_cast<int>(value_green(colour)),
                         static_cast<int>(value_blue(colour)));
    // Without a colour map there are two pixels: 0 for index 0 and 255 for any other.
    if (x->icmapmd == 0)
      pixel = colour_index(index) == 0 ? 0 : 255;
    else
      pixel = x->ipixels[drawing_cell(wl, index) & 255];
  }
  XSetForeground(x->display, x->gc, pixel);
  x->icurpix = pixel;
}

// Fills the client-side image with the pixel of cell 0; nothing is sent to the server here.
void x11::qqErasePixmap(WindowLayer* wl) {
  X11Window* x = wl->px11;
  XImage* im = x->ximage;
  if (!im) return;
  const unsigned long p = x->ipixels[0];
  for (int c = 0; c < wl->nwidth; ++c)
    for (int r = 0; r < wl->nheight; ++r) XPutPixel(im, c, r, p);
}

void qqwers(G_PLAKOR* g) {
  WindowLayer* wl = window_layer(g);
  X11Window* x = x11_live(wl);
  if (!x) return;
  if (wl->iopengl) {
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  // The image is erased to cell 0, whereas the drawable is filled with the foreground its graphics
  // context holds at that moment, which qqwclr sets.
  if (wl->iximage)
    qqErasePixmap(wl);
  else
    XFillRectangle(x->display, x->drawable, x->gc, 0, 0, static_cast<unsigned>(wl->nwidth),
                   static_cast<unsigned>(wl->nheight));
  XSync(x->display, False);
}

}  // namespace plk
