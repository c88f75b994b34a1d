// The label engine's gaps and label positions on lines whose geometry is known, and the fill
// mode's closed-line rule and its point limit.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "contours/fill_collector.hpp"
#include "contours/label_engine.hpp"

namespace {

using plk::real;

// Records what the engine draws; plot coordinates are user coordinates.
struct RecordingPen {
  struct Label {
    double x, y, angle;
  };
  std::vector<std::vector<std::pair<double, double>>> paths;
  std::vector<Label> labels;
  void to_plot(double x, double y, double* px, double* py) const { *px = x, *py = y; }
  void start(double x, double y) { paths.push_back({{x, y}}); }
  void draw(double x, double y) { paths.back().push_back({x, y}); }
  void label(double x, double y, double angle) { labels.push_back({x, y, angle}); }
};

plk::contours::LabelSettings settings() {
  plk::contours::LabelSettings s{};
  s.labels = s.text = true;
  s.length = 60;       // text 40 + spacing 20
  s.spacing = 20;
  s.height = 20;
  s.text_length = 40;
  s.distance = 500;
  s.max_turn = 5;
  s.f1 = 0.5, s.f2 = 1.5;
  s.eps = 1e-35;
  return s;
}

RecordingPen run(const std::vector<double>& x, const std::vector<double>& y, const plk::contours::LabelSettings& s) {
  RecordingPen pen;
  std::vector<double> window(2 * plk::contours::LabelEngine<RecordingPen>::kWindow);
  plk::contours::LabelEngine<RecordingPen> engine(pen, s, window.data());
  engine.begin_line();
  for (std::size_t k = 0; k < x.size(); ++k) engine.point(x[k], y[k]);
  engine.finish();
  return pen;
}

// A straight line along x, points 10 apart: the first window starts after 100 units of path, the
// gap lies on its chord from the last point within f1 L of the window start and is L long, the
// next label follows after `distance` of path; the text starts half the spacing into the gap.
TEST(LabelEngine, GapsOnAStraightLine) {
  std::vector<double> x, y;
  for (int k = 0; k <= 100; ++k) x.push_back(10.0 * k), y.push_back(0);
  const RecordingPen pen = run(x, y, settings());
  ASSERT_EQ(pen.labels.size(), 2u);
  ASSERT_EQ(pen.paths.size(), 3u);
  EXPECT_DOUBLE_EQ(pen.paths[0].back().first, 115);  // window start 90, G = 110, E = 180
  EXPECT_DOUBLE_EQ(pen.paths[1].front().first, 175);
  EXPECT_DOUBLE_EQ(pen.paths[1].back().first, 725);   // 500 after 210: window start 700
  EXPECT_DOUBLE_EQ(pen.paths[2].front().first, 785);
  EXPECT_DOUBLE_EQ(pen.paths[2].back().first, 1000);
  EXPECT_EQ(pen.labels[0].x, 125);  // gap start 115 + spacing / 2
  EXPECT_EQ(pen.labels[0].y, -10);  // centred across the line: half the character height
  EXPECT_EQ(pen.labels[0].angle, 0);
}

// No label on a line shorter than 100 units of path, nor where the line is too curved for one
// (a circle of radius 40: its path exceeds 1.5 times the chord before the chord reaches 2 L),
// nor at a sharp corner; the extra passes of thick lines leave the gap without text.
TEST(LabelEngine, WhereNoLabelGoes) {
  EXPECT_TRUE(run({0, 50, 95}, {0, 0, 0}, settings()).labels.empty());
  std::vector<double> cx, cy;
  for (int k = 0; k <= 400; ++k) cx.push_back(40 * std::cos(k * 0.1)), cy.push_back(40 * std::sin(k * 0.1));
  const RecordingPen circle = run(cx, cy, settings());
  EXPECT_TRUE(circle.labels.empty());
  EXPECT_EQ(circle.paths.size(), 1u);  // and drawn without a gap
  // A zigzag turning 90 degrees every 20 units never has two segments in one direction.
  std::vector<double> zx, zy;
  for (int k = 0; k <= 60; ++k) zx.push_back(20.0 * ((k + 1) / 2)), zy.push_back(20.0 * (k / 2));
  EXPECT_TRUE(run(zx, zy, settings()).labels.empty());
  auto s = settings();
  s.text = false;
  std::vector<double> x, y;
  for (int k = 0; k <= 30; ++k) x.push_back(10.0 * k), y.push_back(0);
  const RecordingPen gaps = run(x, y, s);
  EXPECT_TRUE(gaps.labels.empty());
  EXPECT_EQ(gaps.paths.size(), 2u);
}

// Perpendicular labels on a vertical line stand horizontally in the gap; along labels on a
// falling line turn with it.
TEST(LabelEngine, LabelAngles) {
  auto s = settings();
  s.perpendicular = true;
  std::vector<double> x, y;
  for (int k = 0; k <= 40; ++k) x.push_back(0), y.push_back(10.0 * k);
  const RecordingPen v = run(x, y, s);
  ASSERT_FALSE(v.labels.empty());
  EXPECT_EQ(v.labels[0].angle, 0);  // chord direction 90, perpendicular: 90 - 90
  EXPECT_EQ(v.labels[0].x, -20);    // centred on the line: half the text length
  std::vector<double> dx, dy;
  for (int k = 0; k <= 40; ++k) dx.push_back(10.0 * k), dy.push_back(10.0 * k);  // y grows down
  const RecordingPen d = run(dx, dy, settings());
  ASSERT_FALSE(d.labels.empty());
  EXPECT_NEAR(d.labels[0].angle, -45, 1e-12);
}

struct FillPainter {
  std::vector<int> fills;
  int long_lines = 0;
  void to_plot(double x, double y, real* px, real* py) const {
    *px = static_cast<real>(x);
    *py = static_cast<real>(y);
  }
  void fill(real*, real*, int n) { fills.push_back(n); }
  void too_long() { ++long_lines; }
};

// Closed lines are filled, open ones not; points within half a unit of the last kept one are not
// kept; a closed line beyond the buffer is reported, not filled and not dropped silently.
TEST(FillCollector, ClosedLinesAndThePointLimit) {
  std::vector<real> xw(plk::contours::FillCollector<FillPainter>::kMaxPoints);
  std::vector<real> yw(xw.size());
  FillPainter p;
  plk::contours::FillCollector<FillPainter> f(p, xw.data(), yw.data());
  f.set_level(0.5);
  // A crossing at the high point's end (z1 = 1, z2 = 0, level 0.5): the midpoint of the segment.
  auto pt = [&](double x, double y) { f.crossing(2 * x, 2 * y, 1, 0, 0, 0); };
  f.begin_line();
  for (auto [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 0.2}, {100.0, 100.0}, {0.0, 100.0}, {0.0, 0.0}}) pt(x, y);
  f.begin_line();  // the square is filled here, with (100, 0.2) not kept
  for (auto [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 100.0}}) pt(x, y);
  f.begin_line();  // open: not filled
  for (int k = 0; k <= 30000; ++k) {
    const double a = 2 * 3.14159265358979323846 * k / 30000;
    pt(5000 * std::cos(a), 5000 * std::sin(a));
  }
  f.finish();
  ASSERT_EQ(p.fills.size(), 1u);
  EXPECT_EQ(p.fills[0], 5);
  EXPECT_EQ(p.long_lines, 1);
}

}  // namespace
