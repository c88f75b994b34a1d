// Mesh surfaces read back from the GKSPAK trace: the strokes of surfce's line modes and bars,
// surmat's walked lines and surfun's steps (with nohide, so that every stroke arrives whole); the
// hidden lines behind a ridge, shlsur hiding a later curve behind the surface, and the checks.
#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "axes/axis_plot.hpp"
#include "support/hostile_plot.hpp"
#include "support/trace_segments.hpp"

namespace {

using plk::real;
using plk::test::TraceEvent;

real ramp(real x, real y) { return (x + y) / 4; }  // inside the Z range: nothing is clipped

class MeshSurfaces : public plk::test::AxisPlot {
 protected:
  void SetUp() override {
    AxisPlot::SetUp();
    ::axspos(400, 1800);
    ::axslen(1600, 1400);
  }
  // A box of 0..10 on every axis seen from the eye, drawing in colour 77; a plot after the
  // first one of a test starts anew.
  void open(real ex, real ey, real ez) {
    if (ended_) {
      quiet_ = std::make_unique<plk::test::CaptureStdout>();
      ::filmod("DELETE");  // the trace reads plakor.met
      ::plkini();
      ::axspos(400, 1800);
      ::axslen(1600, 1400);
      ended_ = false;
    }
    ::view3d(ex, ey, ez, "ABS");
    ::nograf();
    ::graf3d(0, 10, 0, 2, 0, 10, 0, 2, 0, 10, 0, 2);
    ::setclr(77);
  }
  struct Pen {
    int moves = 0, draws = 0;
    double length = 0;
    std::vector<TraceEvent> events;
  };
  // The pen events in colour c.
  Pen pen(int c = 77) {
    Pen p;
    ended_ = true;
    bool on = false;
    double lx = 0, ly = 0;
    for (const TraceEvent& e : end_plot()) {
      if (e.kind == TraceEvent::kColour) on = e.colour == c;
      if (!on || (e.kind != TraceEvent::kMove && e.kind != TraceEvent::kDraw)) continue;
      p.events.push_back(e);
      if (e.kind == TraceEvent::kMove) ++p.moves;
      if (e.kind == TraceEvent::kDraw) {
        ++p.draws;
        p.length += std::hypot(e.x - lx, e.y - ly);
      }
      lx = e.x, ly = e.y;
    }
    return p;
  }
  bool ended_ = false;
};

// A 4 x 3 grid over the box.
struct Grid {
  real x[4] = {2, 4, 6, 8}, y[3] = {2, 5, 8}, z[12];  // bars stay inside the box
  explicit Grid(real bottom = 2) {
    for (int i = 0; i < 12; ++i) z[i] = static_cast<real>(2 + (i % 5));
    z[7] = bottom;
  }
};

// The line modes: XISO m lines of n points, YISO n lines of m points, BOTH the front row and
// column and two edges per further cell; bars: two strokes each, none for a value below the
// Z axis. From either side of the box the counts are the same.
TEST_F(MeshSurfaces, StrokesOfTheLineModesAndBars) {
  struct Case {
    const char* option;
    bool bars;
    real bottom;  // z of one grid point
    int moves, draws;
  } const cases[] = {
      {"XISO", false, 2, 3, 9},
      {"YISO", false, 2, 4, 8},
      {"BOTH", false, 2, 2 + 3 * 2, 3 + 2 + 2 * 3 * 2},
      {"BOTH", true, 2, 2 * 12, 9 * 12},
      {"BOTH", true, -1, 2 * 11, 9 * 11},
  };
  for (const real ex : {-20.0f, 25.0f})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.option) + (c.bars ? " bars" : "") + (ex < 0 ? " eye -x" : " eye +x"));
      open(ex, -20, 15);
      ::nohide();
      ::suropt(c.option);
      if (c.bars) ::polcrv("BARS");
      const Grid grid(c.bottom);
      ::surfce(grid.x, 4, grid.y, 3, grid.z);
      const Pen p = pen();
      EXPECT_EQ(p.moves, c.moves);
      EXPECT_EQ(p.draws, c.draws);
    }
}

// surmat's walked lines: every second grid line of six for -2 (indices 1, 3, 5, never 6), three
// lines per cell for 3, only lines of constant X when iypts is 0; with both counts 1 and hidden
// lines on, a plane seen from above shows each cell edge once (the drawn length is the length
// of the grid's edges).
TEST_F(MeshSurfaces, MatrixLinesAndTheirSubLines) {
  struct Case {
    const char* name;
    int n, m, ixpts, iypts;
    bool hidden;
    int moves, draws;  // -1: not counted
  } const cases[] = {
      {"every second X line", 6, 3, -2, 0, false, 3, 3 * 2},
      {"three X lines per cell", 3, 3, 3, 0, false, 2 * 3 + 1, 7 * 2},
      {"Y lines only", 3, 4, 0, 1, false, 4, 4 * 2},
      {"both, separate passes", 3, 4, 1, 1, false, 3 + 4, 3 * 3 + 4 * 2},
      {"both, one pass", 3, 4, 1, 1, true, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(-20, -25, 30);
    if (!c.hidden) ::nohide();
    std::vector<real> z(static_cast<std::size_t>(c.n) * c.m, 5);
    ::surmat(z.data(), c.n, c.m, c.ixpts, c.iypts);
    // The length of the grid's edges on the page.
    double edges = 0;
    for (int i = 0; i < c.n; ++i)
      for (int j = 0; j < c.m; ++j) {
        real px, py, qx, qy;
        const real x = static_cast<real>(10.0 * i / (c.n - 1)), y = static_cast<real>(10.0 * j / (c.m - 1));
        ::rel3pt(x, y, 5, &px, &py);
        if (i + 1 < c.n) {
          ::rel3pt(static_cast<real>(10.0 * (i + 1) / (c.n - 1)), y, 5, &qx, &qy);
          edges += std::hypot(qx - px, qy - py);
        }
        if (j + 1 < c.m) {
          ::rel3pt(x, static_cast<real>(10.0 * (j + 1) / (c.m - 1)), 5, &qx, &qy);
          edges += std::hypot(qx - px, qy - py);
        }
      }
    const Pen p = pen();
    if (c.moves >= 0) {
      EXPECT_EQ(p.moves, c.moves);
      EXPECT_EQ(p.draws, c.draws);
    }
    if (c.ixpts == 1 && c.iypts == 1) {
      EXPECT_NEAR(p.length, edges, 0.03 * edges);
    }
  }
}

// surfun walks from the eye's side by its steps: with a step of 3 over 0..10 the lines of
// constant X lie at 0, 3, 6, 9 from below and at 10, 7, 4, 1 from above, each through the Y
// values 0, 2.5, ..., 10 (two points per step of 5).
TEST_F(MeshSurfaces, FunctionLinesFollowTheSteps) {
  for (const real ex : {-20.0f, 25.0f}) {
    SCOPED_TRACE(ex);
    open(ex, -20, 15);
    ::nohide();
    ::surfun(ramp, 0, 3, 2, 5);
    std::vector<std::array<real, 2>> starts;
    for (const real x : {0.0f, 3.0f, 6.0f, 9.0f}) {
      const real xs = ex < 0 ? x : 10 - x;
      real px, py;
      ::rel3pt(xs, 0, ramp(xs, 0), &px, &py);
      starts.push_back({px, py});
    }
    const Pen p = pen();
    EXPECT_EQ(p.moves, 4);
    EXPECT_EQ(p.draws, 4 * 4);
    int k = 0;
    for (const TraceEvent& e : p.events) {
      if (e.kind != TraceEvent::kMove || k >= 4) continue;
      EXPECT_NEAR(e.x, starts[k][0], 1) << k;
      EXPECT_NEAR(e.y, starts[k][1], 1) << k;
      ++k;
    }
  }
}

// A ridge along the front hides the low lines behind it; after shlsur a line drawn later behind
// the surface is hidden too, without it the line is drawn whole.
TEST_F(MeshSurfaces, HiddenLinesBehindARidge) {
  real x[5], y[5], z[25];
  for (int i = 0; i < 5; ++i) x[i] = y[i] = static_cast<real>(2.5 * i);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) z[i * 5 + j] = j == 0 ? 10 : 0;  // high at the front (y = 0)
  double hidden = 0, whole = 0;
  for (const bool hide : {true, false}) {
    open(5, -30, 6);
    if (!hide) ::nohide();
    ::surfce(x, 5, y, 5, z);
    (hide ? hidden : whole) = pen().length;
  }
  EXPECT_LT(hidden, 0.8 * whole) << hidden << " " << whole;
  EXPECT_GT(hidden, 0.2 * whole) << hidden << " " << whole;
  double line[2] = {};
  for (const bool keep : {true, false}) {
    open(5, -30, 6);
    if (keep) ::shlsur();
    ::surfce(x, 5, y, 5, z);
    ::setclr(90);
    // Low and far behind the ridge: user (2, 9, 1) to (8, 9, 1), in box units of the 2-unit box.
    ::strt3d(-0.6f, 0.8f, -0.8f);
    ::conn3d(0.6f, 0.8f, -0.8f);
    line[keep ? 0 : 1] = pen(90).length;
  }
  EXPECT_LT(line[0], 0.05 * line[1]) << line[0] << " " << line[1];
  EXPECT_GT(line[1], 50);
}

class MeshSurfaceChecks : public plk::test::PlotTest {};

// The argument checks: each its warning, nothing drawn; counts of 0 return silently.
TEST_F(MeshSurfaceChecks, RefusedAndSilentCalls) {
  plk::test::Watchdog dog(60);
  const real x[3] = {0, 5, 10}, z[9] = {};
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* warning;
  } const cases[] = {
      {"surfce n 1", [&] { ::surfce(x, 1, x, 3, z); }, "Incorrect parameter"},
      {"surmat m 1", [&] { ::surmat(z, 3, 1, 1, 1); }, "Incorrect parameter"},
      {"surfun zero step", [&] { ::surfun(ramp, 1, 0, 1, 1); }, "Incorrect parameter"},
      {"surfun NaN step", [&] { ::surfun(ramp, 1, std::nanf(""), 1, 1); }, "Incorrect parameter"},
      {"surfun negative count", [&] { ::surfun(ramp, -1, 1, 1, 1); }, "Incorrect parameter"},
      {"surfun tiny step", [&] { ::surfun(ramp, 1, 1e-30f, 1, 1); }, "Incorrect parameter"},
      {"surmat huge counts", [&] { ::surmat(z, 3, 3, 1000000, 1000000); }, "Incorrect parameter"},
      {"surmat no counts", [&] { ::surmat(z, 3, 3, 0, 0); }, ""},
      {"surfun no counts", [&] { ::surfun(ramp, 0, 1, 0, 1); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const plk::test::HostileResult r =
        plk::test::hostile_plot(c.call, [] { ::graf3d(0, 10, 0, 2, 0, 10, 0, 2, 0, 10, 0, 2); });
    if (*c.warning) {
      ASSERT_EQ(r.warnings.size(), 1u);
      EXPECT_NE(r.warnings[0].find(c.warning), std::string::npos) << r.warnings[0];
    } else {
      EXPECT_TRUE(r.warnings.empty());
    }
    EXPECT_EQ(r.vectors, 0);
  }
  const plk::test::HostileResult r =
      plk::test::hostile_plot([&] { ::surfce(x, 3, x, 3, z); }, [] { ::graf(0, 1, 0, 1, 0, 1, 0, 1); });
  ASSERT_FALSE(r.warnings.empty());
  EXPECT_NE(r.warnings.back().find("Incorrect level"), std::string::npos) << r.warnings.back();
}

}  // namespace
