// Number text for the vector writers (SVG, PDF, IPE): fixed-point and integer digits appended to a
// character buffer by integer digit loops, so the output never depends on the locale and the per
// point work neither allocates nor formats through stdio. Halves round away from zero, as the
// library's number-text routines round.
#pragma once
#include <cmath>
#include <cstdint>

namespace plk::numout {

// Characters fixed() and integer() write at most.
inline constexpr int kMaxChars = 32;

// Writes v in decimal at p; returns the end.
inline char* integer(char* p, std::int64_t v) {
  char digits[20];
  int n = 0;
  std::uint64_t u = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  do {
    digits[n++] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  if (v < 0) *p++ = '-';
  while (n > 0) *p++ = digits[--n];
  return p;
}

// Writes v with ndec decimals (1..6) at p; returns the end. A value that rounds to zero has no
// sign; a non-finite value is written as zero and magnitudes beyond 1e12 are held there, so a
// file never holds "NaN" or an exponent.
inline char* fixed(char* p, double v, int ndec) {
  static constexpr std::uint64_t kScale[7] = {1, 10, 100, 1000, 10000, 100000, 1000000};
  if (ndec < 1) ndec = 1;
  if (ndec > 6) ndec = 6;
  if (!std::isfinite(v)) v = 0;
  const bool neg = v < 0;
  double mag = neg ? -v : v;
  if (mag > 1e12) mag = 1e12;
  const std::uint64_t scale = kScale[ndec];
  const auto u = static_cast<std::uint64_t>(mag * static_cast<double>(scale) + 0.5);
  if (neg && u != 0) *p++ = '-';
  p = integer(p, static_cast<std::int64_t>(u / scale));
  *p++ = '.';
  std::uint64_t frac = u % scale;
  for (int i = ndec - 1; i >= 0; --i) {
    p[i] = static_cast<char>('0' + frac % 10);
    frac /= 10;
  }
  return p + ndec;
}

// Two lower-case hexadecimal digits of a byte.
inline char* hex2(char* p, unsigned v) {
  static constexpr char kHex[] = "0123456789abcdef";
  *p++ = kHex[(v >> 4) & 15];
  *p++ = kHex[v & 15];
  return p;
}

// Copies a terminated text; returns the end.
inline char* text(char* p, const char* s) {
  while (*s) *p++ = *s++;
  return p;
}

}  // namespace plk::numout
