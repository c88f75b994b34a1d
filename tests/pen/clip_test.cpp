// Clipping of pen-path segments against the clip window and the clip circle, observed at the
// device through the GKSPAK trace; the geometric helpers; unusable points skipped without a hang.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "pen/clip.hpp"
#include "pen/line_style.hpp"
#include "pen/pen_path.hpp"
#include "support/gkspak_plot.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::real;
using plk::test::TraceEvent;

// "M x y" / "D x y" lines compared within tol.
void expect_events(const std::vector<TraceEvent>& got, const std::vector<TraceEvent>& want, double tol,
                   const std::string& what) {
  bool same = got.size() == want.size();
  for (std::size_t i = 0; same && i < got.size(); ++i)
    same = got[i].kind == want[i].kind && std::fabs(got[i].x - want[i].x) <= tol && std::fabs(got[i].y - want[i].y) <= tol;
  EXPECT_TRUE(same) << what << "\n got:\n" << plk::test::describe(got, 2) << " want:\n" << plk::test::describe(want, 2);
}

TraceEvent M(double x, double y) { return {TraceEvent::kMove, x, y}; }
TraceEvent D(double x, double y) { return {TraceEvent::kDraw, x, y}; }

struct SegmentCase {
  const char* what;
  double x0, y0, x1, y1;
  std::vector<TraceEvent> want;
};

class Clip : public plk::test::GkspakPlotTest {
 protected:
  void SetUp() override {
    GkspakPlotTest::SetUp();
    g->nxclip = 100;
    g->nyclip = 100;
    g->nuclip = 200;
    g->nvclip = 200;
  }
  std::vector<TraceEvent> events() { return end_plot_pen(); }
  // Each case one path of one segment, the cases one plot.
  void draw_cases(const std::vector<SegmentCase>& cases, double tol, const char* what) {
    std::vector<TraceEvent> want;
    for (const SegmentCase& c : cases) {
      plk::qqmove(g, static_cast<real>(c.x0), static_cast<real>(c.y0));
      plk::qqdraw(g, static_cast<real>(c.x1), static_cast<real>(c.y1));
      plk::qqstrk(g);
      want.insert(want.end(), c.want.begin(), c.want.end());
    }
    expect_events(events(), want, tol, what);
  }
};

TEST_F(Clip, RectangleWindowClipsEachSegment) {
  // The window is 100..200 in both axes; each case is one path of one segment, the cases one plot.
  const std::vector<SegmentCase> cases = {
      {"inside", 120, 120, 180, 150, {M(120, 120), D(180, 150)}},
      {"leaving to the right: drawn to the edge", 150, 150, 250, 150, {M(150, 150), D(200, 150)}},
      {"entering from above: a move to the edge first", 150, 50, 150, 150, {M(150, 100), D(150, 150)}},
      {"crossing twice", 50, 150, 250, 150, {M(100, 150), D(200, 150)}},
      {"diagonal crossing two edges", 50, 100, 250, 200, {M(100, 125), D(200, 175)}},
      {"passing the corner region outside", 150, 20, 260, 130, {}},
      {"on the left border", 100, 50, 100, 250, {M(100, 100), D(100, 200)}},
      {"0.0005 outside counts as inside", 199.9995, 120, 199.9995, 180, {M(199.9995, 120), D(199.9995, 180)}},
      {"0.002 outside is outside", 200.002, 120, 200.002, 180, {}},
      {"wholly left", 10, 120, 90, 180, {}},
  };
  draw_cases(cases, 0.02, "rectangle cases");
}

TEST_F(Clip, PathWithAPointOutsideGoesOnThroughTheClipper) {
  // The leading run inside is drawn directly; after the first point outside every segment is
  // clipped, also one lying inside again.
  plk::qqmove(g, 120, 120);
  plk::qqdraw(g, 150, 120);
  plk::qqdraw(g, 150, 250);
  plk::qqdraw(g, 180, 150);
  plk::qqdraw(g, 190, 150);
  expect_events(events(), {M(120, 120), D(150, 120), D(150, 200), M(165, 200), D(180, 150), D(190, 150)}, 0.02,
                "path");
}

TEST_F(Clip, WrapAroundOfCylindricalMapsIsNotDrawn) {
  g->iprojt = 25;
  plk::qqmove(g, 50, 150);
  plk::qqdraw(g, 250, 160);
  plk::qqstrk(g);
  g->iprojt = 15;
  plk::qqmove(g, 50, 150);
  plk::qqdraw(g, 250, 150);
  expect_events(events(), {M(100, 150), D(200, 150)}, 0.02, "projection 25 drops, 15 clips");
}

TEST_F(Clip, CircleClipsByBisectionAndChords) {
  g->iazclp = 1;
  g->xmit = 500;
  g->ymit = 500;
  g->rad = 100;
  const std::vector<SegmentCase> cases = {
      {"inside", 480, 480, 520, 530, {M(480, 480), D(520, 530)}},
      {"leaving", 500, 500, 700, 500, {M(500, 500), D(600, 500)}},
      {"entering", 500, 300, 500, 550, {M(500, 400), D(500, 550)}},
      {"chord through, both ends outside", 300, 500, 700, 500, {M(600, 500), D(400, 500)}},
      {"outside, its line cuts the circle", 300, 500, 350, 500, {}},
      {"outside, passing by", 300, 300, 700, 300, {}},
  };
  draw_cases(cases, 0.2, "circle cases");  // the bisection stops within 0.1
}

TEST_F(Clip, PointTestAndHelpers) {
  EXPECT_EQ(plk::jqqclp(g, static_cast<real>(99.9995), 150), 0);
  EXPECT_EQ(plk::jqqclp(g, static_cast<real>(99.998), 150), 1);
  EXPECT_EQ(plk::jqqclp(g, 150, static_cast<real>(200.002)), 1);
  EXPECT_DOUBLE_EQ(plk::qqatan(0, 0), 1.570796);
  EXPECT_DOUBLE_EQ(plk::qqatan(-1, 1e-7), -1.570796);
  EXPECT_DOUBLE_EQ(plk::xcut(3, 5, 9, 5, 100), 3);   // horizontal: its first x
  EXPECT_DOUBLE_EQ(plk::ycut(4, 2, 4, 8, 100), 2);   // vertical: its first y
  EXPECT_DOUBLE_EQ(plk::xcut(0, 0, 10, 20, 10), 5);
  double xs[2], ys[2];
  EXPECT_EQ(plk::cutcrc(10, 10, -20, 10, 20, 10, xs, ys), 1);  // tangent
  EXPECT_EQ(plk::cutcrc(10, 5, 3, -9, 3.05, 9, xs, ys), 2);    // taken as vertical
  EXPECT_NEAR(ys[0], 5 * std::sqrt(1 - 0.09), 1e-9);
  EXPECT_EQ(plk::cutcrc(10, 10, -20, 11, 20, 11, xs, ys), 0);
  plkfin();
  quiet_.reset();
}

TEST_F(Clip, UnusablePointsAreSkippedAndThePathRestarts) {
  const real nan = std::numeric_limits<real>::quiet_NaN(), inf = std::numeric_limits<real>::infinity();
  g->nuclip = 2000;
  g->nvclip = 2000;
  plk::qqmove(g, 110, 110);
  plk::qqdraw(g, 150, 110);
  plk::qqdraw(g, nan, 120);
  plk::qqdraw(g, 150, 150);
  plk::qqdraw(g, 190, 150);
  plk::qqmove(g, inf, 0);
  plk::qqdraw(g, 300, 300);
  plk::qqdraw(g, 300, static_cast<real>(-1e38));  // beyond the pen limit
  plk::qqdraw(g, 310, 300);
  plk::qqdraw(g, 320, 300);
  // Styled lines, dashed: a non-finite target or start restarts at the next point.
  const int pattern[2] = {10, 10};
  plk::myline(g, pattern, 2);
  plk::strtqq(g, 400, 400);
  plk::connqq(g, 415, 400);
  plk::connqq(g, inf, 400);
  plk::connqq(g, 500, 400);
  plk::connqq(g, 515, 400);
  plk::strtqq(g, nan, nan);
  plk::connqq(g, 600, 400);
  plk::connqq(g, 605, 400);
  expect_events(events(),
                {M(110, 110), D(150, 110), M(150, 150), D(190, 150), M(300, 300), M(310, 300), D(320, 300),
                 // the pattern runs on: a gap of 5 is left at 415, and again after the restart at 500
                 M(400, 400), D(410, 400), M(415, 400), M(500, 400), M(505, 400), D(515, 400), M(515, 400),
                 M(600, 400), M(605, 400)},
                0.02, "skips");
}

TEST_F(Clip, HugeDashedSegmentsCostOnlyTheirVisiblePart) {
  // A dashed segment of 2e30 units finishes at once and draws the dashes of the window only;
  // a long one gives the same picture as the walk of every dash (the identity transformation
  // turns the shortcut off).
  const int pattern[2] = {10, 10};
  plk::myline(g, pattern, 2);
  const auto t0 = std::chrono::steady_clock::now();
  plk::strtqq(g, static_cast<real>(-1e30), 150);
  plk::connqq(g, static_cast<real>(1e30), 150);
  plk::qqstrk(g);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
  const double x0 = -123456.5;
  for (int run = 0; run < 2; ++run) {
    g->ibtrf = run;  // run 1 walks every dash
    const real id[6] = {1, 0, 0, 0, 1, 0};
    for (int i = 0; i < 6; ++i) g->xbtrf[i] = id[i];
    plk::inityp(g);
    plk::strtqq(g, static_cast<real>(x0), 120);
    plk::connqq(g, 160, 120);
    plk::connqq(g, 160, static_cast<real>(1e5));
    plk::qqstrk(g);
  }
  const std::vector<TraceEvent> all = events();
  // The first line: five dashes inside (100..200); then two equal pictures.
  ASSERT_GE(all.size(), 10u);
  int draws = 0;
  for (std::size_t i = 0; i < all.size() && all[i].y == all[0].y; ++i) draws += all[i].kind == TraceEvent::kDraw;
  EXPECT_GE(draws, 5);
  EXPECT_LE(draws, 6);
  std::vector<TraceEvent> rest(all.begin(), all.end());
  while (!rest.empty() && std::fabs(rest.front().y - 150) < 0.1) rest.erase(rest.begin());
  ASSERT_EQ(rest.size() % 2, 0u);
  const std::vector<TraceEvent> a(rest.begin(), rest.begin() + static_cast<long>(rest.size() / 2));
  const std::vector<TraceEvent> b(rest.begin() + static_cast<long>(rest.size() / 2), rest.end());
  expect_events(a, b, 0.05, "shortcut against the full walk");
  EXPECT_GT(a.size(), 8u);
}

TEST_F(Clip, TransformsApplyAsPointsEnter) {
  g->ibtrf = 1;
  const real shift[6] = {1, 0, 10, 0, 2, -100};  // x + 10, 2 y - 100
  for (int i = 0; i < 6; ++i) g->xbtrf[i] = shift[i];
  g->nuclip = 2000;
  g->nvclip = 2000;
  plk::qqmove(g, 100, 100);
  plk::qqdraw(g, 200, 150);
  plk::qqstrk(g);
  g->ibtrf = 0;
  expect_events(events(), {M(110, 100), D(210, 200)}, 0.02, "user transformation");
}

}  // namespace
