// Bezier curves and interpolating splines against SciPy's values (tools/splineref), the spline's
// limits and warnings, and the bilinear resampling of a matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "generated/bodies.hpp"
#include "support/capture.hpp"
#include "support/record.hpp"

namespace {

using plk::real;

// One reference curve. The spline routine returns steps + 1 points, but xs and ys hold only those
// between the ends, so reference i - 1 belongs to output i. The type has to stand before the
// include below, which supplies the tables.
struct SplineRef {
  int degree, steps;
  bool parametric;
  std::vector<double> x, y, xs, ys;
};
// np counts the points of the curve with both ends; xs and ys again leave the ends out.
struct BezierRef {
  std::vector<double> x, y;
  int np;
  std::vector<double> xs, ys;
};
#include "utilities/spline_refs.inc"

// Converts the double references to the precision of the build, as the routines take arrays of
// real.
std::vector<real> reals(const std::vector<double>& v) { return std::vector<real>(v.begin(), v.end()); }

// Follows the precision of real; the tests scale it further where the values or the rounding
// errors are larger.
const double kTol = sizeof(real) == 4 ? 2e-4 : 1e-7;

// Compares the inner points with the references and the ends with the control points, then checks
// a straight segment and the refused counts.
TEST(Interpolation, BezierMatchesBernsteinPolynomials) {
  plk::test::OwnRecord own;
  for (const BezierRef* r : kBezierRefs) {
    SCOPED_TRACE(r->x.size());
    const std::vector<real> x = reals(r->x), y = reals(r->y);
    // Filled with -99 so that a point the routine fails to write shows up in the comparison.
    std::vector<real> xp(r->np, -99), yp(r->np, -99);
    plk::bezier(own.g, x.data(), y.data(), static_cast<int>(x.size()), xp.data(), yp.data(), r->np);
    // The ends are compared exactly: the curve has to start and finish on its control points
    // without rounding.
    EXPECT_EQ(xp[0], x[0]);
    EXPECT_EQ(yp[r->np - 1], y.back());
    for (int i = 1; i < r->np - 1; ++i) {
      EXPECT_NEAR(xp[i], r->xs[i - 1], kTol * 10) << i;
      EXPECT_NEAR(yp[i], r->ys[i - 1], kTol * 10) << i;
    }
  }
  // Two control points: points evenly spaced on the segment.
  const real x[] = {1, 5}, y[] = {2, -2};
  // From (1, 2) to (5, -2) in four steps, each step adds 1 to x and takes 1 from y.
  real xp[5], yp[5];
  plk::bezier(own.g, x, y, 2, xp, yp, 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(xp[i], 1 + i, 1e-5);
    EXPECT_NEAR(yp[i], 2 - i, 1e-5);
  }
  std::snprintf(own.g->crout, sizeof own.g->crout, "bezier");
  // Pairs of control points and curve points, each with one count out of range. The array big has
  // room for the 22 control points, but xp and yp hold five values, so a bad count must be refused
  // before anything is written.
  const int bad[][2] = {{1, 5}, {22, 5}, {3, 1}, {3, 32001}};
  for (const auto& b : bad) {
    plk::test::CaptureStdout out;
    real big[22] = {};
    plk::bezier(own.g, big, big, b[0], xp, yp, b[1]);
    EXPECT_NE(out.text().find("Warning 2: Incorrect parameter"), std::string::npos) << b[0] << " " << b[1];
  }
}

// Runs each reference with its degree and step count, as a function y(x) or, with ioppol 4, as a
// parametric curve. No warning may appear, and both ends must equal the data exactly.
TEST(Interpolation, SplineMatchesScipy) {
  plk::test::OwnRecord own;
  G_PLAKOR* g = own.g;
  g->nlev = 1;
  for (const SplineRef* r : kSplineRefs) {
    SCOPED_TRACE("degree " + std::to_string(r->degree) + (r->parametric ? ", parametric" : ""));
    g->nsplin = r->degree, g->nsplpt = r->steps;
    g->ioppol = r->parametric ? 4 : 0;
    const std::vector<real> x = reals(r->x), y = reals(r->y);
    std::vector<real> xs(r->steps + 1, -99), ys(r->steps + 1, -99);
    int ns = 0;
    plk::test::CaptureStdout out;
    plk::spline(g, x.data(), y.data(), static_cast<int>(x.size()), xs.data(), ys.data(), &ns);
    EXPECT_EQ(out.text(), "");
    ASSERT_EQ(ns, r->steps + 1);
    EXPECT_EQ(xs[0], x[0]);
    EXPECT_EQ(ys[0], y[0]);
    EXPECT_EQ(xs[r->steps], x.back());
    EXPECT_EQ(ys[r->steps], y.back());
    for (int i = 1; i < r->steps; ++i) {
      EXPECT_NEAR(xs[i], r->xs[i - 1], kTol * (1 + std::fabs(r->xs[i - 1]))) << i;
      EXPECT_NEAR(ys[i], r->ys[i - 1], kTol * (1 + std::fabs(r->ys[i - 1]))) << i;
    }
  }
}

// Four steps over 1 to 10000 land on the powers of ten when they are even in the logarithm; even
// steps in x itself would put the second point near 2501.
TEST(Interpolation, SplineOnALogarithmicXAxisStepsInDecades) {
  plk::test::OwnRecord own;
  G_PLAKOR* g = own.g;
  g->nlev = 2, g->nsplin = 3, g->nsplpt = 4, g->ixlg[0] = 1;
  const real x[] = {1, 10, 100, 1000, 10000}, y[] = {0, 1, 2, 3, 4};
  real xs[5], ys[5];
  int ns = 0;
  plk::spline(g, x, y, 5, xs, ys, &ns);
  ASSERT_EQ(ns, 5);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(xs[i], std::pow(10.0, i), 1e-3 * std::pow(10.0, i));
}

// The count n must exceed the degree, and n * (2 * degree + 1) may not pass 1000. Refused calls
// print their warning and leave ns as it was.
TEST(Interpolation, SplineLimitsAndWarnings) {
  plk::test::OwnRecord own;
  G_PLAKOR* g = own.g;
  g->nlev = 1;
  std::snprintf(g->crout, sizeof g->crout, "spline");
  // Only 200 values exist, so the largest count in the table must be refused before the data are
  // read.
  std::vector<real> x(200), y(200, 1);
  for (int i = 0; i < 200; ++i) x[i] = static_cast<real>(i);
  struct Case {
    int degree, n, parametric;
    const char* printed;  // "" accepted
  };
  // For degree 3 the factor is 7, so 143 points need 1001 and are refused; for degree 10 it is 21,
  // and 48 points need 1008. The largest int would overflow in that product.
  const Case cases[] = {
      {3, 4, 0, ""},
      {3, 3, 0, " <<<< Warning 31: Incorrect number of points for spline interpolation in spline!   ( 3)\n"},
      {3, 142, 0, ""},  // 142 * 7 = 994
      {3, 143, 0, " <<<< Warning 31: Incorrect number of points for spline interpolation in spline!   ( 143)\n"},
      {2, 200, 0, ""},  // 200 * 5 = 1000
      {10, 11, 0, ""},
      {10, 48, 0, " <<<< Warning 31: Incorrect number of points for spline interpolation in spline!   ( 48)\n"},
      {3, -5, 0, " <<<< Warning 31: Incorrect number of points for spline interpolation in spline!   ( -5)\n"},
      {3, 2147483647, 0,
       " <<<< Warning 31: Incorrect number of points for spline interpolation in spline!   ( 2147483647)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.degree) + " / " + std::to_string(c.n));
    g->nsplin = c.degree, g->nsplpt = 50, g->ioppol = c.parametric ? 4 : 0;
    std::vector<real> xs(51), ys(51);
    int ns = -1;
    plk::test::CaptureStdout out;
    plk::spline(g, x.data(), y.data(), c.n, xs.data(), ys.data(), &ns);
    EXPECT_EQ(out.text(), c.printed);
    EXPECT_EQ(ns, *c.printed ? -1 : 51);
  }
  // x not increasing, a NaN among x, and a parametric curve through one point twice.
  const real down[] = {0, 1, 1, 2, 3}, nanx[] = {0, 1, NAN, 2, 3}, same[] = {0, 0, 0, 0, 0};
  // The array same also serves as y in every call, so in the parametric case all five points
  // coincide. That case passes over the test for increasing x and ends at the singular matrix
  // instead.
  struct Bad {
    const real* x;
    int parametric;
    const char* printed;
  };
  const Bad bad[] = {
      {down, 0, " <<<< Warning 32: No increasing x coordinates for spline interpolation in spline!\n"},
      {nanx, 0, " <<<< Warning 32: No increasing x coordinates for spline interpolation in spline!\n"},
      {same, 1, " <<<< Warning 38: Singular matrix in spline!\n"},
  };
  for (const Bad& b : bad) {
    g->nsplin = 3, g->ioppol = b.parametric ? 4 : 0;
    // nsplpt is still 50 from the loop above, hence 51 values.
    real xs[51], ys[51];
    int ns = -1;
    plk::test::CaptureStdout out;
    plk::spline(g, b.x, same, 5, xs, ys, &ns);
    EXPECT_EQ(out.text(), b.printed);
    EXPECT_EQ(ns, -1);
  }
}

TEST(Interpolation, BilinearResampling) {
  plk::test::OwnRecord own;
  // z(i, j) = 10 i + j on 3 x 4: bilinear resampling of a bilinear function is exact.
  real z[12];
  // Stored with j running fastest: element (i, j) is at i * 4 + j.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) z[i * 4 + j] = static_cast<real>(10 * i + j);
  struct Case {
    int nx2, ny2;
  };
  // The same size, a finer grid, the corners alone, and one direction refined while the other is
  // thinned.
  for (const Case c : {Case{3, 4}, Case{5, 7}, Case{2, 2}, Case{9, 3}}) {
    std::vector<real> z2(c.nx2 * c.ny2, -1);
    plk::trfmat(own.g, z, 3, 4, z2.data(), c.nx2, c.ny2);
    for (int i = 0; i < c.nx2; ++i)
      for (int j = 0; j < c.ny2; ++j) {
        // Output node i lies at the fraction i / (nx2 - 1) of the input's index range. On 5 x 7,
        // node (1, 1) falls at (0.5, 0.5) and must give 10 * 0.5 + 0.5 = 5.5.
        const double xi = 2.0 * i / (c.nx2 - 1), yj = 3.0 * j / (c.ny2 - 1);
        EXPECT_NEAR(z2[i * c.ny2 + j], 10 * xi + yj, 1e-4) << c.nx2 << "x" << c.ny2 << " at " << i << "," << j;
      }
  }
  // Corners map onto corners of any matrix.
  const real w[6] = {5, -1, 7, 2, 8, 3};
  real w2[16];
  plk::trfmat(own.g, w, 2, 3, w2, 4, 4);
  // In a 4 x 4 result the corners are elements 0, 3, 12 and 15; they take w[0], w[2], w[3] and
  // w[5] exactly.
  EXPECT_EQ(w2[0], 5);
  EXPECT_EQ(w2[3], 7);
  EXPECT_EQ(w2[12], 2);
  EXPECT_EQ(w2[15], 3);
  std::snprintf(own.g->crout, sizeof own.g->crout, "trfmat");
  plk::test::CaptureStdout out;
  // An input dimension of 1 has no interval to interpolate in and is refused, with the value in
  // the warning.
  plk::trfmat(own.g, w, 1, 3, w2, 4, 4);
  EXPECT_EQ(out.text(), " <<<< Warning 2: Incorrect parameter in trfmat!   ( 1)\n");
}

}  // namespace
