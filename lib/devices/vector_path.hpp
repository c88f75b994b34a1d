// The path buffer of the SVG and IPE writers: up to 100 points of the current polyline in device
// coordinates, kept in the state record (qqipe2_*; only one of the two devices is active in a
// plot). A path that goes on after it was written starts again at its last written point. The
// writers format the points themselves; everything here is inline and allocation-free except
// open().
#pragma once
#include <cstdlib>

#include "core/gate.hpp"

namespace plk::vpath {

inline constexpr int kMax = 100;

inline real* xs(G_PLAKOR* g) { return static_cast<real*>(g->qqipe2.xray); }
inline real* ys(G_PLAKOR* g) { return static_cast<real*>(g->qqipe2.yray); }

// Points held, kept within the buffer whatever the record holds.
inline int count(const G_PLAKOR* g) {
  const int n = g->qqipe2.nray;
  return !g->qqipe2.xray || n < 0 ? 0 : n > kMax ? kMax : n;
}

// Allocates the buffer (one block of 200 reals); count and last point 0. False when memory fails.
inline bool open(G_PLAKOR* g) {
  std::free(g->qqipe2.xray);
  real* block = static_cast<real*>(std::malloc(2 * kMax * sizeof(real)));
  g->qqipe2.xray = block;
  g->qqipe2.yray = block ? block + kMax : nullptr;
  g->qqipe2.nray = 0;
  g->qqipe2.xold = 0;
  g->qqipe2.yold = 0;
  return block != nullptr;
}

inline void close(G_PLAKOR* g) {
  std::free(g->qqipe2.xray);
  g->qqipe2.xray = nullptr;
  g->qqipe2.yray = nullptr;
  g->qqipe2.nray = 0;
}

// Appends a point; an empty buffer first takes the last written point. True when the buffer is
// full: the caller writes it and calls restart_from_last().
inline bool append(G_PLAKOR* g, real x, real y) {
  if (!g->qqipe2.xray) return false;
  real* bx = xs(g);
  real* by = ys(g);
  int n = count(g);
  if (n == 0) {
    bx[0] = g->qqipe2.xold;
    by[0] = g->qqipe2.yold;
    n = 1;
  }
  bx[n] = x;
  by[n] = y;
  g->qqipe2.nray = ++n;
  return n == kMax;
}

// The buffer holds only the point (x, y).
inline void restart(G_PLAKOR* g, real x, real y) {
  if (!g->qqipe2.xray) return;
  xs(g)[0] = x;
  ys(g)[0] = y;
  g->qqipe2.nray = 1;
}

// The written buffer goes on from its last point.
inline void restart_from_last(G_PLAKOR* g) {
  const int n = count(g);
  if (n > 0) restart(g, xs(g)[n - 1], ys(g)[n - 1]);
}

// The written buffer is emptied; its last point is kept for a path that goes on without a move.
inline void keep_last(G_PLAKOR* g) {
  const int n = count(g);
  if (n > 0) {
    g->qqipe2.xold = xs(g)[n - 1];
    g->qqipe2.yold = ys(g)[n - 1];
  }
  g->qqipe2.nray = 0;
}

}  // namespace plk::vpath
