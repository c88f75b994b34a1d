// Geometry of the map pen and the copy list of windows beyond the globe.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "maps/map_copies.hpp"
#include "maps/map_segments.hpp"
#include "support/record.hpp"

namespace plk {
namespace {

using Record = test::OwnRecord;

// The limit is xazird, here 1, and a value equal to it is inside. The result is 0 with both ends
// kept, 1 when the end outside was moved to the limit, as 1.5 becomes 1, and -1 when both lie
// outside, with the values left alone.
TEST(MapGeometry, RadialClipping) {
  Record r;
  r.g->xazird = 1;
  const struct {
    real c1, c2;
    int result;
    real o1, o2;
  } cases[] = {
      {0.5, 0.9, 0, 0.5, 0.9}, {1, 1, 0, 1, 1},     {0.5, 1.5, 1, 0.5, 1},
      {1.5, 0.2, 1, 1, 0.2},   {1.2, 3, -1, 1.2, 3},
  };
  for (const auto& c : cases) {
    // aziclp changes its arguments in place, so it works on copies of the table values.
    real a = c.c1, b = c.c2;
    EXPECT_EQ(aziclp(r.g, &a, &b), c.result) << c.c1 << " " << c.c2;
    EXPECT_EQ(a, c.o1);
    EXPECT_EQ(b, c.o2);
  }
}

// The count is the straight distance in whole degrees: 3 and 4 give 5. NaN and 1e30 have no valid
// conversion to int, so they need results of their own, 0 and the cap of 1000000.
TEST(MapGeometry, InterpolationSteps) {
  EXPECT_EQ(interpolation_steps(0, 0, static_cast<real>(0.9), 0), 0);  // under a degree: one segment
  EXPECT_EQ(interpolation_steps(0, 0, 3, 4), 5);
  EXPECT_EQ(interpolation_steps(10, 10, -20, 10), 30);
  EXPECT_EQ(interpolation_steps(0, 0, std::numeric_limits<real>::quiet_NaN(), 0), 0);
  EXPECT_EQ(interpolation_steps(0, 0, static_cast<real>(1e30), 0), 1000000);
}

TEST(MapGeometry, GreatCircleShortSegments) {
  Record r;
  // Under 0.03 radian there are no intermediate points.
  const real deg = static_cast<real>(0.029 / r.g->fpi);
  EXPECT_EQ(great_circle(r.g, 0, 0, deg, 0).intermediates(), 0);
  EXPECT_EQ(great_circle(r.g, 0, 0, 0, 0).intermediates(), 0);
  // Just above the limit, m is 3: the two ends and one point halfway, at 0.0155 radian.
  const GreatCircle c = great_circle(r.g, 0, 0, static_cast<real>(0.031 / r.g->fpi), 0);
  EXPECT_EQ(c.m, 3);
  EXPECT_EQ(c.intermediates(), 1);
  real lon, lat;
  c.point(1, &lon, &lat);  // the middle of the equator segment
  EXPECT_NEAR(lon, 0.0155 / r.g->fpi, 1e-4);
  EXPECT_NEAR(lat, 0, 1e-6);
}

// Data longitudes move by shift, and latitudes become base + sign * lat: base -180 with sign -1
// takes -80 to -100, beyond the south pole. A copy is listed only if it can meet the window, so
// 200..500 gets the 360 shift without the unshifted data. The order is part of the check.
TEST(MapGeometry, CopiesOfWindowsBeyondTheGlobe) {
  Record r;
  G_PLAKOR* g = r.g;
  struct Copy {
    real shift, base, sign;
  };
  const struct {
    int code;
    real xa, xe, ya, ye;
    int below;
    std::vector<Copy> copies;
  } cases[] = {
      {0, -180, 180, -90, 90, 20, {{0, 0, 1}}},
      {0, -270, 90, -90, 90, 10, {{-360, 0, 1}, {0, 0, 1}}},
      {1, 100, 400, -80, 80, 10, {{360, 0, 1}, {0, 0, 1}}},
      {0, 200, 500, -90, 90, 10, {{360, 0, 1}}},
      {0, -540, 540, -90, 90, 10, {{-360, 0, 1}, {360, 0, 1}, {0, 0, 1}}},
      {0, -180, 180, -120, 60, 10, {{0, -180, -1}, {0, 0, 1}}},
      {0, -180, 180, -180, 180, 10, {{0, -180, -1}, {0, 180, -1}, {0, 0, 1}}},
      {0, -200, 180, 60, 120, 10, {{-360, 180, -1}, {-360, 0, 1}, {0, 180, -1}, {0, 0, 1}}},
      {11, -270, 90, -90, 90, 10, {{0, 0, 1}}},               // region files: cylindrical only
      {11, -270, 90, -90, 90, 20, {{-360, 0, 1}, {0, 0, 1}}},  // the others: elliptic too
      {21, -270, 90, 0, 80, 20, {{0, 0, 1}}},                  // conic maps: once
      {33, -180, 180, -90, 90, 20, {{0, 0, 1}}},
      {0, -180.05f, 180.05f, -90.05f, 90.05f, 10, {{0, 0, 1}}},  // within the tolerance: no copies
  };
  // One record serves all cases, so each sets the projection code and all four window limits.
  for (const auto& c : cases) {
    g->iprojt = c.code;
    g->xa = c.xa, g->xe = c.xe, g->ya = c.ya, g->ye = c.ye;
    // Only codes less than below get more than one copy: code 11 has one with 10 and two with 20.
    const MapCopies m = map_copies(g, c.below);
    SCOPED_TRACE(testing::Message() << "code " << c.code << " window " << c.xa << ".." << c.xe << " x " << c.ya
                                    << ".." << c.ye);
    // Stops here on a wrong count, since the loop would index past the expected list.
    ASSERT_EQ(m.n, static_cast<int>(c.copies.size()));
    for (int i = 0; i < m.n; ++i) {
      EXPECT_EQ(m.copy[i].shift, c.copies[i].shift) << i;
      EXPECT_EQ(m.copy[i].base, c.copies[i].base) << i;
      EXPECT_EQ(m.copy[i].sign, c.copies[i].sign) << i;
    }
  }
  g->iprojt = 11;
  g->xa = -270, g->xe = 90, g->ya = -90, g->ye = 90;
  // Code 11 gets both copies here, as with a bound of 20 above.
  EXPECT_EQ(qqshfmap(g).n, 2);
  EXPECT_TRUE(inside_map_window(g, -200, 0));
  // The longitude is tested as given: 100 is refused although 100 - 360 = -260 lies in the window,
  // so callers apply the shift of a copy first.
  EXPECT_FALSE(inside_map_window(g, 100, 0));
}

}  // namespace
}  // namespace plk
