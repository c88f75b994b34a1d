// Byte order of the binary metafile writers: CGM is big-endian, WMF and EMF are little-endian,
// on every host. A value is laid out as the host holds it in memory and its bytes are reversed
// when the host order differs from the file order. The host order is a parameter (the record's
// `ibytor`), so the big-endian path runs, and is tested, on any machine.
#pragma once
#include <cstdint>

namespace plk {

constexpr std::uint16_t qqSwapShort(std::uint16_t v) {
  return static_cast<std::uint16_t>((v >> 8) | (v << 8));
}
constexpr std::uint32_t qqSwapInteger(std::uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
}

// The bytes of v as a host of the given order holds it in memory.
inline void host_store16(unsigned char* p, std::uint16_t v, bool little) {
  p[little ? 0 : 1] = static_cast<unsigned char>(v & 0xff);
  p[little ? 1 : 0] = static_cast<unsigned char>(v >> 8);
}
inline void host_store32(unsigned char* p, std::uint32_t v, bool little) {
  for (int i = 0; i < 4; ++i) p[little ? i : 3 - i] = static_cast<unsigned char>(v >> (8 * i));
}

// A record being assembled in a caller's fixed buffer, in the file's byte order. Writes past
// the buffer are dropped (and remembered), never made.
class ByteRecord {
 public:
  ByteRecord(unsigned char* buf, int cap, bool host_little, bool file_little)
      : buf_(buf), cap_(cap), host_little_(host_little), swap_(host_little != file_little) {}

  void u8(int v) {
    if (room(1)) buf_[n_++] = static_cast<unsigned char>(v & 0xff);
  }
  void u16(int v) {
    if (!room(2)) return;
    std::uint16_t w = static_cast<std::uint16_t>(v & 0xffff);
    if (swap_) w = qqSwapShort(w);
    host_store16(buf_ + n_, w, host_little_);
    n_ += 2;
  }
  void u32(std::uint32_t v) {
    if (!room(4)) return;
    if (swap_) v = qqSwapInteger(v);
    host_store32(buf_ + n_, v, host_little_);
    n_ += 4;
  }
  void i32(int v) { u32(static_cast<std::uint32_t>(v)); }
  void bytes(const void* p, int n) {
    for (int i = 0; i < n; ++i) u8(static_cast<const unsigned char*>(p)[i]);
  }

  int size() const { return n_; }
  bool overflowed() const { return overflow_; }
  const unsigned char* data() const { return buf_; }
  void clear() {
    n_ = 0;
    overflow_ = false;
  }

 private:
  bool room(int k) {
    if (n_ + k <= cap_) return true;
    overflow_ = true;
    return false;
  }
  unsigned char* buf_;
  int cap_;
  int n_ = 0;
  bool host_little_;
  bool swap_;
  bool overflow_ = false;
};

// A 16-bit signed value from a device coordinate, held at the ends of the range instead of
// wrapping around.
constexpr int clamp16(long long v) { return v > 32767 ? 32767 : v < -32768 ? -32768 : static_cast<int>(v); }

}  // namespace plk
