// The raw bitmap file: the library's own uncompressed image format. An 80-byte text header
// ("!Bitmap PLAKOR ", a source tag, nine numbers of five characters) and the pixel rows exactly
// as the source holds them, top row first.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "images/image_sink.hpp"
#include "images/raster_image.hpp"

namespace plk {

class ByteFile;

inline constexpr int kRawBitmapHeader = 80;

// The nine header numbers, in file order.
enum RawBitmapField {
  kRawWidth, kRawHeight, kRawDepth, kRawRowBytes, kRawBitsPerPixel, kRawPad, kRawXOffset, kRawCode, kRawBase
};

// Source tags: 0 "GL   ", 1 "WIN  ", 2 "VIRT " (memory image), 3 "X11  ", 4 "OSX  ".
enum RawBitmapTag { kRawTagGl = 0, kRawTagWin = 1, kRawTagVirt = 2, kRawTagX11 = 3, kRawTagOsx = 4 };

// Writes the header (as writes of 20, 53 and 7 bytes). 0; 1 when a write failed; 2 when a
// number does not fit its five characters or the tag is unknown (nothing is written then).
int qqWriteImageHeader(ImageSink& out, const int fields[9], int tag);

// The header of 80 bytes (n of them present): 1 when they do not start with "!Bitmap PLAKOR"
// (or are fewer than 80), else 0 with the nine numbers. The tag is not checked. Numbers larger
// than an int reads are held at INT_MAX (or -INT_MAX).
int qqReadImageHeader(const unsigned char* head, std::size_t n, int fields[9]);
// The same, reading the 80 bytes from an open binary stream.
int qqReadImageHeader(std::FILE* file, int fields[9]);
// The same, from the start of a file opened for checked reading.
int qqReadImageHeader(const ByteFile& in, int fields[9]);

// n four-byte pixels to n RGB triples by pixel format code: 4 and 7 take bytes 2, 1, 0; 5 and 6
// bytes 0, 1, 2; any other code leaves dst untouched.
void qqGetRowRGB(const unsigned char* src, unsigned char* dst, int n, int code);
// In place: for codes 4 and 7 exchanges bytes 0 and 2 of each of n four-byte pixels.
void qqChangeToRGBA(unsigned char* pixels, int n, int code);
// The colour index of an 8-bit pixel byte v: codes 0 and 3 hold cells of a shared palette whose
// cell 0 is the X pixel `base` (0 for cell 0, else 2 (v - base) - 1, or 4 (v - base) - 1 for
// code 3, on byte values); every other code holds the index itself.
unsigned char raw_bitmap_index(unsigned v, unsigned base, int code);

// The memory image as a raw bitmap file (tag "VIRT "): an RGBA image as 24-bit RGB rows (alpha
// dropped, pixel format code 5), an index image as its own rows (code 1). 0; 1 when a write
// failed; 2 when there is no memory for a row, or the image is too large for the header.
int write_raw_bitmap(const RasterImage& img, ImageSink& out);
// Whether the header can describe a raw bitmap of w x h pixels (RGBA written as RGB rows).
bool raw_bitmap_fits(std::int64_t w, std::int64_t h, bool rgba);

}  // namespace plk
