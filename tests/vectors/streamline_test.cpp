// Streamlines of analytic fields against their exact solutions (the field is linear, so the
// bilinear sampler is exact and only the integrator errs): straight lines of a uniform field,
// circles of a rotation (Euler's radius growth in closed form, the others within their
// truncation error), the hyperbolas of a saddle; closed lines, the domain's border, the part
// limit, zero fields, reversed grids; the drawn lines and their arrows through the GKSPAK trace,
// the evenly spaced seeding over a domain that is not square, and arrow heads that keep clear of
// each other where many lines run close together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/gkspak_plot.hpp"
#include "vectors/field_fixture.hpp"

namespace {

using plk::real;
using plk::test::GridSample;
using plk::test::TraceEvent;

struct Line {
  std::vector<real> x, y;
  int n = 0;
};

class Streamlines : public plk::test::GkspakPlotTest {
 protected:
  void next_plot() {
    TearDown();
    SetUp();
  }
  Line points(const GridSample& f, double x0, double y0, int nmax = 4000) {
    Line l;
    l.x.resize(nmax);
    l.y.resize(nmax);
    stmpts(f.u.data(), f.v.data(), f.n, f.m, f.x.data(), f.y.data(), static_cast<real>(x0), static_cast<real>(y0),
           l.x.data(), l.y.data(), nmax, &l.n);
    return l;
  }
};

TEST_F(Streamlines, UniformFieldGivesTheStraightLineAcrossTheDomain) {
  const GridSample f(11, 6, 0, 10, 0, 5, plk::test::uniform_field);
  for (const char* method : {"EULER", "RK2", "RK4"}) {
    SCOPED_TRACE(method);
    stmmod(method, "INTE");
    const Line l = points(f, 2, 2);
    // Step 0.1 along the unit direction (2, 1) / sqrt 5: from the lower border (y = 1 at x = 0)
    // to the upper one (y = 5 at x = 8).
    ASSERT_GT(l.n, 80);
    for (int i = 0; i < l.n; ++i) {
      EXPECT_NEAR(l.y[i] - 2, 0.5 * (l.x[i] - 2), 2e-5) << i;
      if (i > 0) {
        EXPECT_NEAR(std::hypot(l.x[i] - l.x[i - 1], l.y[i] - l.y[i - 1]), 0.1, 2e-5) << i;
      }
      EXPECT_TRUE(l.x[i] >= 0 && l.x[i] <= 10 && l.y[i] >= 0 && l.y[i] <= 5) << i;
    }
    EXPECT_LT(l.x[0], 0.1);  // the backward end is within a step of the border
    EXPECT_GT(l.y[l.n - 1], 5 - 0.05);
    EXPECT_LT(l.x[0], l.x[l.n - 1]);  // from the far backward end to the far forward end
  }
}

// A rotation u = -y, v = x on [-1, 1]^2: step h = 0.02. Euler moves along the tangent, so the
// radius after k steps is sqrt(r0^2 + k h^2) exactly; the midpoint rule gains about h^4 / (16 r^3)
// per step and Runge-Kutta far less.
TEST_F(Streamlines, RotationGivesCircles) {
  const GridSample f(41, 41, -1, 1, -1, 1, plk::test::rotation_field);
  const double h = 0.02, r0 = 0.5;
  stmopt(200, "POINTS");
  struct Case {
    const char* method;
    double tol;
  };
  for (const Case c : {Case{"EULER", 0}, Case{"RK2", 1e-4}, Case{"RK4", 2e-5}}) {
    SCOPED_TRACE(c.method);
    stmmod(c.method, "INTE");
    const Line l = points(f, r0, 0, 400);
    ASSERT_EQ(l.n, 399);  // 200 points each way, the start point once
    const int start = 199;
    for (int i = 0; i < l.n; ++i) {
      const int k = std::abs(i - start);
      const double r = std::hypot(l.x[i], l.y[i]);
      const double want = c.tol == 0 ? std::sqrt(r0 * r0 + k * h * h) : r0;
      EXPECT_NEAR(r, want, c.tol == 0 ? 2e-5 : c.tol) << i;
    }
    // Counterclockwise forward: the point after the start lies above it.
    EXPECT_GT(l.y[start + 1], 0);
    EXPECT_LT(l.y[start - 1], 0);
  }
}

TEST_F(Streamlines, SaddleKeepsTheProductOfTheCoordinates) {
  const GridSample f(21, 21, 0.1, 2, 0.1, 2, plk::test::saddle_field);
  for (const char* method : {"RK2", "RK4"}) {
    SCOPED_TRACE(method);
    stmmod(method, "INTE");
    const Line l = points(f, 1, 1);
    ASSERT_GT(l.n, 50);
    for (int i = 0; i < l.n; ++i) EXPECT_NEAR(l.x[i] * l.y[i], 1.0, 2e-3) << i;
    // From the upper left (against the flow) to the lower right.
    EXPECT_GT(l.y[0], 1.5);
    EXPECT_GT(l.x[l.n - 1], 1.5);
  }
}

// With the closing test on, a circle ends as one forward part once it has at least nstmcl points
// and returns within the closing distance; without it the line runs to the point limit.
TEST_F(Streamlines, ClosedLinesClose) {
  const GridSample f(41, 41, -1, 1, -1, 1, plk::test::rotation_field);
  stmmod("RK4", "INTE");
  stmmod("ON", "CLOSE");
  const Line l = points(f, 0.5, 0);
  // Circumference pi / step 0.02: about 157 steps.
  ASSERT_GT(l.n, 150);
  ASSERT_LT(l.n, 165);
  EXPECT_FLOAT_EQ(l.x[0], 0.5f);  // one forward part: the start point first
  EXPECT_FLOAT_EQ(l.y[0], 0.0f);
  EXPECT_LT(std::hypot(l.x[l.n - 1] - 0.5, l.y[l.n - 1]), 2 * 0.005);
  // Points before the nstmcl-th do not close the line, however near the start they are.
  stmval(1, "CLOSE");
  const Line early = points(f, 0.5, 0);
  EXPECT_EQ(early.n, 10);
  stmmod("OFF", "CLOSE");
  EXPECT_EQ(points(f, 0.5, 0).n, 3999);
}

TEST_F(Streamlines, DomainLimitsAndSpecialStarts) {
  const GridSample f(11, 6, 0, 10, 0, 5, plk::test::uniform_field);
  // A start on the border is inside; the first step backward leaves the domain.
  const Line b = points(f, 0, 0);
  ASSERT_GT(b.n, 50);
  EXPECT_FLOAT_EQ(b.x[0], 0);
  EXPECT_FLOAT_EQ(b.y[0], 0);
  // nmax 5 allows 2 points per part.
  EXPECT_EQ(points(f, 5, 2, 5).n, 3);
  // Outside: warning 180 and no points.
  {
    plk::test::CaptureStdout out;
    EXPECT_EQ(points(f, 10.5, 2).n, 0);
    EXPECT_NE(out.text().find("Warning 180: Starting point is outside in stmpts"), std::string::npos) << out.text();
  }
  // A zero of the field yields nothing; so does a zero field.
  const GridSample r(41, 41, -1, 1, -1, 1, plk::test::rotation_field);
  EXPECT_EQ(points(r, 0, 0).n, 0);
  const GridSample z(5, 5, 0, 1, 0, 1, [](double, double, double* u, double* v) { *u = *v = 0; });
  EXPECT_EQ(points(z, 0.5, 0.5).n, 0);
  // Too few nodes, too small a buffer, a grid out of order: warnings and no points.
  plk::test::CaptureStdout out;
  Line l;
  l.x.resize(10);
  l.y.resize(10);
  l.n = 7;
  stmpts(f.u.data(), f.v.data(), 1, f.m, f.x.data(), f.y.data(), 1, 1, l.x.data(), l.y.data(), 10, &l.n);
  EXPECT_EQ(l.n, 0);
  stmpts(f.u.data(), f.v.data(), f.n, f.m, f.x.data(), f.y.data(), 1, 1, l.x.data(), l.y.data(), 3, &l.n);
  std::vector<real> bad = f.x;
  std::swap(bad[3], bad[4]);
  stmpts(f.u.data(), f.v.data(), f.n, f.m, bad.data(), f.y.data(), 1, 1, l.x.data(), l.y.data(), 10, &l.n);
  EXPECT_EQ(l.n, 0);
  const std::string t = out.text();
  EXPECT_NE(t.find("Incorrect parameter in stmpts!   ( 1)"), std::string::npos) << t;
  EXPECT_NE(t.find("Incorrect parameter in stmpts!   ( 3)"), std::string::npos) << t;
  EXPECT_NE(t.find("Arrays must be monoton"), std::string::npos) << t;
}

// A grid in decreasing order, with the matrices in the same order, is the same field.
TEST_F(Streamlines, ReversedGridGivesTheSameLine) {
  const GridSample up(21, 21, 0.1, 2, 0.1, 2, plk::test::saddle_field);
  const GridSample down(21, 21, 2, 0.1, 2, 0.1, plk::test::saddle_field);
  const Line a = points(up, 1, 1), b = points(down, 1, 1);
  ASSERT_EQ(a.n, b.n);
  for (int i = 0; i < a.n; ++i) {
    EXPECT_NEAR(a.x[i], b.x[i], 1e-5) << i;
    EXPECT_NEAR(a.y[i], b.y[i], 1e-5) << i;
  }
}

// An axis system of 2000 x 1000 plot units over 0..10 x 0..5, so user units are 200 plot units.
class StreamPlot : public Streamlines {
 protected:
  void axes() {
    axspos(500, 1500);
    axslen(2000, 1000);
    graf(0, 10, 0, 2, 0, 5, 0, 1);
    setclr(77);  // the lines' events come after this colour
  }
  std::vector<TraceEvent> lines() {
    std::vector<TraceEvent> out;
    bool on = false;
    for (const TraceEvent& e : end_plot()) {
      if (e.kind == TraceEvent::kColour && e.colour == 77) on = true;
      if (on && (e.kind == TraceEvent::kMove || e.kind == TraceEvent::kDraw)) out.push_back(e);
    }
    return out;
  }
};

// Arrow heads along a line of the uniform field from the left border: spacing D = 2000 x 0.25 =
// 510 plot units, the first head after D / 2, the others after D; each head a closed outline
// whose tip lies on the line.
TEST_F(StreamPlot, ArrowsAlongTheLine) {
  const GridSample f(11, 6, 0, 10, 0, 5, [](double, double, double* u, double* v) {
    *u = 1;
    *v = 0;
  });
  axes();
  stmmod("ON", "ARROWS");
  stmopt(1231, "ARROWS");
  stmval(0.255f, "ARROWS");  // D = 510: no head falls on a rounding tie
  const real xs[1] = {0}, ys[1] = {2.5f};
  stream(f.u.data(), f.v.data(), f.n, f.m, f.x.data(), f.y.data(), xs, ys, 1);
  const std::vector<TraceEvent> ev = lines();
  ASSERT_FALSE(ev.empty());
  // The line first, in equal steps from the start on the frame (whose first point the clipping
  // moves inside by a unit); then the heads, each a move to a corner off the line and a draw to
  // its tip on the line.
  const double y = ev[0].y, step = ev[2].x - ev[1].x, x0 = ev[1].x - step;
  std::vector<double> tips;
  for (std::size_t i = 1; i < ev.size(); ++i)
    if (ev[i].kind == TraceEvent::kDraw && std::fabs(ev[i].y - y) < 0.1 && ev[i - 1].kind == TraceEvent::kMove &&
        std::fabs(ev[i - 1].y - y) > 1)
      tips.push_back(ev[i].x);
  ASSERT_EQ(tips.size(), 4u) << plk::test::describe(ev);
  // A head is drawn at the first point beyond the spacing: 13 steps of just under 20 from the
  // start (more than 255), then 26 steps (more than 510) after each head.
  const int at[4] = {13, 39, 65, 91};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(tips[i], x0 + at[i] * step, 0.1) << i;
}

// The automatic seeding on a domain twice as wide as high fills it: every square of a fifth of
// the axis length in Y holds a drawn point.
TEST_F(StreamPlot, SeedingCoversTheDomain) {
  const GridSample f(41, 21, 0, 10, 0, 5, [](double x, double y, double* u, double* v) {
    *u = std::sin(y) + 0.2;
    *v = std::cos(x);
  });
  axes();
  stmval(0.04f, "DIST");
  stream(f.u.data(), f.v.data(), f.n, f.m, f.x.data(), f.y.data(), nullptr, nullptr, 0);
  const std::vector<TraceEvent> ev = lines();
  ASSERT_GT(ev.size(), 500u);
  // Squares of 200 plot units over the system (500..2500 x 500..1500).
  std::vector<int> hit(10 * 5);
  for (const TraceEvent& e : ev) {
    const int i = static_cast<int>((e.x - 500) / 200), j = static_cast<int>((e.y - 500) / 200);
    if (i >= 0 && i < 10 && j >= 0 && j < 5) hit[i * 5 + j] = 1;
  }
  int empty = 0;
  for (const int h : hit) empty += h == 0;
  EXPECT_EQ(empty, 0);
}

// Every line through a start point outside the domain gives warning 180; n < 0 draws nothing, and
// a separation too small for any seed grid gives warning 53 and draws nothing.
TEST_F(StreamPlot, StartsOutsideAndTinySeparation) {
  const GridSample f(11, 6, 0, 10, 0, 5, plk::test::uniform_field);
  axes();
  const real xs[3] = {-1, 5, 11}, ys[3] = {1, 1, 1};
  stream(f.u.data(), f.v.data(), f.n, f.m, f.x.data(), f.y.data(), xs, ys, 3);
  stream(f.u.data(), f.v.data(), f.n, f.m, f.x.data(), f.y.data(), xs, ys, -1);
  stmval(1e-7f, "DIST");
  stream(f.u.data(), f.v.data(), f.n, f.m, f.x.data(), f.y.data(), nullptr, nullptr, 0);
  const std::vector<TraceEvent> ev = lines();
  std::size_t n180 = 0;
  for (std::size_t at = printed_.find("Warning 180"); at != std::string::npos; at = printed_.find("Warning 180", at + 1)) ++n180;
  EXPECT_EQ(n180, 2u) << printed_;
  EXPECT_NE(printed_.find("Warning 53: Not enough memory in stream"), std::string::npos) << printed_;
  // One line only: from (5, 1) along (2, 1) both ways.
  std::size_t moves = 0;
  for (const TraceEvent& e : ev) moves += e.kind == TraceEvent::kMove;
  EXPECT_LE(moves, 2u);
  EXPECT_GT(ev.size(), 50u);
}

// Two vortices in a stream, seeded evenly with lines 24 plot units apart and heads 30 long: no
// two heads touch (two convex outlines touch unless an edge direction of one of them separates
// them). Heads the frame cuts into pieces are left out.
TEST_F(StreamPlot, HeadsOfCloseLinesDoNotTouch) {
  const GridSample f(41, 21, 0, 10, 0, 5, [](double x, double y, double* u, double* v) {
    const double ax = x - 3, ay = y - 2.5, bx = x - 7, by = y - 2.5;
    const double ra = ax * ax + ay * ay + 0.75, rb = bx * bx + by * by + 0.75;
    *u = -ay / ra + by / rb + 0.16;
    *v = ax / ra - bx / rb;
  });
  axes();
  stmmod("ON", "ARROWS");
  stmopt(1231, "ARROWS");  // closed outlines, 30 long and 20 wide
  stmval(0.012f, "DIST");
  vecclr(78);  // the heads' events come in this colour
  stream(f.u.data(), f.v.data(), f.n, f.m, f.x.data(), f.y.data(), nullptr, nullptr, 0);
  std::vector<std::vector<std::pair<double, double>>> heads;
  int colour = -1;
  for (const TraceEvent& e : end_plot()) {
    if (e.kind == TraceEvent::kColour) colour = e.colour;
    if (colour != 78 || (e.kind != TraceEvent::kMove && e.kind != TraceEvent::kDraw)) continue;
    if (e.kind == TraceEvent::kMove) heads.emplace_back();
    if (!heads.empty()) heads.back().emplace_back(e.x, e.y);
  }
  const auto cut = [](const std::vector<std::pair<double, double>>& h) {
    for (const auto& q : h)
      if (q.first < 503 || q.first > 2497 || q.second < 503 || q.second > 1497) return true;
    return false;
  };
  heads.erase(std::remove_if(heads.begin(), heads.end(), cut), heads.end());
  ASSERT_GT(heads.size(), 60u);
  auto apart = [](const std::vector<std::pair<double, double>>& a, const std::vector<std::pair<double, double>>& b) {
    for (const auto* p : {&a, &b}) {
      for (std::size_t i = 0; i + 1 < p->size(); ++i) {
        const double nx = (*p)[i + 1].second - (*p)[i].second, ny = (*p)[i].first - (*p)[i + 1].first;
        if (nx == 0 && ny == 0) continue;
        double amin = 1e30, amax = -1e30, bmin = 1e30, bmax = -1e30;
        for (const auto& q : a) amin = std::min(amin, nx * q.first + ny * q.second), amax = std::max(amax, nx * q.first + ny * q.second);
        for (const auto& q : b) bmin = std::min(bmin, nx * q.first + ny * q.second), bmax = std::max(bmax, nx * q.first + ny * q.second);
        if (amax < bmin || bmax < amin) return true;
      }
    }
    return false;
  };
  int touching = 0;
  for (std::size_t i = 0; i < heads.size(); ++i)
    for (std::size_t j = i + 1; j < heads.size(); ++j) touching += !apart(heads[i], heads[j]);
  EXPECT_EQ(touching, 0) << heads.size() << " heads";
}

}  // namespace
