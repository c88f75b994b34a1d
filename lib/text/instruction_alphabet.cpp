// The instruction alphabet: commands embedded in a text (a letter and its argument) that move the
// pen, set tabs, raise and lower the following characters, change height, width, spacing, slant,
// colour and base alphabet, underline, and draw symbols. They change only the per-text copies
// of the text settings and the current height and colour, which the end of the text restores.
#include <climits>
#include <cmath>
#include <cstring>

#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/text.hpp"
#include "pen/pen_path.hpp"
#include "pen/symbols.hpp"
#include "text/characters.hpp"

namespace plk {

namespace {

constexpr int kTabs = 20;

// The argument of a command.
enum Form { kAlone, kReset, kNumber, kInvalid };

struct Argument {
  Form form = kAlone;
  bool integer = true;  // no decimal point
  double v = 0;
  int n = 0;  // the integer form, saturated
};

Argument parse(const char* cmd, int len) {
  Argument a;
  if (len <= 1) return a;
  if (cmd[1] == 'X') {
    a.form = kReset;
    return a;
  }
  double whole = 0, frac = 0, scale = 1;
  bool neg = false;
  for (int i = 1; i < len; ++i) {
    const char c = cmd[i];
    if (c == '-') {
      neg = true;
    } else if (c == '.') {  // every point starts the fraction again
      a.integer = false;
      frac = 0;
      scale = 1;
    } else if (c >= '0' && c <= '9') {
      if (a.integer)
        whole = whole * 10 + (c - '0');
      else {
        frac = frac * 10 + (c - '0');
        scale *= 10;
      }
    } else {
      a.form = kInvalid;
      return a;
    }
  }
  a.form = kNumber;
  a.v = whole + frac / scale;
  if (neg) a.v = -a.v;
  const double t = std::trunc(a.v);
  a.n = t > INT_MAX ? INT_MAX : t < -INT_MAX ? -INT_MAX : static_cast<int>(t);
  return a;
}

void move_along(G_PLAKOR* g, double d) {
  g->xalf = static_cast<real>(g->xalf + d * g->cosa);
  g->yalf = static_cast<real>(g->yalf - d * g->sina);
}

// The pen d plot units along from the start of the base line.
void pen_at(G_PLAKOR* g, double d) {
  g->xalf = static_cast<real>(g->xbas + d * g->cosa);
  g->yalf = static_cast<real>(g->ybas - d * g->sina);
}

// Distance of the pen from the start of the base line, along it.
double pen_distance(const G_PLAKOR* g) {
  return (static_cast<double>(g->xalf) - g->xbas) * g->cosa - (static_cast<double>(g->yalf) - g->ybas) * g->sina;
}

void set_height(G_PLAKOR* g, double h) { height(g, nintqq(static_cast<real>(h))); }

// Lines under (L, J) or through (V) the characters from tab distance d to the pen.
void underline(G_PLAKOR* g, char letter, double d) {
  if (g->inoplt == 1) return;
  const double m = letter == 'V' ? 0.5 * g->nhchar : -0.2 * g->nhchar;
  const int lines = letter == 'J' ? 2 : 1;
  const double s = g->sina, c = g->cosa;
  for (int i = 1; i <= lines; ++i) {
    const double o = i * m + g->xtpoff + g->xtpbas;
    const double x1 = g->xbas + d * c - o * s, y1 = g->ybas - d * s - o * c;
    const double x2 = g->xalf - g->xspc * c - o * s, y2 = g->yalf + g->xspc * s - o * c;
    lineqq(g, nintqq(static_cast<real>(x1)) - g->nx0, nintqq(static_cast<real>(y1)) - g->ny0,
           nintqq(static_cast<real>(x2)) - g->nx0, nintqq(static_cast<real>(y2)) - g->ny0);
  }
}

// Symbol n at the pen in the character height, then the pen moves on by one character height.
void symbol_here(G_PLAKOR* g, int n) {
  salfpa(g, g->ntpbas);
  if (g->inoplt == 0) {
    const int size = g->nhsym;
    const real rot = g->xsymro;
    g->nhsym = g->nhchar;
    g->xsymro = static_cast<real>(g->nangle);
    const double r = g->nhchar / 2.0, up = r + g->xtpoff + g->xtpbas;
    const double x = g->xalf + r * g->cosa - up * g->sina, y = g->yalf - r * g->sina - up * g->cosa;
    dsymbl(g, n, nintqq(static_cast<real>(x)) - g->nx0, nintqq(static_cast<real>(y)) - g->ny0);
    g->nhsym = size;
    g->xsymro = rot;
  }
  move_along(g, g->nhchar + static_cast<double>(g->xspc));
}

}  // namespace

void inscmd(G_PLAKOR* g, const char* cmd_in, int len) {
  if (len < 1) return;
  if (len > 20) len = 20;
  char cmd[21];
  std::memcpy(cmd, cmd_in, static_cast<std::size_t>(len));
  cmd[len] = 0;
  for (int i = 0; i < 2 && i < len; ++i)
    if (cmd[i] >= 'a' && cmd[i] <= 'z') cmd[i] = static_cast<char>(cmd[i] - 'a' + 'A');
  const Argument a = parse(cmd, len);
  if (a.form == kInvalid) {
    warnc1(g, 43, cmd);
    return;
  }
  const double h = g->nhchar, hb = g->nhbas;
  // Checks of the commands that take an integer argument; false after the warning.
  auto integer = [&]() {
    if (a.form == kReset || (a.form == kNumber && !a.integer)) {
      warnc1(g, 45, cmd);
      return false;
    }
    return true;
  };
  auto tab = [&](int* t) {
    if (!integer()) return false;
    *t = a.form == kAlone ? 1 : a.n;
    if (*t < 1 || *t > kTabs) {
      warnc1(g, 44, cmd);
      return false;
    }
    return true;
  };
  auto in_range = [&](int lo, int hi) {
    if (a.n < lo || a.n > hi) {
      warnc1(g, 43, cmd);
      return false;
    }
    return true;
  };
  int t;
  switch (cmd[0]) {
    case 'A':
      if (a.form == kAlone) move_along(g, h);
      if (a.form == kNumber) move_along(g, a.v * h);
      break;
    case 'C':
      salfpa(g, g->ntpbas);
      if (!integer()) break;
      move_along(g, (a.form == kAlone ? 1 : a.n) * static_cast<double>(g->xspc));
      break;
    case 'D':
    case 'U': {
      const double sign = cmd[0] == 'D' ? -1 : 1;
      if (a.form == kAlone) g->xtpoff = static_cast<real>(sign * hb);
      if (a.form == kReset) g->xtpoff = 0;
      if (a.form == kNumber) g->xtpoff = static_cast<real>(sign * std::fabs(a.v) * (a.v > 0 ? hb : h));
      break;
    }
    case 'E':
    case 'I':
      if (a.form == kNumber) {
        warnc1(g, 43, cmd);
      } else if (a.form == kReset) {
        g->xtpoff = 0;
        height(g, g->nhbas);
      } else {
        g->xtpoff = static_cast<real>(g->xtpoff + (cmd[0] == 'E' ? 0.75 : -0.35) * h);
        set_height(g, 0.6 * h);
      }
      break;
    case 'R':
      if (a.form != kAlone) {
        warnc1(g, 43, cmd);
      } else {
        g->xtpoff = 0;
        height(g, g->nhbas);
      }
      break;
    case 'H':
      if (a.form == kAlone) set_height(g, 0.6 * h);
      if (a.form == kReset) height(g, g->nhbas);
      if (a.form == kNumber) set_height(g, a.v > 0 ? a.v * h : std::fabs(a.v) * hb);
      break;
    case 'F': {
      if (!integer()) break;
      salfpa(g, g->ntpbas);
      const double blank = g->itpfix == 1 ? static_cast<double>(g->xtpfix) * g->xfixfc * g->xtpwth * (g->nhchar - 1)
                                          : g->nblksp * static_cast<double>(g->xfalf);
      move_along(g, (a.form == kAlone ? 1 : a.n) * blank);
      break;
    }
    case 'T':
      if (integer()) pen_at(g, a.form == kAlone ? 0 : a.n);
      break;
    case 'P':
      if (tab(&t)) g->xtab[t - 1] = static_cast<real>(pen_distance(g));
      break;
    case 'G':
      if (tab(&t)) pen_at(g, g->xtab[t - 1]);
      break;
    case 'L':
    case 'J':
    case 'V':
      if (tab(&t)) underline(g, cmd[0], g->xtab[t - 1]);
      break;
    case 'K':
      if (a.form == kReset) {
        g->itpfix = 0;
      } else {
        g->itpfix = 1;
        g->xtpfix = static_cast<real>(a.form == kAlone ? 0.8 : a.v);
      }
      break;
    case 'W':
      g->xtpwth = a.form == kAlone ? 1 : a.form == kReset ? g->xcwth : static_cast<real>(a.v);
      g->iswopt = 0;
      break;
    case 'Y':
      g->xtpspc = a.form == kAlone ? 0 : a.form == kReset ? g->xcspc : static_cast<real>(a.v);
      g->iswopt = 0;
      break;
    case 'Z':
      if (a.form == kAlone) {
        g->xtpslp = 0;
      } else if (a.form == kReset) {
        g->xtpslp = g->xcslp;
      } else if (a.v < -60 || a.v > 60) {
        warnc1(g, 43, cmd);
      } else {
        g->xtpslp = std::fabs(a.v) < 0.5 ? 0 : static_cast<real>(1 / std::tan((90 - a.v) * kPiFloat / 180));
      }
      break;
    case 'M':
      if (a.form == kAlone) g->ntpbas = 1;
      if (a.form == kReset) g->ntpbas = g->nbasbt;
      if (a.form == kNumber && integer() && in_range(1, 6)) g->ntpbas = a.n;
      break;
    case 'N':
      if (a.form == kAlone) qqsclr(g, 1);
      if (a.form == kReset) qqsclr(g, g->ntpclr);
      if (a.form == kNumber && integer() && in_range(0, 255)) qqsclr(g, a.n);
      break;
    case 'O':
      g->xtpbas = a.form == kAlone ? static_cast<real>(h) : a.form == kReset ? 0 : static_cast<real>(a.v * h);
      break;
    case 'S':
      if (!integer()) break;
      if (a.form == kAlone)
        symbol_here(g, 0);
      else if (in_range(0, 21))
        symbol_here(g, a.n);
      break;
    default:
      warnc1(g, 46, cmd);
  }
}

}  // namespace plk
