// Calls a careless or hostile caller makes of the three-dimensional axis system: first labels far
// off the axes, eyes at infinity or not numbers, view angles at their limits, boxes of extreme
// lengths, lines to points far outside the box in every clipping mode, an object matrix that
// blows points up, and grids denser than the plot units. Each call ends (a watchdog turns a hang
// into a failure), its file stays small, its warnings are the few it should give, and the
// sanitizers see no overflowed conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/hostile_plot.hpp"

namespace {

using plk::real;
using plk::test::HostileResult;
using plk::test::Watchdog;

class Hostile3D : public plk::test::PlotTest {
 protected:
  using Result = HostileResult;
  // One SVG plot with the axis rectangle of the tests: draw() inside it.
  static Result plot(const std::function<void()>& draw) {
    return plk::test::hostile_plot(draw, [] {
      axspos(400, 1800);
      axslen(1600, 1400);
    });
  }
};

// A system of 0 .. 10 on every axis, its box and a line across the box and far beyond it.
void system_and_line(real far) {
  graf3d(0, 10, 0, 2, 0, 10, 0, 2, 0, 10, 0, 2);
  box3d();
  strt3d(-far, -far, -far);
  conn3d(0, 0, 0);
  conn3d(far, -far, far);
  conn3d(0.5f, 0.5f, 0.5f);
}

TEST_F(Hostile3D, DrawingsStayBoundedAndWarnOnce) {
  constexpr long long kMaxBytes = 10000000;
  const real inf = std::numeric_limits<real>::infinity(), nan = std::numeric_limits<real>::quiet_NaN();
  const real huge = static_cast<real>(1e30);
  const std::string w12 = "<<<< Warning 12: Startlabel out of scaling in graf3d!";
  const std::string w33 = "<<<< Warning 33: Incorrect viewpoint in graf3d!";
  struct Case {
    const char* what;
    std::function<void()> draw;
    std::vector<std::string> warnings;
    bool draws = true;  // whether anything lies on the page
    long long max_bytes = kMaxBytes;
  };
  // grid3d draws each face as the two-dimensional grid does, at most 100000 lines per axis.
  constexpr long long kGridBytes = 4 * kMaxBytes;
  auto far_labels = [](const char* mode) {
    return [mode] {
      labl3d(mode);
      const real f = static_cast<real>(-1e38);
      graf3d(0, 10, f, 2, 0, 10, f, 2, 0, 10, f, 2);
    };
  };
  const std::vector<Case> cases = {
      {"first labels at -1e38, STAN", far_labels("STAN"), {w12, w12, w12}},
      {"first labels at -1e38, HORI", far_labels("HORI"), {w12, w12, w12}},
      {"first labels at -1e38, OTHE", far_labels("OTHE"), {w12, w12, w12}},
      {"an eye at 1e30",
       [=] {
         view3d(huge, huge, huge, "ABS");
         system_and_line(10);
       },
       {}},
      {"an infinite eye",
       [=] {
         view3d(inf, -inf, inf, "ABS");
         system_and_line(10);
       },
       {w33}},
      {"an eye of no numbers",
       [=] {
         view3d(nan, nan, nan, "ANGL");
         system_and_line(10);
       },
       {w33}},
      {"a focus at 1e30: the eye looks away from the box",
       [=] {
         vfoc3d(huge, 0, 0, "ABS");
         system_and_line(10);
       },
       {},
       false},
      {"a view angle of 179.999 degrees",
       [] {
         vang3d(179.999f);
         system_and_line(10);
       },
       {}},
      {"a view angle of 1e-6 degrees",
       [] {
         vang3d(1e-6f);
         system_and_line(10);
       },
       {}},
      {"a parallel projection scaled by 1e30: the box far beyond the page",
       [=] {
         proj3d("ORTH");
         vscl3d(huge);
         system_and_line(10);
       },
       {},
       false},
      {"a box of 1e30", [=] { axis3d(huge, huge, huge), system_and_line(huge); }, {}},
      // The eye of a box this small is nearer than a millionth above the centre: the view looks
      // straight down, and the box falls beside the page.
      {"a box of 1e-30", [] { axis3d(1e-30f, 1e-30f, 1e-30f), system_and_line(1); }, {}, false},
      {"a box of 1e-5", [] { axis3d(1e-5f, 1e-5f, 1e-5f), system_and_line(1); }, {}},
      {"box clipping, a line to 1e30", [=] { system_and_line(huge); }, {}},
      {"view clipping, a line to 1e30",
       [=] {
         clip3d("EYE");
         system_and_line(huge);
       },
       {}},
      {"no clipping, a line to 1e30",
       [=] {
         clip3d("NONE");
         system_and_line(huge);
       },
       {}},
      {"no clipping, a line to infinity",
       [=] {
         clip3d("NONE");
         system_and_line(inf);
       },
       {}},
      {"an object matrix scaled by 1e30",
       [=] {
         graf3d(0, 10, 0, 2, 0, 10, 0, 2, 0, 10, 0, 2);
         tr3scl(huge, huge, huge);
         strt3d(0.1f, 0.2f, 0.3f);
         conn3d(-0.1f, 0.3f, 0.2f);
         clip3d("NONE");
         strt3d(0.1f, 0.2f, 0.3f);
         conn3d(-0.1f, 0.3f, 0.2f);
       },
       {}},
      {"grid3d(100000, 100000)",
       [] {
         graf3d(0, 10, 0, 2, 0, 10, 0, 2, 0, 10, 0, 2);
         grid3d(100000, 100000, "ALL");
       },
       {},
       true,
       kGridBytes},
      {"grid3d(INT_MAX, INT_MAX)",
       [] {
         graf3d(0, 10, 0, 2, 0, 10, 0, 2, 0, 10, 0, 2);
         grid3d(std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), "ALL");
       },
       {},
       true,
       kGridBytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Watchdog dog(120);
    const Result r = plot(c.draw);
    EXPECT_EQ(r.warnings, c.warnings);
    EXPECT_GT(r.bytes, 0);
    EXPECT_LT(r.bytes, c.max_bytes);
    if (c.draws)
      EXPECT_GT(r.vectors, 0);  // what can be drawn still is
    else
      EXPECT_EQ(r.vectors, 0);
  }
}

}  // namespace
