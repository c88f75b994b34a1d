// sortr1 and sortr2: the order of a Shell sort with the gaps n/2, n/4, ..., 1, in n log n time; jqqcmo.
//
// The order of equal keys is that of the classic formulation, whose insertion passes move an
// element back past every key equal to it: after each pass, equal keys of a chain (the elements
// `gap` apart) stand in the reverse of the order the pass found them in. sortr2 carries a second
// array with the keys, so that order is visible, and results that callers stored depend on it.
//
// Small arrays are sorted by the passes themselves: each inserts stably (it stops at an equal key)
// and then reverses every run of equal keys of a chain, which gives the classic order in linear
// time per run. The halving gaps make those passes quadratic on some orders, so larger arrays
// take another way to the same order: the keys are sorted once (introsort, n log n), which
// decides everything but the order of equal keys; when there are equal keys, each pass is then
// replayed on the ranks of the keys in linear time (a pass leaves each chain ordered by rank,
// and equal ranks in the reverse of their places): log n passes of linear work.
#include "utilities/sorting.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "core/messages.hpp"
#include "generated/bodies/numeric.hpp"

namespace plk {

namespace {

// Up to this many keys the passes themselves are the faster way.
constexpr int kPassSortMax = 64;

// Moves the elements [lo, hi) whose key is NaN behind the others, each group keeping its order;
// returns where the NaN keys start. Halves, then one rotation: n log n moves, no storage.
int nan_keys_last(real* x, real* y, int lo, int hi) {
  if (hi - lo == 1) return std::isnan(x[lo]) ? lo : hi;
  const int mid = lo + (hi - lo) / 2;
  const int a = nan_keys_last(x, y, lo, mid);
  const int b = nan_keys_last(x, y, mid, hi);
  std::rotate(x + a, x + mid, x + b);
  if (y) std::rotate(y + a, y + mid, y + b);
  return a + (b - mid);
}

// The passes of the Shell sort on the first m keys (none of them NaN), y moved with x when given.
template <bool kAscending, bool kPaired>
void shell_sort(real* x, real* y, int m) {
  auto before = [](real a, real b) { return kAscending ? a < b : a > b; };
  for (int gap = m / 2; gap > 0; gap /= 2) {
    for (int i = gap; i < m; ++i) {
      const real kx = x[i];
      real ky = 0;
      if constexpr (kPaired) ky = y[i];
      int j = i;
      for (; j >= gap && before(kx, x[j - gap]); j -= gap) {
        x[j] = x[j - gap];
        if constexpr (kPaired) y[j] = y[j - gap];
      }
      x[j] = kx;
      if constexpr (kPaired) y[j] = ky;
    }
    // Runs of equal keys along each chain, reversed.
    for (int r = 0; r < gap; ++r) {
      for (int s = r; s < m;) {
        int e = s;
        while (e + gap < m && x[e + gap] == x[s]) e += gap;
        for (int a = s, b = e; a < b; a += gap, b -= gap) {
          std::swap(x[a], x[b]);
          if constexpr (kPaired) std::swap(y[a], y[b]);
        }
        s = e + gap;
      }
    }
  }
}

void pass_sort(real* x, real* y, int m, bool asc) {
  if (y)
    asc ? shell_sort<true, true>(x, y, m) : shell_sort<false, true>(x, y, m);
  else
    asc ? shell_sort<true, false>(x, y, m) : shell_sort<false, false>(x, y, m);
}

struct Keyed {
  real key;
  int from;  // the key's place before the sort
};

// An element during the replay: the rank of its key (0 the first in the sorted order) and its
// place before the sort.
struct Ranked {
  int rank, from;
};

// An element with the chain it is in during a pass.
struct Chained {
  int rank, from, chain;
};

// The working storage of the n log n way: the sorted keys and a copy of an array in one block,
// the arrays of the replay in another, taken only when there are equal keys.
class SortStore {
 public:
  explicit SortStore(int m) : n_(static_cast<std::size_t>(m)) {
    sorted_ = std::malloc(n_ * (sizeof(Keyed) + sizeof(real)));
    if (!sorted_) return;
    keyed = static_cast<Keyed*>(sorted_);
    copy = reinterpret_cast<real*>(keyed + n_);
  }
  ~SortStore() {
    std::free(sorted_);
    std::free(replay_);
  }
  bool ok() const { return sorted_ != nullptr; }
  bool take_replay() {
    replay_ = std::malloc(n_ * (2 * sizeof(Ranked) + sizeof(Chained) + 2 * sizeof(int)));
    if (!replay_) return false;
    cur = static_cast<Ranked*>(replay_);
    next = cur + n_;
    order = reinterpret_cast<Chained*>(next + n_);
    start = reinterpret_cast<int*>(order + n_);
    fill = start + n_;
    return true;
  }

  Keyed* keyed = nullptr;
  real* copy = nullptr;
  Ranked *cur = nullptr, *next = nullptr;
  Chained* order = nullptr;
  int *start = nullptr, *fill = nullptr;  // by rank: its first place in rank order; by chain: its count

 private:
  std::size_t n_;
  void* sorted_ = nullptr;
  void* replay_ = nullptr;
};

// Replays the passes with the gaps m/2, ..., 1 on the ranks: the elements of each chain in the
// order of their ranks, equal ranks in the reverse of their places. ranks ranks occur, start
// holds the first place of each in the order of ranks. Leaves the result in s.cur.
void replay_passes(SortStore& s, int m, int ranks) {
  for (int gap = m / 2; gap > 0; gap /= 2) {
    // All elements by rank, within a rank from the last place to the first (the fill counters
    // start where each rank starts), each with its chain.
    std::copy(s.start, s.start + ranks, s.fill);
    int chain = (m - 1) % gap;
    for (int pos = m - 1; pos >= 0; --pos) {
      const Ranked e = s.cur[pos];
      s.order[s.fill[e.rank]++] = {e.rank, e.from, chain};
      chain = chain == 0 ? gap - 1 : chain - 1;
    }
    // Taken in that order, each element goes to the next free place of its chain.
    std::fill(s.fill, s.fill + gap, 0);
    for (int k = 0; k < m; ++k) {
      const Chained e = s.order[k];
      s.next[e.chain + gap * s.fill[e.chain]++] = {e.rank, e.from};
    }
    std::swap(s.cur, s.next);
  }
}

// The order of the passes for m > kPassSortMax keys (none of them NaN); false when there is no
// memory for it.
bool rank_sort(real* x, real* y, int m, bool asc) {
  // Without a second array only keys that compare equal but differ show their order: 0 and -0.
  if (!y) {
    bool plus = false, minus = false;
    for (int i = 0; i < m; ++i)
      if (x[i] == 0) (std::signbit(x[i]) ? minus : plus) = true;
    if (!(plus && minus)) {
      asc ? std::sort(x, x + m) : std::sort(x, x + m, std::greater<real>());
      return true;
    }
  }
  SortStore s(m);
  if (!s.ok()) return false;
  for (int i = 0; i < m; ++i) s.keyed[i] = {x[i], i};
  auto key_then_place = [asc](const Keyed& a, const Keyed& b) {
    if (a.key != b.key) return asc ? a.key < b.key : a.key > b.key;
    return a.from < b.from;
  };
  std::sort(s.keyed, s.keyed + m, key_then_place);
  bool ties = false;
  for (int k = 1; k < m && !ties; ++k) ties = s.keyed[k].key == s.keyed[k - 1].key;
  if (!ties) {  // distinct keys: every pass ends in the sorted order
    if (y) {
      std::copy(y, y + m, s.copy);
      for (int k = 0; k < m; ++k) y[k] = s.copy[s.keyed[k].from];
    }
    for (int k = 0; k < m; ++k) x[k] = s.keyed[k].key;
    return true;
  }
  if (!s.take_replay()) return false;
  int ranks = 0;
  for (int k = 0; k < m; ++k) {
    if (k == 0 || s.keyed[k].key != s.keyed[k - 1].key) s.start[ranks++] = k;
    s.cur[s.keyed[k].from] = {ranks - 1, s.keyed[k].from};
  }
  replay_passes(s, m, ranks);
  for (real* a : {x, y}) {
    if (!a) continue;
    std::copy(a, a + m, s.copy);
    for (int k = 0; k < m; ++k) a[k] = s.copy[s.cur[k].from];
  }
  return true;
}

// The option's first character: 1 ascending, 0 descending, -1 after warning 2.
int sort_direction(G_PLAKOR* g, const char* copt) {
  const char c = copt ? copt[0] : '\0';
  if (c == 'A' || c == 'a') return 1;
  if (c == 'D' || c == 'd') return 0;
  if (g->nlev == 0) g->nunit = 6;
  warnc1(g, 2, copt ? copt : "");
  return -1;
}

// Sorts x (and y with it when paired): the option first, then the arrays.
void sort_keys(G_PLAKOR* g, real* x, real* y, bool paired, int n, const char* copt) {
  const int asc = sort_direction(g, copt);
  if (asc < 0 || n < 2) return;
  if (!x || (paired && !y)) {
    warnin(g, 2);
    return;
  }
  // A NaN key compares false both ways and would stop every insertion at itself: such keys go
  // to the end, and the rest is sorted as usual.
  int m = n;
  for (int i = 0; i < n; ++i)
    if (std::isnan(x[i])) {
      m = nan_keys_last(x, y, 0, n);
      break;
    }
  if (m <= kPassSortMax || !rank_sort(x, y, m, asc == 1)) pass_sort(x, y, m, asc == 1);
}

}  // namespace

void sortr1(G_PLAKOR* g, real* x, int n, const char* copt) { sort_keys(g, x, nullptr, false, n, copt); }

void sortr2(G_PLAKOR* g, real* x, real* y, int n, const char* copt) { sort_keys(g, x, y, true, n, copt); }

int jqqcmo(G_PLAKOR* g, const real* x, int n) {
  if (!x || n < 2) return 0;
  const bool up = x[n - 1] > x[0];
  for (int i = 0; i + 1 < n; ++i)
    if (!(up ? x[i] < x[i + 1] : x[i] > x[i + 1])) {
      qqerror(g, 124, "Arrays must be monoton");
      return 1;
    }
  return 0;
}

}  // namespace plk
