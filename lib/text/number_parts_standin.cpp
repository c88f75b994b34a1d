// Stand-in for gexpno and gnustr: see number_parts_standin.hpp.
#include "text/number_parts_standin.hpp"

#include <cmath>
#include <cstring>

#include "core/number_text.hpp"

namespace plk {

int gexpno(G_PLAKOR* g, real value, int ndig, char* buf, int n, int form) {
  if (!buf || n <= 0) return 0;
  double m = std::fabs(static_cast<double>(value));
  int k = 0;
  if (std::isfinite(m) && m != 0) {
    while (m >= 10) {
      m /= 10;
      ++k;
    }
    while (m < 1) {
      m *= 10;
      --k;
    }
  }
  if (value < 0) m = -m;
  char mant[48];
  qqfcha(static_cast<real>(m), ndig, mant, sizeof mant, 0);
  // Rounding may reach 10 (9.996 with two decimals): one power more. Also without a point,
  // where "10" stands alone.
  const char* digits = mant[0] == '-' ? mant + 1 : mant;
  if (std::strncmp(digits, "10", 2) == 0 && (digits[2] == '.' || digits[2] == 0)) {
    m /= 10;
    ++k;
    qqfcha(static_cast<real>(m), ndig, mant, sizeof mant, 0);
  }
  char power[16];
  qqicha(k, power, sizeof power, 0, 0);
  const char start[2] = {g->csex[0], 0}, back[2] = {g->csex[2], 0};
  buf[0] = 0;
  qqscat(buf, mant, n - 1);
  if (form == 1 || form == 4) {
    qqscat(buf, form == 1 ? "*10" : "{D}10", n - 1);
    qqscat(buf, start, n - 1);
    qqscat(buf, power, n - 1);
    qqscat(buf, back, n - 1);
  } else {
    qqscat(buf, "E", n - 1);
    qqscat(buf, power, n - 1);
  }
  return static_cast<int>(std::strlen(buf));
}

void gnustr(char* s, int nmax, int len, const char* fmt) {
  if (!s || !fmt || len <= 0) return;
  char* point = static_cast<char*>(std::memchr(s, '.', static_cast<std::size_t>(len)));
  if (point) *point = fmt[0];
  char work[64];
  if (fmt[1] != '0') {
    // Digits grouped in threes: before the decimal character from the right (a sign stays in
    // front of the groups), after it from the left.
    const int p = point ? static_cast<int>(point - s) : len;
    const int sign = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    int w = 0;
    auto put = [&](char c) {
      if (w < 40) work[w++] = c;
    };
    for (int i = 0; i < sign; ++i) put(s[i]);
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
    len = w;
  }
  if (fmt[2] != '0') {
    work[0] = fmt[2];
    work[1] = 0;
    qqscat(work, s, 50);
    qqscpy(s, work, nmax);
  }
}

}  // namespace plk
