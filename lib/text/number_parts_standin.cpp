// Stand-in for gnustr: see number_parts_standin.hpp.
#include "text/number_parts_standin.hpp"

#include <cmath>
#include <cstring>

#include "core/number_text.hpp"

namespace plk {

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
