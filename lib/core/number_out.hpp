// Number text for the writers: the library's one integer-to-text writer, and fixed-point digits
// for the vector writers (SVG, PDF, IPE), appended to a character buffer by integer digit loops,
// so the output never depends on the locale and the per-point work neither allocates nor formats
// through stdio. Halves round away from zero, as the library's number-text routines round.
#pragma once
#include <cmath>
#include <cstdint>

namespace plk::numout {

// Characters fixed() and integer() write at most.
inline constexpr int kMaxChars = 32;

// Writes v in decimal at p (a "-" before a negative value, no terminator); returns the end. At
// most 20 characters. The digits are counted first and then written from the end, two at a time.
inline char* integer(char* p, std::int64_t v) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  std::uint64_t u = static_cast<std::uint64_t>(v);
  if (v < 0) {
    *p++ = '-';
    u = 0 - u;
  }
  int n = 1;
  for (std::uint64_t t = u; t >= 10; t /= 10) ++n;
  char* end = p + n;
  char* q = end;
  while (u >= 100) {
    const unsigned k = static_cast<unsigned>(u % 100) * 2;
    u /= 100;
    *--q = kPairs[k + 1];
    *--q = kPairs[k];
  }
  if (u >= 10) {
    const unsigned k = static_cast<unsigned>(u) * 2;
    *--q = kPairs[k + 1];
    *--q = kPairs[k];
  } else {
    *--q = static_cast<char>('0' + u);
  }
  return end;
}

// v in decimal right-justified in a field of at least `width` characters: the fill characters
// stand before the whole number, its sign included; returns the end.
inline char* padded(char* p, std::int64_t v, int width, char fill) {
  char num[24];
  const int n = static_cast<int>(integer(num, v) - num);
  for (int i = n; i < width; ++i) *p++ = fill;
  for (int i = 0; i < n; ++i) *p++ = num[i];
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
  return padded(p, static_cast<std::int64_t>(u % scale), ndec, '0');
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
