// The seed grid of the evenly spaced streamline seeding: square (cubic) cells of the separation d
// over the field's domain, each listing the streamline points that fall into it, and the list of
// registered streamlines that the seeding works through as a queue. It hangs from pseedg only
// during one seeding call.
#pragma once
#include "core/gate.hpp"

namespace plk {

struct SeedBox {
  double x0, x1, y0, y1, z0, z1;  // lower and upper bound per axis (z unused in two dimensions)
};

// The most cells a seed grid may have: a separation too small for its domain refuses the grid
// (the caller gives warning 53) instead of overflowing the counts or exhausting memory.
constexpr long long kMaxSeedCells = 1LL << 22;

// Creates the grid of cell size d over the box in dimension 2 or 3 and stores it in pseedg;
// false (nothing created) when memory fails or the cell count exceeds kMaxSeedCells.
bool qqseed1_create(G_PLAKOR* g, const SeedBox& box, double d, int dimension);
// Frees the grid with every cell list and line copy; true when points were lost for lack of memory.
bool qqseed1_free(G_PLAKOR* g);
// Moves the queue on: frees the line at the queue position and copies the next registered line
// into x, y (and z in three dimensions) with its counts; false when no line follows.
bool qqseed2(G_PLAKOR* g, real* x, real* y, real* z, int* nf, int* nb);
// True when a streamline point may not lie at (x, y, z): outside the box, or closer than
// d x factor to a stored point.
bool qqseed3(G_PLAKOR* g, double x, double y, double z, double factor);
// Registers a streamline of nf + nb points; later false makes it the queue position. False when
// it cannot be registered (a line of no points is not registered and gives true).
bool qqseed4(G_PLAKOR* g, const real* x, const real* y, const real* z, int nf, int nb, bool later);

}  // namespace plk
