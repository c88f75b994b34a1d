// The grid of meridians and parallels of a map, each line following the projection in
// one-degree steps (straight on cylindrical maps).
#include <cmath>

#include "axes/axis_system.hpp"
#include "core/messages.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/maps.hpp"
#include "maps/map_label_mode.hpp"
#include "maps/map_pen.hpp"
#include "projections/projections.hpp"

namespace plk {

namespace {

// One grid line from (lon1, lat1) to (lon2, lat2) along a meridian or a parallel: one segment on
// cylindrical maps, else a point at every whole degree from the start and the end point itself.
void grid_line(G_PLAKOR* g, real lon1, real lat1, real lon2, real lat2, bool meridian) {
  movemp(g, lon1, lat1);
  if (!cylindrical_map(g->iprojt)) {
    const real from = meridian ? lat1 : lon1, to = meridian ? lat2 : lon2;
    for (long long d = 1; from + static_cast<real>(d) < to && d <= 100000; ++d) {
      const real v = from + static_cast<real>(d);
      if (meridian) pjdraw(g, lon1, v);
      else pjdraw(g, v, lat1);
    }
  }
  pjdraw(g, lon2, lat2);
}

// The lines at orig, orig + s, ... and orig - s, orig - 2s, ... that lie within lo..hi.
template <typename Draw>
void grid_lines(real orig, real s, real lo, real hi, Draw draw) {
  if (!(s != 0)) s = hi - lo + 1;  // no spacing: the line at orig alone
  long long n = 0;
  for (real v = orig; v >= lo && v <= hi && n < 100000; v = orig + static_cast<real>(++n) * s) draw(v);
  n = 1;
  for (real v = orig - s; v >= lo && v <= hi && n < 100000; v = orig - static_cast<real>(++n) * s) draw(v);
}

// Whether count lines per label step (spacing step / count) fit into lo..hi: no more of them
// than the axis has plot units (length), else warning 2 with the count. Denser lines could not be
// told apart; they would only fill the file.
bool lines_fit(G_PLAKOR* g, int count, real step, real lo, real hi, int length) {
  if (!(step != 0)) return true;  // no spacing: the line at the first label alone
  const double lines = std::fabs((static_cast<double>(hi) - lo) * count / static_cast<double>(step));
  if (!(lines > length)) return true;
  warni1(g, 2, count);
  return false;
}

}  // namespace

void gridmp(G_PLAKOR* g, int ixgrid, int iygrid) {
  const int colour = g->ncolr;
  const int k = g->iprojt;
  const bool clip = !elliptic_map(k);
  if (clip) sclpax(g, 0);
  real lon1 = g->xa, lon2 = g->xe, lat1 = g->ya, lat2 = g->ye;
  if (k >= 20) {  // conic, azimuthal and user projections: the whole globe
    lon1 = -180, lon2 = azimuthal_map(k) ? static_cast<real>(179.9) : 180;
    lat1 = -90, lat2 = 90;
  }
  if (iygrid > 0 && lines_fit(g, iygrid, g->ystep, lat1, lat2, g->nyl))
    grid_lines(g->yorig, g->ystep / static_cast<real>(iygrid), lat1, lat2,
               [&](real lat) { grid_line(g, lon1, lat, lon2, lat, false); });
  if (ixgrid > 0 && lines_fit(g, ixgrid, g->xstep, lon1, lon2, g->nxl))
    grid_lines(g->xorig, g->xstep / static_cast<real>(ixgrid), lon1, lon2,
               [&](real lon) { grid_line(g, lon, lat1, lon, lat2, true); });
  if (clip) sclpax(g, 1);
  if (g->ncolr != colour) qqsclr(g, colour);
}

}  // namespace plk
