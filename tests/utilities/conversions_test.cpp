// Coordinate conversions: user to plot coordinates and back on linear, logarithmic and polar
// axis systems with the page origin at the top and at the bottom, device pixels, the map search
// of pt2pos, and the array conversions between degrees and radians and between rectangular,
// polar, spherical and cylindrical coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "axes/transform.hpp"
#include "devices/device_numbers.hpp"
#include "generated/bodies.hpp"
#include "support/capture.hpp"
#include "support/gkspak_plot.hpp"
#include "support/record.hpp"

namespace {

using plk::real;

// A record at level 2 with an axis system of x 0..10 (100 units each) and y 0..5 (100 units
// each) whose origin lies at (100, 800) on a page 2969 x 2099.
class Conversions : public ::testing::Test {
 protected:
  // Lays down the numbers the expected values rest on: a linear system puts user x at 100 + 100 x
  // and user y at 800 - 100 y, since plot y grows downwards while user y grows upwards. The tests
  // change single fields afterwards, so a different value here shifts the expectations of every
  // test built on this fixture.
  void SetUp() override {
    g = own.g;
    g->nlev = 2;
    g->igraf = 0;
    g->xa = 0, g->xe = 10, g->ya = 0, g->ye = 5;
    // Plot units per user unit on a linear axis, per decade once ixlg is set, and per unit of
    // radius in the polar test.
    g->xdelta = 100, g->ydelta = 100;
    // The origin is held as reals and again as integers on the next line; the two pairs have to
    // agree.
    g->xrel = 100, g->yrel = 800;
    g->nxa = 100, g->nya = 800;
    g->nxres = 2969, g->nyres = 2099;
    // The constant is single precision even in the double build, where it lies about 9e-8 above
    // pi; the angle tolerance of 1e-4 below absorbs that.
    g->xpi = static_cast<real>(3.1415927f);
  }
  plk::test::OwnRecord own;
  G_PLAKOR* g = nullptr;
};

// Takes each user point through the forward routines, the inverse ones and the in-place array
// conversion. For (2.5, 1.5) that is x = 100 + 250 = 350 and y = 800 - 150 = 650, or 2099 - 650 =
// 1449 with the origin at the bottom.
TEST_F(Conversions, UserToPlotAndBackWithEitherPageOrigin) {
  struct Case {
    int origin;           // ipgorg: 0 top, 1 bottom
    real x, y;            // user point
    real px, py;          // plot point as the interface gives it
    int npx, npy;         // rounded
  };
  const Case cases[] = {
      {0, 2.5, 1.5, 350, 650, 350, 650},
      {1, 2.5, 1.5, 350, 2099 - 650, 350, 2099 - 650},
      // Rounding before the flip: 800 - 1.004 * 100 = 699.6 rounds to 700, then 2099 - 700.
      {0, 0.004f, 1.004f, 100.4f, 699.6f, 100, 700},
      {1, 0.004f, 1.004f, 100.4f, 2099 - 699.6f, 100, 1399},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.origin) + ": " + std::to_string(c.x) + ", " + std::to_string(c.y));
    g->ipgorg = c.origin;
    EXPECT_NEAR(plk::xposn(g, c.x), c.px, 1e-3);
    EXPECT_NEAR(plk::yposn(g, c.y), c.py, 1e-2);
    EXPECT_EQ(plk::nxposn(g, c.x), c.npx);
    EXPECT_EQ(plk::nyposn(g, c.y), c.npy);
    EXPECT_NEAR(plk::x2dpos(g, c.x, c.y), c.px, 1e-3);
    EXPECT_NEAR(plk::y2dpos(g, c.x, c.y), c.py, 1e-2);
    // The inverse starts from the rounded position, so it cannot return c.x itself: 0.004 went to
    // 100 and comes back as 0.
    EXPECT_NEAR(plk::xinvrs(g, c.npx), c.npx / 100.0 - 1, 1e-5);
    // With the origin at the bottom the flip is undone first: 1399 becomes 700, and (800 - 700) /
    // 100 gives 1.0, not 1.004.
    EXPECT_NEAR(plk::yinvrs(g, c.npy), c.origin == 1 ? (800.0 - (2099 - c.npy)) / 100 : (800.0 - c.npy) / 100, 1e-5);
    real xu = -1, yu = -1;
    // Unlike xinvrs and yinvrs, pt2pos is given the unrounded plot point, so the user point itself
    // must come back.
    plk::pt2pos(g, c.px, c.py, &xu, &yu);
    EXPECT_NEAR(xu, c.x, 1e-4);
    EXPECT_NEAR(yu, c.y, 1e-4);
    // trfrel overwrites its arrays. The second element is the user origin (0, 0), which shows that
    // the loop goes past the first point and that the flip applies to each y.
    real ax[2] = {c.x, 0}, ay[2] = {c.y, 0};
    plk::trfrel(g, ax, ay, 2);
    EXPECT_NEAR(ax[0], c.px, 1e-3);
    EXPECT_NEAR(ay[0], c.py, 1e-2);
    EXPECT_NEAR(ay[1], c.origin == 1 ? 2099 - 800 : 800, 1e-3);
  }
  // While the library draws (iflgco 1) nothing is flipped.
  g->ipgorg = 1, g->iflgco = 1;
  // ipgorg is still 1 here, so a flip would give 1449 in place of 650.
  EXPECT_NEAR(plk::yposn(g, 1.5), 650, 1e-3);
}

// On a logarithmic axis xa, xe, ya and ye are exponents and a position counts decades: 1000 lies
// three decades along, at 100 + 3 * 100 = 400, and y = 100 two decades up, at 800 - 200 = 600. The
// inverses raise 10 to the decade found.
TEST_F(Conversions, LogarithmicAxes) {
  g->ixlg[0] = 1, g->ixlg[1] = 1;  // x 10^0 .. 10^10, y 10^0 .. 10^5
  EXPECT_NEAR(plk::xposn(g, 1000), 400, 1e-3);
  EXPECT_NEAR(plk::yposn(g, 100), 600, 1e-3);
  EXPECT_NEAR(plk::xinvrs(g, 400), 1000, 1e-2);
  EXPECT_NEAR(plk::yinvrs(g, 600), 100, 1e-3);
  real xu = 0, yu = 0;
  plk::pt2pos(g, 400, 600, &xu, &yu);
  EXPECT_NEAR(xu, 1000, 1e-2);
  EXPECT_NEAR(yu, 100, 1e-3);
}

// First the Y routines, which refuse a polar system with a warning and the result 0, then the
// round trip of points through qqpos2 and pt2pos.
TEST_F(Conversions, PolarSystems) {
  g->igraf = 1;
  g->nxaorg = 1000, g->nyaorg = 1000;
  g->xdelta = 100;
  plk::test::CaptureStdout out;
  EXPECT_EQ(plk::yposn(g, 1), 0);
  EXPECT_EQ(plk::nyposn(g, 1), 0);
  // The linear formula still applies: 100 + 1 * 100. Only the two Y calls may print, hence exactly
  // two warnings in the expected text.
  EXPECT_NEAR(plk::xposn(g, 1), 200, 1e-3);  // the X routines have no such test
  EXPECT_EQ(out.text(),
            " <<<< Warning 109: Routine does not work for polar axis systems in " + std::string(g->crout) +
                "!\n <<<< Warning 109: Routine does not work for polar axis systems in " + g->crout + "!\n");
  struct Case {
    int start, clockwise;
    real angle;  // of the user point, radians
  };
  // No plot coordinates are stated for these settings of start and direction: qqpos2 makes the
  // image and pt2pos has to undo it under the same ipolps and ipoldr.
  const Case cases[] = {{0, 0, 0.5f}, {1, 0, 0.5f}, {0, 1, 0.5f}, {3, 1, 2.0f}, {2, 0, -1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + "/" + std::to_string(c.clockwise));
    g->ipolps = c.start, g->ipoldr = c.clockwise;
    real px, py, r = -1, a = -1;
    plk::qqpos2(g, 2, c.angle, &px, &py);
    plk::pt2pos(g, px, py, &r, &a);
    EXPECT_NEAR(r, 2, 1e-4);
    // The same direction: the angle may come back a whole turn apart.
    EXPECT_NEAR(std::remainder(a - c.angle, 2 * 3.14159265358979), 0, 1e-4);
  }
  real r = -1, a = -1;
  // The point lies 0.07 plot units from the origin, a radius of 0.0007 at 100 units each. Its
  // direction would be a diagonal, yet the angle has to be exactly 0.
  plk::pt2pos(g, 1000.05f, 999.95f, &r, &a);  // at the origin the angle is 0
  EXPECT_NEAR(r, 0, 1e-3);
  EXPECT_EQ(a, 0);
}

// pt2pos in a geographic system: the search returns the point whose image it was given.
class MapSearch : public plk::test::GkspakPlotTest {};

// For each projection a fresh map axis system is opened, the points are projected by qqpos2, and
// pt2pos must find the longitude and latitude again.
TEST_F(MapSearch, FindsThePointOfAnImage) {
  struct Case {
    const char* projection;
    real ya, ye, ystep;
  };
  // Mercator runs to infinity at the poles, so its axis stops at 80 degrees; the test points reach
  // no further than 75.
  const Case cases[] = {{"CYLI", -90, 90, 30}, {"MERC", -80, 80, 20}, {"MOLL", -90, 90, 30}};
  const real points[][2] = {{0, 0}, {30, 40}, {-120, -60}, {17.3f, -42.7f}, {-179, 75}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.projection);
    g->nxl = 1801, g->nyl = 901, g->nxa = 400, g->nya = 1600;
    // The projection is chosen before grafmp sets up the axis system; endgrf at the end of the
    // pass closes it so that the next projection can start.
    plk::call::projct(g, c.projection);
    plk::call::grafmp(g, -180, 180, -180, 90, c.ya, c.ye, c.ya, c.ystep);
    ASSERT_EQ(g->nlev, 2);
    for (const auto& p : points) {
      // The value 99 is none of the points' coordinates, so a search that leaves its results
      // untouched fails.
      real px, py, lon = 99, lat = 99;
      plk::qqpos2(g, p[0], p[1], &px, &py);
      plk::call::pt2pos(g, px, py, &lon, &lat);
      EXPECT_NEAR(lon, p[0], 0.05) << p[0] << ", " << p[1];
      EXPECT_NEAR(lat, p[1], 0.05) << p[0] << ", " << p[1];
    }
    plk::call::endgrf(g);
  }
  end_plot();
}

// Pixels are plot units times xscf: (300, 200) at 0.5 gives (150, 100). In the portrait case the
// axes change places, so x comes from plot y, 200 * 0.5 = 100, and y from plot x counted from the
// far edge.
TEST_F(Conversions, DevicePixels) {
  struct Case {
    int device, mode;
    int px, py;  // of the plot point (300, 200); -1: message 161
  };
  g->xscf = 0.5f;
  const Case cases[] = {
      {plk::kWindow, 0, 150, 100}, {plk::kPng, 0, 150, 100}, {plk::kWmf, 0, 150, 100},
      {plk::kEmf, 0, 150, 100},    {plk::kPng, 1, 100, 1335}, {plk::kPost, 0, -1, -1},
      {plk::kSvg, 0, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    g->ndev = c.device, g->ipgmod = static_cast<decltype(g->ipgmod)>(c.mode);
    plk::test::CaptureStdout out;
    const int x = plk::nxpixl(g, 300, 200), y = plk::nypixl(g, 300, 200);
    // A device without pixels returns 0 for both coordinates and warns; the -1 in the table is
    // only a mark and is never compared.
    if (c.px < 0) {
      EXPECT_EQ(x, 0);
      EXPECT_EQ(y, 0);
      EXPECT_NE(out.text().find("Warning 161: Bad output device"), std::string::npos);
    } else {
      EXPECT_EQ(x, c.px);
      EXPECT_EQ(y, c.py);  // portrait: (2969 - 300) * 0.5 + 0.5
      EXPECT_EQ(out.text(), "");
    }
  }
}

TEST(CoordinateArrays, Conversions) {
  plk::test::OwnRecord own;
  // This shortened pi is off by about 1.3e-10 in relative terms, below the 1e-9 allowed in the
  // double build.
  const double k = 3.141592654 / 180;
  struct Case {
    int dims;
    const char *from, *to;
    double in[3], out[3];
  };
  const double r2 = std::sqrt(2.0);
  // Angles are in degrees and come first: polar is (angle, radius), spherical (longitude,
  // latitude, radius), cylindrical (angle, radius, z). So spherical (90, 45, sqrt 2) is the
  // rectangular point (0, 1, 1). Slots beyond dims stay 0.
  const Case cases[] = {
      {1, "DEGR", "RADI", {90, 0, 0}, {90 * k, 0, 0}},
      {1, "radians", "degrees", {1, 0, 0}, {1 / k, 0, 0}},
      {2, "POLA", "RECT", {90, 2, 0}, {0, 2, 0}},
      {2, "RECT", "POLA", {-1, 1, 0}, {135, r2, 0}},
      {2, "RECT", "POLA", {0, 0, 0}, {0, 0, 0}},
      {2, "RECT", "POLA", {-1, 0, 0}, {180, 1, 0}},  // within (-180, 180]
      {3, "RECT", "SPHE", {-1, 1, 0}, {135, 0, r2}},
      {3, "RECT", "SPHE", {0, 0, 5}, {0, 90, 5}},    // on the axis: the pole
      {3, "RECT", "SPHE", {0, 0, -5}, {0, -90, 5}},
      {3, "RECT", "SPHE", {0, 0, 0}, {0, 0, 0}},
      {3, "SPHE", "RECT", {90, 45, r2}, {0, 1, 1}},
      {3, "SPHE", "CYLI", {30, 30, 2}, {30, std::sqrt(3.0), 1}},
      {3, "RECT", "CYLI", {0, -2, 7}, {-90, 2, 7}},
      {3, "CYLI", "RECT", {180, 2, 3}, {-2, 0, 3}},
      {3, "CYLI", "SPHE", {45, 1, 1}, {45, 45, r2}},
      {3, "CYLI", "SPHE", {45, 0, 3}, {45, 90, 3}},  // on the axis: the pole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to + " of " + std::to_string(c.in[0]) + ", " +
                 std::to_string(c.in[1]) + ", " + std::to_string(c.in[2]));
    real a[3], b[3], z[3];
    // Three equal copies of the point, so that the conversion has to treat every element of the
    // arrays alike.
    for (int i = 0; i < 3; ++i) a[i] = static_cast<real>(c.in[0]), b[i] = static_cast<real>(c.in[1]), z[i] = static_cast<real>(c.in[2]);
    if (c.dims == 1) plk::trfco1(own.g, a, 3, c.from, c.to);
    if (c.dims == 2) plk::trfco2(own.g, a, b, 3, c.from, c.to);
    if (c.dims == 3) plk::trfco3(own.g, a, b, z, 3, c.from, c.to);
    // The bound follows the precision of real and grows with the expected value: for 135 degrees
    // in single precision it is 136 * 2e-5, about 0.003.
    const double tol = sizeof(real) == 4 ? 2e-5 : 1e-9;
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(a[i], c.out[0], tol * (1 + std::fabs(c.out[0])));
      if (c.dims > 1) {
        EXPECT_NEAR(b[i], c.out[1], tol * (1 + std::fabs(c.out[1])));
      }
      if (c.dims > 2) {
        EXPECT_NEAR(z[i], c.out[2], tol * (1 + std::fabs(c.out[2])));
      }
    }
  }
}

// An unknown keyword is reported on its own; two unknown ones also bring the message that nothing
// needs converting. A count of zero or less returns silently.
TEST(CoordinateArrays, KeywordsAndCounts) {
  plk::test::OwnRecord own;
  G_PLAKOR* g = own.g;
  // The body is called directly, so the routine name that the warnings print has to be put into
  // the record by hand.
  std::snprintf(g->crout, sizeof g->crout, "trfco2");
  struct Case {
    const char *from, *to;
    int n;
    const char* printed;
  };
  const Case cases[] = {
      {"RECT", "RECT", 2, " <<<< Warning 110: No conversion necessary in trfco2!\n"},
      {"XXXX", "RECT", 2, " <<<< Warning 2: Incorrect parameter in trfco2!   (XXXX)\n"},
      {"XXXX", "YYYY", 2,
       " <<<< Warning 2: Incorrect parameter in trfco2!   (XXXX)\n"
       " <<<< Warning 2: Incorrect parameter in trfco2!   (YYYY)\n"
       " <<<< Warning 110: No conversion necessary in trfco2!\n"},
      {"RECT", "POLA", 0, ""},
      {"RECT", "POLA", -5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + c.to);
    real x[2] = {1, 1}, y[2] = {1, 1};
    plk::test::CaptureStdout out;
    plk::trfco2(g, x, y, c.n, c.from, c.to);
    EXPECT_EQ(out.text(), c.printed);
    // A conversion of (1, 1) to polar would leave 45 and 1.414, so the ones prove that the arrays
    // were not touched.
    EXPECT_EQ(x[0], 1);
    EXPECT_EQ(y[1], 1);
  }
}

}  // namespace
