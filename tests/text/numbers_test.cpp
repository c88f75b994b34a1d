// number and nlnumb: each number format gives the text the format says, drawn as messag draws
// that text with the control characters on; nlnumb measures what number draws; every setting
// changed for the number is put back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "axes/label_text.hpp"
#include "utilities/number_strings.hpp"
#include "text/text_fixture.hpp"

namespace {

using namespace plk::test::text;

// Draws a number and, elsewhere on the same page, the text it should look like, then compares the
// two pen traces; for lengths it compares the pen's travel with nlnumb. The settings sit in the
// shared record g, so a test sets them before the call they are meant for. end_plot_pen comes
// last, as it yields the trace that part cuts into bands by y. The last test draws nothing and
// checks strings on a bare record.
class Numbers : public plk::test::TextPlotTest {
 protected:
  // The band is half open, so an event on the border of two bands falls into one of them. The
  // shift moves the reference text onto the number's height, so that equal drawings give equal
  // strings.
  static std::string part(const std::vector<TraceEvent>& ev, double y0, double y1, double shift) {
    std::vector<TraceEvent> out;
    for (TraceEvent t : ev)
      if (t.y >= y0 && t.y < y1) {
        t.y += shift;
        out.push_back(t);
      }
    return plk::test::describe(out);
  }
};

TEST_F(Numbers, EachFormatDrawsItsText) {
  plk::complx(g);
  struct Case {
    int format;  // inufmt: FLOA, EXP, FEXP, LOG, XEXP
    double value;
    int digits;
    const char* text;  // as drawn, with the default control characters
    bool mixed;        // drawn with the control characters on
  };
  // With digits 0 the decimal point stays, with -1 it goes too. A value that rounds to zero loses
  // its sign: -0.004 becomes 0.00. The mantissa 9.996 rounds to 10.00 and is written as 1.00 with
  // power 1.
  const Case cases[] = {
      {0, 3.14159, 2, "3.14", false},       {0, 3.14159, 0, "3.", false},
      {0, 3.14159, -1, "3", false},         {0, -0.004, 2, "0.00", false},
      {0, -2.5, 0, "-3.", false},           {3, 3, -1, "10[3$", true},
      {1, 12345, 2, "1.23$*10[4$", true},   {1, 9.996, 2, "1.00$*10[1$", true},
      {1, -0.00012, 1, "-1.2$*10[-4$", true}, {2, 12345, 2, "1.23$E4", true},
      {1, 0, 1, "0.0$*10[0$", true},
  };
  int row = 0;
  for (const Case& c : cases) {
    g->inufmt = c.format;
    const int y = 100 + row * 160;
    number(static_cast<plk::real>(c.value), c.digits, 300, y);
    EXPECT_EQ(g->nmix, 0) << c.text;  // put back
    g->inufmt = 0;
    g->nmix = c.mixed ? 1 : 0;
    messag(c.text, 300, y + 80);
    g->nmix = 0;
    ++row;
  }
  const std::vector<TraceEvent> ev = end_plot_pen();
  for (int i = 0; i < row; ++i) {
    const double y = 100 + i * 160;
    // Rows are 160 apart, two bands of 80: for row 1, y is 260, the number lies in 220 to 300 and
    // its text in 300 to 380, shifted by -80.
    const std::string drawn = part(ev, y - 40, y + 80 - 40, 0);
    // Two empty bands would compare equal, so a number that draws nothing must fail here.
    EXPECT_FALSE(drawn.empty()) << cases[i].text;
    EXPECT_EQ(drawn, part(ev, y + 40, y + 120, -80)) << cases[i].text;
  }
}

// XEXP: the "{D}" between the mixed-alphabet delimiters is the multiplication sign of the
// mathematics slot; the slot entry is put back afterwards.
TEST_F(Numbers, XexpUsesTheMathematicsSlotForTheMultiplicationSign) {
  plk::complx(g);
  g->nalfbt[0] = 5;
  g->ialfbt[0] = '<';
  g->ialfb2[0] = '>';
  g->inufmt = 4;
  number(12345, 2, 300, 300);
  EXPECT_EQ(g->imixbt, 0);
  EXPECT_EQ(g->nalfbt[0], 5);
  EXPECT_EQ(g->ialfbt[0], '<');
  EXPECT_EQ(g->ialfb2[0], '>');
  const int len = nlnumb(12345, 2);
  g->inufmt = 0;
  g->imixbt = 1;
  g->nalfbt[0] = 3;
  g->ialfbt[0] = '{';
  g->ialfb2[0] = '}';
  g->nmix = 1;
  messag("1.23{D$}10[4$", 300, 700);
  EXPECT_EQ(len, nlmess("1.23{D}10[4$"));
  g->nmix = 0;
  g->imixbt = 0;
  const std::vector<TraceEvent> ev = end_plot_pen();
  EXPECT_EQ(part(ev, 200, 500, 0), part(ev, 600, 900, -400));
}

TEST_F(Numbers, LengthIsWhatNumberDraws) {
  plk::complx(g);
  for (int format : {0, 1, 2, 3, 4}) {
    g->inufmt = format;
    for (double v : {0.0, 3.14159, -12345.678, 1e-7, 9.996}) {
      const int len = nlnumb(static_cast<plk::real>(v), 2);
      number(static_cast<plk::real>(v), 2, 300, 300);
      const double dx = g->xalf - g->xbas, dy = g->yalf - g->ybas;
      // The pen ends one spacing past the last character, so xspc comes off the distance
      // travelled. The tolerance allows for nlnumb giving whole units.
      EXPECT_NEAR(std::sqrt(dx * dx + dy * dy) - g->xspc, len, 1.0) << format << " " << v;
    }
  }
  g->inufmt = 0;
  end_plot();
}

TEST_F(Numbers, NumberModeAndFixedWidth) {
  plk::complx(g);
  std::memcpy(g->cnumod, ",.01", 5);  // decimal comma, points between groups, fixed width
  number(static_cast<plk::real>(1234567.125), 3, 300, 300);
  EXPECT_EQ(g->ifixsp, 0);  // put back
  std::memcpy(g->cnumod, ".000", 5);
  g->ifixsp = 1;
  g->xfixsp = static_cast<plk::real>(0.7);
  messag("1.234.567,125", 300, 700);
  g->ifixsp = 0;
  plk::test::CaptureStdout out;
  // This refused call aims at the height of the first number, so the trace comparison below also
  // fails if it draws anything.
  number(1, 101, 300, 300);
  EXPECT_EQ(nlnumb(1, -2), 0);
  const std::string printed = out.text();
  EXPECT_NE(printed.find("Warning 2: Incorrect parameter in number!   ( 101)"), std::string::npos) << printed;
  EXPECT_NE(printed.find("in nlnumb!   ( -2)"), std::string::npos) << printed;
  const std::vector<TraceEvent> ev = end_plot_pen();
  EXPECT_EQ(part(ev, 200, 500, 0), part(ev, 600, 900, -400));
}

TEST(NumberParts, MantissaAndPowerTexts) {
  G_PLAKOR* g = plk::new_record();
  plk::first_defaults(g, plk::FRONT_C);
  std::memcpy(g->csex, "[]$/\\", 6);
  struct Case {
    double v;
    int digits, form;
    const char* text;
  };
  const Case cases[] = {
      {12345, 2, 1, "1.23*10[4$"}, {9.996, 2, 1, "1.00*10[1$"}, {9.9999, 2, 2, "1.00E1"},
      {0.5, 1, 4, "5.0{D}10[-1$"}, {9.6, -1, 2, "1E1"},         {-9.6, 0, 2, "-1.E1"},
      {0, 2, 1, "0.00*10[0$"},
  };
  for (const Case& c : cases) {
    char buf[64];
    const int n = plk::gexpno(g, static_cast<plk::real>(c.v), c.digits, buf, sizeof buf, c.form);
    EXPECT_STREQ(buf, c.text);
    EXPECT_EQ(n, static_cast<int>(std::strlen(c.text)));
  }
  struct Mode {
    const char* in;
    const char* fmt;
    const char* out;
  };
  // The first mode character is the decimal mark, the second the group separator; a + in third
  // place signs positive values. Groups of three count away from the decimal mark on both sides.
  const Mode modes[] = {
      {"1234567.125", ",.0", "1.234.567,125"}, {"-1234.5", ",.0", "-1.234,5"}, {"123", ". 0", "123"},
      {"0.1234567", ". 0", "0.123 456 7"},      {"12.5", ".0+", "+12.5"},       {"-0.5", ",00", "-0,5"},
  };
  for (const Mode& m : modes) {
    char s[64];
    std::strcpy(s, m.in);
    // The text is rewritten in place and grows by its separators, so the buffer must be larger
    // than the input.
    plk::gnustr(s, 50, static_cast<int>(std::strlen(s)), m.fmt);
    EXPECT_STREQ(s, m.out) << m.in << " / " << m.fmt;
  }
  plk::release_record(g);
}

}  // namespace
