// The shading patterns and the sorter of the software fill.
#include "core/hatch_fill.hpp"

namespace plk {

namespace {

// Pattern codes of the predefined patterns: angle x 1000 + type x 100 + density x 10 + cross.
constexpr int kPatternCodes[18] = {0,     45150, 150450, 135150, 45450, 45151, 135210, 45451, 30140,
                                   45211, 151,   45310,  70470,  45311, 451,   45210,  100,   550};

}  // namespace

void gksort(const real* v, int n, int* links) {
  if (n <= 0) {
    if (links) links[0] = 0;
    return;
  }
  // Value a comes strictly before value b: ascending, NaN after every number. Equal values (and
  // NaNs among themselves) never come before each other, so the merges below keep input order.
  auto before = [v](int a, int b) {
    const real va = v[a - 1], vb = v[b - 1];
    return va < vb || (va == va && vb != vb);
  };
  // Bottom-up merge sort of the list itself, starting from the input order: n log n
  // comparisons and no storage besides the links.
  for (int i = 1; i < n; ++i) links[i - 1] = i + 1;
  links[n - 1] = 0;
  int head = 1;
  for (long long run = 1;; run *= 2) {
    int p = head, tail = 0, merges = 0;
    head = 0;
    while (p != 0) {
      ++merges;
      int q = p;
      long long psize = 0;
      while (psize < run && q != 0) {
        ++psize;
        q = links[q - 1];
      }
      long long qsize = run;
      while (psize > 0 || (qsize > 0 && q != 0)) {
        int e;
        if (psize > 0 && (qsize == 0 || q == 0 || !before(q, p))) {
          e = p;
          p = links[p - 1];
          --psize;
        } else {
          e = q;
          q = links[q - 1];
          --qsize;
        }
        if (tail != 0)
          links[tail - 1] = e;
        else
          head = e;
        tail = e;
      }
      p = q;
    }
    links[tail - 1] = 0;
    if (merges <= 1) break;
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
      base = density == 0 ? (g->ndev == 221 ? 0.39999 : 0.99999) : 5.0 * density + 1.9999;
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
