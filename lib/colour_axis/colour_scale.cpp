// The colour bar scaling and the whole-exponent limits of logarithmic bars.
#include "colour_axis/colour_scale.hpp"

#include <cmath>
#include <utility>

namespace plk {

void setzpa(G_PLAKOR* g, real za, real ze) {
  g->za = za;
  g->ze = ze;
  // zmin and zmax are in data units because colour_of compares the value with them before taking
  // its logarithm, while za and ze remain exponents.
  if (g->ixlg[2] != 1) {
    g->zmin = za, g->zmax = ze;
  } else if (g->ioptsc[2] == 1) {
    g->zmin = g->xminsc[2], g->zmax = g->xmaxsc[2];
  } else {
    g->zmin = static_cast<real>(std::pow(10.0, static_cast<double>(za)));
    g->zmax = static_cast<real>(std::pow(10.0, static_cast<double>(ze)));
  }
  if (za > ze) std::swap(g->zmin, g->zmax);
  const double d = static_cast<double>(ze) - za;
  // The sign of d is kept, so descending limits give a negative factor. With colours 1 to 254 and
  // limits 0 to 10 it is 25.4, and z = 5 gets 1 + 127 = 128. Nearly equal limits give 0, which
  // avoids the division and maps values in range to nca.
  g->cdelta = std::fabs(d) < g->eps ? 0 : static_cast<real>((g->nce - g->nca + 1) / d);
}

void setzsc(G_PLAKOR* g, real zor, real zstp) {
  g->zorig = zor;
  g->zstep = zstp;
}

namespace {

// Conversion to an integer toward zero, held to the range where whole exponents make sense.
real whole(double v) {
  // Written as a negation so that NaN also ends up at the lower bound.
  if (!(v > -1e9)) return static_cast<real>(-1e9);
  if (v > 1e9) return static_cast<real>(1e9);
  return static_cast<real>(std::trunc(v));
}

}  // namespace

void newzsc(G_PLAKOR* g, real* za, real* ze, real* zor, int mode) {
  if (mode == 0) return;
  const double eps = g->eps;
  const double a = *za, e = *ze;
  const bool asc = e >= a;
  // Limits move outward to whole exponents; since whole cuts toward zero, each sign needs its own
  // offset. In mode 2, -1.5 to 2.3 becomes -2 to 3, while eps keeps limits that are already whole
  // in place.
  const real na = asc ? (a >= 0 ? whole(a + eps) : whole(a - 1 + eps))
                      : (a >= 0 ? whole(a + 1 - eps) : whole(a - eps));
  *za = na;
  if (mode == 2) {
    const bool asc2 = e >= na;
    *ze = asc2 ? (e >= 0 ? whole(e + 1 - eps) : whole(e - eps))
               : (e >= 0 ? whole(e + eps) : whole(e - 1 + eps));
  }
  *zor = na;
}

}  // namespace plk
