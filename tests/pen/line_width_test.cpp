// Software line widths: the number and half-widths of the outlines, butt, projecting and round
// caps, the miter/bevel switch at the miter limit and closed paths, read back through the GKSPAK
// trace.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "pen/pen_path.hpp"
#include "support/gkspak_plot.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::real;
using plk::test::TraceEvent;

// The device events split at every move: the centre line first, then each outline or ring.
using Pieces = std::vector<std::vector<TraceEvent>>;

class LineWidth : public plk::test::GkspakPlotTest {
 protected:
  void SetUp() override {
    GkspakPlotTest::SetUp();
    g->ilincp = 0;
  }
  Pieces draw(std::initializer_list<std::pair<real, real>> points) {
    auto it = points.begin();
    plk::qqmove(g, it->first, it->second);
    for (++it; it != points.end(); ++it) plk::qqdraw(g, it->first, it->second);
    plk::qqstrk(g);
    Pieces out;
    for (const TraceEvent& e : end_plot_pen()) {
      if (e.kind == TraceEvent::kMove) out.emplace_back();
      if (!out.empty()) out.back().push_back(e);
    }
    return out;
  }
};

struct WidthCase {
  int width;  // plot units, one plot unit = 1/10 mm
  std::vector<double> half_widths;
};

class LineWidthCounts : public LineWidth, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(LineWidthCounts, OutlinesAtTheirHalfWidthsWithButtCaps) {
  const WidthCase& c = GetParam();
  g->nlinwd = c.width;
  const Pieces p = draw({{1000, 1000}, {1200, 1000}});
  ASSERT_EQ(p.size(), 1 + c.half_widths.size());
  EXPECT_EQ(p[0].size(), 2u);  // the centre line, drawn thin first
  for (std::size_t k = 0; k < c.half_widths.size(); ++k) {
    const double u = c.half_widths[k];
    const std::vector<TraceEvent>& o = p[k + 1];
    ASSERT_EQ(o.size(), 5u);  // A, B, D3, D4, back to A
    const double want[5][2] = {{1000, 1000 - u}, {1200, 1000 - u}, {1200, 1000 + u}, {1000, 1000 + u}, {1000, 1000 - u}};
    for (int i = 0; i < 5; ++i) {
      EXPECT_NEAR(o[i].x, want[i][0], 0.01) << "outline " << k << " point " << i;
      EXPECT_NEAR(o[i].y, want[i][1], 0.01) << "outline " << k << " point " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, LineWidthCounts,
                         ::testing::Values(WidthCase{1, {}}, WidthCase{2, {1}}, WidthCase{7, {1.5, 3.5}},
                                           WidthCase{8, {1.5, 3.0, 4.0}}),
                         [](const auto& info) { return "width_" + std::to_string(info.param.width); });

TEST_F(LineWidth, ProjectingCapsExtendTheEnds) {
  g->nlinwd = 6;  // one outline at 3 (f = 6: (6 + 1) / 3 = 2 outlines, 1.5 and 3)
  g->ilincp = 2;
  const Pieces p = draw({{1000, 1000}, {1200, 1000}});
  ASSERT_EQ(p.size(), 3u);
  EXPECT_NEAR(p[2][0].x, 997, 0.01);
  EXPECT_NEAR(p[2][0].y, 997, 0.01);
  EXPECT_NEAR(p[2][1].x, 1203, 0.01);
  EXPECT_NEAR(p[2][2].x, 1203, 0.01);
  EXPECT_NEAR(p[2][2].y, 1003, 0.01);
}

TEST_F(LineWidth, RoundCapsHaveArcPointsFromAHalfWidthOfAboutTwoAndAHalf) {
  g->nlinwd = 20;  // half-widths 1.5, 3, ..., 9 and 10
  g->ilincp = 1;
  const Pieces p = draw({{1000, 1000}, {1200, 1000}});
  const std::vector<double> u = {1.5, 3, 4.5, 6, 7.5, 9, 10};
  ASSERT_EQ(p.size(), 1 + u.size());
  for (std::size_t k = 0; k < u.size(); ++k) {
    const int arc = static_cast<int>(u[k] * 3.1415927 / 2.5);
    const std::size_t want = 5 + (arc >= 3 ? 2 * arc : 0);  // below 3 arc points the cap is flat
    EXPECT_EQ(p[k + 1].size(), want) << "half-width " << u[k];
    for (const TraceEvent& e : p[k + 1]) {  // every point lies on the rim around one end
      const double d = std::fmin(std::hypot(e.x - 1000, e.y - 1000), std::hypot(e.x - 1200, e.y - 1000));
      EXPECT_NEAR(d, u[k], 0.01) << e.x << " " << e.y;
    }
  }
}

TEST_F(LineWidth, SharpTurnJoinsWithABevelBeyondTheMiterLimit) {
  // The turn at (1200, 1000) is so sharp that the miter is 8 widths long.
  for (const real limit : {static_cast<real>(1), static_cast<real>(1000)}) {
    SCOPED_TRACE(limit);
    if (limit != 1) {  // a second plot into a new file of the same name
      std::remove("plakor.met");
      quiet_ = std::make_unique<plk::test::CaptureStdout>();
      plkini();
    }
    g->ilincp = 0;
    g->nlinwd = 4;  // one outline at half-width 2
    g->ilinjn = 0;
    g->xlinml = limit;
    const Pieces p = draw({{1000, 1000}, {1200, 1000}, {1000, 1050}});
    ASSERT_EQ(p.size(), 2u);
    double far = 0;
    for (const TraceEvent& e : p[1]) {  // the outline points around the turn
      const double d = std::hypot(e.x - 1200, e.y - 1000);
      if (d < 50) far = std::fmax(far, d);
    }
    if (limit == 1) {
      EXPECT_EQ(p[1].size(), 9u);  // start, two edges per join and pass, the ends, closing
      EXPECT_LT(far, 3);
    } else {
      EXPECT_EQ(p[1].size(), 7u);  // one edge to each miter point
      EXPECT_NEAR(far, 2 / std::sin(0.5 * (3.1415927 + std::atan2(-50.0, -200.0))), 0.05);
    }
  }
}

TEST_F(LineWidth, ClosedPathsDrawTwoRingsPerOutlineAndNoCaps) {
  g->nlinwd = 5;  // f = 5: two outlines, 1.5 and 2.5
  g->ilincp = 1;
  g->ilinjn = 0;
  g->xlinml = 2;  // the square's miters (1.41 widths) stay within the limit
  const Pieces p = draw({{1000, 1000}, {1100, 1000}, {1100, 1100}, {1000, 1100}, {1000, 1000}});
  ASSERT_EQ(p.size(), 5u);
  const double u[4] = {1.5, 1.5, 2.5, 2.5};
  for (int r = 0; r < 4; ++r) {  // per outline the outer ring, then the inner one
    ASSERT_EQ(p[r + 1].size(), 5u) << r;  // four corners and back to the first
    EXPECT_NEAR(p[r + 1][4].x, p[r + 1][0].x, 0.01);
    EXPECT_NEAR(p[r + 1][4].y, p[r + 1][0].y, 0.01);
    for (const TraceEvent& e : p[r + 1]) {  // miter corners of the square at the offset
      EXPECT_NEAR(std::fabs(e.x - 1050), 50 + (r % 2 ? -u[r] : u[r]), 0.01) << r;
      EXPECT_NEAR(std::fabs(e.y - 1050), 50 + (r % 2 ? -u[r] : u[r]), 0.01) << r;
    }
  }
}

}  // namespace

namespace {

// A picture of wide lines: PostScript read by Ghostscript to the end and rendered.
class WideLinePicture : public plk::test::PlotTest {};

TEST_F(WideLinePicture, GhostscriptRendersWideDashedAndShieldedLines) {
  if (run("gs --version").status != 0) GTEST_SKIP() << "no ghostscript";
  auto quiet = std::make_unique<plk::test::CaptureStdout>();
  metafl("PSCL");
  setfil("wide.ps");
  plkini();
  G_PLAKOR* g = plk::qqgglb();
  g->nfra = 0;
  g->nlinwd = 20;
  g->ilincp = 1;
  g->ilinjn = 0;
  g->xlinml = 4;
  plk::qqmove(g, 300, 300);  // a zig-zag with round caps and miters
  plk::qqdraw(g, 900, 300);
  plk::qqdraw(g, 500, 700);
  plk::qqdraw(g, 1200, 800);
  plk::qqstrk(g);
  g->ilincp = 2;
  g->ilinjn = 2;
  dash();
  plk::strtqq(g, 300, 1200);  // dashes with projecting caps, each its own outline
  plk::connqq(g, 2600, 1200);
  solid();
  shlrec(1500, 1400, 400, 300);  // a shielded rectangle cuts the lines below
  g->nlinwd = 1;
  for (int i = 0; i < 5; ++i) line(200, 1450 + 50 * i, 2800, 1450 + 50 * i);
  plkfin();
  quiet.reset();
  const Run r = ghostscript("png16m", "wide.ps", "-r30 -sOutputFile=wide.png");
  EXPECT_EQ(r.status, 0) << r.output;
  std::FILE* f = std::fopen("wide.png", "rb");
  ASSERT_NE(f, nullptr);
  std::fseek(f, 0, SEEK_END);
  EXPECT_GT(std::ftell(f), 1000);
  std::fclose(f);
  if (const char* keep = std::getenv("PLK_KEEP_PICTURE")) run(std::string("cp wide.png '") + keep + "'");
}

}  // namespace
