// The 3-D curve, arrow and bar routines through their public calls: 3-D bars on PNG pages seen
// from every quadrant and from below, read back by PIL (each bar shows its colour on the faces
// the eye sees, the bars past the first outside the X range are left out); shaded tubes of curv3d
// and crvt3d and the solid symbols of curv4d on a z-buffered page; the parallel strokes of thick
// curve lines in the GKSPAK trace; the checks and messages of every routine.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/gkspak_plot.hpp"
#include "support/plot_fixture.hpp"
#include "support/rgb_image.hpp"
#include "support/trace_segments.hpp"

namespace {

using plk::real;

class Curves3dPage : public plk::test::PlotTest {
 protected:
  void start(const std::string& png, real vx, real vy, real vz) {
    ::metafl("PNG");
    ::setfil(png.c_str());
    ::scrmod("REVE");
    ::imgfmt("RGB");
    ::winsiz(1200, 850);
    ::plkini();
    ::axspos(300, 1900);
    ::axslen(2200, 1700);
    ::view3d(vx, vy, vz, "ABS");
    ::graf3d(0, 4, 0, 1, 0, 4, 0, 1, 0, 3, 0, 1);
  }
  bool read(const std::string& png, plk::test::RgbImage* img) {
    std::string why;
    const bool ok = plk::test::read_png_with_pil(png, 2970, img, &why);
    EXPECT_TRUE(ok) << why << " (Debian package python3-pil)";
    if (const char* keep = std::getenv("PLK_KEEP_PAGES")) run(std::string("cp ") + png + " " + keep + "." + png);
    return ok;
  }
};

// Four bars apart from each other, seen steeply from each quadrant and from below: every cap
// (the bottom seen from below) and the sides of the bar nearest the eye show the bar's colour,
// and the outlines of the faces seen (not of those behind) run along its nearest vertical edge
// and the far edge of its cap.
// The fifth bar lies outside the X range: it and the sixth after it (in a colour of their own)
// are left out.
TEST_F(Curves3dPage, BarsShowTheirColourOnTheFacesTheEyeSeesFromEveryQuadrant) {
  const real views[5][3] = {{6, -7, 12}, {6, 7, 12}, {-6, 7, 12}, {-6, -7, 12}, {5, -6, -12}};
  const real x[6] = {0.8, 3.0, 0.8, 3.0, 5.0, 2.0}, y[6] = {0.8, 0.8, 3.0, 3.0, 2.0, 2.0};
  const real z1[6] = {0, 0.2, 0, 0.3, 0, 2.6}, z2[6] = {1.2, 1.0, 0.8, 1.1, 1, 3}, w[6] = {0.6, 0.6, 0.6, 0.6, 0.6, 0.6};
  const std::array<int, 3> rgb[5] = {{230, 40, 40}, {40, 170, 60}, {40, 80, 230}, {220, 180, 30}, {200, 0, 200}};
  for (int v = 0; v < 5; ++v) {
    SCOPED_TRACE(v);
    const std::string png = "bars" + std::to_string(v) + ".png";
    std::vector<std::pair<int, std::array<real, 2>>> at;  // a bar and a point of it on the page
    std::vector<std::array<real, 2>> edges;                // points of outlines
    {
      plk::test::CaptureStdout quiet;
      start(png, views[v][0], views[v][1], views[v][2]);
      int ic[6];
      for (int k = 0; k < 5; ++k) ic[k] = ::intrgb(rgb[k][0] / 255.0, rgb[k][1] / 255.0, rgb[k][2] / 255.0);
      ic[5] = ic[4];
      ::bars3d(x, y, z1, z2, w, w, ic, 6);
      const bool east = views[v][0] >= 0, north = views[v][1] >= 0, below = views[v][2] < 0;
      auto mark = [&](int k, real px, real py, real pz) {
        real sx, sy;
        ::rel3pt(px, py, pz, &sx, &sy);
        at.push_back({k, {sx, sy}});
      };
      for (int k = 0; k < 4; ++k) mark(k, x[k], y[k], below ? z1[k] : z2[k]);
      const int near = (east ? 1 : 0) + (north ? 2 : 0);
      const real zm = (z1[near] + z2[near]) / 2;
      mark(near, x[near] + (east ? 0.3f : -0.3f), y[near], zm);
      mark(near, x[near], y[near] + (north ? 0.3f : -0.3f), zm);
      // The nearest vertical edge, and the middle of the cap's edge at the far X side.
      const real qx = x[near] + (east ? 0.3f : -0.3f), ry = y[near] + (north ? 0.3f : -0.3f);
      const real px = x[near] - (east ? 0.3f : -0.3f);
      edges.push_back({});
      ::rel3pt(qx, ry, zm, &edges.back()[0], &edges.back()[1]);
      edges.push_back({});
      ::rel3pt(px, y[near], below ? z1[near] : z2[near], &edges.back()[0], &edges.back()[1]);
      ::plkfin();
      EXPECT_NE(quiet.text().find("out of axis scaling"), std::string::npos) << quiet.text();
    }
    plk::test::RgbImage img;
    if (!read(png, &img)) return;
    for (const auto& [k, p] : at) {
      const auto c = img.at_plot(p[0], p[1]);
      EXPECT_TRUE(std::abs(c.r - rgb[k][0]) < 6 && std::abs(c.g - rgb[k][1]) < 6 && std::abs(c.b - rgb[k][2]) < 6)
          << "bar " << k << ": " << c.r << " " << c.g << " " << c.b;
    }
    for (const auto& e : edges) {
      bool dark = false;  // an outline pixel within two pixels of the edge
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
          const auto c = img.at(static_cast<int>(e[0] * img.scale) + dx, static_cast<int>(e[1] * img.scale) + dy);
          dark = dark || (c.r >= 0 && c.r < 80 && c.g < 80 && c.b < 80);
        }
      EXPECT_TRUE(dark) << "no outline at " << e[0] << " " << e[1];
    }
    int left_out = 0;
    for (int py = 0; py < img.height; ++py)
      for (int px = 0; px < img.width; ++px) left_out += plk::test::near(img.at(px, py), {200, 0, 200}, 5);
    EXPECT_EQ(left_out, 0) << "the bars from the one outside on were drawn";
  }
}

// A tube of curv3d in 3-D curve mode, a crvt3d tube of growing radius and the solid symbols of
// curv4d, lit and z-buffered: each covers its points with a lit colour, not the page's white.
TEST_F(Curves3dPage, TubesAndSolidSymbolsCoverTheirPoints) {
  const std::string png = "tubes3d.png";
  std::vector<std::array<real, 2>> at;
  {
    plk::test::CaptureStdout quiet;
    start(png, 6, -7, 5);
    ::light("ON");
    ::shdmod("3D", "CURVE");
    ::shdmod("SMOOTH", "SURFACE");
    const real cx[4] = {0.3, 1.5, 2.5, 3.6}, cy[4] = {0.5, 1.2, 0.6, 1.4}, cz[4] = {0.4, 1.8, 1.0, 2.4};
    ::thkc3d(0.08);
    ::curv3d(cx, cy, cz, 4);
    const real tx[3] = {0.5, 2.0, 3.5}, ty[3] = {3.2, 3.4, 3.2}, tz[3] = {0.5, 1.0, 0.5}, tr[3] = {0.05, 0.2, 0.05};
    const int tc[3] = {::intrgb(1, 0, 0), -1, 0};
    ::crvt3d(tx, ty, tz, tr, tc, 3);
    const real sx[3] = {1.0, 2.0, 3.0}, sy[3] = {2.2, 2.2, 2.2}, sz[3] = {2.5, 2.5, 2.5}, sw[3] = {0, 1, 2};
    ::hsym3d(0.25);
    ::marker(5);
    ::curv4d(sx, sy, sz, sw, 3);
    // The middles of the tubes' segments (their ends are open) and the symbols' centres.
    auto mark = [&](real px, real py, real pz) {
      real qx, qy;
      ::rel3pt(px, py, pz, &qx, &qy);
      at.push_back({qx, qy});
    };
    for (int i = 1; i < 4; ++i) mark((cx[i] + cx[i - 1]) / 2, (cy[i] + cy[i - 1]) / 2, (cz[i] + cz[i - 1]) / 2);
    for (int i = 1; i < 3; ++i) mark((tx[i] + tx[i - 1]) / 2, (ty[i] + ty[i - 1]) / 2, (tz[i] + tz[i - 1]) / 2);
    for (int i = 0; i < 3; ++i) mark(sx[i], sy[i], sz[i]);
    ::plkfin();
    EXPECT_EQ(quiet.text().find("<<<< Warning"), std::string::npos) << quiet.text();
  }
  plk::test::RgbImage img;
  if (!read(png, &img)) return;
  for (std::size_t k = 0; k < at.size(); ++k) {
    const auto c = img.at_plot(at[k][0], at[k][1]);
    ASSERT_GE(c.r, 0) << k << " outside the picture";
    EXPECT_FALSE(c.r > 250 && c.g > 250 && c.b > 250) << k << ": page white";
  }
}

// Solids and tubes stored in a dbfini bracket are filled solid when the bracket ends, though each
// routine gave back the hatch pattern that was selected before it.
TEST_F(Curves3dPage, ADepthSortedBracketFillsItsPolygonsSolid) {
  const std::string png = "sorted.png";
  std::vector<std::array<real, 2>> at;
  {
    plk::test::CaptureStdout quiet;
    start(png, 6, -7, 5);
    ::shdpat(5);
    ASSERT_EQ(::dbfini(), 0);
    ::setclr(::intrgb(0.2, 0.4, 0.9));
    ::sphe3d(1.2, 1.2, 1.5, 0.8, 30, 15);
    const real tx[3] = {2.0, 3.0, 3.6}, ty[3] = {3.0, 3.2, 2.2}, tz[3] = {1.0, 1.5, 2.0}, tr[3] = {0.15, 0.15, 0.15};
    const int tc[3] = {-1, -1, -1};
    ::crvt3d(tx, ty, tz, tr, tc, 3);
    ::dbffin();
    for (const auto& p : {std::array<real, 3>{1.2, 1.2, 1.5}, std::array<real, 3>{1.2, 1.2, 1.9},
                          std::array<real, 3>{2.5, 3.1, 1.25}}) {
      real px, py;
      ::rel3pt(p[0], p[1], p[2], &px, &py);
      at.push_back({px, py});
    }
    ::plkfin();
  }
  plk::test::RgbImage img;
  if (!read(png, &img)) return;
  for (const auto& p : at) {
    // Every pixel about the point in the fill colour: no hatch lines with the page between them.
    int page = 0;
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -4; dx <= 4; ++dx) {
        const auto c = img.at(static_cast<int>(p[0] * img.scale) + dx, static_cast<int>(p[1] * img.scale) + dy);
        page += c.r > 250 && c.g > 250 && c.b > 250;
      }
    EXPECT_EQ(page, 0) << p[0] << " " << p[1];
  }
}

class Curves3dCalls : public plk::test::GkspakPlotTest {
 protected:
  void open_box() {
    ::graf3d(0, 4, 0, 1, 0, 4, 0, 1, 0, 3, 0, 1);
    ::setclr(77);
  }
};

// thkcrv(3) draws the line three times, 0, +1 and -1 plot units aside; incmrk(-1) draws no
// line at all.
TEST_F(Curves3dCalls, ThickLinesAreParallelStrokesAndSymbolsAloneDrawNoLine) {
  open_box();
  const real x[2] = {0.5, 3.5}, y[2] = {2, 2}, z[2] = {1, 1};
  ::thkcrv(3);
  ::curv3d(x, y, z, 2);
  ::thkcrv(1);
  ::setclr(78);
  ::incmrk(-1);
  ::curv3d(x, y, z, 2);
  std::vector<plk::test::Seg> lines, symbol_strokes;
  int colour = 0;
  const auto ev = end_plot();
  for (std::size_t i = 1; i < ev.size(); ++i) {
    if (ev[i].kind == plk::test::TraceEvent::kColour) colour = ev[i].colour;
    if (ev[i].kind != plk::test::TraceEvent::kDraw) continue;
    const plk::test::Seg s{ev[i - 1].x, ev[i - 1].y, ev[i].x, ev[i].y};
    if (colour == 77) lines.push_back(s);
    if (colour == 78) symbol_strokes.push_back(s);
  }
  ASSERT_EQ(lines.size(), 3u);
  const double len = lines[0].length();
  EXPECT_GT(len, 100);
  std::vector<double> offsets;
  for (const auto& s : lines) {
    EXPECT_NEAR(s.length(), len, 2);
    // Signed distance of the stroke's middle from the first stroke's line.
    const double dx = lines[0].x2 - lines[0].x1, dy = lines[0].y2 - lines[0].y1;
    offsets.push_back(((s.x1 + s.x2) / 2 - lines[0].x1) * dy / len - ((s.y1 + s.y2) / 2 - lines[0].y1) * dx / len);
  }
  EXPECT_NEAR(offsets[0], 0, 0.01);
  EXPECT_NEAR(std::fabs(offsets[1]), 1, 0.6);
  EXPECT_NEAR(offsets[1] + offsets[2], 0, 0.6);  // on both sides
  for (const auto& s : symbol_strokes)
    EXPECT_LT(s.length(), 0.5 * len) << "a line among the symbols " << s.x1 << " " << s.y1 << " " << s.x2 << " " << s.y2;
  EXPECT_FALSE(symbol_strokes.empty());
}

TEST_F(Curves3dCalls, ChecksAndMessages) {
  const real x[3] = {1, 2, 3}, y[3] = {1, 2, 3}, z[3] = {1, 2, 0}, r[3] = {0.1, 0.1, 0.1}, w[3] = {1, 2, 3};
  const int ic[3] = {-1, -1, -1};
  enum Axes { kNone, kBox, kLogZ };
  struct Case {
    const char* what;
    Axes axes;
    void (*call)(const real*, const real*, const real*, const real*, const real*, const int*);
    const char* message;  // nullptr: no warning
  } cases[] = {
      {"curv3d outside a 3-D box system", kNone, [](const real* a, const real* b, const real* c, const real*, const real*, const int*) { ::curv3d(a, b, c, 3); }, "Warning 35"},
      {"curv3d of no points", kBox, [](const real* a, const real* b, const real* c, const real*, const real*, const int*) { ::curv3d(a, b, c, 0); }, "Warning 2:"},
      {"curv3d on a log axis at 0", kLogZ, [](const real* a, const real* b, const real* c, const real*, const real*, const int*) { ::curv3d(a, b, c, 3); }, "Warning 27"},
      {"curv3d as a spline", kBox, [](const real* a, const real* b, const real* c, const real*, const real*, const int*) { ::polcrv("SPLINE"); ::curv3d(a, b, c, 3); }, "Warning 14"},
      {"curv3d tube smooth on a vector page", kBox, [](const real* a, const real* b, const real* c, const real*, const real*, const int*) { ::shdmod("3D", "CURVE"); ::shdmod("SMOOTH", "SURFACE"); ::curv3d(a, b, c, 3); }, "Warning 40"},
      {"curv3d tube flat", kBox, [](const real* a, const real* b, const real* c, const real*, const real*, const int*) { ::shdmod("3D", "CURVE"); ::curv3d(a, b, c, 3); }, nullptr},
      {"crvt3d of one point", kBox, [](const real* a, const real* b, const real* c, const real* rr, const real*, const int* i) { ::crvt3d(a, b, c, rr, i, 1); }, "Warning 2:"},
      {"crvt3d", kBox, [](const real* a, const real* b, const real* c, const real* rr, const real*, const int* i) { ::crvt3d(a, b, c, rr, i, 3); }, nullptr},
      {"curv4d outside a 3-D box system", kNone, [](const real* a, const real* b, const real* c, const real*, const real* ww, const int*) { ::curv4d(a, b, c, ww, 3); }, "Warning 35"},
      {"curv4d", kBox, [](const real* a, const real* b, const real* c, const real*, const real* ww, const int*) { ::curv4d(a, b, c, ww, 3); }, nullptr},
      {"field3d of a bad form", kBox, [](const real* a, const real* b, const real* c, const real*, const real*, const int*) { ::field3d(a, b, c, b, c, a, 3, -3); }, "Warning 2:"},
      {"field3d solid", kBox, [](const real* a, const real* b, const real* c, const real*, const real*, const int*) { ::field3d(a, b, c, b, c, a, 3, -2); }, nullptr},
      {"field3d arrow on a log axis skipped", kLogZ, [](const real* a, const real* b, const real* c, const real*, const real*, const int*) { ::field3d(a, b, c, b, a, a, 3, 1201); }, "Warning 27"},
      {"bars3d outside a 3-D box system", kNone, [](const real* a, const real* b, const real* c, const real* rr, const real*, const int* i) { ::bars3d(a, b, rr, c, rr, rr, i, 3); }, "Warning 35"},
      {"bars3d of no bars", kBox, [](const real* a, const real* b, const real* c, const real* rr, const real*, const int* i) { ::bars3d(a, b, rr, c, rr, rr, i, 0); }, "Warning 2:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();  // a plot of its own for each case
    quiet_.reset();
    SetUp();
    if (c.axes == kNone) {
      ::graf3(0, 4, 0, 1, 0, 4, 0, 1, 0, 3, 0, 1);  // level 3, but no box
    } else {
      if (c.axes == kLogZ) ::axsscl("LOG", "Z");
      ::graf3d(0, 4, 0, 1, 0, 4, 0, 1, c.axes == kLogZ ? -1 : 0, c.axes == kLogZ ? 1 : 3, c.axes == kLogZ ? -1 : 0, 1);
    }
    const int colour = g->ncolr, pattern = g->nshd;
    c.call(x, y, z, r, w, ic);
    EXPECT_EQ(g->ncolr, colour);  // colour and fill pattern come back
    EXPECT_EQ(g->nshd, pattern);
    end_plot();
    if (c.message)
      EXPECT_NE(printed_.find(c.message), std::string::npos) << printed_;
    else
      EXPECT_EQ(printed_.find("<<<< Warning"), std::string::npos) << printed_;
  }
}

}  // namespace
