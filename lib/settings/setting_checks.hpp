// The checks and conversions that the setting routines share: integer ranges in 64 bits, the
// keyword match on three characters, the per-axis store and the integer conversions that hold
// their results in the int range. The generated bodies (lib/settings/settings.tbl) and the
// hand-written setters use the same ones.
#pragma once
#include <climits>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "core/messages.hpp"
#include "core/numeric.hpp"

namespace plk {

// The int nearest to v inside the int range (for the value a warning shows).
constexpr int sat_int(long long v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v); }
// The integer part of a real, held in the int range; NaN gives 0.
inline int sat_int(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT_MAX;
  if (v <= -2147483648.0) return INT_MIN;
  return static_cast<int>(v);
}
inline int sat_int(float v) { return sat_int(static_cast<double>(v)); }
inline int sat_int(int v) { return v; }

// -n, with -INT_MIN held at INT_MAX.
constexpr int neg_int(int n) { return n == INT_MIN ? INT_MAX : -n; }

// The length of a text (0 for none).
inline long long text_length(const char* s) { return s ? static_cast<long long>(std::strlen(s)) : 0; }

// Whether a text begins with the letters of word (upper case), in any case.
inline bool begins_with(const char* s, const char* word) {
  if (!s) return false;
  for (; *word; ++s, ++word)
    if (*s == '\0' || (*s >= 'a' && *s <= 'z' ? *s - 'a' + 'A' : *s) != *word) return false;
  return true;
}

// The code of the first character of a text (0 for an empty text).
inline int first_code(const char* s) { return s ? static_cast<unsigned char>(s[0]) : 0; }

template <class A, class B>
constexpr std::common_type_t<A, B> least(A a, B b) {
  return a < b ? a : b;
}
template <class A, class B>
constexpr std::common_type_t<A, B> greatest(A a, B b) {
  return a < b ? b : a;
}

// The page-origin conversion of a y value, widened for the checks.
inline long long yvl_wide(const G_PLAKOR* g, long long y) { return jqqyvl(g, sat_int(y)); }

// Integer range lo..hi: true after warning 2 with the value.
inline bool out_of_range(G_PLAKOR* g, long long v, long long lo, long long hi) {
  if (v >= lo && v <= hi) return false;
  warni1(g, 2, sat_int(v));
  return true;
}
// No upper limit.
inline bool below(G_PLAKOR* g, long long v, long long lo) {
  if (v >= lo) return false;
  warni1(g, 2, sat_int(v));
  return true;
}

// The keyword rule of jqqind on the first three characters (a fourth one counts as a blank):
// the 1-based position, or 0 after warning 2 with the whole keyword.
inline int jqqind3(G_PLAKOR* g, const char* list, int n, const char* key) {
  char three[4] = {};
  for (int i = 0; i < 3 && key && key[i]; ++i) three[i] = key[i];
  char k[5];
  qqkey4(three, k);
  for (int e = 0; list && e < n; ++e) {
    const char* entry = list + 5 * e;
    bool same = true;
    for (int i = 0; i < 4 && same; ++i) same = entry[i] != '\0' && upper_ascii(entry[i]) == k[i];
    if (same) return e + 1;
    if (!entry[0] || !entry[1] || !entry[2] || !entry[3] || !entry[4]) break;  // the list ends here
  }
  warnc1(g, 2, key ? key : "");
  return 0;
}

// The axes an axis string selects: bit 0 X, 1 Y, 2 Z, from its first three characters in either
// case; other characters select nothing.
inline int axis_mask(const char* axis) {
  int m = 0;
  for (int i = 0; i < 3 && axis && axis[i]; ++i) {
    const char c = upper_ascii(axis[i]);
    m |= c == 'X' ? 1 : c == 'Y' ? 2 : c == 'Z' ? 4 : 0;
  }
  return m;
}

// The axes that an axis string clears instead of naming them: "XRE", "YRE", "ZRE" (the first
// three characters, upper-cased) that one axis, "RES" all three (bits 1 X, 2 Y, 4 Z); 0 otherwise.
inline int axis_reset_mask(const char* axis) {
  char k[3] = {' ', ' ', ' '};
  for (int i = 0; i < 3 && axis && axis[i]; ++i) k[i] = upper_ascii(axis[i]);
  if (k[1] == 'R' && k[2] == 'E' && (k[0] == 'X' || k[0] == 'Y' || k[0] == 'Z')) return 1 << (k[0] - 'X');
  if (k[0] == 'R' && k[1] == 'E' && k[2] == 'S') return 7;
  return 0;
}

// The per-axis store: value into x, y and z as the axis string selects them.
template <class T, class V>
void gaxsop(const char* axis, V value, T& x, T& y, T& z) {
  const int m = axis_mask(axis);
  if (m & 1) x = static_cast<T>(value);
  if (m & 2) y = static_cast<T>(value);
  if (m & 4) z = static_cast<T>(value);
}

}  // namespace plk
