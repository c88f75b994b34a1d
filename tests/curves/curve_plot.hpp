// The GKSPAK fixture of the curve and legend tests: a linear axis system 0..10 x 0..10 of
// 1000 x 1000 plot units without axes, so that the trace holds what the curves draw; expected
// paths are given in user coordinates and converted by the axis system's transform.
#pragma once
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "axes/axis_plot.hpp"
#include "axes/transform.hpp"
#include "generated/bodies.hpp"

namespace plk::test {

// A move ('M') or draw ('D') to a user point.
struct Step {
  char kind;
  double x, y;
};

class CurvePlot : public AxisPlot {
 protected:
  void SetUp() override {
    AxisPlot::SetUp();
    place();
  }
  void place() {
    g->nxl = 1000, g->nyl = 1000, g->nxa = 500, g->nya = 1500;
    g->inogr = 1;
  }
  // A new plot when the last one was ended; the plot of SetUp is used as it is.
  void restart_plot() {
    if (g->nlev > 0) return;
    std::remove("plakor.met");  // else the next plot would go to a versioned name
    quiet_ = std::make_unique<CaptureStdout>();
    ::plkini();
    g = qqgglb();
    place();
  }
  void open(real xa = 0, real xe = 10, real ya = 0, real ye = 10) {
    call::graf(g, xa, xe, xa, (xe - xa) / 5, ya, ye, ya, (ye - ya) / 5);
    ASSERT_EQ(g->nlev, 2);
  }
  // The user points as trace events in plot units of the page.
  std::vector<TraceEvent> expect(const std::vector<Step>& steps) {
    std::vector<TraceEvent> out;
    for (const Step& s : steps) {
      real px, py;
      qqrel2(g, static_cast<real>(s.x), static_cast<real>(s.y), &px, &py);
      TraceEvent e{s.kind == 'M' ? TraceEvent::kMove : TraceEvent::kDraw};
      e.x = px + g->nx0;
      e.y = py + g->ny0;
      out.push_back(e);
    }
    return out;
  }
  // Ends the axis system and the plot: the pen events.
  std::vector<TraceEvent> pen() {
    call::endgrf(g);
    return end_plot_pen();
  }
  static bool same_path(const std::vector<TraceEvent>& a, const std::vector<TraceEvent>& b, double tol = 1.0) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].kind != b[i].kind || std::fabs(a[i].x - b[i].x) > tol || std::fabs(a[i].y - b[i].y) > tol) return false;
    return true;
  }
  static int count(const std::vector<TraceEvent>& ev, TraceEvent::Kind kind) {
    int n = 0;
    for (const TraceEvent& e : ev) n += e.kind == kind;
    return n;
  }
};

}  // namespace plk::test
