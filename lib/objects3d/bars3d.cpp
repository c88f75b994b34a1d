// bars3d: cuboids standing between two Z values at points of a three-dimensional axis system. Of
// each bar the three faces that the view point sees go to the depth sort (the front face across
// Y, the side across X, and the top, or the bottom when the eye is below), with outlines in the
// border colour.
#include <algorithm>
#include <cmath>

#include "axes3d/coordinates.hpp"
#include "colours/colour_tables.hpp"
#include "core/messages.hpp"
#include "curves/curve_services.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/box_bars.hpp"
#include "generated/bodies/lines.hpp"
#include "pen/hatch_fill.hpp"
#include "render3d/hidden_surfaces.hpp"

namespace plk {

namespace {

// One axis of the system: its limits (exponents on a logarithmic axis) and scale kind.
struct BarAxis {
  double lo, hi;
  bool log;
  bool holds(double v) const { return v >= lo && v <= hi; }
  double clamp(double v) const { return std::clamp(v, lo, hi); }
  double to_scale(double v) const { return log ? std::log10(v) : v; }
  double to_user(double v) const { return log ? std::pow(10.0, v) : v; }
};

BarAxis bar_axis(const G_PLAKOR* g, int k) {
  const double a[3] = {g->xa3d, g->ya3d, g->za3d}, e[3] = {g->xe3d, g->ye3d, g->ze3d};
  return {std::min(a[k], e[k]), std::max(a[k], e[k]), g->ixlg[k] != 0};
}

// One face of four user corners to the sink in colour c.
void bar_face(G_PLAKOR* g, const PolygonSink& sink, const double (&u)[4][3], int c) {
  double x[8], y[8], z[8], r[8], gr[8], b[8];
  real cr, cg, cb;
  qqgrgb(g, c, &cr, &cg, &cb);
  for (int k = 0; k < 4; ++k) {
    qqbas3(g, u[k][0], u[k][1], u[k][2], &x[k], &y[k], &z[k]);
    r[k] = cr, gr[k] = cg, b[k] = cb;
  }
  sink.polygon(x, y, z, r, gr, b, 4, c);
}

}  // namespace

void bars3d(G_PLAKOR* g, const real* xray, const real* yray, const real* z1ray, const real* z2ray,
            const real* xwray, const real* ywray, const int* icray, int n) {
  if (g->igraf != 3) {
    warnin(g, 35);
    return;
  }
  if (n < 1) {
    warni1(g, 2, n);
    return;
  }
  if (!xray || !yray || !z1ray || !z2ray || !xwray || !ywray || !icray) {
    warnin(g, 2);
    return;
  }
  if (jqqlg3(g, xray, yray, z1ray, n) != 0 || jqqlg3(g, xray, yray, z2ray, n) != 0) return;
  chksc3(g, xray, yray, z1ray, n);
  chksc3(g, xray, yray, z2ray, n);

  const int colour = g->ncolr, pattern = g->nshd, mesh = g->ishmsh, mesh_colour = g->icmesh;
  // The faces are outlined (mesh mode ON) and sorted here, whatever the shading, unless a depth
  // sort or raster output already takes them.
  g->ishmsh = 1;
  HiddenSurfaces faces(g, n > (1 << 28) ? 0 : 3 * n, false);
  if (!faces.ready()) {
    g->ishmsh = mesh;
    return;
  }
  const PolygonSink sink = faces.sink();
  if (g->nshd != 16) qqshdpat(g, 16);
  g->ishdop = 1;

  // A legend entry per colour, in the order of first appearance.
  for (int i = 0, k = 0; i < n; ++i) {
    if (std::find(icray, icray + i, icray[i]) != icray + i) continue;
    g->ncolr = icray[i] == -1 ? colour : icray[i];
    slegnd(g, ++k);
  }
  g->ncolr = colour;

  // The outlines: the border colour, else the foreground.
  if (g->ibarc4 != -1) {
    g->icmesh = g->ibarc4;
  } else {
    call::color(g, "FORE");
    g->icmesh = g->ncolr;
    qqsclr(g, colour);
  }

  const BarAxis ax = bar_axis(g, 0), ay = bar_axis(g, 1), az = bar_axis(g, 2);
  const double vx = g->xvuabs[0], vy = g->xvuabs[1];
  const int quadrant = vx >= 0 ? (vy < 0 ? 1 : 2) : (vy >= 0 ? 3 : 4);
  const double sx = g->xa3d > g->xe3d ? -1 : 1, sy = g->ya3d > g->ye3d ? -1 : 1;
  const bool below = g->xvuabs[2] < 0;
  for (int i = 0; i < n; ++i) {
    const double x = ax.to_scale(xray[i]), y = ay.to_scale(yray[i]);
    if (!ax.holds(x) || !ay.holds(y)) break;  // the bars from here on are not drawn
    const double z1 = az.to_user(az.clamp(az.to_scale(z1ray[i]))), z2 = az.to_user(az.clamp(az.to_scale(z2ray[i])));
    const double hx = sx * std::fabs(static_cast<double>(xwray[i])) * 0.5;
    const double hy = sy * std::fabs(static_cast<double>(ywray[i])) * 0.5;
    // P, Q across X and R, S across Y: Q and R the sides the eye sees.
    const bool east = quadrant == 1 || quadrant == 2, south = quadrant == 1 || quadrant == 4;
    const double p = ax.to_user(ax.clamp(east ? x - hx : x + hx)), q = ax.to_user(ax.clamp(east ? x + hx : x - hx));
    const double r = ay.to_user(ay.clamp(south ? y - hy : y + hy)), s = ay.to_user(ay.clamp(south ? y + hy : y - hy));
    if (!std::isfinite(hx + hy + z1 + z2)) continue;  // a bar of no size or height to draw
    const double zc = below ? z1 : z2;
    const int c = icray[i] == -1 ? colour : icray[i];
    bar_face(g, sink, {{p, r, z1}, {q, r, z1}, {q, r, z2}, {p, r, z2}}, c);
    bar_face(g, sink, {{q, r, z1}, {q, s, z1}, {q, s, z2}, {q, r, z2}}, c);
    bar_face(g, sink, {{p, r, zc}, {q, r, zc}, {q, s, zc}, {p, s, zc}}, c);
  }

  faces.end();  // the sorted faces drawn with their outlines, before the settings come back
  g->ishmsh = mesh;
  g->icmesh = mesh_colour;
  if (g->ncolr != colour) qqsclr(g, colour);
  if (g->nshd != pattern) qqshdpat(g, pattern);
}

}  // namespace plk
