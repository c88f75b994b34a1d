// The geographic axis system: the limits each family refuses, the scaling that fits each family
// into the axis rectangle, the settings of the projections, and the transform's held results.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "axes/axis_plot.hpp"
#include "axes/transform.hpp"
#include "generated/bodies/maps.hpp"
#include "maps/map_system.hpp"
#include "projections/projections.hpp"

namespace {

using plk::real;

class MapSystem : public plk::test::AxisPlot {
 protected:
  void SetUp() override {
    AxisPlot::SetUp();
    g->nxl = 1201, g->nyl = 801, g->nxa = 400, g->nya = 1600;
    g->inogr = 1;  // the scaling alone; drawing is tested elsewhere
  }
  void open(const char* projection, real xa, real xe, real ya, real ye) {
    plk::call::projct(g, projection);
    plk::call::grafmp(g, xa, xe, xa, (xe - xa) / 4, ya, ye, ya, (ye - ya) / 4);
  }
  void pos(real lon, real lat, real* x, real* y) { plk::qqpos2(g, lon, lat, x, y); }
};

TEST_F(MapSystem, FamiliesRefuseTheirLimits) {
  const struct {
    const char* projection;
    real xa, xe, ya, ye;
    bool refused;
  } cases[] = {
      {"CYLI", -540, 540, -180, 180, false},  {"CYLI", -541, 0, 0, 10, true},   {"CYLI", 0, 10, -181, 0, true},
      {"MERC", -180, 180, -85, 85, false},    {"MERC", -180, 180, -86, 85, true}, {"EQUA", 0, 10, -90, 90, false},
      {"EXAC", 0, 10, -90, 91, true},         {"AITO", -180, 180, -90, 90, false}, {"HAMM", -180, 181, -90, 90, true},
      {"MOLL", 0, 360, -90, 90, false},       {"CONF", -30, 30, 0, 60, false},    {"CONF", -30, 30, -10, 10, true},
      {"ALBE", -30, 30, -60, -5, false},      {"CONI", -30, 30, 10, 91, true},    {"AZIM", -10, 170, 0, 80, false},
      {"AZIM", -10, 171, 0, 80, true},        {"LAMB", -190, -100, 0, 80, true},  {"STER", -500, 500, -200, 200, false},
      {"GNOM", 0, 10, 50, 60, false},         {"CYLI", 10, 0, 0, 10, true},       {"ORTH", 0, 10, 5, 5, true},
  };
  for (const auto& c : cases) {
    plk::test::CaptureStdout out;
    open(c.projection, c.xa, c.xe, c.ya, c.ye);
    const std::string printed = out.text();
    SCOPED_TRACE(testing::Message() << c.projection << " " << c.xa << ".." << c.xe << " x " << c.ya << ".." << c.ye);
    EXPECT_EQ(g->nlev, c.refused ? 1 : 2);
    if (c.refused) {
      EXPECT_NE(printed.find("Warning 2: Incorrect parameter in grafmp!"), std::string::npos) << printed;
    } else {
      EXPECT_EQ(g->igraf, 2);
    }
    if (g->nlev == 2) plk::call::endgrf(g);
  }
}

// Every family puts its latitude range (or its hemisphere) on the axis rectangle.
TEST_F(MapSystem, ScalingFitsTheMapIntoTheAxes) {
  real x, y;
  const real bottom = static_cast<real>(g->nya), top = static_cast<real>(g->nya - g->nyl + 1);
  const real middle = static_cast<real>(g->nxa) + static_cast<real>(g->nxl) / 2;
  for (const char* p : {"MERC", "EQUA", "EXAC", "UTM"}) {
    open(p, -40, 40, -60, 70);
    pos(0, -60, &x, &y);
    EXPECT_NEAR(y, bottom, 0.01) << p;
    EXPECT_NEAR(x, middle, 0.01) << p;
    pos(0, 70, &x, &y);
    EXPECT_NEAR(y, top, 0.01) << p;
    plk::call::endgrf(g);
  }
  for (const char* p : {"CONF", "ALBE", "CONI", "POLY"}) {
    for (real south : {0, 1}) {
      const real ya = south ? -60 : 5, ye = south ? -5 : 60;
      open(p, 10, 70, ya, ye);
      EXPECT_EQ(g->ipolds, static_cast<int>(south)) << p;
      pos(40, ya, &x, &y);  // the central meridian runs from the lower to the upper edge
      EXPECT_NEAR(y, bottom - 0.5, 0.01) << p << south;
      EXPECT_NEAR(x, middle, 0.01) << p << south;
      pos(40, ye, &x, &y);
      EXPECT_NEAR(y, top - 0.5, 0.01) << p << south;
      pos(70, ye, &x, &y);  // east is right, north and south alike
      EXPECT_GT(x, middle) << p << south;
      plk::call::endgrf(g);
    }
  }
  // The standard parallels at a quarter and three quarters of the latitude range, as polar
  // distances; mapref's parallels serve the next map only.
  open("CONF", -30, 30, 0, 60);
  EXPECT_NEAR(g->y1lat, 75 * g->fpi, 1e-5);
  EXPECT_NEAR(g->y2lat, 45 * g->fpi, 1e-5);
  plk::call::endgrf(g);
  plk::call::mapref(g, 30, 30);
  open("CONF", -30, 30, 0, 60);
  EXPECT_NEAR(g->y1lat, 60 * g->fpi, 1e-5);
  EXPECT_EQ(g->iltopt, 1);
  plk::call::endgrf(g);
  open("CONF", -30, 30, 0, 60);
  EXPECT_EQ(g->iltopt, 2);
  plk::call::endgrf(g);
  // Elliptic maps: the centre of the rectangle, the poles on its edges.
  open("HAMM", -180, 180, -90, 90);
  pos(0, 0, &x, &y);
  EXPECT_NEAR(x, middle, 0.01);
  EXPECT_NEAR(y, static_cast<real>(g->nya) - static_cast<real>(g->nyl) / 2, 0.01);
  pos(0, 90, &x, &y);
  EXPECT_NEAR(y, static_cast<real>(g->nya) - static_cast<real>(g->nyl) / 2 - 400, 0.01);
  EXPECT_EQ(g->iaxfrm, 1);
  plk::call::endgrf(g);
}

TEST_F(MapSystem, HemispheresFillTheirCircle) {
  const real n = 801;  // min(nxl, nyl)
  for (const char* p : {"GNOM", "ORTH", "STER", "AZIM", "LAMB"}) {
    for (real radius : {90, 60}) {
      plk::call::mapsph(g, radius);
      plk::call::mappol(g, 20, 50);
      open(p, -180, 180, -90, 90);
      SCOPED_TRACE(testing::Message() << p << " radius " << radius);
      EXPECT_EQ(g->iaxfrm, 1);
      EXPECT_EQ(g->xpol, 20);  // the centre stays that of mappol
      EXPECT_EQ(g->ypol, 50);
      EXPECT_NEAR(g->rad, n / 2 + static_cast<real>(g->ngrc), 1e-4);
      EXPECT_NEAR(g->xmit, g->xrel + static_cast<real>(g->nx0), 1e-4);
      // A point at the map radius from the centre lands on the circle of radius (n - 1) / 2; the
      // gnomonic map holds its scale at 85 degrees.
      const real c = std::string(p) == "GNOM" && radius == 90 ? 85 : radius;
      real x, y;
      plk::qqpos2(g, 20, 50 - c, &x, &y);
      EXPECT_NEAR(std::hypot(x - g->xrel, y - g->yrel), (n - 1) / 2, 0.01);
      EXPECT_GT(y, g->yrel);  // south of the centre is below it
      plk::call::endgrf(g);
    }
  }
  // A regional azimuthal map is centred on its window.
  open("LAMB", 0, 40, 30, 70);
  EXPECT_EQ(g->xpol, 20);
  EXPECT_EQ(g->ypol, 50);
  EXPECT_EQ(g->iaxfrm, 0);
  plk::call::endgrf(g);
}

// Gnomonic points at and beyond the rim, and projections that fail (NaN), never leave the
// transform as values the pen path or the integer conversion could not hold.
TEST_F(MapSystem, OverflowingProjectionsAreHeld) {
  open("GNOM", -180, 180, -90, 90);
  real x, y;
  plk::qqpos2(g, 0, 0, &x, &y);  // the default centre
  EXPECT_NEAR(x, g->xrel, 1e-3);
  plk::qqpos2(g, 90, 0, &x, &y);  // on the rim: tan(90 degrees)
  EXPECT_TRUE(std::isfinite(x));
  EXPECT_LE(std::fabs(x), 1e6);
  plk::call::endgrf(g);
  open("MERC", -180, 180, -80, 80);
  plk::qqpos2(g, 0, 100, &x, &y);  // beyond the pole: ln of a negative tangent
  EXPECT_TRUE(std::isnan(y));
  plk::call::endgrf(g);
}

TEST_F(MapSystem, AutoXAxisFitsTheMapWidth) {
  plk::call::mapopt(g, "AUTO", "XAXI");
  const int middle2 = 2 * g->nxa + g->nxl;
  open("MERC", -90, 90, -60, 60);
  EXPECT_LT(g->nxl, 1201);
  EXPECT_NEAR(2 * g->nxa + g->nxl, middle2, 2);  // centred on the old axis middle
  real x1, x2, y;
  plk::qqpos2(g, -90, 0, &x1, &y);
  plk::qqpos2(g, 90, 0, &x2, &y);
  EXPECT_NEAR(x1, g->nxa, 1);
  EXPECT_NEAR(x2, g->nxa + g->nxl - 1, 1);
  plk::call::endgrf(g);
  // A map wider than the page keeps the axis and reports 168.
  g->nxl = 1201;
  g->nxa = 400;
  plk::test::CaptureStdout out;
  open("MERC", -180, 180, -10, 10);
  EXPECT_EQ(g->nxl, 1201);
  EXPECT_NE(out.text().find("X-axis does not fit the page"), std::string::npos);
  plk::call::endgrf(g);
}

}  // namespace
