// The two page settings that act on the output inside a plot: filling the page with a colour and
// exchanging the background and foreground entries of the colour table.
#include "core/messages.hpp"
#include "devices/areas.hpp"
#include "devices/device_numbers.hpp"
#include "devices/dispatch.hpp"
#include "generated/bodies/page_colours.hpp"

namespace plk {

// The whole page, wherever the plot origin lies; the current colour stays current.
void pagfll(G_PLAKOR* g, int ncol) {
  if (jqqval(g, ncol, 0, -1)) return;
  const int current = g->ncolr;
  const double x0 = g->nx0, y0 = g->ny0;  // dbox adds the origin again
  dbox(g, static_cast<real>(-x0), static_cast<real>(-y0), static_cast<real>(g->nxres - x0),
       static_cast<real>(g->nyres - y0), ncol);
  qqsclr(g, current);
}

// Entry 0 changes place with the foreground of the table: 1 in the small table, 15 in the VGA
// table, 255 in every other.
void revscr(G_PLAKOR* g) {
  const int other = g->nclrtb == 0 ? 1 : g->nclrtb == 7 ? 15 : 255;
  const int t = g->ivlt[0];
  g->ivlt[0] = g->ivlt[other];
  g->ivlt[other] = t;
  if (is_postscript_family(g->ndev))
    qqsclr(g, g->ncolr);
  else
    shwvlt(g);
}

}  // namespace plk
