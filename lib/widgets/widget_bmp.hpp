// The BMP reader of the background pictures of main windows (swgopt "BACK"): a file of 1, 4, 8
// or 24 bits per pixel, uncompressed or run-length coded (8 and 4 bits), as an RGB picture (top
// row first, rows unpadded). It reads through the checked byte reader; the decoder prints
// nothing, qqLoadImage gives the widget layer's messages.
#pragma once
#include <cstdint>

#include "core/byte_reader.hpp"
#include "core/owned_buffer.hpp"

namespace plk {

enum BmpResult {
  kBmpOk = 0,
  kBmpOpenFailed,      // the file cannot be opened or read
  kBmpNoMemory,        // also a picture larger than the reader takes
  kBmpNotBmp,          // no "BM", or a header that describes no picture
  kBmpBadCompression,  // run-length coding with the wrong bit count
  kBmpShort,           // the file ends inside its header, palette or pixels
};

struct BmpPicture {
  OwnedBuffer<unsigned char> rgb;  // width x height x 3 bytes
  int width = 0, height = 0;       // set once the header is read, also when the load then fails
};

// The largest picture the reader makes: 32767 pixels a side (an X pixmap's), 2^25 pixels.
constexpr std::int64_t kMaxBmpSide = 32767;
constexpr std::int64_t kMaxBmpPixels = std::int64_t{1} << 25;

int decode_bmp(ByteReader file, BmpPicture* out);
int load_bmp(const char* path, BmpPicture* out);

// The picture of a BMP file, or false after the widget layer's message under the routine's name
// ("File Error!", "File has not BMP format!", "Bad compression modus", "Unexpected end of BMP
// file", "Not enough memory").
bool qqLoadImage(const char* file, BmpPicture* out, const char* routine);

}  // namespace plk
