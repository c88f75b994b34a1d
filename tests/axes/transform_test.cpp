// The user-to-plot transform: linear and logarithmic axes with the +-1e6 hold, the neglog
// substitute, polar systems, Smith charts and their conversions, the transform of whole arrays, pos2pt with the page origin at
// the bottom and before any record exists, and the one real-to-plot-coordinate conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "axes/transform.hpp"
#include "core/numeric.hpp"
#include "generated/bodies.hpp"
#include "support/record.hpp"

namespace {

using plk::real;

using Point = std::pair<real, real>;
Point pt(real x, real y) { return {x, y}; }

class Transform : public ::testing::Test {
 protected:
  void SetUp() override {
    g = plk::new_record();
    plk::first_defaults(g, plk::FRONT_C);
    // An axis system of 1001 x 501 plot units at (100, 800): x 0..10, y 0..5.
    g->igraf = 0;
    g->xa = 0, g->xe = 10, g->ya = 0, g->ye = 5;
    g->xdelta = 100, g->ydelta = 100;
    g->xrel = 100, g->yrel = 800;
    g->nyres = 2099;
  }
  void TearDown() override { plk::release_record(g); }
  std::pair<real, real> at(real x, real y) {
    real px = -1, py = -1;
    plk::qqpos2(g, x, y, &px, &py);
    return {px, py};
  }
  G_PLAKOR* g = nullptr;
};

TEST_F(Transform, LinearAndLogarithmic) {
  EXPECT_EQ(at(0, 0), (pt(100, 800)));
  EXPECT_EQ(at(10, 5), (pt(1100, 300)));
  EXPECT_EQ(at(static_cast<real>(1e9), 0).first, 1000000);  // held at 1e6
  EXPECT_EQ(at(0, static_cast<real>(1e9)).second, -1000000);
  EXPECT_TRUE(std::isnan(at(std::numeric_limits<real>::quiet_NaN(), 0).first));  // NaN passes the hold
  g->ixlg[0] = 1, g->ixlg[1] = 1;  // exponents: x 10^0 .. 10^10
  EXPECT_EQ(at(1000, 10), (pt(400, 700)));
  EXPECT_EQ(at(0, 1).first, -1000000);  // log10(0) = -inf, held
  g->isetng = 1, g->xsetng = -1;        // neglog(0.1)
  EXPECT_EQ(at(0, -5), (pt(0, 900)));
}

// qqrel2_run gives what qqrel2 gives point by point, to the bit: linear and logarithmic axes
// (with and without neglog), the hold at 1e6 in a block that needs it, polar systems both ways
// round, Smith charts of both forms, over values that include 0, negatives, NaN and infinities.
TEST_F(Transform, ArrayTransformGivesThePointTransformsValues) {
  const real inf = std::numeric_limits<real>::infinity(), nan = std::numeric_limits<real>::quiet_NaN();
  std::vector<real> x, y;
  for (int i = 0; i < 300; ++i) {
    x.push_back(static_cast<real>(0.37 * i - 20));
    y.push_back(static_cast<real>(5 - 0.011 * i * i));
  }
  const real odd[] = {0, -0.0f, 1e-30f, -3, static_cast<real>(1e9), static_cast<real>(-1e9), inf, -inf, nan};
  for (const real v : odd) {
    x.push_back(v), y.push_back(static_cast<real>(2.5));
    x.push_back(static_cast<real>(2.5)), y.push_back(v);
  }
  struct Case {
    const char* name;
    int igraf, xlog, ylog, neglog, polps, poldr, smith;
  };
  const Case cases[] = {{"linear", 0, 0, 0, 0, 0, 0, 0},     {"log x", 0, 1, 0, 0, 0, 0, 0},
                        {"log y", 0, 0, 1, 0, 0, 0, 0},      {"log both, neglog", 0, 1, 1, 1, 0, 0, 0},
                        {"polar", 1, 0, 0, 0, 0, 0, 0},      {"polar, top, clockwise", 1, 0, 0, 0, 1, 1, 0},
                        {"Smith impedance", 4, 0, 0, 0, 0, 0, 0}, {"Smith admittance", 4, 0, 0, 0, 0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g->igraf = c.igraf;
    g->ixlg[0] = c.xlog, g->ixlg[1] = c.ylog;
    g->isetng = c.neglog, g->xsetng = -2;
    g->ipolps = c.polps, g->ipoldr = c.poldr, g->ismith = c.smith;
    g->nxaorg = 500, g->nyaorg = 500, g->xpi = static_cast<real>(3.1415927f);
    const int n = static_cast<int>(x.size());
    std::vector<real> px(n), py(n);
    plk::qqrel2_run(g, x.data(), y.data(), n, px.data(), py.data());
    int wrong = 0;
    for (int i = 0; i < n; ++i) {
      real ex = 0, ey = 0;
      plk::qqrel2(g, x[i], y[i], &ex, &ey);
      const bool same = std::memcmp(&ex, &px[i], sizeof ex) == 0 && std::memcmp(&ey, &py[i], sizeof ey) == 0;
      if (!same && wrong++ < 3) ADD_FAILURE() << i << ": " << ex << " " << ey << " against " << px[i] << " " << py[i];
    }
    // A block without a value beyond the hold is the same whatever else a longer block held.
    plk::qqrel2_run(g, x.data(), y.data(), 100, px.data(), py.data());
    for (int i = 0; i < 100; ++i) {
      real ex = 0, ey = 0;
      plk::qqrel2(g, x[i], y[i], &ex, &ey);
      EXPECT_EQ(std::memcmp(&ex, &px[i], sizeof ex) | std::memcmp(&ey, &py[i], sizeof ey), 0) << i;
    }
  }
}

TEST_F(Transform, Polar) {
  g->igraf = 1;
  g->nxaorg = 500, g->nyaorg = 500, g->xdelta = 10;
  g->xpi = static_cast<real>(3.1415927f);
  auto p = at(10, 0);  // angle 0 to the right
  EXPECT_NEAR(p.first, 600, 1e-3);
  EXPECT_NEAR(p.second, 500, 1e-3);
  g->ipolps = 1, g->ipoldr = 1;  // polmod("TOP", "CLOC")
  p = at(10, 0);
  EXPECT_NEAR(p.first, 500, 1e-3);
  EXPECT_NEAR(p.second, 400, 1e-3);  // straight above the pole
  p = at(10, static_cast<real>(3.14159265358979 / 2));
  EXPECT_NEAR(p.first, 600, 1e-3);  // to its right
  EXPECT_NEAR(p.second, 500, 1e-3);
}

// getrco is the reflection coefficient (z - 1) / (z + 1), getico its inverse; admittance charts
// invert first (last).
TEST_F(Transform, SmithConversionsAgreeWithComplexArithmetic) {
  const double zs[][2] = {{1, 0}, {0, 0}, {0.5, 0.5}, {2, -1}, {0.2, 3}, {10, 0}, {0, -1}};
  for (int kind : {0, 1}) {
    g->ismith = kind;
    for (const auto& z : zs) {
      std::complex<double> w(z[0], z[1]);
      if (kind == 1 && std::abs(w) > 0) w = 1.0 / w;
      const std::complex<double> gamma = (w - 1.0) / (w + 1.0);
      real u, v;
      plk::getrco(g, static_cast<real>(z[0]), static_cast<real>(z[1]), &u, &v);
      if (kind == 1 && z[0] == 0 && z[1] == 0) {
        EXPECT_EQ(u, 1);
        EXPECT_EQ(v, 0);
        continue;
      }
      EXPECT_NEAR(u, gamma.real(), 1e-5) << z[0] << " " << z[1];
      EXPECT_NEAR(v, gamma.imag(), 1e-5) << z[0] << " " << z[1];
      real x, y;
      plk::getico(g, u, v, &x, &y);
      EXPECT_NEAR(x, z[0], 1e-3 * (1 + std::fabs(z[0])));
      EXPECT_NEAR(y, z[1], 1e-3 * (1 + std::fabs(z[1])));
    }
  }
  g->ismith = 0;
  real x, y;
  plk::getico(g, 1, 0, &x, &y);
  EXPECT_EQ(x, static_cast<real>(1e35));
  EXPECT_EQ(y, 0);
  plk::getrco(g, -1, 0, &x, &y);
  EXPECT_EQ(x, -1);
  // The chart: Gamma = 0 (z = 1) at the centre of a chart 2 x delta wide.
  g->igraf = 4;
  g->xdelta = g->ydelta = 200;
  g->xrel = 100, g->yrel = 900;
  const auto c = at(1, 0);
  EXPECT_NEAR(c.first, 300, 1e-3);
  EXPECT_NEAR(c.second, 700, 1e-3);
}

// A map projection number left in the record does not change a polar or Smith transform.
TEST_F(Transform, OnlyGeographicSystemsProject) {
  g->iprojt = 100;
  EXPECT_EQ(at(10, 5), (pt(1100, 300)));
  g->igraf = 2;  // the user projection without a callback: the values are offsets from xrel, yrel
  EXPECT_EQ(at(10, 5), (pt(110, 795)));
}

// The user's projection (setcbk with MYPR) gives offsets from (xrel, yrel), y upward.
void half_degrees(real* x, real* y) {
  *x = *x * 2;
  *y = *y * 2 + 1;
}

TEST_F(Transform, UserProjection) {
  g->igraf = 2;
  g->iprojt = 100;
  plk::setcbk(g, half_degrees, "mypr");
  EXPECT_EQ(at(10, 5), (pt(120, 789)));
  plk::setcbk(g, nullptr, "NONE");  // a wrong keyword keeps the routine
  EXPECT_EQ(at(10, 5), (pt(120, 789)));
  plk::setcbk(g, nullptr, "MYPR");
  EXPECT_EQ(at(10, 5), (pt(110, 795)));
}

TEST(Pos2pt, PageOriginAndNoRecord) {
  plk::test::FreshProcessRecord fresh;
  real x = 7, y = 8;
  ::pos2pt(1, 2, &x, &y);  // no record yet: nothing to transform, the results stay
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 8);
  EXPECT_EQ(plk::qqgglb(), nullptr);  // and none is made
  G_PLAKOR* g = plk::chkini("test");
  g->xa = 0, g->ya = 0, g->xdelta = 1, g->ydelta = 1, g->xrel = 10, g->yrel = 500, g->nyres = 2099;
  ::pos2pt(5, 5, &x, &y);
  EXPECT_EQ(x, 15);
  EXPECT_EQ(y, 495);
  g->ipgorg = 1;  // page origin at the bottom
  ::pos2pt(5, 5, &x, &y);
  EXPECT_EQ(y, 2099 - 495);
  g->iflgco = 1;  // the library itself drawing: no flip
  ::pos2pt(5, 5, &x, &y);
  EXPECT_EQ(y, 495);
}

TEST(PlotInt, SaturatesAndSurvivesNaN) {
  const real inf = std::numeric_limits<real>::infinity();
  EXPECT_EQ(plk::plot_int(static_cast<real>(12.9)), 12);
  EXPECT_EQ(plk::plot_int(static_cast<real>(-12.9)), -12);
  EXPECT_EQ(plk::plot_int(static_cast<real>(3e9)), 1000000);
  EXPECT_EQ(plk::plot_int(-inf), -1000000);
  EXPECT_EQ(plk::plot_int(inf), 1000000);
  EXPECT_EQ(plk::plot_int(std::numeric_limits<real>::quiet_NaN()), 0);
}

}  // namespace
