// Byte order and bit fields of binary data, and the release of a memory block: swapi2, swapi4,
// bitsi2, bitsi4, freeptr.
#include <cstdint>
#include <cstdlib>

#include "generated/bodies/text_utilities.hpp"

namespace plk {

void swapi2(short* a, int n) {
  if (!a) return;
  for (int i = 0; i < n; ++i) {
    const auto u = static_cast<std::uint16_t>(a[i]);
    a[i] = static_cast<short>(static_cast<std::uint16_t>((u >> 8) | (u << 8)));
  }
}

void swapi4(int* a, int n) {
  if (!a) return;
  for (int i = 0; i < n; ++i) {
    const auto u = static_cast<std::uint32_t>(a[i]);
    a[i] = static_cast<int>((u >> 24) | ((u >> 8) & 0xFF00u) | ((u << 8) & 0xFF0000u) | (u << 24));
  }
}

namespace {

// v (width bits) moved toward the most significant bit by s places (away from it for a negative
// s); bits that leave the width are gone, so every shift count is defined (in 64 bits, so that
// negating INT_MIN is too).
std::uint64_t shift_up(std::uint64_t v, long long s, int width) {
  const std::uint64_t all = (std::uint64_t{1} << width) - 1;
  if (s >= width || s <= -width) return 0;
  return (s >= 0 ? v << s : v >> -s) & all;
}

// The nbits bits of src from position ipos (0 = the most significant bit), OR-ed into dst at
// position jpos.
std::uint64_t move_bits(int nbits, std::uint64_t src, int ipos, std::uint64_t dst, int jpos, int width) {
  const std::uint64_t all = (std::uint64_t{1} << width) - 1;
  const std::uint64_t top = nbits <= 0 ? 0 : nbits >= width ? all : (all << (width - nbits)) & all;
  return (shift_up(shift_up(src & all, ipos, width) & top, -static_cast<long long>(jpos), width) | dst) & all;
}

}  // namespace

int bitsi2(int nbits, int src, int ipos, int dst, int jpos) {
  const auto v = static_cast<std::uint16_t>(move_bits(nbits, static_cast<std::uint16_t>(src), ipos,
                                                      static_cast<std::uint16_t>(dst), jpos, 16));
  return static_cast<std::int16_t>(v);
}

int bitsi4(int nbits, int src, int ipos, int dst, int jpos) {
  return static_cast<int>(static_cast<std::uint32_t>(move_bits(nbits, static_cast<std::uint32_t>(src), ipos,
                                                               static_cast<std::uint32_t>(dst), jpos, 32)));
}

void freeptr(void* p) {
  if (p) std::free(p);
}

}  // namespace plk
