// Polar systems and Smith charts, read back from the GKSPAK metafile: the diameters, the circle,
// the angle ticks and the chart's resistance and reactance ticks where the stated geometry puts
// them, the frame circles, and the refused systems.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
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

// Grids inside polar systems and Smith charts: every stroke after the axis system lies on one of
// the stated circles (each of them drawn) or is a radial line from the pole.
TEST_F(PolarAxes, GridsInsidePolarSystemsAndSmithCharts) {
  struct Circle {
    double cx, cy, r;
  };
  struct Case {
    const char* name;
    std::function<void()> system;
    std::function<void()> draw;
    std::vector<Circle> circles;
    int radial;             // lines from the pole (1350, 1000), 500 long, every 360 / radial degrees
    const char* warning;
  };
  const real res[] = {0, 0.5, 1, 2};
  const real react[] = {0.5, 1, 2, -1};
  const auto polar_system = [] { ::grafp(10, 0, 2, 0, 30); };
  const auto top_clockwise = [] {
    ::polmod("TOP", "CLOC");
    ::grafp(10, 0, 2, 0, 30);
  };
  const auto smith = [&] { ::grafr(res, 4, react, 4); };
  // The polar radius scale: 49.95 plot units per unit, each circle's radius rounded.
  const std::vector<Circle> rings = {{1350, 1000, 100}, {1350, 1000, 200}, {1350, 1000, 300}, {1350, 1000, 400},
                                     {1350, 1000, 500}};
  std::vector<Circle> half_rings;
  for (int i = 1; i <= 10; ++i) half_rings.push_back({1350, 1000, std::trunc(1350 + i * 49.95 + 0.5) - 1350});
  // The Smith chart: unit circle of radius 499.5 around (1349.5, 1000); a resistance r on the
  // circle around reflection (r / (1 + r), 0) of radius 1 / (1 + r), a reactance x on the circle
  // around (1, 1 / x) of radius 1 / |x| (page y downward).
  const auto resistance = [](double r) { return Circle{1349.5 + 499.5 * r / (1 + r), 1000, 499.5 / (1 + r)}; };
  const auto reactance = [](double x) { return Circle{1349.5 + 499.5, 1000 - 499.5 / x, 499.5 / std::fabs(x)}; };
  const std::vector<Case> cases = {
      {"grid(1, 1) in a polar system: circles per radius step, a line per angle label", polar_system,
       [] { ::grid(1, 1); }, rings, 12, ""},
      {"grid(2, 1): a circle between radius labels", polar_system, [] { ::grid(2, 1); }, half_rings, 12, ""},
      {"grdpol(1, 4): four radial lines", polar_system, [] { ::grdpol(1, 4); }, rings, 4, ""},
      {"grdpol with angle 0 on top, clockwise: the same circles", top_clockwise, [] { ::grdpol(1, 0); }, rings, 0,
       ""},
      {"grid in a Smith chart", smith, [] { ::grid(1, 1); }, {}, 0, "Routine does not work for GRAFR"},
      {"gridre of resistance 1", smith, [] { ::gridre(1, -60, 60, 400); }, {resistance(1)}, 0, ""},
      {"gridre of resistance 0: the unit circle", smith, [] { ::gridre(0, -60, 60, 400); }, {resistance(0)}, 0, ""},
      {"gridim of reactance 1", smith, [] { ::gridim(1, 0, 60, 400); }, {reactance(1)}, 0, ""},
      {"gridim of reactance -2", smith, [] { ::gridim(-2, 0, 60, 400); }, {reactance(-2)}, 0, ""},
      {"gridre with one point", smith, [] { ::gridre(1, -1, 1, 1); }, {}, 0, "Warning 2"},
      {"gridim with a negative real part", smith, [] { ::gridim(1, -1, 1, 10); }, {}, 0, "Warning 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != &cases.front()) restart();
    box();
    c.system();
    ASSERT_EQ(g->nlev, 2);
    ::setclr(77);
    c.draw();
    std::vector<TraceEvent> ev;
    bool on = false;
    for (const TraceEvent& e : end_plot()) {
      if (e.kind == TraceEvent::kColour && e.colour == 77) on = true;
      if (on && (e.kind == TraceEvent::kMove || e.kind == TraceEvent::kDraw)) ev.push_back(e);
    }
    std::vector<int> hits(c.circles.size(), 0);
    std::vector<double> angles;
    for (std::size_t i = 1; i < ev.size(); ++i) {
      if (ev[i].kind != TraceEvent::kDraw) continue;
      const TraceEvent& p = ev[i - 1];
      const TraceEvent& q = ev[i];
      if (std::hypot(p.x - 1350, p.y - 1000) < 1.5 && c.radial > 0) {
        EXPECT_NEAR(std::hypot(q.x - 1350, q.y - 1000), 500, 1.5);
        angles.push_back(std::atan2(1000 - q.y, q.x - 1350) * 180 / M_PI);
        continue;
      }
      bool found = false;
      for (std::size_t k = 0; k < c.circles.size() && !found; ++k) {
        const Circle& o = c.circles[k];
        if (std::fabs(std::hypot(p.x - o.cx, p.y - o.cy) - o.r) < 1.6 &&
            std::fabs(std::hypot(q.x - o.cx, q.y - o.cy) - o.r) < 1.6) {
          ++hits[k];
          found = true;
        }
      }
      EXPECT_TRUE(found) << p.x << " " << p.y << " - " << q.x << " " << q.y;
    }
    for (std::size_t k = 0; k < hits.size(); ++k) EXPECT_GT(hits[k], 20) << "circle " << k;
    ASSERT_EQ(static_cast<int>(angles.size()), c.radial);
    for (int j = 0; j < c.radial; ++j) {
      const double want = std::remainder((j + 1) * 360.0 / c.radial, 360.0);
      EXPECT_NEAR(std::remainder(angles[j] - want, 360.0), 0, 0.3) << j;
    }
    if (*c.warning) {
      EXPECT_NE(printed_.find(c.warning), std::string::npos) << printed_;
    }
    if (*c.warning) {
      EXPECT_TRUE(ev.empty());
    }
  }
}
