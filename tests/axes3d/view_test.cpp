// graf3d and its view: the eye and focus in box coordinates (default, user values, angles, an eye
// in the box), the levels of graf3d, grfini and grffin, the plane projection of two-dimensional
// plotting, refused scalings, the parallel scale; the settings with steps of their own (vclp3d,
// setres3d) and the depth-sort and lighting switches (dbfini, dbffin, getlit).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "axes/axis_plot.hpp"
#include "axes3d/view.hpp"
#include "support/trace_segments.hpp"

namespace {

using plk::real;

class View3d : public plk::test::AxisPlot {
 protected:
  void SetUp() override {
    AxisPlot::SetUp();
    ::axspos(400, 1800);
    ::axslen(1600, 1400);
  }
  // graf3d over 0..10 on each axis, without axes.
  void open(real e = 10) {
    ::nograf();
    ::graf3d(0, e, 0, e / 5, 0, e, 0, e / 5, 0, e, 0, e / 5);
  }
  std::string printed() {
    std::string s = quiet_->text();
    quiet_ = std::make_unique<plk::test::CaptureStdout>();
    printed_ += s;
    return s;
  }
  void expect_eye(double x, double y, double z, double tol = 1e-4) {
    EXPECT_NEAR(g->xvuabs[0], x, tol);
    EXPECT_NEAR(g->xvuabs[1], y, tol);
    EXPECT_NEAR(g->xvuabs[2], z, tol);
  }
};

TEST_F(View3d, EyeFromTheDefaultUserValuesAndAngles) {
  open();
  expect_eye(4, -5, 4);  // the default box 2 x 2 x 2
  EXPECT_EQ(g->ivuabs, 0);
  EXPECT_NEAR(std::tan(g->xang3d), 0.25, 1e-7);
  ::endgrf();

  ::axis3d(2, 4, 1);
  open();
  expect_eye(4, -10, 2);
  ::endgrf();

  ::view3d(30, 45, 10, "ANGL");
  open();
  expect_eye(3.5355, 6.1237, 7.0711);
  EXPECT_EQ(g->ivuabs, 1);
  ::endgrf();
  ::view3d(0, 0, 10, "ANGL");
  open();
  expect_eye(0, 10, 0);
  ::endgrf();

  // A user eye is held in box coordinates: another scaling keeps its place.
  ::axis3d(2, 2, 2);
  ::view3d(20, -10, 5, "USER");
  open();
  expect_eye(3, -3, 0);
  ::endgrf();
  open(100);
  expect_eye(3, -3, 0);
  EXPECT_EQ(printed(), "");
}

TEST_F(View3d, EyeInTheBoxIsRefusedForTheDefault) {
  const struct {
    real x, y, z;
  } eyes[] = {{1, 0, 0}, {0.5f, -0.5f, 0.5f}, {-1, -1, -1}, {NAN, 5, 5}, {INFINITY, 5, 5}};
  for (const auto& e : eyes) {
    ::view3d(e.x, e.y, e.z, "ABS");
    open();
    EXPECT_NE(printed().find("Warning 33: Incorrect viewpoint in graf3d!"), std::string::npos) << e.x << " " << e.y;
    expect_eye(4, -5, 4);
    EXPECT_EQ(g->nlev, 3);
    ::endgrf();
  }
  ::view3d(1.001f, 0, 0, "ABS");  // just outside
  open();
  EXPECT_EQ(printed(), "");
  expect_eye(1.001, 0, 0);
}

TEST_F(View3d, FocusAndLightsInBoxCoordinates) {
  ::vfoc3d(10, 5, 0, "USER");
  g->ilitps[2] = 2, g->xlitps[2] = 0, g->ylitps[2] = 10, g->zlitps[2] = 5;
  g->ilitps[5] = 3, g->xlitps[5] = 90, g->ylitps[5] = 0, g->zlitps[5] = 3;
  open();
  EXPECT_NEAR(g->xfcabs, 1, 1e-6);
  EXPECT_NEAR(g->yfcabs, 0, 1e-6);
  EXPECT_NEAR(g->zfcabs, -1, 1e-6);
  EXPECT_EQ(g->ilitps[2], 1);
  EXPECT_NEAR(g->xlitps[2], -1, 1e-6);
  EXPECT_NEAR(g->ylitps[2], 1, 1e-6);
  EXPECT_NEAR(g->zlitps[2], 0, 1e-6);
  EXPECT_EQ(g->ilitps[5], 1);
  EXPECT_NEAR(g->xlitps[5], 3, 1e-5);
  EXPECT_NEAR(g->ylitps[5], 0, 1e-5);
  EXPECT_EQ(g->ilitps[0], 1);  // given in box coordinates: kept
  EXPECT_NEAR(g->xlitps[0], 4, 1e-6);
}

TEST_F(View3d, LevelsOfTheBoxAndItsPlanes) {
  open();
  EXPECT_EQ(g->nlev, 3);
  EXPECT_EQ(g->igraf, 3);
  EXPECT_EQ(printed(), "");

  ::grffin();
  EXPECT_NE(printed().find("Warning 34: No call to grfini before in grffin!"), std::string::npos);
  EXPECT_EQ(g->nlev, 3);

  ::grfini(-1, -1, -1, 1, -1, -1, 1, 1, -1);
  EXPECT_EQ(g->nlev, 1);
  EXPECT_EQ(g->igrfit, 1);
  ::graf(0, 1, 0, 1, 0, 1, 0, 1);
  EXPECT_EQ(g->nlev, 2);
  ::endgrf();
  EXPECT_EQ(g->nlev, 1);
  ::grffin();
  EXPECT_EQ(g->nlev, 3);
  EXPECT_EQ(g->igraf, 3);
  EXPECT_EQ(g->igrfit, 0);
  ::endgrf();
  EXPECT_EQ(g->nlev, 1);

  // A plane belongs to a graf3d box, not to the colour axis system.
  ::graf3(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1);
  ASSERT_EQ(g->nlev, 3);
  ::grfini(-1, -1, -1, 1, -1, -1, 1, 1, -1);
  EXPECT_NE(printed().find("Warning 35: Confusion of graf3d and graf3 in grfini!"), std::string::npos);
  EXPECT_EQ(g->nlev, 3);
  EXPECT_EQ(g->igrfit, 0);
}

TEST_F(View3d, ScalingsThatStopGraf3d) {
  ::nograf();
  ::graf3d(0, 10, 0, 2, 5, 5, 5, 1, 0, 1, 0, 1);
  EXPECT_NE(printed().find("Warning 10: Begin and end of scaling are equal in graf3d!"), std::string::npos);
  EXPECT_EQ(g->nlev, 1);
  ::graf3d(0, 10, 0, 2, 0, 1, 0, 1, 0, 1, 0, 0);
  EXPECT_NE(printed().find("Warning 9: Step equal zero in graf3d!"), std::string::npos);
  EXPECT_EQ(g->nlev, 1);
  // A first label outside the scaling is only reported.
  ::graf3d(0, 10, 12, 2, 0, 1, 0, 1, 0, 1, 0, 1);
  EXPECT_NE(printed().find("Warning 12: Startlabel out of scaling in graf3d!"), std::string::npos);
  EXPECT_EQ(g->nlev, 3);
}

TEST_F(View3d, LogarithmicRangesAndPlacement) {
  ::scale("LOG", "Y");
  ::nograf();
  ::graf3d(0, 10, 0, 2, 3, 0, 3, -1, -1, 1, -1, 1);
  EXPECT_NEAR(g->ymin3d, 1, 1e-4);
  EXPECT_NEAR(g->ymax3d, 1000, 1e-2);
  EXPECT_NEAR(g->zmin3d, -1, 1e-6);
  EXPECT_EQ(g->ixlg3[1], 1);
  EXPECT_DOUBLE_EQ(g->xcen3, 1200);
  EXPECT_DOUBLE_EQ(g->ycen3, 1100);
  EXPECT_DOUBLE_EQ(g->xlmin3, 700);
}

// Two-dimensional plotting on a plane: the corners of the axis rectangle land on the projected
// corners of the plane.
TEST_F(View3d, PlanesCarryTwoDimensionalPlotting) {
  open();
  real p[3][2];
  ::abs3pt(-1, -1, 1, &p[0][0], &p[0][1]);
  ::abs3pt(1, -1, 1, &p[1][0], &p[1][1]);
  ::abs3pt(1, 1, 1, &p[2][0], &p[2][1]);
  ::grfini(-1, -1, 1, 1, -1, 1, 1, 1, 1);
  ::setclr(77);
  ::strtpt(400, 1800);
  ::connpt(400 + 1599, 1800);
  ::connpt(400 + 1599, 1800 - 1399);
  ::grffin();
  const auto segs = plk::test::segments(end_plot_pen());
  ASSERT_GE(segs.size(), 2u);
  const auto& a = segs[segs.size() - 2];
  const auto& b = segs.back();
  EXPECT_NEAR(a.x1, p[0][0], 0.6);
  EXPECT_NEAR(a.y1, p[0][1], 0.6);
  EXPECT_NEAR(a.x2, p[1][0], 0.6);
  EXPECT_NEAR(a.y2, p[1][1], 0.6);
  EXPECT_NEAR(b.x2, p[2][0], 0.6);
  EXPECT_NEAR(b.y2, p[2][1], 0.6);
}

// The scale of the parallel projection sizes the picture; a perspective ignores it.
TEST_F(View3d, ParallelScale) {
  auto corner_offset = [&](const char* projection, real factor) {
    ::proj3d(projection);
    ::vscl3d(factor);
    open();
    real x, y;
    ::abs3pt(1, 1, 1, &x, &y);
    ::endgrf();
    return std::hypot(x - 1200.0, y - 1100.0);
  };
  const double one = corner_offset("ORTH", 1);
  EXPECT_NEAR(corner_offset("ORTH", 2), 2 * one, 1e-3 * one);
  const double perspective = corner_offset("PERS", 1);
  EXPECT_NEAR(corner_offset("PERS", 2), perspective, 1e-6 * perspective);
}

// The clipping distances: the back distance is checked against the front distance given.
TEST_F(View3d, ClippingDistances) {
  ::vclp3d(2, 1);
  EXPECT_NE(printed().find("Warning 2:"), std::string::npos);
  EXPECT_EQ(g->xclp3d, 2);
  EXPECT_EQ(g->uclp3d, -1);
  ::vclp3d(1.5f, 8);
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(g->xclp3d, real(1.5));
  EXPECT_EQ(g->uclp3d, 8);
  ::vclp3d(0, 4);  // the front refused, the back stored: it is not below the front given
  EXPECT_NE(printed().find("Warning 2:"), std::string::npos);
  EXPECT_EQ(g->xclp3d, real(1.5));
  EXPECT_EQ(g->uclp3d, 4);
  ::vclp3d(1, 0);  // no back plane
  EXPECT_EQ(g->uclp3d, -1);
  ::vclp3d(NAN, NAN);
  EXPECT_NE(printed().find("Warning 2:"), std::string::npos);
  EXPECT_EQ(g->xclp3d, 1);
  EXPECT_EQ(g->uclp3d, -1);
}

TEST_F(View3d, CubeEdgesEachCheckedOnTheirOwn) {
  g->xpb3d = 7, g->ypb3d = 7, g->zpb3d = 7;
  ::setres3d(0.1f, 0, 0.2f);
  const std::string out = printed();
  EXPECT_EQ(out.find("Warning 2:"), out.rfind("Warning 2:"));  // one warning
  EXPECT_NE(out.find("Warning 2:"), std::string::npos);
  EXPECT_NEAR(g->xpb3d, 0.1, 1e-7);
  EXPECT_EQ(g->ypb3d, 7);
  EXPECT_NEAR(g->zpb3d, 0.2, 1e-7);
  EXPECT_EQ(g->iaut3d, 1);
  ::hsym3d(0.1f);
  EXPECT_EQ(g->iaut3d, 0);
}

TEST_F(View3d, DepthSortBracketAndLitColour) {
  EXPECT_EQ(::dbfini(), 0);
  EXPECT_EQ(g->idbfop, 1);
  EXPECT_EQ(::dbfini(), 1);
  EXPECT_NE(printed().find("Warning 120: Depth buffer is already in use in dbfini!"), std::string::npos);
  ::dbffin();
  EXPECT_EQ(g->idbfop, 0);
  ::dbffin();
  EXPECT_NE(printed().find("Warning 115: No initialization of depth buffer in dbffin!"), std::string::npos);
  ::dbfmod("OFF");
  EXPECT_EQ(::dbfini(), 0);
  ::dbffin();
  EXPECT_EQ(g->idbfop, 0);

  ::setclr(5);
  EXPECT_EQ(::getlit(0, 0, 0, 0, 0, 1), 5);  // lighting off: the colour number itself
  ::plyini("STAN");
  ::plyini("STAN");
  EXPECT_NE(printed().find("Warning 190: Output to PLY format is already enabled in plyini!"), std::string::npos);
}

}  // namespace
