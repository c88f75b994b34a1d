// Colour values from red, green and blue fractions (intrgb, indrgb, setrgb), the filled
// triangle in the current colour (trifll) and the triangles with a colour per corner (triflc).

#include "colours/colour_tables.hpp"
#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "devices/device_table.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/colour_values.hpp"
#include "pen/hatch_fill.hpp"
#include "render3d/shaded_fills.hpp"
#include "render3d/z_buffer.hpp"

namespace plk {

namespace {

// The fractions' range: -0.001 .. 1.001 as single-precision values, in both builds.
bool in_range(real f) {
  return static_cast<double>(f) >= static_cast<double>(-0.001f) && static_cast<double>(f) <= static_cast<double>(1.001f);
}

int component(real f) { return static_cast<int>(255 * static_cast<double>(f) + 0.5); }

// The three components 0..255, or false when a fraction lies outside the range.
bool components(real r, real g, real b, int* c) {
  if (!in_range(r) || !in_range(g) || !in_range(b)) return false;
  c[0] = component(r), c[1] = component(g), c[2] = component(b);
  return true;
}

}  // namespace

int intrgb(real r, real g, real b) {
  int c[3];
  return components(r, g, b, c) ? explicit_colour(c[0], c[1], c[2]) : -1;
}

int indrgb(G_PLAKOR* g, real r, real gr, real b) {
  int c[3];
  if (!components(r, gr, b, c)) {
    warnin(g, 2);
    return -1;
  }
  return qqgidx(g, c[0], c[1], c[2]);  // the nearest entry; a tie keeps the lower index
}

void setrgb(G_PLAKOR* g, real r, real gr, real b) {
  int c[3];
  if (!components(r, gr, b, c)) {
    warnin(g, 2);
    return;
  }
  qqsclr(g, explicit_colour(c[0], c[1], c[2]));
}

void trifll(G_PLAKOR* g, const real* x, const real* y) {
  if (!x || !y) {
    warnin(g, 2);
    return;
  }
  real yy[3];
  for (int i = 0; i < 3; ++i) yy[i] = jqqyvl_real(g, y[i]);
  const int pattern = g->nshd;
  if (pattern != 16) qqshdpat(g, 16);
  qqftri(g, x, yy, g->ncolr);
  if (pattern != 16) qqshdpat(g, pattern);
}

// Triangles of points 3k, 3k + 1, 3k + 2 in plot coordinates from the top of the page, the
// colours interpolated between the corners in the raster; a trailing group of fewer than three
// points is left out. Outside a running z-buffer the call brackets itself with one (without
// depth array).
void triflc(G_PLAKOR* g, const real* x, const real* y, const int* ic, int n) {
  if (!device_row(g->ndev).pixels()) {
    warnin(g, 40);
    return;
  }
  if (n < 3 || !x || !y || !ic) return;
  const bool own = g->izbfop != 1;
  const auto mode = g->izbfmd;
  if (own) {
    g->izbfmd = 0;
    int status = 0;
    qqzzbf(g, 0, &status);
    if (status == 1) {
      g->izbfmd = mode;
      return;
    }
  }
  g->ipstyp = 1;
  const int colour = g->ncolr;
  for (int k = 0; k + 2 < n; k += 3) qqtric(g, x + k, y + k, ic + k);
  if (g->ncolr != colour) qqsclr(g, colour);
  if (own) {
    int status = 0;
    qqzzbf(g, 1, &status);
    g->izbfmd = mode;
  }
  g->ipstyp = 0;
}

}  // namespace plk
