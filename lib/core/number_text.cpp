// Numbers to text by integer digit loops: a point as decimal separator whatever the locale, no
// allocation, and never past the caller's buffer.
#include "core/number_text.hpp"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/number_out.hpp"

namespace plk {

namespace {

// Appends characters while fewer than `limit` have been written.
struct Writer {
  char* out;
  int limit;
  int n = 0;
  void put(char c) {
    if (n < limit) out[n++] = c;
  }
  bool full() const { return n >= limit; }
  int end() {
    if (limit >= 0) out[n] = '\0';
    return n;
  }
};

int non_finite(double v, char* out, int size) {
  const char* t = std::isnan(v) ? "NaN" : (v < 0 ? "-Inf" : "Inf");
  Writer w{out, size - 1};
  for (; *t; ++t) w.put(*t);
  return w.end();
}

}  // namespace

int qqfcha(real value, int ndec, char* out, int size, int width) {
  if (size <= 0) return 0;
  const double x = static_cast<double>(value);
  if (!std::isfinite(x)) return non_finite(x, out, size);
  const bool neg = x < 0;
  const double mag = neg ? -x : x;
  if (ndec > 300) ndec = 300;  // beyond any real's precision; keeps 10^d finite

  // Scaled, rounded magnitude; halves round away from zero.
  double v;
  if (ndec > 0) {
    v = std::floor(mag * std::pow(10.0, ndec) + 0.5);
    if (!std::isfinite(v)) v = DBL_MAX;
  } else {
    v = std::floor(mag + 0.5);
  }

  char digits[100];  // lowest-order digit first
  int nd = 0;
  if (v <= 0.5) {
    digits[nd++] = '0';
  } else {
    while (v > 0.5) {  // at most 309 passes for a finite double
      const int d = static_cast<int>(std::fmod(v, 10.0) + 0.5);
      if (nd < 100) digits[nd++] = static_cast<char>('0' + (d > 9 ? 9 : d));
      v = std::floor((v + 0.5) / 10.0);
    }
  }

  Writer w{out, size - 1};
  if (width > 0) {
    const long long len = nd <= ndec ? static_cast<long long>(ndec) + 2 + neg
                                     : static_cast<long long>(nd) + neg + (ndec >= 0 ? 1 : 0);
    for (long long i = len; i < width && !w.full(); ++i) w.put(' ');
  }
  if (neg) w.put('-');
  if (nd <= ndec) {
    w.put('0');
    w.put('.');
    for (long long i = nd; i < ndec && !w.full(); ++i) w.put('0');
  }
  for (int i = nd - 1; i >= 0; --i) {
    w.put(digits[i]);
    if (ndec > 0 && nd > ndec && i == ndec) w.put('.');
  }
  if (ndec == 0) w.put('.');
  int len = w.end();

  // A negative value that rounds to zero loses its sign, unless a padded field must keep its width.
  if (width == 0 && len > 0 && out[0] == '-') {
    bool zero = true;
    for (int i = 1; i < len && zero; ++i) zero = out[i] == '0' || out[i] == '.';
    if (zero) {
      std::memmove(out, out + 1, static_cast<std::size_t>(len));
      --len;
    }
  }
  return len;
}

int qqicha(int value, char* out, int size, int width, int fill) {
  if (size <= 0) return 0;
  char num[24];
  const int n = static_cast<int>(numout::integer(num, value) - num);
  Writer w{out, size - 1};
  if (width > 0) {
    if (width > size - 1) width = size - 1;
    for (int i = n; i < width; ++i) w.put(fill == 1 ? '0' : ' ');
  }
  for (int i = 0; i < n; ++i) w.put(num[i]);
  return w.end();
}

int qqscpy(char* dest, const char* src, int maxlen) {
  int n = 0;
  while (n < maxlen && src[n]) {
    dest[n] = src[n];
    ++n;
  }
  dest[n > 0 ? n : 0] = '\0';
  return n;
}

int qqscat(char* dest, const char* src, int maxlen) {
  int n = static_cast<int>(std::strlen(dest));
  if (n > maxlen) return n;
  while (n < maxlen && *src) dest[n++] = *src++;
  dest[n] = '\0';
  return n;
}

void append_padded(char* dest, const char* text, int width, bool left, int maxlen) {
  const int n = static_cast<int>(std::strlen(text));
  if (left) qqscat(dest, text, maxlen);
  for (int i = n; i < width; ++i) qqscat(dest, " ", maxlen);
  if (!left) qqscat(dest, text, maxlen);
}

int qqfcat(char* dest, real value, int ndec, int maxlen) {
  char buf[41];
  qqfcha(value, ndec, buf, sizeof buf, 0);
  if (dest[0]) qqscat(dest, " ", maxlen);
  return qqscat(dest, buf, maxlen);
}

int qqicat(char* dest, int value, int maxlen) {
  char buf[41];
  qqicha(value, buf, sizeof buf, 0, 0);
  if (dest[0]) qqscat(dest, " ", maxlen);
  return qqscat(dest, buf, maxlen);
}

int qqgint(const char* line, int n) {
  if (n < 1) return 0;
  const char* p = line;
  int item = 0;
  bool inside = false;
  for (; *p; ++p) {
    const bool sep = *p == ' ' || *p == '\t';
    if (sep) {
      inside = false;
    } else if (!inside) {
      inside = true;
      if (++item == n) break;
    }
  }
  if (item < n || !*p) return 0;
  int sign = 1;
  if (*p == '+') {
    ++p;
  } else if (*p == '-') {
    sign = -1;
    ++p;
  }
  std::int64_t value = 0;  // saturates instead of overflowing
  for (; *p && *p != ' ' && *p != '\n' && *p != '\t'; ++p)
    if (*p >= '0' && *p <= '9') {
      value = value * 10 + (*p - '0');
      if (value > INT_MAX) value = INT_MAX;
    }
  return static_cast<int>(sign * value);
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
