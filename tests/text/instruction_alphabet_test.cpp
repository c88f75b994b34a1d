// The instruction alphabet: each command with each argument form, its warnings (43-46), and the
// commands inside texts (mixed-alphabet segments of alphabet 7) as they reach the device.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dispatch/dispatch.hpp"
#include "text/characters.hpp"
#include "text/text_fixture.hpp"

namespace {

using namespace plk::test::text;

class Instructions : public plk::test::TextPlotTest {
 protected:
  void SetUp() override {
    TextPlotTest::SetUp();
    plk::complx(g);
  }
  // Alphabet 7 between "{" and "}" in mixed-alphabet slot 1.
  void instruction_segments() {
    g->imixbt = 1;
    g->nalfbt[0] = 7;
    g->ialfbt[0] = '{';
    g->ialfb2[0] = '}';
  }
};

// The state a command leaves, given the state after the text "H" at (500, 500) in height 36 of
// the complex font: pen at p0, base line start (500, 535), spacing 9, blank 15.75.
struct Command {
  const char* cmd;
  int warning;  // 0: none
  std::function<void(G_PLAKOR*, double p0)> check;
};

TEST_F(Instructions, EveryCommandAndArgumentForm) {
  using G = G_PLAKOR*;
  auto pen = [](double d) { return [d](G g, double p0) { EXPECT_NEAR(g->xalf - p0, d, 1e-3); }; };
  auto off = [](double v) { return [v](G g, double) { EXPECT_NEAR(g->xtpoff, v, 1e-3); }; };
  auto hgt = [](int h) { return [h](G g, double) { EXPECT_EQ(g->nhchar, h); }; };
  auto both = [](std::function<void(G, double)> a, std::function<void(G, double)> b) {
    return [a, b](G g, double p0) {
      a(g, p0);
      b(g, p0);
    };
  };
  auto none = [](G, double) {};
  const Command cases[] = {
      {"A", 0, pen(36)},
      {"AX", 0, pen(0)},
      {"A-0.5", 0, pen(-18)},
      {"C", 0, pen(9)},
      {"C3", 0, pen(27)},
      {"CX", 45, pen(0)},
      {"C1.5", 45, pen(0)},
      {"D", 0, off(-36)},
      {"DX", 0, off(0)},
      {"D2", 0, off(-72)},
      {"D-0.5", 0, off(-18)},
      {"U", 0, off(36)},
      {"U0.5", 0, off(18)},
      {"E", 0, both(off(27), hgt(22))},
      {"EX", 0, both(off(0), hgt(36))},
      {"E2", 43, hgt(36)},
      {"I", 0, both(off(-12.6), hgt(22))},
      {"R", 0, both(off(0), hgt(36))},
      {"RX", 43, none},
      {"H", 0, hgt(22)},
      {"HX", 0, hgt(36)},
      {"H2", 0, hgt(72)},
      {"H-2", 0, hgt(72)},
      {"h0.5", 0, hgt(18)},
      {"H0", 2, hgt(36)},
      {"H1X", 43, hgt(36)},
      {"F", 0, pen(15.75)},
      {"F2", 0, pen(31.5)},
      {"FX", 45, pen(0)},
      {"T", 0, [](G g, double) { EXPECT_NEAR(g->xalf, 500, 1e-3); }},
      {"T100", 0, [](G g, double) { EXPECT_NEAR(g->xalf, 600, 1e-3); }},
      {"TX", 45, pen(0)},
      {"T1.5", 45, pen(0)},
      {"P", 0, [](G g, double p0) { EXPECT_NEAR(g->xtab[0], p0 - 500, 1e-3); }},
      {"P3", 0, [](G g, double p0) { EXPECT_NEAR(g->xtab[2], p0 - 500, 1e-3); }},
      {"P21", 44, none},
      {"P0", 44, none},
      {"PX", 45, none},
      {"G", 0, [](G g, double) { EXPECT_NEAR(g->xalf, 500 + 40, 1e-3); }},
      {"G2", 0, [](G g, double) { EXPECT_NEAR(g->xalf, 500 + 80, 1e-3); }},
      {"G21", 44, pen(0)},
      {"G1.5", 45, pen(0)},
      {"K", 0, [](G g, double) { EXPECT_EQ(g->itpfix, 1); EXPECT_NEAR(g->xtpfix, 0.8, 1e-6); }},
      {"KX", 0, [](G g, double) { EXPECT_EQ(g->itpfix, 0); }},
      {"K1.2", 0, [](G g, double) { EXPECT_EQ(g->itpfix, 1); EXPECT_NEAR(g->xtpfix, 1.2, 1e-6); }},
      {"W", 0, [](G g, double) { EXPECT_EQ(g->xtpwth, 1); EXPECT_EQ(g->iswopt, 0); }},
      {"WX", 0, [](G g, double) { EXPECT_NEAR(g->xtpwth, 0.7, 1e-6); }},
      {"W1.5", 0, [](G g, double) { EXPECT_NEAR(g->xtpwth, 1.5, 1e-6); EXPECT_EQ(g->iswopt, 0); }},
      {"Y", 0, [](G g, double) { EXPECT_EQ(g->xtpspc, 0); }},
      {"YX", 0, [](G g, double) { EXPECT_NEAR(g->xtpspc, 0.1, 1e-6); }},
      {"Y0.3", 0, [](G g, double) { EXPECT_NEAR(g->xtpspc, 0.3, 1e-6); EXPECT_EQ(g->iswopt, 0); }},
      {"Z", 0, [](G g, double) { EXPECT_EQ(g->xtpslp, 0); }},
      {"ZX", 0, [](G g, double) { EXPECT_NEAR(g->xtpslp, 0.25, 1e-6); }},
      {"Z45", 0, [](G g, double) { EXPECT_NEAR(g->xtpslp, 1, 1e-5); }},
      {"Z-30", 0, [](G g, double) { EXPECT_NEAR(g->xtpslp, -std::tan(M_PI / 6), 1e-5); }},
      {"Z70", 43, [](G g, double) { EXPECT_NEAR(g->xtpslp, 0.5, 1e-6); }},
      {"Z0.3", 0, [](G g, double) { EXPECT_EQ(g->xtpslp, 0); }},
      {"M", 0, [](G g, double) { EXPECT_EQ(g->ntpbas, 1); }},
      {"MX", 0, [](G g, double) { EXPECT_EQ(g->ntpbas, 3); }},
      {"M4", 0, [](G g, double) { EXPECT_EQ(g->ntpbas, 4); }},
      {"M7", 43, [](G g, double) { EXPECT_EQ(g->ntpbas, 2); }},
      {"M2.5", 45, [](G g, double) { EXPECT_EQ(g->ntpbas, 2); }},
      {"N", 0, [](G g, double) { EXPECT_EQ(g->ncolr, 1); }},
      {"NX", 0, [](G g, double) { EXPECT_EQ(g->ncolr, 6); }},
      {"N5", 0, [](G g, double) { EXPECT_EQ(g->ncolr, 5); }},
      {"N256", 43, [](G g, double) { EXPECT_EQ(g->ncolr, 9); }},
      {"O", 0, [](G g, double) { EXPECT_NEAR(g->xtpbas, 36, 1e-4); }},
      {"OX", 0, [](G g, double) { EXPECT_EQ(g->xtpbas, 0); }},
      {"O0.5", 0, [](G g, double) { EXPECT_NEAR(g->xtpbas, 18, 1e-4); }},
      {"S", 0, pen(36 + 9)},
      {"S21", 0, pen(36 + 9)},
      {"S22", 43, pen(0)},
      {"SX", 45, pen(0)},
      {"Q", 46, pen(0)},
      {"b2", 46, pen(0)},
  };
  for (const Command& c : cases) {
    SCOPED_TRACE(c.cmd);
    height(36);
    messag("H", 500, 500);
    // Settings the resets of some commands go back to, and state some commands leave alone.
    g->xcwth = static_cast<plk::real>(0.7);
    g->xcspc = static_cast<plk::real>(0.1);
    g->xcslp = static_cast<plk::real>(0.25);
    g->xtpslp = static_cast<plk::real>(0.5);
    g->nbasbt = 3;
    g->ntpbas = 2;
    g->ntpclr = 6;
    plk::qqsclr(g, 9);
    g->xtab[0] = 40;
    g->xtab[1] = 80;
    const double p0 = g->xalf;
    plk::test::CaptureStdout out;
    plk::inscmd(g, c.cmd, static_cast<int>(std::strlen(c.cmd)));
    const std::string printed = out.text();
    if (c.warning == 0) {
      EXPECT_EQ(printed, "");
    } else {
      EXPECT_NE(printed.find("Warning " + std::to_string(c.warning) + ":"), std::string::npos) << printed;
      std::string shown = c.cmd;  // the command as executed: its first two characters upper-cased
      for (int i = 0; i < 2 && i < static_cast<int>(shown.size()); ++i) shown[i] = static_cast<char>(std::toupper(shown[i]));
      if (c.warning != 2) {
        EXPECT_NE(printed.find("(" + shown + ")"), std::string::npos) << printed;
      }
    }
    c.check(g, p0);
    g->xcwth = 1;
    g->xcspc = 0;
    g->xcslp = 0;
    g->nbasbt = 1;
  }
  end_plot();
}

TEST_F(Instructions, WarningTexts) {
  plk::test::CaptureStdout out;
  messag("H", 500, 500);
  plk::inscmd(g, "Z70", 3);
  plk::inscmd(g, "G21", 3);
  plk::inscmd(g, "G1.5", 4);
  plk::inscmd(g, "Q", 1);
  const std::string printed = out.text();
  EXPECT_NE(printed.find("Warning 43: Instruction code: incorrect parameter in messag!   (Z70)"), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("Warning 44: Instruction code: incorrect tabulator index in messag!   (G21)"),
            std::string::npos);
  EXPECT_NE(printed.find("Warning 45: Instruction code: no integer value in messag!   (G1.5)"), std::string::npos);
  EXPECT_NE(printed.find("Warning 46: Instruction code: unknown command in messag!   (Q)"), std::string::npos);
  end_plot();
}

// A segment collects a command letter by letter: H with 2 runs when W arrives, W with 1.5 at the
// end character; the following character is drawn twice as high and half as wide again.
TEST_F(Instructions, CommandsInsideATextRunInOrder) {
  instruction_segments();
  messag("B{H2 W1.5}B", 300, 300);
  const double split = g->xbas + nlmess("B") + 4;
  g->imixbt = 0;
  height(72);
  g->xcwth = static_cast<plk::real>(1.5);
  messag("B", 300, 900);
  g->xcwth = 1;
  const std::vector<TraceEvent> ev = end_plot_pen();
  Extent big, plain;
  for (const TraceEvent& t : ev) {
    if (t.y < 600 && t.x > split) big.add(t.x, t.y);
    if (t.y > 800) plain.add(t.x, t.y);
  }
  ASSERT_GT(big.points, 10);
  EXPECT_NEAR(big.height(), plain.height(), 0.6);
  EXPECT_NEAR(big.width(), plain.width(), 0.6);
  EXPECT_NEAR(big.y1, 335, 1);  // on the text's base line
}

// Tabs and lines: P stores the pen as a tab, L, J and V draw from a tab to the pen.
TEST_F(Instructions, UnderlinesFromATab) {
  instruction_segments();
  messag("x{P2}ABC{L2}", 300, 300);
  const double a = g->xtab[1] + g->xbas, b = g->xalf - g->xspc;
  messag("x{P}ABC{J}", 300, 600);
  messag("x{P}ABC{V}", 300, 900);
  const std::vector<TraceEvent> ev = end_plot_pen();
  // The horizontal strokes of each line: a move and a draw at one y spanning the text.
  auto lines = [&](double y0, double y1) {
    std::vector<double> ys;
    for (std::size_t i = 1; i < ev.size(); ++i)
      if (ev[i].kind == TraceEvent::kDraw && ev[i - 1].kind == TraceEvent::kMove && ev[i].y > y0 && ev[i].y < y1 &&
          std::fabs(ev[i].y - ev[i - 1].y) < 0.01 && std::fabs(ev[i].x - ev[i - 1].x - (b - a)) < 1.5 &&
          std::fabs(ev[i - 1].x - a) < 1.5)
        ys.push_back(ev[i].y);
    return ys;
  };
  const double base = 335;
  const std::vector<double> one = lines(200, 400);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NEAR(one[0], base + 7.2, 0.6);  // rounded to the plot unit
  const std::vector<double> two = lines(500, 700);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_NEAR(two[0], base + 300 + 7.2, 0.6);
  EXPECT_NEAR(two[1], base + 300 + 14.4, 0.6);
  const std::vector<double> through = lines(800, 1000);
  ASSERT_EQ(through.size(), 1u);
  EXPECT_NEAR(through[0], base + 600 - 18, 0.6);
}

// The command buffer holds 20 characters: a longer argument overwrites its last one and never
// the field after it; a letter after it starts a new command.
TEST_F(Instructions, LongCommandsStayInTheirBuffer) {
  instruction_segments();
  const int after = g->nxl;
  plk::test::CaptureStdout out;
  messag(("x{" + std::string(40, '7') + "A" + std::string(30, '1') + "H2}y").c_str(), 300, 300);
  messag(("x{" + std::string(25, '5') + "}y").c_str(), 300, 600);
  out.text();
  EXPECT_EQ(g->nxl, after);
  EXPECT_LE(g->smixal.nlen, 20);
  end_plot();
}

TEST_F(Instructions, StartCharactersWithoutAnEntryAreDrawn) {
  messag("a{b}c", 300, 300);  // mixed alphabets off
  const int plain = extent(end_plot_pen()).points;
  EXPECT_GT(plain, 40);
}

}  // namespace
