// The two sinks of the image readers, given to each decoder as a template parameter so that no
// indirect call runs per row: the image store (store mode) and the device (plot mode).
#pragma once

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

// Runs decode(sink, file) with the sink of the target; a failure in store mode frees the store.
template <class Decode>
int run_decoder(G_PLAKOR* g, ByteReader file, const ReaderTarget& t, Decode decode) {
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
