// One-call zlib streams (RFC 1950 around deflate) through libdeflate: the
// writers collect a stream whole and deflate it in one call.
#pragma once
#include <cstddef>

namespace plk {

// The most bytes a zlib stream of n input bytes can take.
std::size_t zlib_stream_bound(std::size_t n);

// How hard deflate searches: the default level, or the fastest, for the bulk of a very large
// output (about 5 times faster, some 20% larger on dense vector paths).
enum class ZlibLevel { kDefault, kFast };

// Deflates n bytes into dst (room bytes, at least zlib_stream_bound(n)); *out becomes the
// stream's length. 0 on success, -3 when no compressor could be made, -4 when the stream did not
// fit.
int zlib_stream_deflate(const void* src, std::size_t n, void* dst, std::size_t room, std::size_t* out,
                        ZlibLevel level = ZlibLevel::kDefault);

}  // namespace plk
