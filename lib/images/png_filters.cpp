// The adaptive row filters of the PNG writer. A row is filtered four ways at once, 16 bytes a step
// in vector registers (the compiler's vector extensions: SIMD code at every optimisation level,
// on every target), and the sums of the magnitudes are counted on the way.
#include "images/png_filters.hpp"

#include <bit>
#include <cstring>

namespace plk {

namespace {

using Bytes = unsigned char __attribute__((vector_size(16)));
using Words = unsigned short __attribute__((vector_size(16)));

constexpr int kStep = 16;
// Steps between two flushes of the 16-bit cost lanes: each step adds at most 2 x 128 to a lane.
constexpr int kFlush = 128;

inline Bytes load(const unsigned char* p) {
  Bytes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void store(unsigned char* p, Bytes v) { std::memcpy(p, &v, sizeof v); }

// The magnitudes of the bytes read as signed values, v or 256 - v, whichever is smaller.
inline Bytes magnitude(Bytes v) {
  const Bytes w = -v;
  return v < w ? v : w;
}
// The sixteen byte magnitudes added pairwise into eight 16-bit lanes.
inline Words pairs(Bytes m) {
  const Words w = std::bit_cast<Words>(m);
  return (w & 0xFF) + (w >> 8);
}

inline Bytes min8(Bytes a, Bytes b) { return a < b ? a : b; }
inline Bytes max8(Bytes a, Bytes b) { return a > b ? a : b; }
// All ones where a <= b: the minimum is a (an equality test, which every vector unit has).
inline Bytes at_most(Bytes a, Bytes b) { return std::bit_cast<Bytes>(min8(a, b) == a); }
inline Bytes choose(Bytes mask, Bytes yes, Bytes no) { return (yes & mask) | (no & ~mask); }

// The Paeth predictor of sixteen bytes in 8-bit lanes. With p = a + b - c: pa = |b - c| and
// pb = |a - c| fit a byte; pc = |(b - c) + (a - c)| is pa + pb when both differences have one
// sign and |pa - pb| otherwise. pa + pb is held at 255, which leaves every comparison with pa or
// pb (at most 255) as it is.
inline Bytes paeth16(Bytes a, Bytes b, Bytes c) {
  const Bytes pa = max8(b, c) - min8(b, c);
  const Bytes pb = max8(a, c) - min8(a, c);
  const Bytes same = std::bit_cast<Bytes>(at_most(c, b) == at_most(c, a));  // b - c and a - c: one sign
  const Bytes sum = pa + pb;
  const Bytes held = sum | ~at_most(pa, sum);  // a carry leaves the sum below pa
  const Bytes pc = choose(same, held, max8(pa, pb) - min8(pa, pb));
  const Bytes bc = choose(at_most(pb, pc), b, c);
  return choose(at_most(pa, pb) & at_most(pa, pc), a, bc);
}

inline unsigned char paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
  return static_cast<unsigned char>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

inline std::uint32_t magnitude(unsigned char v) { return v < 128 ? v : 256u - v; }

struct Costs {
  std::uint32_t none = 0, sub = 0, up = 0, average = 0, paeth = 0;
};

// Bytes i..end-1 of the four filtered forms, one at a time: the bytes without a left neighbour
// (left = 0: below bpp) and the tail the vector steps leave.
void filter_bytes(const unsigned char* cur, const unsigned char* up, std::int64_t i, std::int64_t end, int bpp,
                  std::int64_t n, unsigned char* out, Costs& c) {
  for (; i < end; ++i) {
    const int x = cur[i], b = up[i];
    const int a = i >= bpp ? cur[i - bpp] : 0, d = i >= bpp ? up[i - bpp] : 0;
    const auto sub = static_cast<unsigned char>(x - a);
    const auto upf = static_cast<unsigned char>(x - b);
    const auto avg = static_cast<unsigned char>(x - ((a + b) >> 1));
    const auto pth = static_cast<unsigned char>(x - paeth(a, b, d));
    out[i] = sub;
    out[n + i] = upf;
    out[2 * n + i] = avg;
    out[3 * n + i] = pth;
    c.none += magnitude(static_cast<unsigned char>(x));
    c.sub += magnitude(sub);
    c.up += magnitude(upf);
    c.average += magnitude(avg);
    c.paeth += magnitude(pth);
  }
}

std::uint32_t lanes(Words w) {
  std::uint32_t s = 0;
  for (int k = 0; k < 8; ++k) s += w[k];
  return s;
}

// The four filtered forms of a row and the cost of each and of the row itself.
Costs filter_row(const unsigned char* cur, const unsigned char* up, std::int64_t n, int bpp, unsigned char* out) {
  Costs c;
  const std::int64_t head = n < bpp ? n : bpp;
  filter_bytes(cur, up, 0, head, bpp, n, out, c);
  std::int64_t i = head;
  while (n - i >= kStep) {
    Words none{}, sub{}, upw{}, avg{}, pth{};
    for (int s = 0; s < kFlush && n - i >= kStep; ++s, i += kStep) {
      const Bytes x = load(cur + i), a = load(cur + i - bpp), b = load(up + i), d = load(up + i - bpp);
      const Bytes fs = x - a, fu = x - b;
      const Bytes fa = x - ((a & b) + ((a ^ b) >> 1));  // the mean rounded down, without a carry
      const Bytes fp = x - paeth16(a, b, d);
      store(out + i, fs);
      store(out + n + i, fu);
      store(out + 2 * n + i, fa);
      store(out + 3 * n + i, fp);
      none += pairs(magnitude(x));
      sub += pairs(magnitude(fs));
      upw += pairs(magnitude(fu));
      avg += pairs(magnitude(fa));
      pth += pairs(magnitude(fp));
    }
    c.none += lanes(none);
    c.sub += lanes(sub);
    c.up += lanes(upw);
    c.average += lanes(avg);
    c.paeth += lanes(pth);
  }
  filter_bytes(cur, up, i, n, bpp, n, out, c);
  return c;
}

}  // namespace

void png_filter_rows(unsigned char* raw, std::int64_t n, int height, int bpp, unsigned char* work) {
  unsigned char* zeros = work + 4 * n;
  std::memset(zeros, 0, static_cast<std::size_t>(n));
  const std::int64_t line = n + 1;
  for (int y = height - 1; y >= 0; --y) {
    unsigned char* row = raw + y * line;
    const unsigned char* up = y > 0 ? row - line + 1 : zeros;
    const Costs c = filter_row(row + 1, up, n, bpp, work);
    const std::uint32_t cost[5] = {c.none, c.sub, c.up, c.average, c.paeth};
    int f = 0;  // the first of equal sums: None before the filters
    for (int k = 1; k < 5; ++k)
      if (cost[k] < cost[f]) f = k;
    row[0] = static_cast<unsigned char>(f);
    if (f != 0) std::memcpy(row + 1, work + (f - 1) * n, static_cast<std::size_t>(n));
  }
}

}  // namespace plk
