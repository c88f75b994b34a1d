// Bar graphs read back through the GKSPAK trace: the edges of vertical, horizontal, grouped,
// variable-width and 3-D bars, the places of the value labels for every position code, the
// colour cycling, the positions and bases that barpos writes into the caller's arrays, and the
// financial bars.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/numeric.hpp"
#include "graphs/graph_trace.hpp"

namespace {

using plk::real;
using plk::test::Seg;
using plk::test::TraceEvent;
using plk::test::drawn;
using plk::test::segments;

int nint(double v) { return plk::nintqq(static_cast<real>(v)); }
constexpr double kPi = 3.14159265358979323846;

// A rectangle of page coordinates: a..b across the position axis, s..e along the value axis.
struct Rect {
  int x0, y0, x1, y1;
};

class BarGraphs : public plk::test::GraphTest {
 protected:
  // The four edges of r among the segments.
  static void expect_rect(const std::vector<Seg>& segs, const Rect& r, const std::string& what) {
    EXPECT_TRUE(drawn(segs, r.x0, r.y0, r.x1, r.y0)) << what << " edge y=" << r.y0;
    EXPECT_TRUE(drawn(segs, r.x1, r.y0, r.x1, r.y1)) << what << " edge x=" << r.x1;
    EXPECT_TRUE(drawn(segs, r.x1, r.y1, r.x0, r.y1)) << what << " edge y=" << r.y1;
    EXPECT_TRUE(drawn(segs, r.x0, r.y1, r.x0, r.y0)) << what << " edge x=" << r.x0;
  }
  // A vertical bar at x from y1 to y2 of width w, its left edge at centre - p/2 + shift.
  static Rect vertical(real x, real y1, real y2, double p, double w, double shift = 0) {
    const int xl = nint(page_x(x, y1) - p / 2 + shift);
    return {xl, nint(page_y(x, y1)), xl + nint(w), nint(page_y(x, y2))};
  }
  static Rect horizontal(real y, real x1, real x2, double p, double w) {
    const int yt = nint(page_y(x1, y) - p / 2);
    return {nint(page_x(x1, y)), yt, nint(page_x(x2, y)), yt + nint(w)};
  }
};

// Every bar's four edges: the width factor of the distance between neighbours (fixed from the
// first two positions, or per bar from its nearer neighbour), an absolute width, a single bar as
// wide as the factor times the label step, horizontal bars and the two members of a group.
TEST_F(BarGraphs, EdgesOfEachKind) {
  struct Case {
    const char* name;
    std::function<void()> settings;
    std::vector<real> x, y1, y2;
    std::function<std::vector<Rect>()> expected;
    int calls = 1;
  };
  const std::vector<Case> cases = {
      {"fixed width", [] {}, {2, 4, 6}, {1, 1, 1}, {3, 5, 7},
       [] { return std::vector<Rect>{vertical(2, 1, 3, 300, 300), vertical(4, 1, 5, 300, 300),
                                     vertical(6, 1, 7, 300, 300)}; }},
      {"absolute width", [] { barwth(-100); }, {2, 4}, {1, 1}, {3, 2},
       [] { return std::vector<Rect>{vertical(2, 1, 3, 100, 100), vertical(4, 1, 2, 100, 100)}; }},
      {"single bar", [] {}, {5}, {1}, {4}, [] { return std::vector<Rect>{vertical(5, 1, 4, 150, 150)}; }},
      {"variable width", [] { barmod("VARI", "width"); }, {1, 2, 5}, {1, 1, 1}, {2, 2, 2},
       [] { return std::vector<Rect>{vertical(1, 1, 2, 150, 150), vertical(2, 1, 2, 150, 150),
                                     vertical(5, 1, 2, 450, 450)}; }},
      {"horizontal", [] { bartyp("HORI"); }, {2, 4}, {0.5f, 1}, {3, 6},
       [] { return std::vector<Rect>{horizontal(2, 0.5f, 3, 150, 150), horizontal(4, 1, 6, 150, 150)}; }},
      {"group of two", [] { bargrp(2, 0.5f); }, {2, 5}, {1, 1}, {3, 4},
       [] { return std::vector<Rect>{vertical(2, 1, 3, 450, 180), vertical(5, 1, 4, 450, 180),
                                     vertical(2, 1, 3, 450, 180, 270), vertical(5, 1, 4, 450, 180, 270)}; },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    axes();
    c.settings();
    mark();
    for (int k = 0; k < c.calls; ++k) {
      std::vector<real> x = c.x, y1 = c.y1, y2 = c.y2;
      bars(x.data(), y1.data(), y2.data(), static_cast<int>(x.size()));
    }
    EXPECT_EQ(g->iclust, 0) << "a finished group starts again";
    const std::vector<Rect> want = c.expected();
    const std::vector<Seg> segs = segments(pen(graph_events()));
    for (const Rect& r : want) expect_rect(segs, r, c.name);
    TearDown();
    SetUp();
  }
}

// The faces of 3-D bars: the side face and the end face leave the front face's corners in the
// depth direction, by the member width (no depth given) or by the depth and angle of baropt.
TEST_F(BarGraphs, ThreeDimensionalFaces) {
  struct Case {
    const char* type;
    real depth, angle;
    int dx, dy;  // -1: the member width in the direction 45 degrees
  };
  const Case cases[] = {{"3DVE", -1, 45, -1, -1}, {"3DVE", 50, 30, 43, 25}, {"3DHO", -1, 45, -1, -1}};
  for (Case c : cases) {
    SCOPED_TRACE(std::string(c.type) + " depth " + std::to_string(c.depth));
    axes();
    bartyp(c.type);
    baropt(c.depth, c.angle);
    mark();
    real x[] = {3, 5}, y1[] = {1, 1}, y2[] = {5, 4};
    bars(x, y1, y2, 2);
    const bool vert = c.type[2] == 'V';
    // The width: 0.75 of the distance of the two positions on the page.
    const double w = 0.75 * (vert ? page_x(5, 1) - page_x(3, 1) : page_y(1, 3) - page_y(1, 5));
    if (c.dx < 0) c.dx = c.dy = static_cast<int>(std::cos(kPi / 4) * w);
    const std::vector<Seg> segs = segments(pen(graph_events()));
    const Rect r = vert ? vertical(3, 1, 5, w, w) : horizontal(3, 1, 5, w, w);
    expect_rect(segs, r, "front face");
    if (vert) {  // side along the right edge, end face along the top
      EXPECT_TRUE(drawn(segs, r.x1, r.y0, r.x1 + c.dx, r.y0 - c.dy));
      EXPECT_TRUE(drawn(segs, r.x1 + c.dx, r.y0 - c.dy, r.x1 + c.dx, r.y1 - c.dy));
      EXPECT_TRUE(drawn(segs, r.x0, r.y1, r.x0 + c.dx, r.y1 - c.dy));
      EXPECT_TRUE(drawn(segs, r.x0 + c.dx, r.y1 - c.dy, r.x1 + c.dx, r.y1 - c.dy));
    } else {  // face along the top edge, end face at the end
      EXPECT_TRUE(drawn(segs, r.x0, r.y0, r.x0 + c.dx, r.y0 - c.dy));
      EXPECT_TRUE(drawn(segs, r.x0 + c.dx, r.y0 - c.dy, r.x1 + c.dx, r.y0 - c.dy));
      EXPECT_TRUE(drawn(segs, r.x1, r.y1, r.x1 + c.dx, r.y1 - c.dy));
    }
    TearDown();
    SetUp();
  }
}

// The value labels: the box corner of each position code (the end value, one decimal, drawn in
// the label colour) for bars pointing up, down and sideways, AUTO inside a bar that holds the
// label and beyond the end of one that does not, and the 3-D shift of an outside label.
TEST_F(BarGraphs, LabelPlaces) {
  const double h = 30;
  struct Case {
    const char* name;
    const char* type;
    const char* pos;
    real y1, y2;
    // The label box's corner (V, I) from the bar's page extents (lo..hi across, top..bottom or
    // left..right along) and the label length L.
    std::function<void(double lo, double hi, double top, double bottom, double L, double* V, double* I)> corner;
  };
  const std::vector<Case> cases = {
      {"outside, up", "VERT", "OUTS", 0, 6,
       [=](double lo, double hi, double top, double, double L, double* V, double* I) {
         *I = top - 2.25 * h, *V = lo + (hi - lo - L) / 2 - 0.25 * h;
       }},
      {"outside, down", "VERT", "OUTS", 8, 3,
       [=](double lo, double hi, double, double bottom, double L, double* V, double* I) {
         *I = bottom + 0.75 * h, *V = lo + (hi - lo - L) / 2 - 0.25 * h;
       }},
      {"inside", "VERT", "INSI", 0, 6,
       [=](double lo, double hi, double top, double, double L, double* V, double* I) {
         *I = top + 1.25 * h, *V = lo + (hi - lo - L) / 2 - 0.25 * h;
       }},
      {"centre", "VERT", "CENT", 0, 6,
       [=](double lo, double hi, double top, double bottom, double L, double* V, double* I) {
         *I = top + (bottom - top - h) / 2 - 0.25 * h, *V = lo + (hi - lo - L) / 2 - 0.25 * h;
       }},
      {"left", "VERT", "LEFT", 0, 6,
       [=](double lo, double, double top, double, double L, double* V, double* I) {
         *I = top + 1.25 * h, *V = lo - L - 1.25 * h;
       }},
      {"right", "VERT", "RIGH", 0, 6,
       [=](double, double hi, double top, double, double, double* V, double* I) {
         *I = top + 1.25 * h, *V = hi + 0.75 * h;
       }},
      {"auto, fits", "VERT", "AUTO", 0, 6,
       [=](double lo, double hi, double top, double, double L, double* V, double* I) {
         *I = top + 1.25 * h, *V = lo + (hi - lo - L) / 2 - 0.25 * h;
       }},
      {"auto, too short", "VERT", "AUTO", 0, 0.3f,
       [=](double lo, double hi, double top, double, double L, double* V, double* I) {
         *I = top - 2.25 * h, *V = lo + (hi - lo - L) / 2 - 0.25 * h;
       }},
      {"outside, 3-D", "3DVE", "OUTS", 0, 6,
       [=](double lo, double hi, double top, double, double L, double* V, double* I) {
         *I = top - 2.25 * h - 106, *V = lo + (hi - lo - L) / 2 - 0.25 * h + 53;
       }},
      // Horizontal bars: lo..hi is ytop..ybot, top..bottom the page-left and right ends.
      {"horizontal, outside", "HORI", "OUTS", 0, 6,
       [=](double lo, double hi, double, double right, double, double* V, double* I) {
         *V = right + 0.75 * h, *I = lo + (hi - lo - h) / 2 - 0.25 * h;
       }},
      {"horizontal, above", "HORI", "ABOV", 0, 6,
       [=](double lo, double, double, double right, double L, double* V, double* I) {
         *V = right - L - 1.75 * h, *I = lo - 2.25 * h;
       }},
      {"horizontal, outside, leftward", "HORI", "OUTS", 9, 4,
       [=](double lo, double hi, double left, double, double L, double* V, double* I) {
         *V = left - L - 1.25 * h, *I = lo + (hi - lo - h) / 2 - 0.25 * h;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    axes();
    height(static_cast<int>(h));
    bartyp(c.type);
    labels("SECO", "BARS");
    labpos(c.pos, "BARS");
    labclr(5, "BARS");
    mark();
    real x[] = {5}, y1[] = {c.y1}, y2[] = {c.y2};
    const double L = nlnumb(c.y2, 1);
    const bool vert = c.type[1] != 'O';
    bars(x, y1, y2, 1);
    double lo, hi, a, b;
    if (vert) {
      lo = nint(page_x(5, 0) - 75), hi = lo + 150;
      a = nint(page_y(5, c.y1)), b = nint(page_y(5, c.y2));
    } else {
      lo = nint(page_y(0, 5) - 37.5), hi = lo + 75;
      a = nint(page_x(c.y1, 5)), b = nint(page_x(c.y2, 5));
    }
    double V, I;
    c.corner(lo, hi, std::fmin(a, b), std::fmax(a, b), L, &V, &I);
    const plk::test::Box box = plk::test::colour_box(graph_events(), 5);
    ASSERT_FALSE(box.empty());
    // The text's box starts a quarter of the height after the corner, L long and h high.
    EXPECT_NEAR(box.cx(), V + h / 4 + L / 2, 0.3 * h);
    EXPECT_NEAR(box.cy(), I + h / 4 + h / 2, 0.35 * h);
    TearDown();
    SetUp();
  }
}

// Colour cycling draws bar i in the colour of cyclic slot i and gives the colour back; the next
// call in the axis system takes the pattern of the next slot; a group member count above 30 and
// a width option other than WIDT are refused.
TEST_F(BarGraphs, CyclingAndNextPattern) {
  axes();
  chnbar("COLO");
  const int slot[3] = {5, 6, 7};
  for (int k = 0; k < 3; ++k) clrcyc(k + 1, slot[k]);
  setclr(77);
  real x[] = {2, 4, 6}, y1[] = {1, 1, 1}, y2[] = {2, 3, 4};
  bars(x, y1, y2, 3);
  EXPECT_EQ(g->ncolr, 77);
  EXPECT_EQ(g->nshd, g->ncpat[1]) << "the next call's pattern";
  bars(x, y1, y2, 3);
  EXPECT_EQ(g->nshd, g->ncpat[2]);
  std::vector<int> colours;
  for (const TraceEvent& e : graph_events())
    if (e.kind == TraceEvent::kColour) colours.push_back(e.colour);
  int found = 0;
  for (int k = 0, j = 0; k < 3 && j < static_cast<int>(colours.size()); ++j)
    if (colours[j] == slot[k]) ++k, ++found;
  EXPECT_EQ(found, 3) << "the three slot colours in order: " << slot[0] << " " << slot[1] << " " << slot[2]
                       << " in " << ::testing::PrintToString(colours);
}

// barpos AXIS writes the lower Y limit into the start array; TICK writes the inner main ticks
// into the positions and, when their number differs from n, warns and draws the smaller count.
TEST_F(BarGraphs, PositionsAndBasesWritten) {
  axspos(500, 1500);
  axslen(1200, 1000);
  graf(0, 6, 0, 1, 2, 10, 2, 2);
  barpos("BOTH");
  mark();
  real x[7] = {}, y1[7] = {5, 5, 5, 5, 5, 5, 5}, y2[7] = {3, 4, 5, 6, 7, 8, 9};
  {
    plk::test::CaptureStdout out;
    bars(x, y1, y2, 7);
    EXPECT_NE(out.text().find("Number of bars unequal number of main ticks"), std::string::npos) << out.text();
  }
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(x[i], i + 1) << i;
  for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(y1[i], 2) << i;
  const std::vector<Seg> segs = segments(pen(graph_events()));
  const double p = 0.75 * 200;
  for (int i = 0; i < 5; ++i) {
    const int xl = nint(page_x(i + 1, 2) - p / 2);
    EXPECT_TRUE(drawn(segs, xl, nint(page_y(1, 2)), xl, nint(page_y(1, y2[i])))) << "bar " << i;
  }
  const int xl6 = nint(page_x(6, 2) - p / 2);
  EXPECT_FALSE(drawn(segs, xl6, nint(page_y(1, 2)), xl6, nint(page_y(1, 8)))) << "no sixth bar";
}

// The refusals: no bars, a non-positive value on a logarithmic axis, a bad group size and a
// bad width option.
TEST_F(BarGraphs, Refusals) {
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"no bars", [] { real v[1] = {1}; bars(v, v, v, 0); }, "Incorrect parameter"},
      {"log axis", [] { real x[] = {1}, a[] = {0}, b[] = {5}; bars(x, a, b, 1); }, "Non positive values for log scaling"},
      {"no candles", [] { real v[1] = {1}; fbars(v, v, v, v, v, 0); }, "Incorrect parameter"},
      {"group of 31", [] { bargrp(31, 0); }, "Incorrect parameter"},
      {"width option", [] { barmod("FIXE", "HEIGHT"); }, "HEIGHT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    axes("LIN", "LOG");
    mark();
    plk::test::CaptureStdout out;
    c.call();
    EXPECT_NE(out.text().find(c.message), std::string::npos) << out.text();
    EXPECT_EQ(g->nclust, 1);
    EXPECT_TRUE(segments(pen(graph_events())).empty());
    TearDown();
    SetUp();
  }
}

// Financial bars: a rising candle's wick below and above its body, the body outlined while the
// rising colour is -1; a falling one's wick from the low to the close and from the open to the
// high; open-high-low-close ticks to the left (open) and right (close) of the high-low line.
TEST_F(BarGraphs, FinancialBars) {
  for (const char* type : {"CAND", "TICK"}) {
    SCOPED_TRACE(type);
    axes();
    bartyp(type);
    mark();
    real x[] = {3, 5}, open[] = {2, 6}, high[] = {5, 7}, low[] = {1, 3}, close[] = {4, 4};
    fbars(x, open, high, low, close, 2);
    const std::vector<Seg> segs = segments(pen(graph_events()));
    const double h = 0.5 * 0.75 * 400;
    auto X = [](real v) { return page_x(v, 0); };
    auto Y = [](real v) { return page_y(0, v); };
    if (type[0] == 'C') {
      EXPECT_TRUE(drawn(segs, X(3), Y(1), X(3), Y(2)));
      EXPECT_TRUE(drawn(segs, X(3), Y(4), X(3), Y(5)));
      EXPECT_TRUE(drawn(segs, X(3) - h, Y(2), X(3) + h, Y(2))) << "outlined body";
      EXPECT_TRUE(drawn(segs, X(3) + h, Y(2), X(3) + h, Y(4)));
      EXPECT_TRUE(drawn(segs, X(5), Y(3), X(5), Y(4)));
      EXPECT_TRUE(drawn(segs, X(5), Y(6), X(5), Y(7)));
      EXPECT_FALSE(drawn(segs, X(5), Y(4.5f), X(5), Y(5.5f))) << "no wick through the body";
    } else {
      EXPECT_TRUE(drawn(segs, X(3), Y(1), X(3), Y(5)));
      EXPECT_TRUE(drawn(segs, X(3), Y(2), X(3) - h, Y(2))) << "open to the left";
      EXPECT_TRUE(drawn(segs, X(3), Y(4), X(3) + h, Y(4))) << "close to the right";
      EXPECT_TRUE(drawn(segs, X(5), Y(6), X(5) - h, Y(6)));
    }
    TearDown();
    SetUp();
  }
}

}  // namespace
