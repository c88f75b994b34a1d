// The entry check, facet colour and back-face test of shaded objects (see object_entry.hpp).
#include "render3d/object_entry.hpp"

#include "axes3d/view.hpp"
#include "core/colour_numbers.hpp"
#include "core/messages.hpp"
#include "devices/device_table.hpp"
#include "pen/pen_path.hpp"
#include "render3d/polygon_sink.hpp"

namespace plk {

// Gates a shaded object, then answers per-facet questions from the state in g. A nonzero result
// from qqini3d means a warning or error has been raised; the other functions repeat none of its
// checks. Colour choice and the z-buffer check both depend on the back end running at the moment
// of the call. The two triangle tests only read g: one works in box space, the other after
// projection.
int qqini3d(G_PLAKOR* g, int mode) {
  if (g->igraf != 3) {
    warnin(g, 35);
    return 1;
  }
  if (g->ishsur == 1 && mode >= 0) {
    if (!device_can(g, Ability::kPageImage)) {
      warnin(g, 40);
      return 1;
    }
    if (mode == 1 && current_back_end(g) != BackEnd::kRaster) {
      qqerror(g, 115, "No initialization of z-buffer");
      return 1;
    }
  }
  if (g->nplray != 0) qqstrk(g);
  return 0;
}

int qqclr3d(G_PLAKOR* g, double* r, double* gr, double* b, int n) {
  const bool raster = current_back_end(g) == BackEnd::kRaster;
  int colour;
  if (g->ishmsh == 2) {
    colour = g->nbgclr;
    // Only pure 0 and 255 trade places; a value such as 40 passes through.
    if (raster && g->ilitop != 0 && g->inoers == 2) colour = colour == 255 ? 0 : colour == 0 ? 255 : colour;
  } else {
    colour = g->ncolr;
    if (g->ilitop == 0 && g->isfclr == 1 && g->ictp != -1) colour = g->ictp;
  }
  // Otherwise the three arrays stay untouched, so a caller must rely on the returned value alone.
  if (raster && n >= 2) {
    real cr, cg, cb;
    qqgrgb(g, colour, &cr, &cg, &cb);
    for (int k = 0; k < n; ++k) r[k] = cr, gr[k] = cg, b[k] = cb;
  }
  return colour;
}

int jqqbfc(const G_PLAKOR* g, const double* x, const double* y, const double* z, int order) {
  const double a[3] = {x[1] - x[0], y[1] - y[0], z[1] - z[0]}, c[3] = {x[2] - x[1], y[2] - y[1], z[2] - z[1]};
  // For (0,0,0), (1,0,0), (1,1,0) this gives (0,0,1); with the eye at z = 5, s is -5 and the
  // result 2.
  double n[3] = {a[1] * c[2] - a[2] * c[1], a[2] * c[0] - a[0] * c[2], a[0] * c[1] - a[1] * c[0]};
  if (order == 1) n[0] = -n[0], n[1] = -n[1], n[2] = -n[2];
  // The line of sight to the facet: from the eye to the middle of P0 and P2, or, in a parallel
  // projection, to the focus.
  double rp[3] = {(x[0] + x[2]) / 2, (y[0] + y[2]) / 2, (z[0] + z[2]) / 2};
  if (g->iprj3d == 1) rp[0] = g->xfcabs, rp[1] = g->yfcabs, rp[2] = g->zfcabs;
  const double s = n[0] * (rp[0] - g->xvuabs[0]) + n[1] * (rp[1] - g->xvuabs[1]) + n[2] * (rp[2] - g->xvuabs[2]);
  // An edge-on or degenerate facet has s = 0 and counts as facing the eye.
  return s > 0 ? 1 : 2;
}

int jqqfce3d(const G_PLAKOR* g, const double* x, const double* y, const double* z) {
  double px[3], py[3];
  for (int k = 0; k < 3; ++k) clip_to_plot(g, qqgsc3(g, x[k], y[k], z[k]), &px[k], &py[k]);
  // Twice the signed area: (0,0), (1,0), (0,1) give 1. Collapsed triangles give 0 and return 1.
  const double area = px[0] * (py[1] - py[2]) + px[1] * (py[2] - py[0]) + px[2] * (py[0] - py[1]);
  return area >= 0 ? 1 : 0;
}

}  // namespace plk
