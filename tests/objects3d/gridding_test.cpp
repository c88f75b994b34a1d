// getmat against the weighting evaluated separately in numpy (gridding_reference.py) on random
// scattered points, with points on nodes, twice on one node and far off the grid, in several
// windows and exponents; and the hostile values: no NaN or infinity reaches the matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "axes/axis_plot.hpp"

namespace {

using plk::real;

class Gridding : public plk::test::AxisPlot {
 protected:
  // The 2-D axis system the grid spans: X 0..10, Y -2..4.
  void open() { ::graf(0, 10, 0, 2, -2, 4, -2, 1); }
  // What a call prints; the plot's capture goes on after it.
  std::string printed(const std::function<void()>& call) {
    printed_ += quiet_->text();
    quiet_ = std::make_unique<plk::test::CaptureStdout>();
    call();
    const std::string out = quiet_->text();
    quiet_ = std::make_unique<plk::test::CaptureStdout>();
    return out;
  }
  struct Result {
    std::vector<real> z, w;
    std::vector<int> count;
  };
  static Result grid(const std::vector<real>& x, const std::vector<real>& y, const std::vector<real>& z, int nx, int ny,
                     real zval) {
    Result r{std::vector<real>(nx * ny), std::vector<real>(nx * ny), std::vector<int>(nx * ny)};
    ::getmat(x.data(), y.data(), z.data(), static_cast<int>(x.size()), r.z.data(), nx, ny, zval, r.count.data(),
             r.w.data());
    return r;
  }
};

TEST_F(Gridding, MatchesTheWeightingInNumpy) {
  struct Case {
    int nx, ny, cells_x, cells_y;
    double p;
    int points;
  } const cases[] = {{11, 7, 2, 2, 2, 40}, {21, 13, 1, 1, 1, 60}, {9, 9, 3, 2, 3.5, 25}, {41, 4, 2, 5, 0.7, 80}};
  // (grid steps exact in either precision, so that the points put on nodes lie on them)
  std::mt19937 rng(39);
  int seed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(++seed);
    open();
    ::mdfmat(c.cells_x, c.cells_y, static_cast<real>(c.p));
    std::uniform_real_distribution<double> ux(-1, 11), uy(-3, 5), uz(-50, 50);
    std::vector<real> x, y, z;
    for (int k = 0; k < c.points; ++k) {
      x.push_back(static_cast<real>(ux(rng)));
      y.push_back(static_cast<real>(uy(rng)));
      z.push_back(static_cast<real>(uz(rng)));
    }
    // Points on nodes (one of them twice: the later value stays) and one far off the grid.
    const double dx = 10.0 / (c.nx - 1), dy = 6.0 / (c.ny - 1);
    for (const auto& [i, j, v] : {std::tuple{2, 1, 7.0}, std::tuple{4, 3, -3.0}, std::tuple{2, 1, 9.0}}) {
      x.push_back(static_cast<real>(i * dx)), y.push_back(static_cast<real>(-2 + j * dy)), z.push_back(static_cast<real>(v));
    }
    x.push_back(500), y.push_back(0), z.push_back(1);
    const Result r = grid(x, y, z, c.nx, c.ny, -999);
    ::endgrf();
    // The same points as the library saw them (in its precision), for the reference.
    std::ostringstream in;
    in.precision(17);
    in << c.nx << ' ' << c.ny << ' ' << c.cells_x << ' ' << c.cells_y << ' ' << c.p << " 0 10 -2 4 -999\n";
    for (std::size_t k = 0; k < x.size(); ++k)
      in << static_cast<double>(x[k]) << ' ' << static_cast<double>(y[k]) << ' ' << static_cast<double>(z[k]) << '\n';
    std::ofstream("points.txt") << in.str();
    const Run ref = run("/usr/bin/python3 " PLK_TEST_SOURCE "/objects3d/gridding_reference.py points.txt");
    ASSERT_EQ(ref.status, 0) << ref.output << "(Debian package python3-numpy)";
    std::istringstream out(ref.output);
    int i, j, count, nodes = 0, filled = 0, exact = 0;
    double w, zz;
    const double tol = sizeof(real) == 4 ? 2e-5 : 1e-9;
    while (out >> i >> j >> count >> w >> zz) {
      const int at = i * c.ny + j;
      ++nodes;
      EXPECT_EQ(r.count[at], count) << i << ' ' << j;
      EXPECT_NEAR(r.z[at], zz, tol * (1 + std::fabs(zz))) << i << ' ' << j;
      EXPECT_NEAR(r.w[at], w, tol * (1 + std::fabs(w))) << i << ' ' << j;
      filled += count > 0;
      exact += count == -1;
    }
    EXPECT_EQ(nodes, c.nx * c.ny);
    EXPECT_GT(filled, 0);
    EXPECT_EQ(exact, 2);
    EXPECT_EQ(r.z[2 * c.ny + 1], 9);
  }
  (void)end_plot();
}

// Points that are not numbers are left out with a warning; huge values, and a point so near a
// node that its weight would overflow, still give finite means; outside an axis system or with
// a bad size the matrix is not touched.
TEST_F(Gridding, HostileValuesGiveNoNaN) {
  constexpr real kMax = std::numeric_limits<real>::max();
  const real nan = std::numeric_limits<real>::quiet_NaN(), inf = std::numeric_limits<real>::infinity();
  struct Case {
    const char* name;
    std::vector<real> x, y, z;
    double p;
    bool warns;
    double near_node;  // the value expected at node (5, 3), NaN: only finite
  } const cases[] = {
      {"NaN and infinite points", {nan, 5, inf, 5.2f}, {0, nan, 1, 1}, {1, 2, 3, 4}, 2, true, 4},
      {"infinite z", {5, 5.3f}, {1, 1}, {inf, 6}, 2, true, 6},
      {"huge z of both signs", {5.1f, 4.9f}, {1, 1}, {kMax, -kMax}, 2, false, 0},
      {"huge coordinates", {kMax, -kMax, 5.1f}, {kMax, 1, 1}, {1, 1, 8}, 2, false, 8},
      {"next to a node, steep weights", {5 + 1e-6f, 5.4f}, {1, 1}, {3, 9}, 60, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Result r;
    open();
    ::mdfmat(2, 2, static_cast<real>(c.p));
    const std::string said = printed([&] { r = grid(c.x, c.y, c.z, 11, 7, -1); });
    ::endgrf();
    EXPECT_EQ(said.find("Warning") != std::string::npos, c.warns) << said;
    for (std::size_t k = 0; k < r.z.size(); ++k) ASSERT_TRUE(std::isfinite(r.z[k])) << k << " " << r.z[k];
    const real at = r.z[5 * 7 + 3];
    if (!std::isnan(c.near_node)) {
      EXPECT_NEAR(at, c.near_node, 1e-3 * (1 + std::fabs(c.near_node)));
    }
  }
  // Refused: a grid of one column, and a call at level 1. The matrix keeps its values.
  std::vector<real> x{1}, y{1}, z{1};
  open();
  Result r{std::vector<real>(14, 42), std::vector<real>(14, 42), std::vector<int>(14, 42)};
  std::string said = printed([&] { ::getmat(x.data(), y.data(), z.data(), 1, r.z.data(), 1, 14, 0, r.count.data(), r.w.data()); });
  ::endgrf();
  said += printed([&] { ::getmat(x.data(), y.data(), z.data(), 1, r.z.data(), 2, 7, 0, r.count.data(), r.w.data()); });
  for (int k = 0; k < 14; ++k) EXPECT_EQ(r.z[k], 42) << k;
  EXPECT_NE(said.find("Incorrect parameter"), std::string::npos) << said;
  EXPECT_NE(said.find("Incorrect level"), std::string::npos) << said;
  (void)end_plot();
}

}  // namespace
