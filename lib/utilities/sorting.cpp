// sortr1 and sortr2: Shell sort with the gaps n/2, n/4, ..., 1, in place; jqqcmo.
//
// The order of equal keys is that of the classic formulation, whose insertion passes move an
// element back past every key equal to it: after each pass, equal keys of a chain (the elements
// `gap` apart) stand in the reverse of the order the pass found them in. sortr2 carries a second
// array with the keys, so that order is visible. Moving past equal keys one by one costs a
// quadratic number of moves when many keys are equal; here each pass inserts stably (it stops at
// an equal key) and then reverses every run of equal keys of a chain, which gives the same order
// in linear time per run.
#include "utilities/sorting.hpp"

#include <algorithm>
#include <cmath>

#include "core/messages.hpp"
#include "generated/bodies/numeric.hpp"

namespace plk {

namespace {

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

// One Shell sort of the first m keys (none of them NaN), y moved with x when given.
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
  if (y)
    asc ? shell_sort<true, true>(x, y, m) : shell_sort<false, true>(x, y, m);
  else
    asc ? shell_sort<true, false>(x, y, m) : shell_sort<false, false>(x, y, m);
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
