// Lengths and texts of numbers (intlen, flen, intcha, fcha) and the bounded copy qqcopy.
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

}  // namespace plk
