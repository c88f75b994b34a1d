// Lengths and texts of numbers (intlen, flen, intcha, fcha), the number-mode rewrite gnustr and
// the bounded copy qqcopy.
#include "utilities/number_strings.hpp"

#include <climits>
#include <cmath>
#include <cstring>

#include "core/number_text.hpp"
#include "generated/bodies/text_utilities.hpp"

namespace plk {

int intlen(int n) {
  long long m = n;
  int len = 0;
  if (m < 0) m = -m, len = 1;
  int digits = 1;
  for (long long p = 10; p <= m && digits < 10; p *= 10) ++digits;
  return len + digits;
}

int flen(real x, int ndig) {
  const double a = std::fabs(static_cast<double>(x));
  // Rounded to ndig decimals; beyond 300 decimals nothing of a real is left to round.
  const int d = ndig > 300 ? 300 : ndig;
  const double e = d >= 1 ? std::floor((std::pow(10.0, d) * a + 0.5) / std::pow(10.0, d)) : std::floor(a + 0.5);
  int k = 1;
  for (double p = 10; k < 100 && !(p - 0.5 > e); p *= 10) ++k;
  const long long len = (x < 0 ? 1LL : 0LL) + k + ndig + 1;
  return len > INT_MAX ? INT_MAX : len < INT_MIN ? INT_MIN : static_cast<int>(len);
}

namespace {

constexpr int kNumberBuffer = 81;

int copy_out(const char* text, char* s) {
  if (!s) return 0;
  return qqcopy(s, text, kNumberBuffer - 1);
}

}  // namespace

int intcha(int n, char* s) {
  char buf[kNumberBuffer];
  qqicha(n, buf, sizeof buf, 0, 0);
  return copy_out(buf, s);
}

int fcha(real x, int ndig, char* s) {
  char buf[kNumberBuffer];
  qqfcha(x, ndig, buf, sizeof buf, 0);
  return copy_out(buf, s);
}

int qqcopy(char* d, const char* s, int n) {
  if (s) return qqscpy(d, s, n);
  d[0] = '\0';
  return 0;
}

void gnustr(char* s, int nmax, int len, const char* fmt) {
  if (!s || !fmt || len <= 0 || nmax <= 0) return;
  // Number texts are at most 80 characters; grouping adds a separator per three of them and the
  // leading character one more, so the longest result fits in the buffer below with room to spare.
  constexpr int kLongestText = 80;
  char work[2 * kLongestText + 8];
  constexpr int kRoom = static_cast<int>(sizeof work) - 1;
  if (len > kLongestText) len = kLongestText;
  char* point = static_cast<char*>(std::memchr(s, '.', static_cast<std::size_t>(len)));
  if (point) *point = fmt[0];
  if (fmt[1] != '0') {
    // Digits grouped in threes: before the decimal character from the right, a sign staying in
    // front of the groups; after it from the left.
    const int p = point ? static_cast<int>(point - s) : len;
    const int sign = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    int w = 0;
    auto put = [&](char c) {
      if (w < kRoom) work[w++] = c;
    };
    for (int i = 0; i < sign && i < p; ++i) put(s[i]);
    const int whole = p - sign;
    for (int i = 0; i < whole; ++i) {
      if (i > 0 && (whole - i) % 3 == 0) put(fmt[1]);
      put(s[sign + i]);
    }
    if (point) {
      put(s[p]);
      for (int i = p + 1, j = 0; i < len; ++i, ++j) {
        if (j > 0 && j % 3 == 0) put(fmt[1]);
        put(s[i]);
      }
    }
    while (w > 0 && work[w - 1] == ' ') --w;
    work[w] = 0;
    qqscpy(s, work, nmax);
  }
  if (fmt[2] != '0') {
    work[0] = fmt[2];
    work[1] = 0;
    qqscat(work, s, kRoom);
    qqscpy(s, work, nmax);
  }
}

}  // namespace plk
