// Three-dimensional axis systems seen in the pages that Ghostscript (EPS) and rsvg-convert (SVG)
// render: four boxes from four eyes, one in each label mode, with only their labels and names
// drawn. No ink falls inside a projected box, and every axis has ink beside its edge on the side
// away from the box (the edges are those the tables of the modes choose for each eye).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "axes3d/projected_box.hpp"
#include "support/occupancy.hpp"
#include "support/plot_fixture.hpp"
#include "support/rgb_image.hpp"

namespace {

using plk::real;

using plk::test::convex_hull;
using plk::test::depth_inside;
using Pt = plk::test::PagePoint;

struct System {
  const char* mode;
  real eye[3];
  int nxa, nya;
  int edges[3][2];  // the corners (1..8 by the signs of x, y, z as the STAN table numbers them)
                    // of the X, Y and Z axes
};

// A page of 2969 x 2099 with four systems of 1200 x 900.
constexpr System kSystems[] = {
    {"STAN", {4, -5, 4}, 150, 1000, {{1, 2}, {2, 3}, {1, 5}}},
    {"HORI", {5, 4, 3}, 1600, 1000, {{4, 3}, {2, 3}, {2, 6}}},
    {"PARA", {-4, 5, 4}, 150, 2050, {{4, 3}, {1, 4}, {3, 7}}},
    {"OTHE", {-5, -4, 2}, 1600, 2050, {{1, 2}, {1, 4}, {4, 8}}},
};

class Rendered3d : public plk::test::PlotTest {
 protected:
  // Draws the four systems to `device` and keeps each one's projected corners.
  void plot(const char* device, const char* file) {
    plk::test::CaptureStdout quiet;
    ::metafl(device);
    ::setfil(file);
    ::pagmod("NONE");
    ::plkini();
    ::labdig(-1, "XYZ");
    ::ticks(0, "XYZ");
    ::noline("XYZ");
    ::name("X-axis", "X");
    ::name("Y-axis", "Y");
    ::name("Z-axis", "Z");
    corners_.clear();
    for (const System& s : kSystems) {
      ::axspos(s.nxa, s.nya);
      ::axslen(1200, 900);
      ::labl3d(s.mode);
      ::view3d(s.eye[0], s.eye[1], s.eye[2], "ABS");
      ::graf3d(0, 10, 0, 2, 0, 10, 0, 2, 0, 4, 0, 1);
      std::vector<Pt> c;
      for (int k = 0; k < 8; ++k) {
        real x, y;
        ::abs3pt(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1, &x, &y);
        c.push_back({x, y});
      }
      corners_.push_back(c);
      ::endgrf();
    }
    ::plkfin();
  }
  // Corner 1..8 of system k.
  Pt corner(std::size_t k, int c) const {
    static const int bits[8] = {0, 1, 3, 2, 4, 5, 7, 6};  // (-,-,-) (+,-,-) (+,+,-) (-,+,-) ...
    return corners_[k][bits[c - 1]];
  }
  void check(const std::function<bool(int, int)>& dark, double scale, const char* renderer) {
    for (std::size_t k = 0; k < corners_.size(); ++k) {
      SCOPED_TRACE(std::string(renderer) + " " + kSystems[k].mode);
      std::vector<Pt> hull = convex_hull(corners_[k]);
      Pt centre{0, 0};
      for (const Pt& p : corners_[k]) centre.x += p.x / 8, centre.y += p.y / 8;
      // Nothing inside the box (a margin of 4 plot units for antialiasing).
      long inside = 0;
      double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
      for (const Pt& p : hull) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
      for (int py = static_cast<int>(y0 * scale); py <= static_cast<int>(y1 * scale); ++py)
        for (int px = static_cast<int>(x0 * scale); px <= static_cast<int>(x1 * scale); ++px)
          if (dark(px, py) && depth_inside(hull, {px / scale, py / scale}) > 4) ++inside;
      EXPECT_EQ(inside, 0) << "ink inside the box";
      // Ink beside each axis: in the band up to 250 plot units from the edge, away from the
      // box, along the middle 80 % of the edge.
      for (int axis = 0; axis < 3; ++axis) {
        const Pt a = corner(k, kSystems[k].edges[axis][0]), b = corner(k, kSystems[k].edges[axis][1]);
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        const Pt u{(b.x - a.x) / len, (b.y - a.y) / len};
        Pt n{-u.y, u.x};
        if ((centre.x - a.x) * n.x + (centre.y - a.y) * n.y > 0) n = {-n.x, -n.y};
        long ink = 0;
        for (double s = 0.1 * len; s <= 0.9 * len; s += 1 / scale)
          for (double t = 2; t <= 250; t += 1 / scale) {
            const double x = a.x + s * u.x + t * n.x, y = a.y + s * u.y + t * n.y;
            if (dark(static_cast<int>(x * scale), static_cast<int>(y * scale))) ++ink;
          }
        EXPECT_GT(ink, 200) << "no labels beside axis " << axis;
      }
    }
  }
  std::vector<std::vector<Pt>> corners_;
};

TEST_F(Rendered3d, GhostscriptShowsTheLabelsBesideTheAxes) {
  plot("EPS", "axes3d.eps");
  plk::test::RgbImage img;
  std::string why;
  ASSERT_TRUE(plk::test::render_eps("axes3d.eps", 2969, 2099, 1485, &img, &why)) << why;
  check([&](int x, int y) { const plk::test::Rgb c = img.at(x, y); return c.r >= 0 && c.r + c.g + c.b < 384; },
        img.scale, "Ghostscript");
}

TEST_F(Rendered3d, RsvgShowsTheLabelsBesideTheAxes) {
  plot("SVG", "axes3d.svg");
  const Run png = run("rsvg-convert -b white -w 1485 -o axes3d.png axes3d.svg");
  ASSERT_EQ(png.status, 0) << png.output << "(Debian package librsvg2-bin)";
  plk::test::GrayImage img;
  std::string why;
  ASSERT_TRUE(plk::test::read_png("axes3d.png", &img, &why)) << why;
  check([&](int x, int y) { return x >= 0 && y >= 0 && x < img.width && y < img.height && img.at(x, y) < 128; },
        img.width / 2970.0, "rsvg-convert");
}

}  // namespace
