// The colour plots at level 3 of the unit-square axis system, written as EPS and rendered by
// Ghostscript: each probed pixel has the colour that the colour bar scaling gives its value
// (boxes of the expected colours drawn beside the square), and the cell-size settings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "colour_axis/colour_scale.hpp"
#include "support/unit_square_plot.hpp"

namespace {

using plk::real;
using plk::test::near;
using plk::test::rgb_text;

class ColourPlots : public plk::test::UnitSquarePlot {
 protected:
  // Level 3 with the scaling 0..1; `draw` runs there, then the boxes of the colours of `values`.
  plk::test::RgbImage plot(const std::function<void(G_PLAKOR*)>& draw, const std::vector<double>& values) {
    std::vector<int> colours;
    return eps(
        [&](G_PLAKOR* g) {
          g->nlev = 3;
          plk::setzpa(g, 0, 1);
          for (const double v : values) colours.push_back(plk::jqqclr(g, static_cast<real>(v)));
          draw(g);
        },
        &colours);
  }
  // Whether the pixel at user (x, y) has the colour of probe box k.
  static ::testing::AssertionResult shows(const plk::test::RgbImage& img, double x, double y, int k) {
    const plk::test::Rgb got = at_user(img, x, y), want = probe(img, k);
    if (near(got, want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << x << ", " << y << "): " << rgb_text(got) << " want "
                                         << rgb_text(want);
  }
};

// A 3 x 3 matrix z(i, j) = (i + 2 j) / 6 spread over the square. With exact sub-rectangles
// (autres(0, 0)) each cell has the value of its lower-left corner; with 2 steps per cell the
// sub-cells take the bilinear values at their lower-left corners; with cells around the points
// (the default) each point is the centre of its own cell.
TEST_F(ColourPlots, MatrixCells) {
  std::vector<real> z;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) z.push_back(static_cast<real>((i + 2 * j) / 6.0));
  const plk::test::RgbImage exact = plot(
      [&](G_PLAKOR*) {
        autres(0, 0);
        crvmat(z.data(), 3, 3, 1, 1);
      },
      {0, 1 / 6.0, 2 / 6.0, 3 / 6.0});
  EXPECT_TRUE(shows(exact, 0.25, 0.25, 0));  // cell (0, 0)
  EXPECT_TRUE(shows(exact, 0.75, 0.25, 1));  // cell (1, 0): z(1, 0) = 1/6
  EXPECT_TRUE(shows(exact, 0.25, 0.75, 2));  // cell (0, 1): z(0, 1) = 2/6
  EXPECT_TRUE(shows(exact, 0.75, 0.75, 3));  // cell (1, 1): z(1, 1) = 3/6
  const plk::test::RgbImage steps = plot(
      [&](G_PLAKOR*) {
        autres(0, 0);
        crvmat(z.data(), 3, 3, 2, 2);
      },
      {0.5 / 6, 1 / 6.0, 1.5 / 6.0});
  EXPECT_TRUE(shows(steps, 0.375, 0.125, 0));  // u = 1/2 in cell (0, 0): z = 0.5 / 6
  EXPECT_TRUE(shows(steps, 0.125, 0.375, 1));  // v = 1/2: z = 1 / 6
  EXPECT_TRUE(shows(steps, 0.375, 0.375, 2));  // u = v = 1/2: z = 1.5 / 6
  const plk::test::RgbImage centred = plot(
      [&](G_PLAKOR*) {
        setres(200, 200);
        crvmat(z.data(), 3, 3, 1, 1);
      },
      {0, 2 / 6.0, 3 / 6.0, 6 / 6.0});
  EXPECT_TRUE(shows(centred, 0.05, 0.05, 0));  // the cell of point (0, 0), clipped to the square
  EXPECT_TRUE(shows(centred, 0.02, 0.48, 1));  // point (0, 0.5)
  EXPECT_TRUE(shows(centred, 0.55, 0.55, 2));  // point (0.5, 0.5)
  EXPECT_TRUE(shows(centred, 0.95, 0.95, 3));  // point (1, 1)
}

// Points: curve3 draws a cell of npb x nph around each point, curvx3 and curvy3 with one fixed
// coordinate; points outside the scaling are left out.
TEST_F(ColourPlots, Points) {
  const real x[3] = {real(0.2), real(0.5), real(1.5)}, y[3] = {real(0.2), real(0.8), real(0.5)};
  const real z[3] = {real(0.1), real(0.9), real(0.5)};
  const plk::test::RgbImage img = plot(
      [&](G_PLAKOR*) {
        setres(60, 60);
        curve3(x, y, z, 3);
        curvx3(x, real(0.5), z, 2);
        curvy3(real(0.9), y, z, 2);
      },
      {0.1, 0.9});
  EXPECT_TRUE(shows(img, 0.21, 0.21, 0));
  EXPECT_TRUE(shows(img, 0.49, 0.81, 1));
  EXPECT_TRUE(shows(img, 0.2, 0.5, 0));   // curvx3 at y 0.5
  EXPECT_TRUE(shows(img, 0.5, 0.49, 1));
  EXPECT_TRUE(shows(img, 0.9, 0.2, 0));   // curvy3 at x 0.9
  EXPECT_TRUE(shows(img, 0.9, 0.8, 1));
  EXPECT_TRUE(near(at_user(img, 0.35, 0.35), {255, 255, 255}));
}

// Flat quadrilaterals and triangles take the colour of the mean of their corners; seven points
// make one quadrilateral. Vertex numbers outside 1..n are refused with warning 2.
TEST_F(ColourPlots, QuadrilateralsAndTriangles) {
  const real qx[7] = {0, real(0.5), real(0.5), 0, real(0.6), real(0.9), real(0.9)};
  const real qy[7] = {0, 0, real(0.5), real(0.5), real(0.6), real(0.6), real(0.9)};
  const real qz[7] = {real(0.2), real(0.4), real(0.4), real(0.2), 1, 1, 1};
  const real tx[4] = {real(0.6), 1, 1, real(0.6)}, ty[4] = {0, 0, real(0.4), real(0.4)};
  const real tz[4] = {real(0.9), real(0.6), real(0.6), real(0.9)};
  const int i1[2] = {1, 1}, i2[2] = {2, 3}, i3[2] = {3, 4};
  const plk::test::RgbImage img = plot(
      [&](G_PLAKOR*) {
        crvqdr(qx, qy, qz, 7);
        crvtri(tx, ty, tz, 4, i1, i2, i3, 2);
      },
      {0.3, 0.7, 0.8});
  EXPECT_TRUE(shows(img, 0.25, 0.25, 0));
  EXPECT_TRUE(shows(img, 0.9, 0.1, 1));   // triangle (1, 2, 3): mean 0.7
  EXPECT_TRUE(shows(img, 0.65, 0.3, 2));  // triangle (1, 3, 4): mean 0.8
  EXPECT_TRUE(near(at_user(img, 0.85, 0.7), {255, 255, 255}));  // points 5..7 make no shape
  std::string printed;
  const int bad[2] = {3, 5};
  gks(
      [&](G_PLAKOR* g) {
        g->nlev = 3;
        crvtri(tx, ty, tz, 4, i1, i2, bad, 2);
        g->ishsur = 1;  // smooth colours need a screen, PostScript, PDF or raster device
        crvqdr(qx, qy, qz, 4);
      },
      &printed);
  EXPECT_NE(printed.find("Warning 2:"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Warning 40:"), std::string::npos) << printed;
}

// setres refuses negative sizes (warning 1) one by one; autres chooses the mode from the signs,
// refuses counts outside 2..10000 and computes the size at once inside an axis system.
TEST_F(ColourPlots, CellSizeSettings) {
  std::string printed;
  gks(
      [&](G_PLAKOR* g) {
        setres(5, -3);
        EXPECT_EQ(g->npb, 5);
        EXPECT_EQ(g->iautrs, 0);
        autres(0, 0);
        EXPECT_EQ(g->iautrs, 2);
        struct Case {
          int nx, ny, mode;
        };
        for (const Case c : {Case{20, 30, 1}, Case{-20, 30, 4}, Case{20, -30, 5}, Case{-20, -30, 3}}) {
          autres(c.nx, c.ny);
          EXPECT_EQ(g->iautrs, c.mode) << c.nx << " " << c.ny;
          EXPECT_EQ(g->nxautr, 20);
          EXPECT_EQ(g->nyautr, 30);
        }
        g->nxl = 1000, g->nyl = 1000;
        autres(10, 10);
        int w = 0, h = 0;
        getres(&w, &h);
        EXPECT_EQ(w, 112);  // ceiling(999 / 9) + 1 on a file
        EXPECT_EQ(h, 112);
        autres(1, 10);
        autres(10, 10001);
        EXPECT_EQ(g->nxautr, 10);
        EXPECT_EQ(g->iautrs, 1);
      },
      &printed);
  EXPECT_NE(printed.find("Warning 1:"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Warning 2:"), std::string::npos) << printed;
}

}  // namespace
