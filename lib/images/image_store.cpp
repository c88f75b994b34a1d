// The image store and the row sinks of the image readers (image_store.hpp).
#include "images/image_store.hpp"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/owned_buffer.hpp"
#include "devices/device_table.hpp"

namespace plk {

namespace {

}  // namespace

// Holds one decoded picture per record in pimgst and moves its rows between readers, callers'
// buffers and a device. store_create has to come before qqRowStore, which fills the picture;
// qqpgrow then copies rows out and qqpiwin swaps in a cropped store. qqpiscl draws the picture
// through qqRowPlot, resampled by qqimgscl when the size differs, and then releases it. Device
// pixels are reached only through the PixelRows entry that pixel_rows picks, and large pixel
// blocks are first offered to the system for huge pages.
void advise_large_block(void* p, std::uint64_t bytes) {
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t kHuge = std::uintptr_t{1} << 21;
  // Below 8 MiB the call is skipped.
  if (!p || bytes < 4 * kHuge) return;
  // The start is rounded up and the end down to 2 MiB, so the advice covers only whole huge pages
  // inside the block. A 9 MiB block starting 1 MiB past a boundary gets it for the 8 MiB from 2 to
  // 10.
  const auto start = (reinterpret_cast<std::uintptr_t>(p) + kHuge - 1) & ~(kHuge - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(kHuge - 1);
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
  (void)p;
  (void)bytes;
#endif
}

namespace {

ImageStore* new_store(std::int64_t w, std::int64_t h, bool alpha) {
  if (!store_size_ok(w, h)) return nullptr;
  // The zeroed record has null plane pointers, so store_free can take it at whatever point the
  // allocation stops.
  auto* s = static_cast<ImageStore*>(std::calloc(1, sizeof(ImageStore)));
  if (!s) return nullptr;
  const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  s->imgrgb = static_cast<unsigned char*>(std::calloc(pixels, 3));
  s->imgalf = alpha ? static_cast<unsigned char*>(std::calloc(pixels, 1)) : nullptr;
  // The advice has to precede the first write to the pixels to spare page faults; a null block is
  // ignored, so the check can follow.
  advise_large_block(s->imgrgb, 3 * static_cast<std::uint64_t>(pixels));
  if (!s->imgrgb || (alpha && !s->imgalf)) {
    store_free(s);
    return nullptr;
  }
  s->imgwid = static_cast<std::int32_t>(w);
  s->imghgt = static_cast<std::int32_t>(h);
  return s;
}

// The opacity plane counts only when it was not composited away.
bool live_alpha(const ImageStore& s) { return s.imgalf && !s.imgbgd; }

// The device's pixel rows: the window layer's for a device drawn in a window, else the memory
// image's.
const PixelRows& pixel_rows(int device) {
  return device_row(device).can(Ability::kInWindow) ? kWindowRows : kMemoryRows;
}

}  // namespace

int store_create(G_PLAKOR* g, std::int64_t w, std::int64_t h, bool alpha, int clipw, int cliph, bool background) {
  ImageStore* s = new_store(w, h, alpha);
  // Stored before the test, so that a failure leaves null here rather than the previous store's
  // pointer.
  g->pimgst = s;
  if (!s) return kReadNoMemory;
  s->imgclw = clipw;
  s->imgclh = cliph;
  s->imgbgd = background ? 1 : 0;
  return kReadOk;
}

void store_free(ImageStore* s) {
  if (!s) return;
  std::free(s->imgrgb);
  std::free(s->imgalf);
  std::free(s);
}

void store_release(G_PLAKOR* g) {
  store_free(image_store(g));
  g->pimgst = nullptr;
}

bool device_takes_rows(G_PLAKOR* g, int device) { return pixel_rows(device).ready(g); }

void qqRowStore(G_PLAKOR* g, const unsigned char* rgb, const unsigned char* alpha, int x, int y, int n) {
  ImageStore* s = image_store(g);
  if (!s || y < 0 || y >= s->imghgt || x < 0 || x >= s->imgwid || n < 1) return;
  // A row is cut at the right edge: in a store 100 pixels wide, 20 pixels from x = 90 become 10.
  // Without this the copy would run on into the next row, or past the plane on the last one.
  if (n > s->imgwid - x) n = s->imgwid - x;
  const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(s->imgwid) + static_cast<std::size_t>(x);
  std::memcpy(s->imgrgb + 3 * at, rgb, static_cast<std::size_t>(n) * 3);
  if (alpha && s->imgalf) std::memcpy(s->imgalf + at, alpha, static_cast<std::size_t>(n));
}

void qqRowPlot(G_PLAKOR* g, unsigned char* rgb, const unsigned char* alpha, unsigned char* blend, int x, int y,
               int n, int clipw, int cliph, int device) {
  if (y < 0 || y >= cliph || x >= clipw) return;
  int skip = 0;
  // Pixels left of the device are skipped in the colour, opacity and scratch rows alike, so the
  // three stay in step. With x = -3 and n = 10, skip is 3 and 7 pixels are drawn from x = 0.
  if (x < 0) {
    skip = -x;
    n += x;
    x = 0;
  }
  if (n > clipw - x) n = clipw - x;
  if (n <= 0) return;
  unsigned char* row = rgb + 3 * static_cast<std::size_t>(skip);
  if (alpha && blend) {
    unsigned char* back = blend + 3 * static_cast<std::size_t>(skip);
    // The device's present pixels must be read before the write below replaces them.
    pixel_rows(device).read(g, back, x, y, n);
    const unsigned char* a = alpha + skip;
    for (int i = 0; i < n; ++i) {
      const double w = a[i] / 255.0;
      for (int c = 0; c < 3; ++c) {
        unsigned char& v = row[3 * i + c];
        // The 0.5 rounds to the nearest value. Opacity 51 gives a weight of 0.2, so 200 laid over
        // 100 becomes 80 + 40 + 0.5, stored as 120.
        v = static_cast<unsigned char>(back[3 * i + c] * (1.0 - w) + v * w + 0.5);
      }
    }
  }
  pixel_rows(device).write(g, row, x, y, n);
}

void qqpgrow(G_PLAKOR* g, unsigned char* buffer, int x, int y, int n) {
  // Tested before the buffer, so a release call may pass a null one.
  if (n == -1) {
    store_release(g);
    return;
  }
  const ImageStore* s = image_store(g);
  if (!s || !buffer || n < 1 || y < 0 || y >= s->imghgt || x < 0 || x >= s->imgwid) return;
  if (n > s->imgwid - x) n = s->imgwid - x;
  const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(s->imgwid) + static_cast<std::size_t>(x);
  std::memcpy(buffer, s->imgrgb + 3 * at, static_cast<std::size_t>(n) * 3);
}

int qqpiwin(G_PLAKOR* g, int x, int y, int w, int h) {
  ImageStore* s = image_store(g);
  if (!s) return kReadMalformed;
  // The sums are taken in 64 bits, so a large w or h cannot wrap round and pass as lying inside.
  if (x < 0 || y < 0 || x >= s->imgwid || y >= s->imghgt || w < 1 || h < 1 ||
      static_cast<std::int64_t>(x) + w > s->imgwid || static_cast<std::int64_t>(y) + h > s->imghgt)
    return kReadMalformed;
  // The crop is built in full before the old store is freed, which is what keeps the picture
  // intact when memory runs out. An opacity plane that is not in use is not carried over, so
  // imgbgd can stay 0 in the new store.
  ImageStore* c = new_store(w, h, live_alpha(*s));
  if (!c) return kReadNoMemory;
  c->imgclw = s->imgclw;
  c->imgclh = s->imgclh;
  for (int r = 0; r < h; ++r) {
    const std::size_t from = static_cast<std::size_t>(y + r) * static_cast<std::size_t>(s->imgwid) + static_cast<std::size_t>(x);
    const std::size_t to = static_cast<std::size_t>(r) * static_cast<std::size_t>(w);
    std::memcpy(c->imgrgb + 3 * to, s->imgrgb + 3 * from, static_cast<std::size_t>(w) * 3);
    if (c->imgalf) std::memcpy(c->imgalf + to, s->imgalf + from, static_cast<std::size_t>(w));
  }
  store_free(s);
  g->pimgst = c;
  return kReadOk;
}

void qqimgscl(const ImageStore& src, ImageStore& dst) {
  const int w1 = src.imgwid, h1 = src.imghgt, w2 = dst.imgwid, h2 = dst.imghgt;
  const bool alpha = live_alpha(src) && dst.imgalf;
  // One source position and weight per destination column, found once for all rows.
  auto position = [](int i, int n1, int n2, int* at, double* t) {
    // A single pixel on either side would divide by zero or leave no second neighbour, so position
    // 0 with weight 0 is used.
    if (n2 == 1 || n1 == 1) {
      *at = 0;
      *t = 0.0;
      return;
    }
    // First and last pixels of both sizes coincide. From 3 pixels to 5, i = 1 gives f = 0.5: pixel
    // 0 with weight 0.5 towards pixel 1.
    const double f = static_cast<double>(i) * (n1 - 1) / (n2 - 1);
    *at = static_cast<int>(f);
    *t = f - *at;
    // The last position is expressed as the pixel before it with full weight on its neighbour, so
    // that at + 1 stays inside. From 3 to 5, i = 4 gives f = 2, kept as at = 1 and t = 1.
    if (*at >= n1 - 1) {
      *at = n1 - 2;
      *t = 1.0;
    }
  };
  OwnedBuffer<int> columns;
  OwnedBuffer<double> weights;
  if (!columns.allocate(static_cast<std::uint64_t>(w2)) || !weights.allocate(static_cast<std::uint64_t>(w2))) return;
  int* xs = columns.data();
  double* txs = weights.data();
  for (int i = 0; i < w2; ++i) position(i, w1, w2, &xs[i], &txs[i]);
  // For a source one pixel wide the right-hand neighbour is the pixel itself; dy does the same for
  // a single row.
  const int dx = w1 > 1 ? 1 : 0;
  for (int j = 0; j < h2; ++j) {
    int iy;
    double ty;
    position(j, h1, h2, &iy, &ty);
    const int dy = h1 > 1 ? 1 : 0;
    const std::size_t r0 = static_cast<std::size_t>(iy) * static_cast<std::size_t>(w1);
    const std::size_t r1 = static_cast<std::size_t>(iy + dy) * static_cast<std::size_t>(w1);
    unsigned char* out = dst.imgrgb + 3 * static_cast<std::size_t>(j) * static_cast<std::size_t>(w2);
    unsigned char* aout = alpha ? dst.imgalf + static_cast<std::size_t>(j) * static_cast<std::size_t>(w2) : nullptr;
    for (int i = 0; i < w2; ++i) {
      const double tx = txs[i];
      // The four weights add up to 1. The cast below drops the fraction, so halfway between 10 and
      // 13 gives 11.
      const double w00 = (1 - tx) * (1 - ty), w10 = tx * (1 - ty), w01 = (1 - tx) * ty, w11 = tx * ty;
      const std::size_t a = r0 + static_cast<std::size_t>(xs[i]), b = a + dx;
      const std::size_t c = r1 + static_cast<std::size_t>(xs[i]), d = c + dx;
      for (int k = 0; k < 3; ++k)
        out[3 * i + k] = static_cast<unsigned char>(w00 * src.imgrgb[3 * a + k] + w10 * src.imgrgb[3 * b + k] +
                                                    w01 * src.imgrgb[3 * c + k] + w11 * src.imgrgb[3 * d + k]);
      if (aout)
        aout[i] = static_cast<unsigned char>(w00 * src.imgalf[a] + w10 * src.imgalf[b] + w01 * src.imgalf[c] +
                                             w11 * src.imgalf[d]);
    }
  }
}

int qqpiscl(G_PLAKOR* g, int device, int w, int h, int x, int y) {
  ImageStore* s = image_store(g);
  if (!s) return kReadOk;
  int result = kReadOk;
  const bool alpha = live_alpha(*s);
  const ImageStore* shown = s;
  ImageStore* scaled = nullptr;
  // At an unchanged size the store is drawn directly, without a second copy.
  if (w != s->imgwid || h != s->imghgt) {
    scaled = new_store(w, h, alpha);
    if (scaled) {
      scaled->imgclw = s->imgclw;
      scaled->imgclh = s->imgclh;
      qqimgscl(*s, *scaled);
    }
    // If new_store refused the size or found no memory, this is null, and the test of shown below
    // turns it into kReadNoMemory.
    shown = scaled;
  }
  OwnedBuffer<unsigned char> row_buffer, blend_buffer;
  // The blend scratch is needed only with live opacity; without it blend is not used, because
  // qqRowPlot gets a null opacity row.
  const bool rows = shown && row_buffer.allocate(3 * static_cast<std::uint64_t>(shown->imgwid)) &&
                    (!alpha || blend_buffer.allocate(3 * static_cast<std::uint64_t>(shown->imgwid)));
  unsigned char* row = row_buffer.data();
  unsigned char* blend = blend_buffer.data();
  if (!rows) {
    result = kReadNoMemory;
  } else {
    const std::size_t width = static_cast<std::size_t>(shown->imgwid);
    for (int r = 0; r < shown->imghgt; ++r) {
      // The row is copied: blending changes it in place, and the store stays as it was.
      std::memcpy(row, shown->imgrgb + 3 * width * static_cast<std::size_t>(r), width * 3);
      const unsigned char* a = alpha ? shown->imgalf + width * static_cast<std::size_t>(r) : nullptr;
      // The clip size comes from the original store, so s must outlive this loop even when a
      // scaled copy is drawn.
      qqRowPlot(g, row, a, blend, x, y + r, shown->imgwid, s->imgclw, s->imgclh, device);
    }
  }
  // Only the scaled copy is freed here, null if none was made; shown may be the record's own
  // store, which the next call releases.
  store_free(scaled);
  store_release(g);
  return result;
}

}  // namespace plk
