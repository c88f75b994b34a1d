// Axis label texts. Every text is built into the caller's buffer, never past its end.
#include "axes/label_text.hpp"

#include <cmath>
#include <cstring>

#include "axes/dates.hpp"
#include "core/number_text.hpp"
#include "core/numeric.hpp"

namespace plk {

namespace {

// Rows follow the language number, columns the month. "!" is a character of its own, so a cut by
// character count yields fewer letters: three characters of "M!arz" show only two.
constexpr const char* kMonths[3][12] = {
    {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
     "December"},
    {"Januar", "Februar", "M!arz", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "November",
     "Dezember"},
    {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre", "Octubre", "Noviembre",
     "Diciembre"}};
// Columns run from Monday, as qqwkday numbers the days. Two characters cannot tell "Sonnabend"
// from "Sonntag", which qqlbdt has to allow for.
constexpr const char* kWeekdays[3][7] = {
    {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
    {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Sonnabend", "Sonntag"},
    {"Lunes", "Martes", "Mi!ercoles", "Jueves", "Viernes", "S!abado", "Domingo"}};

// Appends to a terminated text in a buffer of `size` bytes.
class Text {
 public:
  // size includes the terminator. With size 0 or less max_ is negative, and neither the
  // constructor nor put touches the buffer.
  Text(char* buf, int size) : buf_(buf), max_(size - 1) {
    if (max_ >= 0) buf_[0] = '\0';
  }
  // Characters that no longer fit are dropped without notice; the text is terminated after each
  // one stored.
  Text& put(char c) {
    if (n_ < max_) {
      buf_[n_++] = c;
      buf_[n_] = '\0';
    }
    return *this;
  }
  // A negative len means up to the terminator. s[i] is read before i is compared with len, so
  // s[len] must be readable too; the 33-byte user texts cut at 32 satisfy this.
  Text& put(const char* s, int len = -1) {
    for (int i = 0; s[i] && (len < 0 || i < len); ++i) put(s[i]);
    return *this;
  }
  Text& number(real v, int decimals) {
    char t[64];
    qqfcha(v, decimals, t, sizeof t, 0);
    return put(t);
  }
  // v is narrowed to int, so callers must reduce it first, as time_text does with its remainders.
  Text& integer(long long v, int width) {  // zero-filled to the width
    char t[24];
    qqicha(static_cast<int>(v), t, sizeof t, width, 1);
    return put(t);
  }
  int length() const { return n_ < 0 ? 0 : n_; }

 private:
  char* buf_;
  int max_;
  int n_ = 0;
};

// Plain value of a label: 10^v on a logarithmic axis.
real plain(real v, int log) { return log == 1 ? static_cast<real>(std::pow(10.0, static_cast<double>(v))) : v; }

// Nearest integer of a number of seconds, moved into one day when negative.
long long seconds_of_day(real v) {
  long long t = nintqq(v);
  // The second remainder keeps whole days at 0: -1 becomes 86399, -86400 becomes 0. Times past one
  // day stay as they are, and time_text folds their hours.
  if (t < 0) t = (t % 86400 + 86400) % 86400;
  return t;
}

// Each type rounds to its own last unit. 86399 seconds give hour 0 (23.9997 rounds to 24, folded
// by % 24), 00:00 as a time and 23:59:59 with seconds.
int time_text(const G_PLAKOR* g, int type, real v, Text& out) {
  const long long t = seconds_of_day(v);
  // 0 means no colon and must not reach put, where it would end the text early.
  const char colon = g->ipttim == 1 ? ':' : '\0';
  if (type == kLabHour) {
    out.integer(nintqq(static_cast<real>(t / 3600.0)) % 24, 0);
  } else if (type == kLabTime) {
    long long hours = t / 3600;
    long long minutes = nintqq(static_cast<real>((t % 3600) / 60.0));
    // Minutes rounded up to 60 carry into the hour before it is folded, so 23:59:59 reads 00:00
    // and not 23:60.
    if (minutes == 60) minutes = 0, ++hours;
    out.integer(hours % 24, 2);
    if (colon) out.put(colon);
    out.integer(minutes, 2);
  } else {  // SECO
    out.integer(t / 3600 % 24, 2);
    if (colon) out.put(colon);
    out.integer(t % 3600 / 60, 2);
    if (colon) out.put(colon);
    out.integer(t % 60, 2);
  }
  return out.length();
}

// Longitudes are brought back by one turn, enough up to 540 degrees: 190 becomes 170 W. Latitudes
// are mirrored at the pole: 100 becomes 80 N, -100 becomes 80 S. The 0.001 of slack keeps a
// slightly inexact 180 or 90 on its own side.
int map_text(const G_PLAKOR* g, int type, real v, int axis, int decimals, Text& out) {
  const char up = g->csex[0], back = g->csex[2];
  if (type == kLabDmap) {  // signed and unfolded
    out.number(v, decimals).put(up).put('o').put(back);
    if (v > 0.001 || v < -0.001) out.put("  ");
    return out.length();
  }
  if (axis == 1) {
    if (v > 180.001) v -= 360;
    else if (v < -180.001) v += 360;
  } else {
    if (v > 90.001) v = 180 - v;
    else if (v < -90.001) v = -v - 180;
  }
  out.number(std::fabs(v), decimals);
  if (type != kLabMapn) out.put(up).put('o').put(back);
  const bool lower = type == kLabLmap;
  // Values within 0.001 of zero belong to neither side and get no letter.
  if (v > 0.001) out.put(' ').put(axis == 1 ? (lower ? 'e' : 'E') : (lower ? 'n' : 'N'));
  else if (v < -0.001) out.put(' ').put(axis == 1 ? (lower ? 'w' : 'W') : (lower ? 's' : 'S'));
  return out.length();
}

// The first `count` characters of a name; a cut never leaves a shift character without the
// character it shifts.
int name_part(const char* name, int count, char* out) {
  // out needs count + 2 bytes: one for a shifted character beyond the cut, one for the terminator.
  int n = 0;
  while (n < count && name[n]) out[n] = name[n], ++n;
  if (n > 0 && out[n - 1] == '!' && name[n]) out[n] = name[n], ++n;
  out[n] = '\0';
  return n;
}

void upper(char* s) {
  for (; *s; ++s)
    if (*s >= 'a' && *s <= 'z') *s = static_cast<char>(*s - 'a' + 'A');
}

}  // namespace

// Numbers out of range give an empty name, which qqlbd2 then leaves out together with its
// separator.
const char* month_name(int language, int month) {
  if (language < 0 || language > 2 || month < 1 || month > 12) return "";
  return kMonths[language][month - 1];
}

const char* weekday_name(int language, int weekday) {
  if (language < 0 || language > 2 || weekday < 1 || weekday > 7) return "";
  return kWeekdays[language][weekday - 1];
}

// Scales the value by the power of ten b, finds the fewest decimals g that make the scaled value e
// whole, and corrects g by b. 0.05 has b = -1 and e = 0.5, so g = 1 and the result is 2; 150 has b
// = 2 and e = 1.5, so 1 - 2 gives -1.
int jqqdig(real value) {
  const double a = std::fabs(static_cast<double>(value));
  if (!std::isfinite(a)) return -1;
  const int b = a == 0 ? 0 : static_cast<int>(std::trunc(std::log10(a)));
  const double scale = std::pow(10.0, b < 0 ? -b : b);
  const double e = b < 0 ? a * scale : a / scale;
  // The tolerance grows with the power of ten applied, so the test stays at 1e-5 of e throughout.
  static const double kTol[4] = {1e-5f, 1e-4f, 1e-3f, 1e-2f};
  int g = 5;
  for (int i = 0; i < 4; ++i) {
    const double x = e * std::pow(10.0, i);
    if (std::fabs(x - std::trunc(x + 0.5)) < kTol[i]) {
      g = i;
      break;
    }
  }
  // Last try, with four decimals. A value such as 1/3 fails here as well and keeps g = 5.
  if (g == 5) {
    const double x = e * 1e4;
    if (std::fabs(x - std::trunc(x + 0.5)) < static_cast<double>(0.1f)) g = 4;
  }
  return g - b > 0 ? g - b : -1;
}

int gexpno(G_PLAKOR* g, real value, int decimals, char* buf, int n, int form) {
  double m = std::fabs(static_cast<double>(value));
  int k = 0;
  // Zero, infinities and NaN skip the scaling and keep exponent 0.
  if (std::isfinite(m))
    for (int i = 0; i < 700 && m != 0 && (m < 1 || m >= 10); ++i) {  // at most the double's exponent range
      if (m < 1) m *= 10, --k;
      else m /= 10, ++k;
    }
  if (value < 0) m = -m;
  char mant[64];
  qqfcha(static_cast<real>(m), decimals, mant, sizeof mant, 0);
  // Rounding may reach 10 (9.996 with two decimals, 9.6 without a point): one power more.
  const char* digits = mant[0] == '-' ? mant + 1 : mant;
  if (std::strncmp(digits, "10", 2) == 0 && (digits[2] == '.' || digits[2] == 0)) {
    m /= 10, ++k;
    qqfcha(static_cast<real>(m), decimals, mant, sizeof mant, 0);
  }
  Text out(buf, n);
  out.put(mant);
  if (form == 1 || form == 4) {
    // NumberText in numbers.cpp splits this text at the first '*', 'E' or '}', so the literals
    // here and its split characters must change together.
    out.put(form == 1 ? "*10" : "{D}10").put(g->csex[0]).integer(k, 0).put(g->csex[2]);
  } else {
    out.put('E').integer(k, 0);
  }
  return out.length();
}

// A part of length 0 or less takes its separator with it: "5", "" and "1999" with '-' give
// "5-1999". A sep of 0 joins the parts directly.
int qqlbd2(const char* a, int na, const char* b, int nb, const char* c, int nc, char sep, char* buf, int n) {
  Text out(buf, n);
  bool first = true;
  const char* parts[3] = {a, b, c};
  const int lens[3] = {na, nb, nc};
  for (int i = 0; i < 3; ++i) {
    if (lens[i] <= 0) continue;
    if (!first && sep) out.put(sep);
    out.put(parts[i], lens[i]);
    first = false;
  }
  return out.length();
}

// Builds day, month and year separately, each possibly empty, and then joins them in the order of
// the axis format. axis must be 1..3, as it indexes the settings; an unknown language falls back
// to English.
int qqlbdt(G_PLAKOR* g, int day, int month, int year, int axis, char* buf, int n) {
  const int a = axis - 1;
  const int lan = g->ixdlan[a] < 0 || g->ixdlan[a] > 2 ? 0 : g->ixdlan[a];
  char dpart[24] = "", mpart[24] = "", ypart[24] = "";
  Text d(dpart, sizeof dpart), m(mpart, sizeof mpart), y(ypart, sizeof ypart);

  switch (g->ixdday[a]) {  // NAME, SHOR, NONE, FULL, LONG
    case 0: {
      // qqwkday expects a checked date, so a month out of range is taken as Monday instead of
      // being passed on.
      const int w = month >= 1 && month <= 12 ? qqwkday(day, month, year) : 1;
      // Saturday is spelled out because "Sonnabend" cut to two characters would read "So", like
      // Sunday.
      if (lan == 1 && w == 6) d.put("Sa");
      else name_part(weekday_name(lan, w), lan == 1 ? 2 : 3, dpart);
      break;
    }
    case 1: d.integer(day, 0); break;
    case 3: d.put(weekday_name(lan, month >= 1 && month <= 12 ? qqwkday(day, month, year) : 1)); break;
    case 4: d.integer(day, 2); break;
    default: break;
  }
  switch (g->ixdmon[a]) {  // NAME, SHOR, NONE, FULL, LONG, TINY
    // Four characters for the German March give "M!ar", three visible letters like the other
    // months.
    case 0: name_part(month_name(lan, month), lan == 1 && month == 3 ? 4 : 3, mpart); break;
    case 1: m.integer(month, 0); break;
    case 3: m.put(month_name(lan, month)); break;
    case 4: m.integer(month, 2); break;
    // English initials serve German too, as they agree for all twelve months; Spanish differs in
    // January.
    case 5: m.put(month_name(lan == 2 ? 2 : 0, month), 1); break;
    default: break;
  }
  switch (g->ixdyea[a]) {  // FULL, SHOR, NONE
    case 0: y.integer(year, 0); break;
    // Adding 100 keeps years before 0 in 0..99: -1 gives 99, 2005 gives 05.
    case 1: y.integer((year % 100 + 100) % 100, 2); break;
    default: break;
  }
  if (g->ixdupp[a] == 1) {
    upper(dpart);
    upper(mpart);
  }
  const int ld = static_cast<int>(std::strlen(dpart)), lm = static_cast<int>(std::strlen(mpart)),
            ly = static_cast<int>(std::strlen(ypart));
  const char sep = static_cast<char>(g->ixdsep[a]);
  switch (g->ixdfmt[a]) {  // DMY, DYM, MDY, MYD, YDM, YMD
    case 1: return qqlbd2(dpart, ld, ypart, ly, mpart, lm, sep, buf, n);
    case 2: return qqlbd2(mpart, lm, dpart, ld, ypart, ly, sep, buf, n);
    case 3: return qqlbd2(mpart, lm, ypart, ly, dpart, ld, sep, buf, n);
    case 4: return qqlbd2(ypart, ly, dpart, ld, mpart, lm, sep, buf, n);
    case 5: return qqlbd2(ypart, ly, mpart, lm, dpart, ld, sep, buf, n);
    default: return qqlbd2(dpart, ld, mpart, lm, ypart, ly, sep, buf, n);
  }
}

// out empties buf at once, so a label without text is still terminated. The exponent and date
// types start again on the same buffer with a writer of their own.
int glabxy(G_PLAKOR* g, real value, int index, int log, int axis, char* buf, int n) {
  const int a = axis - 1;
  const int d = g->ndezx[a];
  const int type = g->numx[a];
  Text out(buf, n);
  switch (type) {
    case kLabExp: return gexpno(g, plain(value, log), d, buf, n, 1);
    case kLabFexp: return gexpno(g, plain(value, log), d, buf, n, 2);
    case kLabXexp: return gexpno(g, plain(value, log), d, buf, n, 4);
    case kLabMyla: {
      const int count = g->nlbx[a] < 0 ? -g->nlbx[a] : g->nlbx[a];
      const char(*texts)[33] = axis == 1 ? g->clabx : axis == 2 ? g->claby : g->clabz;
      // The count may be stored negative, hence its absolute value above. An index outside the
      // count or the 100 texts gives an empty label.
      if (index >= 0 && index < count && index < 100) out.put(texts[index], 32);
      return out.length();
    }
    case kLabDate: {
      int day = 1, month = 1, year = 1970;
      qqtrfdat(g, nintqq(value), &day, &month, &year);
      return qqlbdt(g, day, month, year, axis, buf, n);
    }
    case kLabTime:
    case kLabHour:
    case kLabSeco: return time_text(g, type, plain(value, log), out);
    case kLabMap:
    case kLabDmap:
    case kLabLmap:
    case kLabMapn: return map_text(g, type, plain(value, log), axis, d, out);
    default:
      // For the value 3 on a logarithmic axis, ixlo 3 shows the exponent 3, ixlo 1 shows 10 with a
      // raised 3, and other settings show 1000.
      if (log != 1 || g->ixlo[a] == 3) return out.number(value, d).length();
      if (g->ixlo[a] == 1) return out.put("10").put(g->csex[0]).number(value, d).put(g->csex[2]).length();
      return out.number(plain(value, log), d).length();
  }
}

}  // namespace plk
