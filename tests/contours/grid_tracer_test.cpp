// The grid walker and cell tracer against contourpy's lines, and the rules of the tracer that a
// picture would not show: the saddle rule, values on the level, the order of the lines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "contours/crossing.hpp"
#include "contours/grid_tracer.hpp"
#include "contours/reference_fields.hpp"

namespace {

using plk::real;
using plk::contours::CurvGrid;
using plk::contours::RectGrid;
using plk::test::Polyline;

struct LineRecorder {
  double lev;
  std::vector<Polyline> lines;
  void begin_line() { lines.emplace_back(); }
  void crossing(double x1, double y1, double z1, double x2, double y2, double z2) {
    double x, y;
    plk::contours::level_crossing(lev, x1, y1, z1, x2, y2, z2, &x, &y);
    lines.back().x.push_back(x);
    lines.back().y.push_back(y);
  }
};

std::vector<Polyline> trace(const plk::test::ReferenceField& f, double lev) {
  LineRecorder rec{lev, {}};
  plk::contours::WalkMasks masks;
  EXPECT_TRUE(masks.create(f.n, f.m));
  const bool missing = plk::contours::any_missing(f.z.data(), f.z.size());
  if (f.curvilinear) {
    const CurvGrid g{f.x.data(), f.y.data(), f.z.data(), f.n, f.m, missing};
    plk::contours::walk_grid(g, lev, masks, rec);
  } else {
    const RectGrid g{f.x.data(), f.y.data(), f.z.data(), f.n, f.m, missing};
    plk::contours::walk_grid(g, lev, masks, rec);
  }
  return rec.lines;
}

std::vector<Polyline> trace_rect(const std::vector<real>& x, const std::vector<real>& y,
                                 const std::vector<real>& z, double lev) {
  plk::test::ReferenceField f;
  f.n = static_cast<int>(x.size());
  f.m = static_cast<int>(y.size());
  f.x = x, f.y = y, f.z = z;
  return trace(f, lev);
}

// Smooth, saddle-rich and noisy fields, a field with holes and a curvilinear grid: the same lines
// as contourpy's tracer of the same cell split, to 1e-9 in user coordinates.
TEST(GridTracer, MatchesContourpy) {
  const auto fields = plk::test::read_reference("grid_lines.txt");
  ASSERT_EQ(fields.size(), 5u);
  for (const auto& f : fields)
    for (std::size_t k = 0; k < f.levels.size(); ++k) {
      SCOPED_TRACE(f.name + " level " + std::to_string(f.levels[k]));
      const auto got = trace(f, f.levels[k]);
      EXPECT_TRUE(plk::test::same_lines(f.lines[k], got, 1e-9));
      for (const Polyline& p : got)
        for (std::size_t q = 0; q < p.x.size(); ++q) ASSERT_TRUE(std::isfinite(p.x[q]) && std::isfinite(p.y[q]));
    }
}

// Corners 1, 0, 1, 0 (counter-clockwise from the lower left) at level 0.4: the centre (0.5) is
// high, so the two high corners are joined through it and each low corner gets a line of its own.
TEST(GridTracer, SaddleResolvedThroughTheCentre) {
  const auto lines = trace_rect({0, 1}, {0, 1}, {1, 0, 0, 1}, 0.4);  // z(0,0) z(0,1) z(1,0) z(1,1)
  ASSERT_EQ(lines.size(), 2u);
  const double ex[2][3] = {{1, 0.6, 0.6}, {0, 0.4, 0.4}};  // right border first, then the left
  const double ey[2][3] = {{0.4, 0.4, 0}, {0.6, 0.6, 1}};
  for (int k = 0; k < 2; ++k) {
    ASSERT_EQ(lines[k].x.size(), 3u);
    for (int q = 0; q < 3; ++q) {
      EXPECT_NEAR(lines[k].x[q], ex[k][q], 1e-15) << k << " " << q;
      EXPECT_NEAR(lines[k].y[q], ey[k][q], 1e-15) << k << " " << q;
    }
  }
}

// A grid point on the level is low: z = x on x = 0..4 with level 2 crosses at x = 2 itself.
TEST(GridTracer, PointOnTheLevelCountsAsLow) {
  std::vector<real> z;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 3; ++j) z.push_back(static_cast<real>(i));
  const auto lines = trace_rect({0, 1, 2, 3, 4}, {0, 1, 2}, z, 2);
  ASSERT_EQ(lines.size(), 1u);
  for (std::size_t q = 0; q < lines[0].x.size(); ++q) EXPECT_EQ(lines[0].x[q], 2.0);
  EXPECT_EQ(lines[0].y.front(), 0.0);  // upward from the lower border: high (x = 3) on its right
  EXPECT_EQ(lines[0].y.back(), 2.0);
}

// Open lines from the lower border, then from the right border, then closed lines; a single high
// point gives one closed line around it, closed by the repeated first point.
TEST(GridTracer, OrderOfLinesAndClosedLines) {
  const int n = 9, m = 7;
  std::vector<real> x(n), y(m), z(n * m, 0);
  for (int i = 0; i < n; ++i) x[i] = static_cast<real>(i);
  for (int j = 0; j < m; ++j) y[j] = static_cast<real>(j);
  z[4 * m + 3] = 1;        // interior peak
  z[(n - 1) * m + 3] = 1;  // on the right border
  z[2 * m + 0] = 1;        // on the lower border
  const auto lines = trace_rect(x, y, z, 0.5);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].y.front(), 0.0);          // lower border
  EXPECT_EQ(lines[1].x.front(), n - 1.0);      // right border
  const Polyline& c = lines[2];                // closed, around (4, 3)
  EXPECT_EQ(c.x.front(), c.x.back());
  EXPECT_EQ(c.y.front(), c.y.back());
  for (std::size_t q = 0; q < c.x.size(); ++q) EXPECT_LE(std::hypot(c.x[q] - 4, c.y[q] - 3), 0.5 + 1e-12);
}

// A value that is not finite removes its cells: no line enters them, lines that cross into them
// end at their edge, and one that runs from hole to hole is traced once.
TEST(GridTracer, MissingCellsEndLines) {
  const int n = 6, m = 6;
  std::vector<real> x(n), y(m), z(n * m);
  for (int i = 0; i < n; ++i) x[i] = static_cast<real>(i);
  for (int j = 0; j < m; ++j) y[j] = static_cast<real>(j);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < m; ++j) z[i * m + j] = static_cast<real>(i);  // vertical lines
  z[2 * m + 0] = std::numeric_limits<real>::quiet_NaN();  // cuts the line x = 2.5 at the bottom
  z[3 * m + 5] = std::numeric_limits<real>::infinity();   // and at the top
  const auto lines = trace_rect(x, y, z, 2.5);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].y.front(), 1.0);
  EXPECT_EQ(lines[0].y.back(), 4.0);
  for (std::size_t q = 0; q < lines[0].x.size(); ++q) EXPECT_EQ(lines[0].x[q], 2.5);
}

// Rows of the matrix longer than the walker's blocks (its quick scan for start points and for
// missing values) give the lines of the same field transposed, whose short rows are scanned
// point by point: with missing values in the first and the last row of the matrix and inside a
// block, for levels that are exact in both precisions and one that is not. The wide field's
// missing flag is left to the walker's own pass.
TEST(GridTracer, WideRowsTraceLikeTheTransposedField) {
  const int n = 23, m = 301;
  std::vector<real> x(n), y(m), z(n * m), zt(n * m);
  for (int i = 0; i < n; ++i) x[i] = static_cast<real>(i / (n - 1.0));
  for (int j = 0; j < m; ++j) y[j] = static_cast<real>(2 * j / (m - 1.0));
  for (int holes = 0; holes < 2; ++holes) {
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < m; ++j)
        z[i * m + j] = static_cast<real>(std::sin(3.1 * M_PI * x[i]) * std::sin(9.2 * M_PI * y[j]) + 0.3 * std::cos(5.0 * x[i]));
    if (holes) {
      z[0 * m + 100] = std::numeric_limits<real>::infinity();
      z[(n - 1) * m + 200] = -std::numeric_limits<real>::infinity();
      z[11 * m + 150] = std::numeric_limits<real>::quiet_NaN();
      z[5 * m + 298] = std::numeric_limits<real>::quiet_NaN();
    }
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < m; ++j) zt[j * n + i] = z[i * m + j];
    for (const double lev : {static_cast<double>(real(0.5)), static_cast<double>(real(-0.25)), 0.1}) {
      SCOPED_TRACE("holes " + std::to_string(holes) + " level " + std::to_string(lev));
      LineRecorder wide{lev, {}}, narrow{lev, {}};
      plk::contours::WalkMasks wm, nm;
      ASSERT_TRUE(wm.create(n, m) && nm.create(m, n));
      ASSERT_TRUE(plk::contours::walk_grid_checking(RectGrid{x.data(), y.data(), z.data(), n, m, false}, lev, wm, wide));
      const bool missing = plk::contours::any_missing(zt.data(), zt.size());
      EXPECT_EQ(missing, holes == 1);
      ASSERT_TRUE(plk::contours::walk_grid(RectGrid{y.data(), x.data(), zt.data(), m, n, missing}, lev, nm, narrow));
      for (Polyline& p : narrow.lines) std::swap(p.x, p.y);
      ASSERT_GT(wide.lines.size(), 10u);
      EXPECT_TRUE(plk::test::same_lines(narrow.lines, wide.lines, 1e-9));
      for (const Polyline& p : wide.lines)
        for (std::size_t q = 0; q < p.x.size(); ++q) ASSERT_TRUE(std::isfinite(p.x[q]) && std::isfinite(p.y[q]));
    }
  }
}

}  // namespace
