// Coordinates of three-dimensional axis systems: user to box and back (linear and logarithmic),
// the public conversions with and without the object matrix and the page-origin rule, the box
// and scaling checks, the placement matrices, and the object matrix of tr3rot .. tr3res.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "axes/axis_plot.hpp"
#include "axes3d/coordinates.hpp"
#include "axes3d/object_matrix.hpp"
#include "axes3d/placement.hpp"

namespace {

using plk::real;

class Coordinates3d : public plk::test::AxisPlot {
 protected:
  void SetUp() override {
    AxisPlot::SetUp();
    ::nograf();
  }
  // X 0..10, Y -2..2, Z 0..1 in the box 2 x 4 x 1.
  void open() {
    ::axis3d(2, 4, 1);
    ::graf3d(0, 10, 0, 2, -2, 2, -2, 1, 0, 1, 0, 0.5f);
  }
  std::string printed() {
    std::string s = quiet_->text();
    quiet_ = std::make_unique<plk::test::CaptureStdout>();
    printed_ += s;
    return s;
  }
  // The box point of (x, y, z) through the object matrix.
  void moved(double x, double y, double z, double* out) {
    out[0] = x, out[1] = y, out[2] = z;
    plk::object_point(g, &out[0], &out[1], &out[2]);
  }
  void expect_moved(double x, double y, double z, double ex, double ey, double ez) {
    double p[3];
    moved(x, y, z, p);
    EXPECT_NEAR(p[0], ex, 1e-6) << x << " " << y << " " << z;
    EXPECT_NEAR(p[1], ey, 1e-6) << x << " " << y << " " << z;
    EXPECT_NEAR(p[2], ez, 1e-6) << x << " " << y << " " << z;
  }
};

TEST_F(Coordinates3d, UserToBoxAndBack) {
  ::scale("LOG", "Z");
  ::axis3d(2, 4, 1);
  ::graf3d(0, 10, 0, 2, 2, -2, 2, -1, 0, 2, 0, 1);  // Y reversed, Z 1..100
  const struct {
    double u[3], b[3];
  } cases[] = {{{0, 2, 1}, {-1, -2, -0.5}}, {{10, -2, 100}, {1, 2, 0.5}}, {{5, 0, 10}, {0, 0, 0}},
               {{2.5, 1, std::sqrt(10.0)}, {-0.5, -1, -0.25}}};
  for (const auto& c : cases) {
    double b[3], u[3];
    plk::qqpos3(g, c.u[0], c.u[1], c.u[2], &b[0], &b[1], &b[2]);
    plk::qqusr3(g, b[0], b[1], b[2], &u[0], &u[1], &u[2]);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(b[i], c.b[i], 1e-6) << i;
      EXPECT_NEAR(u[i], c.u[i], 1e-5 * (1 + std::fabs(c.u[i]))) << i;
    }
  }
  // A direction: each component times the box length over the range (its logarithm on a
  // logarithmic axis).
  double d[3];
  plk::qqnorm3(g, 5, 1, 100, &d[0], &d[1], &d[2]);
  EXPECT_NEAR(d[0], 1, 1e-6);
  EXPECT_NEAR(d[1], -1, 1e-6);
  EXPECT_NEAR(d[2], 1, 1e-6);
}

TEST_F(Coordinates3d, PublicConversionsWithTheObjectMatrixAndThePageOrigin) {
  open();
  real x0, y0;
  ::abs3pt(0.5f, 1, 0.25f, &x0, &y0);
  EXPECT_EQ(::x3dabs(0.5f, 1, 0.25f), x0);
  EXPECT_EQ(::y3dabs(0.5f, 1, 0.25f), y0);
  EXPECT_NEAR(::x3dpos(7.5f, 0, 0.75f), 0.5, 1e-6);
  EXPECT_NEAR(::y3dpos(7.5f, 0, 0.75f), 0, 1e-6);
  EXPECT_NEAR(::z3dpos(7.5f, 0, 0.75f), 0.25, 1e-6);
  EXPECT_NEAR(::x3drel(7.5f, 1, 0.75f), x0, 1e-3);
  EXPECT_NEAR(::y3drel(7.5f, 1, 0.75f), y0, 1e-3);
  real p[3], q[2];
  ::pos3pt(7.5f, 1, 0.75f, &p[0], &p[1], &p[2]);
  EXPECT_NEAR(p[1], 1, 1e-6);
  ::rel3pt(7.5f, 1, 0.75f, &q[0], &q[1]);
  EXPECT_NEAR(q[0], x0, 1e-3);

  // A shift of 5 user units in X moves the box point by half the box: the conversions of user
  // points take it, those of box points do not.
  ::tr3shf(5, 0, 0);
  EXPECT_NEAR(::x3dpos(2.5f, 0, 0.75f), 0.5, 1e-6);
  EXPECT_NEAR(::x3drel(2.5f, 1, 0.75f), x0, 1e-3);
  EXPECT_EQ(::x3dabs(0.5f, 1, 0.25f), x0);
  double b[3];
  plk::qqpos3(g, 2.5, 0, 0.75, &b[0], &b[1], &b[2]);
  EXPECT_NEAR(b[0], -0.5, 1e-6);
  // Directions turn and stretch but never move.
  plk::qqnorm3(g, 0, 0, 1, &b[0], &b[1], &b[2]);
  EXPECT_NEAR(b[0], 0, 1e-7);
  EXPECT_NEAR(b[2], 1, 1e-6);
  ::tr3res();

  // The page origin at the lower edge: Y values handed to the caller count from there.
  g->ipgorg = 1;
  EXPECT_NEAR(::y3dabs(0.5f, 1, 0.25f), g->nyres - y0, 1e-3);
  EXPECT_EQ(::x3dabs(0.5f, 1, 0.25f), x0);
  real x1, y1;
  ::abs3pt(0.5f, 1, 0.25f, &x1, &y1);
  EXPECT_NEAR(y1, g->nyres - y0, 1e-3);
  g->iflgco = 1;  // the library's own drawing: plain plot coordinates
  EXPECT_NEAR(::y3dabs(0.5f, 1, 0.25f), y0, 1e-3);
  g->iflgco = 0, g->ipgorg = 0;

  // Outside level 3 the conversions are refused with a result of 0.
  ::endgrf();
  EXPECT_EQ(::x3dabs(0.5f, 1, 0.25f), 0);
  EXPECT_NE(printed().find("Warning 3: Incorrect level in x3dabs!"), std::string::npos);
}

TEST_F(Coordinates3d, BoxAndScalingChecks) {
  open();
  int c[3];
  EXPECT_EQ(plk::chkvl3(g, 1, 0, 0, &c[0], &c[1], &c[2]), 0);
  EXPECT_EQ(c[0], 2);
  EXPECT_EQ(c[1], 2);
  EXPECT_EQ(c[2], 2);
  EXPECT_EQ(plk::chkvl3(g, 1.1, -4, 0, &c[0], &c[1], &c[2]), 2);
  EXPECT_EQ(c[0], 3);
  EXPECT_EQ(c[1], 1);
  EXPECT_EQ(c[2], 2);

  const real x[] = {5, 11, NAN, 0}, y[] = {0, 0, 0, -3}, z[] = {0.5f, 0.5f, 0, 2};
  printed();
  g->inanop = 1;
  const int nans = g->nnans, outs = g->nnouts;
  plk::chksc3(g, x, y, z, 4);
  EXPECT_EQ(g->nnans, nans + 1);
  EXPECT_EQ(g->nnouts, outs + 2);
  EXPECT_EQ(printed(),
            " <<<< (  1.1000e+01 /  0.0000e+00 /  5.0000e-01) out of axis scaling in graf3d!\n"
            " <<<< (  0.0000e+00 / -3.0000e+00 /  2.0000e+00) out of axis scaling in graf3d!\n");

  ::endgrf();
  ::scale("LOG", "Y");
  ::graf3d(0, 10, 0, 2, 0, 2, 0, 1, 0, 1, 0, 0.5f);
  const real good[] = {1, 10}, bad[] = {1, 0};
  EXPECT_EQ(plk::jqqlg3(g, good, good, good, 2), 0);
  EXPECT_EQ(plk::jqqlg3(g, bad, good, good, 2), 0);  // X is linear
  EXPECT_EQ(plk::jqqlg3(g, good, bad, good, 2), 1);
  EXPECT_NE(printed().find("Warning 27:"), std::string::npos);
}

TEST_F(Coordinates3d, PlacementMatrices) {
  double m[12];
  plk::qqtrfm3d(0, 0, 0, 0, 0, 2, 2, m);
  const double identity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -1};
  for (int k = 0; k < 12; ++k) EXPECT_NEAR(m[k], identity[k], 1e-12) << k;

  // The local axis turned onto any segment: its ends land on P1 - P2 and the origin.
  const double segs[][6] = {{1, 2, 3, 4, -2, 5}, {0, 0, 0, -1, 0, 0}, {0, 0, 1, 0, 0, -3}, {2, 2, 2, 1, 3, 2}};
  for (const auto& s : segs) {
    const double len = std::hypot(s[3] - s[0], s[4] - s[1], s[5] - s[2]);
    plk::qqtrfm3d(s[0], s[1], s[2], s[3], s[4], s[5], len, m);
    real x[2] = {0, 0}, y[2] = {0, 0}, z[2] = {static_cast<real>(-len / 2), static_cast<real>(len / 2)};
    plk::qqtrfp3d(x, y, z, 2, m);
    EXPECT_NEAR(x[0], s[0] - s[3], 1e-5);
    EXPECT_NEAR(y[0], s[1] - s[4], 1e-5);
    EXPECT_NEAR(z[0], s[2] - s[5], 1e-5);
    EXPECT_NEAR(std::hypot(x[1], y[1], z[1]), 0, 1e-5);
  }

  const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 1, 0}, d[3] = {1, 1, 0};
  double p[3];
  plk::qqcut3d(a, b, c, d, p);  // parallel: b
  EXPECT_EQ(p[0], 1);
  EXPECT_EQ(p[1], 0);
  const double e[3] = {0.5, -1, 2}, f[3] = {0.5, 1, 2};
  plk::qqcut3d(a, b, e, f, p);  // the X axis and a line across it above x = 0.5
  EXPECT_NEAR(p[0], 0.5, 1e-12);
  EXPECT_NEAR(p[1], 0, 1e-12);

  // The rot3d turn about an object's centre: 90 degrees about Z, then the move to the centre.
  open();
  g->irot3d[2] = 1, g->cosa3d[2] = 0, g->sina3d[2] = 1;
  real x[1] = {1}, y[1] = {0}, z[1] = {0};
  plk::qqtrf3d(g, x, y, z, 1, 0.5, 0.5, 0);
  EXPECT_NEAR(x[0], 0.5, 1e-6);
  EXPECT_NEAR(y[0], 1.5, 1e-6);
}

TEST_F(Coordinates3d, ObjectMatrix) {
  open();
  ::tr3rot(90, 0, 0);
  expect_moved(0, 1, 0, 0, 0, 1);
  ::tr3res();
  ::tr3rot(0, 90, 0);
  expect_moved(0, 0, 1, 1, 0, 0);
  ::tr3res();
  ::tr3rot(0, 0, 90);
  expect_moved(1, 0, 0, 0, 1, 0);
  ::tr3res();

  // A shift turned by a later rotation; in the other order the shift stays.
  const double sx = 2.0 / 10, sy = 4.0 / 4, sz = 1.0 / 1;  // box units of one user unit
  ::tr3shf(1, 1, 1);
  ::tr3rot(0, 0, 180);
  expect_moved(0, 0, 0, -sx, -sy, sz);
  ::tr3res();
  ::tr3rot(0, 0, 180);
  ::tr3shf(1, 1, 1);
  expect_moved(0, 0, 0, sx, sy, sz);
  ::tr3res();

  ::tr3rot(0.0005f, 0, 0);  // nothing turns, the matrix is on
  EXPECT_EQ(g->ibtrf3, 1);
  expect_moved(0.3, -0.2, 0.1, 0.3, -0.2, 0.1);
  ::tr3res();
  EXPECT_EQ(g->ibtrf3, 0);

  ::tr3axs(0, 0, 0, 30);
  EXPECT_NE(printed().find("Warning 2: Incorrect parameter in tr3axs!"), std::string::npos);
  EXPECT_EQ(g->ibtrf3, 0);
  ::tr3axs(0, 0, 1, 0);
  EXPECT_EQ(g->ibtrf3, 1);
  expect_moved(0.3, -0.2, 0.1, 0.3, -0.2, 0.1);
  ::tr3res();

  // About the X axis by any angle, tr3axs and tr3rot agree; about a slanted axis the turn keeps
  // the axis and the lengths.
  ::tr3axs(2, 0, 0, 37);
  real turned[12];
  for (int k = 0; k < 12; ++k) turned[k] = g->xbtrf3[k];
  ::tr3res();
  ::tr3rot(37, 0, 0);
  for (int k = 0; k < 12; ++k) EXPECT_NEAR(g->xbtrf3[k], turned[k], 1e-7) << k;
  ::tr3res();
  ::tr3axs(1, 1, 1, 120);  // a third of a turn about the diagonal: X to Y, Y to Z
  expect_moved(1, 0, 0, 0, 1, 0);
  expect_moved(0, 1, 0, 0, 0, 1);

  // After tr3res a scaling starts from the identity.
  ::tr3res();
  ::tr3scl(2, 2, 2);
  const double diag[12] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0};
  for (int k = 0; k < 12; ++k) EXPECT_EQ(g->xbtrf3[k], diag[k]) << k;
}

}  // namespace
