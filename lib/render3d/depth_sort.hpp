// The depth-sort buffer of three-dimensional output on vector devices (pdsort): the projected
// polygons of shaded objects are collected with their mean depth and drawn farthest first, each
// as a fan of flat triangles with its outline (the painter's method).
//
// Every polygon lives in one growing arena of floats (the count as n + 0.5, then n pairs of plot
// positions), so storing allocates nothing per polygon; the per-polygon arrays grow together by
// kDepthSortStep entries.
#pragma once
#include <cstdint>

#include "core/gate.hpp"

namespace plk {

inline constexpr int kDepthSortStep = 10000;  // first capacity and growth of the arrays
inline constexpr int kDepthSortPoints = 12;   // points that qqsget gives back at most

struct DepthSortBuffer {
  std::int64_t* start;   // per polygon: its block's first float in the arena
  std::int32_t* order;   // the polygon numbers in ascending (key, number) after sorting
  std::int32_t* fillclr; // fill colour value per polygon
  std::int32_t* outln;   // outline value per polygon (an edge number or a colour value)
  double* keys;          // mean depth per polygon
  std::int32_t ncap;     // capacity of the arrays
  std::int32_t npoly;    // polygons stored
  float* arena;          // the polygon blocks one after another
  std::int64_t nused, nroom;  // floats used and allocated in the arena
  bool warned;           // warning 53 given for a polygon that could not be stored
};

inline DepthSortBuffer* depth_sort_buffer(const G_PLAKOR* g) { return static_cast<DepthSortBuffer*>(g->pdsort); }

// Mode 0 makes the buffer for `capacity` polygons (0: kDepthSortStep), *status 1 without memory;
// 1 frees it; 2 sorts it; 3 gives the number of stored polygons in *status. Other modes: nothing.
void qqsini(G_PLAKOR* g, int mode, int capacity, int* status);
// Stores a polygon of n plot positions with its key, fill colour and outline value: *status 0;
// 1 without memory; 2 without buffer or points, with a NaN key or a position not finite.
// Polygons not stored are missing from the picture.
void qqsput(G_PLAKOR* g, const double* xs, const double* ys, int n, double key, int colour, int outline, int* status);
// The polygon at position i of the sorted order, 0 the farthest: at most kDepthSortPoints points
// into xs, ys, its colour and outline value; *n 0 for i outside the stored polygons.
void qqsget(const G_PLAKOR* g, double* xs, double* ys, int i, int* colour, int* outline, int* n);
// Sorts `order` so that the pairs (keys[order[i]], order[i]) ascend; keys are finite.
void qquick(const double* keys, std::int32_t* order, int count);

// Mode 0 starts depth sorting (a buffer for n polygons, kDepthSortStep when n is 0, while idbfmd
// is 1; warning 53 and status 1 when it cannot be had) and sets idbfop; any other mode draws the
// stored polygons farthest first, frees the buffer and clears idbfop. Status 0 on success.
void qqzdbf(G_PLAKOR* g, int mode, int n, int* status);

}  // namespace plk
