// zlib streams through libdeflate at level 6, the default level of zlib: a standard stream that
// every inflater reads, made faster and no larger than zlib's own deflate makes it; level 1 where
// the caller asks for speed.
#include "core/zlib_stream.hpp"

#include <libdeflate.h>

namespace plk {

namespace {
constexpr int kDefaultLevel = 6;
constexpr int kFastLevel = 1;
}

std::size_t zlib_stream_bound(std::size_t n) { return libdeflate_zlib_compress_bound(nullptr, n); }

int zlib_stream_deflate(const void* src, std::size_t n, void* dst, std::size_t room, std::size_t* out,
                        ZlibLevel level) {
  libdeflate_compressor* c = libdeflate_alloc_compressor(level == ZlibLevel::kFast ? kFastLevel : kDefaultLevel);
  if (!c) return -3;
  const std::size_t len = libdeflate_zlib_compress(c, src, n, dst, room);
  libdeflate_free_compressor(c);
  if (len == 0) return -4;
  *out = len;
  return 0;
}

int zlib_stream_inflate(const void* src, std::size_t n, void* dst, std::size_t size) {
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  if (!d) return -3;
  // Without a count of the bytes made, libdeflate refuses a stream that does not fill dst
  // exactly (short output) and one that would overrun it.
  const libdeflate_result r = libdeflate_zlib_decompress(d, src, n, dst, size, nullptr);
  libdeflate_free_decompressor(d);
  return r == LIBDEFLATE_SUCCESS ? 0 : -4;
}

}  // namespace plk
