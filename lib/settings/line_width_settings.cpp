// Line width, caps, joins and miter limit: stored, then sent at once to the current device so
// that only lines drawn afterwards are affected. Device shading and line widths on or off.
#include <cmath>

#include "core/messages.hpp"
#include "dispatch/device_ops.hpp"
#include "generated/bodies/line_width.hpp"
#include "pen/pen_path.hpp"

namespace plk {

namespace {
constexpr real kMaxMiterLimit = 10000;
}  // namespace

void linwid(G_PLAKOR* g, int n) {
  if (jqqval(g, n, 1, 32000)) return;
  qqstrk(g);
  g->nlinwd = n;
  device_line_width(g, n, false);
}

void penwid(G_PLAKOR* g, real width) {
  if (!(width > 0 && width <= 32000)) {
    warnin(g, 2);
    return;
  }
  qqstrk(g);
  const long v = std::lround(width);
  g->nlinwd = v < 1 ? 1 : static_cast<int>(v);
  device_line_width(g, width, true);
}

void lncap(G_PLAKOR* g, const char* copt) {
  qqstrk(g);
  const int i = jqqind(g, "CUT +ROUN+LONG", 3, copt ? copt : "");
  if (i > 0) g->ilincp = i - 1;
  device_line_end(g, g->ilincp, true);
}

void lnjoin(G_PLAKOR* g, const char* copt) {
  qqstrk(g);
  const int i = jqqind(g, "SHAR+ROUN+TRUN", 3, copt ? copt : "");
  if (i > 0) g->ilinjn = i - 1;
  device_line_end(g, g->ilinjn, false);
}

void lnmlt(G_PLAKOR* g, real limit) {
  // A limit beyond kMaxMiterLimit cuts no join a page can show; larger ones (and infinity) would
  // overflow the numbers written for it.
  if (!(limit >= 1 && limit <= kMaxMiterLimit)) {
    warnin(g, 2);
    return;
  }
  qqstrk(g);
  g->xlinml = limit;
  device_miter_limit(g, limit);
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
