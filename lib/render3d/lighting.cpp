// The lighting model (see lighting.hpp).
#include "render3d/lighting.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "generated/bodies/colour_values.hpp"
#include "render3d/polygon_sink.hpp"

namespace plk {

// Starts from the scene ambient times the material's ambient, adds the share of each light whose
// ilitmd is 1, and caps the channels at 1 only after the last light. The normal is used as given,
// so callers scale it to unit length first.
void qqglit(G_PLAKOR* g, double x, double y, double z, double nx, double ny, double nz, double* r, double* gr,
            double* b) {
  double v[3] = {g->xvuabs[0] - x, g->xvuabs[1] - y, g->xvuabs[2] - z};
  const double vl = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (vl > 0) v[0] /= vl, v[1] /= vl, v[2] /= vl;  // a point at the eye keeps a zero view vector
  const double n[3] = {nx, ny, nz};
  double out[3];
  // Every product in double precision, whatever the precision of the settings.
  for (int c = 0; c < 3; ++c) out[c] = double{g->xscamb[c]} * g->xrflam[c];
  const double e = g->xrflsh[0];
  for (int i = 0; i < 8; ++i) {
    if (g->ilitmd[i] != 1) continue;
    double l[3] = {g->xlitps[i] - x, g->ylitps[i] - y, g->zlitps[i] - z};
    const double d = std::sqrt(l[0] * l[0] + l[1] * l[1] + l[2] * l[2]);
    if (d > 0) l[0] /= d, l[1] /= d, l[2] /= d;  // a point on the light: no direction, no diffuse part
    const double nl = l[0] * n[0] + l[1] * n[1] + l[2] * n[2];
    // Uses the distance d taken before l was scaled: coefficients 1, 0.5 and 0 at d = 2 give 2,
    // which halves this light. litopt stores 1e-10 for a zero constant term, so the divisor stays
    // above zero at d = 0.
    const double att = double{g->xlitco[i]} + g->xlitli[i] * d + g->xlitqu[i] * d * d;
    // The cosine between the mirrored light direction 2(n·l)n - l and the view direction.
    const double rv = (2 * nl * n[0] - l[0]) * v[0] + (2 * nl * n[1] - l[1]) * v[1] + (2 * nl * n[2] - l[2]) * v[2];
    for (int c = 0; c < 3; ++c) {
      const double ks = double{g->xrflsp[c]} * g->xlitsp[3 * i + c];
      // A highlight needs the light in front of the surface and a positive cosine, which also
      // keeps pow away from negative bases.
      const double spec = ks > 1e-35 && nl > 1e-7 && rv > 0 ? (e == 0 ? 1 : std::pow(rv, e)) * ks : 0;
      double term = spec + double{g->xrflam[c]} * g->xlitam[3 * i + c];
      // A light behind the surface adds no diffuse part, but its ambient part still counts.
      if (!(nl < 0)) term += nl * g->xrfldf[c] * g->xlitdf[3 * i + c];
      out[c] += term / att;
    }
  }
  *r = std::min(out[0], 1.0), *gr = std::min(out[1], 1.0), *b = std::min(out[2], 1.0);
}

namespace {

// The colour form of lit vertices for the polygon sink.
void colour_form(G_PLAKOR* g, double* r, double* gr, double* b, int n, int* colour) {
  const bool raster = current_back_end(g) == BackEnd::kRaster;
  // Per-vertex colours stay as they are here; otherwise the vertices are averaged. Both raster
  // paths leave *colour unwritten.
  if (raster && g->ishsur != 0) return;
  double m[3] = {0, 0, 0};
  for (int k = 0; k < n; ++k) m[0] += r[k], m[1] += gr[k], m[2] += b[k];
  for (double& c : m) c /= n;
  if (raster) {
    for (int k = 0; k < n; ++k) r[k] = m[0], gr[k] = m[1], b[k] = m[2];
    return;
  }
  *colour = intrgb(static_cast<real>(m[0]), static_cast<real>(m[1]), static_cast<real>(m[2]));
}

}  // namespace

// One normal serves all vertices, the cross product of the first two edges: (0,0,0), (1,0,0),
// (1,1,0) give (0,0,1), or (0,0,-1) when order is 1. Below three points the outputs stay
// untouched.
void qqlit3d(G_PLAKOR* g, const double* x, const double* y, const double* z, double* r, double* gr, double* b, int n,
             int* colour, int order) {
  if (n < 3) return;
  const double a[3] = {x[1] - x[0], y[1] - y[0], z[1] - z[0]}, c[3] = {x[2] - x[1], y[2] - y[1], z[2] - z[1]};
  double nv[3] = {a[1] * c[2] - a[2] * c[1], a[2] * c[0] - a[0] * c[2], a[0] * c[1] - a[1] * c[0]};
  const double len = std::sqrt(nv[0] * nv[0] + nv[1] * nv[1] + nv[2] * nv[2]);
  // Nearly collinear points keep their tiny normal instead of dividing by zero.
  const double s = (order == 1 ? -1.0 : 1.0) / (len > 1e-35 ? len : 1.0);
  for (double& v : nv) v *= s;
  for (int k = 0; k < n; ++k) qqglit(g, x[k], y[k], z[k], nv[0], nv[1], nv[2], &r[k], &gr[k], &b[k]);
  colour_form(g, r, gr, b, n, colour);
}

// Each vertex has its own normal, pointing from its centre point to the vertex: (3,4,0) around the
// origin gives (0.6,0.8,0). Side 1 turns it inward.
void qqlitn3d(G_PLAKOR* g, const double* x, const double* y, const double* z, const double* xc, const double* yc,
              const double* zc, double* r, double* gr, double* b, int n, int* colour, int side) {
  if (n < 1) return;
  for (int k = 0; k < n; ++k) {
    double nv[3] = {x[k] - xc[k], y[k] - yc[k], z[k] - zc[k]};
    const double len = std::sqrt(nv[0] * nv[0] + nv[1] * nv[1] + nv[2] * nv[2]);
    const double s = (side == 1 ? -1.0 : 1.0) / (len > 1e-30 ? len : 1.0);
    qqglit(g, x[k], y[k], z[k], nv[0] * s, nv[1] * s, nv[2] * s, &r[k], &gr[k], &b[k]);
  }
  colour_form(g, r, gr, b, n, colour);
}

// Exchanges front and back settings, so that qqglit, which reads only the front entries, lights
// the other side. A second call restores them, provided ilitop and isfclr have not changed in
// between.
void qqmswp(G_PLAKOR* g) {
  std::swap(g->icmesh, g->ibfmsh);
  if (g->isfclr == 1) std::swap(g->ictp, g->icbt);
  if (g->ilitop == 0) return;
  for (int c = 0; c < 3; ++c) {
    std::swap(g->xrflam[c], g->xrflam[c + 3]);
    std::swap(g->xrfldf[c], g->xrfldf[c + 3]);
    std::swap(g->xrflsp[c], g->xrflsp[c + 3]);
  }
  std::swap(g->xrflsh[0], g->xrflsh[1]);
}

}  // namespace plk
