// The HPGL writer: commands, the two orientation rules, the 80-character lines, and hp2xx as
// the independent reader.
#include <gtest/gtest.h>

#include <string>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "devices/hand_record.hpp"
#include "devices/hpgl.hpp"
#include "support/occupancy.hpp"
#include "support/plot_fixture.hpp"
#include "support/text_match.hpp"

namespace {

using plk::real;
using plk::test::HandRecord;

// The tests drive the writer through a hand-made record, except the last two, which go through the
// public routines.
class HpglWriter : public plk::test::PlotTest {
 protected:
  // Runs `draw` on a fresh record, adds the writer's own ending and returns the whole file. The
  // name is opened with "wb", so a repeated call in a loop starts from an empty file.
  template <class Draw>
  std::string write(int device, Draw draw, double xscf = 4.0, int nxres = 2969, int nyres = 2099) {
    {
      HandRecord h(device, "plakor.hpg", xscf, nxres, nyres);
      draw(h.g);
      plk::hpgfin(h.g);
      // Closing here, before the read below, puts any pending line and the stdio buffer on disk
      // and lets a write error fail the test. The destructor closes again, which is harmless
      // because the file and buffer pointers are null by then.
      EXPECT_TRUE(h.close());
    }
    return read_file("plakor.hpg");
  }
};

TEST_F(HpglWriter, EmptyPlotHoldsTheHeaderAndThePenLift) {
  struct Case {
    int plotter;
    const char* text;
  };
  const Case cases[] = {{0, " SP1;\nPU0,0;\n"}, {1, "IN;SP1;LT;PU;\n SP1;\nPU0,0;\n"}};
  for (const Case& c : cases)
    EXPECT_EQ(write(401, [&](G_PLAKOR* g) {
                // Must be set before hpgini, which picks the header from it: with 1 an extra
                // initialisation line precedes " SP1;".
                g->ihpgpl = c.plotter;
                plk::hpgini(g);
              }),
              c.text);
}

TEST_F(HpglWriter, OrientationByPageModeOrByPageShape) {
  struct Case {
    int device, mode, nxres, nyres;
    const char* text;
  };
  // A move to (30, 40) and a draw to (120.1, 3455.4) in plot units, s = 1.
  const Case cases[] = {
      {401, 0, 2969, 2099, "PU30,2059;PD120,-1355;"},   // LAND: (x s, (nyres - y) s)
      {401, 1, 2969, 2099, "PU40,30;PD3455,120;"},      // PORT: (y s, x s)
      {402, 1, 2969, 2099, "PU30,2059;PD120,-1355;"},   // a landscape page, whatever the page mode
      {402, 0, 2099, 2969, "PU2929,2069;PD-485,1979;"},  // a portrait page: exchanged and mirrored
  };
  for (const Case& c : cases) {
    const std::string text = write(c.device, [&](G_PLAKOR* g) {
      g->ipgmod = static_cast<signed char>(c.mode);
      // Without hpgini there is no header, so the file holds just these two points and the final
      // pen lift. The last argument 3 moves with the pen up, 2 draws.
      plk::hpgpnt(g, 30, 40, 3);
      plk::hpgpnt(g, 120.1f, 3455.4f, 2);
    }, 1.0, c.nxres, c.nyres);
    EXPECT_EQ(text, std::string(c.text) + "PU0,0;\n") << c.device << " " << c.mode;
  }
}

TEST_F(HpglWriter, LinesOfEightyCharactersNeverSplitACommand) {
  const std::string text = write(401, [](G_PLAKOR* g) {
    plk::hpgini(g);
    for (int i = 0; i < 300; ++i) {
      // Colours 0 to 5 come up, one before every 50th point, so pen changes also fall among the
      // coordinates being packed into lines.
      if (i % 50 == 0) plk::hpgclr(g, i / 50);
      plk::hpgpnt(g, static_cast<real>(i * 7 % 2969), static_cast<real>(i * 13 % 2099), i % 3 ? 2 : 3);
    }
  });
  // A line must be whole commands from start to end, so a command cut at a line break fails on
  // both sides of the break. The header's " SP1;" is the one line allowed a leading blank.
  const char* line = "( SP1;|(P[UD]-?[0-9]+,-?[0-9]+;|SP[0-9]+;)+)";
  int n = 0, longest = 0;
  for (const std::string& l : lines(text)) {
    if (l.empty()) continue;
    ++n;
    longest = std::max<int>(longest, static_cast<int>(l.size()));
    EXPECT_TRUE(plk::test::regex_whole(l, line)) << l;
  }
  EXPECT_LE(longest, 80);
  // Lines must also be well filled: one command per line would pass the upper limit but not this.
  EXPECT_GT(longest, 70);
  EXPECT_GT(n, 30);
  EXPECT_NE(text.find("SP5;"), std::string::npos);
  EXPECT_EQ(text.find("SP0;"), std::string::npos);  // pen 0 would put the pen away: colour 0 is pen 1
  // Colour 0 followed by the first point: x = 0 and y = (2099 - 0) * 4 = 8396. The header's own
  // SP1 cannot match, as a line end follows it.
  EXPECT_NE(text.find("SP1;PU0,8396;"), std::string::npos);
}

TEST_F(HpglWriter, Hp2xxRendersThePlot) {
  write(401, [](G_PLAKOR* g) {
    plk::hpgini(g);
    plk::hpgclr(g, 1);
    plk::hpgpnt(g, 0, 0, 3);
    plk::hpgpnt(g, 2969, 2099, 2);
    plk::hpgclr(g, 2);
    plk::hpgpnt(g, 0, 2099, 3);
    plk::hpgpnt(g, 2969, 0, 2);
  });
  const Run png = run("hp2xx -q -m png -f plot.png plakor.hpg");
  ASSERT_EQ(png.status, 0) << png.output << "(Debian package hp2xx)";
  // The first byte of a PNG signature is not a letter, so the name is compared from the second
  // byte.
  EXPECT_EQ(read_file("plot.png").substr(1, 3), "PNG");
  // Rendered again as a bitmap, whose pixels can be counted to show that the lines were really
  // drawn.
  const Run pbm = run("hp2xx -q -m pbm -f plot.pbm plakor.hpg");
  ASSERT_EQ(pbm.status, 0) << pbm.output;
  plk::test::GrayImage image;
  std::string why;
  ASSERT_TRUE(plk::test::read_pbm("plot.pbm", &image, &why)) << why;
  long black = 0;
  for (const unsigned char v : image.pixels) black += v == 0;
  EXPECT_GT(black, 500);  // two diagonals of the page
}

TEST_F(HpglWriter, PlotterOptionIsCheckedKeyFirst) {
  plk::test::CaptureStdout out;
  hpgmod("ARIS", "PLOT");
  EXPECT_EQ(plk::qqgglb()->ihpgpl, 1);
  hpgmod("STAN", "plotter");  // the first four characters of the key decide
  EXPECT_EQ(plk::qqgglb()->ihpgpl, 0);
  // Each refused call has one bad argument, which the warning names. Starting from 0, an "ARIS"
  // accepted despite the short key would show as 1.
  hpgmod("ARIS", "PLO");
  hpgmod("OTHER", "PLOT");
  EXPECT_EQ(plk::qqgglb()->ihpgpl, 0);
  const std::string text = out.text();
  EXPECT_NE(text.find("Incorrect parameter in hpgmod!   (PLO)"), std::string::npos) << text;
  EXPECT_NE(text.find("Incorrect parameter in hpgmod!   (OTHER)"), std::string::npos) << text;
}

TEST_F(HpglWriter, PlotThroughThePublicRoutines) {
  struct Case {
    const char* device;
    const char* first;
    int xmax, ymax;  // the plotter's page
  };
  // The first page is the default one at scale 4: 2969 * 4 = 11876 and 2099 * 4 = 8396.
  const Case cases[] = {{"HPGL", "IN;SP1;LT;PU;\n SP1;\n", 11876, 8396}, {"HPA4", "IN;SP1;LT;PU;\n SP1;\n", 10870, 7600}};
  for (const Case& c : cases) {
    {
      plk::test::CaptureStdout quiet;
      // Both devices write the same default name, so the second plot has to replace the first
      // one's file for the read below to see it.
      filmod("DELE");
      metafl(c.device);
      hpgmod("ARIS", "PLOT");
      plkini();
      line(0, 0, 2969, 2099);
      line(0, 2099, 2969, 0);
      plkfin();
    }
    const std::string text = read_file("plakor.hpg");
    EXPECT_EQ(text.rfind(c.first, 0), 0u) << text;
    // Keeps the subtraction in the next line from wrapping below zero on a short file.
    ASSERT_GE(text.size(), 7u);
    EXPECT_EQ(text.substr(text.size() - 7), "PU0,0;\n");
    int n = 0;
    for (const plk::test::Groups& m : plk::test::regex_all(text, "P[UD](-?[0-9]+),(-?[0-9]+);")) {
      EXPECT_LE(std::stoi(m[1]), c.xmax) << c.device;
      EXPECT_LE(std::stoi(m[2]), c.ymax) << c.device;
      ++n;
    }
    // Two lines give a move and a draw each, and the closing PU0,0 makes five.
    EXPECT_GE(n, 5) << text;
  }
}

}  // namespace
