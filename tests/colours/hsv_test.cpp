// Hue, saturation and value to red, green and blue and back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/gate.hpp"
#include "generated/bodies/colour_tables.hpp"
#include "support/capture.hpp"
#include "support/record.hpp"

namespace {

using plk::real;

// Single precision leaves about seven digits.
constexpr double kTol = 2e-5;

class Hsv : public ::testing::Test {
 protected:
  // A failed fatal assertion in SetUp makes GoogleTest skip the test body, so no test runs with a
  // null record.
  void SetUp() override {
    g = plk::jqqlev(0, 3, "test");
    ASSERT_NE(g, nullptr);
  }
  // As a member it is built before SetUp asks for the record and lives until the test's fixture is
  // destroyed.
  plk::test::FreshProcessRecord fresh_;
  G_PLAKOR* g = nullptr;
};

// Holds either colour model in argument order: hue, saturation, value or red, green, blue.
struct Triple {
  double a, b, c;
};
struct ConvCase {
  Triple in, out;
};

TEST_F(Hsv, HsvToRgb) {
  // Worked case: 210, 0.5, 0.8 has largest part 0.8 and smallest 0.8 * (1 - 0.5) = 0.4; 210 lies
  // halfway from cyan (180) to blue (240), so green is 0.6. Hues just past either end, 360.00005
  // and -0.0001, still count as red, and at saturation 0 the hue has no effect.
  const ConvCase cases[] = {
      {{0, 1, 1}, {1, 0, 0}},       {{60, 1, 1}, {1, 1, 0}},         {{120, 1, 1}, {0, 1, 0}},
      {{180, 1, 1}, {0, 1, 1}},     {{240, 1, 1}, {0, 0, 1}},        {{300, 1, 1}, {1, 0, 1}},
      {{360, 1, 1}, {1, 0, 0}},     {{360.00005, 1, 1}, {1, 0, 0}},   {{-0.0001, 1, 1}, {1, 0, 0}},
      {{30, 1, 1}, {1, 0.5, 0}},    {{210, 0.5, 0.8}, {0.4, 0.6, 0.8}}, {{330, 1, 0.5}, {0.5, 0, 0.25}},
      {{123, 0, 0.5}, {0.5, 0.5, 0.5}}, {{90, 1, 0}, {0, 0, 0}},
  };
  for (const ConvCase& c : cases) {
    // No expected result is near -9, so an output left unwritten fails.
    real r = -9, gr = -9, b = -9;
    plk::hsvrgb(g, static_cast<real>(c.in.a), static_cast<real>(c.in.b), static_cast<real>(c.in.c), &r, &gr, &b);
    EXPECT_NEAR(r, c.out.a, kTol) << c.in.a << " " << c.in.b << " " << c.in.c;
    EXPECT_NEAR(gr, c.out.b, kTol) << c.in.a << " " << c.in.b << " " << c.in.c;
    EXPECT_NEAR(b, c.out.c, kTol) << c.in.a << " " << c.in.b << " " << c.in.c;
  }
}

TEST_F(Hsv, RgbToHsv) {
  // Pure red comes back as hue 360, not 0; greys and black give hue 0 and saturation 0. The last
  // case shows that a value slightly above 1 is passed on: clamping it to 1 would be off by 5e-5,
  // more than kTol.
  const ConvCase cases[] = {
      {{1, 0, 0}, {360, 1, 1}},       {{0.5, 0.5, 0.5}, {0, 0, 0.5}},  {{0, 0, 0}, {0, 0, 0}},
      {{1, 1, 1}, {0, 0, 1}},         {{1, 1, 0}, {60, 1, 1}},         {{0, 1, 0}, {120, 1, 1}},
      {{0, 1, 1}, {180, 1, 1}},       {{0, 0, 1}, {240, 1, 1}},        {{1, 0, 1}, {300, 1, 1}},
      {{1, 0.5, 0}, {30, 1, 1}},      {{0.4, 0.6, 0.8}, {210, 0.5, 0.8}}, {{0.5, 0, 0.25}, {330, 1, 0.5}},
      {{1.00005, 0, 0}, {360, 1, 1.00005}},
  };
  for (const ConvCase& c : cases) {
    real h = -9, s = -9, v = -9;
    plk::rgbhsv(g, static_cast<real>(c.in.a), static_cast<real>(c.in.b), static_cast<real>(c.in.c), &h, &s, &v);
    // Near 360 neighbouring floats are about 3e-5 apart, wider than kTol, so hue needs a looser
    // bound.
    EXPECT_NEAR(h, c.out.a, 1e-3) << c.in.a << " " << c.in.b << " " << c.in.c;
    EXPECT_NEAR(s, c.out.b, kTol) << c.in.a << " " << c.in.b << " " << c.in.c;
    EXPECT_NEAR(v, c.out.c, kTol) << c.in.a << " " << c.in.b << " " << c.in.c;
  }
}

TEST_F(Hsv, RoundTrips) {
  // The hues 5, 15, ... 355 avoid red, where 0 would return as 360; saturation and value stay
  // above 0 because grey or black loses the hue.
  for (int hue = 5; hue < 360; hue += 10)
    for (double s : {0.25, 0.5, 1.0})
      for (double v : {0.3, 1.0}) {
        real r, gr, b, h2, s2, v2;
        plk::hsvrgb(g, static_cast<real>(hue), static_cast<real>(s), static_cast<real>(v), &r, &gr, &b);
        plk::rgbhsv(g, r, gr, b, &h2, &s2, &v2);
        ASSERT_NEAR(h2, hue, 1e-2) << hue << " " << s << " " << v;
        ASSERT_NEAR(s2, s, kTol) << hue << " " << s << " " << v;
        ASSERT_NEAR(v2, v, kTol) << hue << " " << s << " " << v;
      }
  // In this direction greys and black can be included: their hue is arbitrary, but the colour must
  // still return.
  const double steps[] = {0, 0.1, 0.35, 0.5, 0.8, 1};
  for (double r : steps)
    for (double gr : steps)
      for (double b : steps) {
        real h, s, v, r2, g2, b2;
        plk::rgbhsv(g, static_cast<real>(r), static_cast<real>(gr), static_cast<real>(b), &h, &s, &v);
        plk::hsvrgb(g, h, s, v, &r2, &g2, &b2);
        ASSERT_NEAR(r2, r, kTol) << r << " " << gr << " " << b;
        ASSERT_NEAR(g2, gr, kTol) << r << " " << gr << " " << b;
        ASSERT_NEAR(b2, b, kTol) << r << " " << gr << " " << b;
      }
}

TEST_F(Hsv, OutOfRangeGivesWarningAndNoResult) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN needs its own cases because every ordered comparison with it is false, so a test for
  // "below or above the limits" would let it pass.
  const Triple bad_hsv[] = {{361, 1, 1}, {-0.01, 1, 1}, {0, 1.01, 1}, {0, 1, -0.01}, {nan, 1, 1}, {0, nan, 1},
                            {INFINITY, 1, 1}};
  for (const Triple& t : bad_hsv) {
    real r = -9, gr = -9, b = -9;
    // A new capture for each triple keeps an earlier warning from satisfying this check.
    plk::test::CaptureStdout out;
    plk::call::hsvrgb(g, static_cast<real>(t.a), static_cast<real>(t.b), static_cast<real>(t.c), &r, &gr, &b);
    EXPECT_NE(out.text().find("Warning 2: Incorrect parameter in hsvrgb!"), std::string::npos) << t.a << " " << t.b;
    // Exact equality is meant: a refused call must leave the caller's variables untouched.
    EXPECT_EQ(r, -9);
    EXPECT_EQ(gr, -9);
    EXPECT_EQ(b, -9);
  }
  // 1.01 is refused here, while RgbToHsv accepts 1.00005, so the tolerance lies between them.
  const Triple bad_rgb[] = {{1.01, 0, 0}, {0, -0.01, 0}, {0, 0, 2}, {0, 0, nan}};
  for (const Triple& t : bad_rgb) {
    real h = -9, s = -9, v = -9;
    plk::test::CaptureStdout out;
    plk::call::rgbhsv(g, static_cast<real>(t.a), static_cast<real>(t.b), static_cast<real>(t.c), &h, &s, &v);
    EXPECT_NE(out.text().find("Warning 2: Incorrect parameter in rgbhsv!"), std::string::npos) << t.a << " " << t.c;
    EXPECT_EQ(h, -9);
    EXPECT_EQ(s, -9);
    EXPECT_EQ(v, -9);
  }
}

}  // namespace
