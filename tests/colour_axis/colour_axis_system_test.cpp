// The axis system with colour bar and the separately drawn bars, read back from GKSPAK: the
// extent of what is drawn in the colours of the colour range is the bar, placed by its position,
// justification and shifts; the cells run from nca at the za end to nce at the ze end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "axes/axis_drawing.hpp"
#include "colour_axis/colour_scale.hpp"
#include "support/unit_square_plot.hpp"

namespace {

using plk::real;
using plk::test::TraceEvent;

struct Extent {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  bool any() const { return x1 >= x0; }
};

// A GKSPAK plot; `draw` runs at level 1 of it. Returns the trace in plot units and what printed.
std::vector<TraceEvent> gkspak_plot(const std::function<void(G_PLAKOR*)>& draw, std::string* printed = nullptr) {
  {
    plk::test::CaptureStdout out;
    ::metafl("GKSP");
    ::plkini();
    draw(plk::qqgglb());
    ::plkfin();
    if (printed) *printed = out.text();
  }
  const plk::test::GkspakTrace t = plk::test::read_gkspak("plakor.met");
  EXPECT_TRUE(t.ok()) << t.error;
  std::remove("plakor.met");
  return t.in_plot_units(2969, 2099);
}

// The extent of the draws in the colours lo..hi.
Extent drawn_in(const std::vector<TraceEvent>& events, int lo, int hi) {
  Extent e;
  int colour = -1;
  double px = 0, py = 0;
  for (const TraceEvent& ev : events) {
    if (ev.kind == TraceEvent::kColour) colour = ev.colour;
    if (ev.kind == TraceEvent::kDraw && colour >= lo && colour <= hi) {
      for (const double x : {px, ev.x}) e.x0 = std::min(e.x0, x), e.x1 = std::max(e.x1, x);
      for (const double y : {py, ev.y}) e.y0 = std::min(e.y0, y), e.y1 = std::max(e.y1, y);
    }
    if (ev.kind == TraceEvent::kMove || ev.kind == TraceEvent::kDraw) px = ev.x, py = ev.y;
  }
  return e;
}

class ColourAxisSystem : public plk::test::PlotTest {};

// Every position and justification of the bar of graf3, with shifts: the corner and the extent
// of the cells follow the placement rules (d(k) the space of the labels of side k).
TEST_F(ColourAxisSystem, BarPlacement) {
  struct Case {
    const char* pos;
    const char* jus;
  };
  const Case cases[] = {{"FIXE", "STAR"}, {"LEFT", "CENT"}, {"RIGH", "END"}, {"BOTT", "STAR"},
                        {"TOP", "CENT"},  {"BOTT", "END"},  {"FIXE", "CENT"}};
  for (const Case& c : cases) {
    int d[4] = {}, nzb = 0, nzzb = 0, nzl = 0, nxa = 0, nya = 0, nxl = 0, nyl = 0, level = 0;
    const auto trace = gkspak_plot([&](G_PLAKOR* g) {
      posbar(c.pos);
      jusbar(c.jus);
      vkxbar(7);
      vkybar(5);
      axspos(900, 1500);
      axslen(1001, 800);
      graf3(0, 1, 0, 0.5, 0, 1, 0, 0.5, 0, 1, 0, 0.5);
      level = g->nlev;
      for (int k = 0; k < 4; ++k) d[k] = plk::jqqdist(g, k);
      nzb = g->nzb, nzzb = g->nzzb, nzl = g->nzl, nxa = g->nxa, nya = g->nya, nxl = g->nxl, nyl = g->nyl;
      endgrf();
    });
    EXPECT_EQ(level, 3) << c.pos;
    const std::string pos = c.pos, jus = c.jus;
    const bool vertical = pos == "FIXE" || pos == "LEFT" || pos == "RIGH";
    const int j = jus == "STAR" ? 0 : jus == "CENT" ? 1 : 2;
    int x = 0, y = 0;
    if (pos == "FIXE") x = nxa + nxl + nzzb + 7;
    if (pos == "LEFT") x = nxa - d[3] - nzb - nzzb + 7;
    if (pos == "RIGH") x = nxa + nxl + d[1] + nzzb + 7;
    if (pos == "BOTT") y = nya + d[0] + nzb + nzzb - 5;
    if (pos == "TOP") y = nya - nyl - d[2] - nzzb - 5;
    if (vertical) y = j == 0 ? nya - 5 : j == 1 ? nya - (nyl - nzl) / 2 - 5 : nya - nyl + nzl - 5;
    else x = j == 0 ? nxa + 7 : j == 1 ? nxa + (nxl - nzl) / 2 + 7 : nxa + nxl - nzl + 7;
    const Extent e = drawn_in(trace, 1, 254);
    ASSERT_TRUE(e.any()) << c.pos << " " << c.jus;
    const double tol = 1.5;
    EXPECT_NEAR(e.x0, x, tol) << c.pos << " " << c.jus;
    if (vertical) {
      EXPECT_NEAR(e.x1, x + nzb - 1, tol) << c.pos << " " << c.jus;
      EXPECT_NEAR(e.y1, y, tol) << c.pos << " " << c.jus;
      EXPECT_NEAR(e.y0, y - (nzl - 1), tol) << c.pos << " " << c.jus;
    } else {
      EXPECT_NEAR(e.x1, x + nzl - 1, tol) << c.pos << " " << c.jus;
      EXPECT_NEAR(e.y0, y - nzb + 1, tol) << c.pos << " " << c.jus;
      EXPECT_NEAR(e.y1, y, tol) << c.pos << " " << c.jus;
    }
  }
}

// The first colour of the range lies at the za end, the last at the ze end, in both directions
// of zaxis; with nca above nce no cells are drawn; with whole-exponent labels on a logarithmic
// bar the cells cover only the data range inside the rounded axis.
TEST_F(ColourAxisSystem, CellsOfTheColourRange) {
  // Vertical: from y 1800 upward over 1000 units, colour 1 at the bottom and 254 at the top.
  auto trace = gkspak_plot([](G_PLAKOR*) { zaxis(0, 1, 0, 0.5, 1001, "Z", 0, 0, 300, 1800); });
  Extent first = drawn_in(trace, 1, 1), last = drawn_in(trace, 254, 254);
  ASSERT_TRUE(first.any() && last.any());
  EXPECT_NEAR(first.y1, 1800, 1.5);
  EXPECT_GT(first.y0, 1800 - 10);
  EXPECT_NEAR(last.y0, 800, 1.5);
  EXPECT_LT(last.y1, 800 + 10);
  // Horizontal: from x 800 to the right, colour 1 at the left and 254 at the right.
  trace = gkspak_plot([](G_PLAKOR*) { zaxis(0, 1, 0, 0.5, 1001, "Z", 0, 1, 800, 600); });
  first = drawn_in(trace, 1, 1), last = drawn_in(trace, 254, 254);
  ASSERT_TRUE(first.any() && last.any());
  EXPECT_NEAR(first.x0, 800, 1.5);
  EXPECT_LT(first.x1, 800 + 10);
  EXPECT_NEAR(last.x1, 1800, 1.5);
  EXPECT_GT(last.x0, 1800 - 10);

  trace = gkspak_plot([](G_PLAKOR*) {
    colran(200, 100);
    zaxis(0, 1, 0, 0.5, 1001, "Z", 0, 0, 300, 1800);
  });
  EXPECT_FALSE(drawn_in(trace, 1, 254).any());

  trace = gkspak_plot([](G_PLAKOR*) {
    expzlb("BOTH");
    zaxlg(0.5, 2.5, 0.5, 1, 901, "Z", 0, 0, 300, 1800);
  });
  // Axis 0..3 over 900 units: the data 0.5..2.5 starts 150 units up and covers 2/3 of the bar.
  const Extent log = drawn_in(trace, 1, 254);
  ASSERT_TRUE(log.any());
  EXPECT_NEAR(log.y1, 1800 - 150, 1.5);
  EXPECT_NEAR(log.y1 - log.y0, 2.0 / 3 * 901 - 1, 2);
}

// Errors of the Z scaling stop graf3 at level 1 with nothing drawn; nobar draws no bar but sets
// the colour bar scaling and level 3; zaxis refuses a bar shorter than 2 and only reports a
// corner outside the page.
TEST_F(ColourAxisSystem, RefusalsAndWarnings) {
  struct Case {
    real za, ze, zstp;
    const char* warning;
  };
  const Case cases[] = {{0, 0, 1, "Warning 10:"}, {0, 1, 0, "Warning 9:"}};
  for (const Case& c : cases) {
    int level = -1;
    std::string printed;
    const auto trace = gkspak_plot(
        [&](G_PLAKOR* g) {
          graf3(0, 1, 0, 0.5, 0, 1, 0, 0.5, c.za, c.ze, 0, c.zstp);
          level = g->nlev;
        },
        &printed);
    EXPECT_EQ(level, 1) << c.warning;
    EXPECT_NE(printed.find(c.warning), std::string::npos) << printed;
    EXPECT_FALSE(drawn_in(trace, 0, 255).any()) << c.warning;
  }
  int level = -1;
  double cdelta = 0;
  auto trace = gkspak_plot([&](G_PLAKOR* g) {
    nobar();
    graf3(0, 1, 0, 0.5, 0, 1, 0, 0.5, 0, 2, 0, 0.5);
    level = g->nlev, cdelta = g->cdelta;
    endgrf();
  });
  EXPECT_EQ(level, 3);
  EXPECT_NEAR(cdelta, 254 / 2.0, 1e-3);
  EXPECT_FALSE(drawn_in(trace, 1, 254).any());

  std::string printed;
  trace = gkspak_plot([](G_PLAKOR*) { zaxis(0, 1, 0, 0.5, 1, "Z", 0, 0, 300, 1800); }, &printed);
  EXPECT_NE(printed.find("Warning 11:"), std::string::npos) << printed;
  EXPECT_FALSE(drawn_in(trace, 1, 254).any());
  trace = gkspak_plot([](G_PLAKOR*) { zaxis(0, 1, 0, 0.5, 500, "Z", 0, 0, -20, 1800); }, &printed);
  EXPECT_NE(printed.find("Warning 4:"), std::string::npos) << printed;
  EXPECT_TRUE(drawn_in(trace, 1, 254).any());
}

// On PostScript and PDF the first cell of a bar starts and the last ends one plot unit beyond
// the axis (on other devices they end with it, as BarPlacement reads back from GKSPAK). A bar of
// 1001 units from (100, 1150) upward, or from (150, 250) to the right, beside a box drawn over
// the axis's extent (150 to 1150), rendered at 4 pixels per unit: along a line through the
// middle of each, the bar's colour starts a unit before the box's and ends a unit after it (to
// a third of a unit; the box makes the test blind to how the renderer places the page).
TEST_F(ColourAxisSystem, PageFileCellsReachOneUnitFurther) {
  struct Case {
    const char* device;
    bool vertical;
  };
  const Case cases[] = {{"EPS", true}, {"EPS", false}, {"PDF", true}, {"PDF", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device) + (c.vertical ? " vertical" : " horizontal"));
    const int page_w = c.vertical ? 400 : 1300, page_h = c.vertical ? 1300 : 400, scale = 4;
    const std::string name = std::string(c.vertical ? "bar_v." : "bar_h.") + (c.device[0] == 'E' ? "eps" : "pdf");
    int nzb = 0;
    {
      plk::test::CaptureStdout quiet;
      ::metafl(c.device);
      ::setfil(name.c_str());
      ::page(page_w, page_h);
      ::pagmod("NONE");
      ::plkini();
      G_PLAKOR* g = plk::qqgglb();
      nzb = g->nzb;
      if (c.vertical) {
        zaxis(0, 1, 0, 0.5, 1001, "Z", 0, 0, 100, 1150);
        plk::dbox(g, 20, 150, 60, 1150, 1);
      } else {
        zaxis(0, 1, 0, 0.5, 1001, "Z", 1, 1, 150, 250);
        plk::dbox(g, 150, 300, 1150, 340, 1);
      }
      ::plkfin();
    }
    plk::test::RgbImage img;
    std::string why;
    const bool ok = c.device[0] == 'E' ? plk::test::render_eps(name, page_w, page_h, scale * page_w, &img, &why)
                                       : plk::test::render_pdf(name, page_w, page_h, scale * page_w, &img, &why);
    ASSERT_TRUE(ok) << why;
    std::remove(name.c_str());
    // The first and one past the last coloured pixel along a line across the picture.
    auto extent = [&](double across_units) {
      const int across = static_cast<int>(across_units * img.scale);
      const int length = c.vertical ? img.height : img.width;
      int first = -1, last = -1;
      for (int k = 0; k < length; ++k) {
        const plk::test::Rgb px = c.vertical ? img.at(across, k) : img.at(k, across);
        if (plk::test::near(px, {255, 255, 255})) continue;
        if (first < 0) first = k;
        last = k;
      }
      return std::pair{first, last + 1};
    };
    const auto bar = extent(c.vertical ? 100 + nzb / 2 : 250 - nzb / 2);
    const auto box = extent(c.vertical ? 40 : 320);
    ASSERT_GE(bar.first, 0);
    ASSERT_GE(box.first, 0);
    EXPECT_NEAR((box.first - bar.first) / img.scale, 1, 1.0 / 3);
    EXPECT_NEAR((bar.second - box.second) / img.scale, 1, 1.0 / 3);
  }
}

// Rendered by Ghostscript: the bar of graf3 shows the colour of za at its bottom and of ze at
// its top, and a colour plot in the system shows the colour its value gets on that bar.
TEST_F(ColourAxisSystem, RenderedBarAndPlot) {
  int c_low = 0, c_high = 0, c_mid = 0;
  {
    plk::test::CaptureStdout quiet;
    ::metafl("EPS");
    ::pagmod("NONE");
    ::plkini();
    G_PLAKOR* g = plk::qqgglb();
    axspos(500, 1600);
    axslen(1001, 1001);
    graf3(0, 1, 0, 0.5, 0, 1, 0, 0.5, 0, 1, 0, 0.5);
    const real z[4] = {real(0.5), real(0.5), real(0.5), real(0.5)};
    autres(0, 0);
    crvmat(z, 2, 2, 1, 1);
    c_low = plk::jqqclr(g, 0), c_high = plk::jqqclr(g, 1), c_mid = plk::jqqclr(g, real(0.5));
    // Probe boxes of the expected colours.
    plk::dbox(g, 2500, 200, 2600, 300, c_low);
    plk::dbox(g, 2500, 400, 2600, 500, c_high);
    plk::dbox(g, 2500, 600, 2600, 700, c_mid);
    endgrf();
    ::plkfin();
  }
  plk::test::RgbImage img;
  std::string why;
  ASSERT_TRUE(plk::test::render_eps("plakor.eps", 2969, 2099, 2969, &img, &why)) << why;
  std::remove("plakor.eps");
  const int bar_x = 500 + 1001 + 85 + 40;  // FIXE: nzzb 85 right of the axis system, 85 wide
  using plk::test::near;
  EXPECT_TRUE(near(img.at_plot(bar_x, 1598), img.at_plot(2550, 250)));  // nzl 1400: cells of 5.5 units, the ends drawn a unit further out
  EXPECT_TRUE(near(img.at_plot(bar_x, 1600 - 1393), img.at_plot(2550, 450)))
      << plk::test::rgb_text(img.at_plot(bar_x, 1600 - 1393)) << " want " << plk::test::rgb_text(img.at_plot(2550, 450));
  EXPECT_TRUE(near(img.at_plot(1000, 1100), img.at_plot(2550, 650)));
  EXPECT_FALSE(near(img.at_plot(2550, 250), img.at_plot(2550, 450)));
}

}  // namespace
