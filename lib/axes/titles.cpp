// The four title lines of an axis system: stored by titlin, plotted above or below the system by
// title.
#include <cstring>

#include "axes/axis_drawing.hpp"
#include "generated/bodies/text.hpp"
#include "text/text_plot.hpp"
#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "core/numeric.hpp"
#include "pen/pen_path.hpp"
#include "generated/bodies/axes.hpp"

namespace plk {

namespace {

// Room the colour bar takes above the system when it sits on top and the titles are above.
int colour_bar_above(G_PLAKOR* g) {
  if (!(g->igraf3 == 1 && g->nbar == 1 && g->iposbr == 4 && g->ititps == 0)) return 0;
  int c = jqqdist(g, 2) + g->nzzb + g->nzb + g->nvfy;
  if (g->numx[2] != 0) c += (g->ixlabt[2] == 1 ? maxnuy(g, g->ze, g->zorig, g->zstep, 3) : g->nhchar) + g->nnumx[2];
  bool blank = true;
  for (const char* p = g->cznam; *p && blank; ++p) blank = *p == ' ';
  if (!blank) c += g->nnamx[2] + g->nhname;
  return c;
}

}  // namespace

void titlin(G_PLAKOR* g, const char* text, int n) {
  const int k = n < 0 ? (n == -2147483647 - 1 ? 2147483647 : -n) : n;
  if (jqqval(g, k, 1, 4)) return;
  g->cundsc[k - 1] = n < 0 ? '1' : '0';
  qqscpy(g->ctit[k - 1], text ? text : "", 132);
}

void title(G_PLAKOR* g) {
  const int old = g->nhchar;
  if (g->ititle != 0) height(g, g->ititle);
  const int c = colour_bar_above(g);
  const int h = g->nhchar;
  const double step = g->xlinsp * h;
  for (int i = 1; i <= 4; ++i) {
    const char* line = g->ctit[i - 1];
    const int f = nlmess(g, line);
    if (f == 0) continue;
    const int k = 4 - i;
    const int x = g->nlft == 0 ? g->nxa + (g->nxl - f) / 2 : g->nlft == 1 ? g->nxa : g->nxa + g->nxl - f;
    const double y = g->ititps == 0 ? static_cast<double>(g->nya) - g->nyl - c - g->nvty - k * step - 3.0 * h
                                    : static_cast<double>(g->nya) - c - g->nvty + (i - 1) * step + 4.0 * h;
    const int iy = plot_int(static_cast<real>(y));
    dtext(g, line, x, iy, 0, h);
    if (g->cundsc[i - 1] == '1') {
      const int u = plot_int(static_cast<real>(iy + 1.2 * h));
      lineqq(g, x - h / 2, u, x + f + h / 2, u);
    }
  }
  if (g->nhchar != old) height(g, old);
}

}  // namespace plk
