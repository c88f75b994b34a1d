// The GIF reader on arbitrary bytes, into the image store and onto memory images.
#include "image_reader_fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return plk::fuzz::run_image_reader(data, size, plk::decode_gif);
}
