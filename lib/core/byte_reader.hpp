// The one checked reader of outside data (fonts, images, metafiles, map files, FITS). Every read
// is tested against the end of its bytes, all size arithmetic is done in 64 bits without
// overflow, and a failed read is sticky: it returns 0, leaves the reader failed and at its end,
// so a parser reads a whole record and asks ok() once, in one place.
//
// ByteReader is a view of bytes held in memory; ByteFile reads checked ranges of an open file
// into fresh buffers, refusing ranges beyond the file's end and above a caller's cap.
#pragma once
#include <cstdint>
#include <cstdio>

#include "core/owned_buffer.hpp"

namespace plk {

class ByteReader {
 public:
  ByteReader() = default;
  ByteReader(const unsigned char* data, std::uint64_t size) : data_(data), size_(data ? size : 0) {}

  std::uint64_t size() const { return size_; }
  std::uint64_t pos() const { return pos_; }
  std::uint64_t left() const { return size_ - pos_; }
  bool ok() const { return ok_; }
  // True when n more bytes can be read (never true once the reader has failed).
  bool has(std::uint64_t n) const { return ok_ && n <= size_ - pos_; }

  bool seek(std::uint64_t at) {
    if (!ok_ || at > size_) return fail();
    pos_ = at;
    return true;
  }
  bool skip(std::uint64_t n) {
    if (!has(n)) return fail();
    pos_ += n;
    return true;
  }
  // The next n bytes, or null (and failed) when fewer are left.
  const unsigned char* take(std::uint64_t n) {
    if (!has(n)) {
      fail();
      return nullptr;
    }
    const unsigned char* p = data_ + pos_;
    pos_ += n;
    return p;
  }
  // A reader of the n bytes at `at`; a failed, empty reader when they do not lie inside this one.
  ByteReader sub(std::uint64_t at, std::uint64_t n) const {
    if (!ok_ || at > size_ || n > size_ - at) return failed();
    return ByteReader(data_ + at, n);
  }

  std::uint8_t u8() {
    const unsigned char* p = take(1);
    return p ? p[0] : 0;
  }
  std::int8_t i8() { return static_cast<std::int8_t>(u8()); }
  // Big-endian (network order) words, as in sfnt fonts, CGM and FITS.
  std::uint16_t u16() {
    const unsigned char* p = take(2);
    return p ? static_cast<std::uint16_t>(p[0] << 8 | p[1]) : 0;
  }
  std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
  std::uint32_t u32() {
    const unsigned char* p = take(4);
    return p ? static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
                   static_cast<std::uint32_t>(p[2]) << 8 | p[3]
             : 0;
  }
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
  // Little-endian words, as in WMF and EMF files and the map data files.
  std::uint16_t u16le() {
    const unsigned char* p = take(2);
    return p ? static_cast<std::uint16_t>(p[1] << 8 | p[0]) : 0;
  }
  std::uint32_t u32le() {
    const unsigned char* p = take(4);
    return p ? static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[2]) << 16 |
                   static_cast<std::uint32_t>(p[1]) << 8 | p[0]
             : 0;
  }

 private:
  static ByteReader failed() {
    ByteReader r;
    r.ok_ = false;
    return r;
  }
  bool fail() {
    ok_ = false;
    pos_ = size_;
    return false;
  }

  const unsigned char* data_ = nullptr;
  std::uint64_t size_ = 0;
  std::uint64_t pos_ = 0;
  bool ok_ = true;
};

// What a checked read of a file range gives.
enum class ReadResult {
  ok,
  no_memory,  // the buffer could not be had, or the range is larger than the caller's cap
  short_read  // the range lies (partly) beyond the file's end, or the file could not be read
};

// An open file of outside data and its size, taken once when it is attached.
class ByteFile {
 public:
  // Takes the file's size; false for a stream that cannot be measured (a pipe).
  bool attach(std::FILE* fp);
  std::uint64_t size() const { return size_; }

  // Reads the `length` bytes at `offset` into `out`; false unless all of them were read.
  ReadResult read_into(std::uint64_t offset, void* out, std::uint64_t length) const;
  // A new buffer in *out with the `length` bytes at `offset`; lengths above `cap` are refused
  // before anything is allocated. On failure *out is empty.
  ReadResult read_new(std::uint64_t offset, std::uint64_t length, std::uint64_t cap,
                      OwnedBuffer<unsigned char>* out) const;

 private:
  std::FILE* fp_ = nullptr;
  std::uint64_t size_ = 0;
};

}  // namespace plk
