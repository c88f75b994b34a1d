// The shading patterns and the sorter of the software fill.
#include "pen/hatch_fill.hpp"

#include "devices/device_table.hpp"
#include "pen/clip.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace plk {

namespace {

// Pattern codes of the predefined patterns: angle x 1000 + type x 100 + density x 10 + cross.
constexpr int kPatternCodes[18] = {0,     45150, 150450, 135150, 45450, 45151, 135210, 45451, 30140,
                                   45211, 151,   45310,  70470,  45311, 451,   45210,  100,   550};

// Value a comes strictly before value b: ascending, NaN after every number. Equal values (and
// NaNs among themselves) never come before each other.
inline bool value_before(real a, real b) { return a < b || (a == a && b != b); }

// The sort in a copy of the values beside their numbers: the array sort reads memory in order,
// where following the links of 10^7 values in their sorted order misses the cache at every step.
// False when there is no memory for the copy.
bool sort_copy(const real* v, int n, int* links) {
  struct Item {
    real value;
    int number;
  };
  Item* items = static_cast<Item*>(std::malloc(sizeof(Item) * static_cast<std::size_t>(n)));
  if (!items) return false;
  for (int i = 0; i < n; ++i) items[i] = {v[i], i + 1};
  std::stable_sort(items, items + n, [](const Item& a, const Item& b) { return value_before(a.value, b.value); });
  links[n] = items[0].number;
  for (int k = 0; k + 1 < n; ++k) links[items[k].number - 1] = items[k + 1].number;
  links[items[n - 1].number - 1] = 0;
  std::free(items);
  return true;
}

}  // namespace

ScanBand visible_scan_band(const G_PLAKOR* g, bool relative, double s, double c) {
  if (g->igrfit == 1 || g->ibtrf == 1) return {};
  double xmin, ymin, xmax, ymax;
  clip_box(g, &xmin, &ymin, &xmax, &ymax);
  if (relative) {
    xmin -= g->nx0, xmax -= g->nx0;
    ymin -= g->ny0, ymax -= g->ny0;
  }
  const double ys[4] = {s * xmin + c * ymin, s * xmax + c * ymin, s * xmax + c * ymax, s * xmin + c * ymax};
  const double slack = std::fabs(static_cast<double>(g->xoff)) + 1;  // a shifted pen, the clip tolerance
  ScanBand band{*std::min_element(ys, ys + 4) - slack, *std::max_element(ys, ys + 4) + slack};
  if (!(band.lo <= band.hi)) return {};  // a window that is no number: every line
  return band;
}

void gksort(const real* v, int n, int* links) {
  if (n <= 0) {
    if (links) links[0] = 0;
    return;
  }
  if (!sort_copy(v, n, links)) gksort_links(v, n, links);
}

void gksort_links(const real* v, int n, int* links) {
  if (n <= 0) {
    if (links) links[0] = 0;
    return;
  }
  auto before = [v](int a, int b) { return value_before(v[a - 1], v[b - 1]); };
  auto equal = [&before](int a, int b) { return !before(a, b) && !before(b, a); };
  // A natural merge sort of the list itself: the input is cut into its runs and neighbouring
  // runs are merged until one is left. A run ascends, or descends (then it is linked the other
  // way round, each stretch of equal values keeping its order), as the halves of a closed
  // outline do. Any input takes at most n log n steps.
  int head = 0, tail = 0;
  for (int i = 1; i <= n;) {
    int j = i;  // past the equal values at the start
    while (j < n && equal(j + 1, j)) ++j;
    int first, last, end;
    if (j < n && before(j + 1, j)) {  // descending: the groups of equal values in reverse
      int group = i, prev = 0;
      last = 0;
      for (;;) {
        int k = group;
        while (k < n && equal(k + 1, k)) {
          links[k - 1] = k + 1;
          ++k;
        }
        links[k - 1] = prev;  // the larger values of the group before come after this group
        if (prev == 0) last = k;
        prev = group;
        if (k < n && before(k + 1, k)) {
          group = k + 1;
          continue;
        }
        end = k;
        break;
      }
      first = prev;
    } else {
      int k = i;
      while (k < n && !before(k + 1, k)) {
        links[k - 1] = k + 1;
        ++k;
      }
      links[k - 1] = 0;
      first = i;
      last = k;
      end = k;
    }
    if (tail != 0)
      links[tail - 1] = first;
    else
      head = first;
    tail = last;
    i = end + 1;
  }
  // Merge passes: each takes two neighbouring runs (a run ends where the next value comes
  // before it) and merges them, until a pass finds a single run.
  for (;;) {
    int p = head, out_tail = 0, merges = 0;
    head = 0;
    while (p != 0) {
      int a_end = p;  // the last element of the first run
      while (links[a_end - 1] != 0 && !before(links[a_end - 1], a_end)) a_end = links[a_end - 1];
      int q = links[a_end - 1];
      links[a_end - 1] = 0;
      int rest = 0;
      if (q != 0) {
        int b_end = q;
        while (links[b_end - 1] != 0 && !before(links[b_end - 1], b_end)) b_end = links[b_end - 1];
        rest = links[b_end - 1];
        links[b_end - 1] = 0;
        ++merges;
      }
      while (p != 0 || q != 0) {  // the two runs merged, the first one's value first on ties
        int e;
        if (p != 0 && (q == 0 || !before(q, p))) {
          e = p;
          p = links[p - 1];
        } else {
          e = q;
          q = links[q - 1];
        }
        if (out_tail != 0)
          links[out_tail - 1] = e;
        else
          head = e;
        out_tail = e;
      }
      links[out_tail - 1] = 0;
      p = rest;
    }
    if (merges == 0) break;
  }
  links[n] = head;
}

void qqmypat(G_PLAKOR* g, int angle, int type, int density, int cross) {
  g->iangsh = angle;
  g->icrosh = cross;
  g->itypsh = type;
  g->idensh = density;
  g->nshd = angle * 1000 + type * 100 + density * 10 + cross;
  double base;
  switch (type) {
    case 2:
      base = 20;
      g->ndrawl = 2;
      g->nskipl = density;
      break;
    case 3:
      base = 15;
      g->ndrawl = 3;
      g->nskipl = density;
      break;
    case 4:
      base = 1;
      g->ndrawl = 8;
      g->nskipl = 5 * density + 4;
      break;
    default:
      base = density == 0 ? device_row(g->ndev).hatch_step : 5.0 * density + 1.9999;
      break;
  }
  g->ydifsh = static_cast<real>(base * g->xshdfc / g->xfcuni);
}

void qqshdpat(G_PLAKOR* g, int n) {
  const int code = n >= 0 && n < 18 ? kPatternCodes[n] : n;
  qqmypat(g, code / 1000, (code % 1000) / 100, (code % 100) / 10, code % 10);
  g->nshd = n;
}

void hatch_group_step(G_PLAKOR* g) {
  if (g->iskip == 1) {
    if (++g->nskrec == g->nskipl) {
      g->nskrec = 0;
      g->iskip = 0;
    }
  } else if (++g->ndrrec == g->ndrawl) {
    g->ndrrec = 0;
    g->iskip = 1;
  }
}

}  // namespace plk
