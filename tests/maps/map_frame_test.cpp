// Frames, grids and map axes read back through the GKSPAK trace: the grid lines gridmp draws,
// the circles and outlines of curved frames, and ticks where the meridians meet the axes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "axes/axis_plot.hpp"
#include "axes/transform.hpp"
#include "generated/bodies/maps.hpp"
#include "maps/map_copies.hpp"

namespace {

using plk::real;
using plk::test::TraceEvent;

struct Segment {
  double x1, y1, x2, y2;
  double length() const { return std::hypot(x2 - x1, y2 - y1); }
};

class MapFrame : public plk::test::AxisPlot {
 protected:
  void SetUp() override {
    AxisPlot::SetUp();
    g->nxl = 1201, g->nyl = 801, g->nxa = 400, g->nya = 1600;
    g->ngrc = 0;  // lines on the axis edges stay inside the clip window
  }
  void open(const char* projection, real xa, real xe, real xor_, real xstp, real ya, real ye, real yor, real ystp) {
    plk::call::projct(g, projection);
    plk::call::grafmp(g, xa, xe, xor_, xstp, ya, ye, yor, ystp);
    ASSERT_EQ(g->nlev, 2);
  }
  std::vector<Segment> segments() {
    std::vector<Segment> out;
    const std::vector<TraceEvent> ev = end_plot_pen();
    for (std::size_t i = 1; i < ev.size(); ++i)
      if (ev[i].kind == TraceEvent::kDraw) out.push_back({ev[i - 1].x, ev[i - 1].y, ev[i].x, ev[i].y});
    return out;
  }
};

TEST_F(MapFrame, GridmpDrawsTheAskedLines) {
  g->inogr = 1;
  open("CYLI", 0, 40, 0, 10, 0, 20, 0, 5);
  plk::call::gridmp(g, 0, 2);  // two parallels per label step, no meridians
  plk::call::endgrf(g);
  std::vector<double> ys;
  for (const Segment& s : segments()) {
    EXPECT_NEAR(s.y1, s.y2, 0.01);  // horizontal only
    EXPECT_NEAR(s.length(), 1200, 0.01);
    ys.push_back(s.y1);
  }
  std::sort(ys.begin(), ys.end());
  ASSERT_EQ(ys.size(), 9u);  // 0, 2.5, ... 20
  for (std::size_t i = 0; i < ys.size(); ++i) EXPECT_NEAR(ys[i], 800 + 100.0 * static_cast<double>(i), 0.6);
}

// Parallels of azimuthal maps run the whole globe in one-degree steps and close their circle.
TEST_F(MapFrame, AzimuthalParallelsAreClosedCircles) {
  g->inogr = 1;
  plk::call::mappol(g, 0, 90);
  open("AZIM", -180, 180, -180, 30, -90, 90, -90, 30);
  plk::call::gridmp(g, 0, 1);
  plk::call::endgrf(g);
  const std::vector<Segment> s = segments();
  ASSERT_FALSE(s.empty());
  // Parallel 30 N at radius 400 * 60 / 90: every segment on that circle, the first and last
  // points at most a tenth of a degree apart.
  const double cx = g->xrel, cy = g->yrel, r = 400.0 * 60 / 90;
  std::vector<Segment> ring;
  for (const Segment& e : s)
    if (std::fabs(std::hypot(e.x1 - cx, e.y1 - cy) - r) < 0.6 && std::fabs(std::hypot(e.x2 - cx, e.y2 - cy) - r) < 0.6)
      ring.push_back(e);
  ASSERT_GE(ring.size(), 359u);
  double total = 0;
  for (const Segment& e : ring) total += e.length();
  EXPECT_NEAR(total, 2 * M_PI * r * 359.9 / 360, 1.5);
}

TEST_F(MapFrame, HemisphereFrameCircles) {
  g->nfra = -3;  // inward
  open("ORTH", -180, 180, -180, 30, -90, 90, -90, 30);
  plk::call::endgrf(g);
  std::vector<double> radii;
  const double cx = std::round(g->xrel), cy = std::round(g->yrel);
  for (const Segment& s : segments()) radii.push_back(std::round(std::hypot(s.x2 - cx, s.y2 - cy)));
  std::sort(radii.begin(), radii.end());
  radii.erase(std::unique(radii.begin(), radii.end()), radii.end());
  EXPECT_EQ(radii, (std::vector<double>{398, 399, 400}));  // h = min(nxl, nyl) div 2, h - 1, h - 2
}

TEST_F(MapFrame, EllipticFrameAndAxesWithoutTheirLine) {
  g->nfra = 1;
  open("AITO", -180, 180, -180, 60, -90, 90, -90, 30);
  // The outline: meridians -180 and 180 in one-degree steps, 2 x 181 points, closed.
  const int frame_draws = 2 * 181;
  // A longitude axis along the equator: ticks at the meridians, no axis line (curved frame).
  const int ny = static_cast<int>(std::lround(g->yrel));
  plk::call::xaxmap(g, -180, 180, -180, 60, "", 0, ny);
  plk::call::endgrf(g);
  const std::vector<Segment> s = segments();
  ASSERT_GT(s.size(), static_cast<std::size_t>(frame_draws));
  std::vector<double> ticks;
  for (std::size_t i = static_cast<std::size_t>(frame_draws); i < s.size(); ++i) {
    EXPECT_LT(s[i].length(), 100);  // ticks and label strokes, nothing as long as an axis line
    if (std::fabs(s[i].x1 - s[i].x2) < 0.01 && std::fabs(s[i].y1 - ny) < 0.01) ticks.push_back(s[i].x1);
  }
  // On the equator an Aitoff map puts longitude l at x = l ydelta: every 30 degrees (major and
  // minor ticks) that lies inside the axis system, -120 .. 120.
  std::vector<double> expected;
  for (int lon = -120; lon <= 120; lon += 30) expected.push_back(g->xrel + lon * g->fpi * g->ydelta);
  std::sort(ticks.begin(), ticks.end());
  ASSERT_EQ(ticks.size(), expected.size());
  for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], expected[i], 0.6) << i;
}

TEST_F(MapFrame, RectangularAxesTickAtTheMeridians) {
  open("MERC", -120, 120, -120, 40, -60, 60, -60, 30);
  std::vector<double> expected;
  for (int lon = -120; lon <= 120; lon += 40) {  // the map is wider than the axis: +-120 fall outside
    real x, y;
    plk::qqpos2(g, static_cast<real>(lon), 0, &x, &y);
    if (std::round(x) >= g->nxa && std::round(x) <= g->nenx) expected.push_back(std::round(x));
  }
  EXPECT_EQ(expected.size(), 5u);
  plk::call::endgrf(g);
  std::vector<double> bottom;
  for (const Segment& s : segments())
    if (std::fabs(s.x1 - s.x2) < 0.01 && std::fabs(std::min(s.y1, s.y2) - g->nya) < 0.01 &&
        std::fabs(s.length() - g->ntic2) < 0.01)
      bottom.push_back(std::round(s.x1));
  std::sort(bottom.begin(), bottom.end());
  EXPECT_EQ(bottom, expected);
}

// A window wider than the globe: the linear CYLI axis runs from -270 to 90 with its ticks and
// grid, and map data gets its two copies (shifted by -360 and unshifted).
TEST_F(MapFrame, WindowsWiderThanTheGlobe) {
  g->inogr = 1;
  open("CYLI", -270, 90, -270, 45, -90, 90, -90, 30);
  plk::call::gridmp(g, 1, 0);
  const plk::MapCopies copies = plk::map_copies(g, 10);
  ASSERT_EQ(copies.n, 2);
  EXPECT_EQ(copies.copy[0].shift, -360);
  EXPECT_EQ(copies.copy[1].shift, 0);
  plk::call::endgrf(g);
  std::vector<double> xs;
  for (const Segment& s : segments()) xs.push_back(s.x1);
  std::sort(xs.begin(), xs.end());
  ASSERT_EQ(xs.size(), 9u);
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], 400 + 150.0 * static_cast<double>(i), 0.6);
}

}  // namespace
