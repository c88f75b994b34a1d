// The shield region store as the store, the geometry and the cache code see it: the layout of
// its records, the cut-point list of one segment and the geometry of one region.
#pragma once
#include "pen/shield.hpp"

namespace plk::shield_detail {

constexpr int kStoreWords = 1000;

// A record: type x 100 + group x 10 + state (0 active, 1 switched off), then its running number
// and its values.
inline int group_of(int code) { return (code / 10) % 10; }
inline int state_of(int code) { return code % 10; }

// Length of the record at word `at`, or 0 when the store does not hold a whole record there.
int record_length(const G_PLAKOR* g, int at);

// Words of the store in use, held within the store.
inline int used_words(const G_PLAKOR* g) {
  return g->nblank < 0 ? 0 : g->nblank < kStoreWords ? g->nblank : kStoreWords;
}

// The store changed: the region cache is rebuilt by the next shield test.
inline void store_changed(G_PLAKOR* g) {
  g->qqbl01.ok = 0;
  g->qqbl01.lok = 0;
}

// The cut points of one segment; the capacity is checked on every append.
struct Cuts {
  double x[kShieldCuts], y[kShieldCuts];
  int n = 0;
  bool full = false;
  bool add(double px, double py) {
    if (n >= kShieldCuts) {
      full = true;
      return false;
    }
    x[n] = px;
    y[n] = py;
    ++n;
    return true;
  }
};

// The bounding box of a region of types 1-5 (a polygon has none: it is tested with every
// segment). A region whose box a segment misses neither cuts nor holds it.
bool region_box(const short* rec, double* lx, double* ly, double* hx, double* hy);

// Whether the region's bounding box, widened by 0.01, meets the box [x0, x1] x [y0, y1].
bool near_region(const G_PLAKOR* g, int at, double x0, double y0, double x1, double y1);

// Collects the cut points of the segment with the record at `at`; true when the segment lies
// wholly inside the region.
bool region_cuts(const G_PLAKOR* g, int at, double x0, double y0, double x1, double y1, Cuts* cuts);

// Whether the point lies inside the region of the record at `at`.
bool inside_region(const G_PLAKOR* g, int at, double x, double y);

}  // namespace plk::shield_detail
