// The output of the image file writers: stream or memory buffer, every write checked.
#include "images/image_sink.hpp"

#include <cstring>

namespace plk {

// Collects an image file's bytes into a stdio stream or a bounded memory block and remembers the
// first failure. The fixed-width and zero-fill calls all go through put, which leaves memory
// output to qqpbuf and moves the position only once a piece is taken whole. After a refusal later
// puts do nothing, so a writer may test once at the end. finish reports stream failures alone; a
// full buffer shows in good and full.
std::int64_t qqpbuf(unsigned char* buffer, std::int64_t size, std::int64_t position, const void* data,
                    std::int64_t n) {
  if (position < 0 || n < 0) return 0;
  if (size == 0) return position + n;
  // Position is checked first, and the room is found by subtraction, so position + n cannot
  // overflow here.
  if (!buffer || size < position || size - position < n) return 0;
  if (n > 0) std::memcpy(buffer + position, data, static_cast<std::size_t>(n));
  return position + n;
}

void ImageSink::put(const void* data, std::size_t n) {
  if (!good() || n == 0) return;
  const auto len = static_cast<std::int64_t>(n);
  if (memory_) {
    const std::int64_t next = qqpbuf(buf_, size_, pos_, data, len);
    // With n at least 1, an accepted piece ends past 0, so 0 can only mean refusal.
    if (next == 0) {
      full_ = true;
      return;
    }
    pos_ = next;
    return;
  }
  if (!file_ || std::fwrite(data, 1, n, file_) != n) {
    failed_ = true;
    return;
  }
  pos_ += len;
}

void ImageSink::zeros(std::size_t n) {
  static const unsigned char kZero[64] = {};
  while (n > 0 && good()) {
    const std::size_t k = n < sizeof kZero ? n : sizeof kZero;
    put(kZero, k);
    n -= k;
  }
}

void ImageSink::le16(unsigned v) {
  const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  put(b, 2);
}

void ImageSink::le32(std::uint32_t v) {
  const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  put(b, 4);
}

void ImageSink::be32(std::uint32_t v) {
  const unsigned char b[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                              static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
  put(b, 4);
}

int ImageSink::finish() {
  if (!memory_ && file_ && !failed_ && (std::fflush(file_) != 0 || std::ferror(file_))) failed_ = true;
  return failed_ ? -1 : 0;
}

}  // namespace plk
