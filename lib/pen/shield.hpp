// Shielded regions: a store of 16-bit records in the state record, and the shield test that cuts
// every pen-path segment at the region borders and draws only the pieces outside active regions.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Region types of the store.
enum ShieldType { kShieldRect = 1, kShieldRotRect, kShieldCircle, kShieldEllipse, kShieldSector, kShieldPolygon };

// Appends a region of type t: for types 1-5 the n values of v (rounded), for a polygon the n
// points (v, ys). Warning 47 when the store is full. False when the region was not stored.
bool qqbl07(G_PLAKOR* g, int type, const real* v, const real* ys, int n);

// Flushes the pen path; mode 1 saves ibtrf and igrfit and clears them, mode 2 restores them.
void qqbl09(G_PLAKOR* g, int mode);

// Draws the segment from (x0, y0), where the device pen stands, to (x1, y1) outside every active
// region.
void qqbl01(G_PLAKOR* g, real x0, real y0, real x1, real y1);

// 3 when the point lies inside an active region, else 2: the device pen code of a piece.
int qqbl06(const G_PLAKOR* g, double x, double y);

// Drops the shield test's region cache when the store no longer holds what the cache was built
// from (a store written directly); qqstrk calls it before a path is drawn.
void shield_store_check(G_PLAKOR* g);

// The most cut points one segment collects.
constexpr int kShieldCuts = 304;

}  // namespace plk
