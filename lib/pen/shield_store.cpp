// Shielded regions: the region store (records of 16-bit words in iblank) and the public routines
// that add, remove and switch regions. Every change of the store clears the region cache of the
// shield test.
#include "pen/shield.hpp"

#include <cmath>

#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "generated/bodies/lines.hpp"
#include "pen/areas.hpp"
#include "pen/pen_path.hpp"
#include "pen/shield_regions.hpp"

namespace plk {

using namespace shield_detail;

namespace {

// Turns a value into a 16-bit word of the store. It is clamped before the rounding as well as
// after, so the rounding gets nothing beyond the 16-bit range: 40000 is stored as 32767.
inline short word(double v) {
  if (!(v == v)) return 0;  // NaN (a bad angle) stores 0
  const int r = nintqq(static_cast<real>(v < -32768 ? -32768 : v > 32767 ? 32767 : v));
  return static_cast<short>(r < -32768 ? -32768 : r > 32767 ? 32767 : r);
}

// Removes the records for which drop(code, number) holds; the store is compacted in place.
template <class Drop>
void remove_regions(G_PLAKOR* g, Drop drop) {
  store_changed(g);
  int at = 0, out = 0, kept = 0, users = 0;
  for (int r = 0; r < g->nblind; ++r) {
    // A length of 0 ends the walk, since the start of the next record cannot be found without it.
    // The records from there on are not copied and so leave the store with the dropped ones.
    const int len = record_length(g, at);
    if (len == 0) break;
    const int code = g->iblank[at];
    // drop is called once per record, in store order; shlres relies on this to count as it goes.
    if (!drop(code, g->iblank[at + 1])) {
      // out never passes at, so the forward copy overwrites no word still to be read. With records
      // of 6, 5 and 6 words and the second dropped, the third moves from word 11 to word 6 and
      // nblank becomes 12.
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

// Switches the records for which pick(code, number) holds off (off) or on.
template <class Pick>
void switch_regions(G_PLAKOR* g, Pick pick, bool off) {
  store_changed(g);
  int at = 0;
  for (int r = 0; r < g->nblind; ++r) {
    const int len = record_length(g, at);
    if (len == 0) break;
    const int code = g->iblank[at];
    // Only the last decimal digit changes: type 1 in group 2 is 120 when active and 121 when off.
    // Switching a region off twice therefore still gives 121.
    if (pick(code, g->iblank[at + 1])) g->iblank[at] = static_cast<short>(code - state_of(code) + (off ? 1 : 0));
    at += len;
  }
}

// Frames the region if a frame is set, but not while iblopt names an automatic group. The qqbl09
// pair puts ibtrf and igrfit to 0 for the frame and restores them afterwards.
void frame_region(G_PLAKOR* g, int x, int y, int w, int h, real angle) {
  if (g->nfra == 0 || g->iblopt != 0) return;
  qqbl09(g, 1);
  dframe(g, x, y, w, h, g->nfra, angle);
  qqbl09(g, 2);
}

// The frame is drawn before the region is stored, otherwise the region would already be active for
// its own frame. The far corner is inclusive: x 100 with w 50 gives 100 to 149, plus the origin.
void store_rect(G_PLAKOR* g, int x, int y, int w, int h) {
  qqstrk(g);
  frame_region(g, x, y, w, h, 0);
  const real v[4] = {static_cast<real>(static_cast<double>(x) + g->nx0), static_cast<real>(static_cast<double>(y) + g->ny0),
                     static_cast<real>(static_cast<double>(x) + w - 1 + g->nx0),
                     static_cast<real>(static_cast<double>(y) + h - 1 + g->ny0)};
  qqbl07(g, kShieldRect, v, nullptr, 4);
}

}  // namespace

int shield_detail::record_length(const G_PLAKOR* g, int at) {
  const int used = g->nblank < kStoreWords ? g->nblank : kStoreWords;
  if (at < 0 || at + 2 > used) return 0;
  static constexpr int kLen[6] = {6, 7, 5, 7, 7, 0};
  const int type = g->iblank[at] / 100;
  int len = 0;
  if (type >= 1 && type <= 5) {
    len = kLen[type - 1];
  } else if (type == 6) {
    // The point count is itself a word of the record, so it must lie within the used words before
    // it is read. Five points make 2 * 5 + 3 = 13 words.
    if (at + 3 > used) return 0;
    const int n = g->iblank[at + 2];
    len = n >= 0 ? 2 * n + 3 : 0;
  }
  return len > 0 && at + len <= used ? len : 0;
}

// Appends one region in the group given by iblopt and returns false when it is not stored. Types
// 1-5 take their values from v; type 6 takes n points, x from v and y from ys.
bool qqbl07(G_PLAKOR* g, int type, const real* v, const real* ys, int n) {
  static constexpr int kLen[5] = {6, 7, 5, 7, 7};
  if (type < 1 || type > 6 || n < 0) return false;
  // The limit is 498 points, which need 999 words. Testing n first also keeps 2 * n + 3 from
  // overflowing.
  if (type == 6 && (n > (kStoreWords - 3) / 2 || !ys)) {
    warnin(g, 47);
    return false;
  }
  const int len = type == 6 ? 2 * n + 3 : kLen[type - 1];
  store_changed(g);
  // Numbering restarts only when the store is empty. Removing some of the regions leaves the
  // numbers of the others unchanged.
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
  // The group must stay a single decimal digit for group_of to read it back; values outside 0 to 5
  // count as group 0, the user's own regions.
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
    // Values that the caller did not supply are stored as 0, so the record still has its full
    // fixed length.
    for (int i = 0; i < len - 2; ++i) w[2 + i] = i < n ? word(v[i]) : 0;
  }
  g->nblank += len;
  return true;
}

// Mode 1 saves and clears the two settings, mode 2 puts them back. There is one place to save
// them, so the calls must come in pairs and must not be nested.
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

// Returns 3 when the point lies in an active region and 2 otherwise. It reads the store itself,
// not the region cache, and stops at the first hit.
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
  // The angle is scaled by 1000 because word() keeps whole numbers only; 0.785 is stored as 785.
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
  // Removes the newest n regions of group 0. With five of them and n = 2, keep is 3 and the fourth
  // and fifth are dropped; if n is at least their number, all of them go. Regions of other groups
  // do not advance seen.
  const int keep = g->nblusr - n;
  int seen = 0;
  remove_regions(g, [&](int code, int) { return group_of(code) == 0 && ++seen > keep; });
}

void shield(G_PLAKOR* g, const char* cblnk, const char* cmode) {
  const int group = jqqind(g, "MESS+SYMB+BARS+PIE +LEGE", 5, cblnk);
  if (group == 0) return;
  const int option = jqqind(g, "ON  +OFF +VIS +NOVI+DELE+RESE", 6, cmode);
  if (option == 0) return;
  qqstrk(g);
  // The position in the keyword list is the group number, so SYMB is group 2 and its switch is
  // iblaut[1], which dsymbl tests. RESE both clears the switch and removes the group's regions
  // below.
  if (option == 1 || option == 2 || option == 6) g->iblaut[group - 1] = option == 1 ? 1 : 0;
  if (option == 3 || option == 4) switch_regions(g, [&](int code, int) { return group_of(code) == group; }, option == 4);
  if (option == 5 || option == 6) remove_regions(g, [&](int code, int) { return group_of(code) == group; });
}

void shlvis(G_PLAKOR* g, int n, const char* cvis) {
  const int option = jqqind(g, "ON  +OFF ", 2, cvis);
  if (option == 0) return;
  qqstrk(g);
  if (g->nblind <= 0) return;
  // Here n = 0 means the regions of all groups, while in shldel it means group 0 only.
  switch_regions(g, [&](int, int number) { return n == 0 || number == n; }, option == 2);
}

void shldel(G_PLAKOR* g, int n) {
  qqstrk(g);
  if (n < 0) {
    warni1(g, 2, n);
    return;
  }
  if (g->nblind <= 0) return;
  remove_regions(g, [&](int code, int number) { return n == 0 ? group_of(code) == 0 : number == n; });
}

int shlind(G_PLAKOR* g) { return g->nblind; }

}  // namespace plk
