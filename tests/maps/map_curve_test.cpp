// curvmp read back through the GKSPAK trace: its segments follow the projection, symbols and
// thick lines as the curve settings ask, gaps lift the pen, bad calls draw nothing, and the
// attribute cycle and the saved settings come out as they went in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "axes/axis_plot.hpp"
#include "axes/transform.hpp"
#include "generated/bodies/lines.hpp"
#include "generated/bodies/maps.hpp"

namespace {

using plk::real;
using plk::test::TraceEvent;

class MapCurve : public plk::test::AxisPlot {
 protected:
  void SetUp() override {
    AxisPlot::SetUp();
    place();
  }
  void place() {
    g->nxl = 1201, g->nyl = 801, g->nxa = 400, g->nya = 1600;
    g->inogr = 1;  // no axes: the trace holds the curve alone
  }
  // A new plot after pen() ended the last one.
  void restart() {
    std::remove("plakor.met");  // else the next plot would go to a versioned name
    quiet_ = std::make_unique<plk::test::CaptureStdout>();
    ::plkini();
    g = plk::qqgglb();
    place();
  }
  void open(const char* projection) {
    plk::call::projct(g, projection);
    plk::call::grafmp(g, -180, 180, -180, 90, -90, 90, -90, 30);
    ASSERT_EQ(g->nlev, 2);
  }
  std::vector<TraceEvent> pen() {
    plk::call::endgrf(g);
    return end_plot_pen();
  }
  static int draws(const std::vector<TraceEvent>& ev) {
    int n = 0;
    for (const TraceEvent& e : ev) n += e.kind == TraceEvent::kDraw;
    return n;
  }
  bool drawn_to(const std::vector<TraceEvent>& ev, real lon, real lat) {
    real x, y;
    plk::qqpos2(g, lon, lat, &x, &y);
    for (const TraceEvent& e : ev)
      if (e.kind == TraceEvent::kDraw && std::fabs(e.x - x) < 1 && std::fabs(e.y - y) < 1) return true;
    return false;
  }
};

// In the INTE mode each degree of the curve is one projected point; the points are where the
// transform puts them.
TEST_F(MapCurve, SegmentsFollowTheProjection) {
  open("AITO");
  const real lon[] = {0, 10, 10}, lat[] = {0, 0, 30};
  plk::call::curvmp(g, lon, lat, 3);
  // The first segment's points are kept to check against the transform before the plot ends.
  real x5, y5;
  plk::qqpos2(g, 5, 0, &x5, &y5);
  real x10, y20;
  plk::qqpos2(g, 10, 20, &x10, &y20);
  const std::vector<TraceEvent> ev = pen();
  EXPECT_EQ(draws(ev), 11 + 31);  // 10 steps and the end, then 30 steps and the end
  bool at5 = false, at20 = false;
  for (const TraceEvent& e : ev) {
    at5 = at5 || (std::fabs(e.x - x5) < 1 && std::fabs(e.y - y5) < 1);
    at20 = at20 || (std::fabs(e.x - x10) < 1 && std::fabs(e.y - y20) < 1);
  }
  EXPECT_TRUE(at5 && at20);
}

TEST_F(MapCurve, SymbolsThicknessAndGaps) {
  const real lon[] = {-60, -30, 30, 60}, lat[] = {10, 10, 10, 10};
  struct Case {
    const char* what;
    int incm, nthk, gap;
    int draws;  // of the line alone (-1: symbols only, no line)
    int heights;  // the rows the line's draws lie in
  } cases[] = {
      {"a line", 0, 1, 0, 3, 1},
      {"thickness 0 is one line", 0, 0, 0, 3, 1},
      {"three parallel lines", 0, 3, 0, -2, 3},
      {"a gap between the middle points", 0, 1, 1, 2, 1},
      {"symbols only", -1, 1, 0, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open("CYLI");
    plk::call::mapmod(g, "STRA");
    g->incm = c.incm;
    g->nthk = c.nthk;
    g->igpcrv[0] = c.gap;
    g->xgpcrv[0] = 45;  // only the 60-degree step from -30 to 30 is a gap
    plk::call::curvmp(g, lon, lat, 4);
    const std::vector<TraceEvent> ev = pen();
    if (c.draws != -1) {
      if (c.draws >= 0) {
        EXPECT_EQ(draws(ev), c.draws);
      }
      std::vector<long> rows;  // the curve is a parallel: a horizontal line per parallel line
      for (const TraceEvent& e : ev)
        if (e.kind == TraceEvent::kDraw && std::find(rows.begin(), rows.end(), std::lround(e.y)) == rows.end())
          rows.push_back(std::lround(e.y));
      EXPECT_EQ(static_cast<int>(rows.size()), c.heights);
    } else {
      EXPECT_GT(draws(ev), 0);  // the symbols' strokes
      // no stroke runs along the curve between its points
      real x1, y1, x2, y2;
      plk::qqpos2(g, -30, 10, &x1, &y1);
      plk::qqpos2(g, 30, 10, &x2, &y2);
      for (std::size_t i = 1; i < ev.size(); ++i) {
        if (ev[i].kind == TraceEvent::kDraw) {
          EXPECT_LT(std::fabs(ev[i].x - ev[i - 1].x), x2 - x1);
        }
      }
    }
    restart();  // a new plot for the next case
  }
}

TEST_F(MapCurve, BadCallsDrawNothing) {
  open("EQUA");
  const real lon[] = {0, 10}, lat[] = {0, 10};
  plk::test::CaptureStdout out;
  plk::call::curvmp(g, lon, lat, 0);
  g->ixlg[1] = 1;  // a logarithmic latitude axis refuses the latitude 0
  plk::call::curvmp(g, lon, lat, 2);
  g->ixlg[1] = 0;
  const std::string printed = out.text();
  EXPECT_NE(printed.find("Warning 2: Incorrect parameter in curvmp!"), std::string::npos) << printed;
  EXPECT_NE(printed.find("curvmp!   ( 0)"), std::string::npos) << printed;  // the value of n
  EXPECT_NE(printed.find("Warning 27"), std::string::npos) << printed;
  EXPECT_EQ(draws(pen()), 0);
}

// An interpolation mode gets warning 14 once per parallel line; the points are joined all the
// same. The curve's settings come back, and the attribute cycle advances after each curve.
TEST_F(MapCurve, SettingsComeBackAndTheCycleAdvances) {
  open("HAMM");
  const real lon[] = {0, 20}, lat[] = {0, 0};
  g->ioppol = 1;
  g->nthk = 2;
  g->ichn = 3;  // colours and line styles cycle
  plk::call::dash(g);
  const int colour = g->ncolr, ityp = g->ityp, slot = g->ncall;
  plk::test::CaptureStdout out;
  plk::call::curvmp(g, lon, lat, 2);
  const std::string printed = out.text();
  std::size_t n = 0;
  for (std::size_t p = printed.find("Warning 14"); p != std::string::npos; p = printed.find("Warning 14", p + 1)) ++n;
  EXPECT_EQ(n, 2u) << printed;
  EXPECT_EQ(g->ncolr, colour);
  EXPECT_EQ(g->ityp, ityp);
  EXPECT_EQ(g->nchek, 1);
  EXPECT_EQ(g->xoff, 0);
  EXPECT_EQ(g->ncall, slot + 1);
  EXPECT_EQ(g->iset, 1);
  plk::call::curvmp(g, lon, lat, 2);
  EXPECT_EQ(g->ncall, slot + 2);
  EXPECT_GT(draws(pen()), 0);
}

// Points outside the scaling are reported and still drawn; the numbers carry a point.
TEST_F(MapCurve, PointsOutsideTheScalingAreReported) {
  plk::call::projct(g, "MERC");
  plk::call::grafmp(g, -90, 90, -90, 30, -60, 60, -60, 30);
  ASSERT_EQ(g->nlev, 2);
  const real lon[] = {0, 120}, lat[] = {0, 10};
  plk::test::CaptureStdout out;
  plk::call::curvmp(g, lon, lat, 2);
  const std::string printed = out.text();
  EXPECT_NE(printed.find("(  1.2000e+02 /  1.0000e+01) out of axis scaling in curvmp!"), std::string::npos)
      << printed;
  EXPECT_EQ(g->nnouts, 1);
  pen();
}

}  // namespace
