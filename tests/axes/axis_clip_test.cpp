// Clipping to the axis system (sclpax): the window narrowed to the system and given back, the
// modes that leave it alone, the clip circle, lines cut at the system in the GKSPAK file, and the
// clip rectangle that PostScript gets, read by Ghostscript.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "axes/axis_plot.hpp"
#include "axes/axis_system.hpp"
#include "generated/bodies.hpp"
#include "pen/pen_path.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::test::TraceEvent;

class AxisClip : public plk::test::AxisPlot {
 protected:
  void SetUp() override {
    AxisPlot::SetUp();
    // A system of 1000 x 601 plot units with its lower left corner at (500, 1500), no frame.
    g->nxl = 1000, g->nyl = 601, g->nxa = 500, g->nya = 1500, g->nfra = 0;
  }
  std::vector<int> window() const { return {g->nxclip, g->nyclip, g->nuclip, g->nvclip}; }
};

TEST_F(AxisClip, NarrowsToTheSystemAndGivesTheWindowBack) {
  plk::call::graf(g, 0, 10, 0, 2, 0, 6, 0, 1);
  const std::vector<int> page = window();
  const std::vector<int> system = {g->nclx, g->ncly, g->nclu, g->nclv};
  // The default grace of -1 keeps the window one unit inside the axis lines.
  EXPECT_EQ(system, (std::vector<int>{501, 901, 1498, 1499}));
  plk::sclpax(g, 0);
  EXPECT_EQ(window(), system);
  EXPECT_EQ(g->iazclp, 0);
  plk::sclpax(g, 1);
  EXPECT_EQ(window(), page);

  // A window the user narrowed already is intersected, not widened.
  g->nxclip = 700, g->nvclip = 1200;
  const std::vector<int> user = window();
  plk::sclpax(g, 0);
  EXPECT_EQ(window(), (std::vector<int>{700, 901, 1498, 1200}));
  plk::sclpax(g, 1);
  EXPECT_EQ(window(), user);

  // No clipping at the system (clpmod NONE): the window stays; CIRC and polar systems clip at
  // the circle; while clpbor AXIS holds the window, or a plot lies on a 3-D plane, nothing moves.
  g->inomch = 1;
  plk::sclpax(g, 0);
  EXPECT_EQ(window(), user);
  plk::sclpax(g, 1);
  g->inomch = 2;
  plk::sclpax(g, 0);
  EXPECT_EQ(g->iazclp, 1);
  EXPECT_EQ(window(), user);
  plk::sclpax(g, 1);
  EXPECT_EQ(g->iazclp, 0);
  g->inomch = 0;
  g->iclipp = 2;
  plk::sclpax(g, 0);
  EXPECT_EQ(window(), user);
  g->iclipp = 0;
  g->igrfit = 1;
  plk::sclpax(g, 0);
  EXPECT_EQ(window(), user);
  g->igrfit = 0;
  end_plot();
}

// A line across the whole page drawn between sclpax(0) and sclpax(1) is cut at the system's
// clip window (inside the axis lines); one drawn after sclpax(1) runs to the page edges again.
TEST_F(AxisClip, LinesAreCutAtTheSystem) {
  g->isetgr[0] = g->isetgr[1] = g->isetgr[2] = g->isetgr[3] = 0;  // setgrf NONE: draws nothing
  plk::call::graf(g, 0, 10, 0, 2, 0, 6, 0, 1);
  plk::sclpax(g, 0);
  plk::lineqq(g, 0, 1200, 2969, 1200);
  plk::sclpax(g, 1);
  plk::lineqq(g, 0, 1300, 2969, 1300);
  plk::call::endgrf(g);
  std::vector<double> xs1200, xs1300;
  for (const TraceEvent& e : end_plot_pen()) {
    if (e.y > 1199.5 && e.y < 1200.5) xs1200.push_back(e.x);
    if (e.y > 1299.5 && e.y < 1300.5) xs1300.push_back(e.x);
  }
  ASSERT_EQ(xs1200.size(), 2u);
  EXPECT_NEAR(xs1200[0], 501, 0.6);
  EXPECT_NEAR(xs1200[1], 1498, 0.6);
  ASSERT_EQ(xs1300.size(), 2u);
  EXPECT_NEAR(xs1300[0], 0, 0.6);
  EXPECT_NEAR(xs1300[1], 2969, 0.6);
}

class AxisClipPostScript : public plk::test::PlotTest {};

// PostScript clips itself: sclpax(0) writes the system's rectangle (landscape: y before x, in
// device units) and sclpax(1) the page again; Ghostscript reads the file.
TEST_F(AxisClipPostScript, TheDeviceGetsTheRectangle) {
  {
    plk::test::CaptureStdout quiet;
    ::metafl("POST");
    ::plkini();
  }
  G_PLAKOR* g = plk::qqgglb();
  g->nxl = 1000, g->nyl = 601, g->nxa = 500, g->nya = 1500, g->nfra = 0;
  plk::call::graf(g, 0, 10, 0, 2, 0, 6, 0, 1);
  plk::sclpax(g, 0);
  plk::lineqq(g, 0, 1200, 2969, 1200);
  plk::sclpax(g, 1);
  plk::call::endgrf(g);
  const double s = g->xscf;
  {
    plk::test::CaptureStdout quiet;
    ::plkfin();
  }
  // The words of the file with single blanks between them (the line buffer breaks lines where
  // they fill up).
  std::string ps;
  for (char c : read_file("plakor.psc")) {
    if (c == '\n') c = ' ';
    if (c != ' ' || (!ps.empty() && ps.back() != ' ')) ps += c;
  }
  auto r = [s](double v) { return std::to_string(static_cast<long long>(v * s + 0.5)); };
  const std::string rect = "initclip " + r(901) + " " + r(501) + " " + r(1499) + " " + r(1498) + " clp ";
  const std::size_t at = ps.find(rect);
  ASSERT_NE(at, std::string::npos) << rect;
  EXPECT_NE(ps.find("initclip ", at + rect.size()), std::string::npos);
  const Run gs = ghostscript("nullpage", "plakor.psc");
  EXPECT_EQ(gs.status, 0) << gs.output;
}

// Title lines: stored by titlin at any level, numbers 1..4 (negative underlined), texts cut to
// 132 characters; title only inside an axis system; the reset empties them.
TEST_F(AxisClip, TitleLines) {
  plk::call::titlin(g, "first", -1);
  plk::call::titlin(g, std::string(140, 'x').c_str(), 4);
  plk::call::titlin(g, "none", 5);
  plk::call::titlin(g, "none", 0);
  plk::call::titlin(g, "none", -2147483647 - 1);
  EXPECT_STREQ(g->ctit[0], "first");
  EXPECT_EQ(std::string(g->ctit[3]), std::string(132, 'x'));
  EXPECT_EQ(g->ctit[1][0], '\0');
  EXPECT_EQ(g->cundsc[0], '1');
  EXPECT_EQ(g->cundsc[3], '0');
  plk::call::title(g);  // level 1: refused
  plk::call::graf(g, 0, 10, 0, 2, 0, 6, 0, 1);
  plk::call::title(g);
  plk::call::endgrf(g);
  plk::call::reset(g, "ALL");
  EXPECT_EQ(g->ctit[0][0], '\0');
  EXPECT_EQ(g->cundsc[0], '0');
  end_plot();
  EXPECT_NE(printed_.find("Warning 3: Incorrect level in title!"), std::string::npos) << printed_;
  std::size_t n = 0;
  for (std::size_t p = printed_.find("Warning 2: "); p != std::string::npos; p = printed_.find("Warning 2: ", p + 1)) ++n;
  EXPECT_EQ(n, 3u) << printed_;
}

}  // namespace
