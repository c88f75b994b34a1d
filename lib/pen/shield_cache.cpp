// The region cache of the shield test, kept in the record (qqbl01): the active regions in store
// order with bounds outside of which a segment cannot meet them, and a local box around the last
// segments drawn with the few regions that can meet a segment inside it (mostly none). A segment
// inside the local box is tested against those alone, in store order, which gives what a walk
// over the whole store gives; a segment outside it builds a new local box. Every routine that
// changes the store clears the cache, and qqstrk compares the store with the copy the cache was
// built from, so that a store written directly is noticed before the next path is drawn.
//
// Also the shield test itself (qqbl01): a segment cut at the region borders, its pieces drawn
// where they lie outside every active region.
#include <climits>
#include <cmath>
#include <cstring>

#include "core/messages.hpp"
#include "dispatch/dispatch.hpp"
#include "pen/shield_regions.hpp"

namespace plk {

using namespace shield_detail;

namespace {

inline bool cache_current(const G_PLAKOR* g) {
  return g->qqbl01.ok == 1 && g->qqbl01.nbl == g->nblind && g->qqbl01.nbk == g->nblank;
}

// Walks the store as the shield test would and keeps its active regions. The bounds of a region
// lie strictly outside its box widened by 0.01, so a segment whose box ends on or beyond them
// (x1 <= below or x0 >= above, on either axis) is certainly not near the region.
void build_cache(G_PLAKOR* g) {
  int at = 0, nrec = 0, nact = 0;
  for (int r = 0; r < g->nblind; ++r) {
    const int len = record_length(g, at);
    if (len == 0) break;
    ++nrec;
    const int code = g->iblank[at];
    if (state_of(code) == 0) {
      g->qqbl01.at[nact] = static_cast<short>(at);
      g->qqbl01.rec[nact] = static_cast<short>(r);
      g->qqbl01.typ[nact] = static_cast<signed char>(code / 100);
      int* b = g->qqbl01.box + 4 * nact;
      double lx, ly, hx, hy;
      if (region_box(g->iblank + at, &lx, &ly, &hx, &hy)) {
        b[0] = static_cast<int>(std::floor(lx - 0.01)) - 1;
        b[1] = static_cast<int>(std::floor(ly - 0.01)) - 1;
        b[2] = static_cast<int>(std::ceil(hx + 0.01)) + 1;
        b[3] = static_cast<int>(std::ceil(hy + 0.01)) + 1;
      } else {  // a polygon: tested with every segment
        b[0] = b[1] = INT_MIN;
        b[2] = b[3] = INT_MAX;
      }
      ++nact;
    }
    at += len;
  }
  std::memcpy(g->qqbl01.copy, g->iblank, sizeof(short) * static_cast<unsigned>(used_words(g)));
  g->qqbl01.nbl = g->nblind;
  g->qqbl01.nbk = g->nblank;
  g->qqbl01.nrec = nrec;
  g->qqbl01.nact = nact;
  g->qqbl01.lok = 0;
  g->qqbl01.ok = 1;
}

// Narrows the local box f so that it keeps apart from the region bounds b while still holding the
// segment box [x0, x1] x [y0, y1], which lies clear of b: of the sides on which the segment is
// clear, the one with the widest gap.
void exclude(int* f, const int* b, double x0, double y0, double x1, double y1) {
  if (f[2] <= b[0] || f[0] >= b[2] || f[3] <= b[1] || f[1] >= b[3]) return;  // apart already
  double gap = -1;
  int side = -1;
  if (x1 <= b[0] && b[0] - x1 > gap) gap = b[0] - x1, side = 0;
  if (x0 >= b[2] && x0 - b[2] > gap) gap = x0 - b[2], side = 1;
  if (y1 <= b[1] && b[1] - y1 > gap) gap = b[1] - y1, side = 2;
  if (y0 >= b[3] && y0 - b[3] > gap) gap = y0 - b[3], side = 3;
  switch (side) {
    case 0: f[2] = b[0]; break;
    case 1: f[0] = b[2]; break;
    case 2: f[3] = b[1]; break;
    case 3: f[1] = b[3]; break;
    default: break;
  }
}

// Whether the segment box lies clear of the bounds of active region i (certainly not near it).
inline bool clear_of(const G_PLAKOR* g, int i, double x0, double y0, double x1, double y1) {
  const int* b = g->qqbl01.box + 4 * i;
  return g->qqbl01.typ[i] != kShieldPolygon && (x1 <= b[0] || x0 >= b[2] || y1 <= b[1] || y0 >= b[3]);
}

// A new local box around the segment box: the regions clear of the segment are kept outside it,
// the others (and every polygon) are its regions.
void local_box(G_PLAKOR* g, double x0, double y0, double x1, double y1) {
  int box[4] = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  int n = 0;
  const int nact = g->qqbl01.nact < 333 ? g->qqbl01.nact : 333;
  for (int i = 0; i < nact; ++i) {
    if (clear_of(g, i, x0, y0, x1, y1))
      exclude(box, g->qqbl01.box + 4 * i, x0, y0, x1, y1);
    else
      g->qqbl01.loc[n++] = static_cast<short>(i);
  }
  std::memcpy(g->qqbl01.lbox, box, sizeof box);
  g->qqbl01.nloc = n;
  g->qqbl01.lok = 1;
}

inline bool in_local_box(const G_PLAKOR* g, double x0, double y0, double x1, double y1) {
  const int* f = g->qqbl01.lbox;
  return g->qqbl01.lok == 1 && x0 >= f[0] && y0 >= f[1] && x1 <= f[2] && y1 <= f[3];
}

// qqbl06 over the cached active regions: only those whose bounds hold the point are tested, and
// inside the local box only its regions.
bool shielded(const G_PLAKOR* g, double x, double y) {
  const bool local = in_local_box(g, x, y, x, y);
  const int n = local ? g->qqbl01.nloc : g->qqbl01.nact;
  for (int k = 0; k < n; ++k) {
    const int i = local ? g->qqbl01.loc[k] : k;
    const int* b = g->qqbl01.box + 4 * i;
    if (g->qqbl01.typ[i] != kShieldPolygon && !(x > b[0] && x < b[2] && y > b[1] && y < b[3])) continue;
    if (inside_region(g, g->qqbl01.at[i], x, y)) return true;
  }
  return false;
}

// fmin and fmax for the segment box, without a call.
inline double lower(double a, double b) { return a < b || b != b ? a : b; }
inline double upper(double a, double b) { return a > b || b != b ? a : b; }

}  // namespace

void shield_store_check(G_PLAKOR* g) {
  if (g->qqbl01.ok != 1) return;
  const auto bytes = sizeof(short) * static_cast<unsigned>(used_words(g));
  if (!cache_current(g) || std::memcmp(g->qqbl01.copy, g->iblank, bytes) != 0) store_changed(g);
}

void qqbl01(G_PLAKOR* g, real rx0, real ry0, real rx1, real ry1) {
  if (!cache_current(g)) build_cache(g);
  const double x0 = rx0, y0 = ry0, x1 = rx1, y1 = ry1;
  const double bx0 = lower(x0, x1), by0 = lower(y0, y1), bx1 = upper(x0, x1), by1 = upper(y0, y1);
  const bool rebuilt = !in_local_box(g, bx0, by0, bx1, by1);
  if (rebuilt) local_box(g, bx0, by0, bx1, by1);
  // The active regions near the segment, in store order.
  short near[333];
  int nnear = 0;
  const int nloc = g->qqbl01.nloc < 333 ? g->qqbl01.nloc : 333;
  for (int k = 0; k < nloc; ++k) {
    const int i = g->qqbl01.loc[k];
    if (!clear_of(g, i, bx0, by0, bx1, by1) && near_region(g, g->qqbl01.at[i], bx0, by0, bx1, by1))
      near[nnear++] = static_cast<short>(i);
  }
  if (nnear == 0) {  // far from every active region: drawn whole
    // A local box whose regions this segment does not need (one made around a long segment) is
    // made again around it, so that the segments after it need none either.
    if (nloc > 0 && !rebuilt) local_box(g, bx0, by0, bx1, by1);
    xjdraw(g, rx1, ry1, 2);
    return;
  }
  Cuts cuts;
  if (std::fabs(x0 - x1) >= 0.001 || std::fabs(y0 - y1) >= 0.001) {
    // The search stops before the next record of the store once more than 300 cut points are in.
    for (int k = 0; k < nnear; ++k) {
      const int i = near[k];
      if (region_cuts(g, g->qqbl01.at[i], x0, y0, x1, y1, &cuts)) {
        xjdraw(g, rx1, ry1, 3);  // wholly inside a region
        return;
      }
      if ((cuts.n > 300 || cuts.full) && g->qqbl01.rec[i] + 1 < g->qqbl01.nrec) {
        cuts.full = true;
        break;
      }
    }
    if (cuts.full) warnin(g, 26);
  }
  // The cut points strictly inside the segment along its dominant axis, sorted from P0 on.
  const bool along_x = std::fabs(x1 - x0) >= std::fabs(y1 - y0);
  const double a0 = along_x ? x0 : y0, a1 = along_x ? x1 : y1;
  const double lo = std::fmin(a0, a1), hi = std::fmax(a0, a1), sense = a1 >= a0 ? 1 : -1;
  int m = 0;
  for (int i = 0; i < cuts.n; ++i) {
    const double a = along_x ? cuts.x[i] : cuts.y[i];
    if (a > lo && a < hi) {
      cuts.x[m] = cuts.x[i];
      cuts.y[m] = cuts.y[i];
      ++m;
    }
  }
  for (int i = 1; i < m; ++i) {  // insertion sort: the list is short and nearly ordered
    const double cx = cuts.x[i], cy = cuts.y[i], key = sense * (along_x ? cx : cy);
    int j = i - 1;
    while (j >= 0 && sense * (along_x ? cuts.x[j] : cuts.y[j]) > key) {
      cuts.x[j + 1] = cuts.x[j];
      cuts.y[j + 1] = cuts.y[j];
      --j;
    }
    cuts.x[j + 1] = cx;
    cuts.y[j + 1] = cy;
  }
  double px = x0, py = y0;
  for (int i = 0; i <= m; ++i) {
    const double qx = i < m ? cuts.x[i] : x1, qy = i < m ? cuts.y[i] : y1;
    if (i < m && std::fabs(qx - px) <= 0.001 && std::fabs(qy - py) <= 0.001) continue;
    const int pen = shielded(g, 0.5 * (px + qx), 0.5 * (py + qy)) ? 3 : 2;
    xjdraw(g, i < m ? static_cast<real>(qx) : rx1, i < m ? static_cast<real>(qy) : ry1, pen);
    px = qx;
    py = qy;
  }
}

}  // namespace plk
