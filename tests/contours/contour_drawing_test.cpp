// The drawing contour routines inside the unit-square axis system of UnitSquarePlot: contour lines and their passes read
// back from GKSPAK, shaded bands of both methods and of triangles rendered by Ghostscript and
// probed pixel by pixel against boxes of the expected colours drawn beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "colour_axis/colour_scale.hpp"
#include "pen/areas.hpp"
#include "support/unit_square_plot.hpp"

namespace {

using plk::real;
using plk::test::TraceEvent;

struct Field {
  std::vector<real> x, y, z;
  int n, m;
};

Field make_field(int n, int m, const std::function<double(double, double)>& f) {
  Field fd{{}, {}, {}, n, m};
  for (int i = 0; i < n; ++i) fd.x.push_back(static_cast<real>(i / (n - 1.0)));
  for (int j = 0; j < m; ++j) fd.y.push_back(static_cast<real>(j / (m - 1.0)));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < m; ++j) fd.z.push_back(static_cast<real>(f(fd.x[i], fd.y[j])));
  return fd;
}

double bump(double x, double y) { return std::exp(-8 * ((x - 0.5) * (x - 0.5) + (y - 0.5) * (y - 0.5))); }

// The triangulation of a field's grid: two triangles per cell, vertex numbers from 1.
struct Triangulation {
  std::vector<real> x, y, z;
  std::vector<int> i1, i2, i3;
};

Triangulation triangulate(const Field& f) {
  Triangulation t;
  for (int i = 0; i < f.n; ++i)
    for (int j = 0; j < f.m; ++j) t.x.push_back(f.x[i]), t.y.push_back(f.y[j]), t.z.push_back(f.z[i * f.m + j]);
  for (int i = 0; i + 1 < f.n; ++i)
    for (int j = 0; j + 1 < f.m; ++j) {
      const int a = i * f.m + j + 1, b = (i + 1) * f.m + j + 1, c = b + 1, d = a + 1;
      t.i1.push_back(a), t.i2.push_back(b), t.i3.push_back(c);
      t.i1.push_back(a), t.i2.push_back(c), t.i3.push_back(d);
    }
  return t;
}

using ContourDrawing = plk::test::UnitSquarePlot;
using plk::test::rgb_text;

// Every line that conpts returns for a level is drawn by contur as one pen path: a move to its
// first point and draws through the others, in the axis system's plot coordinates.
TEST_F(ContourDrawing, LinesAreTheTracedPoints) {
  const Field f = make_field(21, 17, [](double x, double y) { return std::sin(6 * x) * std::cos(5 * y); });
  for (const real level : {real(-0.5), real(0), real(0.3)}) {
    std::vector<real> xp(4000), yp(4000);
    std::vector<int> iray(100);
    int nlins = 0;
    {
      plk::test::CaptureStdout quiet;
      conpts(f.x.data(), f.n, f.y.data(), f.m, f.z.data(), level, xp.data(), yp.data(), 4000, iray.data(), 100,
             &nlins);
    }
    ASSERT_GT(nlins, 1);
    const auto ev = gks([&](G_PLAKOR*) { contur(f.x.data(), f.n, f.y.data(), f.m, f.z.data(), level); });
    std::size_t at = 0, k = 0;
    for (int l = 0; l < nlins; ++l) {
      // Points closer than the metafile resolution may merge; compare point by point where kept.
      ASSERT_LT(at, ev.size());
      EXPECT_EQ(ev[at].kind, TraceEvent::kMove) << "line " << l;
      for (int p = 0; p < iray[l]; ++p, ++k) {
        const double px = 500 + 1000.0 * xp[k], py = 1500 - 1000.0 * yp[k];
        while (at + 1 < ev.size() && ev[at + 1].kind == TraceEvent::kDraw && std::hypot(ev[at].x - px, ev[at].y - py) > 1 &&
               p > 0)
          ++at;
        EXPECT_NEAR(ev[at].x, px, 1) << "level " << level << " line " << l << " point " << p;
        EXPECT_NEAR(ev[at].y, py, 1) << "level " << level << " line " << l << " point " << p;
        if (p + 1 < iray[l]) ++at;
      }
      ++at;
    }
    EXPECT_EQ(at, ev.size());
  }
}

// conmat (the grid spread over the axis range) and contur2 (the same grid given as coordinate
// matrices) draw exactly the lines of contur; concrv draws the caller's curve as one path and
// leaves the text angle at 0. A missing value (NaN) keeps lines out of its cells and never
// reaches the page as a coordinate.
TEST_F(ContourDrawing, GridVariantsAndMissingValues) {
  Field f = make_field(13, 11, [](double x, double y) { return std::cos(7 * x * y) + x; });
  std::vector<real> xm, ym;
  for (int i = 0; i < f.n; ++i)
    for (int j = 0; j < f.m; ++j) xm.push_back(f.x[i]), ym.push_back(f.y[j]);
  const auto text = [](const std::vector<TraceEvent>& ev) { return plk::test::describe(ev, 2); };
  const real level = real(0.8);
  const auto plain = gks([&](G_PLAKOR*) { contur(f.x.data(), f.n, f.y.data(), f.m, f.z.data(), level); });
  ASSERT_GT(plain.size(), 10u);
  EXPECT_EQ(text(gks([&](G_PLAKOR*) { conmat(f.z.data(), f.n, f.m, level); })), text(plain));
  EXPECT_EQ(text(gks([&](G_PLAKOR*) { contur2(xm.data(), ym.data(), f.z.data(), f.n, f.m, level); })), text(plain));

  const real cx[4] = {real(0.1), real(0.5), real(0.9), real(0.9)}, cy[4] = {real(0.1), real(0.3), real(0.1), real(0.8)};
  const auto curve = gks([&](G_PLAKOR* g) {
    g->nangle = 30;
    concrv(cx, cy, 4, level);
    EXPECT_EQ(g->nangle, 0);
  });
  ASSERT_EQ(curve.size(), 4u);
  EXPECT_EQ(curve[0].kind, TraceEvent::kMove);
  EXPECT_NEAR(curve[3].x, 1400, 1);
  EXPECT_NEAR(curve[3].y, 700, 1);

  f.z[6 * f.m + 5] = NAN;
  f.z[2 * f.m + 3] = INFINITY;
  const auto holed = gks([&](G_PLAKOR*) { contur(f.x.data(), f.n, f.y.data(), f.m, f.z.data(), level); });
  EXPECT_FALSE(holed.empty());
  for (const auto& e : holed) {
    ASSERT_TRUE(std::isfinite(e.x) && std::isfinite(e.y));
    // Nothing inside the cells around the missing points (the four cells that share each).
    for (const auto& [mi, mj] : {std::pair{6, 5}, std::pair{2, 3}}) {
      const double px = 500 + 1000.0 * f.x[mi], py = 1500 - 1000.0 * f.y[mj];
      const double hx = 1000.0 / (f.n - 1) - 2, hy = 1000.0 / (f.m - 1) - 2;
      EXPECT_FALSE(std::fabs(e.x - px) < hx && std::fabs(e.y - py) < hy) << e.x << " " << e.y;
    }
  }
}

// A thick line is drawn in passes at the offsets 0, 1, -1, ...: three paths per line at
// thickness 3. A grid with a side below 2 is refused with warning 2 and draws nothing.
TEST_F(ContourDrawing, PassesAndRefusedGrids) {
  const Field f = make_field(9, 9, bump);
  auto moves = [](const std::vector<TraceEvent>& ev) {
    int n = 0;
    for (const auto& e : ev) n += e.kind == TraceEvent::kMove;
    return n;
  };
  const int one = moves(gks([&](G_PLAKOR*) { contur(f.x.data(), 9, f.y.data(), 9, f.z.data(), real(0.5)); }));
  EXPECT_EQ(one, 1);
  const int three = moves(gks([&](G_PLAKOR* g) {
    g->nthk = 3;
    contur(f.x.data(), 9, f.y.data(), 9, f.z.data(), real(0.5));
    EXPECT_EQ(g->xoff, 0);
  }));
  EXPECT_EQ(three, 3);
  for (const auto& [n, m] : {std::pair{1, 9}, std::pair{9, 1}, std::pair{0, 0}, std::pair{-4, 9}}) {
    std::string printed;
    const auto ev = gks([&](G_PLAKOR*) { contur(f.x.data(), n, f.y.data(), m, f.z.data(), real(0.5)); }, &printed);
    EXPECT_TRUE(ev.empty()) << n << " x " << m;
    EXPECT_NE(printed.find("Warning 2:"), std::string::npos) << printed;
  }
}

// contri without labels, thick lines or styles draws every segment as a path of its own; with
// thickness 2 it links them and draws each line twice. Vertex numbers outside 1..n are refused.
TEST_F(ContourDrawing, TriangleLines) {
  const Triangulation t = triangulate(make_field(7, 7, bump));
  const int ntri = static_cast<int>(t.i1.size()), n = static_cast<int>(t.x.size());
  auto run = [&](int thick, const std::vector<int>& i3, std::string* printed) {
    return gks(
        [&](G_PLAKOR* g) {
          g->nthk = thick;
          contri(t.x.data(), t.y.data(), t.z.data(), n, t.i1.data(), t.i2.data(), i3.data(), ntri, real(0.5));
        },
        printed);
  };
  const auto direct = run(1, t.i3, nullptr);
  int moves = 0;
  for (const auto& e : direct) moves += e.kind == TraceEvent::kMove;
  EXPECT_GT(moves, 8);
  EXPECT_EQ(static_cast<std::size_t>(2 * moves), direct.size());  // a move and a draw each
  const auto linked = run(2, t.i3, nullptr);
  int linked_moves = 0;
  for (const auto& e : linked) linked_moves += e.kind == TraceEvent::kMove;
  EXPECT_EQ(linked_moves, 2);  // one closed line, two passes
  for (const int bad : {0, n + 1, -7}) {
    std::vector<int> i3 = t.i3;
    i3[ntri / 2] = bad;
    std::string printed;
    EXPECT_TRUE(run(1, i3, &printed).empty()) << bad;
    EXPECT_NE(printed.find("Warning 2:"), std::string::npos) << printed;
  }
}

// The bands of a bump with the levels 0.3, 0.6, 0.9 (given unordered): the cell method, the
// polygon method and confll on its triangulation give each probed pixel the colour of its band.
// The cell method (lower rule) colours band 0 with the under colour and band k with the colour of
// level k; the polygon method fills only the closed lines, each in its level's colour, so the
// corners of the square, outside every closed line, stay white.
TEST_F(ContourDrawing, BandsHaveTheirColours) {
  const Field f = make_field(41, 41, bump);
  const Triangulation t = triangulate(f);
  const std::vector<real> levels = {real(0.6), real(0.3), real(0.9)};
  // Probe points with z = exp(-8 r^2): the centre (z 1, band 3), r 0.2 (z 0.73, band 2), r 0.3
  // (z 0.49, band 1), r 0.42 (z 0.24, band 0), a corner (band 0). The polygon method paints the
  // levels in the caller's order (0.6, 0.3, 0.9), later ones over earlier ones: the disc of 0.3
  // covers that of 0.6, so it shows the colours of 0.9, 0.3, 0.3 and white outside.
  struct Probe {
    double x, y;
    int band, polygon;  // the probe box of the band; of the polygon method (-1: white)
  };
  const Probe probes[] = {
      {0.5, 0.5, 3, 3}, {0.5 + 0.2, 0.5, 2, 1}, {0.5, 0.5 - 0.3, 1, 1}, {0.5 - 0.42, 0.5, 0, -1}, {0.02, 0.02, 0, -1}};
  for (int method = 0; method < 3; ++method) {
    std::vector<int> colours;
    const plk::test::RgbImage img = eps(
        [&](G_PLAKOR* g) {
          plk::setzpa(g, 0.3, 0.9);
          for (const real l : {real(0.3), real(0.6), real(0.9)}) colours.push_back(plk::jqqclr(g, l));
          colours.insert(colours.begin(), g->ncmin);
          if (method == 2) {
            confll(t.x.data(), t.y.data(), t.z.data(), static_cast<int>(t.x.size()), t.i1.data(), t.i2.data(),
                   t.i3.data(), static_cast<int>(t.i1.size()), levels.data(), 3);
          } else {
            g->ishcon = method;
            conshd(f.x.data(), f.n, f.y.data(), f.m, f.z.data(), levels.data(), 3);
          }
        },
        &colours);
    ASSERT_GT(img.width, 0);
    for (const Probe& p : probes) {
      const plk::test::Rgb got = at_user(img, p.x, p.y);
      const int box = method == 1 ? p.polygon : p.band;
      if (box < 0) {
        EXPECT_TRUE(plk::test::near(got, {255, 255, 255})) << "polygon method, outside: " << rgb_text(got);
        continue;
      }
      const plk::test::Rgb want = probe(img, box);
      EXPECT_TRUE(plk::test::near(got, want))
          << "method " << method << " at (" << p.x << ", " << p.y << ") band " << p.band << ": " << rgb_text(got)
          << " want " << rgb_text(want);
    }
  }
}

// A level that runs through one column of cells, as on z = x with the level 0.55 between the
// grid lines 0.5 and 0.6: on PostScript every cell of that column is a box of the lower band with
// the upper band's region painted over it, a run longer than the polygons held over one box. The
// rendered column shows the lower band left of the level and the upper band right of it all the
// way up, and the cells beside it their own bands.
TEST_F(ContourDrawing, ALevelAlongAColumnOfCells) {
  const Field f = make_field(11, 201, [](double x, double) { return x; });
  const std::vector<real> levels = {real(0.3), real(0.55), real(0.8)};
  std::vector<int> colours;
  const plk::test::RgbImage img = eps(
      [&](G_PLAKOR* g) {
        g->ishcon = 0;
        conshd(f.x.data(), f.n, f.y.data(), f.m, f.z.data(), levels.data(), 3);
        for (const real l : {real(0.3), real(0.55), real(0.8)}) colours.push_back(plk::jqqclr(g, l));
        colours.insert(colours.begin(), g->ncmin);
      },
      &colours);
  ASSERT_GT(img.width, 0);
  for (int k = 1; k < 50; ++k) {
    const double y = k / 50.0;
    struct Probe {
      double x;
      int band;
    };
    for (const Probe p : {Probe{0.45, 1}, Probe{0.52, 1}, Probe{0.58, 2}, Probe{0.65, 2}}) {
      const plk::test::Rgb got = at_user(img, p.x, y);
      EXPECT_TRUE(plk::test::near(got, probe(img, p.band)))
          << "at (" << p.x << ", " << y << "): " << rgb_text(got) << " want " << rgb_text(probe(img, p.band));
    }
  }
}

// No level: warning 2 and nothing drawn, in every shaded routine; conclr keeps the low 8 bits
// and refuses counts outside 0..256.
TEST_F(ContourDrawing, NoLevelsAndDefinedColours) {
  const Field f = make_field(5, 5, bump);
  const Triangulation t = triangulate(f);
  const real lev[1] = {real(0.5)};
  for (const int nlev : {0, -3}) {
    std::string printed;
    const auto ev = gks(
        [&](G_PLAKOR* g) {
          g->ishcon = 0;
          conshd(f.x.data(), 5, f.y.data(), 5, f.z.data(), lev, nlev);
          g->ishcon = 1;
          conshd(f.x.data(), 5, f.y.data(), 5, f.z.data(), lev, nlev);
          conshd2(f.z.data(), f.z.data(), f.z.data(), 5, 5, lev, nlev);
          confll(t.x.data(), t.y.data(), t.z.data(), 25, t.i1.data(), t.i2.data(), t.i3.data(),
                 static_cast<int>(t.i1.size()), lev, nlev);
        },
        &printed);
    EXPECT_TRUE(ev.empty());
    std::size_t warnings = 0;
    for (std::size_t at = printed.find("Warning 2:"); at != std::string::npos; at = printed.find("Warning 2:", at + 1))
      ++warnings;
    EXPECT_EQ(warnings, 4u) << printed;
  }
  std::string printed;
  gks(
      [&](G_PLAKOR* g) {
        const int colours[3] = {300, 7, 255};
        conclr(colours, 3);
        EXPECT_EQ(g->iclrcr, 3);
        EXPECT_EQ(g->nclrcr[0], 44);
        EXPECT_EQ(g->nclrcr[1], 7);
        conclr(colours, 257);
        conclr(colours, -1);
        EXPECT_EQ(g->iclrcr, 3);
        conclr(nullptr, 0);
        EXPECT_EQ(g->iclrcr, 0);
      },
      &printed);
  EXPECT_NE(printed.find("Warning 2:"), std::string::npos);
}

// With conclr colours for fewer levels than given, warning 162 comes and the defined colours
// colour their bands (the rest follow the colour scaling).
TEST_F(ContourDrawing, DefinedColoursColourTheBands) {
  const Field f = make_field(21, 21, [](double x, double) { return x; });
  const std::vector<real> levels = {real(0.25), real(0.5), real(0.75)};
  std::vector<int> colours = {30, 90};
  const plk::test::RgbImage img = eps(
      [&](G_PLAKOR* g) {
        conclr(colours.data(), 2);
        g->ishcon = 0;
        conshd(f.x.data(), f.n, f.y.data(), f.m, f.z.data(), levels.data(), 3);
        plk::setzpa(g, 0.25, 0.75);
        colours.push_back(plk::jqqclr(g, real(0.75)));
      },
      &colours);
  EXPECT_TRUE(plk::test::near(at_user(img, 0.4, 0.5), probe(img, 0)));
  EXPECT_TRUE(plk::test::near(at_user(img, 0.6, 0.5), probe(img, 1)));
  EXPECT_TRUE(plk::test::near(at_user(img, 0.9, 0.5), probe(img, 2)));
}

}  // namespace

namespace {

// Labels are written in their gaps: on the straight line x = 0.5 of z = x the gap is as long as
// the level's text (as nlnumb measures it) plus the spacing on both sides, and the strokes of the
// text lie inside it; the text angle set before comes back after contur.
TEST_F(ContourDrawing, LabelTextsInTheGaps) {
  const Field f = make_field(11, 5, [](double x, double) { return x; });
  double expected = 0;
  int angle_after = -1;
  const auto ev = gks([&](G_PLAKOR* g) {
    labels("FLOAT", "CONTUR");
    labdig(2, "CONTUR");
    angle(30);
    expected = nlnumb(real(0.5), 2) + 2 * 0.5 * g->nhchar;
    contur(f.x.data(), f.n, f.y.data(), f.m, f.z.data(), real(0.5));
    angle_after = g->nangle;
  });
  EXPECT_EQ(angle_after, 30);
  // The parts of the line (draws along x = 1000) and the strokes off it.
  std::vector<std::pair<double, double>> parts;
  std::vector<double> stroke_y;
  for (std::size_t k = 1; k < ev.size(); ++k) {
    if (ev[k].kind != TraceEvent::kDraw) continue;
    const TraceEvent& a = ev[k - 1];
    if (std::fabs(a.x - 1000) < 0.75 && std::fabs(ev[k].x - 1000) < 0.75)
      parts.emplace_back(std::min(a.y, ev[k].y), std::max(a.y, ev[k].y));
    else
      stroke_y.push_back(ev[k].y);
  }
  ASSERT_FALSE(parts.empty());
  std::sort(parts.begin(), parts.end());
  double covered = parts[0].second, gap_lo = 0, gap_hi = 0;
  for (const auto& p : parts) {
    if (p.first - covered > gap_hi - gap_lo) gap_lo = covered, gap_hi = p.first;
    covered = std::max(covered, p.second);
  }
  EXPECT_NEAR(gap_hi - gap_lo, expected, 2.5);
  ASSERT_FALSE(stroke_y.empty());
  for (const double y : stroke_y) {
    EXPECT_GT(y, gap_lo - 1);
    EXPECT_LT(y, gap_hi + 1);
  }
}

}  // namespace

namespace {

// The gaps of each lane (the line at offset k from x = 1000) of a thick labelled line along
// x = 1000: the uncovered stretches of y between its parts.
std::map<int, std::vector<std::pair<double, double>>> lane_gaps(const std::vector<TraceEvent>& ev) {
  std::map<int, std::vector<std::pair<double, double>>> parts, gaps;
  for (std::size_t k = 1; k < ev.size(); ++k) {
    if (ev[k].kind != TraceEvent::kDraw) continue;
    const TraceEvent& a = ev[k - 1];
    const double lane = std::round(a.x - 1000);
    if (std::fabs(lane) > 1 || std::fabs(a.x - 1000 - lane) > 0.25 || std::fabs(ev[k].x - a.x) > 0.25) continue;
    parts[static_cast<int>(lane)].emplace_back(std::min(a.y, ev[k].y), std::max(a.y, ev[k].y));
  }
  for (auto& [lane, p] : parts) {
    std::sort(p.begin(), p.end());
    double covered = p[0].second;
    for (const auto& q : p) {
      if (q.first - covered > 5) gaps[lane].emplace_back(covered, q.first);
      covered = std::max(covered, q.second);
    }
  }
  return gaps;
}

// A thick line with labels: the passes after the first leave the same gaps as the first, as long
// as the label it writes, both for the level's number and for a conlab text of another length,
// in contur, concrv and contri. The line z = x = 0.5 runs along x = 1000; thickness 3 draws it
// at x 1000, 1001 and 999.
TEST_F(ContourDrawing, ThickLinesLeaveTheSameGapsInEveryPass) {
  const Field f = make_field(11, 5, [](double x, double) { return x; });
  const Triangulation t = triangulate(f);
  std::vector<real> cx(51, real(0.5)), cy;  // the same line as a curve of 51 points
  for (int k = 0; k <= 50; ++k) cy.push_back(static_cast<real>(k / 50.0));
  struct Case {
    const char* routine;
    bool text;
  };
  const Case cases[] = {{"contur", false}, {"contur", true}, {"concrv", true}, {"contri", true}, {"contri", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.routine) + (c.text ? " with a text" : " with the level"));
    double expected = 0, number = 0;
    const auto ev = gks([&](G_PLAKOR* g) {
      labels(c.text ? "CONL" : "FLOAT", "CONTUR");
      labdig(2, "CONTUR");
      conlab("WWWWW");
      thkcrv(3);
      const double spacing = 2 * 0.5 * g->nhchar;
      number = nlnumb(real(0.5), 2) + spacing;
      expected = (c.text ? nlmess("WWWWW") : nlnumb(real(0.5), 2)) + spacing;
      const std::string r = c.routine;
      if (r == "contur") contur(f.x.data(), f.n, f.y.data(), f.m, f.z.data(), real(0.5));
      if (r == "concrv") concrv(cx.data(), cy.data(), 51, real(0.5));
      if (r == "contri")
        contri(t.x.data(), t.y.data(), t.z.data(), static_cast<int>(t.x.size()), t.i1.data(), t.i2.data(),
               t.i3.data(), static_cast<int>(t.i1.size()), real(0.5));
    });
    if (c.text) {
      ASSERT_GT(std::fabs(expected - number), 30);  // the text is not as long as the number
    }
    const auto gaps = lane_gaps(ev);
    ASSERT_EQ(gaps.size(), 3u);
    ASSERT_FALSE(gaps.at(0).empty());
    for (const int lane : {1, -1}) {
      ASSERT_EQ(gaps.at(lane).size(), gaps.at(0).size()) << "lane " << lane;
      for (std::size_t k = 0; k < gaps.at(0).size(); ++k) {
        EXPECT_NEAR(gaps.at(lane)[k].first, gaps.at(0)[k].first, 2) << "lane " << lane << " gap " << k;
        EXPECT_NEAR(gaps.at(lane)[k].second, gaps.at(0)[k].second, 2) << "lane " << lane << " gap " << k;
      }
    }
    for (const auto& gap : gaps.at(0)) EXPECT_NEAR(gap.second - gap.first, expected, 2.5);
  }
}

}  // namespace
