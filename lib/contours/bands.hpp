// The bands between contour levels and their colours, shared by the shaded contours on grids and
// on triangles. With ascending levels L[0..n-1] band 0 holds z <= L[0], band k (1..n-1)
// L[k-1] < z <= L[k] and band n z > L[n-1]: a value on a level belongs to the band below it.
#pragma once
#include "core/gate.hpp"

namespace plk::contours {

// Message 162 of the shaded contours when conclr gave fewer colours than there are levels.
inline constexpr const char* kFewColours = "More contour levels as defined colours";

// The band of z: the number of levels below it, by binary search; 0 for a value that is not a
// number.
inline int band_of(const real* lev, int n, real z) {
  int lo = 0, hi = n;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (lev[mid] < z)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

// The colour of band k (0..n) of the levels lev[0..n-1] (ascending for the cell rules, the
// caller's order for the polygon method), or -1 for a band that is not drawn. order[p] is the
// 1-based position in the caller's list of the level at p; the colours given with conclr are
// used for the first iclrcr positions. polygon: the rule of the polygon method.
int band_colour(const G_PLAKOR* g, const real* lev, const real* order, int n, int k, bool polygon);

// The levels of one shaded-contour call: a copy sorted ascending with the caller's positions
// (cell rules), or the caller's order (polygon method), and the colour of every band.
class BandLevels {
 public:
  BandLevels() = default;
  BandLevels(const BandLevels&) = delete;
  BandLevels& operator=(const BandLevels&) = delete;
  ~BandLevels();
  // Copies the levels (sorted unless polygon); false when memory is short.
  bool prepare(G_PLAKOR* g, const real* zlev, int nlev, bool polygon);
  // The colour of every band, by the colour scaling in force.
  void set_colours(const G_PLAKOR* g);
  const real* levels() const { return lev_; }
  int count() const { return n_; }
  int colour(int band) const { return colour_[band]; }
  const int* colours() const { return colour_; }

 private:
  real* lev_ = nullptr;
  real* order_ = nullptr;
  int* colour_ = nullptr;
  int n_ = 0;
  bool polygon_ = false;
};

}  // namespace plk::contours
