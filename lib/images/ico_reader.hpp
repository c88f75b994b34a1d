// The reader of Windows icon files for the picture widgets: the first image of the file as an
// RGB picture (top row first, rows unpadded), 32-bit pixels laid over white and the AND mask's
// pixels white. It reads through the checked byte reader and prints nothing.
#pragma once
#include <cstdint>

#include "core/byte_reader.hpp"
#include "core/owned_buffer.hpp"

namespace plk {

enum IconResult {
  kIconOk = 0,
  kIconOpenFailed,  // the file cannot be opened or read
  kIconNoMemory,
  kIconNotIco,      // header or directory short, type not 1, image data outside the file
  kIconNoImages,    // an image count below 1
};

struct IconPicture {
  OwnedBuffer<unsigned char> rgb;  // width x height x 3 bytes
  int width = 0, height = 0;       // 1 to 256 each
};

int decode_ico(ByteReader file, IconPicture* out);
int load_ico(const char* path, IconPicture* out);

}  // namespace plk
