// The axes of graf3d read back from the GKSPAK trace, each part in a colour of its own: the box
// edge of each axis in the mode STAN by the eye's region, the first labels that the region table
// leaves out (and keeps after flab3d), the labels of every mode outside the projected box, the
// ticks of linear and logarithmic axes with their lengths, and the Z axis in the Y colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "axes/axis_plot.hpp"
#include "axes3d/projected_box.hpp"
#include "graphs/graph_trace.hpp"
#include "support/trace_segments.hpp"

namespace {

using plk::real;
using plk::test::drawn;
using plk::test::Seg;
using plk::test::TraceEvent;

// Colours of the parts: X line, ticks, labels, name; the same plus one for Y; Z in its own.
constexpr int kX = 20, kY = 30, kZ = 40;

using Pt = plk::test::PagePoint;

class Axes3d : public plk::test::AxisPlot {
 protected:
  void SetUp() override {
    AxisPlot::SetUp();
    prepare();
  }
  // A new plot after end_plot into the same file, prepared as SetUp prepares the first.
  void restart() {
    quiet_ = std::make_unique<plk::test::CaptureStdout>();
    ::filmod("DELETE");
    ::plkini();
    g = plk::qqgglb();
    prepare();
  }
  void prepare() {
    ::axspos(400, 1800);
    ::axslen(1600, 1400);
    for (int part = 0; part < 4; ++part) {
      static const char* const parts[] = {"LINE", "TICKS", "LABELS", "NAME"};
      ::axclrs(kX + part, parts[part], "X");
      ::axclrs(kY + part, parts[part], "Y");
      ::axclrs(kZ + part, parts[part], "Z");
    }
    ::labdig(-1, "XYZ");  // labels 0, 2, .., 10
    ::name("Length", "X");
    ::name("Width", "Y");
    ::name("Height", "Z");
  }
  void open(real ze = 10, real zstep = 2) { ::graf3d(0, 10, 0, 2, 0, 10, 0, 2, 0, ze, 0, zstep); }
  // The segments drawn in each colour.
  std::map<int, std::vector<Seg>> by_colour() {
    std::map<int, std::vector<Seg>> out;
    int colour = -1;
    const auto ev = end_plot();
    for (std::size_t i = 0; i < ev.size(); ++i) {
      if (ev[i].kind == TraceEvent::kColour) colour = ev[i].colour;
      if (ev[i].kind == TraceEvent::kDraw && i > 0) out[colour].push_back({ev[i - 1].x, ev[i - 1].y, ev[i].x, ev[i].y});
    }
    return out;
  }
  static Pt at(real x, real y, real z) {
    real px, py;
    ::abs3pt(x, y, z, &px, &py);
    return {px, py};
  }
  static Pt corner(int c) {  // 1..8 as the STAN table numbers them
    static const int s[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    return at(s[c - 1][0], s[c - 1][1], s[c - 1][2]);
  }
  // Groups of strokes closer than `gap` to one another: one per label text.
  static int groups(const std::vector<Seg>& segs, double gap) {
    std::vector<int> id(segs.size());
    for (std::size_t i = 0; i < id.size(); ++i) id[i] = static_cast<int>(i);
    auto find = [&](int i) {
      while (id[i] != i) i = id[i] = id[id[i]];
      return i;
    };
    auto near = [&](const Seg& a, const Seg& b) {
      const double pa[2][2] = {{a.x1, a.y1}, {a.x2, a.y2}}, pb[2][2] = {{b.x1, b.y1}, {b.x2, b.y2}};
      for (const auto& p : pa)
        for (const auto& q : pb)
          if (std::hypot(p[0] - q[0], p[1] - q[1]) < gap) return true;
      return false;
    };
    for (std::size_t i = 0; i < segs.size(); ++i)
      for (std::size_t j = i + 1; j < segs.size(); ++j)
        if (near(segs[i], segs[j])) id[find(static_cast<int>(i))] = find(static_cast<int>(j));
    int n = 0;
    for (std::size_t i = 0; i < id.size(); ++i) n += find(static_cast<int>(i)) == static_cast<int>(i);
    return n;
  }
  static std::vector<Pt> box_hull() {
    std::vector<Pt> pts;
    for (int c = 1; c <= 8; ++c) pts.push_back(corner(c));
    return plk::test::convex_hull(pts);
  }
  // Whether a point lies inside the hull of the projected box, by more than `margin`.
  static bool in_box(const std::vector<Pt>& hull, Pt p, double margin) { return plk::test::depth_inside(hull, p) > margin; }
};

// Default eye (4, -5, 4), region 21: X on the front lower edge (corners 1, 2), Y on the right
// lower edge (2, 3), Z on the front left edge (1, 5); the first Y and Z labels are left out.
TEST_F(Axes3d, StandardAxesOnThePlanesOfTheRegion) {
  open();
  const Pt c1 = corner(1), c2 = corner(2), c3 = corner(3), c5 = corner(5);
  auto segs = by_colour();
  EXPECT_TRUE(drawn(segs[kX], c1.x, c1.y, c2.x, c2.y, 1.5));
  EXPECT_TRUE(drawn(segs[kY], c2.x, c2.y, c3.x, c3.y, 1.5));
  EXPECT_TRUE(drawn(segs[kY], c1.x, c1.y, c5.x, c5.y, 1.5)) << "Z is drawn in the Y colours";
  EXPECT_TRUE(segs[kZ].empty());
  EXPECT_EQ(groups(segs[kX + 2], 30), 6);  // 0 2 4 6 8 10
  EXPECT_EQ(groups(segs[kY + 2], 30), 10);  // Y and Z without their first labels
  EXPECT_FALSE(segs[kX + 3].empty());
  // Labels and names lie outside the projected box.
  const auto hull = box_hull();
  for (int c : {kX + 2, kX + 3, kY + 2, kY + 3})
    for (const Seg& s : segs[c]) EXPECT_FALSE(in_box(hull, {s.x1, s.y1}, 2)) << c;
}

TEST_F(Axes3d, StandardAxesKeepTheirOwnEndsAfterFlab3d) {
  ::flab3d();
  open();
  auto segs = by_colour();
  EXPECT_EQ(groups(segs[kY + 2], 30), 12);
}

// The plane of the X axis by the eye's height: an eye lower than the box's whole height below it
// puts the axis on the other edge of its plane.
TEST_F(Axes3d, StandardAxisEdgeByTheEye) {
  const struct {
    real eye[3];
    int a, b;  // the corners of the X axis line
  } cases[] = {{{4, -5, 4}, 1, 2}, {{4, -5, -1.5f}, 4, 3}, {{4, -5, -4}, 1, 2}, {{-4, 5, 4}, 3, 4},
               {{-5, -0.5f, 0.5f}, 2, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.eye[0]) + " " + std::to_string(c.eye[1]) + " " + std::to_string(c.eye[2]));
    if (&c != cases) restart();
    ::view3d(c.eye[0], c.eye[1], c.eye[2], "ABS");
    open();
    const Pt a = corner(c.a), b = corner(c.b);
    auto segs = by_colour();
    EXPECT_TRUE(drawn(segs[kX], a.x, a.y, b.x, b.y, 1.5));
    EXPECT_EQ(segs[kX].size(), 1u);
  }
}

// HORI, PARA and OTHE: the labels of every axis outside the projected box, in each quadrant of
// the eye; ticks of the plot lengths of ticlen.
TEST_F(Axes3d, EdgeAxesInEveryModeAndQuadrant) {
  const char* const modes[] = {"HORI", "PARA", "OTHE"};
  const real eyes[][3] = {{4, -5, 4}, {5, 4, 3}, {-4, 5, 4}, {-5, -4, 2}};
  bool first = true;
  for (const char* mode : modes)
    for (const auto& e : eyes) {
      SCOPED_TRACE(std::string(mode) + " " + std::to_string(e[0]) + " " + std::to_string(e[1]));
      if (!first) restart();
      first = false;
      ::labl3d(mode);
      ::ticlen(30, 15);
      ::view3d(e[0], e[1], e[2], "ABS");
      open();
      const auto hull = box_hull();
      auto segs = by_colour();
      for (int c : {kX + 2, kX + 3, kY + 2, kY + 3}) {
        EXPECT_FALSE(segs[c].empty()) << c;
        for (const Seg& s : segs[c]) EXPECT_FALSE(in_box(hull, {s.x1, s.y1}, 2)) << c;
      }
      EXPECT_EQ(groups(segs[kX + 2], 30), 6);
      // Ticks at 0, 1, .., 10 on X: every second one major.
      int major = 0, minor = 0;
      for (const Seg& s : segs[kX + 1]) {
        if (std::fabs(s.length() - 30) < 0.6) ++major;
        if (std::fabs(s.length() - 15) < 0.6) ++minor;
      }
      EXPECT_EQ(major, 6);
      EXPECT_EQ(minor, 5);
    }
}

// HORI, default eye: the X labels hang from the ends of their ticks, right-aligned there, at the
// distance of the label distance and the major tick length along the tick direction (the
// direction of the Y axis on the page).
TEST_F(Axes3d, HorizontalLabelsHangFromTheTickEnds) {
  ::labl3d("HORI");
  ::ticlen(30, 15);
  open();
  const Pt a = at(1, -1, -1), b = at(1, 1, -1);
  const double t = std::atan2(a.y - b.y, b.x - a.x), d = g->nnumx[0] + 30, h = g->nhchar;
  std::vector<Pt> ends;
  for (int k = 0; k <= 5; ++k) {
    const Pt p = at(-1 + 0.4f * k, -1, -1);
    ends.push_back({p.x - d * std::cos(t), p.y + d * std::sin(t)});
  }
  auto segs = by_colour();
  // Each stroke belongs to the label of the nearest tick end.
  std::vector<std::array<double, 4>> box(ends.size(), {1e9, 1e9, -1e9, -1e9});
  for (const Seg& s : segs[kX + 2]) {
    std::size_t k = 0;
    for (std::size_t j = 1; j < ends.size(); ++j)
      if (std::hypot(s.x1 - ends[j].x, s.y1 - ends[j].y) < std::hypot(s.x1 - ends[k].x, s.y1 - ends[k].y)) k = j;
    for (const Pt& q : {Pt{s.x1, s.y1}, Pt{s.x2, s.y2}}) {
      box[k][0] = std::min(box[k][0], q.x), box[k][1] = std::min(box[k][1], q.y);
      box[k][2] = std::max(box[k][2], q.x), box[k][3] = std::max(box[k][3], q.y);
    }
  }
  for (std::size_t k = 0; k < ends.size(); ++k) {
    const Pt e = ends[k];
    const double x0 = box[k][0], y0 = box[k][1], x1 = box[k][2], y1 = box[k][3];
    ASSERT_LT(x0, x1) << "no label at " << e.x << " " << e.y;
    EXPECT_NEAR(x1, e.x, h / 4) << "right end";
    EXPECT_NEAR(y0, e.y, h / 4) << "top";
    EXPECT_NEAR(y1 - y0, h, h / 4) << "height";
  }
}

// A first X label off the scaling (warning 12): in every mode the ticks and labels it would put
// beyond the axis ends are left out. Of the labels -5, -3, .., 9 on the axis 0 .. 10 those from 1
// on stand (five of them), every tick starts on the X edge (corners 1 and 2 for the default eye),
// and a first label at -1e38 leaves the axis bare instead of drawing for ever.
TEST_F(Axes3d, MarksOfAFirstLabelOffTheScalingStayOnTheAxis) {
  const struct {
    const char* mode;
    real orig;
    int labels, ticks;  // X label texts; X ticks (two intervals per step: majors at 1, 3, .., 9)
  } cases[] = {{"STAN", -5, 5, 11}, {"HORI", -5, 5, 11}, {"PARA", -5, 5, 11}, {"OTHE", -5, 5, 11},
               {"HORI", static_cast<real>(-1e38), 0, 0}, {"STAN", static_cast<real>(-1e38), 0, 0}};
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.orig));
    if (!first) restart();
    first = false;
    ::labl3d(c.mode);
    ::ticks(2, "X");
    ::graf3d(0, 10, c.orig, 2, 0, 10, 0, 2, 0, 10, 0, 2);
    const Pt a = corner(1), b = corner(2);
    auto segs = by_colour();
    EXPECT_NE(printed_.find("Warning 12: Startlabel out of scaling"), std::string::npos) << printed_;
    EXPECT_EQ(groups(segs[kX + 2], 30), c.labels);
    // Each tick has an end on the edge from corner 1 to corner 2, within a plot unit.
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    int on_edge = 0;
    for (const Seg& s : segs[kX + 1])
      for (const Pt& q : {Pt{s.x1, s.y1}, Pt{s.x2, s.y2}}) {
        const double along = ((q.x - a.x) * (b.x - a.x) + (q.y - a.y) * (b.y - a.y)) / len;
        const double across = std::fabs((q.x - a.x) * (b.y - a.y) - (q.y - a.y) * (b.x - a.x)) / len;
        if (across < 1.5 && along > -1.5 && along < len + 1.5) {
          ++on_edge;
          break;
        }
      }
    EXPECT_EQ(static_cast<int>(segs[kX + 1].size()), c.ticks);
    EXPECT_EQ(on_edge, c.ticks);
  }
}

// Ticks of a logarithmic Z axis 10^0 .. 10^3 with two intervals per label step.
TEST_F(Axes3d, LogarithmicTicks) {
  const struct {
    real step;
    const char* option;
    int major, minor;
  } cases[] = {{1, "AUTO", 4, 24}, {2, "AUTO", 2, 2}, {2, "FULL", 4, 24}};
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + std::to_string(c.step));
    if (!first) restart();
    first = false;
    ::labl3d("HORI");
    ::ticlen(30, 15);
    ::scale("LOG", "Z");
    ::logtic(c.option);
    ::ticks(0, "Y");  // the Z ticks alone in the Y colours
    open(3, c.step);
    auto segs = by_colour();
    int major = 0, minor = 0;
    for (const Seg& s : segs[kY + 1]) {  // Z ticks in the Y colours
      if (std::fabs(s.length() - 30) < 0.6) ++major;
      if (std::fabs(s.length() - 15) < 0.6) ++minor;
    }
    EXPECT_EQ(major, c.major);
    EXPECT_EQ(minor, c.minor);
  }
}

}  // namespace
