// Line styles: the predefined patterns in every unit, drawn, the dash walk along
// polylines (read back through the GKSPAK trace), dash colours, the parallel offset, user
// patterns and named colours with their warnings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "colours/colour_tables.hpp"
#include "pen/line_style.hpp"
#include "pen/pen_path.hpp"
#include "support/gkspak_plot.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::real;

class LineStyle : public plk::test::GkspakPlotTest {
 protected:
  std::string device() { return plk::test::describe(end_plot()); }
  void polyline(std::initializer_list<std::pair<real, real>> p) {
    auto it = p.begin();
    plk::strtqq(g, it->first, it->second);
    for (++it; it != p.end(); ++it) plk::connqq(g, it->first, it->second);
  }
  std::vector<int> pattern() const { return std::vector<int>(g->nmray, g->nmray + g->nmrk); }
  // The plot ended; the drawn stretches (from, to) of the horizontal lines at y = y0 + k dy for
  // k = 0 .. n - 1, as the device got them. Zero-length draws are left out.
  using Stretch = std::pair<double, double>;
  std::vector<std::vector<Stretch>> stretches(double y0, double dy, int n) {
    std::vector<std::vector<Stretch>> out(static_cast<std::size_t>(n));
    double px = 0;
    for (const plk::test::TraceEvent& e : end_plot()) {
      if (e.kind == plk::test::TraceEvent::kDraw && e.x - px > 1e-3) {
        const long k = std::lround((e.y - y0) / dy);
        if (k >= 0 && k < n && std::fabs(e.y - (y0 + k * dy)) < 0.01) {
          auto& line = out[static_cast<std::size_t>(k)];
          if (!line.empty() && std::fabs(line.back().second - px) < 1e-3)
            line.back().second = e.x;  // a draw that goes on
          else
            line.push_back({px, e.x});
        }
      }
      if (e.kind == plk::test::TraceEvent::kMove || e.kind == plk::test::TraceEvent::kDraw) px = e.x;
    }
    return out;
  }
  static bool same_stretches(const std::vector<Stretch>& a, const std::vector<Stretch>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::fabs(a[i].first - b[i].first) > 0.01 || std::fabs(a[i].second - b[i].second) > 0.01) return false;
    return true;
  }
  static std::string text(const std::vector<Stretch>& v) {
    std::string out;
    for (const Stretch& s : v) out += "[" + std::to_string(s.first) + ", " + std::to_string(s.second) + "] ";
    return out;
  }
};

TEST_F(LineStyle, PredefinedStylesInEveryUnit) {
  // The lengths are tenths of a millimetre divided by the size of the plot unit (xfcuni), rounded,
  // at least 1. Each style is set, then drawn as a horizontal line of two periods and half a first
  // element, and the drawn stretches are read back from the device.
  struct Case {
    void (*set)();
    int n;
    std::vector<int> lengths[4];  // CM, INCH, POIN, TWIP
  };
  const char* const units_of[4] = {"CM", "INCH", "POIN", "TWIP"};
  const std::vector<Case> cases = {
      {solid, 0, {{1}, {1}, {3}, {6}}},
      {dot, 1, {{1, 10}, {1, 4}, {3, 28}, {6, 57}}},
      {dash, 2, {{10, 10}, {4, 4}, {28, 28}, {57, 57}}},
      {chndsh, 3, {{30, 15, 10, 15}, {12, 6, 4, 6}, {85, 43, 28, 43}, {170, 85, 57, 85}}},
      {chndot, 4, {{1, 15, 15, 15}, {1, 6, 6, 6}, {3, 43, 43, 43}, {6, 85, 85, 85}}},
      {dashm, 5, {{20, 15}, {8, 6}, {57, 43}, {113, 85}}},
      {dotl, 6, {{1, 20}, {1, 8}, {3, 57}, {6, 113}}},
      {dashl, 7, {{30, 20}, {12, 8}, {85, 57}, {170, 113}}},
  };
  for (int u = 0; u < 4; ++u) {
    if (u > 0) {  // a new plot in the next unit
      {
        plk::test::CaptureStdout quiet;
        units(units_of[u]);
      }
      quiet_ = std::make_unique<plk::test::CaptureStdout>();
      plkini();
      g = plk::qqgglb();
    }
    std::vector<std::vector<Stretch>> want;
    for (const Case& c : cases) {
      const std::vector<int>& len = c.lengths[u];
      g->nmrpen = 1;
      g->nmrind = 2;
      c.set();
      EXPECT_EQ(g->ityp, c.n);
      EXPECT_EQ(pattern(), len) << c.n << " in " << units_of[u];
      EXPECT_EQ(g->nmrpen, 0);  // the pattern restarts
      EXPECT_EQ(g->nmrind, 1);
      EXPECT_EQ(g->xmrlen, len[0]);
      double period = 0;
      for (const int l : len) period += l;
      const double x0 = 100, y = 100 + 100.0 * c.n, total = len.size() == 1 ? 500 : 2 * period + len[0] / 2.0;
      polyline({{static_cast<real>(x0), static_cast<real>(y)}, {static_cast<real>(x0 + total), static_cast<real>(y)}});
      std::vector<Stretch> expected;
      if (len.size() == 1) expected.push_back({x0, x0 + total});
      for (std::size_t i = 0, pos = 0; len.size() > 1 && pos < total; pos += len[i % len.size()], ++i)
        if (i % 2 == 0) expected.push_back({x0 + pos, std::min(x0 + pos + len[i % len.size()], x0 + total)});
      want.push_back(expected);
    }
    const std::vector<std::vector<Stretch>> got = stretches(100, 100, static_cast<int>(cases.size()));
    for (std::size_t k = 0; k < cases.size(); ++k)
      EXPECT_TRUE(same_stretches(got[k], want[k])) << "style " << k << " in " << units_of[u] << "\n got "
                                                   << text(got[k]) << "\n want " << text(want[k]);
    std::remove("plakor.met");
  }
}

TEST_F(LineStyle, DashWalkRunsOnAcrossVerticesAndLines) {
  struct Case {
    std::vector<int> pattern;
    std::vector<std::pair<real, real>> points;
    const char* want;
  };
  const std::vector<Case> cases = {
      // A vertex inside a dash continues the dash; the gap after it keeps its remaining length.
      {{10, 10},
       {{100, 100}, {145, 100}, {145, 130}},
       "M 100.0 100.0\nD 110.0 100.0\nM 120.0 100.0\nD 130.0 100.0\nM 140.0 100.0\nD 145.0 100.0\nD 145.0 105.0\n"
       "M 145.0 115.0\nD 145.0 125.0\nM 145.0 130.0\n"},
      // An odd pattern alternates its sense: draw 30, skip 10, draw 5, skip 30, draw 10, skip 5;
      // the line ends where the next dash begins, which starts there with a draw of length 0.
      {{30, 10, 5},
       {{0, 300}, {90, 300}},
       "M 0.0 300.0\nD 30.0 300.0\nM 40.0 300.0\nD 45.0 300.0\nM 75.0 300.0\nD 85.0 300.0\nM 90.0 300.0\n"
       "D 90.0 300.0\n"},
      // A vertex inside a gap (the pen moves there): the gap goes on along the next segment.
      {{4, 6},
       {{200, 500}, {207, 500}, {207, 520}},
       "M 200.0 500.0\nD 204.0 500.0\nM 207.0 500.0\nM 207.0 503.0\nD 207.0 507.0\nM 207.0 513.0\nD 207.0 517.0\n"
       "M 207.0 520.0\n"},
  };
  std::string want;
  for (const Case& c : cases) {
    myline(c.pattern.data(), static_cast<int>(c.pattern.size()));
    plk::strtqq(g, c.points[0].first, c.points[0].second);
    for (std::size_t i = 1; i < c.points.size(); ++i) plk::connqq(g, c.points[i].first, c.points[i].second);
    plk::qqstrk(g);
    want += c.want;
  }
  // Without inityp the pattern runs on into the next line: 3 of the last gap of 6 are left.
  plk::strtqq(g, 0, 400);
  plk::connqq(g, 13, 400);
  want += "M 0.0 400.0\nM 3.0 400.0\nD 7.0 400.0\nM 13.0 400.0\nD 13.0 400.0\n";
  EXPECT_EQ(device(), want + "E\n");
}

TEST_F(LineStyle, DashColoursCycleAndSolidLinesIgnoreThem) {
  dash();
  g->nmrkc = 3;
  g->nmrayc[0] = 3;
  g->nmrayc[1] = 5;
  g->nmrayc[2] = 7;
  polyline({{0, 100}, {70, 100}});
  solid();
  polyline({{0, 200}, {50, 200}});
  EXPECT_EQ(device(),
            "C 3\nM 0.0 100.0\nD 10.0 100.0\nC 5\nM 20.0 100.0\nD 30.0 100.0\nC 7\nM 40.0 100.0\nD 50.0 100.0\n"
            "C 3\nM 60.0 100.0\nD 70.0 100.0\nM 70.0 100.0\nM 0.0 200.0\nD 50.0 200.0\nE\n");
}

TEST_F(LineStyle, ParallelOffsetShiftsEachSegmentAndJoinsThem) {
  g->xoff = 5;
  polyline({{100, 100}, {200, 100}, {200, 200}});
  g->xoff = 0;
  EXPECT_EQ(device(), "M 100.0 95.0\nD 200.0 95.0\nD 205.0 100.0\nD 205.0 200.0\nE\n");
}

TEST_F(LineStyle, BadPatternsAndStylesWarnAndChangeNothing) {
  const int good[2] = {7, 3};
  myline(good, 2);
  const int too_many[11] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  const int zero[3] = {5, 0, -2};
  plk::test::CaptureStdout out;
  myline(too_many, 11);
  myline(too_many, 0);
  myline(zero, 3);
  lintyp(8);
  EXPECT_EQ(out.text(),
            " <<<< Warning 2: Incorrect parameter in myline!   ( 11)\n"
            " <<<< Warning 2: Incorrect parameter in myline!   ( 0)\n"
            " <<<< Warning 2: Incorrect parameter in myline!   ( 0)\n"
            " <<<< Warning 2: Incorrect parameter in lintyp!   ( 8)\n");
  EXPECT_EQ(pattern(), (std::vector<int>{7, 3}));
  device();
  plk::test::CaptureStdout after;
  dashl();  // outside a plot: both gates warn, nothing changes
  EXPECT_NE(after.text().find("dashl"), std::string::npos) << after.text();
  EXPECT_NE(after.text().find("lintyp"), std::string::npos) << after.text();
  EXPECT_EQ(pattern(), (std::vector<int>{7, 3}));
}

TEST_F(LineStyle, NamedColours) {
  setclr(200);
  real r0, g0, b0, r1, g1, b1;
  plk::qqgrgb(g, 200, &r0, &g0, &b0);
  plk::qqgrgb(g, g->nbgclr, &r1, &g1, &b1);
  auto mean = [](real a, real b) { return static_cast<int>((a + b) / 2 * 255 + 0.5); };
  const int half = plk::explicit_colour(mean(r0, r1), mean(g0, g1), mean(b0, b1));
  struct Case {
    const char* name;
    int want;
  };
  const std::vector<Case> cases = {
      {"half", half},  // from the current colour 200 and the background
      {"WHITE", g->nrclrd[0]}, {"red", g->nrclrd[1]}, {"Blue", g->nrclrd[4]}, {"BLACK", g->nrclrd[8]},
      {"FORE", g->nfgclr},     {"BACK", g->nbgclr},   {"GRAY", 0x01808080},
  };
  for (const Case& c : cases) {
    color(c.name);
    EXPECT_EQ(g->ncolr, c.want) << c.name;
  }
  const int before = g->ncolr;
  plk::test::CaptureStdout out;
  color("PINK");
  EXPECT_NE(out.text().find("Warning 2"), std::string::npos) << out.text();
  EXPECT_EQ(g->ncolr, before);
  device();
}

}  // namespace
