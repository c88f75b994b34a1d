// The figures in plot units: the ellipse worker's polygons read back through the GKSPAK trace
// (step counts, radii, arcs, closing, rotation), every figure outlined and filled on a
// Ghostscript render, the PostScript sector procedure against the polygon sector, the checks of
// the sizes and angles, and the point-by-point lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "colours/colour_tables.hpp"
#include "support/gkspak_plot.hpp"
#include "support/occupancy.hpp"
#include "support/plot_fixture.hpp"
#include "support/postscript_page.hpp"

namespace {

using plk::real;
using plk::test::TraceEvent;

// Black, whatever the colour table.
const int kBlack = plk::explicit_colour(0, 0, 0);

struct Pt {
  double x, y;
};

// The first polyline of a trace: the points from the first move up to the next move elsewhere (a
// move to the last point continues the line: the pen path goes on from it when its buffer is
// full). A figure draws its outline first, so this is the outline.
std::vector<Pt> first_polyline(const std::vector<TraceEvent>& ev) {
  std::vector<Pt> out;
  for (const TraceEvent& e : ev) {
    if (e.kind == TraceEvent::kMove && !out.empty()) {
      if (std::fabs(e.x - out.back().x) < 0.01 && std::fabs(e.y - out.back().y) < 0.01) continue;
      break;
    }
    if (e.kind == TraceEvent::kMove || e.kind == TraceEvent::kDraw) out.push_back({e.x, e.y});
  }
  return out;
}

// Angle of a point around (cx, cy) in degrees 0..360, counterclockwise on the page.
double angle_of(const Pt& p, double cx, double cy) {
  double a = std::atan2(-(p.y - cy), p.x - cx) * 180 / M_PI;
  return a < 0 ? a + 360 : a;
}

class Figures : public plk::test::GkspakPlotTest {
 protected:
  // A fresh plot for the next case of a table (the case before ended its plot).
  void next_plot() {
    TearDown();
    SetUp();
  }
};

struct OutlineCase {
  const char* name;
  std::function<void()> draw;
  int min_points, max_points;                         // of the outline; 0, 0: nothing drawn
  std::function<void(const std::vector<Pt>&)> check;  // more about the outline
  const char* warning;                                // a text the plot must print, or ""
};

TEST_F(Figures, EllipseWorkerPolygons) {
  const double cx = 1000, cy = 1000;
  auto on_circle = [=](double r) {
    return [=](const std::vector<Pt>& p) {
      for (const Pt& q : p) EXPECT_NEAR(std::hypot(q.x - cx, q.y - cy), r, 0.6) << q.x << " " << q.y;
      EXPECT_NEAR(p.front().x, p.back().x, 0.6);
      EXPECT_NEAR(p.front().y, p.back().y, 0.6);
    };
  };
  auto has_centre = [=](bool want) {
    return [=](const std::vector<Pt>& p) {
      bool found = false;
      for (const Pt& q : p) found = found || std::hypot(q.x - cx, q.y - cy) < 0.6;
      EXPECT_EQ(found, want);
    };
  };
  const std::vector<OutlineCase> cases = {
      // 2 pi 100 / 10 = 62 steps: 63 points and the one at the end angle
      {"circle", [] { circle(1000, 1000, 100); }, 63, 64, on_circle(100), ""},
      {"radius 0", [] { circle(1000, 1000, 0); }, 0, 0, nullptr, "Warning 2: Incorrect parameter in circle!   ( 0)"},
      {"at most 1000 steps", [] { circsp(1); circle(1000, 1000, 200); }, 1001, 1002, on_circle(200), ""},
      {"at least 5 steps", [] { circsp(200); circle(1000, 1000, 100); }, 6, 7, on_circle(100), ""},
      {"arc below one spacing", [] { arcell(1000, 1000, 100, 100, 0, 5, 0); }, 0, 0, nullptr, ""},
      {"equal angles: full turn from there", [] { arcell(1000, 1000, 100, 100, 30, 30, 0); }, 63, 64,
       [=](const std::vector<Pt>& p) {
         on_circle(100)(p);
         EXPECT_NEAR(angle_of(p.front(), cx, cy), 30, 0.5);
       },
       ""},
      {"300 to 60 through 0",
       [] { arcell(1000, 1000, 100, 100, 300, 60, 0); }, 21, 23,
       [=](const std::vector<Pt>& p) {
         for (const Pt& q : p) {
           const double a = angle_of(q, cx, cy);
           EXPECT_TRUE(a >= 299.5 || a <= 60.5) << a;
         }
         EXPECT_NEAR(angle_of(p.front(), cx, cy), 300, 0.5);
         EXPECT_NEAR(angle_of(p.back(), cx, cy), 60, 0.5);
       },
       ""},
      {"pie outlined: the two radii", [] { pie(1000, 1000, 100, 0, 90); }, 17, 20, has_centre(true), ""},
      {"arc outlined: open", [] { arcell(1000, 1000, 100, 100, 0, 90, 0); }, 15, 18, has_centre(false), ""},
      {"arc filled: closed through the centre",
       [] { shdpat(16); arcell(1000, 1000, 100, 100, 0, 90, 0); }, 17, 40, has_centre(true), ""},
      {"0 to 359.9 filled: a full turn, not closed", [] { shdpat(16); arcell(1000, 1000, 100, 100, 0, 359.9f, 0); },
       63, 64, has_centre(false), ""},
      {"quarter of an ellipse: the true polar angle",
       [] { arcell(1000, 1000, 200, 100, 0, 90, 0); }, 20, 40,
       [=](const std::vector<Pt>& p) {
         for (const Pt& q : p) {
           const double u = (q.x - cx) / 200, v = (q.y - cy) / 100;
           EXPECT_NEAR(u * u + v * v, 1, 0.01);
         }
         EXPECT_NEAR(p.front().x, cx + 200, 0.6);
         EXPECT_NEAR(p.back().y, cy - 100, 0.6);
       },
       ""},
      {"ellipse turned by 90 degrees", [] { arcell(1000, 1000, 200, 100, 0, 360, 90); }, 100, 130,
       [=](const std::vector<Pt>& p) {
         for (const Pt& q : p) {
           const double u = (q.x - cx) / 100, v = (q.y - cy) / 200;
           EXPECT_NEAR(u * u + v * v, 1, 0.01);
         }
         EXPECT_NEAR(p.front().y, cy - 200, 0.6);  // the start at 0 degrees turned to the top
       },
       ""},
  };
  for (const OutlineCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != &cases.front()) next_plot();
    c.draw();
    const std::vector<Pt> p = first_polyline(end_plot_pen());
    if (c.max_points == 0) {
      EXPECT_TRUE(p.empty()) << p.size();
    } else {
      EXPECT_GE(static_cast<int>(p.size()), c.min_points);
      EXPECT_LE(static_cast<int>(p.size()), c.max_points);
      if (c.check && !p.empty()) c.check(p);
    }
    if (*c.warning) {
      EXPECT_NE(printed_.find(c.warning), std::string::npos) << printed_;
    } else {
      EXPECT_EQ(printed_.find("<<<< Warning"), std::string::npos) << printed_;
    }
  }
}

TEST_F(Figures, ElpslnPutsBackTheLineStyleAndColour) {
  dash();
  setclr(5);
  // A shield outline draws solid through the worker: the style stays dashed afterwards, also
  // when nothing is drawn.
  const int nmrk = g->nmrk;
  ASSERT_GT(nmrk, 1);
  frame(1);
  shlcir(500, 500, 50);
  EXPECT_EQ(g->nmrk, nmrk);
  circsp(10000);
  shlcir(500, 500, 50);  // too short an outline: no points
  EXPECT_EQ(g->nmrk, nmrk);
  EXPECT_EQ(g->ncolr, 5);
  end_plot();
}

// ---- outlined and filled, rendered ----------------------------------------------------------

struct Shape {
  const char* name;
  std::function<void()> draw;
  Pt inside;   // a point well inside the figure
  Pt edge;     // a point on its outline
  bool always_filled;
};

class RenderedFigures : public plk::test::PlotTest {
 protected:
  // The figures on POST, each in a mode: 0 outline, 1 outline and fill, 2 fill only.
  plk::test::PostScriptPage page(const std::vector<Shape>& shapes, int mode) {
    plk::test::PostScriptPage p;
    std::string why, name;
    EXPECT_TRUE(p.plot(
        [&] {
          if (mode > 0) shdpat(16);
          if (mode == 2) noarln();
          for (const Shape& s : shapes) s.draw();
        },
        72, &why, &name))
        << why;
    if (const char* keep = std::getenv("PLK_KEEP_FIGURES")) {
      std::string cmd = "cp '" + name + "' '" + keep + std::to_string(mode) + ".ps'";
      EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    return p;
  }
};

TEST_F(RenderedFigures, EveryFigureOutlinedAndFilled) {
  const std::vector<Shape> shapes = {
      {"circle", [] { circle(400, 400, 200); }, {400, 400}, {600, 400}, false},
      {"ellips", [] { ellips(1000, 400, 250, 150); }, {1000, 400}, {1000, 250}, false},
      {"arcell", [] { arcell(1600, 400, 250, 150, 0, 180, 0); }, {1600, 330}, {1600, 250}, false},
      {"pie", [] { pie(2300, 500, 250, 30, 150); }, {2300, 400}, {2300, 250}, false},
      {"sector", [] { sector(400, 1300, 100, 250, 0, 180, kBlack); }, {400, 1125}, {400, 1050}, true},
      {"rectan", [] { rectan(800, 1000, 400, 300); }, {1000, 1150}, {800, 1150}, false},
      {"rndrec", [] { rndrec(1400, 1000, 400, 300, 5); }, {1600, 1150}, {1400, 1150}, false},
      {"point", [] { point(2200, 1150, 300, 200, kBlack); }, {2200, 1150}, {2340, 1150}, true},
      {"recfll", [] { recfll(2500, 1000, 300, 300, kBlack); }, {2650, 1150}, {2505, 1150}, true},
  };
  for (int mode = 0; mode < 3; ++mode) {
    SCOPED_TRACE(mode == 0 ? "outline" : mode == 1 ? "outline and fill" : "fill");
    const plk::test::PostScriptPage p = page(shapes, mode);
    ASSERT_GT(p.image.width, 0);
    for (const Shape& s : shapes) {
      SCOPED_TRACE(s.name);
      const bool filled = s.always_filled || mode > 0;
      EXPECT_EQ(p.ink(s.inside.x, s.inside.y, 15) > 20, filled) << p.ink(s.inside.x, s.inside.y, 15);
      EXPECT_GT(p.ink(s.edge.x, s.edge.y, 8), 0);
    }
  }
}

// The sector of the PostScript prolog and the polygon sector of the other devices (PDF here),
// each rendered and cut to the box of its own ink beside a reference box: the two pictures agree.
TEST_F(RenderedFigures, PostScriptSectorProcedureMatchesThePolygon) {
  auto draw = [] {
    sector(1200, 1000, 150, 450, 20, 250, kBlack);
    recfll(2400, 1400, 200, 200, kBlack);
  };
  plk::test::PostScriptPage a;
  std::string why, ps, pdf;
  ASSERT_TRUE(a.plot(draw, 72, &why, &ps)) << why;
  EXPECT_NE(read_file(ps).find(" sec "), std::string::npos);
  {
    plk::test::CaptureStdout quiet;
    metafl("PDF");
    plkini();
    draw();
    pdf = plk::qqgglb()->cfil;
    plkfin();
  }
  ASSERT_EQ(run("pdftoppm -r 72 -gray -png -singlefile '" + pdf + "' pdfpage").status, 0);
  plk::test::GrayImage b;
  ASSERT_TRUE(plk::test::read_png("pdfpage.png", &b, &why)) << why;
  // Each picture in the frame of its ink's bounding box, sampled on a 60 x 40 grid.
  auto sample = [](const plk::test::GrayImage& im) {
    int x0 = im.width, y0 = im.height, x1 = -1, y1 = -1;
    for (int r = 0; r < im.height; ++r)
      for (int c = 0; c < im.width; ++c)
        if (im.at(c, r) < 128) {
          x0 = std::min(x0, c);
          x1 = std::max(x1, c);
          y0 = std::min(y0, r);
          y1 = std::max(y1, r);
        }
    std::vector<int> cells(60 * 40, 0);
    if (x1 < 0) return cells;
    for (int j = 0; j < 40; ++j)
      for (int i = 0; i < 60; ++i) {
        const int c = x0 + static_cast<int>((i + 0.5) * (x1 - x0) / 60), r = y0 + static_cast<int>((j + 0.5) * (y1 - y0) / 40);
        cells[j * 60 + i] = im.at(c, r) < 128;
      }
    return cells;
  };
  const std::vector<int> sa = sample(a.image), sb = sample(b);
  int both = 0, either = 0;
  for (std::size_t i = 0; i < sa.size(); ++i) {
    both += sa[i] && sb[i];
    either += sa[i] || sb[i];
  }
  ASSERT_GT(either, 100);
  EXPECT_GT(static_cast<double>(both) / either, 0.95) << both << " of " << either;
}

TEST_F(RenderedFigures, SectorWordsOnPostScript) {
  std::string name;
  double s = 0;
  {
    plk::test::CaptureStdout quiet;
    metafl("POST");
    plkini();
    s = plk::qqgglb()->xscf;
    sector(1000, 800, 0, 300, 30, 150, plk::explicit_colour(255, 0, 0));
    sector(1000, 800, 10, 300, 30, 430, 0x123456 % 256);
    name = plk::qqgglb()->cfil;
    plkfin();
  }
  std::string text;
  for (char ch : read_file(name))
    if (ch != '\n') text += ch;
  // The landscape page is turned: y first, the angles by 90 degrees; a span above 360 passes.
  char want[160];
  std::snprintf(want, sizeof want, "%ld %ld 0 %ld 120.00 240.00 255 0 0 sec ", std::lround(800 * s),
                std::lround(1000 * s), std::lround(300 * s));
  EXPECT_NE(text.find(want), std::string::npos) << want;
  EXPECT_NE(text.find(" 120.00 520.00 "), std::string::npos);
}

TEST_F(Figures, SizeAndAngleChecks) {
  struct Case {
    const char* name;
    std::function<void()> call;
    std::vector<std::string> warnings;
  };
  const std::vector<Case> cases = {
      {"sector both radii bad", [] { sector(500, 500, -1, 0, 0, 90, 1); },
       {"Warning 51: Non positive parameter in sector!   ( 0)", "Warning 1: Negative parameter in sector!   ( -1)"}},
      {"sector equal angles", [] { sector(500, 500, 10, 100, 90, 90, 1); }, {"Warning 8:"}},
      {"sector radii swapped", [] { sector(500, 500, 100, 10, 0, 90, 1); }, {"Warning 7:"}},
      {"rectan zero width", [] { rectan(500, 500, 0, 100); }, {"Warning 2: Incorrect parameter in rectan!   ( 0)"}},
      {"rndrec every check", [] { rndrec(500, 500, 0, 40000, 10); },
       {"rndrec!   ( 0)", "rndrec!   ( 40000)", "rndrec!   ( 10)"}},
      {"ellipse radius", [] { ellips(500, 500, 100, 0); }, {"Warning 2: Incorrect parameter in ellips!   ( 0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != &cases.front()) next_plot();
    c.call();
    const std::vector<TraceEvent> ev = end_plot_pen();
    EXPECT_TRUE(ev.empty()) << ev.size();
    for (const std::string& w : c.warnings) EXPECT_NE(printed_.find(w), std::string::npos) << w << "\n" << printed_;
  }
}

TEST_F(Figures, PolygonSectorOfAFullRingAndOfAPie) {
  // 400 degrees on a polygon device: a full ring of 2 x 362 points; inner radius 0 ends at the
  // centre.
  sector(1000, 1000, 100, 200, 10, 410, 1);
  sector(2000, 1000, 0, 200, 0, 90, 1);
  const std::vector<TraceEvent> ev = end_plot_pen();
  std::vector<double> outer;
  bool centre = false;
  for (const TraceEvent& e : ev) {
    if (std::fabs(std::hypot(e.x - 1000, e.y - 1000) - 200) < 0.6) outer.push_back(angle_of({e.x, e.y}, 1000, 1000));
    centre = centre || std::hypot(e.x - 2000, e.y - 1000) < 0.6;
  }
  std::sort(outer.begin(), outer.end());
  ASSERT_GT(outer.size(), 300u);
  double gap = outer.front() + 360 - outer.back();
  for (std::size_t i = 1; i < outer.size(); ++i) gap = std::max(gap, outer[i] - outer[i - 1]);
  EXPECT_LT(gap, 1.5);
  EXPECT_TRUE(centre);
}

TEST_F(Figures, RoundedRectangleAndTheCornerRules) {
  // Rounding 9 on 100 x 40: corner radius 20, the short sides wholly round: the left side is
  // touched near its middle only (no straight piece).
  circsp(2);  // 15 points per quarter
  rndrec(1000, 1000, 100, 40, 9);
  std::vector<Pt> p = first_polyline(end_plot_pen());
  ASSERT_GT(p.size(), 16u);
  int left = 0;
  for (const Pt& q : p) {
    EXPECT_GE(q.x, 999.4);
    EXPECT_LE(q.x, 1099.6);
    EXPECT_GE(q.y, 999.4);
    EXPECT_LE(q.y, 1039.6);
    if (q.x < 1000.6) {
      ++left;
      EXPECT_NEAR(q.y, 1020, 5);
    }
  }
  EXPECT_GE(left, 1);
}

TEST_F(Figures, PageOriginAtTheBottom) {
  // rectan flips every corner, recfll only the corner given; strtpt flips its real y.
  pagorg("BOTT");
  const int h = g->nyres;
  strtpt(10, 10);
  EXPECT_FLOAT_EQ(g->ystrt, static_cast<real>(h - 10 + g->ny0));
  connpt(20, 10);
  rectan(100, 500, 200, 100);
  std::vector<Pt> p = first_polyline(end_plot_pen());
  ASSERT_GE(p.size(), 2u);
  EXPECT_NEAR(p[0].y, h - 10, 0.6);
  next_plot();
  pagorg("BOTT");
  rectan(100, 500, 200, 100);
  p = first_polyline(end_plot_pen());
  double lo = 1e9, hi = -1e9;
  for (const Pt& q : p) {
    lo = std::min(lo, q.y);
    hi = std::max(hi, q.y);
  }
  EXPECT_NEAR(lo, h - 599, 0.6);
  EXPECT_NEAR(hi, h - 500, 0.6);
}

TEST_F(Figures, BoxesKeepTheColour) {
  setclr(7);
  point(500, 500, 40, 20, 3);
  recfll(600, 500, 40, 20, 4);
  EXPECT_EQ(g->ncolr, 7);
  end_plot();
}

TEST_F(Figures, XmoveAndXdrawFillThePenBufferAndJoin) {
  xmove(100, 100);
  for (int i = 1; i <= 98; ++i) xdraw(100 + 5 * i, 100 + (i % 2));
  EXPECT_EQ(g->nplray, 99);
  xdraw(100 + 5 * 99, 100 + (99 % 2));  // the 99th: the buffer is flushed and goes on from it
  EXPECT_EQ(g->nplray, 1);
  for (int i = 100; i <= 250; ++i) {
    xdraw(100 + 5 * i, 100 + (i % 2));
    if (i == 197) {
      EXPECT_EQ(g->nplray, 99);
    }
    if (i == 198) {
      EXPECT_EQ(g->nplray, 1);
    }
  }
  xmove(0, 0);  // draws the rest
  const std::vector<TraceEvent> ev = end_plot_pen();
  // Every point drawn in order, and every stroke starts where the one before ended.
  int next = 1;
  double lx = 100, ly = 100;
  for (std::size_t i = 1; i < ev.size(); ++i) {
    if (ev[i].kind == TraceEvent::kMove) {
      if (next <= 250) {
        EXPECT_NEAR(ev[i].x, lx, 0.6);
        EXPECT_NEAR(ev[i].y, ly, 0.6);
      }
      continue;
    }
    if (next > 250) break;
    EXPECT_NEAR(ev[i].x, 100 + 5 * next, 0.6) << next;
    lx = ev[i].x;
    ly = ev[i].y;
    ++next;
  }
  EXPECT_EQ(next, 251);
}

}  // namespace
