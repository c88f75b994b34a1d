// The sinks of the image readers, given to each decoder as a template parameter so that no
// indirect call runs per row: the image store (store mode), the device (plot mode) and the
// caller's array of ldimg.
#pragma once
#include <cstring>

#include "images/image_readers.hpp"
#include "images/image_store.hpp"

namespace plk::reader {

struct StoreSink {
  G_PLAKOR* g;
  ReaderTarget t;
  // The picture's size, known once the header is read: a new store of it.
  int begin(std::int64_t w, std::int64_t h, bool alpha, bool background) {
    return store_create(g, w, h, alpha && !background, t.clipw, t.cliph, background);
  }
  void row(unsigned char* rgb, const unsigned char* alpha, int x, int y, int n) { qqRowStore(g, rgb, alpha, x, y, n); }
};

struct PlotSink {
  G_PLAKOR* g;
  ReaderTarget t;
  OwnedBuffer<unsigned char> blend;  // the device's pixels under a row with opacity
  int begin(std::int64_t w, std::int64_t h, bool alpha, bool background) {
    if (!store_size_ok(w, h)) return kReadNoMemory;
    if (alpha && !background && blend.empty() && !blend.allocate(static_cast<std::uint64_t>(w) * 3)) return kReadNoMemory;
    return kReadOk;
  }
  void row(unsigned char* rgb, const unsigned char* alpha, int x, int y, int n) {
    qqRowPlot(g, rgb, alpha, alpha ? blend.data() : nullptr, t.x + x, t.y + y, n, t.clipw, t.cliph, t.device);
  }
};

// The caller's array of ldimg (ReaderTarget::array): each row is written there once, in the
// array's arrangement, cut to the target size; a row given in part is cleared first and a row
// never given is cleared at the end, so the array holds what a cleared store would.
struct ArraySink {
  G_PLAKOR* g;
  ReaderTarget t;
  OwnedBuffer<unsigned char> given;  // one flag per row of the target
  int begin(std::int64_t w, std::int64_t h, bool, bool) {
    if (!store_size_ok(w, h)) return kReadNoMemory;
    return given.empty() && !given.allocate_zeroed(static_cast<std::uint64_t>(t.cliph)) ? kReadNoMemory : kReadOk;
  }
  void clear_row(int y) {
    const std::size_t w = static_cast<std::size_t>(t.clipw), at = static_cast<std::size_t>(y) * w;
    if (t.channels == -1) {
      std::memset(reinterpret_cast<unsigned char*>(t.array) + 3 * at, 0, 3 * w);
    } else if (t.channels == 0) {
      const std::size_t plane = w * static_cast<std::size_t>(t.cliph);
      for (int c = 0; c < 3; ++c) std::memset(t.array + at + c * plane, 0, w * sizeof(std::int16_t));
    } else {
      std::memset(t.array + at, 0, w * sizeof(std::int16_t));
    }
  }
  void row(const unsigned char* rgb, const unsigned char*, int x, int y, int n) {
    if (y < 0 || y >= t.cliph || x < 0 || x >= t.clipw || n < 1 || given.empty()) return;
    if (n > t.clipw - x) n = t.clipw - x;
    if (!given.data()[y]) {
      if (x != 0 || n != t.clipw) clear_row(y);
      given.data()[y] = 1;
    }
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(t.clipw) + static_cast<std::size_t>(x);
    const std::size_t count = static_cast<std::size_t>(n);
    if (t.channels == -1) {
      std::memcpy(reinterpret_cast<unsigned char*>(t.array) + 3 * at, rgb, 3 * count);
    } else if (t.channels == 0) {
      const std::size_t plane = static_cast<std::size_t>(t.clipw) * static_cast<std::size_t>(t.cliph);
      std::int16_t* r = t.array + at;
      std::int16_t* gr = r + plane;
      std::int16_t* b = gr + plane;
      for (std::size_t i = 0; i < count; ++i) {
        r[i] = rgb[3 * i];
        gr[i] = rgb[3 * i + 1];
        b[i] = rgb[3 * i + 2];
      }
    } else {
      const unsigned char* c = rgb + (t.channels - 1);
      std::int16_t* out = t.array + at;
      for (std::size_t i = 0; i < count; ++i) out[i] = c[3 * i];
    }
  }
  void finish() {
    if (given.empty()) return;
    for (int y = 0; y < t.cliph; ++y)
      if (!given.data()[y]) clear_row(y);
  }
};

// Runs decode(sink, file) with the sink of the target; a failure in store mode frees the store.
template <class Decode>
int run_decoder(G_PLAKOR* g, ByteReader file, const ReaderTarget& t, Decode decode) {
  if (t.array) {
    ArraySink sink{g, t, {}};
    const int result = decode(sink, file);
    if (result == kReadOk) sink.finish();
    return result;
  }
  if (t.device == 0) {
    StoreSink sink{g, t};
    g->pimgst = nullptr;  // the convention: a store still held is not freed here
    const int result = decode(sink, file);
    if (result != kReadOk) store_release(g);
    return result;
  }
  PlotSink sink{g, t, {}};
  return decode(sink, file);
}

// Reads the file at path whole and decodes it.
template <class Decode>
int run_file_decoder(G_PLAKOR* g, const char* path, const ReaderTarget& t, Decode decode) {
  OwnedBuffer<unsigned char> data;
  const int loaded = load_image_file(path, &data);
  if (loaded != kReadOk) {
    if (t.device == 0) g->pimgst = nullptr;
    return loaded;
  }
  return decode(g, ByteReader(data.data(), data.size()), t);
}

}  // namespace plk::reader
