// The depth-sort buffer and the painter's drawing of its polygons (see depth_sort.hpp).
#include "render3d/depth_sort.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/messages.hpp"
#include "dispatch/dispatch.hpp"
#include "pen/areas.hpp"
#include "pen/hatch_fill.hpp"
#include "pen/pen_path.hpp"
#include "render3d/shaded_fills.hpp"

namespace plk {

namespace {

// The arena holds at most 2^30 floats (4 GiB); the arrays at most this many polygons.
constexpr std::int64_t kMaxArenaFloats = std::int64_t{1} << 30;
constexpr std::int64_t kMaxPolygons = std::numeric_limits<std::int32_t>::max() - kDepthSortStep;

// Resizes one array to n entries; false (the array unchanged) without memory.
template <typename T>
bool resize(T** p, std::int64_t n) {
  void* q = std::realloc(*p, static_cast<std::size_t>(n) * sizeof(T));
  if (!q) return false;
  *p = static_cast<T*>(q);
  return true;
}

// All five arrays to n entries. When one fails the capacity stays, and so the arrays already
// enlarged hold the old entries all the same.
bool resize_arrays(DepthSortBuffer* s, std::int64_t n) {
  if (n > kMaxPolygons) return false;
  if (!resize(&s->start, n) || !resize(&s->order, n) || !resize(&s->fillclr, n) || !resize(&s->outln, n) ||
      !resize(&s->keys, n))
    return false;
  s->ncap = static_cast<std::int32_t>(n);
  return true;
}

// Room for `more` floats in the arena, doubling it (so storing costs amortised constant time).
bool arena_room(DepthSortBuffer* s, std::int64_t more) {
  const std::int64_t need = s->nused + more;
  if (need <= s->nroom) return true;
  if (need > kMaxArenaFloats) return false;
  const std::int64_t room = std::min(std::max({need, 2 * s->nroom, std::int64_t{1} << 16}), kMaxArenaFloats);
  if (!resize(&s->arena, room)) return false;
  s->nroom = room;
  return true;
}

void free_buffer(G_PLAKOR* g) {
  DepthSortBuffer* s = depth_sort_buffer(g);
  if (!s) return;
  std::free(s->start);
  std::free(s->order);
  std::free(s->fillclr);
  std::free(s->outln);
  std::free(s->keys);
  std::free(s->arena);
  std::free(s);
  g->pdsort = nullptr;
}

// Draws the stored polygons from the farthest to the nearest: each a fan of flat triangles, then
// its outline when the mesh mode asks for one.
void draw_sorted(G_PLAKOR* g) {
  int count = 0;
  qqsini(g, 2, 0, &count);
  qqsini(g, 3, 0, &count);
  qqstrk(g);
  if (g->ishmsh >= 3) return;
  double xs[kDepthSortPoints], ys[kDepthSortPoints];
  for (int i = 0; i < count; ++i) {
    int fill = 0, outline = 0, n = 0;
    qqsget(g, xs, ys, i, &fill, &outline, &n);
    for (int k = 2; k < n; ++k) {
      const real tx[3] = {real(xs[0]), real(xs[k - 1]), real(xs[k])}, ty[3] = {real(ys[0]), real(ys[k - 1]), real(ys[k])};
      qqftri(g, tx, ty, fill);
    }
    if (n < 3 || (g->ishmsh != 1 && g->ishmsh != 2)) continue;
    if (g->icon3d != 0) {
      if (outline < 1 || outline > n) continue;
      qqsclr(g, g->icmesh);
      strtqq(g, real(xs[outline - 1]), real(ys[outline - 1]));
      connqq(g, real(xs[outline % n]), real(ys[outline % n]));
    } else {
      real px[kDepthSortPoints], py[kDepthSortPoints];
      for (int k = 0; k < n; ++k) px[k] = real(xs[k]), py[k] = real(ys[k]);
      qqsclr(g, outline);
      arealx(g, px, py, n);
    }
    qqstrk(g);
  }
}

}  // namespace

void qquick(const double* keys, std::int32_t* order, int count) {
  // The pairs (key, number) are all different, so the ascending order is unique; introsort keeps
  // it O(n log n) whatever the keys.
  std::sort(order, order + count, [keys](std::int32_t a, std::int32_t b) {
    return keys[a] < keys[b] || (keys[a] == keys[b] && a < b);
  });
}

void qqsini(G_PLAKOR* g, int mode, int capacity, int* status) {
  DepthSortBuffer* s = depth_sort_buffer(g);
  switch (mode) {
    case 0: {
      *status = 0;
      free_buffer(g);
      s = static_cast<DepthSortBuffer*>(std::calloc(1, sizeof(DepthSortBuffer)));
      if (!s) {
        *status = 1;
        return;
      }
      g->pdsort = s;
      if (!resize_arrays(s, capacity > 0 ? capacity : kDepthSortStep)) {
        free_buffer(g);
        *status = 1;
      }
      return;
    }
    case 1:
      free_buffer(g);
      return;
    case 2:
      if (!s) return;
      for (std::int32_t i = 0; i < s->npoly; ++i) s->order[i] = i;
      if (s->npoly >= 2) qquick(s->keys, s->order, s->npoly);
      return;
    case 3:
      *status = s ? s->npoly : 0;
      return;
    default:
      return;
  }
}

void qqsput(G_PLAKOR* g, const double* xs, const double* ys, int n, double key, int colour, int outline, int* status) {
  *status = 2;
  DepthSortBuffer* s = depth_sort_buffer(g);
  if (!s || n < 1 || std::isnan(key)) return;
  for (int k = 0; k < n; ++k)
    if (!std::isfinite(xs[k]) || !std::isfinite(ys[k])) return;
  *status = 1;
  if (s->npoly == s->ncap && !resize_arrays(s, std::int64_t{s->ncap} + kDepthSortStep)) return;
  if (!arena_room(s, 1 + 2 * std::int64_t{n})) return;
  float* block = s->arena + s->nused;
  block[0] = static_cast<float>(n) + 0.5f;
  for (int k = 0; k < n; ++k) {
    block[1 + 2 * k] = static_cast<float>(xs[k]);
    block[2 + 2 * k] = static_cast<float>(ys[k]);
  }
  const std::int32_t i = s->npoly++;
  s->start[i] = s->nused;
  s->keys[i] = key;
  s->fillclr[i] = colour;
  s->outln[i] = outline;
  s->nused += 1 + 2 * std::int64_t{n};
  *status = 0;
}

void qqsget(const G_PLAKOR* g, double* xs, double* ys, int i, int* colour, int* outline, int* n) {
  *n = 0;
  const DepthSortBuffer* s = depth_sort_buffer(g);
  if (!s || i < 0 || i >= s->npoly) return;
  // Farthest first: the sorted order read from its end.
  const std::int32_t p = s->order[s->npoly - 1 - i];
  const float* block = s->arena + s->start[p];
  const int count = std::min(static_cast<int>(block[0]), kDepthSortPoints);
  for (int k = 0; k < count; ++k) {
    xs[k] = block[1 + 2 * k];
    ys[k] = block[2 + 2 * k];
  }
  *colour = s->fillclr[p];
  *outline = s->outln[p];
  *n = count;
}

void qqzdbf(G_PLAKOR* g, int mode, int n, int* status) {
  *status = 0;
  if (mode == 0) {
    if (g->idbfmd == 1) {
      qqsini(g, 0, n, status);
      if (*status != 0) warnin(g, 53);
    }
    g->idbfop = 1;
    return;
  }
  if (g->idbfmd == 0) {
    qqsini(g, 1, 0, status);
    g->idbfop = 0;
    return;
  }
  const int colour = g->ncolr, pattern = g->nshd;
  // Drawn outside the bracket, so that the fills reach the device; solid, whatever pattern the
  // objects that stored them left selected.
  g->idbfop = 0;
  if (g->pdsort) {
    if (pattern != 16) qqshdpat(g, 16);
    draw_sorted(g);
    if (pattern != 16) qqshdpat(g, pattern);
  }
  qqsini(g, 1, 0, status);
  *status = 0;
  qqsclr(g, colour);
}

}  // namespace plk
