// The cell method's geometry: every piece of a cell lies in its band and the pieces of each band
// have the area of the band under the linear interpolation on the four centre triangles
// (checked against contourpy's filled contours of the same split, and exactly on single cells).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <vector>

#include "contours/grid_tracer.hpp"
#include "contours/reference_fields.hpp"
#include "contours/shaded_cells.hpp"

namespace {

using plk::real;

struct Piece {
  std::vector<double> x, y;
  int colour;
};

// Plot coordinates are user coordinates here; rectangles are recorded as polygons.
struct RecordingPainter {
  std::vector<Piece> pieces;
  std::vector<bool> from_rect;
  void to_plot(double x, double y, real* px, real* py) const {
    *px = static_cast<real>(x);
    *py = static_cast<real>(y);
  }
  void rect(double x1, double y1, double x2, double y2, int colour) {
    pieces.push_back({{x1, x2, x2, x1}, {y1, y1, y2, y2}, colour});
    from_rect.push_back(true);
  }
  void poly(const real* px, const real* py, int n, int colour) {
    pieces.push_back({std::vector<double>(px, px + n), std::vector<double>(py, py + n), colour});
    from_rect.push_back(false);
  }
  void overlay(const real* px, const real* py, int n, int colour) { poly(px, py, n, colour); }
  bool plain() const { return true; }
  bool opaque() const { return opaque_fills; }
  bool opaque_fills = false;
  bool skip_cell(const double*, const double*) const { return false; }
  bool outside(real, real, real, real) const { return false; }
  bool window(real*, real*, real*, real*) const { return false; }
};

double area(const std::vector<double>& x, const std::vector<double>& y) {
  double a = 0;
  for (std::size_t k = 0; k < x.size(); ++k) {
    const std::size_t q = (k + 1) % x.size();
    a += x[k] * y[q] - x[q] * y[k];
  }
  return a / 2;
}

// The part of a triangle with linear values z where lo < z <= hi, as its area.
double band_area_in_triangle(const double* x, const double* y, const double* z, double lo, double hi) {
  std::vector<double> px(x, x + 3), py(y, y + 3), pz(z, z + 3);
  auto clip = [&](double level, bool keep_above) {
    std::vector<double> qx, qy, qz;
    for (std::size_t k = 0; k < px.size(); ++k) {
      const std::size_t q = (k + 1) % px.size();
      const bool in_k = keep_above ? pz[k] > level : pz[k] <= level;
      const bool in_q = keep_above ? pz[q] > level : pz[q] <= level;
      if (in_k) qx.push_back(px[k]), qy.push_back(py[k]), qz.push_back(pz[k]);
      if (in_k != in_q) {
        const double t = (level - pz[k]) / (pz[q] - pz[k]);
        qx.push_back(px[k] + t * (px[q] - px[k])), qy.push_back(py[k] + t * (py[q] - py[k])), qz.push_back(level);
      }
    }
    px = qx, py = qy, pz = qz;
  };
  clip(lo, true);
  if (px.size() >= 3) clip(hi, false);
  return px.size() >= 3 ? std::fabs(area(px, py)) : 0;
}

template <class Grid>
std::map<int, double> areas_by_colour(const Grid& g, const std::vector<real>& lev, RecordingPainter* out) {
  std::vector<int> colour(lev.size() + 1);
  for (std::size_t k = 0; k < colour.size(); ++k) colour[k] = static_cast<int>(k);
  RecordingPainter p;
  EXPECT_TRUE(plk::contours::shade_cells(g, lev.data(), static_cast<int>(lev.size()), colour.data(), p,
                                         std::is_same_v<Grid, plk::contours::RectGrid>));
  std::map<int, double> a;
  for (const Piece& q : p.pieces) a[q.colour] += std::fabs(area(q.x, q.y));
  if (out) *out = p;
  return a;
}

// The areas of the bands on whole fields (no cell in more than two bands) equal those of
// contourpy's filled contours.
TEST(ShadedCells, BandAreasMatchContourpy) {
  for (const auto& f : plk::test::read_reference("grid_bands.txt")) {
    SCOPED_TRACE(f.name);
    std::vector<real> lev(f.levels.begin(), f.levels.end());
    std::map<int, double> a;
    RecordingPainter p;
    if (f.curvilinear) {
      const plk::contours::CurvGrid g{f.x.data(), f.y.data(), f.z.data(), f.n, f.m, false};
      a = areas_by_colour(g, lev, &p);
    } else {
      const plk::contours::RectGrid g{f.x.data(), f.y.data(), f.z.data(), f.n, f.m, false};
      a = areas_by_colour(g, lev, &p);
    }
    const double tol = sizeof(real) == sizeof(double) ? 1e-9 : 1e-5;
    ASSERT_EQ(f.band_areas.size(), lev.size() + 1);
    for (std::size_t k = 0; k < f.band_areas.size(); ++k)
      EXPECT_NEAR(a[static_cast<int>(k)], f.band_areas[k], tol) << "band " << k;
  }
}

// Single cells in two bands, in all eight cases of centre and corners, on rectangles and
// parallelograms: each band's pieces have the exact area of that band on the four triangles,
// and the case seen is counted so that all eight occur.
TEST(ShadedCells, TwoBandSplitIsExactInEveryCase) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(0, 1);
  int seen[8] = {};
  for (int trial = 0; trial < 4000; ++trial) {
    const double w = 0.5 + 2 * u(rng), h = 0.5 + 2 * u(rng), shear = trial % 2 ? 0.7 * (u(rng) - 0.5) : 0;
    // A parallelogram as a curvilinear 2 x 2 grid; z(i, j) at i * 2 + j.
    const real xs[4] = {0, static_cast<real>(shear * h), static_cast<real>(w), static_cast<real>(w + shear * h)};
    const real ys[4] = {0, static_cast<real>(h), 0, static_cast<real>(h)};
    real zs[4];
    for (real& z : zs) z = static_cast<real>(u(rng));
    const real level = static_cast<real>(0.2 + 0.6 * u(rng));
    const std::vector<real> lev = {level};
    int above = 0;
    for (real z : zs) above += z > level;
    if (above == 0 || above == 4) continue;
    const double cz = (static_cast<double>(zs[0]) + zs[1] + zs[2] + zs[3]) / 4;
    const plk::contours::CurvGrid g{xs, ys, zs, 2, 2, false};
    RecordingPainter p;
    auto a = areas_by_colour(g, lev, &p);
    // The corners counter-clockwise and the centre.
    const double px[4] = {xs[0], xs[2], xs[3], xs[1]}, py[4] = {ys[0], ys[2], ys[3], ys[1]};
    const double pz[4] = {zs[0], zs[2], zs[3], zs[1]};
    const double cx = (px[0] + px[1] + px[2] + px[3]) / 4, cy = (py[0] + py[1] + py[2] + py[3]) / 4;
    double exact[2] = {0, 0};
    for (int k = 0; k < 4; ++k) {
      const double tx[3] = {px[k], px[(k + 1) % 4], cx}, ty[3] = {py[k], py[(k + 1) % 4], cy};
      const double tz[3] = {pz[k], pz[(k + 1) % 4], cz};
      exact[0] += band_area_in_triangle(tx, ty, tz, -1e30, level);
      exact[1] += band_area_in_triangle(tx, ty, tz, level, 1e30);
    }
    const double tol = sizeof(real) == sizeof(double) ? 1e-12 : 1e-5;
    ASSERT_NEAR(a[0], exact[0], tol) << trial;
    ASSERT_NEAR(a[1], exact[1], tol) << trial;
    // Which case: A is the first corner of the lower band followed by one of the upper band.
    const int b[4] = {pz[0] > level, pz[1] > level, pz[2] > level, pz[3] > level};
    const int r = b[0] < b[1] ? 0 : b[1] < b[2] ? 1 : b[2] < b[3] ? 2 : 3;
    ++seen[4 * (cz > level) + 2 * b[(r + 2) % 4] + b[(r + 3) % 4]];
  }
  for (int k = 0; k < 8; ++k) EXPECT_GT(seen[k], 20) << "case " << k;
}

// Even-odd inside test, the rule the devices fill by.
bool inside(const Piece& q, double x, double y) {
  bool in = false;
  for (std::size_t k = 0, l = q.x.size() - 1; k < q.x.size(); l = k++)
    if ((q.y[k] > y) != (q.y[l] > y) && x < q.x[l] + (y - q.y[l]) * (q.x[k] - q.x[l]) / (q.y[k] - q.y[l]))
      in = !in;
  return in;
}

// The colour that the pieces give the point (x, y), -1 for none, -2 for two different ones; with
// `painted`, the colour of the last piece over the point (pieces painted in order).
int colour_at(const std::vector<Piece>& pieces, double x, double y, bool painted = false) {
  int c = -1;
  for (const Piece& q : pieces)
    if (inside(q, x, y)) c = painted || c == -1 || c == q.colour ? q.colour : -2;
  return c;
}

// The whole regions of a two-band cell, and the box of one band with the regions of the other
// painted over it, give every point of the cell the colour its pieces give it, in all eight
// cases, with at most as many fills; a band that is not drawn stays empty (and then nothing is
// painted over). Points are probed on a fine lattice of the cell, off the shared edges.
TEST(ShadedCells, WholeRegionsCoverWhatThePiecesCover) {
  using plk::contours::SplitFill;
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(0, 1);
  int seen[8] = {};
  for (int trial = 0; trial < 1200; ++trial) {
    const double w = 0.5 + 2 * u(rng), h = 0.5 + 2 * u(rng);
    const double px[4] = {0, w, w, 0}, py[4] = {0, 0, h, h};
    double pz[4];
    for (double& z : pz) z = u(rng);
    const real lev[1] = {static_cast<real>(0.2 + 0.6 * u(rng))};
    int b[4];
    for (int k = 0; k < 4; ++k) b[k] = pz[k] > lev[0];
    if (b[0] == b[1] && b[1] == b[2] && b[2] == b[3]) continue;
    const int colour[2] = {trial % 5 == 0 ? -1 : 10, trial % 7 == 0 ? -1 : 11};
    RecordingPainter pieces, whole, over;
    over.opaque_fills = true;
    plk::contours::split_two_bands(pieces, px, py, pz, b, lev, colour, SplitFill::kPieces);
    plk::contours::split_two_bands(whole, px, py, pz, b, lev, colour, SplitFill::kRegions);
    plk::contours::split_two_bands(over, px, py, pz, b, lev, colour, SplitFill::kOverlay);
    ASSERT_LE(whole.pieces.size(), pieces.pieces.size()) << trial;
    ASSERT_LE(over.pieces.size(), whole.pieces.size()) << trial;
    for (int a = 1; a < 40; ++a)
      for (int c = 1; c < 40; ++c) {
        const double x = w * (a + 0.013) / 40, y = h * (c + 0.029) / 40;
        const int want = colour_at(pieces.pieces, x, y);
        ASSERT_NE(want, -2) << trial;
        ASSERT_EQ(colour_at(whole.pieces, x, y), want) << "trial " << trial << " at " << x << ", " << y;
        ASSERT_EQ(colour_at(over.pieces, x, y, true), want) << "trial " << trial << " at " << x << ", " << y;
      }
    const int r = b[0] < b[1] ? 0 : b[1] < b[2] ? 1 : b[2] < b[3] ? 2 : 3;
    const double cz = (pz[0] + pz[1] + pz[2] + pz[3]) / 4;
    ++seen[4 * (cz > lev[0]) + 2 * b[(r + 2) % 4] + b[(r + 3) % 4]];
  }
  for (int k = 0; k < 8; ++k) EXPECT_GT(seen[k], 10) << "case " << k;
}

// A corner on the level belongs to the band below: corners 1, 2, 2, 2 with the level 2 are one
// rectangle of band 0. A cell in three bands is cut into rectangles of about five units, each in
// the band of the bilinear value at its centre, together covering the cell.
TEST(ShadedCells, SingleBandAndSubdividedCells) {
  const real x[2] = {0, 1}, y[2] = {0, 1};
  {
    const real z[4] = {1, 2, 2, 2};
    const plk::contours::RectGrid g{x, y, z, 2, 2, false};
    RecordingPainter p;
    areas_by_colour(g, {2}, &p);
    ASSERT_EQ(p.pieces.size(), 1u);
    EXPECT_TRUE(p.from_rect[0]);
    EXPECT_EQ(p.pieces[0].colour, 0);
  }
  const real bx[2] = {0, 40}, by[2] = {0, 30};
  const real z[4] = {0, 3, 1, 2};  // z(0,0) z(0,1) z(1,0) z(1,1)
  const plk::contours::RectGrid g{bx, by, z, 2, 2, false};
  RecordingPainter p;
  auto a = areas_by_colour(g, {0.5, 1.5, 2.5}, &p);
  EXPECT_EQ(p.pieces.size(), 8u * 6u);
  double total = 0;
  for (const auto& [c, ar] : a) total += ar;
  EXPECT_NEAR(total, 1200, 1e-9);
  for (const Piece& q : p.pieces) {
    const double u = (q.x[0] + q.x[1]) / 2 / 40, v = (q.y[0] + q.y[2]) / 2 / 30;
    const double zc = (1 - u) * (1 - v) * 0 + u * (1 - v) * 1 + u * v * 2 + (1 - u) * v * 3;
    EXPECT_EQ(q.colour, zc <= 0.5 ? 0 : zc <= 1.5 ? 1 : zc <= 2.5 ? 2 : 3);
  }
}

// A curvilinear cell of far more pieces than it can show apart (a rectangle of 4000 x 3000 units
// in four bands: 800 x 600 pieces) is drawn through ranges of pieces: far fewer fills that still
// cover the cell, each in the band of its values. With a clip window, only what lies in the
// window is drawn, cut to it.
TEST(ShadedCells, HugeCurvilinearCellsAreDrawnByTheirBands) {
  struct WindowPainter : RecordingPainter {
    real x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool outside(real a0, real b0, real a1, real b1) const {
      return x1 > x0 && (a1 < x0 || a0 > x1 || b1 < y0 || b0 > y1);
    }
    bool window(real* a0, real* b0, real* a1, real* b1) const {
      *a0 = x0, *b0 = y0, *a1 = x1, *b1 = y1;
      return x1 > x0;
    }
  };
  const real x[4] = {0, 0, 4000, 4000}, y[4] = {0, 3000, 0, 3000}, z[4] = {0, 3, 1, 2};
  const std::vector<real> lev = {0.5, 1.5, 2.5};
  const int colour[4] = {0, 1, 2, 3};
  const plk::contours::CurvGrid grid{x, y, z, 2, 2, false};
  // The bilinear value of the cell at a point of it.
  auto value = [](double px, double py) {
    const double u = px / 4000, v = py / 3000;
    return (1 - u) * (1 - v) * 0 + u * (1 - v) * 1 + u * v * 2 + (1 - u) * v * 3;
  };
  struct Case {
    const char* what;
    real x0, y0, x1, y1;  // the window; none when empty
    double area;
  };
  for (const Case& c : {Case{"no window", 0, 0, 0, 0, 4000.0 * 3000}, Case{"a window", 1000, 500, 2000, 1500, 1000.0 * 1000}}) {
    SCOPED_TRACE(c.what);
    WindowPainter p;
    p.x0 = c.x0, p.y0 = c.y0, p.x1 = c.x1, p.y1 = c.y1;
    ASSERT_TRUE(plk::contours::shade_cells(grid, lev.data(), 3, colour, p, false));
    EXPECT_LT(p.pieces.size(), 800u * 600 / 20);
    double total = 0;
    for (const Piece& q : p.pieces) {
      total += std::fabs(area(q.x, q.y));
      double mean = 0;
      bool cut = false;  // a piece cut by the window: its corners are no longer the piece's own
      for (std::size_t k = 0; k < q.x.size(); ++k) {
        mean += value(q.x[k], q.y[k]) / static_cast<double>(q.x.size());
        if (c.x1 > c.x0) {
          EXPECT_TRUE(q.x[k] >= c.x0 && q.x[k] <= c.x1 && q.y[k] >= c.y0 && q.y[k] <= c.y1) << q.x[k] << " " << q.y[k];
          cut = cut || q.x[k] == c.x0 || q.x[k] == c.x1 || q.y[k] == c.y0 || q.y[k] == c.y1;
        }
      }
      const int band = mean <= 0.5 ? 0 : mean <= 1.5 ? 1 : mean <= 2.5 ? 2 : 3;
      if (!cut) {
        EXPECT_EQ(q.colour, band) << "a piece with the mean value " << mean;
      }
    }
    EXPECT_NEAR(total, c.area, c.area * 1e-6);
  }
}

// A corner value that is not finite leaves its cells empty.
TEST(ShadedCells, MissingCellsStayEmpty) {
  const real x[3] = {0, 1, 2}, y[2] = {0, 1};
  const real z[6] = {0, 1, std::numeric_limits<real>::quiet_NaN(), 1, 0, 1};
  const plk::contours::RectGrid g{x, y, z, 3, 2, true};
  RecordingPainter p;
  auto a = areas_by_colour(g, {0.5}, &p);
  double total = 0;
  for (const auto& [c, ar] : a) total += ar;
  EXPECT_EQ(total, 0.0);  // both cells touch the missing value at (1, 0)
}

}  // namespace
