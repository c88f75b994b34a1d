// Shielded regions: the region store (records of 16-bit words in iblank), the public routines
// that add, remove and switch regions, and the shield test that cuts a segment at the region
// borders. The cut-point list is a fixed array whose capacity is checked on every append, so no
// region (a polygon of many edges included) can overflow it.
//
// The shield test works from a cache of the store in the record (the qqbl01_* fields): the active
// regions in store order with bounds outside of which a segment cannot meet them, and a local box
// around the last segments drawn with the few regions that can meet a segment inside it (mostly
// none). A segment inside the local box is tested against those alone, in store order, which
// gives what a walk over the whole store gives; a segment outside it builds a new local box.
// Every routine here that changes the store clears the cache, and qqstrk compares the store with
// the copy the cache was built from, so that a store written directly is noticed before the next
// path is drawn.
#include "pen/shield.hpp"

#include <climits>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "devices/areas.hpp"
#include "devices/dispatch.hpp"
#include "generated/bodies.hpp"
#include "pen/clip.hpp"
#include "pen/pen_path.hpp"

namespace plk {

namespace {

constexpr int kStoreWords = 1000;
constexpr double kTwoPi = 6.2831853;

inline int group_of(int code) { return (code / 10) % 10; }
inline int state_of(int code) { return code % 10; }

// Length of the record at word `at`, or 0 when the store does not hold a whole record there.
int record_length(const G_PLAKOR* g, int at) {
  const int used = g->nblank < kStoreWords ? g->nblank : kStoreWords;
  if (at < 0 || at + 2 > used) return 0;
  static constexpr int kLen[6] = {6, 7, 5, 7, 7, 0};
  const int type = g->iblank[at] / 100;
  int len = 0;
  if (type >= 1 && type <= 5) {
    len = kLen[type - 1];
  } else if (type == 6) {
    if (at + 3 > used) return 0;
    const int n = g->iblank[at + 2];
    len = n >= 0 ? 2 * n + 3 : 0;
  }
  return len > 0 && at + len <= used ? len : 0;
}

inline short word(double v) {
  if (!(v == v)) return 0;  // NaN (a bad angle) stores 0
  const int r = nintqq(static_cast<real>(v < -32768 ? -32768 : v > 32767 ? 32767 : v));
  return static_cast<short>(r < -32768 ? -32768 : r > 32767 ? 32767 : r);
}

// The store changed: the region cache is rebuilt by the next shield test.
inline void store_changed(G_PLAKOR* g) {
  g->qqbl01.ok = 0;
  g->qqbl01.lok = 0;
}

// Removes the records for which drop(code) holds; the store is compacted in place.
template <class Drop>
void remove_regions(G_PLAKOR* g, Drop drop) {
  store_changed(g);
  int at = 0, out = 0, kept = 0, users = 0;
  for (int r = 0; r < g->nblind; ++r) {
    const int len = record_length(g, at);
    if (len == 0) break;
    const int code = g->iblank[at];
    if (!drop(code)) {
      for (int i = 0; i < len; ++i) g->iblank[out + i] = g->iblank[at + i];
      out += len;
      ++kept;
      if (group_of(code) == 0) ++users;
    }
    at += len;
  }
  g->nblank = out;
  g->nblind = kept;
  g->nblusr = users;
}

// ---- cut points -----------------------------------------------------------------------------------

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

// The segment clipped against a box as the clip window is clipped: 1 wholly inside, 0 otherwise;
// the moved ends are cut points.
int box_cuts(double x0, double y0, double x1, double y1, double xmin, double ymin, double xmax, double ymax, double* cx,
             double* cy, int* count) {
  bool ms = false, me = false;
  *count = 0;
  if (!clip_segment(&x0, &y0, &x1, &y1, xmin, ymin, xmax, ymax, false, &ms, &me)) return 0;
  if (!ms && !me) return 1;
  if (ms) {
    cx[*count] = x0;
    cy[*count] = y0;
    ++*count;
  }
  if (me) {
    cx[*count] = x1;
    cy[*count] = y1;
    ++*count;
  }
  return 0;
}

inline void rotate(double* x, double* y, double s, double c) {
  const double u = *x, v = *y;
  *x = c * u - s * v;
  *y = s * u + c * v;
}

inline bool line_cut(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy, double* x,
                     double* y) {
  real x1[2] = {static_cast<real>(ax), static_cast<real>(bx)}, y1[2] = {static_cast<real>(ay), static_cast<real>(by)};
  real x2[2] = {static_cast<real>(cx), static_cast<real>(dx)}, y2[2] = {static_cast<real>(cy), static_cast<real>(dy)};
  real xs, ys;
  if (qqcut2(x1, y1, x2, y2, &xs, &ys) == 0) return false;
  *x = xs;
  *y = ys;
  return true;
}

// The bounding box of a region of types 1-5 (a polygon has none: it is tested with every
// segment). A region whose box a segment misses neither cuts nor holds it.
bool region_box(const short* rec, double* lx, double* ly, double* hx, double* hy) {
  const short* w = rec + 2;
  switch (rec[0] / 100) {
    case kShieldRect:
      *lx = w[0], *ly = w[1], *hx = w[2], *hy = w[3];
      return true;
    case kShieldRotRect: {
      const double r = std::hypot(static_cast<double>(w[2]) - w[0], static_cast<double>(w[3]) - w[1]);
      *lx = w[0] - r, *ly = w[1] - r, *hx = w[0] + r, *hy = w[1] + r;
      return true;
    }
    case kShieldCircle:
    case kShieldSector: {
      const int r = std::abs(w[2]);
      *lx = w[0] - r, *ly = w[1] - r, *hx = w[0] + r, *hy = w[1] + r;
      return true;
    }
    case kShieldEllipse: {
      const double r = std::abs(w[2]) > std::abs(w[3]) ? std::abs(w[2]) : std::abs(w[3]);
      *lx = w[0] - r, *ly = w[1] - r, *hx = w[0] + r, *hy = w[1] + r;
      return true;
    }
    default:
      return false;
  }
}

// Whether the region's bounding box, widened by 0.01, meets the box [x0, x1] x [y0, y1].
bool near_region(const G_PLAKOR* g, int at, double x0, double y0, double x1, double y1) {
  double lx, ly, hx, hy;
  if (!region_box(g->iblank + at, &lx, &ly, &hx, &hy)) return true;
  return !(x1 < lx - 0.01 || x0 > hx + 0.01 || y1 < ly - 0.01 || y0 > hy + 0.01);
}

// Collects the cut points of the segment with the record at `at`; true when the segment lies
// wholly inside the region.
bool region_cuts(const G_PLAKOR* g, int at, double x0, double y0, double x1, double y1, Cuts* cuts) {
  const short* w = g->iblank + at + 2;
  const int type = g->iblank[at] / 100;
  double px[2], py[2];
  int k = 0;
  switch (type) {
    case kShieldRect: {
      if (box_cuts(x0, y0, x1, y1, w[0], w[1], w[2], w[3], px, py, &k)) return true;
      for (int i = 0; i < k; ++i) cuts->add(px[i], py[i]);
      return false;
    }
    case kShieldRotRect: {
      const double t = w[4] / 1000.0, s = std::sin(t), c = std::cos(t);
      double a = x0 - w[0], b = y0 - w[1], e = x1 - w[0], f = y1 - w[1];
      rotate(&a, &b, s, c);
      rotate(&e, &f, s, c);
      if (box_cuts(a, b, e, f, 0, 0, w[2] - w[0], w[3] - w[1], px, py, &k)) return true;
      for (int i = 0; i < k; ++i) {
        rotate(&px[i], &py[i], -s, c);
        cuts->add(px[i] + w[0], py[i] + w[1]);
      }
      return false;
    }
    case kShieldCircle:
    case kShieldEllipse: {
      const bool ellipse = type == kShieldEllipse;
      const double ra = w[2], rb = ellipse ? w[3] : w[2];
      const double t = ellipse ? w[4] / 1000.0 : 0, s = std::sin(t), c = std::cos(t);
      double a = x0 - w[0], b = y0 - w[1], e = x1 - w[0], f = y1 - w[1];
      if (ellipse) {
        rotate(&a, &b, s, c);
        rotate(&e, &f, s, c);
      }
      if (!(ra > 0) || !(rb > 0)) return false;
      auto in = [&](double u, double v) { return u * u / (ra * ra) + v * v / (rb * rb) <= 1; };
      if (in(a, b) && in(e, f)) return true;
      k = cutcrc(ra, rb, a, b, e, f, px, py);
      for (int i = 0; i < k; ++i) {
        if (ellipse) rotate(&px[i], &py[i], -s, c);
        cuts->add(px[i] + w[0], py[i] + w[1]);
      }
      return false;
    }
    case kShieldSector: {
      const double xc = w[0], yc = w[1], r = w[2], a0 = w[3] / 1000.0, a1 = w[4] / 1000.0;
      int ax, ay, bx, by;
      chkval(x0 - xc, y0 - yc, &ax, &ay, -r, -r, r, r);
      chkval(x1 - xc, y1 - yc, &bx, &by, -r, -r, r, r);
      if ((ax == bx && ax != 2) || (ay == by && ay != 2)) return false;
      for (const double alpha : {a0, a1}) {
        double x, y;
        if (line_cut(x0, y0, x1, y1, xc, yc, xc + r * std::cos(alpha), yc - r * std::sin(alpha), &x, &y))
          cuts->add(x, y);
      }
      k = cutcrc(r, r, x0 - xc, y0 - yc, x1 - xc, y1 - yc, px, py);
      for (int i = 0; i < k; ++i) {
        double beta = std::atan2(-py[i], px[i]);
        for (int j = 0; j < 4 && beta < a0; ++j) beta += kTwoPi;
        if (beta >= a0 && beta <= a1) cuts->add(px[i] + xc, py[i] + yc);
      }
      return false;
    }
    case kShieldPolygon: {
      const int n = w[0];
      const short* v = w + 1;
      for (int i = 0; i < n && !cuts->full; ++i) {
        const int j = i == 0 ? n - 1 : i - 1;  // the closing edge first
        double x, y;
        if (line_cut(x0, y0, x1, y1, v[2 * j], v[2 * j + 1], v[2 * i], v[2 * i + 1], &x, &y)) cuts->add(x, y);
      }
      return false;
    }
    default:
      return false;
  }
}

bool inside_region(const G_PLAKOR* g, int at, double x, double y) {
  const short* w = g->iblank + at + 2;
  switch (g->iblank[at] / 100) {
    case kShieldRect:
      return x >= w[0] && x <= w[2] && y >= w[1] && y <= w[3];
    case kShieldRotRect: {
      const double t = w[4] / 1000.0;
      double u = x - w[0], v = y - w[1];
      rotate(&u, &v, std::sin(t), std::cos(t));
      return u >= 0 && u <= w[2] - w[0] && v >= 0 && v <= w[3] - w[1];
    }
    case kShieldCircle: {
      const double dx = x - w[0], dy = y - w[1];
      return dx * dx + dy * dy <= static_cast<double>(w[2]) * w[2];
    }
    case kShieldEllipse: {
      if (w[2] == 0 || w[3] == 0) return false;
      const double t = w[4] / 1000.0;
      double u = x - w[0], v = y - w[1];
      rotate(&u, &v, std::sin(t), std::cos(t));
      return u * u / (static_cast<double>(w[2]) * w[2]) + v * v / (static_cast<double>(w[3]) * w[3]) <= 1;
    }
    case kShieldSector: {
      const double dx = x - w[0], dy = y - w[1];
      if (dx * dx + dy * dy > static_cast<double>(w[2]) * w[2]) return false;
      if (std::fabs(dx) < 0.00001 && std::fabs(dy) < 0.00001) return true;
      const double a0 = w[3] / 1000.0, a1 = w[4] / 1000.0;
      double beta = std::atan2(-dy, dx);
      if (beta < a0) {
        for (int j = 0; j < 4 && beta < a0; ++j) beta += kTwoPi;
      } else {
        for (int j = 0; j < 4 && beta > a1; ++j) beta -= kTwoPi;
      }
      return beta >= a0 && beta <= a1;
    }
    case kShieldPolygon: {
      const int n = w[0];
      const short* v = w + 1;
      double ty = y;
      if (std::fabs(ty - std::round(ty)) < 0.01) ty -= 0.1;
      bool in = false;
      for (int i = 0, j = n - 1; i < n; j = i++) {
        const double ya = v[2 * j + 1], yb = v[2 * i + 1];
        if (std::fabs(ya - yb) <= 0.001) continue;
        if (ty < std::fmin(ya, yb) || ty > std::fmax(ya, yb)) continue;
        const double xa = v[2 * j], xb = v[2 * i];
        if (xa + (ty - ya) * (xb - xa) / (yb - ya) <= x) in = !in;
      }
      return in;
    }
    default:
      return false;
  }
}

// ---- the region cache ------------------------------------------------------------------------------

inline int used_words(const G_PLAKOR* g) {
  return g->nblank < 0 ? 0 : g->nblank < kStoreWords ? g->nblank : kStoreWords;
}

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

void frame_region(G_PLAKOR* g, int x, int y, int w, int h, real angle) {
  if (g->nfra == 0 || g->iblopt != 0) return;
  qqbl09(g, 1);
  dframe(g, x, y, w, h, g->nfra, angle);
  qqbl09(g, 2);
}

void store_rect(G_PLAKOR* g, int x, int y, int w, int h) {
  qqstrk(g);
  frame_region(g, x, y, w, h, 0);
  const real v[4] = {static_cast<real>(static_cast<double>(x) + g->nx0), static_cast<real>(static_cast<double>(y) + g->ny0),
                     static_cast<real>(static_cast<double>(x) + w - 1 + g->nx0),
                     static_cast<real>(static_cast<double>(y) + h - 1 + g->ny0)};
  qqbl07(g, kShieldRect, v, nullptr, 4);
}

}  // namespace

bool qqbl07(G_PLAKOR* g, int type, const real* v, const real* ys, int n) {
  static constexpr int kLen[5] = {6, 7, 5, 7, 7};
  if (type < 1 || type > 6 || n < 0) return false;
  if (type == 6 && (n > (kStoreWords - 3) / 2 || !ys)) {
    warnin(g, 47);
    return false;
  }
  const int len = type == 6 ? 2 * n + 3 : kLen[type - 1];
  store_changed(g);
  if (g->nblind <= 0) {
    g->nblind = 0;
    g->nblank = 0;
    g->qqbl07.indx = 0;
    g->nblusr = 0;
  }
  if (g->nblank < 0 || g->nblank + len > kStoreWords) {
    warnin(g, 47);
    return false;
  }
  short* w = g->iblank + g->nblank;
  ++g->qqbl07.indx;
  ++g->nblind;
  const int group = g->iblopt >= 0 && g->iblopt <= 5 ? g->iblopt : 0;
  w[0] = static_cast<short>(type * 100 + group * 10);
  w[1] = static_cast<short>(g->qqbl07.indx > 32767 ? 32767 : g->qqbl07.indx);
  if (group == 0) ++g->nblusr;
  if (type == 6) {
    w[2] = static_cast<short>(n);
    for (int i = 0; i < n; ++i) {
      w[3 + 2 * i] = word(v[i]);
      w[4 + 2 * i] = word(ys[i]);
    }
  } else {
    for (int i = 0; i < len - 2; ++i) w[2 + i] = i < n ? word(v[i]) : 0;
  }
  g->nblank += len;
  return true;
}

void qqbl09(G_PLAKOR* g, int mode) {
  qqstrk(g);
  if (mode == 1) {
    g->qqbl09.i2 = g->ibtrf;
    g->qqbl09.i3 = g->igrfit;
    g->ibtrf = 0;
    g->igrfit = 0;
  } else if (mode == 2) {
    g->ibtrf = g->qqbl09.i2;
    g->igrfit = g->qqbl09.i3;
  }
}

int qqbl06(const G_PLAKOR* g, double x, double y) {
  int at = 0;
  for (int r = 0; r < g->nblind; ++r) {
    const int len = record_length(g, at);
    if (len == 0) break;
    if (state_of(g->iblank[at]) == 0 && inside_region(g, at, x, y)) return 3;
    at += len;
  }
  return 2;
}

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

// ---- public routines ----------------------------------------------------------------------------

void shlrec(G_PLAKOR* g, int nx, int ny, int nw, int nh) {
  if (nw < 1 || nh < 1) {
    warni1(g, 2, nw < nh ? nw : nh);
    return;
  }
  store_rect(g, nx, ny, nw, nh);
}

void shlrct(G_PLAKOR* g, int nx, int ny, int nw, int nh, real angle) {
  if (nw < 1 || nh < 1) {
    warni1(g, 2, nw < nh ? nw : nh);
    return;
  }
  if (std::fabs(angle) < 0.001) {
    store_rect(g, nx, ny, nw, nh);
    return;
  }
  ny = jqqyvl(g, ny);
  qqstrk(g);
  frame_region(g, nx, ny, nw, nh, angle);
  const real v[5] = {static_cast<real>(static_cast<double>(nx) + g->nx0), static_cast<real>(static_cast<double>(ny) + g->ny0),
                     static_cast<real>(static_cast<double>(nx) + nw - 1 + g->nx0),
                     static_cast<real>(static_cast<double>(ny) + nh - 1 + g->ny0), qqang2(qqang1(angle)) * 1000};
  qqbl07(g, kShieldRotRect, v, nullptr, 5);
}

void shlres(G_PLAKOR* g, int n) {
  if (n < 1) {
    warni1(g, 2, n);
    return;
  }
  qqstrk(g);
  const int keep = g->nblusr - n;
  int seen = 0;
  remove_regions(g, [&](int code) { return group_of(code) == 0 && ++seen > keep; });
}

void shield(G_PLAKOR* g, const char* cblnk, const char* cmode) {
  const int group = jqqind(g, "MESS+SYMB+BARS+PIE +LEGE", 5, cblnk);
  if (group == 0) return;
  const int option = jqqind(g, "ON  +OFF +VIS +NOVI+DELE+RESE", 6, cmode);
  if (option == 0) return;
  qqstrk(g);
  if (option == 1 || option == 2 || option == 6) g->iblaut[group - 1] = option == 1 ? 1 : 0;
  if (option == 3 || option == 4) {
    store_changed(g);
    int at = 0;
    for (int r = 0; r < g->nblind; ++r) {
      const int len = record_length(g, at);
      if (len == 0) break;
      const int code = g->iblank[at];
      if (group_of(code) == group) g->iblank[at] = static_cast<short>(code - state_of(code) + (option == 4 ? 1 : 0));
      at += len;
    }
  }
  if (option == 5 || option == 6) remove_regions(g, [&](int code) { return group_of(code) == group; });
}

}  // namespace plk
