// The B-spline routines: not-a-knot knots, interpolation through the data, values against
// SciPy's make_interp_spline (committed reference numbers), failures of the collocation system,
// and splmod's checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "curves/bspline.hpp"
#include "curves/curve_plot.hpp"

namespace {

using plk::real;

#include "curves/spline_refs.inc"

// The single-precision build solves the same systems in float.
#ifdef PLK_DOUBLE
constexpr double kTolerance = 1e-6;
#else
constexpr double kTolerance = 2e-3;
#endif
// Two evaluations of one spline that round apart (units of the precision's last places).
constexpr double kRounding = 64 * std::numeric_limits<real>::epsilon();

struct Spline {
  int n, k;
  std::vector<real> t, q, coef;
  int status;
  Spline(const std::vector<real>& x, const std::vector<real>& y, int degree)
      : n(static_cast<int>(x.size())), k(degree + 1), t(x.size() + 20), q(x.size() * (2 * k - 1)), coef(x.size()) {
    plk::spnak(x.data(), n, k, t.data());
    status = plk::splint(x.data(), y.data(), t.data(), n, k, q.data(), coef.data());
  }
  real at(real x, int ilo_start = 1, int deriv = 0) const {
    int ilo = ilo_start;
    return plk::bvalue(t.data(), coef.data(), n, k, x, deriv, &ilo);
  }
};

TEST(Bspline, NotAKnotKnots) {
  struct Case {
    int degree;
    std::vector<real> x;
    std::vector<double> knots;
  };
  const double e = 1e-7;
  const std::vector<Case> cases = {
      {3, {0, 1, 2, 3, 4, 5}, {0, 0, 0, 0, 2, 3, 5 + e, 5 + e, 5 + e, 5 + e}},
      {2, {0, 1, 2, 3, 4}, {0, 0, 0, 1.5, 2.5, 4 + e, 4 + e, 4 + e}},
      {4, {0, 1, 2, 4, 8, 9}, {0, 0, 0, 0, 0, 3, 9 + e, 9 + e, 9 + e, 9 + e, 9 + e}},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.x.size()), k = c.degree + 1;
    std::vector<real> t(n + k);
    plk::spnak(c.x.data(), n, k, t.data());
    for (int i = 0; i < n + k; ++i) EXPECT_NEAR(t[i], c.knots[i], 1e-6) << "degree " << c.degree << ", knot " << i;
  }
}

// The spline passes through the data and equals SciPy's interpolant between them.
TEST(Bspline, ValuesMatchTheReference) {
  const std::vector<real> x(kSplineX, kSplineX + kSplineN), y(kSplineY, kSplineY + kSplineN);
  for (const SplineReference& r : kSplineReferences) {
    SCOPED_TRACE("degree " + std::to_string(r.degree));
    const Spline s(x, y, r.degree);
    ASSERT_EQ(s.status, 1);
    for (int i = 0; i + 1 < kSplineN; ++i) EXPECT_NEAR(s.at(x[i]), y[i], kTolerance) << "site " << i;
    for (int i = 0; i < kSplineSamples; ++i) {
      EXPECT_NEAR(s.at(static_cast<real>(kSplineAt[i])), r.value[i], kTolerance) << "at " << kSplineAt[i];
      // The interval hint changes the search, not the value.
      EXPECT_EQ(s.at(static_cast<real>(kSplineAt[i]), kSplineN), s.at(static_cast<real>(kSplineAt[i])));
    }
  }
}

// The cursor of a curve's steps gives bvalue's values within the rounding on rising abscissae:
// within one interval, over several at once, on the sites and knots, at the last knot and beyond
// (0); an abscissa that falls back searches its interval again.
TEST(Bspline, CursorFollowsTheIntervalsWithBvaluesValues) {
  const std::vector<real> x(kSplineX, kSplineX + kSplineN), y(kSplineY, kSplineY + kSplineN);
  std::vector<real> at;
  for (int i = 0; i < kSplineSamples; ++i) {
    at.push_back(static_cast<real>(kSplineAt[i]));
    at.push_back(static_cast<real>(kSplineAt[i]));  // the same abscissa again
    if (i < kSplineN) at.push_back(x[i]);
  }
  std::sort(at.begin(), at.end());
  const real last = x[kSplineN - 1];
  for (const real v : {last, static_cast<real>(last + 1), static_cast<real>(0.5), static_cast<real>(7), static_cast<real>(-1),
                       static_cast<real>(3), static_cast<real>(12.9)})
    at.push_back(v);
  for (const SplineReference& r : kSplineReferences) {
    SCOPED_TRACE("degree " + std::to_string(r.degree));
    const Spline s(x, y, r.degree);
    ASSERT_EQ(s.status, 1);
    plk::BsplineCursor cursor(s.t.data(), s.coef.data(), s.n, s.k);
    for (const real v : at) EXPECT_NEAR(cursor.value(v), s.at(v), kRounding * (1 + std::fabs(s.at(v)))) << "at " << v;
    plk::BsplineCursor fresh(s.t.data(), s.coef.data(), s.n, s.k);
    for (int i = 0; i < kSplineSamples; ++i)
      EXPECT_NEAR(fresh.value(static_cast<real>(kSplineAt[i])), r.value[i], kTolerance) << "at " << kSplineAt[i];
  }
}

// A cubic reproduces a cubic polynomial, derivatives included; outside the knots and at
// derivative orders >= k the value is 0.
TEST(Bspline, PolynomialsAndLimits) {
  std::vector<real> x, y;
  for (int i = 0; i < 8; ++i) {
    const real v = static_cast<real>(i) * 0.5f;
    x.push_back(v);
    y.push_back(v * v * v - 2 * v + 1);
  }
  const Spline s(x, y, 3);
  ASSERT_EQ(s.status, 1);
  for (real v : {0.25f, 1.1f, 2.9f, 3.4f}) {
    EXPECT_NEAR(s.at(v), v * v * v - 2 * v + 1, 1e-3);
    EXPECT_NEAR(s.at(v, 1, 1), 3 * v * v - 2, 1e-2);
    EXPECT_NEAR(s.at(v, 1, 2), 6 * v, 5e-2);
  }
  EXPECT_EQ(s.at(-1), 0);
  EXPECT_EQ(s.at(10), 0);
  EXPECT_EQ(s.at(1, 1, 4), 0);
}

// Sites that the knots cannot separate fail with 2 instead of dividing by zero.
TEST(Bspline, UnsolvableSystems) {
  EXPECT_EQ(Spline({0, 1, 1, 2}, {0, 1, 2, 3}, 3).status, 2);  // two equal rows
  EXPECT_EQ(Spline({0, 1, 2, 5, 4, 6}, {0, 1, 2, 3, 4, 5}, 3).status, 2);  // a site before its knot
  EXPECT_EQ(Spline({0, 1, std::nanf(""), 3, 4, 5}, {0, 1, 2, 3, 4, 5}, 3).status, 2);
  std::vector<real> w = {0, 0, 0};  // a zero pivot
  EXPECT_EQ(plk::banfac(w.data(), 3, 1, 1, 1), 2);
}

class SplineMode : public plk::test::CurvePlot {};

TEST_F(SplineMode, SplmodChecksBoth) {
  struct Case {
    int degree, points;
    bool stored;
  };
  const Case cases[] = {{1, 100, false}, {11, 100, false}, {3, 4, false}, {3, 30001, false}, {2, 5, true}, {10, 30000, true}};
  for (const Case& c : cases) {
    g->nsplin = 3, g->nsplpt = 200;
    plk::call::splmod(g, c.degree, c.points);
    EXPECT_EQ(g->nsplin, c.stored ? c.degree : 3) << c.degree << " " << c.points;
    EXPECT_EQ(g->nsplpt, c.stored ? c.points : 200) << c.degree << " " << c.points;
  }
  end_plot();
  EXPECT_NE(printed_.find("Warning 2: Incorrect parameter in splmod!"), std::string::npos) << printed_;
}

// On a logarithmic Y axis the steps whose value is not positive are drawn at 1e-6, far below
// the axis system: clipping puts them on its lower edge.
TEST_F(SplineMode, LogarithmicAxisClampsNonPositiveValues) {
  g->ixlg[1] = 1;
  plk::call::graf(g, 0, 10, 0, 2, -1, 3, -1, 1);
  ASSERT_EQ(g->nlev, 2);
  plk::call::polcrv(g, "SPLI");
  const real x[] = {1, 2, 3, 4, 5, 6}, y[] = {1000, 0.2f, 1000, 0.2f, 1000, 1000};
  plk::call::curve(g, x, y, 6);
  const double bottom = g->nya;
  int on_edge = 0;
  for (const plk::test::TraceEvent& e : pen()) on_edge += std::fabs(e.y - bottom) < 1;
  EXPECT_GT(on_edge, 2);
}

}  // namespace
