// The image store: one decoded picture per record (pimgst) as red, green, blue triples with an
// optional opacity plane, filled by a reader in store mode and then read row by row, cropped,
// or scaled and placed on the device. Also the two row sinks every reader hands its rows to:
// into the store, or onto the device (the window or the memory image) with clipping and
// opacity blending.
#pragma once
#include <cstdint>

#include "core/gate.hpp"

namespace plk {

struct ImageStore {
  unsigned char* imgrgb;  // imgwid x imghgt x 3 bytes, rows from the top
  unsigned char* imgalf;  // imgwid x imghgt opacity bytes (0 transparent), or null
  std::int32_t imgwid, imghgt;
  std::int32_t imgclw, imgclh;  // the area in device pixels the picture is clipped to when placed
  unsigned char imgbgd;         // composited over the file's background: the opacity is not used
};

// Reader result codes.
enum ReaderResult {
  kReadOk = 0,
  kReadOpenFailed = -1,
  kReadNoMemory = -2,
  kReadMalformed = -3,       // a variant not handled, a malformed file; a crop outside the picture
  kReadCorruptData = -4,     // the compressed data is corrupt, or does not fill the rows
  kReadBadIndex = -5,        // a palette index beyond the table (image complete, entry 0 used)
  kReadInflateEnd = -6,      // the decompressor failed at its end
  kReadTiffFeature = -11,    // a TIFF feature outside the supported set
  kReadTiffData = -12,       // malformed TIFF compressed data; an array too small for the samples
};

// The largest picture a store holds: every plane's byte count fits a signed 32-bit integer.
inline constexpr std::int64_t kMaxStoreBytes = 0x7FFFFFFF;
// True when a w x h picture of 3 bytes a pixel can be held (both sizes from 1).
inline constexpr bool store_size_ok(std::int64_t w, std::int64_t h) {
  return w >= 1 && h >= 1 && w <= kMaxStoreBytes && h <= kMaxStoreBytes / 3 / w;
}

inline ImageStore* image_store(const G_PLAKOR* g) { return static_cast<ImageStore*>(g->pimgst); }

// Asks the system to back a large block with huge pages (fewer page faults when it is first
// written); nothing for small blocks or where there are none.
void advise_large_block(void* p, std::uint64_t bytes);

// A new cleared store of w x h pixels (with an opacity plane when asked) replacing pimgst (an
// old store is not freed: the readers' convention); kReadNoMemory without memory or for a size
// store_size_ok refuses, pimgst then null.
int store_create(G_PLAKOR* g, std::int64_t w, std::int64_t h, bool alpha, int clipw, int cliph,
                 bool background);
void store_free(ImageStore* s);
void store_release(G_PLAKOR* g);  // frees the record's store; pimgst null

// Where a reader's rows go: device 0 into a new store (clip size kept in it), any other device
// onto that device at the offset (x, y), clipped to clipw x cliph pixels. With an array (device
// 0), the rows go straight into it instead of a store, cut to clipw x cliph pixels, in the
// arrangement of ldimg's channel code (-1 RGB bytes, 0 three planes, 1..3 one channel); pixels
// the file does not give are 0.
struct ReaderTarget {
  int device = 0;
  int clipw = 0, cliph = 0;
  int x = 0, y = 0;
  std::int16_t* array = nullptr;
  int channels = 0;
};

// n pixels of an RGB row (and opacity row when the store has a plane) into the store from pixel
// x of row y; rows and columns outside are dropped.
void qqRowStore(G_PLAKOR* g, const unsigned char* rgb, const unsigned char* alpha, int x, int y, int n);
// n pixels of an RGB row onto the device from (x, y), cut to 0 <= x < clipw, 0 <= y < cliph;
// with an opacity row blended over the device's pixels (read into blend, a scratch of the row's
// length in triples), which changes rgb in place.
void qqRowPlot(G_PLAKOR* g, unsigned char* rgb, const unsigned char* alpha, unsigned char* blend, int x, int y,
               int n, int clipw, int cliph, int device);
// True when the device has pixels that rows can be drawn into now (a window, the memory image).
bool device_takes_rows(G_PLAKOR* g, int device);

// The pixels that a picture's rows go to: the window layer's (a screen: the captured window of
// image mode, or the OpenGL colour buffer) or the memory image's (every other device). Both stand
// above the image files; each fills in its entry (windows/window_rows.cpp,
// raster/memory_image_access.cpp), and the device's row says which one serves it.
struct PixelRows {
  void (*write)(G_PLAKOR* g, const unsigned char* rgb, int x, int y, int n);  // n RGB pixels of row y
  void (*read)(G_PLAKOR* g, unsigned char* rgb, int x, int y, int n);         // n RGB pixels of row y
  bool (*ready)(G_PLAKOR* g);  // rows can be drawn now
};
extern const PixelRows kWindowRows;
extern const PixelRows kMemoryRows;

// n = -1 frees the store; n > 0 copies n triples from pixel x of row y into buffer (cut to the
// store, which the callers keep inside).
void qqpgrow(G_PLAKOR* g, unsigned char* buffer, int x, int y, int n);
// Crops the store to the w x h rectangle at (x, y): kReadMalformed when it does not lie inside
// (the store unchanged), kReadNoMemory (the store unchanged), else 0.
int qqpiwin(G_PLAKOR* g, int x, int y, int w, int h);
// Resamples the store to w x h pixels, places it with its top-left pixel at device pixel (x, y),
// and frees it whatever the result (0, or kReadNoMemory with nothing placed).
int qqpiscl(G_PLAKOR* g, int device, int w, int h, int x, int y);
// Bilinear, corner-aligned resampling of source into destination (sizes and planes set up).
void qqimgscl(const ImageStore& source, ImageStore& destination);

}  // namespace plk
