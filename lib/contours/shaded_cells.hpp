// The cell method of the shaded contours: every grid cell classified by the bands of its four
// corners and filled part by part. A cell in one band is filled whole; a cell in two bands is
// split along the level through the four triangles at its centre; a cell in more bands is cut
// into small pieces, each filled in the band of its interpolated value. A cell with a corner
// value that is not finite is missing and stays empty.
//
// The drawing goes to a painter (a template parameter, so no indirect call per cell):
//   p.to_plot(x, y, &px, &py)         user to plot coordinates
//   p.rect(x1, y1, x2, y2, colour)    a rectangle between two user points
//   p.poly(px, py, n, colour)         a polygon of n <= 8 plot points
//   p.plain()                         true when plot coordinates follow the user coordinates axis
//                                     by axis (no map projection, no plane of the 3-D box)
//   p.opaque()                        true when a fill covers what lies beneath it, seams
//                                     included (then a two-band cell may be painted over a box)
//   p.overlay(px, py, n, colour)      a polygon painted after the rectangle just given to p.rect
//   p.skip_cell(x, y)                 true for a cell (four user corners) that is not drawn
//   p.outside(x0, y0, x1, y1)         true when the plot box between the two points cannot be seen
//                                     (pieces there are not computed: a huge cell costs only what
//                                     shows of it)
//   p.window(&x0, &y0, &x1, &y1)      true with the box that lines are clipped to (plot coordinates
//                                     as the points); false when there is no such box
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#include "contours/bands.hpp"
#include "core/gate.hpp"

namespace plk::contours {

// The pieces of a cell in two bands. The corners are named A, B, C, D counter-clockwise from a
// corner A of the lower band followed by a corner B of the upper band; c is the centre. A pair
// of names is the crossing of the level on the segment from the first to the second point.
enum SplitPoint : std::uint8_t { kA, kB, kC, kD, kAB, kBC, kCD, kDA, kAD, kDC, kAc, kBc, kCc, kDc, kSplitPoints };
struct SplitPiece {
  std::uint8_t n;
  std::uint8_t p[4];
};
struct SplitCase {
  std::uint8_t nfirst, nsecond;
  SplitPiece first[4], second[4];  // first: the band without the centre
};
// Indexed by 4 * (centre high) + 2 * (C high) + (D high); A is low and B high in every case.
inline constexpr SplitCase kSplitCases[8] = {
    // centre low, C low, D low: upper first
    {1, 2, {{4, {kB, kAB, kBc, kBC}}}, {{4, {kBc, kBC, kC, kD}}, {4, {kA, kAB, kBc, kD}}}},
    // centre low, C low, D high
    {2, 4, {{4, {kB, kAB, kBc, kBC}}, {4, {kCD, kDc, kAD, kD}}},
     {{3, {kA, kAB, kAD}}, {3, {kC, kCD, kBC}}, {4, {kBc, kBC, kCD, kDc}}, {4, {kAB, kBc, kDc, kAD}}}},
    // centre low, C high, D low
    {3, 4, {{3, {kB, kAB, kBc}}, {3, {kCc, kCD, kC}}, {4, {kB, kBc, kCc, kC}}},
     {{3, {kA, kAB, kBc}}, {3, {kA, kBc, kCc}}, {3, {kA, kCc, kCD}}, {3, {kA, kCD, kD}}}},
    // centre low, C high, D high
    {4, 4, {{3, {kB, kAB, kBc}}, {3, {kDc, kDA, kD}}, {4, {kB, kBc, kCc, kC}}, {4, {kCc, kDc, kD, kC}}},
     {{3, {kA, kAB, kBc}}, {3, {kA, kBc, kCc}}, {3, {kA, kCc, kDc}}, {3, {kA, kDc, kDA}}}},
    // centre high, C low, D low: lower first
    {4, 4, {{3, {kA, kAB, kAc}}, {3, {kCc, kBC, kC}}, {4, {kA, kAc, kDc, kD}}, {4, {kDc, kCc, kC, kD}}},
     {{3, {kB, kAB, kAc}}, {3, {kB, kAc, kDc}}, {3, {kB, kDc, kCc}}, {3, {kB, kCc, kBC}}}},
    // centre high, C low, D high
    {2, 4, {{4, {kA, kAB, kAc, kAD}}, {4, {kC, kCD, kCc, kBC}}},
     {{3, {kB, kAB, kBC}}, {4, {kAc, kAB, kBC, kCc}}, {3, {kD, kAD, kCD}}, {4, {kAc, kAD, kCD, kCc}}}},
    // centre high, C high, D low
    {3, 3, {{3, {kA, kAB, kAc}}, {3, {kDc, kDC, kD}}, {4, {kA, kAc, kDc, kD}}},
     {{3, {kB, kAB, kAc}}, {3, {kDc, kDC, kC}}, {4, {kC, kB, kAc, kDc}}}},
    // centre high, C high, D high
    {1, 2, {{4, {kA, kAB, kAc, kAD}}}, {{4, {kAc, kAD, kD, kC}}, {4, {kB, kAB, kAc, kC}}}},
};
// The same areas as whole regions: each band of a case as one or two polygons (counter-clockwise,
// at most 8 points), the union of that band's pieces above with their shared sides left out. A
// region is one fill where the pieces are up to four.
struct SplitRegion {
  std::uint8_t n;
  std::uint8_t p[8];
};
struct SplitUnion {
  std::uint8_t nfirst, nsecond;
  SplitRegion first[2], second[2];
};
inline constexpr SplitUnion kSplitUnions[8] = {
    {1, 1, {{4, {kAB, kB, kBC, kBc}}}, {{6, {kA, kAB, kBc, kBC, kC, kD}}}},
    {2, 1, {{4, {kAB, kB, kBC, kBc}}, {4, {kCD, kD, kAD, kDc}}}, {{8, {kA, kAB, kBc, kBC, kC, kCD, kDc, kAD}}}},
    {1, 1, {{6, {kAB, kB, kC, kCD, kCc, kBc}}}, {{6, {kA, kAB, kBc, kCc, kCD, kD}}}},
    {1, 1, {{8, {kAB, kB, kC, kD, kDA, kDc, kCc, kBc}}}, {{6, {kA, kAB, kBc, kCc, kDc, kDA}}}},
    {1, 1, {{8, {kA, kAB, kAc, kDc, kCc, kBC, kC, kD}}}, {{6, {kAB, kB, kBC, kCc, kDc, kAc}}}},
    {2, 1, {{4, {kA, kAB, kAc, kAD}}, {4, {kBC, kC, kCD, kCc}}}, {{8, {kAB, kB, kBC, kCc, kCD, kD, kAD, kAc}}}},
    {1, 1, {{6, {kA, kAB, kAc, kDc, kDC, kD}}}, {{6, {kAB, kB, kC, kDC, kDc, kAc}}}},
    {1, 1, {{4, {kA, kAB, kAc, kAD}}}, {{6, {kAB, kB, kC, kD, kAD, kAc}}}},
};

// The two ends (0..3 corners A..D, 4 the centre) of each crossing.
inline constexpr std::uint8_t kSplitEnds[kSplitPoints][2] = {
    {0, 0}, {1, 1}, {2, 2}, {3, 3}, {0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 3}, {3, 2}, {0, 4}, {1, 4}, {2, 4}, {3, 4}};

// How a cell in two bands is filled: as the pieces of kSplitCases; as the whole regions of
// kSplitUnions; or, on a rectangular cell where both bands are drawn on a device that paints
// opaquely, as one rectangle of the band without the centre (which joins the boxes of its
// column) with the region of the other band painted over it (p.overlay: after that rectangle).
enum class SplitFill : std::uint8_t { kPieces, kRegions, kOverlay };

// Splits a cell with the corners P0..P3 (counter-clockwise from the lower left) in exactly two
// bands along the level between them; colour[k] is the colour of band k (-1: not drawn).
template <class Painter>
void split_two_bands(Painter& p, const double* px, const double* py, const double* pz, const int* b,
                     const real* lev, const int* colour, SplitFill fill) {
  const int r = b[0] < b[1] ? 0 : b[1] < b[2] ? 1 : b[2] < b[3] ? 2 : 3;
  double x[5], y[5], z[5];
  for (int k = 0; k < 4; ++k) x[k] = px[(r + k) & 3], y[k] = py[(r + k) & 3], z[k] = pz[(r + k) & 3];
  x[4] = (px[0] + px[1] + px[2] + px[3]) / 4;
  y[4] = (py[0] + py[1] + py[2] + py[3]) / 4;
  z[4] = (pz[0] + pz[1] + pz[2] + pz[3]) / 4;
  const int low = b[r];
  const double t = lev[low];
  const bool centre_high = z[4] > t;
  real qx[kSplitPoints], qy[kSplitPoints];
  bool have[kSplitPoints] = {};
  auto point = [&](int id) {
    if (!have[id]) {
      const int a = kSplitEnds[id][0], q = kSplitEnds[id][1];
      double ux = x[a], uy = y[a];
      if (a != q) {  // the crossing from a towards q
        const double m = z[q] == z[a] ? 1.0 : (z[q] - t) / (z[q] - z[a]);
        ux = x[q] - m * (x[q] - x[a]);
        uy = y[q] - m * (y[q] - y[a]);
      }
      p.to_plot(ux, uy, &qx[id], &qy[id]);
      have[id] = true;
    }
  };
  const int first_band = centre_high ? low : low + 1;
  const int second_band = centre_high ? low + 1 : low;
  auto draw = [&](const auto* parts, int count, int band, bool over) {
    if (colour[band] == -1) return;
    for (int k = 0; k < count; ++k) {
      real fx[8], fy[8];
      for (int v = 0; v < parts[k].n; ++v) {
        point(parts[k].p[v]);
        fx[v] = qx[parts[k].p[v]], fy[v] = qy[parts[k].p[v]];
      }
      if (over)
        p.overlay(fx, fy, parts[k].n, colour[band]);
      else
        p.poly(fx, fy, parts[k].n, colour[band]);
    }
  };
  const int index = 4 * centre_high + 2 * (z[2] > t) + (z[3] > t);
  if (fill == SplitFill::kOverlay && colour[first_band] != -1 && colour[second_band] != -1) {
    // The band with the centre is one region in every case, painted last as in the pieces.
    const SplitUnion& su = kSplitUnions[index];
    p.rect(px[0], py[0], px[2], py[2], colour[first_band]);
    draw(su.second, su.nsecond, second_band, true);
    return;
  }
  if (fill != SplitFill::kPieces) {
    const SplitUnion& su = kSplitUnions[index];
    draw(su.first, su.nfirst, first_band, false);
    draw(su.second, su.nsecond, second_band, false);
    return;
  }
  const SplitCase& sc = kSplitCases[index];
  draw(sc.first, sc.nfirst, first_band, false);
  draw(sc.second, sc.nsecond, second_band, false);
}

// Cuts of a cell in more than two bands are at most this many per side (a cell wider than some
// 50,000 plot units lies far outside any page).
inline constexpr int kMaxCuts = 10000;

inline int cuts_of(double span) {
  const double a = std::fabs(std::trunc(span));
  if (!(a < 5.0 * kMaxCuts)) return kMaxCuts;
  return std::max(1, static_cast<int>(a) / 5);
}

// Bands of the grid points of one column, or -1 for a value that is not finite. Neighbours in a
// column mostly share a band, so the band of the previous point is tried before the search.
template <class Grid>
void column_bands(const Grid& g, int i, const real* lev, int nlev, int* out) {
  int b = -1;
  for (int j = 0; j < g.m; ++j) {
    const real zij = static_cast<real>(g.zv(i, j));
    if (!std::isfinite(zij)) {
      b = -1;
    } else if (b < 0 || !((b == 0 || lev[b - 1] < zij) && (b == nlev || zij <= lev[b]))) {
      b = band_of(lev, nlev, zij);
    }
    out[j] = b;
  }
}

// A rectangular cell in more than two bands: nx by ny equal rectangles (about five plot units
// each), each in the band of the bilinear value at its centre.
template <class Painter>
void subdivide_rect(Painter& p, const double* cx, const double* cy, const double* cz, const real* lev,
                    int nlev, const int* colour) {
  real x0, y0, x2, y2;
  p.to_plot(cx[0], cy[0], &x0, &y0);
  p.to_plot(cx[2], cy[2], &x2, &y2);
  const int nx = cuts_of(static_cast<double>(x2) - x0), ny = cuts_of(static_cast<double>(y2) - y0);
  const double dx = (cx[2] - cx[0]) / nx, dy = (cy[2] - cy[0]) / ny;
  // The rows that can be seen (their plot y does not depend on the column).
  int b0 = ny, b1 = 0;
  for (int b = 0; b < ny; ++b) {
    real py0, py1, px;
    p.to_plot(cx[0], cy[0] + b * dy, &px, &py0);
    p.to_plot(cx[0], cy[0] + (b + 1) * dy, &px, &py1);
    if (!p.outside(x0, py0, x2, py1)) b0 = std::min(b0, b), b1 = b + 1;
  }
  for (int a = 0; a < nx; ++a) {
    const double u = (a + 0.5) / nx;
    real px0, px1, py;
    p.to_plot(cx[0] + a * dx, cy[0], &px0, &py);
    p.to_plot(cx[0] + (a + 1) * dx, cy[0], &px1, &py);
    if (p.outside(px0, y0, px1, y2)) continue;
    for (int b = b0; b < b1; ++b) {
      const double v = (b + 0.5) / ny;
      const double z = (1 - u) * (1 - v) * cz[0] + u * (1 - v) * cz[1] + u * v * cz[2] + (1 - u) * v * cz[3];
      const int c = colour[band_of(lev, nlev, static_cast<real>(z))];
      if (c == -1) continue;
      p.rect(cx[0] + a * dx, cy[0] + b * dy, cx[0] + (a + 1) * dx, cy[0] + (b + 1) * dy, c);
    }
  }
}

// The polygon px, py of n <= 4 points cut to the box x0..x1, y0..y1 in place (one edge of the box
// after the other): its new count, at most 8, and below 3 when nothing of it lies inside.
inline int clip_to_box(real* px, real* py, int n, real x0, real y0, real x1, real y1) {
  real ax[8], ay[8];
  for (int edge = 0; edge < 4 && n > 0; ++edge) {
    const bool vertical = edge < 2;            // x = x0 and x = x1, then y = y0 and y = y1
    const real limit = edge == 0 ? x0 : edge == 1 ? x1 : edge == 2 ? y0 : y1;
    const bool keep_above = edge == 0 || edge == 2;
    auto inside = [&](int k) { const real v = vertical ? px[k] : py[k]; return keep_above ? v >= limit : v <= limit; };
    int m = 0;
    for (int k = 0; k < n; ++k) {
      const int q = (k + 1) % n;
      const bool in_k = inside(k), in_q = inside(q);
      if (in_k) ax[m] = px[k], ay[m] = py[k], ++m;
      if (in_k != in_q) {  // the crossing of the edge between k and q
        const double f = vertical ? (static_cast<double>(limit) - px[k]) / (static_cast<double>(px[q]) - px[k])
                                  : (static_cast<double>(limit) - py[k]) / (static_cast<double>(py[q]) - py[k]);
        ax[m] = vertical ? limit : static_cast<real>(px[k] + f * (static_cast<double>(px[q]) - px[k]));
        ay[m] = vertical ? static_cast<real>(py[k] + f * (static_cast<double>(py[q]) - py[k])) : limit;
        ++m;
      }
    }
    for (int k = 0; k < m; ++k) px[k] = ax[k], py[k] = ay[k];
    n = m;
  }
  return n;
}

// A curvilinear cell of more pieces than this (a cell of some 640 x 640 plot units and more) is
// drawn through the ranges of its pieces: a range that cannot be seen is left out, and a range
// whose four corners lie in one band is one fill, since every piece in it lies in that band (the
// values are bilinear in the piece grid); ranges and pieces are cut to the clip window. A cell
// with a node far off the page then costs what shows of it, not its extent over the plane.
inline constexpr long long kPieceBudget = 1 << 14;

// A curvilinear cell in more than two bands: nu strips from the side P0-P1 to the side P3-P2,
// each cut into nv pieces, each in the band of the mean of its four interpolated values.
template <class Painter>
void subdivide_quad(Painter& p, const double* cx, const double* cy, const double* cz, const real* lev,
                    int nlev, const int* colour) {
  real qx[4], qy[4];
  for (int k = 0; k < 4; ++k) p.to_plot(cx[k], cy[k], &qx[k], &qy[k]);
  const int nu = cuts_of(std::max(std::fabs(std::trunc(static_cast<double>(qx[1]) - qx[0])),
                                  std::fabs(std::trunc(static_cast<double>(qx[3]) - qx[2]))));
  const int nv = cuts_of(std::max(std::fabs(std::trunc(static_cast<double>(qy[3]) - qy[0])),
                                  std::fabs(std::trunc(static_cast<double>(qy[2]) - qy[1]))));
  // The point at (t along the sides, s across) in x, y and z.
  auto at = [&](double t, double s, double* x, double* y, double* z) {
    const double ax = cx[0] + t * (cx[1] - cx[0]), ay = cy[0] + t * (cy[1] - cy[0]), az = cz[0] + t * (cz[1] - cz[0]);
    const double bx = cx[3] + t * (cx[2] - cx[3]), by = cy[3] + t * (cy[2] - cy[3]), bz = cz[3] + t * (cz[2] - cz[3]);
    *x = ax + s * (bx - ax), *y = ay + s * (by - ay), *z = az + s * (bz - az);
  };
  // The corners of the part between t0, t1 along the sides and s0, s1 across (in the order of a
  // piece) in plot coordinates with their values; true when its plot box cannot be seen.
  auto corners = [&](double t0, double t1, double s0, double s1, real* fx, real* fy, double* z) {
    const double ts[4] = {t0, t1, t1, t0}, ss[4] = {s0, s0, s1, s1};
    for (int k = 0; k < 4; ++k) {
      double x, y;
      at(ts[k], ss[k], &x, &y, &z[k]);
      p.to_plot(x, y, &fx[k], &fy[k]);
    }
    return p.outside(std::min(std::min(fx[0], fx[1]), std::min(fx[2], fx[3])),
                     std::min(std::min(fy[0], fy[1]), std::min(fy[2], fy[3])),
                     std::max(std::max(fx[0], fx[1]), std::max(fx[2], fx[3])),
                     std::max(std::max(fy[0], fy[1]), std::max(fy[2], fy[3])));
  };
  auto piece = [&](const real* fx, const real* fy, const double* z) {
    const int c = colour[band_of(lev, nlev, static_cast<real>((z[0] + z[1] + z[2] + z[3]) / 4))];
    if (c != -1) p.poly(fx, fy, 4, c);
  };
  if (static_cast<long long>(nu) * nv <= kPieceBudget) {
    for (int a = 0; a < nu; ++a) {
      const double t0 = static_cast<double>(a) / nu, t1 = static_cast<double>(a + 1) / nu;
      real fx[4], fy[4];
      double z[4];
      if (corners(t0, t1, 0, 1, fx, fy, z)) continue;  // a strip is a quadrilateral: its corners bound it
      for (int b = 0; b < nv; ++b) {
        corners(t0, t1, static_cast<double>(b) / nv, static_cast<double>(b + 1) / nv, fx, fy, z);
        piece(fx, fy, z);
      }
    }
    return;
  }
  // The pieces a0..a1-1 along the sides by b0..b1-1 across, halved across its longer count until
  // a range is hidden, in one band or one piece; the lower half first.
  auto range = [&](auto& self, int a0, int a1, int b0, int b1) -> void {
    real fx[8], fy[8];  // room for the cut of a range
    double z[4];
    if (corners(static_cast<double>(a0) / nu, static_cast<double>(a1) / nu, static_cast<double>(b0) / nv,
                static_cast<double>(b1) / nv, fx, fy, z))
      return;
    const bool single = a1 - a0 == 1 && b1 - b0 == 1;
    const int band = band_of(lev, nlev, static_cast<real>(single ? (z[0] + z[1] + z[2] + z[3]) / 4 : z[0]));
    if (single || (band == band_of(lev, nlev, static_cast<real>(z[1])) && band == band_of(lev, nlev, static_cast<real>(z[2])) &&
                   band == band_of(lev, nlev, static_cast<real>(z[3])))) {
      if (colour[band] == -1) return;
      // Cut to the clip window: a part reaching far off the page is filled as what shows of it.
      real wx0, wy0, wx1, wy1;
      const int n = p.window(&wx0, &wy0, &wx1, &wy1) ? clip_to_box(fx, fy, 4, wx0, wy0, wx1, wy1) : 4;
      if (n >= 3) p.poly(fx, fy, n, colour[band]);
      return;
    }
    if (a1 - a0 >= b1 - b0) {
      const int am = a0 + (a1 - a0) / 2;
      self(self, a0, am, b0, b1);
      self(self, am, a1, b0, b1);
    } else {
      const int bm = b0 + (b1 - b0) / 2;
      self(self, a0, a1, b0, bm);
      self(self, a0, a1, bm, b1);
    }
  };
  range(range, 0, nu, 0, nv);
}

// The cell method on a rectangular grid (rect true) or a curvilinear one, with the ascending
// levels lev[0..nlev-1] and the colours colour[0..nlev] of their bands. False when memory is
// short (nothing drawn).
template <class Grid, class Painter>
bool shade_cells(const Grid& g, const real* lev, int nlev, const int* colour, Painter& p, bool rect) {
  if (g.n < 2 || g.m < 2) return true;
  // A rectangle of a linear or logarithmic axis system stays a rectangle in plot coordinates, so
  // the pieces of a band cannot overlap and their union is exact; other cells keep the pieces.
  const SplitFill fill = !(rect && p.plain()) ? SplitFill::kPieces
                         : p.opaque()         ? SplitFill::kOverlay
                                              : SplitFill::kRegions;
  int* bands = new (std::nothrow) int[2 * static_cast<std::size_t>(g.m)];
  if (!bands) return false;
  int* left = bands;
  int* right = bands + g.m;
  column_bands(g, 0, lev, nlev, left);
  for (int i = 0; i + 1 < g.n; ++i) {
    column_bands(g, i + 1, lev, nlev, right);
    for (int j = 0; j + 1 < g.m; ++j) {
      const int b[4] = {left[j], right[j], right[j + 1], left[j + 1]};
      if (b[0] < 0 || b[1] < 0 || b[2] < 0 || b[3] < 0) continue;  // a missing cell
      const double cx[4] = {g.xp(i, j), g.xp(i + 1, j), g.xp(i + 1, j + 1), g.xp(i, j + 1)};
      const double cy[4] = {g.yp(i, j), g.yp(i + 1, j), g.yp(i + 1, j + 1), g.yp(i, j + 1)};
      if (p.skip_cell(cx, cy)) continue;
      const int lo = std::min(std::min(b[0], b[1]), std::min(b[2], b[3]));
      const int hi = std::max(std::max(b[0], b[1]), std::max(b[2], b[3]));
      if (lo == hi) {
        if (colour[lo] == -1) continue;
        if (rect) {
          p.rect(cx[0], cy[0], cx[2], cy[2], colour[lo]);
        } else {
          real fx[4], fy[4];
          for (int k = 0; k < 4; ++k) p.to_plot(cx[k], cy[k], &fx[k], &fy[k]);
          p.poly(fx, fy, 4, colour[lo]);
        }
        continue;
      }
      const double cz[4] = {g.zv(i, j), g.zv(i + 1, j), g.zv(i + 1, j + 1), g.zv(i, j + 1)};
      if (hi == lo + 1) {
        split_two_bands(p, cx, cy, cz, b, lev, colour, fill);
      } else if (rect) {
        subdivide_rect(p, cx, cy, cz, lev, nlev, colour);
      } else {
        subdivide_quad(p, cx, cy, cz, lev, nlev, colour);
      }
    }
    std::swap(left, right);
  }
  delete[] bands;
  return true;
}

}  // namespace plk::contours
