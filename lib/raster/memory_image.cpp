// The memory image: the raster of the raster devices and of image mode, kept in the window-layer
// record: its creation and end, cropping, erasing, the current colour and the palette.
#include "raster/memory_image.hpp"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "raster/memory_pixels.hpp"
#include "raster/palette.hpp"

namespace plk {

namespace {

// The background byte of the image: white in an RGBA image of an unfilled page, else zero.
unsigned char background_byte(const WindowLayer* wl) { return wl->irgba && wl->iwhite ? 255 : 0; }

void erase(WindowLayer* wl) {
  const std::int64_t n = wl->nrowbytes * wl->nheight;
  if (!wl->pixmem || n <= 0) return;
  if (wl->iwhite && wl->irgba) {
    std::memset(wl->pixels, 255, static_cast<std::size_t>(n));
    // Alpha is each fourth byte and rows carry no padding, so one pass over the block reaches
    // every pixel: the background becomes white with alpha 0.
    for (std::int64_t i = 3; i < n; i += 4) wl->pixels[i] = 0;
  } else {
    std::memset(wl->pixels, 0, static_cast<std::size_t>(n));
  }
}

// The largest memory image: 4 GiB (32768 x 32768 RGBA pixels), beyond what every image file
// but PPM can hold; a larger request would take the machine's memory before anything is drawn.
constexpr std::int64_t kMaxImageBytes = std::int64_t{1} << 32;

// Bytes of an image of w x h pixels of bpp bytes each: -1 when it exceeds kMaxImageBytes.
std::int64_t image_bytes(std::int64_t w, std::int64_t h, int bpp, std::int64_t* rowbytes) {
  if (w < 1 || h < 1) return -1;
  std::int64_t row = 0, all = 0;
  if (__builtin_mul_overflow(w, static_cast<std::int64_t>(bpp), &row)) return -1;
  if (__builtin_mul_overflow(row, h, &all)) return -1;
  // The limit itself is allowed: 32768 x 32768 x 4 is exactly 2^32. The caller's rowbytes is set
  // only on success.
  if (all > kMaxImageBytes) return -1;
  *rowbytes = row;
  return all;
}

}  // namespace

// Gives a colour in both forms where the image needs them. An explicit colour is looked up in the
// palette only for an index image; in an RGBA image its index stays 0. The alpha is the record's
// current one in either case.
PixelColour resolve_colour(const WindowLayer* wl, int colour) {
  PixelColour c{};
  c.rgba[3] = wl->ivalpha;
  if (is_explicit_colour(colour)) {
    c.rgba[0] = static_cast<unsigned char>(value_red(colour));
    c.rgba[1] = static_cast<unsigned char>(value_green(colour));
    c.rgba[2] = static_cast<unsigned char>(value_blue(colour));
    if (!wl->irgba) c.index = static_cast<unsigned char>(qqGetIndex(wl, c.rgba[0], c.rgba[1], c.rgba[2]));
    return c;
  }
  const int k = colour_index(colour);
  c.index = static_cast<unsigned char>(k);
  c.rgba[0] = wl->palred[k];
  c.rgba[1] = wl->palgreen[k];
  c.rgba[2] = wl->palblue[k];
  return c;
}

// The result borrows the pixel block and the palette of the record and owns nothing. Its pixel
// pointer is stale once qqvini, qqvwin or qqvfin has freed the block. Without an image it comes
// back as default-constructed.
RasterImage memory_raster(const WindowLayer* wl) {
  RasterImage img;
  if (!wl || !wl->pixmem) return img;
  img.pixels = wl->pixels;
  img.rowbytes = wl->nrowbytes;
  img.width = wl->nwidth;
  img.height = wl->nheight;
  img.format = wl->irgba ? PixelFormat::rgba32 : PixelFormat::index8;
  img.red = wl->palred;
  img.green = wl->palgreen;
  img.blue = wl->palblue;
  return img;
}

// Starts a new image and erases it. Status 1 means that the size was below 1, over the limit or
// not to be allocated; the earlier image is gone by then.
void qqvini(G_PLAKOR* g, int pw, int ph, int* ww, int* wh, int iwind, int inoers, int format, int* status) {
  *status = 0;
  WindowLayer* wl = window_layer_made(g);
  // This must run before irgba and iwhite change, because qqvfin flushes the buffer and that flush
  // still belongs to the old image's format.
  qqvfin(g);  // an image left by an earlier start
  wl->iswin = 0;
  wl->irgba = format == 1 ? 1 : 0;
  wl->iwhite = inoers == 2 ? 1 : 0;
  // With iwind 0 the page shape sets the size, and the caller gets it back; a square page counts
  // as upright, 603 x 853. Otherwise the caller's own size is used.
  if (iwind == 0) {
    *ww = pw > ph ? 853 : 603;
    *wh = pw > ph ? 603 : 853;
  }
  std::int64_t rowbytes = 0;
  const std::int64_t n = image_bytes(*ww, *wh, wl->irgba ? 4 : 1, &rowbytes);
  void* block = n > 0 ? std::malloc(static_cast<std::size_t>(n)) : nullptr;
  if (!block) {
    *status = 1;
    return;
  }
  wl->nwidth = *ww;
  wl->nheight = *wh;
  wl->nrowbytes = rowbytes;
  wl->pixmem = wl->pixels = static_cast<unsigned char*>(block);
  wl->itarget = 1;
  wl->npen = 0;
  wl->ipenmv = 0;
  // erase reads the format, the background flag and the row size, so all of them have to be set by
  // now.
  erase(wl);
  wl->nclipx1 = 0;
  wl->nclipy1 = 0;
  wl->nclipx2 = *ww - 1;
  wl->nclipy2 = *wh - 1;
}

// Cuts the image down to the given rectangle, which must lie wholly inside it. Status -3 means no
// image or a bad rectangle, -2 no memory; the old block is freed only after the copy, so a failure
// keeps the image.
void qqvwin(G_PLAKOR* g, int x, int y, int w, int h, int* status) {
  *status = 0;
  WindowLayer* wl = window_layer(g);
  if (!wl || !wl->pixmem) {
    *status = -3;
    return;
  }
  qqFlushBuffer(wl, 0);
  // The sums are taken in 64 bits so that a huge w or h cannot wrap round. In an image 100 wide, x
  // 10 with w 90 just fits.
  if (x < 0 || y < 0 || w < 1 || h < 1 || x >= wl->nwidth || y >= wl->nheight ||
      static_cast<std::int64_t>(x) + w > wl->nwidth || static_cast<std::int64_t>(y) + h > wl->nheight) {
    *status = -3;
    return;
  }
  const int bpp = wl->irgba ? 4 : 1;
  std::int64_t rowbytes = 0;
  const std::int64_t n = image_bytes(w, h, bpp, &rowbytes);
  auto* block = static_cast<unsigned char*>(n > 0 ? std::malloc(static_cast<std::size_t>(n)) : nullptr);
  if (!block) {
    *status = -2;
    return;
  }
  for (int r = 0; r < h; ++r)
    std::memcpy(block + r * rowbytes, pixel_at(wl, x, y + r), static_cast<std::size_t>(rowbytes));
  // The blending layer has the image's size: it goes with the old block.
  std::free(wl->blendmem);
  wl->blendmem = nullptr;
  std::free(wl->pixmem);
  wl->pixmem = wl->pixels = block;
  wl->nwidth = w;
  wl->nheight = h;
  wl->nrowbytes = rowbytes;
  wl->nclipx2 = w - 1;
  wl->nclipy2 = h - 1;
}

// Finds the smallest box around the drawn pixels, corners included: a single pixel at (5, 3) gives
// 5, 3, 5, 3. A blank image gives x1 = width, y1 = height and -1 for x2 and y2; no image gives 0,
// 0, -1, -1.
void qqvcrp(G_PLAKOR* g, int* x1, int* y1, int* x2, int* y2) {
  WindowLayer* wl = window_layer(g);
  *x1 = *y1 = 0;
  *x2 = *y2 = -1;
  if (!wl || !wl->pixmem) return;
  qqFlushBuffer(wl, 0);
  const int w = wl->nwidth, h = wl->nheight;
  const unsigned char bg = background_byte(wl);
  // Alpha is not compared, so a pixel drawn in the background colour counts as blank.
  auto drawn = [wl, bg](int x, int y) {
    const unsigned char* p = pixel_at(wl, x, y);
    return wl->irgba ? (p[0] != bg || p[1] != bg || p[2] != bg) : p[0] != bg;
  };
  *x1 = w;
  *y1 = h;
  // Each row is searched only left of the best x1 so far, and the first row with a hit fixes y1.
  // The second scan does the same from the bottom right.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < *x1; ++x)
      if (drawn(x, y)) {
        if (*y1 == h) *y1 = y;
        *x1 = x;
        break;
      }
  if (*y1 == h) return;
  for (int y = h - 1; y >= *y1; --y)
    for (int x = w - 1; x > *x2; --x)
      if (drawn(x, y)) {
        if (*y2 == -1) *y2 = y;
        *x2 = x;
        break;
      }
}

unsigned char* qqvptr(G_PLAKOR* g) {
  const WindowLayer* wl = window_layer(g);
  return wl ? wl->pixels : nullptr;
}

void qqvers(G_PLAKOR* g) {
  WindowLayer* wl = window_layer(g);
  if (!wl || !wl->pixmem) return;
  // Buffered drawing is flushed first, or it could appear on the erased image later.
  qqFlushBuffer(wl, 0);
  erase(wl);
}

// Sets the current colour after flushing what was buffered before the change. An RGBA image keeps
// an explicit colour exactly and leaves iclrind as it was; an index image takes the palette entry
// found for it, so ired, igreen and iblue then hold that entry's values.
void qqvclr(G_PLAKOR* g, int colour) {
  WindowLayer* wl = window_layer(g);
  if (!wl) return;
  qqFlushBuffer(wl, 0);
  wl->iclrval = colour;
  int index = colour_index(colour);
  if (is_explicit_colour(colour)) {
    wl->ired = static_cast<unsigned char>(value_red(colour));
    wl->igreen = static_cast<unsigned char>(value_green(colour));
    wl->iblue = static_cast<unsigned char>(value_blue(colour));
    if (wl->irgba) return;
    index = qqGetIndex(wl, wl->ired, wl->igreen, wl->iblue);
  }
  wl->iclrind = static_cast<unsigned char>(index);
  wl->ired = wl->palred[index];
  wl->igreen = wl->palgreen[index];
  wl->iblue = wl->palblue[index];
}

void qqvvlt(G_PLAKOR* g, int id, const int* table) {
  WindowLayer* wl = window_layer(g);
  if (!wl) return;
  // The flush comes before the palette changes, as buffered drawing may still depend on the old
  // entries.
  qqFlushBuffer(wl, 0);
  wl->ipalmd = static_cast<signed char>(id);
  palette_load(wl, id, table, palette_entries(wl));
}

// Frees both blocks but keeps the record, so a second call does no harm. The size fields stay as
// they were, which is why the other routines test pixmem to see whether an image exists.
void qqvfin(G_PLAKOR* g) {
  WindowLayer* wl = window_layer(g);
  if (!wl) return;
  qqFlushBuffer(wl, 0);
  // pixels may point to either block; it is cleared only then, and before the blocks are freed.
  if (wl->pixels == wl->pixmem || wl->pixels == wl->blendmem) wl->pixels = nullptr;
  std::free(wl->pixmem);
  std::free(wl->blendmem);
  wl->pixmem = nullptr;
  wl->blendmem = nullptr;
  wl->npen = 0;
}

}  // namespace plk
