// The GKSPAK metafile writer. Line 1 holds the page size in centimetres; every further line holds
// up to eight fields of 10 characters (through the output line buffer, which never splits a
// field). A point is an x and a y field in 0..1 (the page scaled by 1 / its larger side, origin
// at the lower left, y upward), followed by a pen code field only when the pen changes.
#include "devices/gkspak.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/number_out.hpp"
#include "core/number_text.hpp"
#include "devices/line_buffer.hpp"
#include "plot/plot_files.hpp"

namespace plk {

namespace {

constexpr int kField = 10;
constexpr const char* kDraw = " 2.0000000";
constexpr const char* kMove = " 3.0000000";
constexpr const char* kEnd = " 9.0000000";
constexpr const char* kEscape = "99.0000000";  // adds 89 to the colour field that follows

// The four digits of every number 0..9999, made by the compiler: a field's eight digits are two
// of these.
struct FourDigits {
  char d[10000][4];
};
constexpr FourDigits make_four_digits() {
  FourDigits t{};
  for (int i = 0; i < 10000; ++i) {
    t.d[i][0] = static_cast<char>('0' + i / 1000);
    t.d[i][1] = static_cast<char>('0' + i / 100 % 10);
    t.d[i][2] = static_cast<char>('0' + i / 10 % 10);
    t.d[i][3] = static_cast<char>('0' + i % 10);
  }
  return t;
}
constexpr FourDigits kFourDigits = make_four_digits();

// The field of a value of magnitude below 9.5 (every point on the page): a blank or "-", one
// digit, the point and seven decimals. False for a magnitude of 9.5 or more (and NaN).
inline bool short_field(double v, char* out) {
  const double mag = std::fabs(v);
  if (!(mag < 9.5)) return false;
  const double scaled = mag * 1e7 + 0.5;
  const auto q = static_cast<std::uint32_t>(static_cast<std::int64_t>(scaled));  // below 95000001
  const auto hi = static_cast<std::uint32_t>(std::uint64_t{q} * 109951163 >> 40);  // q / 10^4, exact here
  const char* first = kFourDigits.d[hi];
  const char* last = kFourDigits.d[q - hi * 10000];
  // "-" for a negative value that does not round to zero: q != 0 is scaled >= 1, known from the
  // floating-point compares before the digits are.
  const char sign = v < 0 && scaled >= 1.0 ? '-' : ' ';
  if constexpr (std::endian::native == std::endian::little) {  // two moves: 2 characters and 8
    std::uint32_t f, l;
    std::memcpy(&f, first, 4);
    std::memcpy(&l, last, 4);
    const auto head = static_cast<std::uint16_t>(static_cast<unsigned char>(sign) | (f & 0xFFu) << 8);
    const std::uint64_t rest = '.' | (f & 0xFFFFFF00u) | std::uint64_t{l} << 32;
    std::memcpy(out, &head, 2);
    std::memcpy(out + 2, &rest, 8);
  } else {
    out[0] = sign;
    out[1] = first[0];
    out[2] = '.';
    std::memcpy(out + 3, first + 1, 3);
    std::memcpy(out + 6, last, 4);
  }
  return true;
}

// A field at its place in the line.
inline void field_at(double v, char* at) {
  if (!short_field(v, at)) gksfld(v, at);
}

[[gnu::noinline, gnu::cold]] void long_fields(double xs, double ys, char* at) {
  gksfld(xs, at);
  gksfld(ys, at + kField);
}

// The two fields of a point side by side. A value beyond the short form goes through gksfld out
// of line, so that no value of the common case must outlive a call.
inline void point_fields(double xs, double ys, char* at) {
  if (!short_field(xs, at) || !short_field(ys, at + kField)) [[unlikely]]
    long_fields(xs, ys, at);
}

// A field through the line, written in place.
inline void put_field(LineOut& out, double v) {
  if (char* at = out.field(kField)) field_at(v, at);
}

inline void put_field(LineOut& out, const char* text) {
  if (char* at = out.field(kField)) std::memcpy(at, text, kField);
}

}  // namespace

void gksfld(double v, char out[10]) {
  static constexpr double kPow[8] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7};
  if (v != v) v = 0;  // NaN
  // Points on the page: one digit before the point, seven after.
  if (short_field(v, out)) return;
  if (v > 999999999.0) v = 999999999.0;
  if (v < -99999999.0) v = -99999999.0;
  const bool negative = v < 0;
  const double mag = negative ? -v : v;
  char digits[24];
  for (int d = 7; d >= 0; --d) {
    const auto q = static_cast<std::int64_t>(mag * kPow[d] + 0.5);  // halves away from zero
    const bool sign = negative && q != 0;  // a value that rounds to zero is written unsigned
    const int nd = static_cast<int>(numout::padded(digits, q, d + 1, '0') - digits);  // a 0 before the point
    const int len = nd + 1 + (sign ? 1 : 0);
    if (len > kField) continue;  // too wide: one decimal fewer
    int pos = 0;
    while (pos < kField - len) out[pos++] = ' ';
    if (sign) out[pos++] = '-';
    for (int k = 0; k < nd; ++k) {
      if (k == nd - d) out[pos++] = '.';
      out[pos++] = digits[k];
    }
    if (d == 0) out[pos++] = '.';
    return;
  }
  for (int i = 0; i < kField; ++i) out[i] = " 0.0000000"[i];  // not reached: the limits fit d = 0
}

void gksini(G_PLAKOR* g) {
  if (!g->nub) return;
  const real a = g->xsclfc * g->xfcuni;
  real w = static_cast<real>(g->nxres) * a / 100;
  real h = static_cast<real>(g->nyres) * a / 100;
  if (g->ipgmod == 1) {
    const real t = w;
    w = h;
    h = t;
  }
  char line[64];
  const int n = qqfcha(w, 1, line, 30, 10);
  qqfcha(h, 1, line + n, 30, 10);
  qqscat(line, "\n", 62);
  flush_lines(g);
  std::fputs(line, g->nub);
}

void gksdrw(G_PLAKOR* g, real x, real y, int pen) {
  real xs, ys;
  if (g->ipgmod != 1) {
    xs = (x + g->xpgoff) * g->xscf;
    ys = (static_cast<real>(g->nyres) - y) * g->xscf;
  } else {
    xs = (y + g->xpgoff) * g->xscf;
    ys = x * g->xscf;
  }
  LineOut out(g);
  if (char* at = out.room(2 * kField)) {  // both fields on this line
    point_fields(xs, ys, at);
  } else {
    put_field(out, xs);
    put_field(out, ys);
  }
  if (pen != g->ipen && (pen == 2 || pen == 3)) {
    put_field(out, pen == 2 ? kDraw : kMove);
    g->ipen = pen;
  }
}

void gksdrw_run(G_PLAKOR* g, const real* x, const real* y, int n) {
  FieldRun run(g, kField);  // the fields straight into the line block
  if (!run.ok()) {
    for (int i = 0; i < n; ++i) gksdrw(g, x[i], y[i], 2);
    return;
  }
  const bool turned = g->ipgmod == 1;
  const real off = g->xpgoff;
  const real s = g->xscf;
  const real h = static_cast<real>(g->nyres);
  char* at = run.position();
  char* end = run.line_end();
  for (int i = 0; i < n; ++i) {
    const real xs = turned ? (y[i] + off) * s : (x[i] + off) * s;
    const real ys = turned ? x[i] * s : (h - y[i]) * s;
    if (end - at >= 2 * kField) {  // both on this line
      point_fields(xs, ys, at);
      at += 2 * kField;
    } else {  // across the end of the line: made aside, so that no value outlives new_line
      char both[2 * kField];
      point_fields(xs, ys, both);
      std::memcpy(run.next(at, end), both, kField);
      std::memcpy(run.next(at, end), both + kField, kField);
    }
    if (g->ipen != 2) {
      std::memcpy(run.next(at, end), kDraw, kField);
      g->ipen = 2;
    }
  }
  run.finish(at);
}

void gksclr(G_PLAKOR* g, int index) {
  const int n = index == 0 ? 256 : index;
  int h = n / 89;
  int rest = n % 89;
  if (rest == 0) {
    rest = 89;
    --h;
  }
  for (int i = 0; i < h; ++i) qqsbuf(g, kEscape, kField);
  char field[kField];
  gksfld(rest + 9, field);
  qqsbuf(g, field, kField);
}

void gksfin(G_PLAKOR* g) {
  qqsbuf(g, kEnd, kField);
  g->ipen = 0;
}

}  // namespace plk
