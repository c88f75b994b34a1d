// The character height and the text angle. Both are followed by an active device font at once:
// a PostScript font gets its new size in the PostScript output, a system or bitmap font is
// loaded again at the new height (system fonts also at the new angle).
#include <cmath>
#include <cstring>

#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "devices/plot_files.hpp"
#include "devices/svg.hpp"
#include "generated/bodies.hpp"
#include "text/device_font_standin.hpp"

namespace plk {

namespace {

// The size of the PostScript font, so that its capitals come out nhchar high: "(name) s font "
// or, with a width factor other than 1, "(name) s s*w font2 ".
void postscript_size(G_PLAKOR* g) {
  char buf[160] = "(";
  qqscat(buf, g->cpsf, sizeof buf - 1);
  qqscat(buf, ") ", sizeof buf - 1);
  qpsbuf(g, buf, static_cast<int>(std::strlen(buf)));
  const int cap = g->ipsspc > 0 ? g->ipsspc : 683;
  const float s = static_cast<float>(g->nhchar * static_cast<double>(g->xscf) * 72 / 254 * 1000 / cap * 0.5);
  qqfcha(s, 1, buf, 41, 0);
  if (std::fabs(static_cast<double>(g->xcwth) - 1) <= g->eps) {
    qqscat(buf, " font ", sizeof buf - 1);
  } else {
    qqfcat(buf, static_cast<real>(s * static_cast<double>(g->xcwth)), 1, sizeof buf - 1);
    qqscat(buf, " font2 ", sizeof buf - 1);
  }
  qpsbuf(g, buf, static_cast<int>(std::strlen(buf)));
}

}  // namespace

void height(G_PLAKOR* g, int n) {
  if (jqqval(g, n, 1, 10000)) return;
  g->nhchar = n;
  g->iswopt = 0;  // the scales of the alphabet slots follow the height
  switch (g->ipsfnt) {
    case 1: {
      const int d = g->ndev;
      if (g->inoplt == 1 || d == 511 || d == 802) break;
      if (d == 801) {
        qqsvg2(g, 0, 0, 9);  // the next character opens a text group with the new size
        qqsvg1(g, 0);
      } else if (d > 500 && d <= 600) {
        postscript_size(g);
      }
      break;
    }
    case 2:
    case 3:
      reload_device_font(g);
      break;
    default:
      break;
  }
}

void angle(G_PLAKOR* g, int n) {
  g->nangle = n;
  const double a = static_cast<double>(n) * g->fpi;
  g->sina = static_cast<real>(std::sin(a));
  g->cosa = static_cast<real>(std::cos(a));
  if (g->ipsfnt == 2) reload_device_font(g);  // system fonts are turned when they are loaded
}

}  // namespace plk
