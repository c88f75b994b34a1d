// The GKSPAK metafile writer, read back with the tests' own GKSPAK reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "devices/gkspak.hpp"
#include "devices/line_buffer.hpp"
#include "dispatch/dispatch.hpp"
#include "support/gkspak_trace.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::test::describe;
using plk::test::read_gkspak;

class Gkspak : public plk::test::PlotTest {
 protected:
  // A plot on the default device; `draw` runs inside it. Returns the file's text.
  template <class Draw>
  std::string plot(Draw draw, const char* before = nullptr) {
    plk::test::CaptureStdout quiet;
    if (before) pagmod(before);
    plkini();
    draw();
    plkfin();
    return read_file("plakor.met");
  }
};

TEST(GkspakField, SevenDecimalsInTenColumns) {
  struct Case {
    double v;
    const char* text;
  };
  const Case cases[] = {
      {0, " 0.0000000"},          {0.5, " 0.5000000"},       {87, "87.0000000"},
      {1, " 1.0000000"},          {-0.25, "-0.2500000"},     {0.12345675, " 0.1234568"},
      {9.99999996, "10.0000000"},  {-9.99999996, "-10.000000"},  // the rounding carry keeps 10 columns
      {123.456, "123.456000"},    {-12.5, "-12.500000"},     {-1e-9, " 0.0000000"},
      {1e12, "999999999."},       {-1e12, "-99999999."},     {0.0 / 0.0, " 0.0000000"},
      // Around the short form of the points on the page (below 9.5) and its carries.
      {0.99999996, " 1.0000000"}, {9.4999999, " 9.4999999"}, {9.5, " 9.5000000"},
      {-9.4999999, "-9.4999999"}, {-0.00000006, "-0.0000001"}, {-0.00000004, " 0.0000000"},
      {7.0000001, " 7.0000001"},  {0.98765432, " 0.9876543"}, {3.1415926, " 3.1415926"},
  };
  for (const Case& c : cases) {
    char out[11] = {};
    plk::gksfld(c.v, out);
    EXPECT_STREQ(out, c.text) << c.v;
  }
}

TEST_F(Gkspak, EmptyPlotWithoutDeviceHoldsSizeLineAndEndCode) {
  // No metafl: the plot goes to plakor.met, first line the page size in cm.
  EXPECT_EQ(plot([] {}), "      29.7      21.0\n 9.0000000\n");
  EXPECT_EQ(plk::qqgglb()->ndev, 201);
  EXPECT_STREQ(plk::qqgglb()->cmeta, "GKSP");
}

TEST_F(Gkspak, KnownFigure) {
  const std::string text = plot([] {
    line(100, 200, 1100, 200);
    setclr(3);
    pagera();
    setclr(0);
    line(2969, 0, 0, 2099);
  });
  const plk::test::GkspakTrace t = plk::test::parse_gkspak(text);
  ASSERT_TRUE(t.ok()) << t.error;
  EXPECT_DOUBLE_EQ(t.width_cm, 29.7);
  EXPECT_DOUBLE_EQ(t.height_cm, 21.0);
  EXPECT_EQ(describe(t.in_plot_units(2969, 2099)),
            "M 100.0 200.0\nD 1100.0 200.0\n"
            "C 3\n"
            "M 0.0 0.0\nD 0.0 2099.0\nD 2969.0 2099.0\nD 2969.0 0.0\nD 0.0 0.0\n"
            "C 256\n"
            "M 2969.0 0.0\nD 0.0 2099.0\n"
            "E\n");
  // The page is scaled by its larger side, y upward: the lower-left corner is (0, 0).
  EXPECT_NEAR(t.events[3].x, 0, 1e-7);  // the upper-left corner
  EXPECT_NEAR(t.events[3].y, 2099.0 / 2969, 1e-7);
  EXPECT_NEAR(t.events[4].y, 0, 1e-7);  // the lower-left corner
  EXPECT_NEAR(t.events[5].x, 1, 1e-7);  // the lower-right corner
  EXPECT_NEAR(t.events[5].y, 0, 1e-7);
}

TEST_F(Gkspak, PenCodeOnlyWhenThePenChanges) {
  const std::string text = plot([] {
    line(0, 2099, 2969, 2099);
    line(2969, 2099, 0, 2099);
  });
  // Move, draw (code 2), then move again (code 3) and draw: four pairs, four codes; the ninth
  // field starts the second line.
  EXPECT_EQ(text,
            "      29.7      21.0\n"
            " 0.0000000 0.0000000 3.0000000 1.0000000 0.0000000 2.0000000 1.0000000 0.0000000\n"
            " 3.0000000 0.0000000 0.0000000 2.0000000 9.0000000\n");
}

TEST_F(Gkspak, ColourFieldsWithEscapes) {
  const std::string text = plot([] {
    for (int c : {0, 1, 89, 90, 178, 179}) setclr(c);
  });
  // 0 is 256 = 2 x 89 + 78; 89 needs no escape; 90 = 89 + 1; 178 = 89 + 89; 179 = 2 x 89 + 1.
  EXPECT_EQ(text,
            "      29.7      21.0\n"
            "99.000000099.000000087.000000010.000000098.000000099.000000010.000000099.0000000\n"
            "98.000000099.000000099.000000010.0000000 9.0000000\n");
  const plk::test::GkspakTrace t = plk::test::parse_gkspak(text);
  ASSERT_TRUE(t.ok()) << t.error;
  EXPECT_EQ(describe(t.events), "C 256\nC 1\nC 89\nC 90\nC 178\nC 179\nE\n");
}

TEST_F(Gkspak, ExplicitColourBecomesTheNearestTableIndex) {
  const std::string text = plot([] { setclr(0x010000FF); });  // pure red: entry 254 of the rainbow
  const plk::test::GkspakTrace t = plk::test::parse_gkspak(text);
  ASSERT_TRUE(t.ok()) << t.error;
  EXPECT_EQ(describe(t.events), "C 254\nE\n");
}

TEST_F(Gkspak, LinesHoldEightFieldsAndNeverSplitOne) {
  const std::string text = plot([] {
    for (int i = 0; i < 40; ++i) line(10 * i, 100, 10 * i + 5, 120);
  });
  const plk::test::GkspakTrace t = plk::test::parse_gkspak(text);
  ASSERT_TRUE(t.ok()) << t.error;  // the reader checks every line's length and field width
  int full = 0;
  for (const std::string& l : lines(text)) full += l.size() == 80;
  EXPECT_GT(full, 10);
  EXPECT_EQ(t.events.size(), 81u);
}

TEST_F(Gkspak, EraseAndImageFilesLeaveAMetafileAlone) {
  std::string printed;
  const std::string text = plot([&] {
    G_PLAKOR* g = plk::qqgglb();
    line(0, 0, 100, 100);
    erase();  // draws the pending line, clears nothing on a file device
    plk::test::CaptureStdout out;
    plk::qqrfil(g, g->nub, g->cfil, 3);  // no image file of code 3: nothing written or reported
    printed = out.text();
  });
  EXPECT_EQ(printed, "");
  const plk::test::GkspakTrace t = plk::test::parse_gkspak(text);
  ASSERT_TRUE(t.ok()) << t.error;
  EXPECT_EQ(describe(t.in_plot_units(2969, 2099)), "M 0.0 0.0\nD 100.0 100.0\nE\n");
}

TEST_F(Gkspak, PortraitSwapsTheSizeLineAndTheCoordinateRoles) {
  const std::string text = plot([] { line(100, 200, 300, 400); }, "PORT");
  const plk::test::GkspakTrace t = plk::test::parse_gkspak(text);
  ASSERT_TRUE(t.ok()) << t.error;
  EXPECT_EQ(text.substr(0, 21), "      21.0      29.7\n");
  ASSERT_EQ(t.events.size(), 3u);
  // x' = y s and y' = x s, not mirrored.
  EXPECT_NEAR(t.events[0].x, 200.0 / 2969, 1e-7);
  EXPECT_NEAR(t.events[0].y, 100.0 / 2969, 1e-7);
  EXPECT_NEAR(t.events[1].x, 400.0 / 2969, 1e-7);
  EXPECT_NEAR(t.events[1].y, 300.0 / 2969, 1e-7);
}

// A path handed over whole (the leading run inside the clip window) is written as its points one
// by one would be: after a move's three fields or after a colour field too (so that a point's two
// fields also straddle two lines), on a turned page, with fields of negative values, of values that
// round to zero and of values beyond the short form, over more lines than the line block holds.
TEST_F(Gkspak, PathRunMatchesPointByPoint) {
  struct Case {
    const char* what;
    const char* page;
    bool colour;
  };
  const Case cases[] = {{"landscape", nullptr, false}, {"after a colour field", nullptr, true}, {"portrait", "PORT", false}};
  const int n = static_cast<int>(plk::kLineBlock / 20) + 5000;  // 20 characters a point
  std::vector<plk::real> x(n), y(n);
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / n;
    x[i] = static_cast<plk::real>(100 + 2769 * std::fabs(std::fmod(40 * t, 2.0) - 1));
    y[i] = static_cast<plk::real>(1050 + 900 * std::sin(2 * 3.141592653589793 * 97 * t));
    if (i % 1000 == 7) x[i] = -40;       // a "-" field
    if (i % 1000 == 501) y[i] = 35000;   // a field of 11 or more: fewer decimals
    if (i % 1000 == 802) x[i] = -1e-5f;  // negative, but written as zero without a sign
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto draw = [&](bool whole) {
      return [&, whole] {
        G_PLAKOR* g = plk::qqgglb();
        if (c.colour) plk::gksclr(g, 5);  // one field: the points then straddle lines
        plk::gksdrw(g, x[0], y[0], 3);
        if (whole)
          plk::gksdrw_run(g, x.data() + 1, y.data() + 1, n - 1);
        else
          for (int i = 1; i < n; ++i) plk::gksdrw(g, x[i], y[i], 2);
      };
    };
    const std::string by_point = plot(draw(false), c.page);
    ASSERT_EQ(std::remove("plakor.met"), 0);  // the next plot takes the name again
    const std::string whole = plot(draw(true), c.page);
    ASSERT_EQ(std::remove("plakor.met"), 0);
    ASSERT_GT(whole.size(), plk::kLineBlock);
    EXPECT_TRUE(whole == by_point) << "first difference at byte "
                                   << std::mismatch(whole.begin(), whole.end(), by_point.begin(), by_point.end()).first - whole.begin();
  }
}

TEST(GkspakReader, RejectsMalformedFiles) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"short size line", "  29.7  21.0\n 9.0000000\n"},
      {"no end code", "      29.7      21.0\n 0.5000000 0.5000000 3.0000000\n"},
      {"line too long",
       "      29.7      21.0\n" + std::string(9, ' ') + "0.0000000" + std::string(80, ' ') + "\n"},
      {"field with a comma", "      29.7      21.0\n 0,5000000 0.5000000 3.0000000 9.0000000\n"},
      {"code inside a point", "      29.7      21.0\n 0.5000000 3.0000000 0.5000000 9.0000000\n"},
      {"point before any pen code", "      29.7      21.0\n 0.5000000 0.5000000 0.1000000 0.1000000 9.0000000\n"},
      {"unknown code", "      29.7      21.0\n 5.0000000 9.0000000\n"},
      {"no final newline", "      29.7      21.0\n 9.0000000"},
      {"field after the end", "      29.7      21.0\n 9.0000000 0.5000000\n"},
  };
  for (const Case& c : cases) EXPECT_FALSE(plk::test::parse_gkspak(c.text).ok()) << c.what;
  EXPECT_FALSE(read_gkspak("no-such-file.met").ok());
}

}  // namespace
