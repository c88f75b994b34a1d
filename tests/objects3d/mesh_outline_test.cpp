// The outline of a mesh surface with hidden lines, seen from the four quadrants: every point of
// its four borders that no nearer part of the surface covers on the page lies on a drawn line,
// in the SVG file (its segments read with Python's XML reader) and among the pixels of the PNG
// file of the same plot (decoded by PIL). Which points are covered is found here from the
// surface's own triangles, apart from the hidden-line horizon.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/capture.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::real;

constexpr int kGrid = 41;         // grid points per axis over -3 .. 3
constexpr int kPerEdge = 16;      // border points per grid step
constexpr double kTolerance = 1;  // plot units between a border point and a drawn line

struct PagePoint {
  double x, y;  // plot units
  double depth;  // distance from the eye in box units
};

class MeshOutline : public plk::test::PlotTest {
 protected:
  // surfce of sin(x) cos(y) to the device; the grid's page points and the border points are kept
  // when `keep` is set.
  void plot(const char* device, const char* file, const real eye[3], bool keep, double* scale) {
    static real x[kGrid], y[kGrid], z[kGrid * kGrid];
    for (int i = 0; i < kGrid; ++i) x[i] = y[i] = static_cast<real>(-3 + 6.0 * i / (kGrid - 1));
    for (int i = 0; i < kGrid; ++i)
      for (int j = 0; j < kGrid; ++j) z[i * kGrid + j] = static_cast<real>(std::sin(x[i]) * std::cos(y[j]));
    plk::test::CaptureStdout quiet;
    ::metafl(device);
    ::setfil(file);
    ::filmod("DELETE");
    ::scrmod("REVERS");  // dark lines on a light page
    ::plkini();
    ::view3d(eye[0], eye[1], eye[2], "ABS");
    ::axspos(300, 1800);
    ::axslen(1500, 1500);
    ::graf3d(-3, 3, -3, 1, -3, 3, -3, 1, -1, 1, -1, 0.5f);
    const G_PLAKOR* g = plk::qqgglb();
    *scale = g->xscf;
    if (keep) {
      const double ex = g->xvuabs[0], ey = g->xvuabs[1], ez = g->xvuabs[2];
      const auto at = [&](double u, double v, double w) {
        real px, py, bx, by, bz;
        ::rel3pt(static_cast<real>(u), static_cast<real>(v), static_cast<real>(w), &px, &py);
        ::pos3pt(static_cast<real>(u), static_cast<real>(v), static_cast<real>(w), &bx, &by, &bz);
        return PagePoint{px, py, std::sqrt((bx - ex) * (bx - ex) + (by - ey) * (by - ey) + (bz - ez) * (bz - ez))};
      };
      grid_.clear();
      for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j) grid_.push_back(at(x[i], y[j], z[i * kGrid + j]));
      border_.clear();
      for (int side = 0; side < 4; ++side)
        for (int k = 0; k + 1 < kGrid; ++k)
          for (int s = 0; s < kPerEdge; ++s) {
            const double t = static_cast<double>(s) / kPerEdge;
            const int fixed = side % 2 == 0 ? 0 : kGrid - 1;
            const int i0 = side < 2 ? k : fixed, i1 = side < 2 ? k + 1 : fixed;
            const int j0 = side < 2 ? fixed : k, j1 = side < 2 ? fixed : k + 1;
            const double zz = z[i0 * kGrid + j0] + t * (z[i1 * kGrid + j1] - z[i0 * kGrid + j0]);
            border_.push_back(at(x[i0] + t * (x[i1] - x[i0]), y[j0] + t * (y[j1] - y[j0]), zz));
          }
    }
    ::surfce(x, kGrid, y, kGrid, z);
    ::plkfin();
  }
  // Whether a triangle of the surface nearer to the eye covers the point on the page.
  bool covered(const PagePoint& p) const {
    for (int i = 0; i + 1 < kGrid; ++i)
      for (int j = 0; j + 1 < kGrid; ++j) {
        const PagePoint& a = grid_[i * kGrid + j];
        const PagePoint& b = grid_[(i + 1) * kGrid + j];
        const PagePoint& c = grid_[(i + 1) * kGrid + j + 1];
        const PagePoint& d = grid_[i * kGrid + j + 1];
        if (in_front(a, b, c, p) || in_front(a, c, d, p)) return true;
      }
    return false;
  }
  static bool in_front(const PagePoint& a, const PagePoint& b, const PagePoint& c, const PagePoint& p) {
    const double den = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    if (std::fabs(den) < 1e-12) return false;
    const double l0 = ((b.y - c.y) * (p.x - c.x) + (c.x - b.x) * (p.y - c.y)) / den;
    const double l1 = ((c.y - a.y) * (p.x - c.x) + (a.x - c.x) * (p.y - c.y)) / den;
    const double l2 = 1 - l0 - l1;
    if (!(l0 > 0 && l1 > 0 && l2 > 0)) return false;
    return l0 * a.depth + l1 * b.depth + l2 * c.depth < p.depth - 1e-3;
  }
  std::vector<PagePoint> grid_, border_;
};

TEST_F(MeshOutline, UncoveredBorderPointsLieOnDrawnLines) {
  const real eyes[4][3] = {{-5, -6, 5}, {5, -6, 5}, {5, 6, 5}, {-5, 6, 5}};
  for (const auto& eye : eyes) {
    SCOPED_TRACE(std::to_string(eye[0]) + " " + std::to_string(eye[1]) + " " + std::to_string(eye[2]));
    double svg_scale = 0, png_scale = 0;
    plot("SVG", "outline.svg", eye, true, &svg_scale);
    plot("PNG", "outline.png", eye, false, &png_scale);
    std::FILE* f = std::fopen("outline.txt", "w");
    ASSERT_NE(f, nullptr);
    std::size_t open = 0;
    for (const PagePoint& p : border_)
      if (!covered(p)) {
        std::fprintf(f, "%.3f %.3f\n", p.x, p.y);
        ++open;
      }
    std::fclose(f);
    // Most of the outline is in view from every side.
    EXPECT_GT(open, border_.size() / 2);
    char args[96];
    std::snprintf(args, sizeof args, " outline.svg %.6f outline.png %.6f %.2f", svg_scale, png_scale, kTolerance);
    const Run r = run("/usr/bin/python3 " PLK_TEST_SOURCE "/objects3d/mesh_outline_check.py outline.txt" + std::string(args));
    ASSERT_EQ(r.status, 0) << r.output << "(Debian package python3-pil)";
    EXPECT_EQ(r.output.substr(0, r.output.find('\n')),
              "points " + std::to_string(open) + " svg 0 png 0") << r.output;
  }
}

}  // namespace
