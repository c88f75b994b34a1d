// Filled polygons, boxes, frames and pixels: read back from GKSPAK (the pen trace) and from
// PostScript (rendered by Ghostscript), and the hatch patterns measured from the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "pen/areas.hpp"
#include "pen/pen_path.hpp"
#include "support/gkspak_trace.hpp"
#include "support/occupancy.hpp"
#include "support/plot_fixture.hpp"
#include "support/postscript_page.hpp"

namespace {

using plk::real;
using plk::test::GrayImage;
using plk::test::TraceEvent;

struct Seg {
  double x1, y1, x2, y2;
};

class Areas : public plk::test::PlotTest {
 protected:
  // A plot on GKSPAK (the default device); `draw` runs inside it. The drawn segments in plot
  // units, and the colours set on the way.
  template <class Draw>
  std::vector<Seg> gks(Draw draw, std::vector<int>* colours = nullptr) {
    {
      plk::test::CaptureStdout quiet;
      plkini();
      draw();
      plkfin();
    }
    const plk::test::GkspakTrace t = plk::test::read_gkspak("plakor.met");
    EXPECT_TRUE(t.ok()) << t.error;
    std::vector<Seg> out;
    double px = 0, py = 0;
    for (const TraceEvent& e : t.in_plot_units(2969, 2099)) {
      if (e.kind == TraceEvent::kColour && colours) colours->push_back(e.colour);
      if (e.kind == TraceEvent::kDraw && (e.x != px || e.y != py)) out.push_back({px, py, e.x, e.y});
      if (e.kind == TraceEvent::kMove || e.kind == TraceEvent::kDraw) {
        px = e.x;
        py = e.y;
      }
    }
    std::remove("plakor.met");
    return out;
  }

  // A plot on POST rendered to a grey PNG at 36 dpi, turned back to the plot's orientation
  // (the landscape plot lies on portrait paper). Returns the PostScript text in *text.
  template <class Draw>
  GrayImage ps(Draw draw, std::string* text = nullptr) {
    std::string name;
    {
      plk::test::CaptureStdout quiet;
      metafl("POST");
      plkini();
      draw();
      name = plk::qqgglb()->cfil;
      scale_ = plk::qqgglb()->xscf;
      plkfin();
    }
    if (text) {  // the line buffer breaks lines after a blank: joined again
      *text = read_file(name);
      std::string joined;
      for (char ch : *text)
        if (ch != '\n') joined += ch;
      *text = joined;
    }
    const Run r = ghostscript("pnggray", name, "-r36 -sOutputFile=page.png");
    EXPECT_EQ(r.status, 0) << r.output;
    GrayImage page, turned;
    std::string why;
    EXPECT_TRUE(plk::test::read_png("page.png", &page, &why)) << why;
    // Turn clockwise by 90 degrees: page column c, row r -> plot column h - 1 - r, row c.
    turned = plk::test::unturn(page);
    std::remove(name.c_str());
    return turned;
  }

  // The grey value at a plot point of a rendered page: the default page places the plot 7.5 mm
  // from the left and 10 mm from the bottom of the sheet ("150 cm 200 cm translate"), scaled by
  // the device factor (PostScript units of 0.05 mm per plot unit).
  int at(const GrayImage& im, double x, double y) const {
    const double k = scale_ * 0.05 * 36 / 25.4;  // pixels per plot unit
    const double px = 36 / 25.4;                 // pixels per mm
    const int c = static_cast<int>(10 * px + x * k), r = static_cast<int>(7.5 * px + y * k);
    if (c < 0 || r < 0 || c >= im.width || r >= im.height) return -1;
    return im.at(c, r);
  }
  double scale_ = 0;
};

// The square 1000..2000 x 500..1500 of the tests, in page coordinates.
const int kSqX[4] = {1000, 2000, 2000, 1000};
const int kSqY[4] = {500, 500, 1500, 1500};

// The hatch lines of one direction: their offsets across the direction, sorted.
struct Direction {
  int angle;  // degrees 0..179, counter-clockwise on the page
  std::vector<double> offsets;
  double longest = 0;
};

std::vector<Direction> directions(const std::vector<Seg>& segs) {
  std::vector<Direction> out;
  for (const Seg& s : segs) {
    const double dx = s.x2 - s.x1, dy = -(s.y2 - s.y1);  // y upward
    double a = std::atan2(dy, dx) * 180 / M_PI;
    if (a < 0) a += 180;
    int deg = static_cast<int>(std::lround(a)) % 180;
    auto it = std::find_if(out.begin(), out.end(), [deg](const Direction& d) { return d.angle == deg; });
    if (it == out.end()) {
      out.push_back({deg, {}, 0});
      it = out.end() - 1;
    }
    const double r = deg * M_PI / 180;
    const double off = -s.x1 * std::sin(r) - s.y1 * std::cos(r);  // normal distance (y upward)
    it->offsets.push_back(off);
    it->longest = std::max(it->longest, std::hypot(dx, dy));
  }
  for (Direction& d : out) {
    std::sort(d.offsets.begin(), d.offsets.end());
    std::vector<double> u;
    for (double v : d.offsets)
      if (u.empty() || v - u.back() > 0.05) u.push_back(v);
    d.offsets = u;
  }
  std::sort(out.begin(), out.end(), [](const Direction& a, const Direction& b) { return a.angle < b.angle; });
  return out;
}

TEST_F(Areas, HatchPatternsGiveTheirLineGroups) {
  // The predefined patterns as angle, type, density, cross; the spacing and groups follow.
  struct Pattern {
    int angle, type, density, cross;
  };
  const Pattern table[18] = {{0, 0, 0, 0},   {45, 1, 5, 0},  {150, 4, 5, 0}, {135, 1, 5, 0}, {45, 4, 5, 0},
                             {45, 1, 5, 1},  {135, 2, 1, 0}, {45, 4, 5, 1},  {30, 1, 4, 0},  {45, 2, 1, 1},
                             {0, 1, 5, 1},   {45, 3, 1, 0},  {70, 4, 7, 0},  {45, 3, 1, 1},  {0, 4, 5, 1},
                             {45, 2, 1, 0},  {0, 1, 0, 0},   {0, 5, 5, 0}};
  for (int n = 0; n < 18; ++n) {
    SCOPED_TRACE("pattern " + std::to_string(n));
    const Pattern p = table[n];
    const std::vector<Seg> segs = gks([n] {
      noarln();
      shdpat(n);
      areaf(kSqX, kSqY, 4);
    });
    for (const Seg& s : segs) {  // nothing leaves the square
      EXPECT_TRUE(s.x1 > 999.9 && s.x1 < 2000.1 && s.x2 > 999.9 && s.x2 < 2000.1) << s.x1 << " " << s.x2;
      EXPECT_TRUE(s.y1 > 499.9 && s.y1 < 1500.1 && s.y2 > 499.9 && s.y2 < 1500.1) << s.y1 << " " << s.y2;
    }
    std::vector<Direction> dirs = directions(segs);
    if (p.type == 0) {
      EXPECT_TRUE(segs.empty());
      continue;
    }
    // The solid pattern draws its outline first: the two vertical edges (the horizontal ones
    // coincide with scan lines).
    if (n == 16) {
      ASSERT_EQ(dirs.size(), 2u);
      EXPECT_EQ(dirs[1].angle, 90);
      EXPECT_EQ(dirs[1].offsets.size(), 2u);
      dirs.pop_back();
    }
    std::vector<int> want = {p.angle};
    if (p.cross) want.push_back(p.angle < 90 ? p.angle + 90 : 180 - p.angle);
    std::sort(want.begin(), want.end());
    ASSERT_EQ(dirs.size(), want.size());
    const double spacing = p.type == 2 ? 20 : p.type == 3 ? 15 : p.type == 4 ? 1
                           : p.density == 0                   ? 0.99999
                                                              : 5 * p.density + 1.9999;
    const int draw = p.type == 2 ? 2 : p.type == 3 ? 3 : p.type == 4 ? 8 : 0;
    const int skip = p.type == 4 ? 5 * p.density + 4 : p.density;
    for (std::size_t k = 0; k < want.size(); ++k) {
      const Direction& d = dirs[k];
      EXPECT_EQ(d.angle, want[k]);
      const double r = d.angle * M_PI / 180;
      const double extent = 1000 * (std::fabs(std::sin(r)) + std::fabs(std::cos(r)));
      // Runs of lines at the pattern's spacing.
      std::vector<int> runs = {1};
      std::vector<double> gaps;
      for (std::size_t i = 1; i < d.offsets.size(); ++i) {
        const double gap = d.offsets[i] - d.offsets[i - 1];
        if (std::fabs(gap - spacing) < 0.02) {
          ++runs.back();
        } else {
          gaps.push_back(gap);
          runs.push_back(1);
        }
      }
      if (draw == 0) {
        EXPECT_EQ(runs.size(), 1u) << "gaps in a plain hatch";
        EXPECT_NEAR(static_cast<double>(d.offsets.size()), extent / spacing, 1.5);
      } else {
        ASSERT_GE(runs.size(), 3u);
        for (std::size_t i = 1; i + 1 < runs.size(); ++i) EXPECT_EQ(runs[i], draw) << "run " << i;
        EXPECT_LE(runs.front(), draw);
        EXPECT_LE(runs.back(), draw);
        for (double gap : gaps) EXPECT_NEAR(gap, (skip + 1) * spacing, 0.03);
        const double period = (draw + skip) * spacing;
        EXPECT_NEAR(static_cast<double>(runs.size()), extent / period, 1.5);
      }
      // Type 5 lines are dotted: short pieces; the others run across the square.
      if (p.type == 5)
        EXPECT_LT(d.longest, 30);
      else
        EXPECT_GT(d.longest, 500);
    }
  }
}

TEST_F(Areas, SolidFillOnLineDevicesAndDegeneratePolygons) {
  // Solid on GKSPAK: the outline (areaf's and the fill's), then lines about a unit apart.
  std::vector<Seg> s = gks([] {
    shdpat(16);
    areaf(kSqX, kSqY, 4);
  });
  int rows = 0;
  for (const Seg& q : s)
    if (q.y1 == q.y2 && std::fabs(std::fabs(q.x2 - q.x1) - 1000) < 0.05) ++rows;
  EXPECT_GE(rows, 1000);
  EXPECT_LE(rows, 1004);

  // No points, one point, all points equal: nothing, or the line from the first to the second
  // point (a dot); areaf still needs a plot level.
  s = gks([] {
    const int x[3] = {700, 700, 700}, y[3] = {300, 300, 300};
    areaf(x, y, 0);
    areaf(x, y, 3);
  });
  EXPECT_TRUE(s.empty());  // a dot is a zero-length draw
  // Outline off and no pattern: nothing at all.
  s = gks([] {
    noarln();
    shdpat(0);
    areaf(kSqX, kSqY, 4);
  });
  EXPECT_TRUE(s.empty());
  // Outline only.
  s = gks([] {
    shdpat(0);
    areaf(kSqX, kSqY, 4);
  });
  EXPECT_EQ(s.size(), 4u);
}

TEST_F(Areas, BoxesFramesAndPixelsOnGkspak) {
  std::vector<int> colours;
  std::vector<Seg> s = gks(
      [] {
        G_PLAKOR* g = plk::qqgglb();
        plk::dbox(g, 100, 200, 300, 210, 5);
        // Wholly outside the clip window: nothing.
        plk::dbox(g, 5000, 200, 5100, 210, 6);
        plk::dpixel(g, 50, 50, 3);  // no pixel on a file device
      },
      &colours);
  // Lines 1.4 units apart from y1 while y <= y2, and one more at y2: 200, 201.4, ..., 209.8, 210.
  ASSERT_EQ(s.size(), 9u);
  for (std::size_t i = 0; i < s.size(); ++i) {
    EXPECT_NEAR(s[i].x1, 100, 0.01);
    EXPECT_NEAR(s[i].x2, 300, 0.01);
    EXPECT_NEAR(s[i].y1, i + 1 < s.size() ? 200 + 1.4 * i : 210, 0.01);
  }
  EXPECT_NE(std::find(colours.begin(), colours.end(), 5), colours.end());

  // Frames: 3 nested rectangles outward, 2 inward, none for thickness 0; rotated by 90 degrees
  // about the corner.
  s = gks([] {
    G_PLAKOR* g = plk::qqgglb();
    plk::dframe(g, 1000, 1000, 101, 51, 3, 0);
    plk::dframe(g, 500, 500, 101, 51, -2, 0);
    plk::dframe(g, 500, 500, 101, 51, 0, 0);
    plk::dframe(g, 2000, 1000, 101, 51, 1, 90);
  });
  ASSERT_EQ(s.size(), 24u);
  for (int i = 0; i < 3; ++i) {  // top edges of the outward frame
    EXPECT_NEAR(s[4 * i].x1, 1000 - i, 0.01);
    EXPECT_NEAR(s[4 * i].y1, 1000 - i, 0.01);
    EXPECT_NEAR(s[4 * i].x2, 1100 + i, 0.01);
  }
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(s[12 + 4 * i].x1, 500 + i, 0.01);
    EXPECT_NEAR(s[12 + 4 * i].x2, 600 - i, 0.01);
  }
  // Rotated: the edge of length 100 now runs vertically from the corner.
  EXPECT_NEAR(s[20].x1, 2000, 0.01);
  EXPECT_NEAR(s[20].x2, 2000, 0.01);
  EXPECT_NEAR(std::fabs(s[20].y2 - s[20].y1), 100, 0.01);
}

TEST_F(Areas, PostScriptFillsNativelyUnlessShielded) {
  std::string text;
  GrayImage im = ps(
      [] {
        shdpat(16);
        areaf(kSqX, kSqY, 4);
      },
      &text);
  EXPECT_NE(text.find("eofill"), std::string::npos);
  EXPECT_EQ(at(im, 1500, 1000), 0);
  EXPECT_EQ(at(im, 1100, 600), 0);
  EXPECT_EQ(at(im, 1900, 1400), 0);
  EXPECT_EQ(at(im, 900, 1000), 255);
  EXPECT_EQ(at(im, 2100, 1000), 255);
  EXPECT_EQ(at(im, 1500, 400), 255);

  // A shielded rectangle in the middle: the fill goes through lines, which leave it empty.
  im = ps(
      [] {
        shlrct(1300, 800, 400, 400, 0);
        shdpat(16);
        areaf(kSqX, kSqY, 4);
      },
      &text);
  EXPECT_EQ(text.find("eofill"), std::string::npos);
  EXPECT_LT(at(im, 1100, 600), 128);
  EXPECT_LT(at(im, 1900, 1400), 128);
  EXPECT_LT(at(im, 1500, 700), 128);
  EXPECT_EQ(at(im, 1500, 1000), 255);
  EXPECT_EQ(at(im, 1400, 1100), 255);
  EXPECT_EQ(at(im, 900, 1000), 255);

  // A hatch pattern on PostScript is always lines: pattern 1 (lines 27 units apart) leaves gaps.
  im = ps([] {
    noarln();
    shdpat(1);
    areaf(kSqX, kSqY, 4);
  }, &text);
  EXPECT_EQ(text.find("eofill"), std::string::npos);
  int light = 0, dark = 0;
  for (int x = 1100; x < 1900; x += 10) (at(im, x, 1000) > 200 ? light : dark)++;
  EXPECT_GT(light, 30);
  EXPECT_GT(dark, 3);
}

TEST_F(Areas, PostScriptBoxesInTheirColour) {
  std::string text;
  const GrayImage im = ps(
      [] {
        G_PLAKOR* g = plk::qqgglb();
        plk::dbox(g, 1000, 500, 1400, 900, 0x01000000);    // explicit black
        plk::dbox(g, 1600, 500, 2000, 900, 0x010000FF);    // explicit red
        plk::dbox(g, 1000, 1200, 2000, 1200, 0x01000000);  // zero height: widened to a bar
      },
      &text);
  EXPECT_NE(text.find(" 0 0 0 e "), std::string::npos);
  EXPECT_NE(text.find(" 255 0 0 e "), std::string::npos);
  EXPECT_EQ(at(im, 1200, 700), 0);
  const int red = at(im, 1800, 700);
  EXPECT_GT(red, 40);  // the grey of red
  EXPECT_LT(red, 160);
  EXPECT_EQ(at(im, 1500, 700), 255);
  EXPECT_LT(at(im, 1500, 1200), 200);
}

// The screens and the memory image take filled polygons, boxes, pixels and plain frames in
// their own form; the window layer draws them, so the plot's vector counter shows which path
// was taken: the pen path counts every drawn segment, the own forms count nothing (a pixel
// frame counts its four sides per rectangle). Each case runs inside an SVG plot with the device
// number switched for it.
TEST_F(Areas, ScreensAndTheMemoryImageTakeTheirOwnForms) {
  struct Case {
    const char* name;
    int device;
    std::function<void(G_PLAKOR*)> draw;
    int vectors;  // -1: the pen path (more than 20)
  };
  const real sx[4] = {1000, 2000, 2000, 1000}, sy[4] = {500, 500, 1500, 1500};
  auto fill = [sx, sy](G_PLAKOR* g) {
    real x[4], y[4];
    std::copy(sx, sx + 4, x);
    std::copy(sy, sy + 4, y);
    shdpat(16);
    plk::dareaf(g, x, y, 4);
  };
  // A frame 10 units thick around a rectangle at x 1000 in pixels: as many rectangles as the
  // thickness covers pixels.
  auto pixel_frames = [](G_PLAKOR* g) {
    const double s = g->xscf;
    return 4 * (static_cast<int>(s * 1009 + 0.5) + 1 - static_cast<int>(s * 1000 + 0.5));
  };
  const std::vector<Case> cases = {
      {"polygon on a window", 1, fill, 0},
      {"polygon on OpenGL", 81, fill, 0},
      {"polygon in the memory image", 601, fill, 0},
      {"polygon with a shielded region", 1,
       [fill](G_PLAKOR* g) {
         shlrct(1300, 800, 400, 400, 0);
         fill(g);
       },
       -1},
      {"hatched polygon", 601,
       [sx, sy](G_PLAKOR* g) {
         real x[4], y[4];
         std::copy(sx, sx + 4, x);
         std::copy(sy, sy + 4, y);
         shdpat(3);
         plk::dareaf(g, x, y, 4);
       },
       -1},
      {"box on a window", 1, [](G_PLAKOR* g) { plk::dbox(g, 100, 100, 500, 400, 3); }, 0},
      {"box in the memory image", 601, [](G_PLAKOR* g) { plk::dbox(g, 100, 100, 500, 400, 3); }, 0},
      {"pixels", 601, [](G_PLAKOR* g) { plk::dpixel(g, 100, 100, 3); plk::dpixel(g, 5000, 100, 3); }, 0},
      {"frame outward", 1, [](G_PLAKOR* g) { plk::dframe(g, 1000, 1000, 101, 51, 10, 0); }, -2},
      {"frame inward", 601, [](G_PLAKOR* g) { plk::dframe(g, 1000, 1000, 101, 51, -10, 0); }, -2},
      // OpenGL, rotation and a frame leaving the clip window: rectangles one unit apart.
      {"frame on OpenGL", 81, [](G_PLAKOR* g) { plk::dframe(g, 1000, 1000, 101, 51, 10, 0); }, 40},
      {"rotated frame", 1, [](G_PLAKOR* g) { plk::dframe(g, 1000, 1000, 101, 51, 10, 45); }, 40},
      // An inward frame whose outer rectangle leaves the clip window, though the inner one
      // lies inside it, would draw outside the window in pixels.
      {"inward frame across the clip window", 601, [](G_PLAKOR* g) { plk::dframe(g, 2870, 1000, 101, 51, -10, 0); }, -1},
      {"frame beyond the clip window", 1, [](G_PLAKOR* g) { plk::dframe(g, 2865, 1000, 101, 51, 10, 0); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int counted = -1, frames = 0;
    {
      plk::test::CaptureStdout quiet;
      metafl("SVG");
      plkini();
      G_PLAKOR* g = plk::qqgglb();
      frames = pixel_frames(g);
      g->ndev = c.device;
      const int before = g->nplvec;
      c.draw(g);
      plk::qqstrk(g);
      counted = g->nplvec - before;
      g->ndev = 801;
      plkfin();
    }
    if (c.vectors == -1)
      EXPECT_GT(counted, 20);
    else if (c.vectors == -2) {
      EXPECT_EQ(counted, frames);
      EXPECT_LT(frames, 40);  // fewer pixels than plot units
    }
    else
      EXPECT_EQ(counted, c.vectors);
  }
}

}  // namespace
