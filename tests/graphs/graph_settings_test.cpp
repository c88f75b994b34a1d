// The bar and pie settings whose behaviour is more than one stored value: bartyp's two kinds of
// keyword, pieopt's two values checked each on its own, pieclr's pairs stored one by one with the
// count only when all pass, and pievec's arrow form and line kind set independently.
#include <gtest/gtest.h>

#include <string>

#include "settings/setting_fixture.hpp"

namespace {

class GraphSettings : public plk::test::SettingTest {};

TEST_F(GraphSettings, BarTypeAndCandles) {
  G_PLAKOR* g = at_level(1, nullptr);
  bartyp("TICK");
  EXPECT_EQ(g->icandl, 0);
  EXPECT_EQ(g->ibartp, 0);
  bartyp("3DVE");
  EXPECT_EQ(g->ibartp, 2);
  EXPECT_EQ(g->icandl, 0);
  bartyp("CAND");
  EXPECT_EQ(g->icandl, 1);
  EXPECT_EQ(g->ibartp, 2);
}

TEST_F(GraphSettings, PieOptionsEachChecked) {
  struct Case {
    float factor, angle;
    double want_factor, want_angle;
    int warnings;
  };
  const Case cases[] = {
      {0.5f, 30, 0.5, 30, 0},  {0.5f, 90, 0.5, 90, 0}, {0, 30, 0.2, 30, 1},
      {0.5f, 0, 0.5, 45, 1},   {0.5f, 91, 0.5, 45, 1}, {-1, -1, 0.2, 45, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.factor) + " " + std::to_string(c.angle));
    G_PLAKOR* g = at_level(1, nullptr);
    plk::test::CaptureStdout out;
    pieopt(c.factor, c.angle);
    const std::string text = out.text();
    int n = 0;
    for (std::size_t at = 0; (at = text.find("Incorrect parameter", at)) != std::string::npos; ++at) ++n;
    EXPECT_EQ(n, c.warnings) << text;
    EXPECT_FLOAT_EQ(g->xpief3, c.want_factor);
    EXPECT_FLOAT_EQ(g->xpiea3, c.want_angle);
  }
}

TEST_F(GraphSettings, PieColourPairs) {
  G_PLAKOR* g = at_level(1, nullptr);
  EXPECT_EQ(g->ipiec1[0], -1) << "every plot starts with the current colour";
  EXPECT_EQ(g->ipiec2[29], -1);
  const int c1[] = {3, 4, 5}, c2[] = {6, 7, 8};
  pieclr(c1, c2, 3);
  EXPECT_EQ(g->npiec1, 3);
  EXPECT_EQ(g->ipiec1[2], 5);
  EXPECT_EQ(g->ipiec2[1], 7);
  EXPECT_EQ(g->ipiec1[3], -1);
  // One failing pair: the valid pairs are stored, the count stays.
  const int d1[] = {10, -5}, d2[] = {11, 12};
  {
    plk::test::CaptureStdout out;
    pieclr(d1, d2, 2);
    EXPECT_NE(out.text().find("Incorrect parameter"), std::string::npos);
  }
  EXPECT_EQ(g->npiec1, 3);
  EXPECT_EQ(g->ipiec1[0], 10);
  EXPECT_EQ(g->ipiec2[0], 11);
  EXPECT_EQ(g->ipiec1[1], 4);
  {
    plk::test::CaptureStdout out;
    pieclr(c1, c2, 31);
    EXPECT_NE(out.text().find("Incorrect parameter"), std::string::npos);
  }
  EXPECT_EQ(g->npiec1, 3);
  pieclr(c1, c2, 1);
  EXPECT_EQ(g->npiec1, 1);
  EXPECT_EQ(g->ipiec1[1], -1) << "the entries after the count are reset";
}

TEST_F(GraphSettings, PieLabelLineIndependently) {
  G_PLAKOR* g = at_level(1, nullptr);
  EXPECT_EQ(g->ivcpie, 2301);
  pievec(1201, "STRAIGHT");
  EXPECT_EQ(g->ivcpie, 1201);
  EXPECT_EQ(g->ilnpie, 1);
  {
    plk::test::CaptureStdout out;
    pievec(10000, "NONE");
  }
  EXPECT_EQ(g->ivcpie, 1201);
  EXPECT_EQ(g->ilnpie, 2) << "the keyword is stored although the form failed";
  {
    plk::test::CaptureStdout out;
    pievec(3, "CURVED");
  }
  EXPECT_EQ(g->ivcpie, 3);
  EXPECT_EQ(g->ilnpie, 2);
}

}  // namespace
