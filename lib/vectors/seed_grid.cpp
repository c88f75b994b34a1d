// The streamline seed grid: cell lists of stored points for the distance test and the queue of
// registered lines. Cell counts are computed in 64 bits and capped, so no spacing can overflow
// them; every allocation is checked and a failure is reported, never a crash.
#include "vectors/seed_grid.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace plk {

namespace {

// A growing array whose count and capacity are in points, not doubles. All zero bytes make a valid
// empty cell, which is how calloc sets it up.
struct SeedCell {
  double* pts;  // x, y (and z) point after point
  int count, capacity;
};

// Owns pts, which becomes null once the queue has moved past the line.
struct SeedLine {
  real* pts;  // x values, then y values, then z values, nf + nb each
  int nf, nb;
};

// The lines array doubles as the queue: the entry at queue is the one being worked on, and those
// after it are waiting. Entries are not removed, so nlines just grows, and the points of finished
// lines stay in the cells for the distance test.
struct SeedGrid {
  SeedBox box;
  double d;
  int dim;
  int nx, ny, nz;
  int nlines, capacity;
  int queue;  // -1 until a line becomes the queue position
  SeedCell* cells;
  SeedLine* lines;
  bool lost;
};

SeedGrid* grid_of(G_PLAKOR* g) { return static_cast<SeedGrid*>(g->pseedg); }

constexpr int kLineStep = 100;

// int((upper - lower) / d + 1.5) in 64 bits; 0 when it is not a usable count.
long long cell_count(double lower, double upper, double d) {
  // The extra 1.5 makes the cells reach at least half a cell beyond the upper bound, so a point on
  // that bound still has a cell. An extent of 10 with d = 3 gives 4.83, hence 4 cells reaching to
  // 12.
  const double c = (upper - lower) / d + 1.5;
  if (!(c >= 1) || c > static_cast<double>(kMaxSeedCells)) return 0;
  return static_cast<long long>(c);
}

// The cell index of v truncated towards zero, or -1 when it is not below n (or not a number).
int cell_index(double v, double lower, double d, int n) {
  const double t = (v - lower) / d;
  // Values less than one cell below the lower bound fall into cell 0: t = -0.4 truncates to 0. The
  // range is tested before the cast because converting an out-of-range double to int is undefined.
  if (!(t > -1.0) || !(t < static_cast<double>(n))) return -1;
  return static_cast<int>(t);
}

bool cell_of(const SeedGrid* s, double x, double y, double z, int* ix, int* iy, int* iz) {
  *ix = cell_index(x, s->box.x0, s->d, s->nx);
  *iy = cell_index(y, s->box.y0, s->d, s->ny);
  *iz = s->dim == 3 ? cell_index(z, s->box.z0, s->d, s->nz) : 0;
  return *ix >= 0 && *iy >= 0 && *iz >= 0;
}

// z runs fastest, then y, then x. With ny = 4 and nz = 3, cell (1, 2, 1) is entry (1 x 4 + 2) x 3
// + 1 = 19. The indexes must already be in range.
std::size_t entry(const SeedGrid* s, int ix, int iy, int iz) {
  return (static_cast<std::size_t>(ix) * static_cast<std::size_t>(s->ny) + static_cast<std::size_t>(iy)) *
             static_cast<std::size_t>(s->nz) +
         static_cast<std::size_t>(iz);
}

// The capacity starts at 8 points and doubles. If realloc fails, the old block and counts are
// untouched, so the cell stays usable without the new point.
bool append_point(SeedCell* c, int dim, double x, double y, double z) {
  if (c->count == c->capacity) {
    const int grown = c->capacity == 0 ? 8 : c->capacity * 2;
    void* p = std::realloc(c->pts, sizeof(double) * static_cast<std::size_t>(dim) * static_cast<std::size_t>(grown));
    if (!p) return false;
    c->pts = static_cast<double*>(p);
    c->capacity = grown;
  }
  double* q = c->pts + static_cast<std::size_t>(c->count) * static_cast<std::size_t>(dim);
  q[0] = x;
  q[1] = y;
  if (dim == 3) q[2] = z;
  ++c->count;
  return true;
}

}  // namespace

// Any grid already in pseedg must be freed beforehand, because the pointer is cleared here without
// releasing it.
bool qqseed1_create(G_PLAKOR* g, const SeedBox& box, double d, int dimension) {
  g->pseedg = nullptr;
  if (!(d > 0) || (dimension != 2 && dimension != 3)) return false;
  const long long nx = cell_count(box.x0, box.x1, d), ny = cell_count(box.y0, box.y1, d);
  const long long nz = dimension == 3 ? cell_count(box.z0, box.z1, d) : 1;
  if (nx == 0 || ny == 0 || nz == 0) return false;
  // Dividing the cap first means each product is tested before it is relied on, and ncells stays
  // within kMaxSeedCells.
  if (nx > kMaxSeedCells / ny || nx * ny > kMaxSeedCells / nz) return false;
  const std::size_t ncells = static_cast<std::size_t>(nx * ny * nz);
  SeedGrid* s = static_cast<SeedGrid*>(std::calloc(1, sizeof(SeedGrid)));
  if (!s) return false;
  s->cells = static_cast<SeedCell*>(std::calloc(ncells, sizeof(SeedCell)));
  s->lines = static_cast<SeedLine*>(std::calloc(kLineStep, sizeof(SeedLine)));
  if (!s->cells || !s->lines) {
    std::free(s->cells);
    std::free(s->lines);
    std::free(s);
    return false;
  }
  s->box = box;
  s->d = d;
  s->dim = dimension;
  s->nx = static_cast<int>(nx);
  s->ny = static_cast<int>(ny);
  s->nz = static_cast<int>(nz);
  s->capacity = kLineStep;
  s->queue = -1;
  g->pseedg = s;
  return true;
}

// Lines already passed by the queue have null pts, which free accepts. The lost flag is read
// before its owner is released.
bool qqseed1_free(G_PLAKOR* g) {
  SeedGrid* s = grid_of(g);
  if (!s) return false;
  const std::size_t ncells = static_cast<std::size_t>(s->nx) * static_cast<std::size_t>(s->ny) *
                             static_cast<std::size_t>(s->nz);
  for (std::size_t i = 0; i < ncells; ++i) std::free(s->cells[i].pts);
  for (int i = 0; i < s->nlines; ++i) std::free(s->lines[i].pts);
  const bool lost = s->lost;
  std::free(s->cells);
  std::free(s->lines);
  std::free(s);
  g->pseedg = nullptr;
  return lost;
}

bool qqseed2(G_PLAKOR* g, real* x, real* y, real* z, int* nf, int* nb) {
  SeedGrid* s = grid_of(g);
  if (!s || s->nlines == 0) return false;
  if (s->queue >= 0 && s->queue < s->nlines) {
    std::free(s->lines[s->queue].pts);
    s->lines[s->queue].pts = nullptr;
  }
  if (s->queue + 1 >= s->nlines) {
    s->queue = s->nlines;  // past the end: every copy is freed
    return false;
  }
  const SeedLine& l = s->lines[++s->queue];
  const std::size_t n = static_cast<std::size_t>(l.nf) + static_cast<std::size_t>(l.nb);
  std::memcpy(x, l.pts, n * sizeof(real));
  std::memcpy(y, l.pts + n, n * sizeof(real));
  if (s->dim == 3 && z) std::memcpy(z, l.pts + 2 * n, n * sizeof(real));
  *nf = l.nf;
  *nb = l.nb;
  return true;
}

// Compares squared distances, and strictly: a stored point exactly d x factor away does not block.
// Without a grid every point is refused.
bool qqseed3(G_PLAKOR* g, double x, double y, double z, double factor) {
  const SeedGrid* s = grid_of(g);
  if (!s) return true;
  const SeedBox& b = s->box;
  // A point on the border is inside; NaN fails every comparison and is outside.
  if (!(x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1)) return true;
  if (s->dim == 3 && !(z >= b.z0 && z <= b.z1)) return true;
  int ix, iy, iz;
  if (!cell_of(s, x, y, z, &ix, &iy, &iz)) return true;
  const double limit = s->d * factor, limit2 = limit * limit;
  const int dz = s->dim == 3 ? 1 : 0;
  // Cells are d wide, so a point closer than d is at most one cell away on each axis. This search
  // is therefore complete for factors up to 1; a larger factor could reach beyond these
  // neighbours.
  for (int i = ix - 1; i <= ix + 1; ++i) {
    if (i < 0 || i >= s->nx) continue;
    for (int j = iy - 1; j <= iy + 1; ++j) {
      if (j < 0 || j >= s->ny) continue;
      for (int k = iz - dz; k <= iz + dz; ++k) {
        if (k < 0 || k >= s->nz) continue;
        const SeedCell& c = s->cells[entry(s, i, j, k)];
        for (int p = 0; p < c.count; ++p) {
          const double* q = c.pts + static_cast<std::size_t>(p) * static_cast<std::size_t>(s->dim);
          const double ex = q[0] - x, ey = q[1] - y, ez = s->dim == 3 ? q[2] - z : 0.0;
          if (ex * ex + ey * ey + ez * ez < limit2) return true;
        }
      }
    }
  }
  return false;
}

// Expects nf + nb values in each array and copies them, so the caller may reuse its buffers. The
// line is registered before its points enter the cells; a point that finds no memory there sets
// lost, and the result is still true.
bool qqseed4(G_PLAKOR* g, const real* x, const real* y, const real* z, int nf, int nb, bool later) {
  SeedGrid* s = grid_of(g);
  if (!s) return false;
  if (nf < 0 || nb < 0) return false;
  const std::size_t n = static_cast<std::size_t>(nf) + static_cast<std::size_t>(nb);
  if (n == 0) return true;
  // The new block goes through p first, so a failed realloc leaves the existing list intact.
  if (s->nlines == s->capacity) {
    void* p = std::realloc(s->lines, sizeof(SeedLine) * (static_cast<std::size_t>(s->capacity) + kLineStep));
    if (!p) return false;
    s->lines = static_cast<SeedLine*>(p);
    s->capacity += kLineStep;
  }
  const std::size_t arrays = s->dim == 3 ? 3 : 2;
  real* copy = static_cast<real*>(std::malloc(arrays * n * sizeof(real)));
  if (!copy) return false;
  std::memcpy(copy, x, n * sizeof(real));
  std::memcpy(copy + n, y, n * sizeof(real));
  if (arrays == 3) std::memcpy(copy + 2 * n, z, n * sizeof(real));
  s->lines[s->nlines] = {copy, nf, nb};
  // The next qqseed2 call continues after this line, passing over any earlier lines still waiting.
  if (!later) s->queue = s->nlines;
  ++s->nlines;
  for (std::size_t i = 0; i < n; ++i) {
    const double pz = arrays == 3 ? static_cast<double>(z[i]) : 0.0;
    int ix, iy, iz;
    // Points outside the cells stay in the line's copy but take no part in the distance test, and
    // they do not count as lost.
    if (!cell_of(s, x[i], y[i], pz, &ix, &iy, &iz)) continue;
    if (!append_point(&s->cells[entry(s, ix, iy, iz)], s->dim, x[i], y[i], pz)) s->lost = true;
  }
  return true;
}

}  // namespace plk
