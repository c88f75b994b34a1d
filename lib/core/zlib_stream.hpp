// One-call zlib streams (RFC 1950 around deflate) at the default level, through libdeflate: the
// writers collect a stream whole and deflate it in one call.
#pragma once
#include <cstddef>

namespace plk {

// The most bytes a zlib stream of n input bytes can take.
std::size_t zlib_stream_bound(std::size_t n);

// Deflates n bytes into dst (room bytes, at least zlib_stream_bound(n)); *out becomes the
// stream's length. 0 on success, -3 when no compressor could be made, -4 when the stream did not
// fit.
int zlib_stream_deflate(const void* src, std::size_t n, void* dst, std::size_t room, std::size_t* out);

}  // namespace plk
