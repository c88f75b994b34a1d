// zlib streams through libdeflate: a standard stream that every inflater reads. Level 6 is the
// default level of zlib; the other levels are chosen by what the writers measured (bench/).
#include "core/zlib_stream.hpp"

#include <libdeflate.h>

namespace plk {

namespace {

int level_number(ZlibLevel level) {
  switch (level) {
    case ZlibLevel::kFast: return 1;
    case ZlibLevel::kDeep: return 7;
    case ZlibLevel::kDefault: break;
  }
  return 6;
}

}  // namespace

std::size_t zlib_stream_bound(std::size_t n) { return libdeflate_zlib_compress_bound(nullptr, n); }

int zlib_stream_deflate(const void* src, std::size_t n, void* dst, std::size_t room, std::size_t* out,
                        ZlibLevel level) {
  libdeflate_compressor* c = libdeflate_alloc_compressor(level_number(level));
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
