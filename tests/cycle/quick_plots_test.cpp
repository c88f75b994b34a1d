// The quick plots on the device chosen before (or on the console choice, run without a display):
// a whole plot from level 0 back to 0 in a file its reader accepts, the scaling from the data or
// from the fixed quick-plot scaling of qplscl, what the curve plots draw (a line through the
// points, or symbols alone), the curves of qplcrv over several calls with its level and keyword
// errors, the box and mesh of qplsur, the level count of qplcon with its error, the bars of qplbar with their value labels and
// the two passes of qplpie (filled sectors, then outlines with the values outside).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/gkspak_trace.hpp"
#include "support/trace_segments.hpp"
#include "support/unit_square_plot.hpp"

namespace {

using plk::real;
using plk::test::TraceEvent;

class QuickPlots : public plk::test::PlotTest {
 protected:
  // A 5 x 4 matrix with values 0..7 (z = i + j).
  std::vector<real> matrix() const {
    std::vector<real> z;
    for (int i = 0; i < 5; ++i)
      for (int j = 0; j < 4; ++j) z.push_back(static_cast<real>(i + j));
    return z;
  }
  // Five points of a curve: x 2..8, y 1, 4, 2, 6, 3.
  static std::vector<real> xs() { return {2, 3.5f, 5, 6.5f, 8}; }
  static std::vector<real> ys() { return {1, 4, 2, 6, 3}; }
  // A data point in plot units, through the scaling the last axis system left in the record.
  static TraceEvent at(const G_PLAKOR* g, double x, double y) {
    TraceEvent e{TraceEvent::kDraw};
    e.x = (x - g->xa) * g->xdelta + g->xrel;
    e.y = g->yrel - (y - g->ya) * g->ydelta;
    return e;
  }
  static bool same(const TraceEvent& a, const TraceEvent& b, double tol = 1.5) {
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
  }
  // The moves and draws of plakor.met in plot units (the default page), which is removed.
  static std::vector<TraceEvent> pen_drawn() {
    const plk::test::GkspakTrace t = plk::test::read_gkspak("plakor.met");
    EXPECT_TRUE(t.ok()) << t.error;
    std::remove("plakor.met");
    return t.pen_in_plot_units(2969, 2099);
  }
  // Whether the pen runs from p to q in one stroke: a draw to q right after the pen stood at p.
  static bool stroke(const std::vector<TraceEvent>& pen, const TraceEvent& p, const TraceEvent& q) {
    for (std::size_t k = 1; k < pen.size(); ++k)
      if (pen[k].kind == TraceEvent::kDraw && same(pen[k - 1], p) && same(pen[k], q)) return true;
    return false;
  }
  // The draws that end near p but not on it (a marker symbol's strokes around the point).
  static int strokes_around(const std::vector<TraceEvent>& pen, const TraceEvent& p) {
    int k = 0;
    for (const TraceEvent& e : pen) {
      const double d = std::hypot(e.x - p.x, e.y - p.y);
      k += e.kind == TraceEvent::kDraw && d > 3 && d < 40;
    }
    return k;
  }

  // The colours of the trace of plakor.met, which is removed.
  static std::vector<int> colours_drawn() {
    const plk::test::GkspakTrace t = plk::test::read_gkspak("plakor.met");
    EXPECT_TRUE(t.ok()) << t.error;
    std::remove("plakor.met");
    std::vector<int> out;
    for (const TraceEvent& e : t.events)
      if (e.kind == TraceEvent::kColour) out.push_back(e.colour);
    return out;
  }
};

// qplclr: level 0 afterwards, the Z axis scaled from the data (0..7) or from the fixed scaling,
// and cells in colours of the range in the file.
TEST_F(QuickPlots, ColourMatrix) {
  const std::vector<real> z = matrix();
  G_PLAKOR* g = nullptr;
  {
    plk::test::CaptureStdout quiet;
    ::metafl("GKSP");
    ::qplclr(z.data(), 5, 4);
    g = plk::qqgglb();
  }
  EXPECT_EQ(g->nlev, 0);
  EXPECT_LE(g->za, 0);
  EXPECT_GE(g->ze, 7);
  int cells = 0;
  for (const int c : colours_drawn()) cells += c >= 1 && c <= 254;
  EXPECT_GT(cells, 20);  // 20 cells and the bar

  {
    plk::test::CaptureStdout quiet;
    g->iopqp[2] = 1;
    g->xaqp[2] = -10, g->xeqp[2] = 10, g->xorqp[2] = -10, g->xstpqp[2] = 5;
    ::metafl("GKSP");
    ::qplclr(z.data(), 5, 4);
  }
  EXPECT_EQ(g->za, -10);
  EXPECT_EQ(g->ze, 10);
  std::remove("plakor.met");
  g->iopqp[2] = 0;
}

// qplsur: level 0 afterwards, a 3-D box whose Z axis is scaled from the data (0..7) or from the
// fixed scaling, and the mesh lines of the matrix drawn.
TEST_F(QuickPlots, MeshSurface) {
  const std::vector<real> z = matrix();
  G_PLAKOR* g = nullptr;
  {
    plk::test::CaptureStdout quiet;
    ::metafl("GKSP");
    ::qplsur(z.data(), 5, 4);
    g = plk::qqgglb();
    EXPECT_EQ(quiet.text().find("<<<< Warning"), std::string::npos) << quiet.text();
  }
  EXPECT_EQ(g->nlev, 0);
  EXPECT_LE(g->za3d, 0);
  EXPECT_GE(g->ze3d, 7);
  const std::vector<TraceEvent> pen = pen_drawn();
  const long draws = std::count_if(pen.begin(), pen.end(), [](const TraceEvent& e) { return e.kind == TraceEvent::kDraw; });
  EXPECT_GT(draws, 31);  // more than the 5 x 4 grid's 31 cell edges: the mesh and the box
  {
    plk::test::CaptureStdout quiet;
    g->iopqp[2] = 1;
    g->xaqp[2] = -10, g->xeqp[2] = 10, g->xorqp[2] = -10, g->xstpqp[2] = 5;
    ::metafl("GKSP");
    ::qplsur(z.data(), 5, 4);
  }
  EXPECT_EQ(g->za3d, -10);
  EXPECT_EQ(g->ze3d, 10);
  std::remove("plakor.met");
  g->iopqp[2] = 0;
}

// qplcon: a level count below 1 is error 113 and 8 levels are drawn (the contour curves of the plot counted);
// the plot ends at level 0.
TEST_F(QuickPlots, ContourLevels) {
  const std::vector<real> z = matrix();
  struct Case {
    int nlev, curves;
    bool error;
  };
  for (const Case c : {Case{0, 8, true}, Case{3, 3, false}, Case{1, 1, false}}) {
    std::string printed;
    G_PLAKOR* g = nullptr;
    int curves = -1;
    {
      plk::test::CaptureStdout out;
      ::metafl("GKSP");
      g = plk::qqgglb();
      ::qplcon(z.data(), 5, 4, c.nlev);
      curves = g->icallc;  // counted from 0 since the start of the plot
      printed = out.text();
    }
    std::remove("plakor.met");
    EXPECT_EQ(g->nlev, 0) << c.nlev;
    EXPECT_EQ(printed.find("Bad number of levels") != std::string::npos, c.error) << printed;
    EXPECT_EQ(curves, c.curves) << c.nlev;
  }
}

// Each quick plot on a file device chosen before gives one file that an independent reader
// accepts, ends at level 0 and warns of nothing; the open step selected the hardware font, which
// PostScript names.
TEST_F(QuickPlots, EachGivesAValidFile) {
  const std::vector<real> x = xs(), y = ys(), z = matrix();
  const std::function<void()> curve = [&] { ::qplot(x.data(), y.data(), 5); };
  const std::function<void()> scatter = [&] { ::qplsca(x.data(), y.data(), 5); };
  const std::function<void()> curves = [&] {
    ::qplcrv(x.data(), y.data(), 5, "FIRST");
    ::qplcrv(y.data(), x.data(), 5, "next");
    ::qplcrv(x.data(), x.data(), 5, "LAST");
  };
  const std::function<void()> colours = [&] { ::qplclr(z.data(), 5, 4); };
  const std::function<void()> contours = [&] { ::qplcon(z.data(), 5, 4, 4); };
  const std::function<void()> surface = [&] { ::qplsur(z.data(), 5, 4); };
  const std::function<void()> bar_graph = [&] { ::qplbar(y.data(), 5); };
  const std::function<void()> pie_chart = [&] { ::qplpie(y.data(), 5); };
  enum Reader { kGhostscript, kQpdf, kSvg };
  struct Case {
    const char* what;
    const char* device;
    const char* file;
    Reader reader;
    const std::function<void()>* plot;
  };
  const Case cases[] = {
      {"qplot", "POST", "plakor.psc", kGhostscript, &curve},   {"qplsca", "PDF", "plakor.pdf", kQpdf, &scatter},
      {"qplcrv", "SVG", "plakor.svg", kSvg, &curves},          {"qplot", "SVG", "plakor.svg", kSvg, &curve},
      {"qplsca", "POST", "plakor.psc", kGhostscript, &scatter}, {"qplcrv", "PDF", "plakor.pdf", kQpdf, &curves},
      {"qplclr", "PDF", "plakor.pdf", kQpdf, &colours},        {"qplcon", "POST", "plakor.psc", kGhostscript, &contours},
      {"qplbar", "POST", "plakor.psc", kGhostscript, &bar_graph}, {"qplbar", "SVG", "plakor.svg", kSvg, &bar_graph},
      {"qplpie", "PDF", "plakor.pdf", kQpdf, &pie_chart},       {"qplpie", "POST", "plakor.psc", kGhostscript, &pie_chart},
      {"qplsur", "SVG", "plakor.svg", kSvg, &surface},          {"qplsur", "POST", "plakor.psc", kGhostscript, &surface},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " on " + c.device);
    std::string printed;
    {
      plk::test::CaptureStdout out;
      ::metafl(c.device);
      (*c.plot)();
      printed = out.text();
    }
    EXPECT_EQ(plk::qqgglb()->nlev, 0);
    EXPECT_EQ(printed.find("<<<< Warning"), std::string::npos) << printed;
    const Run r = c.reader == kGhostscript ? ghostscript("nullpage", c.file)
                  : c.reader == kQpdf      ? run(std::string("qpdf --check ") + c.file)
                                           : svg_dtd_check(c.file);
    EXPECT_EQ(r.status, 0) << r.output;
    if (c.reader == kGhostscript) {
      const Run font = run(std::string("grep -c Times-Roman ") + c.file);
      EXPECT_EQ(font.status, 0) << "no hardware font in " << c.file;
    }
    std::remove(c.file);
  }
}

// Without a chosen device a quick plot takes the console choice, which without a display is a
// GKSPAK file (run here without one, so that no window opens and waits).
TEST_F(QuickPlots, NoDeviceTakesTheConsoleChoice) {
  const char* display = std::getenv("DISPLAY");
  const std::string saved = display ? display : "";
  unsetenv("DISPLAY");
  const std::vector<real> x = xs(), y = ys();
  {
    plk::test::CaptureStdout quiet;
    ASSERT_EQ(plk::qqgglb(), nullptr) << "the fixture starts from a new record";
    ::qplot(x.data(), y.data(), 5);
  }
  if (display) setenv("DISPLAY", saved.c_str(), 1);
  EXPECT_EQ(plk::qqgglb()->nlev, 0);
  EXPECT_FALSE(pen_drawn().empty());
}

// The scaling of qplscl: fixed axes take the stored limits, first label and step; the others are
// scaled from the data; "XRE" frees X alone and "RES" all three. Constant data are widened by
// automatic scaling with its warning.
TEST_F(QuickPlots, FixedScaling) {
  struct Axis {
    bool fixed;
    real a, e, orig, step;
  };
  struct Step {
    const char* axes;  // nullptr: no qplscl before the plot
    real a, e, orig, step;
    Axis x, y;
    bool z;
  };
  const Axis automatic{false, 0, 0, 0, 0};
  const Step steps[] = {
      {nullptr, 0, 0, 0, 0, automatic, automatic, false},
      {"xy", 0, 10, 0, 2, {true, 0, 10, 0, 2}, {true, 0, 10, 0, 2}, false},
      {"xres", 0, 0, 0, 0, automatic, {true, 0, 10, 0, 2}, false},
      {"Y", -5, 20, -5, 5, automatic, {true, -5, 20, -5, 5}, false},
      {"res", 0, 0, 0, 0, automatic, automatic, false},
      {"xz", 1, 9, 1, 4, {true, 1, 9, 1, 4}, automatic, true},
      {"RESET", 0, 0, 0, 0, automatic, automatic, false},
  };
  const std::vector<real> x = xs(), y = ys();
  G_PLAKOR* g = nullptr;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.axes ? s.axes : "(automatic)");
    {
      plk::test::CaptureStdout quiet;
      if (s.axes) ::qplscl(s.a, s.e, s.orig, s.step, s.axes);
      ::metafl("GKSP");
      ::qplot(x.data(), y.data(), 5);
      g = plk::qqgglb();
    }
    std::remove("plakor.met");
    EXPECT_EQ(g->iopqp[0], s.x.fixed ? 1 : 0);
    EXPECT_EQ(g->iopqp[1], s.y.fixed ? 1 : 0);
    EXPECT_EQ(g->iopqp[2], s.z ? 1 : 0);
    // A fixed axis has the stored scaling, an automatic one a range around the data lo..hi.
    const auto check = [](const char* axis, const Axis& want, real a, real e, real orig, real step, real lo,
                          real hi) {
      SCOPED_TRACE(axis);
      if (want.fixed) {
        EXPECT_EQ(a, want.a);
        EXPECT_EQ(e, want.e);
        EXPECT_EQ(orig, want.orig);
        EXPECT_EQ(step, want.step);
      } else {
        EXPECT_LE(a, lo);
        EXPECT_GE(e, hi);
        EXPECT_LT(e - a, 2 * (hi - lo));
      }
    };
    check("X", s.x, g->xa, g->xe, g->xorig, g->xstep, 2, 8);
    check("Y", s.y, g->ya, g->ye, g->yorig, g->ystep, 1, 6);
  }

  // Constant Y values: warning 25, and the range 2..4 around them.
  const std::vector<real> flat(5, 3);
  std::string printed;
  {
    plk::test::CaptureStdout out;
    ::metafl("GKSP");
    ::qplot(x.data(), flat.data(), 5);
    printed = out.text();
  }
  std::remove("plakor.met");
  EXPECT_NE(printed.find("Warning 25: Minimum equal maximum"), std::string::npos) << printed;
  EXPECT_LE(g->ya, 2);
  EXPECT_GE(g->ye, 4);
}

// What the curve plots draw: qplot a line from point to point and no symbols, qplsca a symbol at
// every point and no line between them.
TEST_F(QuickPlots, CurveOrSymbols) {
  struct Case {
    const char* what;
    void (*plot)(const real*, const real*, int);
    bool line, symbols;
  };
  const std::vector<real> x = xs(), y = ys();
  for (const Case& c : {Case{"qplot", ::qplot, true, false}, Case{"qplsca", ::qplsca, false, true}}) {
    SCOPED_TRACE(c.what);
    G_PLAKOR* g = nullptr;
    {
      plk::test::CaptureStdout quiet;
      ::qplscl(0, 10, 0, 2, "XY");  // the points away from the axes
      ::metafl("GKSP");
      c.plot(x.data(), y.data(), 5);
      g = plk::qqgglb();
    }
    const std::vector<TraceEvent> pen = pen_drawn();
    for (int k = 0; k < 5; ++k) {
      const TraceEvent p = at(g, x[k], y[k]);
      if (k > 0) {
        EXPECT_EQ(stroke(pen, at(g, x[k - 1], y[k - 1]), p), c.line) << "segment " << k;
      }
      EXPECT_EQ(strokes_around(pen, p) > 2, c.symbols) << "point " << k << "\n" << plk::test::describe(pen);
    }
  }
}

// qplcrv: "FIRS" leaves the plot open at level 2, "NEXT" adds a curve, "LAST" adds one and ends
// the plot; the file holds all three curves.
TEST_F(QuickPlots, CurvesOverSeveralCalls) {
  const std::vector<real> x = xs(), y = ys();
  const std::vector<real> y2 = {5, 5.5f, 6, 6.5f, 7}, y3 = {0.5f, 1, 1.5f, 2, 2.5f};
  G_PLAKOR* g = nullptr;
  std::string printed;
  {
    plk::test::CaptureStdout out;
    ::qplscl(0, 10, 0, 2, "XY");
    ::metafl("GKSP");
    ::qplcrv(x.data(), y.data(), 5, "FIRS");
    g = plk::qqgglb();
    EXPECT_EQ(g->nlev, 2);
    ::qplcrv(x.data(), y2.data(), 5, "NEXT");
    EXPECT_EQ(g->nlev, 2);
    ::qplcrv(x.data(), y3.data(), 5, "LAST");
    printed = out.text();
  }
  EXPECT_EQ(g->nlev, 0);
  EXPECT_EQ(printed.find("<<<< Warning"), std::string::npos) << printed;
  const std::vector<TraceEvent> pen = pen_drawn();
  for (const std::vector<real>* curve : {&y, &y2, &y3})
    for (int k = 1; k < 5; ++k)
      EXPECT_TRUE(stroke(pen, at(g, x[k - 1], (*curve)[k - 1]), at(g, x[k], (*curve)[k]))) << "segment " << k;
}

// qplcrv's errors: "NEXT" or "LAST" without an open axis system is warning 3, an option outside
// the list warning 2; neither opens a plot or writes a file.
TEST_F(QuickPlots, CurveCallErrors) {
  struct Case {
    const char* option;
    const char* message;
  };
  const std::vector<real> x = xs(), y = ys();
  for (const Case& c : {Case{"NEXT", "Warning 3: Incorrect level in qplcrv"},
                        Case{"last", "Warning 3: Incorrect level in qplcrv"},
                        Case{"MORE", "Warning 2: Incorrect parameter in qplcrv"}}) {
    std::string printed;
    {
      plk::test::CaptureStdout out;
      ::metafl("GKSP");
      ::qplcrv(x.data(), y.data(), 5, c.option);
      printed = out.text();
    }
    EXPECT_NE(printed.find(c.message), std::string::npos) << c.option << ": " << printed;
    EXPECT_EQ(plk::qqgglb()->nlev, 0) << c.option;
    EXPECT_FALSE(exists("plakor.met")) << c.option;
  }
}

// qplbar: a bar from 0 to each value at x = 1 .. n, its value written above it; more than 100
// values are error 112 and 100 bars on 0.5 .. 100.5; values all below zero scale Y from (0, 0),
// which automatic scaling widens with warning 25.
TEST_F(QuickPlots, BarGraph) {
  struct Case {
    const char* what;
    std::vector<real> values;
    real xe;  // the end of the X scaling
    const char* message;  // nullptr: no message at all
  };
  const std::vector<Case> cases = {
      {"three bars", {2, 5, 3}, 3.5f, nullptr},
      {"150 values", std::vector<real>(150, 1), 100.5f, "Warning 112: Too many points"},
      {"all negative", {-1, -2}, 2.5f, "Warning 25: Minimum equal maximum"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    G_PLAKOR* g = nullptr;
    std::string printed;
    {
      plk::test::CaptureStdout out;
      ::metafl("GKSP");
      ::qplbar(c.values.data(), static_cast<int>(c.values.size()));
      g = plk::qqgglb();
      printed = out.text();
    }
    EXPECT_EQ(g->nlev, 0);
    if (c.message)
      EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
    else
      EXPECT_EQ(printed.find("<<<< Warning"), std::string::npos) << printed;
    EXPECT_LE(g->xa, 0.5f);
    EXPECT_GE(g->xe, c.xe);
    EXPECT_LT(g->xe - g->xa, 1.5 * (c.xe - 0.5f));
    const std::vector<TraceEvent> pen = pen_drawn();
    if (c.values.size() != 3) continue;
    EXPECT_GE(g->ye, 7.5f);  // 1.5 times the largest value
    const std::vector<plk::test::Seg> segs = plk::test::segments(pen);
    for (int i = 0; i < 3; ++i) {
      const TraceEvent top = at(g, i + 1, c.values[i]), base = at(g, i + 1, 0);
      bool roof = false, wall = false;
      for (const plk::test::Seg& s : segs) {
        roof = roof || (s.horizontal() && std::fabs(s.y1 - top.y) < 1.5 && std::fmin(s.x1, s.x2) < top.x - 20 &&
                        std::fmax(s.x1, s.x2) > top.x + 20);
        wall = wall || (s.vertical() && std::fabs(std::fmin(s.y1, s.y2) - top.y) < 1.5 &&
                        std::fabs(std::fmax(s.y1, s.y2) - base.y) < 1.5);
      }
      EXPECT_TRUE(roof) << "the top of bar " << i + 1;
      EXPECT_TRUE(wall) << "a side of bar " << i + 1;
      int label = 0;  // strokes just above the top, around the bar's middle
      for (const TraceEvent& e : pen)
        label += e.kind == TraceEvent::kDraw && e.y < top.y - 3 && e.y > top.y - 150 && std::fabs(e.x - top.x) < 80;
      EXPECT_GT(label, 3) << "the value label of bar " << i + 1;
    }
  }
}

// qplpie in a plot the caller opened: the sectors first filled in changing colours, then outlined
// in the foreground colour with the data values outside the rim; the radial edges where the
// shares put them.
TEST_F(QuickPlots, PieChart) {
  const std::vector<real> v = {1, 1, 2};
  G_PLAKOR* g = nullptr;
  std::string printed;
  std::vector<TraceEvent> events;
  {
    plk::test::CaptureStdout out;
    ::metafl("GKSP");
    ::plkini();  // opened by the caller, for the pie's box: centre (1000, 1000), radius 500
    ::axspos(500, 1500);
    ::axslen(1000, 1000);
    ::qplpie(v.data(), 3);
    g = plk::qqgglb();
    printed = out.text();
    const plk::test::GkspakTrace t = plk::test::read_gkspak("plakor.met");
    ASSERT_TRUE(t.ok()) << t.error;
    events = t.in_plot_units(2969, 2099);
    std::remove("plakor.met");
  }
  EXPECT_EQ(g->nlev, 0);
  EXPECT_EQ(printed.find("<<<< Warning"), std::string::npos) << printed;
  constexpr double kCx = 1000, kCy = 1000, kR = 500;
  // The colours of the fills: three sectors in three colours, then the outlines in one colour.
  std::vector<int> colours;
  int current = -1;
  std::vector<TraceEvent> pen;
  std::vector<int> pen_colour;
  for (const TraceEvent& e : events) {
    if (e.kind == TraceEvent::kColour) {
      current = e.colour;
      if (colours.empty() || colours.back() != current) colours.push_back(current);
    } else if (e.kind == TraceEvent::kMove || e.kind == TraceEvent::kDraw) {
      pen.push_back(e);
      pen_colour.push_back(current);
    }
  }
  std::vector<int> sector_colours;  // the colours of draws inside the rim
  for (std::size_t k = 0; k < pen.size(); ++k)
    if (pen[k].kind == TraceEvent::kDraw && std::hypot(pen[k].x - kCx, pen[k].y - kCy) < kR - 5 &&
        std::find(sector_colours.begin(), sector_colours.end(), pen_colour[k]) == sector_colours.end())
      sector_colours.push_back(pen_colour[k]);
  EXPECT_GE(sector_colours.size(), 3u) << ::testing::PrintToString(sector_colours);
  // The radial edges at 315, 45 and 135 degrees, drawn in the colour of the last draws (the outlines).
  const int outline = pen_colour.back();
  const std::vector<plk::test::Seg> segs = plk::test::segments(pen);
  for (const double deg : {315.0, 45.0, 135.0}) {
    const double t = deg * 3.14159265358979323846 / 180;
    const double rx = kCx + kR * std::cos(t), ry = kCy - kR * std::sin(t);
    bool edge = false;
    for (std::size_t k = 0; k < segs.size(); ++k) {
      const plk::test::Seg& s = segs[k];
      const bool from_centre = std::hypot(s.x1 - kCx, s.y1 - kCy) < 2 && std::hypot(s.x2 - rx, s.y2 - ry) < 2;
      const bool to_centre = std::hypot(s.x2 - kCx, s.y2 - kCy) < 2 && std::hypot(s.x1 - rx, s.y1 - ry) < 2;
      edge = edge || from_centre || to_centre;
    }
    EXPECT_TRUE(edge) << "the edge at " << deg << " degrees";
  }
  // The labels: strokes in the outline colour beyond the rim, near the pie (not the page border).
  int outside = 0;
  for (std::size_t k = 0; k < pen.size(); ++k) {
    const double d = std::hypot(pen[k].x - kCx, pen[k].y - kCy);
    outside += pen[k].kind == TraceEvent::kDraw && pen_colour[k] == outline && d > kR + 20 && d < 2 * kR;
  }
  EXPECT_GT(outside, 10);
}

}  // namespace
