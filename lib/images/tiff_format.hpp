// What the TIFF readers share: the first image file directory read and checked against the
// supported set of features, and the two decompressors (LZW, PackBits).
#pragma once
#include <cstddef>
#include <cstdint>
#include "core/byte_reader.hpp"
#include "core/owned_buffer.hpp"

namespace plk::tiff {

enum Compression { kNone = 1, kLzw = 5, kPackBits = 32773 };

// An array of 32-bit values of the directory (strip and tile offsets and byte counts).
struct Values {
  OwnedBuffer<std::uint32_t> v;
  std::uint64_t n = 0;
};

struct TiffInfo {
  bool little = false;
  std::uint32_t width = 0, length = 0;
  int bits = 1;             // bits per sample (all samples alike)
  int bits_per_pixel = 1;   // their sum
  int samples = 1;
  int sample_format = 1;    // 1 unsigned integer, 3 IEEE float
  int compression = kNone;
  int photometric = 0;
  int predictor = 1;
  std::uint64_t rows_per_strip = 0;  // clamped to the image length
  Values strip_offsets, strip_counts;
  std::uint32_t tile_width = 0, tile_length = 0;
  Values tile_offsets, tile_counts;
  unsigned char colour_map[3][256] = {};
  int colour_entries = 0;
  bool strips() const { return strip_offsets.n > 0; }
};

// Reads the header and the first directory of the file into info: 0, -2 (no memory), -3 (not a
// TIFF, a directory or array outside the file, fewer byte counts than offsets, zero tile sizes)
// or -11 (a feature outside the supported set).
int read_directory(ByteReader file, TiffInfo& info);

// LZW data of a strip or tile into dst (cap bytes); *made the bytes produced. 0, or -12 for
// malformed data: a code not in the table, a full table, data that ends without an end code, or
// more output than dst holds (the excess is dropped).
int lzw_decode(const unsigned char* src, std::size_t n, unsigned char* dst, std::size_t cap, std::size_t* made);
// PackBits data into exactly want bytes of dst: 0, or -12 when the data end first or a run
// passes the end of either.
int packbits_decode(const unsigned char* src, std::size_t n, unsigned char* dst, std::size_t want);

}  // namespace plk::tiff
