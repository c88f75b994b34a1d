// Polar systems and Smith charts, read back from the GKSPAK metafile: the diameters, the circle,
// the angle ticks and the chart's resistance and reactance ticks where the stated geometry puts
// them, the frame circles, and the refused systems.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <complex>
#include <vector>

#include "axes/axis_plot.hpp"
#include "axes/transform.hpp"

namespace {

using plk::real;
using plk::test::TraceEvent;

class PolarAxes : public plk::test::AxisPlot {
 protected:
  // A new plot after end_plot, into a new metafile.
  void restart() {
    std::remove("plakor.met");
    quiet_ = std::make_unique<plk::test::CaptureStdout>();
    ::plkini();
    g = plk::qqgglb();
  }
  // A 1500 x 1000 box whose lower left corner is (600, 1500): the pole at (1350, 1000), D = 1000.
  void box() {
    ::axspos(600, 1500);
    ::axslen(1500, 1000);
  }
  // Plot points drawn at distance r (within tol) of (cx, cy).
  static int on_circle(const std::vector<TraceEvent>& ev, double cx, double cy, double r, double tol) {
    int n = 0;
    for (const TraceEvent& e : ev)
      if (e.kind == TraceEvent::kDraw && std::fabs(std::hypot(e.x - cx, e.y - cy) - r) < tol) ++n;
    return n;
  }
  // A segment from a to b (either direction) among the pen events.
  static bool segment(const std::vector<TraceEvent>& ev, double ax, double ay, double bx, double by, double tol) {
    for (std::size_t i = 1; i < ev.size(); ++i) {
      if (ev[i].kind != TraceEvent::kDraw) continue;
      const TraceEvent& p = ev[i - 1];
      const TraceEvent& q = ev[i];
      auto near = [tol](const TraceEvent& e, double x, double y) {
        return std::fabs(e.x - x) < tol && std::fabs(e.y - y) < tol;
      };
      if ((near(p, ax, ay) && near(q, bx, by)) || (near(p, bx, by) && near(q, ax, ay))) return true;
    }
    return false;
  }
};

TEST_F(PolarAxes, GrafpPlacesDiametersCircleAndTicks) {
  box();
  ::ticks(1, "XY");
  ::grafp(10, 0, 2, 0, 30);
  EXPECT_EQ(g->nlev, 2);
  EXPECT_EQ(g->igraf, 1);
  EXPECT_EQ(g->nxl, 1500);
  EXPECT_EQ(g->nyl, 1000);
  EXPECT_EQ(g->nxaorg, 1350);
  EXPECT_EQ(g->nyaorg, 1000);
  EXPECT_NEAR(g->xdelta, 999.0 / 20, 1e-4);
  const int tick = std::abs(g->ntic2);
  const int r = 500;
  const auto ev = end_plot_pen();
  // The horizontal diameter from the square's left edge, the vertical one from its lower edge.
  EXPECT_TRUE(segment(ev, 850, 1000, 1849, 1000, 1.5)) << plk::test::describe(ev);
  EXPECT_TRUE(segment(ev, 1350, 1500, 1350, 501, 1.5));
  EXPECT_GT(on_circle(ev, 1350, 1000, r, 1.5), 50);  // the angle axis circle
  // Angle ticks every 30 degrees from the circle outwards, anticlockwise from the right.
  for (int deg = 0; deg < 360; deg += 30) {
    const double w = deg * M_PI / 180;
    const double x1 = std::trunc(1350 + std::cos(w) * r + 0.5), y1 = std::trunc(1000 - std::sin(w) * r + 0.5);
    const double x2 = std::trunc(1350 + std::cos(w) * (r + tick) + 0.5),
                 y2 = std::trunc(1000 - std::sin(w) * (r + tick) + 0.5);
    EXPECT_TRUE(segment(ev, x1, y1, x2, y2, 1.5)) << deg;
  }
}

// The start position and the direction of the angles: TOP and CLOC put 0 above the pole and 90
// to its right, for the ticks as for curves.
TEST_F(PolarAxes, PolmodTurnsTheAngleAxis) {
  box();
  ::ticks(1, "XY");
  ::polmod("TOP", "CLOC");
  ::polar(10, 0, 2, 0, 90);
  const int tick = std::abs(g->ntic2);
  real px, py;
  plk::qqrel2(g, 10, 90 * g->fpi, &px, &py);
  EXPECT_NEAR(px, 1350 + 499.5, 0.01);
  EXPECT_NEAR(py, 1000, 0.01);
  const auto ev = end_plot_pen();
  EXPECT_TRUE(segment(ev, 1350, 500, 1350, 500 - tick, 1.5));    // 0 on top
  EXPECT_TRUE(segment(ev, 1850, 1000, 1850 + tick, 1000, 1.5));  // 90 on the right
}

// Frame circles: thickness 1 beside the axis circle adds none, thickness 3 three of radius
// r, r + 1, r + 2; without the axis line one frame circle stands alone.
TEST_F(PolarAxes, FrameCircles) {
  struct Case {
    int frame;
    bool line;
    int circles;  // circles of radius 500 .. 502 with points drawn on them
    int outer;    // rings 501 and 502
  };
  const Case cases[] = {{1, true, 1, 0}, {3, true, 1, 2}, {1, false, 1, 0}, {0, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    if (&c != cases) restart();
    box();
    ::frame(c.frame);
    ::ticks(0, "XY");
    ::labels("NONE", "XY");
    if (!c.line) ::noline("Y");
    ::grafp(10, 0, 2, 0, 30);
    const auto ev = end_plot_pen();
    EXPECT_EQ(on_circle(ev, 1350, 1000, 500, 0.3) > 50, c.circles > 0);
    int outer = 0;
    for (int k : {501, 502}) outer += on_circle(ev, 1350, 1000, k, 0.3) > 50;
    EXPECT_EQ(outer, c.outer);
  }
}

TEST_F(PolarAxes, RefusedSystems) {
  box();
  ::axsscl("LOG", "X");
  plk::test::CaptureStdout out;
  ::grafp(10, 0, 2, 0, 30);
  EXPECT_EQ(g->nlev, 1);
  ::grafr(nullptr, 0, nullptr, 0);
  EXPECT_EQ(g->nlev, 1);
  ::axsscl("LIN", "X");
  const real bad[] = {0, -1};
  ::grafr(bad, 2, nullptr, 0);
  EXPECT_EQ(g->nlev, 1);
  ::grafp(10, 0, 0, 0, 30);  // no radius step
  EXPECT_EQ(g->nlev, 1);
  const std::string text = out.text();
  EXPECT_NE(text.find("Polar axis systems must have linear scaling"), std::string::npos) << text;
  EXPECT_NE(text.find("Axis systems must have linear scaling"), std::string::npos) << text;
  EXPECT_NE(text.find("Warning 2"), std::string::npos) << text;
}

// A Smith chart: resistance ticks at Gamma = (r - 1) / (r + 1) on the diameter, reactance ticks
// at the angle of Gamma(i x) on the outer circle, the admittance chart mirrored; the angles are
// computed with std::complex.
TEST_F(PolarAxes, SmithChartTicks) {
  const real res[] = {0, 0.5, 1, 2};
  const real react[] = {0.5, 1, 2, -1};
  for (int admittance : {0, 1}) {
    SCOPED_TRACE(admittance);
    if (admittance) restart();
    box();
    ::ticks(1, "XY");
    if (admittance) ::axstyp("ADMI");
    ::grafr(res, 4, react, 4);
    ASSERT_EQ(g->nlev, 2);
    EXPECT_EQ(g->igraf, 4);
    EXPECT_EQ(g->nxl, 1500);
    EXPECT_EQ(g->nyl, 1000);
    const int tick = std::abs(g->ntic2);
    const auto ev = end_plot_pen();
    const double c = 1350, half = 499.5;  // the chart's centre and (D - 1) / 2
    for (real v : res) {
      std::complex<double> z(v, 0);
      if (admittance) z = v == 0 ? std::complex<double>(1e30, 0) : 1.0 / z;
      const double gx = ((z - 1.0) / (z + 1.0)).real();
      const double x = std::trunc(850 + (gx + 1) * half + 0.5);
      EXPECT_TRUE(segment(ev, x, 1000, x, 1000 + tick, 1.5)) << v;
    }
    for (real v : react) {
      std::complex<double> z(0, v);
      if (admittance) z = 1.0 / z;
      const double phi = std::arg((z - 1.0) / (z + 1.0));
      const double x1 = std::trunc(c + std::cos(phi) * 500 + 0.5), y1 = std::trunc(1000 - std::sin(phi) * 500 + 0.5);
      const double x2 = std::trunc(c + std::cos(phi) * (500 + tick) + 0.5),
                   y2 = std::trunc(1000 - std::sin(phi) * (500 + tick) + 0.5);
      EXPECT_TRUE(segment(ev, x1, y1, x2, y2, 1.5)) << v;
    }
  }
}

}  // namespace
