// The colour bar scaling: the values of the colour numbers at the ends of the range, beyond it,
// for descending, empty and logarithmic ranges, and the whole-exponent limits of logarithmic bars.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "colour_axis/colour_scale.hpp"
#include "support/param_names.hpp"
#include "support/record.hpp"

namespace {

using plk::real;

struct ScaleCase {
  const char* what;
  int log;              // Z axis logarithmic
  int user;             // user scaling option of Z, with the limits below
  double umin, umax;
  double za, ze;
  double z;
  int colour;
};

// nca 1, nce 254, under colour 0, over colour 255.
const ScaleCase kCases[] = {
    {"lower end", 0, 0, 0, 0, 0, 1, 0, 1},
    {"upper end", 0, 0, 0, 0, 0, 1, 1, 254},
    {"middle", 0, 0, 0, 0, 0, 1, 0.5, 128},
    {"below", 0, 0, 0, 0, 0, 1, -0.1, 0},
    {"above", 0, 0, 0, 0, 0, 1, 1.5, 255},
    {"not a number", 0, 0, 0, 0, 0, 1, NAN, 0},
    {"descending: za", 0, 0, 0, 0, 1, 0, 1, 1},
    {"descending: ze", 0, 0, 0, 0, 1, 0, 0, 254},
    {"descending: below", 0, 0, 0, 0, 1, 0, -0.5, 255},
    {"descending: above", 0, 0, 0, 0, 1, 0, 1.5, 0},
    {"empty range", 0, 0, 0, 0, 0.5, 0.5, 0.5, 1},
    {"log: 100 in 10^0..10^3", 1, 0, 0, 0, 0, 3, 100, 170},
    {"log: below 1", 1, 0, 0, 0, 0, 3, 0.5, 0},
    {"log: the top", 1, 0, 0, 0, 0, 3, 1000, 254},
    {"log, user limits: inside them, beyond the exponents", 1, 1, 0.5, 2000, 0, 3, 0.5, 1},
    {"log, user limits: below them", 1, 1, 0.5, 2000, 0, 3, 0.4, 0},
    {"log, user limits: beyond the exponents the colour stays in the range", 1, 1, 0.5, 2000, 0, 3, 1999, 254},
};

class ColourScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ColourScale, ColourNumber) {
  const ScaleCase& c = GetParam();
  plk::test::FreshProcessRecord fresh;
  G_PLAKOR* g = plk::jqqlev(0, 3, "setzpa");
  g->nca = 1, g->nce = 254, g->ncmin = 0, g->ncmax = 255;
  g->ixlg[2] = c.log;
  g->ioptsc[2] = c.user;
  g->xminsc[2] = static_cast<real>(c.umin), g->xmaxsc[2] = static_cast<real>(c.umax);
  plk::setzpa(g, static_cast<real>(c.za), static_cast<real>(c.ze));
  EXPECT_LE(g->zmin, g->zmax);
  EXPECT_EQ(plk::jqqclr(g, static_cast<real>(c.z)), c.colour);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColourScale, ::testing::ValuesIn(kCases), plk::test::NamedBy<&ScaleCase::what>());

// Whole exponents: the limits with "1" in their rule move outward by one when already whole.
TEST(ColourScaleExponents, WholeLimits) {
  plk::test::FreshProcessRecord fresh;
  G_PLAKOR* g = plk::jqqlev(0, 3, "newzsc");
  struct {
    double a, e;
    int mode;
    double na, ne;
  } cases[] = {
      {-2, 3, 2, -3, 4},   {2, -2, 2, 3, -3},  {-1.5, 2.5, 2, -2, 3}, {0.3, 2.7, 1, 0, 2.7},
      {2, 5, 2, 2, 6},     {-2, -5, 2, -2, -6}, {1.2, 1.2, 0, 1.2, 1.2},
  };
  for (const auto& c : cases) {
    real a = static_cast<real>(c.a), e = static_cast<real>(c.e), o = 99;
    plk::newzsc(g, &a, &e, &o, c.mode);
    EXPECT_EQ(a, static_cast<real>(c.na)) << c.a << " " << c.e;
    EXPECT_EQ(e, static_cast<real>(c.ne)) << c.a << " " << c.e;
    EXPECT_EQ(o, c.mode == 0 ? 99 : a);
  }
}

}  // namespace
