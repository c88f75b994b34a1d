// Where an image file goes: an open binary stream (the writer neither opens nor closes it) or a
// caller's memory buffer. Every write is checked; a memory buffer that is too small stops the
// output at the first piece that does not fit, and a buffer of size 0 only counts the bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace plk {

// Appends n bytes at position of a buffer of size bytes and returns the new position; size 0
// copies nothing and returns position + n (counting), too little room copies nothing and
// returns 0.
std::int64_t qqpbuf(unsigned char* buffer, std::int64_t size, std::int64_t position, const void* data,
                    std::int64_t n);

class ImageSink {
 public:
  explicit ImageSink(std::FILE* stream) : file_(stream) {}
  ImageSink(unsigned char* buffer, std::int64_t size) : buf_(buffer), size_(size < 0 ? 0 : size), memory_(true) {}
  ImageSink(const ImageSink&) = delete;
  ImageSink& operator=(const ImageSink&) = delete;

  void put(const void* data, std::size_t n);
  void zeros(std::size_t n);
  void u8(unsigned v) {
    const unsigned char b = static_cast<unsigned char>(v);
    put(&b, 1);
  }
  void le16(unsigned v);
  void le32(std::uint32_t v);
  void be32(std::uint32_t v);

  // Nothing failed so far and (memory) every piece fitted: the writer may go on.
  bool good() const { return !failed_ && !full_; }
  bool full() const { return full_; }      // memory: a piece did not fit
  std::int64_t bytes() const { return pos_; }  // bytes written or counted
  // Pushes a stream's buffered bytes out: 0, or -1 when a write failed.
  int finish();

 private:
  std::FILE* file_ = nullptr;
  unsigned char* buf_ = nullptr;
  std::int64_t size_ = 0;
  std::int64_t pos_ = 0;
  bool memory_ = false;
  bool failed_ = false;
  bool full_ = false;
};

}  // namespace plk
