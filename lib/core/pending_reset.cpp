// A first reset of the plot parameters: the fields that the plot cycle, the pen path and the
// vector writers read, set to their plot-start defaults. The full reset of every plot parameter
// replaces this file.
#include <cstdlib>
#include <cstring>

#include "core/pending_reset.hpp"
#include "colours/colour_tables.hpp"
#include "devices/dispatch.hpp"
#include "generated/bodies.hpp"
#include "raster/window_layer.hpp"

namespace plk {

void resall(G_PLAKOR* g) {
  // A solid line.
  g->nmrk = 1;
  g->nmray[0] = 1;
  g->nmrkc = 0;
  g->nmrind = 1;
  g->nmidxc = 1;
  g->xoff = 0;
  g->nstrt = 0;
  g->ncolr = 0;

  // The colour table of the device and its foreground as the current colour. The metafiles
  // carry no colour until the plot sets one (their readers start with the foreground); the
  // PostScript page starts black, so the foreground is set there.
  load_colour_table(g, g->ndev == 501 ? kTabRGrey : kTabRain);
  shwvlt(g);
  if (g->ndev >= 501 && g->ndev <= 600)
    qqsclr(g, g->nfgclr);
  else
    g->ncolr = g->nfgclr;

  // Origin, clipping and protocol.
  g->nx0 = 0;
  g->ny0 = 0;
  g->nxclip = 0;
  g->nyclip = 0;
  g->nuclip = g->nxres;
  g->nvclip = g->nyres;
  g->iclipp = 0;
  g->inomch = 0;
  g->iproto = 1;
  g->iflgco = 0;

  // Window modes, page origin, page offset, messages.
  g->iwinsc = 10000;
  g->iwinmd = 0;
  g->ipgorg = 0;
  g->ikeyop = 0;
  g->xpgoff = 0;
  g->iwintp = 0;
  g->punit = g->perrfl;
  g->nunit = g->perrfl ? 17 : 6;
  g->ierrmd = 1;

  // Line attributes, hidden lines, projections, transformation and shielding.
  g->ityp = 0;
  g->ilinjn = 2;
  g->ilincp = 2;
  g->xlinml = 2;
  g->ihlopt = 0;
  g->igrfit = 0;
  g->ibtrf = 0;
  g->nblank = 0;
  g->iblopt = 0;
  g->nblind = 0;
  g->nlinwd = 1;
  g->nwmflw = 1;

  // Work of other subsystems that a plot end looks at.
  g->imgopt = 0;
  g->ialpha = 0;
  g->iplyop = 0;
  g->idbfop = 0;
  g->iimgc = 0;
  g->isndbf = 1;

  // The PostScript information text belongs to the header just written.
  std::free(g->cpsinf);
  g->cpsinf = nullptr;
  g->ipsinf = 0;
  g->ipsmod = 0;

  int code = 99, value = 0;
  qqwext(g, &code, &value);
}

}  // namespace plk
