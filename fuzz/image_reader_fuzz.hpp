// What the image reader fuzz targets share: the decoder run on the bytes in store mode, in plot
// mode onto small memory images of both pixel formats, with a clip area smaller and one larger
// than the image, and into an ldimg array of every arrangement.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "core/gate.hpp"
#include "images/image_readers.hpp"
#include "raster/memory_image.hpp"

namespace plk::fuzz {

template <class Decode>
int run_image_reader(const std::uint8_t* data, std::size_t size, Decode decode) {
  static G_PLAKOR* g = jqqlev(0, 3, "fuzz");
  const ByteReader bytes(data, size);
  ReaderTarget store;
  store.clipw = 40;
  store.cliph = 30;
  decode(g, bytes, store);
  qqpgrow(g, nullptr, 0, 0, -1);
  for (int format : {0, 1}) {
    int w = 23, h = 17, status = 0;
    qqvini(g, 100, 100, &w, &h, 1, format == 1 ? 2 : 0, format, &status);
    if (status != 0) return 0;
    ReaderTarget plot;
    plot.device = 604;
    plot.clipw = format ? 100 : 23;
    plot.cliph = format ? 100 : 17;
    plot.x = format ? -5 : 3;
    plot.y = format ? 2 : -4;
    decode(g, bytes, plot);
    qqvfin(g);
  }
  // The arrays ldimg would give for a picture of 19 x 11 pixels (the sizes of the header are
  // the file's, so the rows are cut or padded to the array's).
  static std::int16_t array[3 * 19 * 11];
  for (int channels : {-1, 0, 2}) {
    ReaderTarget into;
    into.clipw = 19;
    into.cliph = 11;
    into.array = array;
    into.channels = channels;
    decode(g, bytes, into);
  }
  return 0;
}

}  // namespace plk::fuzz
