// Band colours by the lower, middle or upper level, or by the colours given with conclr.
#include "contours/bands.hpp"

#include <new>

#include "colour_axis/colour_scale.hpp"
#include "generated/bodies/numeric.hpp"

namespace plk::contours {

namespace {

// The colour given with conclr for (1-based) position p, or -1 when there is none.
int defined_colour(const G_PLAKOR* g, const real* order, int n, int p) {
  if (g->iclrcr <= 0 || p < 1 || p > g->iclrcr || p > n) return -1;
  // The limit iclrcr applies to the place p in the list in use, but the colour is taken by the
  // level's place in the caller's list. Levels 30, 10, 20 sort to 10, 20, 30 with order 2, 3, 1,
  // so p = 1 gives q = 2 and nclrcr[1].
  const int q = static_cast<int>(order[p - 1]);
  if (q < 1 || q > 256) return -1;
  return g->nclrcr[q - 1];
}

int lower(const G_PLAKOR* g, const real* lev, const real* order, int n, int k) {
  const int d = defined_colour(g, order, n, k);
  return d >= 0 ? d : jqqclr(g, lev[k - 1]);
}

int middle(const G_PLAKOR* g, const real* lev, const real* order, int n, int k) {
  const int d = defined_colour(g, order, n, k);
  if (d >= 0) return d;
  if (k == n) return jqqclr(g, lev[n - 1]);
  return jqqclr(g, static_cast<real>((static_cast<double>(lev[k - 1]) + lev[k]) / 2));
}

int upper(const G_PLAKOR* g, const real* lev, const real* order, int n, int k) {
  // Nothing lies above the top band, so it takes ncmax before a conclr colour is looked up.
  // Elsewhere position k + 1 is the level above band k, which also makes k = 0 valid here.
  if (k == n) return g->ncmax;
  const int d = defined_colour(g, order, n, k + 1);
  return d >= 0 ? d : jqqclr(g, lev[k]);
}

}  // namespace

int band_colour(const G_PLAKOR* g, const real* lev, const real* order, int n, int k, bool polygon) {
  if (polygon) return k == 0 ? g->ncmin : lower(g, lev, order, n, k);
  if (k == n && (g->icellm == 2 || g->icellm == 3)) return -1;
  // Band 0 must be settled before the switch, because lower and middle read lev[k - 1].
  if (k == 0) {
    if (g->icellm == 1 || g->icellm == 3) return -1;
    return g->ishclr == 2 ? upper(g, lev, order, n, 0) : g->ncmin;
  }
  switch (g->ishclr) {
    case 1: return middle(g, lev, order, n, k);
    case 2: return upper(g, lev, order, n, k);
    default: return lower(g, lev, order, n, k);
  }
}

BandLevels::~BandLevels() {
  delete[] lev_;
  delete[] order_;
  delete[] colour_;
}

bool BandLevels::prepare(G_PLAKOR* g, const real* zlev, int nlev, bool polygon) {
  n_ = nlev;
  lev_ = new (std::nothrow) real[nlev];
  order_ = new (std::nothrow) real[nlev];
  // n levels bound n + 1 bands. The colours stay unset until set_colours runs, and after a failed
  // allocation the destructor frees whatever was obtained.
  colour_ = new (std::nothrow) int[nlev + 1];
  if (!lev_ || !order_ || !colour_) return false;
  for (int k = 0; k < nlev; ++k) {
    lev_[k] = zlev[k];
    order_[k] = static_cast<real>(k + 1);
  }
  polygon_ = polygon;
  if (!polygon) sortr2(g, lev_, order_, nlev, "a");
  return true;
}

void BandLevels::set_colours(const G_PLAKOR* g) {
  for (int k = 0; k <= n_; ++k) colour_[k] = band_colour(g, lev_, order_, n_, k, polygon_);
}

}  // namespace plk::contours
