// Filled contours on triangles: the cut pieces have the band areas of contourpy's filled contours
// of the same triangles, a triangle in one band is filled once, and a triangle crossed by more
// levels than the cut list holds is still covered exactly once.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "contours/reference_fields.hpp"
#include "contours/triangle_bands.hpp"

namespace {

using plk::real;

struct TrianglePainter {
  std::map<int, double> area;
  int fills = 0;
  void to_plot(double x, double y, real* px, real* py) const {
    *px = static_cast<real>(x);
    *py = static_cast<real>(y);
  }
  void triangle(const real* x, const real* y, int colour) {
    area[colour] += std::fabs((static_cast<double>(x[1]) - x[0]) * (static_cast<double>(y[2]) - y[0]) -
                              (static_cast<double>(x[2]) - x[0]) * (static_cast<double>(y[1]) - y[0])) / 2;
    ++fills;
  }
};

std::vector<int> band_colours(std::size_t nlev) {
  std::vector<int> c(nlev + 1);
  for (std::size_t k = 0; k < c.size(); ++k) c[k] = static_cast<int>(k);
  return c;
}

TEST(TriangleBands, CentreSplitGridMatchesContourpy) {
  for (const auto& f : plk::test::read_reference("grid_bands.txt")) {
    SCOPED_TRACE(f.name);
    const std::vector<real> lev(f.levels.begin(), f.levels.end());
    const auto colour = band_colours(lev.size());
    TrianglePainter p;
    plk::contours::TriangleCuts cuts;
    auto px = [&](int i, int j) -> double { return f.curvilinear ? f.x[i * f.m + j] : f.x[i]; };
    auto py = [&](int i, int j) -> double { return f.curvilinear ? f.y[i * f.m + j] : f.y[j]; };
    for (int i = 0; i + 1 < f.n; ++i)
      for (int j = 0; j + 1 < f.m; ++j) {
        const int ci[4] = {i, i + 1, i + 1, i}, cj[4] = {j, j, j + 1, j + 1};
        double x[5] = {}, y[5] = {}, z[5] = {};
        for (int k = 0; k < 4; ++k) {
          x[k] = px(ci[k], cj[k]), y[k] = py(ci[k], cj[k]), z[k] = f.z[ci[k] * f.m + cj[k]];
          x[4] += x[k] / 4, y[4] += y[k] / 4, z[4] += z[k] / 4;
        }
        for (int k = 0; k < 4; ++k) {
          const double tx[3] = {x[k], x[(k + 1) % 4], x[4]}, ty[3] = {y[k], y[(k + 1) % 4], y[4]};
          const double tz[3] = {z[k], z[(k + 1) % 4], z[4]};
          plk::contours::shade_triangle(p, tx, ty, tz, lev.data(), static_cast<int>(lev.size()),
                                        colour.data(), 1e-35, cuts);
        }
      }
    const double tol = sizeof(real) == sizeof(double) ? 1e-9 : 1e-5;
    for (std::size_t k = 0; k < f.band_areas.size(); ++k)
      EXPECT_NEAR(p.area[static_cast<int>(k)], f.band_areas[k], tol) << "band " << k;
  }
}

TEST(TriangleBands, SingleBandsLevelCornersAndFullCutList) {
  const double x[3] = {0, 4, 0}, y[3] = {0, 0, 3};
  plk::contours::TriangleCuts cuts;
  {  // corners 1, 2, 2 with the level 2: one triangle of band 0
    const double z[3] = {1, 2, 2};
    const real lev[1] = {2};
    const auto colour = band_colours(1);
    TrianglePainter p;
    plk::contours::shade_triangle(p, x, y, z, lev, 1, colour.data(), 1e-35, cuts);
    EXPECT_EQ(p.fills, 1);
    EXPECT_DOUBLE_EQ(p.area[0], 6.0);
  }
  {  // a corner on the level, the others above: not cut, filled in the band of the mean
    const double z[3] = {2, 3, 5};
    const real lev[2] = {2, 4};
    const auto colour = band_colours(2);
    TrianglePainter p;
    plk::contours::shade_triangle(p, x, y, z, lev, 2, colour.data(), 1e-35, cuts);
    double total = 0;
    for (auto& [c, a] : p.area) total += a;
    EXPECT_NEAR(total, 6.0, 1e-12);
    EXPECT_GT(p.area[2], 0.0);  // the part above 4 is cut off by the second level
  }
  {  // 300 levels across one triangle: the list fills up; the pieces still cover it once
    const double z[3] = {0, 300, 150};
    std::vector<real> lev;
    for (int k = 0; k < 300; ++k) lev.push_back(static_cast<real>(k + 0.5));
    const auto colour = band_colours(lev.size());
    TrianglePainter p;
    plk::contours::shade_triangle(p, x, y, z, lev.data(), 300, colour.data(), 1e-35, cuts);
    double total = 0;
    for (auto& [c, a] : p.area) total += a;
    EXPECT_NEAR(total, 6.0, sizeof(real) == sizeof(double) ? 1e-9 : 1e-4);  // plot points are reals
    EXPECT_LE(p.fills, plk::contours::TriangleCuts::kMax);
  }
  {  // a value that is not finite: nothing
    const double z[3] = {0, NAN, 1};
    const real lev[1] = {0.5};
    const auto colour = band_colours(1);
    TrianglePainter p;
    plk::contours::shade_triangle(p, x, y, z, lev, 1, colour.data(), 1e-35, cuts);
    EXPECT_EQ(p.fills, 0);
  }
}

}  // namespace
