// Label steps that give more ticks than an axis has plot units: the axis systems, the separate
// axes and the colour bar thin them to a step whose labels stand apart (a warning says which), and
// limits that are no finite numbers are refused. Every such call writes a small file.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/hostile_plot.hpp"

namespace {

using plk::real;
using plk::test::HostileResult;
using plk::test::Watchdog;

class AxisSteps : public plk::test::PlotTest {};

std::string thinned(const char* routine, const char* shown) {
  return std::string("<<<< Warning 2: Incorrect parameter in ") + routine + "!   (step 1e-30 shown as " + shown + ")";
}

TEST_F(AxisSteps, StepsFinerThanTheAxisAreThinnedAndEndlessLimitsRefused) {
  const real tiny = static_cast<real>(1e-30), inf = std::numeric_limits<real>::infinity();
  const real nan = std::numeric_limits<real>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<void()> draw;
    std::vector<std::string> warnings;
    std::vector<real> steps;  // the steps the axis system keeps (X, Y, Z), when it stands
  } const cases[] = {
      {"graf", [=] { graf(0, 10, 0, tiny, 0, 10, 0, tiny); }, {thinned("graf", "1"), thinned("graf", "1")}, {1, 1}},
      // A tick per label step and plot unit is the most an axis can show: that step is kept.
      {"graf, a step as fine as the axis",
       [=] { axslen(1500, 1000), ticks(1, "X"), labels("NONE", "X"), graf(0, 1499, 0, 1, 0, 10, 0, 1); }, {}, {1, 1}},
      // Dates labelled by months stand a month apart, whatever the step of one day says.
      {"graf, dates by months",
       [] {
         static const real days[2] = {40, 440};
         axslen(1100, 620), basdat(1, 1, 2026), labels("DATE", "X"), ticks(3, "X"), setscl(days, 2, "X");
         graf(0, 0, 0, 0, 0, 10, 0, 2);
       },
       {}, {1, 2}},
      {"graf, a logarithmic axis", [=] { scale("LOG", "X"), graf(0, 12, 0, tiny, 0, 10, 0, 2); },
       {thinned("graf", "1")}, {1, 2}},
      {"graf, an endless limit", [=] { graf(0, inf, 0, 1, 0, 10, 0, 2); },
       {"<<<< Warning 2: Incorrect parameter in graf!   (inf)"}, {}},
      {"graf, a step of no number", [=] { graf(0, 10, 0, nan, 0, 10, 0, 2); },
       {"<<<< Warning 2: Incorrect parameter in graf!   (nan)"}, {}},
      {"graf3d, every axis", [=] { graf3d(-3, 3, -3, tiny, -3, 3, -3, tiny, -1, 1, -1, tiny); },
       {thinned("graf3d", "0.5"), thinned("graf3d", "0.5"), thinned("graf3d", "0.2")}, {0.5f, 0.5f, 0.2f}},
      {"graf3d, labels along the box edges",
       [=] { labl3d("HORI"), graf3d(-3, 3, -3, tiny, -3, 3, -3, 1, -1, 1, -1, 0.5f); },
       {thinned("graf3d", "0.5")}, {0.5f, 1, 0.5f}},
      {"graf3d, an endless limit", [=] { graf3d(-3, 3, -3, 1, -3, 3, -3, 1, -1, -inf, -1, 0.5f); },
       {"<<<< Warning 2: Incorrect parameter in graf3d!   (-inf)"}, {}},
      {"a separate axis", [=] { xaxis(0, 10, 0, tiny, 1500, "X", 0, 300, 1500); }, {thinned("xaxis", "1")}, {}},
      {"a colour bar", [=] { zaxis(0, 10, 0, tiny, 1500, "Z", 0, 0, 300, 1800); }, {thinned("zaxis", "1")}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Watchdog dog(120);
    std::vector<real> kept;
    const HostileResult r = plk::test::hostile_plot([&] {
      c.draw();
      const G_PLAKOR* g = plk::qqgglb();
      if (g->nlev == 2) kept = {g->xstep, g->ystep};
      if (g->nlev == 3) kept = {g->xstp3d, g->ystp3d, g->zstp3d};
    });
    EXPECT_EQ(r.warnings, c.warnings);
    ASSERT_EQ(kept.size(), c.steps.size());
    for (std::size_t k = 0; k < kept.size(); ++k) EXPECT_NEAR(kept[k], c.steps[k], 1e-6 * c.steps[k]) << k;
    EXPECT_LT(r.bytes, 250000);  // a tick per plot unit of the fine axis, both sides
  }
}

}  // namespace
