// The GKSPAK metafile writer. Line 1 holds the page size in centimetres; every further line holds
// up to eight fields of 10 characters (through the output line buffer, which never splits a
// field). A point is an x and a y field in 0..1 (the page scaled by 1 / its larger side, origin
// at the lower left, y upward), followed by a pen code field only when the pen changes.
#include "devices/gkspak.hpp"

#include <cstdint>

#include "core/number_out.hpp"
#include "core/number_text.hpp"
#include "devices/plot_files.hpp"

namespace plk {

namespace {

constexpr int kField = 10;
constexpr const char* kDraw = " 2.0000000";
constexpr const char* kMove = " 3.0000000";
constexpr const char* kEnd = " 9.0000000";
constexpr const char* kEscape = "99.0000000";  // adds 89 to the colour field that follows

}  // namespace

void gksfld(double v, char out[10]) {
  static constexpr double kPow[8] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7};
  if (v != v) v = 0;  // NaN
  if (v > 999999999.0) v = 999999999.0;
  if (v < -99999999.0) v = -99999999.0;
  const bool negative = v < 0;
  const double mag = negative ? -v : v;
  char digits[24];
  // Points on the page: one digit before the point, seven after.
  if (mag < 9.5) {
    const auto q = static_cast<std::int64_t>(mag * 1e7 + 0.5);
    if (q < 100000000) {
      numout::padded(digits, q, 8, '0');
      out[0] = negative && q != 0 ? '-' : ' ';
      out[1] = digits[0];
      out[2] = '.';
      for (int k = 1; k < 8; ++k) out[k + 2] = digits[k];
      return;
    }
  }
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
  char field[kField];
  gksfld(xs, field);
  qqsbuf(g, field, kField);
  gksfld(ys, field);
  qqsbuf(g, field, kField);
  if (pen != g->ipen && (pen == 2 || pen == 3)) {
    qqsbuf(g, pen == 2 ? kDraw : kMove, kField);
    g->ipen = pen;
  }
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
