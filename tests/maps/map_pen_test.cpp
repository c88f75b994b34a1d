// The map pen read back through the GKSPAK trace: the segment modes, the radial clipping of
// azimuthal maps, the crossing search, and points the projection cannot take.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "axes/axis_plot.hpp"
#include "axes/transform.hpp"
#include "pen/pen_path.hpp"
#include "generated/bodies/maps.hpp"
#include "maps/map_pen.hpp"

namespace {

using plk::real;
using plk::test::TraceEvent;

class MapPen : public plk::test::AxisPlot {
 protected:
  void SetUp() override {
    AxisPlot::SetUp();
    g->nxl = 1201, g->nyl = 801, g->nxa = 400, g->nya = 1600;
    g->inogr = 1;  // no axes: the trace holds the pen's lines alone
  }
  void open(const char* projection, real xa, real xe, real ya, real ye) {
    plk::call::projct(g, projection);
    plk::call::grafmp(g, xa, xe, xa, (xe - xa) / 4, ya, ye, ya, (ye - ya) / 4);
    ASSERT_EQ(g->nlev, 2);
  }
  // The draws of the plot: the points the pen reached.
  std::vector<TraceEvent> draws() {
    std::vector<TraceEvent> out;
    for (const TraceEvent& e : end_plot_pen())
      if (e.kind == TraceEvent::kDraw) out.push_back(e);
    return out;
  }
  void at(real lon, real lat, double* x, double* y) {
    real px, py;
    plk::qqpos2(g, lon, lat, &px, &py);
    *x = px, *y = py;
  }
};

TEST_F(MapPen, SegmentModes) {
  open("AITO", -180, 180, -90, 90);
  double x, y;
  struct Seg {
    const char* mode;
    real lon1, lat1, lon2, lat2;
    std::size_t draws;  // pen points reached after the start
  } cases[] = {
      {"STRA", -60, 10, 60, 40, 1},
      {"INTE", -60, 10, 60, 40, 123 + 1},  // trunc(sqrt(120^2 + 30^2)) = 123 steps, then the end
      {"INTE", 0, 0, static_cast<real>(0.6), static_cast<real>(0.6), 1},  // under a degree: one segment
      {"GREA", 0, 0, 90, 0, 155 + 1},      // d = pi/2: m = 157, 155 points between
      {"GREA", 0, 0, 1, 1, 1},             // under 0.03 radian: one segment
  };
  std::vector<std::size_t> expected;
  for (const Seg& s : cases) {
    plk::call::mapmod(g, s.mode);
    plk::movemp(g, s.lon1, s.lat1);
    plk::drawmp(g, s.lon2, s.lat2);
    plk::qqstrk(g);
    // INTE and GREA keep the end as the pen position; STRA leaves it (only the end counts there).
    EXPECT_EQ(g->xstpj, s.mode[0] == 'S' ? s.lon1 : s.lon2) << s.mode;
    expected.push_back(s.draws);
  }
  at(60, 40, &x, &y);  // the end of the interpolated segment
  // Count the draws of each path; a move to where the pen already is (a flush of the full pen
  // buffer) continues the path.
  std::vector<std::size_t> got;
  std::vector<TraceEvent> last_points;
  const TraceEvent* prev = nullptr;
  for (const TraceEvent& e : end_plot_pen()) {
    const bool same = prev && std::hypot(e.x - prev->x, e.y - prev->y) < 0.01;
    if (e.kind == TraceEvent::kMove && !same) got.push_back(0);
    else if (e.kind == TraceEvent::kDraw && !got.empty()) ++got.back();
    if (e.kind == TraceEvent::kDraw && got.size() == 2) last_points.push_back(e);
    prev = &e;
  }
  EXPECT_EQ(got, expected);
  ASSERT_FALSE(last_points.empty());
  EXPECT_NEAR(last_points.back().x, x, 0.1);
  EXPECT_NEAR(last_points.back().y, y, 0.1);
}

TEST_F(MapPen, GreatCircleFollowsTheSphere) {
  open("MERC", -180, 180, -80, 80);
  plk::call::mapmod(g, "GREA");
  plk::movemp(g, -74, static_cast<real>(40.7));
  plk::drawmp(g, 0, static_cast<real>(51.5));
  // The great circle New York - London bends north of the straight Mercator line: its middle
  // point lies at about 52.3 N, 37.5 W (the vertex side of the route).
  double xs, ys, xm, ym;
  at(-37.5, 52.34, &xm, &ym);
  at(-37, 46.1, &xs, &ys);  // the straight line's middle
  const std::vector<TraceEvent> d = draws();
  double best = 1e9;
  for (const TraceEvent& e : d) best = std::min(best, std::hypot(e.x - xm, e.y - ym));
  EXPECT_LT(best, 3);
  EXPECT_LT(ym, ys);  // higher on the page
}

TEST_F(MapPen, AzimuthalSegmentsClipAtTheMapRadius) {
  plk::call::mappol(g, 0, 90);
  open("AZIM", -180, 180, -90, 90);
  const double r = 400;  // (min(nxl, nyl) - 1) / 2
  // Leaving the disc: the segment ends on the rim in the direction of its outer end.
  plk::movemp(g, 30, 10);
  plk::pjdraw(g, 30, -30);
  // Both ends beyond the radius: nothing.
  plk::movemp(g, 100, -10);
  plk::pjdraw(g, 120, -20);
  // Entering: the path restarts on the rim.
  plk::movemp(g, -60, -40);
  plk::pjdraw(g, -60, 20);
  plk::qqstrk(g);
  // The drawn segments as (start, end) radii about the centre.
  const std::vector<TraceEvent> ev = end_plot_pen();
  const double cx = g->xrel, cy = g->yrel;
  auto radius = [&](const TraceEvent& e) { return std::hypot(e.x - cx, e.y - cy); };
  std::vector<std::pair<const TraceEvent*, const TraceEvent*>> segs;
  for (std::size_t i = 1; i < ev.size(); ++i)
    if (ev[i].kind == TraceEvent::kDraw) segs.emplace_back(&ev[i - 1], &ev[i]);
  ASSERT_EQ(segs.size(), 2u) << plk::test::describe(ev);
  EXPECT_NEAR(radius(*segs[0].first), r * 80 / 90, 0.6);
  EXPECT_NEAR(radius(*segs[0].second), r, 0.6);
  EXPECT_NEAR(radius(*segs[1].first), r, 0.6);  // the restart on the rim
  EXPECT_NEAR(radius(*segs[1].second), r * 70 / 90, 0.6);
  // The rim point keeps the direction of longitude 30: x = r sin 30, below the pole.
  EXPECT_NEAR(segs[0].second->x - cx, r * std::sin(30 * M_PI / 180), 0.6);
  EXPECT_NEAR(segs[0].second->y - cy, r * std::cos(30 * M_PI / 180), 0.6);
}

// A line of several segments: each starts where the one before ended, before that end was
// clipped to the rim, so that a line leaving the disc, running outside and coming back restarts
// on the rim where it enters.
TEST_F(MapPen, AzimuthalLinesGoOnFromTheUnclippedEnd) {
  plk::call::mappol(g, 0, 90);
  open("AZIM", -180, 180, -90, 90);
  const double r = 400;
  plk::movemp(g, 30, 10);
  plk::pjdraw(g, 30, -30);  // leaves the disc: to the rim
  plk::pjdraw(g, 60, -20);  // outside: nothing
  plk::pjdraw(g, 60, 20);   // enters: from the rim at longitude 60
  plk::pjdraw(g, 90, 20);   // inside
  plk::qqstrk(g);
  const std::vector<TraceEvent> ev = end_plot_pen();
  const double cx = g->xrel, cy = g->yrel;
  std::vector<std::pair<TraceEvent, TraceEvent>> segs;
  for (std::size_t i = 1; i < ev.size(); ++i)
    if (ev[i].kind == TraceEvent::kDraw) segs.emplace_back(ev[i - 1], ev[i]);
  ASSERT_EQ(segs.size(), 3u) << plk::test::describe(ev);
  // Radius rho, longitude lon: x = rho sin lon, y = rho cos lon from the pole, down the page.
  auto expect_at = [&](const TraceEvent& e, double rho, double lon) {
    EXPECT_NEAR(e.x - cx, rho * std::sin(lon * M_PI / 180), 0.6);
    EXPECT_NEAR(e.y - cy, rho * std::cos(lon * M_PI / 180), 0.6);
  };
  expect_at(segs[0].first, r * 80 / 90, 30);
  expect_at(segs[0].second, r, 30);
  expect_at(segs[1].first, r, 60);
  expect_at(segs[1].second, r * 70 / 90, 60);
  expect_at(segs[2].first, r * 70 / 90, 60);
  expect_at(segs[2].second, r * 70 / 90, 90);
}

TEST_F(MapPen, CrossingsOfMeridiansAndParallels) {
  open("CONF", -30, 30, 20, 70);
  int ix = -1, iy = -1;
  // The central meridian crosses the lower edge in its middle.
  ASSERT_EQ(plk::xcutmp(g, 0, g->nya, &ix), 1);
  EXPECT_NEAR(ix, g->nxa + g->nxl / 2, 1);
  // A meridian far outside the window meets the line outside the axis system.
  EXPECT_EQ(plk::xcutmp(g, 170, g->nya, &ix), 0);
  // A parallel meets the left edge between the lower and the upper edge.
  ASSERT_EQ(plk::ycutmp(g, 45, g->nxa, &iy), 1);
  EXPECT_GT(iy, g->nya - g->nyl);
  EXPECT_LT(iy, g->nya);
  EXPECT_EQ(plk::ycutmp(g, -80, g->nxa, &iy), 0);
  plk::call::endgrf(g);
  // Cylindrical maps: the linear position, inside the axis or not.
  open("MERC", -180, 180, -60, 60);
  ASSERT_EQ(plk::xcutmp(g, 0, 0, &ix), 1);
  EXPECT_NEAR(ix, g->nxa + g->nxl / 2, 1);
  EXPECT_EQ(plk::xcutmp(g, 181, 0, &ix), 0);
  ASSERT_EQ(plk::ycutmp(g, 60, 0, &iy), 1);
  EXPECT_EQ(iy, g->nya - g->nyl + 1);
  EXPECT_EQ(plk::ycutmp(g, 61, 0, &iy), 0);
}

// A projection that fails mid-curve (NaN beyond the pole) or overflows (the gnomonic rim) leaves
// the rest of the curve drawn and no unusable number in the file.
TEST_F(MapPen, UnusablePointsBreakTheLine) {
  open("MERC", -180, 180, -80, 80);
  plk::call::mapmod(g, "STRA");
  plk::movemp(g, -100, 10);
  plk::drawmp(g, -50, 20);
  plk::drawmp(g, 0, 100);  // beyond the pole: NaN
  plk::drawmp(g, 50, 20);
  plk::drawmp(g, 100, 10);
  plk::qqstrk(g);
  plk::call::endgrf(g);
  const std::vector<TraceEvent> ev = end_plot_pen();
  ASSERT_GE(ev.size(), 3u);
  for (const TraceEvent& e : ev) {
    EXPECT_TRUE(std::isfinite(e.x) && std::isfinite(e.y));
    EXPECT_GE(e.x, 0);
    EXPECT_LE(e.x, g->nxres);
  }
}

}  // namespace
