// Text plotting and measuring, seen at the device: the extents of what texts draw (read back from
// a GKSPAK metafile), their alignment, continuation, exponents and indices, the page warnings,
// and the box that backgrounds, frames and shields share.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "text/text_plot.hpp"
#include "text/text_fixture.hpp"

namespace {

using namespace plk::test::text;

class TextPlot : public plk::test::TextPlotTest {
 protected:
  // The events between the n-th colour change to colour c and the next colour change.
  static std::vector<TraceEvent> in_colour(const std::vector<TraceEvent>& ev, int c, int n = 0) {
    std::vector<TraceEvent> out;
    bool in = false;
    int seen = 0;
    for (const TraceEvent& e : ev) {
      if (e.kind == TraceEvent::kColour) {
        in = e.colour == c && seen++ == n;
        if (e.colour != c) in = false;
        continue;
      }
      if (in) out.push_back(e);
    }
    return out;
  }
  static std::vector<TraceEvent> where(const std::vector<TraceEvent>& ev, double ymin, double ymax) {
    std::vector<TraceEvent> out;
    for (const TraceEvent& e : ev)
      if ((e.kind == TraceEvent::kMove || e.kind == TraceEvent::kDraw) && e.y >= ymin && e.y < ymax) out.push_back(e);
    return out;
  }
};

// The ink of capitals in the complex font fills the text box: from the pen along the length, and
// from the top of the box down to the base line. Every alignment places that box at the given
// point, at every angle.
TEST_F(TextPlot, AlignmentPlacesTheTextBoxAtThePoint) {
  plk::complx(g);
  height(41);
  const char* text = "HEH";
  const int h = 41;
  const double L = nlmess(text);
  ASSERT_GT(L, 50);
  struct Case {
    const char* hor;
    const char* ver;
    int js, jv;    // the text justification fields
    double e, gy;  // the point's place in the box: along, across (fractions of L and h)
  };
  const Case aligns[] = {{"LEFT", "TOP", 0, 0, 0, 0},      {"CENT", "TOP", 1, 0, 0.5, 0},
                         {"RIGH", "TOP", 2, 0, 1, 0},      {"LEFT", "MIDD", 0, 1, 0, 0.5},
                         {"CENT", "MIDD", 1, 1, 0.5, 0.5}, {"RIGH", "MIDD", 2, 1, 1, 0.5},
                         {"LEFT", "BOTT", 0, 2, 0, 1},     {"CENT", "BOTT", 1, 2, 0.5, 1},
                         {"RIGH", "BOTT", 2, 2, 1, 1}};
  const int angles[] = {0, 90, 30, -45};
  std::vector<Extent> want;
  int row = 0;
  for (int a : angles) {
    for (const Case& c : aligns) {
      angle(a);
      g->itxtjs = c.js;
      g->itxtjv = c.jv;
      const int x = 300 + (row % 6) * 450, y = 300 + (row / 6) * 300;
      messag(text, x, y);
      // The ink corners (u along 0..L, v across 0..h-1) around the point.
      const double s = std::sin(a * M_PI / 180), k = std::cos(a * M_PI / 180);
      Extent e;
      for (double u : {0.0, L})
        for (double v : {0.0, h - 1.0}) {
          const double du = u - c.e * L, dv = v - c.gy * h;
          e.add(x + du * k + dv * s, y - du * s + dv * k);
        }
      want.push_back(e);
      ++row;
    }
  }
  const std::vector<TraceEvent> ev = end_plot_pen();
  // Each text's ink is the part of the trace near its expected box.
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("text " + std::to_string(i) + ": " + aligns[i % 9].hor + " " + aligns[i % 9].ver +
                 " angle " + std::to_string(angles[i / 9]));
    Extent got;
    for (const TraceEvent& t : ev)
      if (t.x > want[i].x0 - 20 && t.x < want[i].x1 + 20 && t.y > want[i].y0 - 20 && t.y < want[i].y1 + 20)
        got.add(t.x, t.y);
    ASSERT_GT(got.points, 10);
    EXPECT_NEAR(got.x0, want[i].x0, 2);
    EXPECT_NEAR(got.x1, want[i].x1, 2);
    EXPECT_NEAR(got.y0, want[i].y0, 2);
    EXPECT_NEAR(got.y1, want[i].y1, 2);
  }
}

TEST_F(TextPlot, ContinuedTextDrawsAsOneText) {
  plk::complx(g);
  messag("AbcD[x]", 300, 400);
  messag("Abc", 300, 1000);
  messag("D[x]", 999, 999);
  // In another height the continued text stands on the pen: on the same base line.
  messag("HHH", 300, 1600);
  const double pen = g->xalf;
  height(60);
  messag("H", 999, 999);
  const int width = nlmess("H");
  const std::vector<TraceEvent> ev = end_plot_pen();
  std::vector<TraceEvent> first = where(ev, 300, 500);
  for (TraceEvent& t : first) t.y += 600;
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(plk::test::describe(first), plk::test::describe(where(ev, 900, 1100)));
  const Extent small = extent(where(ev, 1550, 1700)), all = extent(where(ev, 1400, 1700));
  EXPECT_NEAR(all.y1, small.y1, 0.6);               // one base line
  EXPECT_NEAR(all.y1 - all.y0, 59, 1);              // the capital of the new height
  EXPECT_NEAR(all.x1 - pen, width, 1.5);           // drawn from the pen on
}

TEST_F(TextPlot, DtextNeverContinues) {
  plk::complx(g);
  messag("HH", 300, 300);
  plk::dtext(g, "H", 999, 999, 90, 50);
  EXPECT_EQ(g->nhchar, 36);  // height and angle put back
  EXPECT_EQ(g->nangle, 0);
  const Extent e = extent(where(end_plot_pen(), 800, 1200));
  // At 1000, 999, turned up the page: the base line 49 to the right, the text box from y up.
  EXPECT_NEAR(e.x1, 1049, 1.5);
  EXPECT_NEAR(e.x0, 1000, 1.5);
  EXPECT_NEAR(e.y1, 999, 1.5);
}


// Exponents rise by nhchar x fbasis of the height before them, indices sink by it of the reduced
// height; both shrink to nhchar x fexp; the reset character returns to the base line and height.
TEST_F(TextPlot, ExponentsAndIndicesShiftAndShrink) {
  plk::complx(g);
  height(40);
  g->fbasis = static_cast<plk::real>(0.5);
  g->fexp = static_cast<plk::real>(0.6);
  g->nmix = 1;
  messag("H[H$H", 300, 300);
  const double p1 = 300 + nlmess("H[H") + 4;  // past the exponent, before the last H
  messag("H]H$H", 300, 800);
  const double p2 = 300 + nlmess("H]H") + 4;
  g->nmix = 0;
  const double x1 = 300 + nlmess("H") + 3;
  const std::vector<TraceEvent> ev = end_plot_pen();
  auto part = [&](double xa, double xb, double ya, double yb) {
    Extent e;
    for (const TraceEvent& t : ev)
      if (t.x > xa && t.x < xb && t.y > ya && t.y < yb) e.add(t.x, t.y);
    return e;
  };
  const Extent base = part(0, x1, 0, 500), exp = part(x1, p1 - 4, 0, 500), last = part(p1, 3000, 0, 500);
  EXPECT_NEAR(base.y1, 339, 1);                // base line: 40 - 1 below the box top
  EXPECT_NEAR(base.height(), 39, 1);
  EXPECT_NEAR(exp.y1, 339 - 20, 1);            // raised by 40 x 0.5
  EXPECT_NEAR(exp.height(), 23, 1);            // in the height 24
  EXPECT_NEAR(last.y1, base.y1, 0.6);          // back on the base line
  EXPECT_NEAR(last.height(), base.height(), 0.6);
  const Extent ind = part(x1, p2 - 4, 500, 1000), after = part(p2, 3000, 500, 1000);
  EXPECT_NEAR(ind.y1, 839 + 12, 1);            // lowered by 24 x 0.5
  EXPECT_NEAR(ind.height(), 23, 1);
  EXPECT_NEAR(after.y1, 839, 1);
}

// nlmess is the distance the pen moves while the text is drawn, less the spacing after the last
// character, in every font, height and angle.
TEST_F(TextPlot, LengthIsThePenAdvanceLessTheLastSpacing) {
  using Font = void (*)(G_PLAKOR*);
  const Font fonts[] = {plk::plkalf, plk::complx, plk::gothic, plk::helve, plk::serif};
  const char* texts[] = {"Hamburgefonts", "a b  c.", "W", "1,2;3", "\x84\x85" "Ende"};
  int checked = 0;
  for (Font f : fonts) {
    f(g);
    for (int h : {12, 36, 101}) {
      height(h);
      for (int a : {0, 90, 33}) {
        angle(a);
        for (const char* t : texts) {
          const int len = nlmess(t);
          messag(t, 1000, 1000);
          const double dx = g->xalf - g->xbas, dy = g->yalf - g->ybas;
          EXPECT_NEAR(std::sqrt(dx * dx + dy * dy) - g->xspc, len, 1.0) << t << " height " << h << " angle " << a;
          ++checked;
        }
      }
    }
  }
  EXPECT_EQ(checked, 5 * 3 * 3 * 5);
  end_plot();
}

TEST_F(TextPlot, EmptyBlankAndUnreadableTextsMeasureZeroAndDrawNothing) {
  g->icdfnt = 6;  // UTF-8
  EXPECT_EQ(nlmess(""), 0);
  EXPECT_EQ(nlmess("    "), 0);
  plk::test::CaptureStdout out;
  EXPECT_EQ(nlmess("ab\xC3"), 0);
  messag("ab\xC3", 500, 500);
  messag("   ", 500, 500);
  EXPECT_NE(out.text().find("Warning 174: Syntax error in UTF string in messag!"), std::string::npos);
  EXPECT_EQ(extent(end_plot_pen()).points, 0);
}

TEST_F(TextPlot, StartAndEndOutsideThePageWarnAndStillDraw) {
  plk::complx(g);
  plk::test::CaptureStdout out;
  messag("Text", -100, 500);     // starts outside, ends inside (x + 0.5 cut toward zero: -99)
  messag("AB", -300, 700);       // both outside
  messag("Long text", 2900, 900);  // ends outside
  g->inomes = 1;
  messag("Quiet", -100, 1100);
  g->inomes = 0;
  const std::string printed = out.text();
  EXPECT_NE(printed.find("Warning 193: Startpoint (  -99/  500) out of page in messag!"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Startpoint ( -299/  700)"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Endpoint ("), std::string::npos) << printed;
  EXPECT_EQ(printed.find("(-100/ 1100)"), std::string::npos) << printed;
  int starts = 0, ends = 0;
  for (std::size_t p = 0; (p = printed.find("Startpoint", p)) != std::string::npos; ++p) ++starts;
  for (std::size_t p = 0; (p = printed.find("Endpoint", p)) != std::string::npos; ++p) ++ends;
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(ends, 2);
  const std::vector<TraceEvent> ev = end_plot_pen();
  EXPECT_GT(where(ev, 450, 560).size(), 10u);  // drawn all the same
  EXPECT_GT(where(ev, 1050, 1160).size(), 10u);
}

// The background is filled before the characters and the frame drawn after them, around one
// box; both follow the text's angle.
TEST_F(TextPlot, BackgroundAndFrameShareTheBox) {
  plk::complx(g);
  g->itxtbg = 5;
  g->nfrmes = 1;
  g->ifrclr = 7;
  for (int a : {0, 30}) {
    angle(a);
    messag("Hx[2$", 600, 600 + a * 20);
  }
  const std::vector<TraceEvent> ev = end_plot();
  for (int n = 0; n < 2; ++n) {
    SCOPED_TRACE(n);
    const Extent fill = extent(in_colour(ev, 5, n)), frame = extent(in_colour(ev, 7, n));
    ASSERT_GT(fill.points, 4);
    ASSERT_GT(frame.points, 4);
    EXPECT_NEAR(fill.x0, frame.x0, 1);
    EXPECT_NEAR(fill.x1, frame.x1, 1);
    EXPECT_NEAR(fill.y0, frame.y0, 1);
    EXPECT_NEAR(fill.y1, frame.y1, 1);
  }
  // Fill, characters, frame: in that order.
  int first_fill = -1, first_frame = -1, last_text = -1, colour = 0;
  for (int i = 0; i < static_cast<int>(ev.size()); ++i) {
    if (ev[i].kind == TraceEvent::kColour) {
      colour = ev[i].colour;
      continue;
    }
    if (colour == 5 && first_fill < 0) first_fill = i;
    if (colour == 7 && first_frame < 0) first_frame = i;
    if (colour != 5 && colour != 7 && first_frame < 0) last_text = i;
  }
  EXPECT_LT(first_fill, last_text);
  EXPECT_LT(last_text, first_frame);
}

// The box of a continued text starts where the text continues, not at the point 999, 999.
TEST_F(TextPlot, ContinuedTextFrameStartsAtThePen) {
  plk::complx(g);
  g->nfrmes = 1;
  g->ifrclr = 7;
  messag("ABC", 300, 400);
  const double pen = g->xalf;
  messag("DEF", 999, 999);
  const double m = 0.5 * 36;  // the margin of the default line spacing 1.5
  const std::vector<TraceEvent> ev = end_plot();
  const Extent first = extent(in_colour(ev, 7, 0)), second = extent(in_colour(ev, 7, 1));
  EXPECT_NEAR(first.x0, 300 - m, 1);
  EXPECT_NEAR(second.x0, pen - m, 1);
  EXPECT_NEAR(second.y0, first.y0, 1);
  EXPECT_NEAR(second.y1, first.y1, 1);
}

TEST_F(TextPlot, HeightIsCheckedAndAngleSetsSineAndCosine) {
  plk::test::CaptureStdout out;
  height(0);
  height(10001);
  EXPECT_EQ(g->nhchar, 36);
  height(10000);
  EXPECT_EQ(g->nhchar, 10000);
  EXPECT_EQ(g->iswopt, 0);
  angle(90);
  EXPECT_NEAR(g->sina, 1, 1e-6);
  EXPECT_NEAR(g->cosa, 0, 1e-6);
  angle(-30);
  EXPECT_NEAR(g->sina, -0.5, 1e-6);
  const std::string printed = out.text();
  EXPECT_NE(printed.find("Warning 2: Incorrect parameter in height!   ( 0)"), std::string::npos) << printed;
  EXPECT_NE(printed.find("( 10001)"), std::string::npos) << printed;
  end_plot();
  // Outside a plot the routines are refused; nlmess gives 0.
  plk::test::CaptureStdout outside;
  height(50);
  EXPECT_EQ(nlmess("abc"), 0);
  messag("abc", 100, 100);
  angle(45);  // allowed at every level, with the warning
  const std::string refused = outside.text();
  EXPECT_NE(refused.find("Incorrect level in height"), std::string::npos) << refused;
  EXPECT_NE(refused.find("Incorrect level in nlmess"), std::string::npos) << refused;
  EXPECT_NE(refused.find("Incorrect level in messag"), std::string::npos) << refused;
  EXPECT_EQ(g->nhchar, 10000);
  EXPECT_EQ(g->nangle, 45);
}

// Until the device fonts draw, a device font that is selected leaves every character to the
// stroke fonts.
TEST_F(TextPlot, SelectedDeviceFontsDrawWithStrokes) {
  plk::complx(g);
  messag("Abc", 300, 300);
  for (int kind = 1; kind <= 4; ++kind) {
    g->ipsfnt = kind;
    g->ipsmod = 3;
    messag("Abc", 300, 300 + 200 * kind);
  }
  g->ipsfnt = 0;
  g->ipsmod = 0;
  const std::vector<TraceEvent> ev = end_plot_pen();
  const std::string strokes = plk::test::describe(where(ev, 250, 400));
  EXPECT_FALSE(strokes.empty());
  for (int kind = 1; kind <= 4; ++kind) {
    std::vector<TraceEvent> part = where(ev, 250 + 200 * kind, 400 + 200 * kind);
    for (TraceEvent& t : part) t.y -= 200 * kind;
    EXPECT_EQ(plk::test::describe(part), strokes) << kind;
  }
}

// Every plot starts in the default stroke font with its six slots registered, upright: the
// font, angle and height of the previous plot do not stay.
TEST_F(TextPlot, EveryPlotStartsInTheDefaultFont) {
  auto expect_start = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(g->ialf, 1);
    EXPECT_EQ(g->nindld, 6);
    for (int s = 0; s < 6; ++s) EXPECT_NE(g->ikeypt[s], nullptr) << s;
    EXPECT_EQ(g->nangle, 0);
    EXPECT_FLOAT_EQ(g->sina, 0);
    EXPECT_FLOAT_EQ(g->cosa, 1);
    EXPECT_EQ(g->nhchar, 36);
  };
  expect_start("first plot");
  // The default font's characters are 6 font units wide.
  const int plain = nlmess("HHHH");
  EXPECT_GT(plain, 100);
  plk::complx(g);
  angle(30);
  height(80);
  const int complex = nlmess("HHHH");
  EXPECT_NE(complex, plain);
  end_plot();
  quiet_ = std::make_unique<plk::test::CaptureStdout>();
  filmod("DELETE");  // the next plot into the same file
  ::plkini();
  expect_start("next plot");
  EXPECT_EQ(nlmess("HHHH"), plain);
  messag("HHHH", 500, 500);
  const Extent e = extent(end_plot_pen());
  EXPECT_GT(e.points, 10);
  EXPECT_NEAR(e.height(), 35, 2);  // upright capitals one height less one high
  EXPECT_LE(e.width(), plain);  // in the default font's cells, turned by no angle
  EXPECT_GT(e.width(), 0.8 * plain);
}

TEST(TextBlanks, DsblnkKeepsTheNonBlankCharacters) {
  struct Case {
    const char* in;
    int n;
    const char* out;
  };
  const Case cases[] = {{"PU 10 20;", 9, "PU1020;"}, {"   ", 3, ""}, {"abc", 2, "ab"}, {"x", 0, "x"}, {"", -1, ""}};
  for (const Case& c : cases) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s", c.in);
    const int n = plk::dsblnk(buf, c.n);
    EXPECT_STREQ(buf, c.out) << c.in;
    EXPECT_EQ(n, c.n <= 0 ? 0 : static_cast<int>(std::strlen(c.out))) << c.in;
  }
}

}  // namespace
