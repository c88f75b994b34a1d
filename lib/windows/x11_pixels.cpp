// Window pixels of the X11 window layer: the captured X image of image mode, single pixels and
// rows written and read, the window saved as a raw bitmap file and loaded from one, the window as
// the image writers read it, and the screen update of the off-screen drawing. On OpenGL windows
// the same operations work on the GL colour buffer.
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/byte_reader.hpp"
#include "core/owned_buffer.hpp"
#include "images/image_sink.hpp"
#include "images/raw_bitmap.hpp"
#include "raster/palette.hpp"
#include "windows/alpha_blending.hpp"
#include "windows/window_layer.hpp"
#include "windows/x11_layer.hpp"

namespace plk {

using namespace x11;

namespace {

// The row buffer is made on first use with four bytes per pixel for the current nwidth, plus four
// spare, and stays in the record for later rows. It must be freed and set to null when nwidth
// changes, as qqwsel does. False means malloc failed, and the callers then draw nothing.
bool gl_row_buffer(WindowLayer* wl) {
  if (!wl->glrowbuf) wl->glrowbuf = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(wl->nwidth) * 4 + 4));
  return wl->glrowbuf != nullptr;
}

inline bool inside(const WindowLayer* wl, int x, int y) {
  return x >= 0 && y >= 0 && x < wl->nwidth && y < wl->nheight;
}

// An itrpclr of -1 means that no transparent colour is set. The bytes are compared exactly, so a
// colour one step away in a single channel is still drawn.
bool transparent_rgb(const WindowLayer* wl, const unsigned char* rgb) {
  return wl->itrpclr != -1 && rgb[0] == wl->itrprgb[0] && rgb[1] == wl->itrprgb[1] && rgb[2] == wl->itrprgb[2];
}

void gl_draw_rgba(const WindowLayer* wl, int x, int y, int n, const unsigned char* rgba) {
  // GL counts rows from the bottom, the window layer from the top: row 0 of a window 100 high is
  // GL row 99.
  gl_raster_at(x, wl->nheight - 1 - y);
  glDrawPixels(n, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

// The row, RGB triples or palette indices, is first converted to opaque RGBA in glrowbuf, which is
// why n is cut to nwidth. Transparency is tested on the converted colours, so an index row also
// skips any index whose palette colour equals the transparent one.
void qqDrawRowGL(WindowLayer* wl, const unsigned char* data, int x, int y, int n, int rgb) {
  if (!gl_row_buffer(wl)) return;
  if (n > wl->nwidth) n = wl->nwidth;
  unsigned char* p = wl->glrowbuf;
  for (int i = 0; i < n; ++i, p += 4) {
    if (rgb) {
      p[0] = data[3 * i];
      p[1] = data[3 * i + 1];
      p[2] = data[3 * i + 2];
    } else {
      p[0] = wl->palred[data[i]];
      p[1] = wl->palgreen[data[i]];
      p[2] = wl->palblue[data[i]];
    }
    p[3] = 255;
  }
  if (wl->itrpclr == -1) {
    gl_draw_rgba(wl, x, y, n, wl->glrowbuf);
    return;
  }
  // Runs of visible pixels, each at its own raster position.
  int start = -1;
  // The loop runs one step past the row, where visible is false, so that a run reaching the last
  // pixel is drawn too. With n = 5 and only pixel 2 transparent, pixels 0 to 1 are drawn at x and
  // pixels 3 to 4 at x + 3.
  for (int i = 0; i <= n; ++i) {
    const bool visible = i < n && !transparent_rgb(wl, wl->glrowbuf + 4 * i);
    if (visible && start < 0) start = i;
    if (!visible && start >= 0) {
      gl_draw_rgba(wl, x + start, y, i - start, wl->glrowbuf + 4 * start);
      start = -1;
    }
  }
}

// This changes only the captured image; the screen follows when qqwimg puts the image back.
// Columns are clipped one by one because XPutPixel does not check its coordinates. Index rows
// compare the index itself with itrpclr, not its colour as the GL version does.
void qqDrawRowX11(WindowLayer* wl, const unsigned char* data, int x, int y, int n, int rgb) {
  XImage* im = wl->px11->ximage;
  if (!im || y < 0 || y >= wl->nheight) return;
  for (int i = 0; i < n; ++i) {
    const int c = x + i;
    if (c < 0 || c >= wl->nwidth) continue;
    if (rgb) {
      const unsigned char* t = data + 3 * i;
      if (transparent_rgb(wl, t)) continue;
      XPutPixel(im, c, y, rgb_pixel(wl, im->depth, t[0], t[1], t[2]));
    } else {
      if (wl->itrpclr != -1 && data[i] == wl->itrpclr) continue;
      XPutPixel(im, c, y, cell_pixel(wl, data[i]));
    }
  }
}

// One pixel of the captured image (or of the GL buffer) as red, green, blue.
void read_rgb(const WindowLayer* wl, int x, int y, unsigned char rgb[3]) {
  if (wl->iopengl) {
    // GL_RGBA delivers four bytes but rgb has room for three, so the pixel passes through a local
    // array and its alpha is dropped.
    unsigned char p[4] = {};
    glReadPixels(x, wl->nheight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    std::memcpy(rgb, p, 3);
    return;
  }
  XImage* im = wl->px11->ximage;
  pixel_rgb(wl, XGetPixel(im, x, y), im->depth, rgb);
}

// The palette index of a pixel of the captured image: below 9 bits its cell, else the nearest.
int read_index(const WindowLayer* wl, int x, int y) {
  if (!wl->iopengl && wl->px11->ximage->depth < 9) {
    const X11Window* xw = wl->px11;
    // The cells are taken as counted from the pixel value of cell 0: with ipixels[0] = 40, pixel
    // 45 is cell 5. The mask keeps the result in 0 to 255 even when the difference is negative, so
    // pixel 38 gives 254.
    const int cell = static_cast<int>(XGetPixel(xw->ximage, x, y) - xw->ipixels[0]) & 255;
    return xw->ncells < 256 ? qqscll(wl, cell) : cell;
  }
  // GL buffers and deep images hold colours, not cells, so the index has to be searched for. If
  // two palette entries share a colour, an index written earlier can come back as the other one.
  unsigned char rgb[3];
  read_rgb(wl, x, y, rgb);
  return qqGetIndex(wl, rgb[0], rgb[1], rgb[2]);
}

// A GL window needs no captured image, since its colour buffer is used directly. On other windows
// iximage alone is not enough: with itarget 2, qqwimg sets it to 1 but has already destroyed the X
// image.
bool pixels_ready(const WindowLayer* wl) { return wl->iopengl || (wl->iximage && wl->px11->ximage); }

// The image bytes go out as the X server laid them out, row padding included. The header therefore
// has to carry the row length, the bits per pixel and a layout code. Without a captured image
// nothing is written and the result is 1.
int qqWriteImageX11(WindowLayer* wl, std::FILE* file) {
  X11Window* x = wl->px11;
  XImage* im = x->ximage;
  if (!im) return 1;
  int code = 0;
  // The code describes the pixel layout: 5 for 24 bits, 6 or 7 for 32 bits by the side red is on,
  // and the plot's iclrmod for up to 8 bits, with 3 for the 65-cell case. Other sizes, such as 16
  // bits, keep 0.
  if (im->bits_per_pixel == 24)
    code = 5;
  else if (im->bits_per_pixel == 32)
    code = x->ibgr == 1 ? 6 : 7;
  else if (im->bits_per_pixel <= 8)
    code = (wl->nwdepth == 8 && x->iclrmod == 0 && x->ncells == 65) ? 3 : x->iclrmod;
  const int fields[9] = {im->width,          im->height, im->depth, im->bytes_per_line, im->bits_per_pixel,
                         im->bitmap_pad,     im->xoffset, code,
                         im->bits_per_pixel <= 8 ? static_cast<int>(x->ipixels[0]) : 0};
  ImageSink out(file);
  if (qqWriteImageHeader(out, fields, kRawTagX11) != 0) return 1;
  const std::size_t n = static_cast<std::size_t>(im->height) * static_cast<std::size_t>(im->bytes_per_line);
  out.put(im->data, n);
  return out.good() && out.finish() == 0 ? 0 : 1;
}

int qqWriteImageGL(WindowLayer* wl, std::FILE* file) {
  const int w = wl->nwidth, h = wl->nheight;
  OwnedBuffer<unsigned char> buffer;
  // One row of three bytes per pixel is enough, as the window is read and written row by row from
  // the top. A failed header or write ends the loop through r, and finish is called only if all
  // went well.
  if (!buffer.allocate(static_cast<std::uint64_t>(w) * 3)) return 1;
  unsigned char* row = buffer.data();
  const int fields[9] = {w, h, 24, w * 3, 24, 32, 0, 5, 0};
  ImageSink out(file);
  int r = qqWriteImageHeader(out, fields, kRawTagGl) != 0 ? 1 : 0;
  for (int y = 0; y < h && r == 0; ++y) {
    glReadPixels(0, h - 1 - y, w, 1, GL_RGB, GL_UNSIGNED_BYTE, row);
    out.put(row, static_cast<std::size_t>(w) * 3);
    if (!out.good()) r = 1;
  }
  if (r == 0 && out.finish() != 0) r = 1;
  return r;
}

// A raw bitmap file into the window: the header checked against the file's size, rows read
// through the checked reader, converted to RGB triples (or index bytes) and written as rows.
int read_window_file(WindowLayer* wl, const char* path) {
  // Results are 1 for a file that cannot be opened or a null path, 2 for lack of memory, 3 for a
  // header or data that do not fit, and 4 for a missing captured image or a pixel size it cannot
  // take.
  std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
  if (!f) return 1;
  struct Closer {
    std::FILE* f;
    ~Closer() { std::fclose(f); }
  } closer{f};
  ByteFile in;
  if (!in.attach(f)) return 3;
  int fl[9];
  if (qqReadImageHeader(in, fl) != 0) return 3;
  const int bpp = fl[kRawBitsPerPixel];
  const std::int64_t fw = fl[kRawWidth], fh = fl[kRawHeight], rowbytes = fl[kRawRowBytes];
  XImage* im = wl->iopengl ? nullptr : wl->px11->ximage;
  if (wl->iopengl) {
    if (bpp != 8 && bpp != 24 && bpp != 32) return 3;
  } else {
    if (!im) return 4;
    // Files of 8, 24 and 32 bits are converted pixel by pixel and fit any captured image. Files of
    // 16 bits or of fewer than 8 are never converted, so they need an image with the same bits per
    // pixel.
    if (bpp != im->bits_per_pixel && (bpp < 8 || bpp == 16)) return 4;
    if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32 && bpp != im->bits_per_pixel) return 4;
  }
  // The stated row length must cover the stated width: 10 pixels at 24 bits need 30 bytes. The row
  // buffer has that length and the conversion reads up to fw pixels from it, so a shorter value
  // would lead past its end.
  if (fw < 1 || fh < 1 || bpp < 1 || rowbytes < (fw * bpp + 7) / 8) return 3;
  int code = fl[kRawCode];
  // The writers here give 32-bit images codes 6 and 7 only; a code below 4 says nothing usable
  // about the channels, so a default for the window type is put in.
  if (bpp == 32 && code < 4) code = wl->iopengl ? 4 : 6;
  const auto base = static_cast<unsigned>(fl[kRawBase]);
  const std::uint64_t data = in.size() - kRawBitmapHeader;
  // Only whole rows present in the file count: 1000 data bytes with rows of 300 make 3. A header
  // promising more ends with 3 at the first missing row that the window needs, and the rows before
  // it have already been written.
  const std::int64_t rows_in_file = static_cast<std::int64_t>(data / static_cast<std::uint64_t>(rowbytes));
  const std::int64_t rows = fh < wl->nheight ? fh : wl->nheight;
  const int n = static_cast<int>(fw < wl->nwidth ? fw : wl->nwidth);
  OwnedBuffer<unsigned char> row, triples;
  if (!row.allocate(static_cast<std::uint64_t>(rowbytes)) || !triples.allocate(static_cast<std::uint64_t>(n) * 3))
    return 2;
  for (std::int64_t i = 0; i < rows; ++i) {
    if (i >= rows_in_file ||
        in.read_into(static_cast<std::uint64_t>(kRawBitmapHeader + i * rowbytes), row.data(),
                     static_cast<std::uint64_t>(rowbytes)) != ReadResult::ok)
      return 3;
    const int y = static_cast<int>(i);
    if (im && bpp == im->bits_per_pixel && bpp != 8 && bpp != 24 && bpp != 32) {
      // Pixels of the image's own layout (16 bits) are copied as they stand.
      const std::int64_t len = rowbytes < im->bytes_per_line ? rowbytes : im->bytes_per_line;
      // Taking the shorter of the two row lengths keeps the copy inside both buffers. The row
      // drawing is bypassed here, so pixels in the transparent colour are copied as well.
      std::memcpy(im->data + static_cast<std::int64_t>(y) * im->bytes_per_line, row.data(), static_cast<std::size_t>(len));
      continue;
    }
    const unsigned char* rgb = triples.data();
    int kind = 1;
    if (bpp == 24) {
      rgb = row.data();
    } else if (bpp == 32) {
      qqGetRowRGB(row.data(), triples.data(), n, code);
    } else {
      // Only 8-bit files get this far. The bytes can be converted in place because the row is read
      // afresh for each i.
      for (int k = 0; k < n; ++k) row[k] = raw_bitmap_index(row[k], base, code);
      rgb = row.data();
      kind = 0;
    }
    if (wl->iopengl)
      qqDrawRowGL(wl, rgb, 0, y, n, kind);
    else
      qqDrawRowX11(wl, rgb, 0, y, n, kind);
  }
  return 0;
}

}  // namespace

// The captured image is unpacked into wl->pixels, four bytes per pixel without row padding and
// with the fourth byte 0. The buffer must already be large enough for the whole image; if it or
// the image is missing, nothing happens.
void x11::qqwimage(WindowLayer* wl) {
  X11Window* x = wl->px11;
  XImage* im = x->ximage;
  unsigned char* p = wl->pixels;
  if (!im || !p) return;
  for (int r = 0; r < im->height; ++r)
    for (int c = 0; c < im->width; ++c, p += 4) {
      pixel_rgb(wl, XGetPixel(im, c, r), im->depth, p);
      p[3] = 0;
    }
}

// Mode 0 captures the window, any other mode puts the picture back and ends image mode; the pixel
// routines work on the image in between. GL windows need only the line flush. Ending without a
// live window is no error, but starting without one is.
void qqwimg(G_PLAKOR* g, int mode, int* status) {
  *status = 0;
  WindowLayer* wl = window_layer(g);
  X11Window* x = x11_live(wl);
  if (!x) {
    *status = mode == 0 ? 1 : 0;
    return;
  }
  // Waiting line points must be drawn before the capture. Otherwise they would be missing from the
  // image, and putting it back later would paint over them.
  window_flush_lines(wl);
  if (wl->iopengl) return;
  if (mode == 0) {
    // A second start without an end drops the earlier image together with everything written into
    // it.
    if (x->ximage) XDestroyImage(x->ximage);
    x->ximage = XGetImage(x->display, x->drawable, 0, 0, static_cast<unsigned>(wl->nwidth),
                          static_cast<unsigned>(wl->nheight), AllPlanes, ZPixmap);
    if (!x->ximage) {
      std::fputs("<<<< Error in GetImage!\n", stdout);
      *status = 1;
      wl->iximage = 0;
      return;
    }
    qqwmask(wl, x->ximage);
    // For this target the pixels move to wl->pixels and the X image is given up. The end of image
    // mode then goes through qqBlendImage instead of XPutImage.
    if (wl->itarget == 2) {
      qqwimage(wl);
      XDestroyImage(x->ximage);
      x->ximage = nullptr;
    }
    wl->iximage = 1;
    return;
  }
  if (wl->itarget == 2) {
    qqBlendImage(wl, 0);  // the window's copy in the blending layer, mixed back onto it
  } else if (x->ximage) {
    XPutImage(x->display, x->drawable, x->gc, x->ximage, 0, 0, 0, 0, static_cast<unsigned>(wl->nwidth),
              static_cast<unsigned>(wl->nheight));
    XDestroyImage(x->ximage);
    x->ximage = nullptr;
    XFlush(x->display);
  }
  wl->iximage = 0;
}

// The caller gets the memory of the captured image itself, not a copy. XDestroyImage frees that
// memory, so the pointer must not be used after the qqwimg call that ends image mode.
bool window_image(WindowLayer* wl, WindowImage* image) {
  X11Window* x = x11_live(wl);
  *image = WindowImage{};
  if (!x || wl->iopengl || !wl->iximage || !x->ximage) return false;
  XImage* im = x->ximage;
  image->data = reinterpret_cast<unsigned char*>(im->data);
  image->row_bytes = im->bytes_per_line;
  const std::uint32_t probe = 1;
  const bool little = *reinterpret_cast<const unsigned char*>(&probe) == 1;
  // A pixel can be handled as one native 32-bit integer only if the image has the byte order of
  // this machine, which the first byte of the integer 1 reveals. With shifts 16 and 0, red 0x12
  // and blue 0x56 give 0x120056.
  image->direct = im->bits_per_pixel == 32 && im->depth >= 24 && (im->byte_order == LSBFirst) == little;
  image->red_shift = x->ibgr == 1 ? 0 : 16;
  image->blue_shift = x->ibgr == 1 ? 16 : 0;
  return true;
}

// Nothing is checked here: an image must be captured and the position must lie inside it. The
// transparent colour is not tested either, unlike in qqwwpx.
void window_image_put(WindowLayer* wl, int px, int py, const unsigned char* rgb) {
  XImage* im = wl->px11->ximage;
  XPutPixel(im, px, py, rgb_pixel(wl, im->depth, rgb[0], rgb[1], rgb[2]));
}

void window_image_put_index(WindowLayer* wl, int px, int py, int index) {
  XImage* im = wl->px11->ximage;
  // The mask keeps the palette lookups within 256 entries: 256 becomes 0 and -1 becomes 255.
  const int n = index & 255;
  XPutPixel(im, px, py,
            im->depth <= 8 ? cell_pixel(wl, n) : true_pixel(wl->px11, im->depth, wl->palred[n], wl->palgreen[n], wl->palblue[n]));
}

void window_image_get(const WindowLayer* wl, int px, int py, unsigned char* rgb) {
  XImage* im = wl->px11->ximage;
  pixel_rgb(wl, XGetPixel(im, px, py), im->depth, rgb);
}

// Both corners belong to the rectangle, so x1 = x2 is one column. It is not clipped, and must lie
// inside both the window and the layer.
void window_blend_layer(WindowLayer* wl, int x1, int y1, int x2, int y2) {
  X11Window* x = x11_live(wl);
  if (!x || !wl->blendmem || x1 > x2 || y1 > y2) return;
  if (wl->iopengl) {
    if (!gl_row_buffer(wl)) return;
    for (int y = y1; y <= y2; ++y) {
      unsigned char* row = wl->glrowbuf;
      const int n = x2 - x1 + 1;
      glReadPixels(x1, wl->nheight - 1 - y, n, 1, GL_RGBA, GL_UNSIGNED_BYTE, row);
      unsigned char* l = wl->blendmem + static_cast<std::int64_t>(y) * wl->nrowbytes + 4 * x1;
      for (int k = 0; k < n; ++k, l += 4) {
        blend_layer_pixel(wl, l, row + 4 * k);
        row[4 * k + 3] = 255;
      }
      gl_draw_rgba(wl, x1, y, n, wl->glrowbuf);
    }
    return;
  }
  const unsigned w = static_cast<unsigned>(x2 - x1 + 1), h = static_cast<unsigned>(y2 - y1 + 1);
  XImage* im = XGetImage(x->display, x->drawable, x1, y1, w, h, AllPlanes, ZPixmap);
  if (!im) {
    std::fputs("<<<< Error in GetImage!\n", stdout);
    return;
  }
  qqwmask(wl, im);
  for (int y = y1; y <= y2; ++y) {
    unsigned char* l = wl->blendmem + static_cast<std::int64_t>(y) * wl->nrowbytes + 4 * x1;
    for (int c = 0; c < static_cast<int>(w); ++c, l += 4) {
      // Alpha 0 leaves the window pixel as it is, and at 255 the background is not fetched, so
      // XGetPixel runs only for 1 to 254. The fetched image starts at the rectangle's corner,
      // which makes window row y1 its row 0.
      if (l[3] == 0) continue;
      unsigned char rgb[3] = {0, 0, 0};
      if (l[3] != 255) pixel_rgb(wl, XGetPixel(im, c, y - y1), im->depth, rgb);
      blend_layer_pixel(wl, l, rgb);
      XPutPixel(im, c, y - y1, rgb_pixel(wl, im->depth, rgb[0], rgb[1], rgb[2]));
    }
  }
  XPutImage(x->display, x->drawable, x->gc, im, 0, 0, x1, y1, w, h);
  XDestroyImage(im);
  XFlush(x->display);
}

// An explicit colour is compared with the transparent one by its RGB values, a palette index by
// its number. An index that merely has the same colour is therefore still drawn.
void qqwwpx(G_PLAKOR* g, int px, int py, int colour) {
  WindowLayer* wl = window_layer(g);
  if (!x11_live(wl) || !pixels_ready(wl) || !inside(wl, px, py)) return;
  unsigned char rgb[3];
  if (is_explicit_colour(colour)) {
    colour_rgb(wl, colour, rgb);
    if (transparent_rgb(wl, rgb)) return;
  } else {
    if (colour == wl->itrpclr) return;
    colour_rgb(wl, colour, rgb);
  }
  if (wl->iopengl) {
    const unsigned char p[4] = {rgb[0], rgb[1], rgb[2], 255};
    gl_draw_rgba(wl, px, py, 1, p);
    return;
  }
  XImage* im = wl->px11->ximage;
  const unsigned long pixel =
      is_explicit_colour(colour) ? rgb_pixel(wl, im->depth, rgb[0], rgb[1], rgb[2])
                                 : (im->depth <= 8 ? cell_pixel(wl, colour_index(colour))
                                                   : true_pixel(wl->px11, im->depth, rgb[0], rgb[1], rgb[2]));
  XPutPixel(im, px, py, pixel);
}

void qqwrow(G_PLAKOR* g, const unsigned char* data, int px, int py, int n, int rgb) {
  WindowLayer* wl = window_layer(g);
  if (!x11_live(wl) || !pixels_ready(wl) || n < 1 || !data) return;
  if (wl->iopengl)
    qqDrawRowGL(wl, data, px, py, n, rgb);
  else
    qqDrawRowX11(wl, data, px, py, n, rgb);
}

// Mode 1 returns an explicit colour with red in the low byte: 255, 128, 0 gives 0x010080FF. Other
// modes return a palette index. A position outside the window yields 0, which cannot be told from
// index 0.
void qqwrpx(G_PLAKOR* g, int px, int py, int* colour, int mode) {
  WindowLayer* wl = window_layer(g);
  *colour = 0;
  if (!x11_live(wl) || !pixels_ready(wl) || !inside(wl, px, py)) return;
  if (mode == 1) {
    unsigned char rgb[3];
    read_rgb(wl, px, py, rgb);
    *colour = 0x01000000 + rgb[0] + 256 * rgb[1] + 65536 * rgb[2];
  } else {
    *colour = read_index(wl, px, py);
  }
}

void qqwrdr(G_PLAKOR* g, int px, int py, int n, int nrows, unsigned char* buf, int mode) {
  WindowLayer* wl = window_layer(g);
  if (!x11_live(wl) || !pixels_ready(wl) || n < 1 || !buf) return;
  const int count = nrows < 0 ? -nrows : nrows;
  const int step = mode == 1 ? 3 : 1;
  for (int i = 0; i < count; ++i) {
    // The sign of nrows sets the direction: py = 10 with nrows = -3 reads rows 10, 9 and 8. They
    // are stored in the order read, so buf needs n * 3 * 3 bytes in mode 1.
    const int y = nrows > 0 ? py + i : py - i;
    unsigned char* out = buf + static_cast<std::int64_t>(i) * n * step;
    for (int k = 0; k < n; ++k, out += step) {
      const int x = px + k;
      if (!inside(wl, x, y)) {
        // Positions outside the window keep their place in buf and are set to 0, so each row still
        // has n entries.
        std::memset(out, 0, static_cast<std::size_t>(step));
        continue;
      }
      if (mode == 1)
        read_rgb(wl, x, y, out);
      else
        *out = static_cast<unsigned char>(read_index(wl, x, y));
    }
  }
}

// Writing uses only the stream, loading only the name. No captured image is required up front: on
// X11 windows writing then reports 1, and loading reports 4 once the header has been accepted.
void qqwfil(G_PLAKOR* g, std::FILE* stream, const char* name, int mode, int* status) {
  WindowLayer* wl = window_layer(g);
  *status = 1;
  if (!x11_live(wl)) return;
  if (mode == 0)
    *status = wl->iopengl ? qqWriteImageGL(wl, stream) : qqWriteImageX11(wl, stream);
  else
    *status = read_window_file(wl, name);
}

bool window_raster(G_PLAKOR* g, RasterImage* img) {
  WindowLayer* wl = window_layer(g);
  X11Window* x = x11_live(wl);
  if (!x || !pixels_ready(wl)) return false;
  const int w = wl->nwidth, h = wl->nheight;
  const std::int64_t bytes = static_cast<std::int64_t>(w) * h * 4;
  if (bytes <= 0) return false;
  // The buffer belongs to the X11 record and only grows, so a smaller window reuses it. After a
  // failed malloc the size is 0 and the next call tries again. The image handed out points into it
  // and is valid until a later call replaces it or the record is freed.
  if (x->rasterbytes < bytes) {
    std::free(x->rasterbuf);
    x->rasterbuf = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(bytes)));
    x->rasterbytes = x->rasterbuf ? bytes : 0;
    if (!x->rasterbuf) return false;
  }
  unsigned char* p = x->rasterbuf;
  if (wl->iopengl) {
    for (int y = 0; y < h; ++y)
      glReadPixels(0, h - 1 - y, w, 1, GL_RGBA, GL_UNSIGNED_BYTE, p + static_cast<std::int64_t>(y) * w * 4);
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(w) * h; ++i) p[4 * i + 3] = 255;
  } else {
    XImage* im = x->ximage;
    for (int y = 0; y < h; ++y)
      for (int c = 0; c < w; ++c, p += 4) {
        pixel_rgb(wl, XGetPixel(im, c, y), im->depth, p);
        p[3] = 255;
      }
  }
  img->pixels = x->rasterbuf;
  img->rowbytes = static_cast<std::int64_t>(w) * 4;
  img->width = w;
  img->height = h;
  img->format = PixelFormat::rgba32;
  img->red = wl->palred;
  img->green = wl->palgreen;
  img->blue = wl->palblue;
  return true;
}

void qqwsbf(G_PLAKOR* g) {
  WindowLayer* wl = window_layer(g);
  // The pictures kept for draw widgets are copied also after their plot has ended (an expose of
  // the widget inside the dialog's loop).
  X11Window* x = x11_live(wl);
  if (!x && wl && wl->nwpx > 0 && x11_of(wl) && x11_of(wl)->display) x = x11_of(wl);
  if (!x || !x->idpyopn) return;
  // When live is false, only widget pictures of an ended plot remain, so lines, events and window
  // slots are left alone.
  const bool live = x == x11_live(wl);
  if (live && !x->wintab[x->icurwin].iwslopn && wl->nwpx == 0) return;
  if (live) {
    window_flush_lines(wl);
    qqwque(g);
  }
  if (live && wl->iopengl) {
    if (x->ibacking) {
      gl_show(wl, true);
    } else {
      glFlush();
    }
    return;
  }
  auto** tab = reinterpret_cast<WidgetPixmap**>(wl->pwpxtab);
  for (int i = 0; i < wl->nwpx; ++i) {
    const WidgetPixmap* e = tab[i];
    if (!e) continue;
    int dx = 0, dy = 0;
    int w = e->width, h = e->height;
    // A scrolled widget shows just a part of its picture: dx and dy pick the corner in the pixmap,
    // and the visible size limits the copy.
    if (e->scrolled) {
      scroll_offset(g, e->window, e->width, e->height, e->visible_width, e->visible_height, &dx, &dy);
      w = e->visible_width;
      h = e->visible_height;
    }
    XCopyArea(x->display, e->pixmap, e->window, x->gc, dx, dy, static_cast<unsigned>(w), static_cast<unsigned>(h), 0,
              0);
  }
  XSync(x->display, False);
  if (live && x->wintab[x->icurwin].iwslopn && x->ibacking) {
    for (const WindowSlot& s : x->wintab) {
      // A slot that draws straight into its window has no pixmap to copy from, and a window
      // already destroyed must not be named in a request.
      if (!s.iwslopn || s.iwslgone || s.wsldraw == s.wslwin) continue;
      int dx = 0, dy = 0, w = s.nwslw, h = s.nwslh;
      if (s.iwslscr) {
        scroll_offset(g, s.wslwin, s.nwslw, s.nwslh, s.nwslvw, s.nwslvh, &dx, &dy);
        w = s.nwslvw;
        h = s.nwslvh;
      }
      XCopyArea(x->display, s.wsldraw, s.wslwin, x->gc, dx, dy, static_cast<unsigned>(w), static_cast<unsigned>(h), 0,
                0);
    }
    XSync(x->display, False);
  }
}

}  // namespace plk
