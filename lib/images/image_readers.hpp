// The raster image readers (BMP, GIF, PNG, TIFF) and the TIFF sample array reader. Each reads
// the whole file through the checked byte reader and decodes it row by row into the image store
// (target device 0) or onto the device (ReaderTarget, image_store.hpp); the result is a
// ReaderResult code, and the readers print nothing.
#pragma once
#include <cstdint>

#include "core/byte_reader.hpp"
#include "core/gate.hpp"
#include "core/owned_buffer.hpp"
#include "images/image_store.hpp"

namespace plk {

// The largest image file the readers take in (kReadNoMemory above it).
inline constexpr std::uint64_t kMaxImageFile = std::uint64_t{1} << 30;

// The whole file at path: kReadOpenFailed, kReadNoMemory or 0.
int load_image_file(const char* path, OwnedBuffer<unsigned char>* data);

// Readers of a file by name.
int qqpibmp(G_PLAKOR* g, const char* path, const ReaderTarget& target);
int qqpigif(G_PLAKOR* g, const char* path, const ReaderTarget& target);
int qqpipng(G_PLAKOR* g, const char* path, const ReaderTarget& target);
int qqpitif(G_PLAKOR* g, const char* path, const ReaderTarget& target);
// The reader of a file type of qqchkfil (BMP, GIF, PNG, TIFF of either kind).
int read_image(G_PLAKOR* g, int type, const char* path, const ReaderTarget& target);

// The same on bytes in memory (the fuzz targets and tests drive these).
int decode_bmp(G_PLAKOR* g, ByteReader file, const ReaderTarget& target);
int decode_gif(G_PLAKOR* g, ByteReader file, const ReaderTarget& target);
int decode_png(G_PLAKOR* g, ByteReader file, const ReaderTarget& target);
int decode_tiff(G_PLAKOR* g, ByteReader file, const ReaderTarget& target);

// The samples of an uncompressed TIFF of five 16-bit samples per pixel into the caller's array
// of size elements in the arrangement mode (0 five planes, 1..5 one band, -1 RGB bytes of bands
// 3, 2, 1): the number of elements needed (size 0) or filled, or a negative ReaderResult
// (kReadTiffData for an array that is too small).
int qqpltif(const char* path, std::int16_t* array, std::int64_t size, int mode);
int decode_tiff_samples(ByteReader file, std::int16_t* array, std::int64_t size, int mode);

}  // namespace plk
