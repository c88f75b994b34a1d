// One-call zlib streams (RFC 1950 around deflate) through libdeflate: the
// writers collect a stream whole and deflate it in one call, the PNG reader inflates the whole
// image data in one call into a buffer of the size its rows need.
#pragma once
#include <cstddef>

namespace plk {

// The most bytes a zlib stream of n input bytes can take.
std::size_t zlib_stream_bound(std::size_t n);

// How hard deflate searches for repeats:
// - kDefault: zlib's default level (6);
// - kFast: level 1, for the bulk of a very large output (the content streams of a PDF page of
//   very many points): a quarter of level 6's work there, for streams about 12% larger;
// - kDeep: level 7, for PNG images: the rows of a drawing repeat the rows above with small
//   shifts, which the deeper search finds (plots 10 to 25% smaller than at level 6, about the
//   size zlib's own level 6 makes them).
enum class ZlibLevel { kDefault, kFast, kDeep };

// Deflates n bytes into dst (room bytes, at least zlib_stream_bound(n)); *out becomes the
// stream's length. 0 on success, -3 when no compressor could be made, -4 when the stream did not
// fit.
int zlib_stream_deflate(const void* src, std::size_t n, void* dst, std::size_t room, std::size_t* out,
                        ZlibLevel level = ZlibLevel::kDefault);

// Inflates the n bytes of a zlib stream into dst, which it must fill exactly: 0 on success, -3
// when no decompressor could be made, -4 for corrupt data (a bad checksum too), data that ends
// before dst is full, or more data than dst holds.
int zlib_stream_inflate(const void* src, std::size_t n, void* dst, std::size_t size);

// The most bytes any deflate stream of n bytes can inflate to (deflate's ratio is below 1032:1).
inline constexpr std::size_t inflate_bound(std::size_t n) { return n * 1032 + 1024; }

}  // namespace plk
