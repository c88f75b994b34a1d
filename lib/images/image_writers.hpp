// The raster image file writers: PNG, PPM, BMP, TIFF and GIF. Each writes one rectangle of a
// raster (a RasterImage, read in place) to an image sink, and keeps nothing between calls.
//
// Results: 0 success; -1 a write failed; -2 no memory, or an image too large for the format
// (the caller gives warning 53 for it, never a short file); PNG also -3 (no compressor) and -4
// (the compression failed). A palette file of a true-colour raster gets its palette from the
// octree quantiser, of a palette raster from the colour table of the options.
#pragma once
#include <cstdint>
#include <cstdio>

#include "images/image_sink.hpp"
#include "images/raster_image.hpp"

namespace plk {

int qqppng(const RasterImage& img, const ImageFileOptions& opt, ImageSink& out);
int qqpppm(const RasterImage& img, const ImageFileOptions& opt, ImageSink& out);  // always RGB
int qqpbmp(const RasterImage& img, const ImageFileOptions& opt, ImageSink& out);
int qqptif(const RasterImage& img, const ImageFileOptions& opt, ImageSink& out);
int qqpgif(const RasterImage& img, const ImageFileOptions& opt, ImageSink& out);

// The PNG into a caller's buffer of size bytes: the PNG's length; 0 when the buffer is too
// small; with size 0 nothing is written and the length the PNG needs is returned; a failure
// gives its negative result as above.
std::int64_t qqppng_buffer(const RasterImage& img, const ImageFileOptions& opt, unsigned char* buffer,
                           std::int64_t size);

// The CRC-32 of the PNG chunks over n bytes; n = -1 returns 0 (kept for callers that end with a
// release call; the table is a constant).
std::uint32_t qqpcrc(const void* data, std::int64_t n);

// Whether each format can hold an image of w x h pixels (w, h >= 1) with these options: the
// limits of its fields and lengths, which its writer checks too (a refusal there is -2).
bool png_fits(std::int64_t w, std::int64_t h, const ImageFileOptions& opt);
bool bmp_fits(std::int64_t w, std::int64_t h, const ImageFileOptions& opt);
bool tiff_fits(std::int64_t w, std::int64_t h, const ImageFileOptions& opt);
bool gif_fits(std::int64_t w, std::int64_t h);

// Whether image file `code` (1 TIFF, 2 the raw bitmap, 4 PNG, 5 PPM, 6 BMP, 7 GIF) can hold an
// image of w x h pixels, an RGBA raster when rgba is true; a raster device asks before it takes
// the memory of its image.
bool image_file_fits(int code, std::int64_t w, std::int64_t h, bool rgba, const ImageFileOptions& opt);

// Writes the image as image file `code` (1 TIFF, 4 PNG, 5 PPM, 6 BMP, 7 GIF) to the open stream,
// which stays open; the result as above, -1 also for an unknown code.
int write_image_file(int code, const RasterImage& img, const ImageFileOptions& opt, std::FILE* stream);

}  // namespace plk
