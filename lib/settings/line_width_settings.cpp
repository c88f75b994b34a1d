// Line width, caps, joins and miter limit: stored, then sent at once to the current device so
// that only lines drawn afterwards are affected. Device shading and line widths on or off.
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

#include "core/messages.hpp"
#include "core/pen_path.hpp"
#include "devices/dispatch.hpp"
#include "devices/ipe.hpp"
#include "devices/plot_files.hpp"
#include "devices/postscript.hpp"
#include "devices/svg.hpp"
#include "generated/bodies.hpp"
#include "raster/window_layer.hpp"

namespace plk {

namespace {

inline bool ps_family(int d) { return d >= 501 && d <= 600; }

constexpr real kMaxMiterLimit = 10000;
constexpr double kPsMiterMin = 8;  // the least number whose cm value (x 0.1417) is at least 1
inline bool pixels(int d) { return d < 101 || (d >= 601 && d <= 700); }

// A PostScript word: the value with `decimals` decimals, then the operator text. A value that
// does not fit the word (the setters refuse such values) writes nothing.
void ps_value(G_PLAKOR* g, double v, int decimals, const char* op) {
  constexpr int kDigits = 40;
  char buf[kDigits + 24];
  if (!(std::fabs(v) < 1e15)) return;  // also NaN; llround and the digits below stay in range
  const auto res = decimals > 0 ? std::to_chars(buf, buf + kDigits, v, std::chars_format::fixed, decimals)
                                : std::to_chars(buf, buf + kDigits, static_cast<long long>(std::llround(v)));
  if (res.ec != std::errc{}) return;
  char* p = res.ptr;
  const std::size_t n = std::strlen(op);
  if (n > sizeof buf - static_cast<std::size_t>(p - buf)) return;
  std::memcpy(p, op, n);
  p += n;
  qpsbuf(g, buf, static_cast<int>(p - buf));
}

void window_option(G_PLAKOR* g, int code, int value) { qqwext(g, &code, &value); }

// The device width of a width in plot units (w, the integer or real width).
void send_width(G_PLAKOR* g, double w, bool real_width) {
  const int d = g->ndev;
  const int n = static_cast<int>(std::lround(w)) < 1 ? 1 : static_cast<int>(std::lround(w));
  if (pixels(d)) {
    int px = 1;
    if (g->ihwlin && g->ihwcop) {
      const long long v = static_cast<long long>(g->xscf * n + 0.5);
      px = v < 1 ? 1 : v > 32000 ? 32000 : static_cast<int>(v);
      g->nlinwd = -n;
    }
    window_option(g, 26, px);
  } else if (ps_family(d)) {
    double dw = 5;
    if (g->ihwlin) {
      dw = real_width && w < 0.99 ? w * 5 : (2 * w > 5 ? 2 * w : 5);
      g->nlinwd = -n;
    }
    if (d == 511) {
      // PDF: in points (1/508 inch is 0.5 x 72 / 254 points); the dispatch multiplies by xscf.
      if (g->xscf > 0) {
        const double v = dw * g->xsclfc * 0.5 * 72 / (g->xscf * 254);
        xjdraw(g, static_cast<real>(v), static_cast<real>(v), 6);
      }
      if (real_width && g->ilinjn == 0) call::lnmlt(g, g->xlinml);
    } else {
      drwpsc(g, 0, 0, 9);
      ps_value(g, dw * g->xsclfc, 2, " cm setlinewidth ");
      if (g->ilinjn == 0) call::lnmlt(g, g->xlinml);
    }
  } else if (d == 221) {
    const double s = g->xscf;
    g->nwmflw = static_cast<int>(!g->ihwlin || w < 3 ? s * 2.5 : s * w);
    if (real_width && g->ihwlin && w < 0.99) g->nwmflw = static_cast<int>(w * s * 2.5);
    qqsclr(g, g->ncolr);
    if (g->ihwlin) g->nlinwd = -n;
  } else if (d == 231) {
    if (!g->ihwlin || !g->ihwcop) {
      g->nwmflw = 1;
    } else {
      const int v = static_cast<int>(g->xscf * n + (real_width ? 0.5 : 0));
      g->nwmflw = v < 1 ? 1 : v;
      qqsclr(g, g->ncolr);
      g->nlinwd = -n;
    }
  } else if (d == 801) {
    // SVG: the stroke width in device units, the integer or the real width; 1 without device widths.
    double sw = 1;
    if (g->ihwlin) {
      sw = real_width ? w : n;
      g->nlinwd = -n;
    }
    qqsvg2(g, static_cast<real>(sw), 0, 6);
  } else if (d == 802) {
    qqipe2(g, 0, 0, 9);  // the path drawn so far keeps the old width
    const double dd = g->xscf / g->xfcuni;
    if ((real_width ? std::fabs(w - 1) < 0.001 : n == 1) || !g->ihwlin) {
      g->xsvglw = static_cast<real>(2.5 * dd);
    } else {
      g->nlinwd = -n;
      const double base = real_width && w < 0.99 ? w * 2.5 * dd : g->xscf * w;
      g->xsvglw = static_cast<real>(base > 2.5 * dd ? base : 2.5 * dd);
    }
  }
}

// Cap or join on the device (op 8 cap, 7 join).
void send_line_end(G_PLAKOR* g, int value, bool cap) {
  const int d = g->ndev;
  if (ps_family(d)) {
    if (d != 511) {
      drwpsc(g, 0, 0, 9);
      ps_value(g, value, 0, cap ? " setlinecap " : " setlinejoin ");
    } else if (g->xscf > 0) {  // the dispatch multiplies by xscf
      const real v = static_cast<real>(value / g->xscf);
      xjdraw(g, v, v, cap ? 8 : 7);
    }
    if (!cap && value == 0) call::lnmlt(g, g->xlinml);
    return;
  }
  if (pixels(d) || d == 221 || d == 231) {
    if (g->ihwcop) window_option(g, cap ? 27 : 28, value);
    if (g->nlinwd < 0) call::linwid(g, -g->nlinwd);
  }
}

}  // namespace

void linwid(G_PLAKOR* g, int n) {
  if (jqqval(g, n, 1, 32000)) return;
  qqstrk(g);
  g->nlinwd = n;
  send_width(g, n, false);
}

void penwid(G_PLAKOR* g, real width) {
  if (!(width > 0 && width <= 32000)) {
    warnin(g, 2);
    return;
  }
  qqstrk(g);
  const long v = std::lround(width);
  g->nlinwd = v < 1 ? 1 : static_cast<int>(v);
  send_width(g, width, true);
}

void lncap(G_PLAKOR* g, const char* copt) {
  qqstrk(g);
  const int i = jqqind(g, "CUT +ROUN+LONG", 3, copt ? copt : "");
  if (i > 0) g->ilincp = i - 1;
  send_line_end(g, g->ilincp, true);
}

void lnjoin(G_PLAKOR* g, const char* copt) {
  qqstrk(g);
  const int i = jqqind(g, "SHAR+ROUN+TRUN", 3, copt ? copt : "");
  if (i > 0) g->ilinjn = i - 1;
  send_line_end(g, g->ilinjn, false);
}

void lnmlt(G_PLAKOR* g, real limit) {
  // A limit beyond kMaxMiterLimit cuts no join a page can show; larger ones (and infinity) would
  // overflow the numbers written for it.
  if (!(limit >= 1 && limit <= kMaxMiterLimit)) {
    warnin(g, 2);
    return;
  }
  qqstrk(g);
  if (ps_family(g->ndev)) {
    const double w = 2.0 * std::abs(g->nlinwd);
    const double b = w < 5 ? 5 : w;
    if (g->ndev != 511) {
      // The prolog's cm turns the number into points; below 1 the interpreter refuses it.
      const double v = std::round(b * limit);
      drwpsc(g, 0, 0, 9);
      ps_value(g, v < kPsMiterMin ? kPsMiterMin : v, 0, " cm setmiterlimit ");
    }
    if (g->ndev == 511 && g->xscf > 0) {
      const double v = b * limit * 0.5 * 72 / (g->xscf * 254);
      xjdraw(g, static_cast<real>(v), static_cast<real>(v), 9);
    }
  }
  g->xlinml = limit;
}

void hwmode(G_PLAKOR* g, const char* cmode, const char* ckey) {
  const int kind = jqqind(g, "LINE+SHAD", 2, ckey ? ckey : "");
  if (kind == 0) return;
  const int mode = jqqind(g, "OFF +ON  ", 2, cmode ? cmode : "");
  if (mode == 0) return;
  if (kind == 1) {
    g->ihwlin = static_cast<decltype(g->ihwlin)>(mode - 1);
    if (g->nlinwd < 0 && g->nlev >= 1) call::linwid(g, -g->nlinwd);
  } else {
    g->ihwshd = static_cast<decltype(g->ihwshd)>(mode - 1);
  }
}

}  // namespace plk
