// curvmp: a curve of longitudes and latitudes in a geographic axis system, drawn through the map
// pen so that every segment follows the projection, with the curves' symbols, thickness,
// gaps and attribute cycling.
#include <cstdlib>

#include "axes/axis_system.hpp"
#include "axes/transform.hpp"
#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "curves/curve_services.hpp"
#include "generated/bodies/attributes.hpp"
#include "generated/bodies/colour_settings.hpp"
#include "generated/bodies/lines.hpp"
#include "generated/bodies/maps.hpp"
#include "maps/map_pen.hpp"
#include "projections/projections.hpp"
#include "pen/line_style.hpp"
#include "pen/symbols.hpp"

namespace plk {

namespace {

// Marker symbols on every |incm|-th point from the first; points the projection cannot place
// get none.
void map_symbols(G_PLAKOR* g, const real* x, const real* y, int n) {
  const int step = std::abs(g->incm);
  for (int i = 0; i < n; i += step) {
    real px, py;
    qqpos2(g, x[i], y[i], &px, &py);
    if (px != px || py != py) continue;
    dsymbl(g, g->nsym, nintqq(px), nintqq(py));
  }
}

// The thick curve: k parallel lines offset by 0, +1, -1, +2, -2 ... plot units.
void map_lines(G_PLAKOR* g, const real* x, const real* y, int n) {
  double t = static_cast<double>(g->nthk) * g->xfcuni + 0.5;
  int k = t >= 1 && t < 1000 ? static_cast<int>(t) : t >= 1000 ? 1000 : 1;
  for (int i = 1; i <= k; ++i) {
    const int off = i % 2 == 1 ? -(i / 2) : i / 2;
    g->xoff = static_cast<real>(off) / g->xfcuni;
    inityp(g);
    if (g->ioppol != 0) warnin(g, 14);
    movemp(g, x[0], y[0]);
    for (int j = 1; j < n; ++j) {
      if (jqqgap(g, x[j], x[j - 1], y[j], y[j - 1]))
        movemp(g, x[j], y[j]);
      else
        drawmp(g, x[j], y[j]);
    }
  }
  g->xoff = 0;
}

}  // namespace

void curvmp(G_PLAKOR* g, const real* xray, const real* yray, int n) {
  g->ishdop = 0;
  if (n < 1) {
    warni1(g, 2, n);
    return;
  }
  if (!xray || !yray) {
    warnin(g, 2);
    return;
  }
  if (jqqlog(g, xray, yray, n) != 0) return;
  const int ityp = g->ityp, nchek = g->nchek, colour = g->ncolr;
  const bool colour_cycle = g->ichn == 1 || g->ichn == 3, line_cycle = g->ichn > 1;
  const int slot = g->ncall >= 1 && g->ncall <= 30 ? g->ncall - 1 : 0;
  int nmray[10], nmrk = g->nmrk;
  for (int i = 0; i < 10; ++i) nmray[i] = g->nmray[i];
  if (colour_cycle) call::setclr(g, g->ncclr[slot]);
  if (line_cycle) call::lintyp(g, g->nctyp[slot]);
  if (g->iset == 1) {
    slegnd(g, g->ncalls);
    g->iset = 0;
  }
  chkscl(g, xray, yray, n);
  const bool clip = !elliptic_map(g->iprojt);
  if (clip) sclpax(g, 0);
  g->nchek = 0;
  if (g->incm != 0) map_symbols(g, xray, yray, n);
  if (g->incm >= 0) map_lines(g, xray, yray, n);
  if (g->ncolr != colour) call::setclr(g, colour);
  if (line_cycle) {
    call::lintyp(g, ityp);
    if (nmrk >= 1 && nmrk <= 10) call::myline(g, nmray, nmrk);
  }
  g->nchek = nchek;
  if (g->icall == g->incc) {
    g->icall = 0;
    chnatt(g);
  } else {
    ++g->icall;
  }
  if (clip) sclpax(g, 1);
}

}  // namespace plk
