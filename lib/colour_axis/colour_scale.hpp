// The colour bar scaling: the z range and the factor that turn a value into a colour number,
// with the under and over colours outside the range and logarithmic z. One scaling per record:
// whoever calls setzpa last defines the mapping of every colour-coded routine.
#pragma once
#include <cmath>

#include "core/gate.hpp"

namespace plk {

// Sets za, ze (decimal exponents on a logarithmic Z axis), zmin <= zmax in data units and cdelta.
void setzpa(G_PLAKOR* g, real za, real ze);
// The first label and the label step of the Z axis.
void setzsc(G_PLAKOR* g, real zor, real zstp);
// Whole-exponent limits of a logarithmic bar in place: mode 1 the lower limit, 2 both.
void newzsc(G_PLAKOR* g, real* za, real* ze, real* zor, int mode);

// The colour number of z. A value that is not a number gets the under colour; a value inside
// zmin..zmax whose colour would fall outside the colour range (possible when a logarithmic Z axis
// has user limits beyond its exponents) gets the nearest end of the range. The scale is linear
// or logarithmic as asked; jqqclr takes it from the type of the Z axis.
inline int colour_of(const G_PLAKOR* g, real zr, bool logarithmic) {
  const double z0 = zr;
  const bool up = g->ze > g->za;
  if (z0 < g->zmin || std::isnan(z0)) return up ? g->ncmin : g->ncmax;
  if (z0 > g->zmax) return up ? g->ncmax : g->ncmin;
  const double z = logarithmic ? std::log10(z0) : z0;
  const double t = std::trunc(g->nca + (z - static_cast<double>(g->za)) * static_cast<double>(g->cdelta));
  const int k = !(t > -1e9) ? -1000000000 : t > 1e9 ? 1000000000 : static_cast<int>(t);  // NaN: low
  if (k == g->nca - 1) return g->nca;
  if (k == g->nce + 1) return g->nce;
  const int lo = g->nca < g->nce ? g->nca : g->nce, hi = g->nca < g->nce ? g->nce : g->nca;
  if (k >= lo && k <= hi) return k;
  return k < lo ? (lo < 0 ? 0 : lo) : (hi > 255 ? 255 : hi);
}

inline int jqqclr(const G_PLAKOR* g, real zr) { return colour_of(g, zr, g->ixlg[2] == 1); }

}  // namespace plk
