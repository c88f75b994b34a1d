// The two-dimensional user transformation: the composition order of shifts, scalings and
// rotations, trfres and the start of a plot, the page origin of the rotation centre, and that
// the pen path applies it to lines and to the lines of software fills.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "generated/bodies.hpp"
#include "pen/areas.hpp"
#include "support/gkspak_plot.hpp"

namespace {

using plk::real;
using plk::test::TraceEvent;

class UserTransformation : public plk::test::GkspakPlotTest {};

enum Op { kShift, kScale, kRotate, kReset, kBottom };
struct Step {
  Op op;
  double a, b, c;
};

TEST_F(UserTransformation, ComposesInCallOrder) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    double line[4];  // drawn with line() (page Y as the interface takes it)
    double moved[4];  // where it lands, plot units from the top
  };
  const Case cases[] = {
      {"shift then scale", {{kShift, 10, 0, 0}, {kScale, 2, 1, 0}}, {100, 500, 200, 500}, {220, 500, 420, 500}},
      {"scale then shift", {{kScale, 2, 1, 0}, {kShift, 10, 0, 0}}, {100, 500, 200, 500}, {210, 500, 410, 500}},
      {"scale about the page origin", {{kScale, 1, 0.5, 0}}, {100, 600, 100, 1000}, {100, 300, 100, 500}},
      {"reset", {{kShift, 100, 100, 0}, {kReset, 0, 0, 0}, {kShift, 5, 5, 0}}, {100, 500, 200, 500}, {105, 505, 205, 505}},
      {"reset alone", {{kShift, 100, 100, 0}, {kReset, 0, 0, 0}}, {100, 500, 200, 500}, {100, 500, 200, 500}},
      {"rotation: counter-clockwise on the page", {{kRotate, 90, 1000, 1000}}, {1000, 1000, 1100, 1000}, {1000, 1000, 1000, 900}},
      {"rotation, then shift", {{kRotate, 180, 1000, 1000}, {kShift, 0, 50, 0}}, {1000, 1000, 1100, 1000}, {1000, 1050, 900, 1050}},
      // With the page origin at the bottom the centre and the line's Y are page Y from below.
      {"rotation, origin at the bottom", {{kBottom, 0, 0, 0}, {kRotate, 90, 1000, 1099}}, {1000, 1099, 1100, 1099}, {1000, 1000, 1000, 900}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!g) {
      std::remove("plakor.met");
      quiet_ = std::make_unique<plk::test::CaptureStdout>();
      ::plkini();
      g = plk::qqgglb();
    }
    EXPECT_EQ(g->ibtrf, 0);  // every plot starts without the transformation
    for (const Step& s : c.steps) {
      switch (s.op) {
        case kShift: plk::call::trfshf(g, static_cast<int>(s.a), static_cast<int>(s.b)); break;
        case kScale: plk::call::trfscl(g, static_cast<real>(s.a), static_cast<real>(s.b)); break;
        case kRotate: plk::call::trfrot(g, static_cast<real>(s.a), static_cast<int>(s.b), static_cast<int>(s.c)); break;
        case kReset: plk::call::trfres(g); break;
        case kBottom: g->ipgorg = 1; break;
      }
    }
    plk::call::line(g, static_cast<int>(c.line[0]), static_cast<int>(c.line[1]), static_cast<int>(c.line[2]),
                    static_cast<int>(c.line[3]));
    const std::vector<TraceEvent> ev = end_plot_pen();
    g = nullptr;
    ASSERT_EQ(ev.size(), 2u) << printed_;
    EXPECT_NEAR(ev[0].x, c.moved[0], 0.6);
    EXPECT_NEAR(ev[0].y, c.moved[1], 0.6);
    EXPECT_NEAR(ev[1].x, c.moved[2], 0.6);
    EXPECT_NEAR(ev[1].y, c.moved[3], 0.6);
  }
  // The fixture's TearDown ends no plot.
  quiet_ = std::make_unique<plk::test::CaptureStdout>();
  ::plkini();
  g = plk::qqgglb();
}

// A fill under the transformation is drawn as lines (no device fill), which it moves with them.
TEST_F(UserTransformation, MovesTheLinesOfAFill) {
  plk::call::shdpat(g, 16);
  plk::call::trfshf(g, 1000, 0);
  real x[4] = {100, 300, 300, 100}, y[4] = {500, 500, 700, 700};
  plk::dareaf(g, x, y, 4);
  const std::vector<TraceEvent> ev = end_plot_pen();
  ASSERT_GT(ev.size(), 4u);
  for (const TraceEvent& e : ev) {
    EXPECT_GE(e.x, 1099.4);
    EXPECT_LE(e.x, 1300.6);
    EXPECT_GE(e.y, 499.4);
    EXPECT_LE(e.y, 700.6);
  }
}

}  // namespace
