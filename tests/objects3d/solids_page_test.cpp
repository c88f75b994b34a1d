// The solids lit on a PNG page through the z-buffer, read back by PIL: each body covers its
// place, lit (not the page's white); and a page of vertex lists in their own colours beside an
// open torus sector.
#include <gtest/gtest.h>

#include <string>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/plot_fixture.hpp"
#include "support/rgb_image.hpp"

namespace {

using plk::real;

// Both tests share one path: draw and close a PNG page, convert it to PPM, then probe pixels at
// positions that rel3pt gave while the axis system was still open.
class SolidsPage : public plk::test::PlotTest {
 protected:
  // A PNG page as PIL reads it.
  void read_with_pil(const std::string& png, plk::test::RgbImage* img) {
    // Swaps a four-character ending, so solids.png becomes solids.ppm; the name must end in a dot
    // and three letters.
    const std::string ppm = png.substr(0, png.size() - 4) + ".ppm";
    const Run conv = run("/usr/bin/python3 -c \"from PIL import Image; Image.open('" + png + "').convert('RGB').save('" +
                         ppm + "')\"");
    // A failed ASSERT leaves only this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE; without that they would go on to probe an unfilled image.
    ASSERT_EQ(conv.status, 0) << conv.output << "(Debian package python3-pil)";
    std::string why;
    ASSERT_TRUE(plk::test::read_ppm(ppm, img, &why)) << why;
  }
};

TEST_F(SolidsPage, EveryBodyShowsLitInItsPlace) {
  // Must exist before the first plotting call, since the warning check further down searches the
  // text it collected.
  plk::test::CaptureStdout quiet;
  ::metafl("PNG");
  ::setfil("solids.png");
  ::scrmod("REVE");
  ::imgfmt("RGB");
  ::winsiz(1200, 850);
  ::plkini();
  ::axspos(300, 1900);
  ::axslen(2200, 1700);
  ::view3d(-5, -8, 6, "ABS");
  ::graf3d(0, 4, 0, 1, 0, 3, 0, 1, 0, 2, 0, 1);
  // The bodies have to be drawn between zbfini and zbffin, as smooth surface shading works through
  // the z-buffer.
  ASSERT_EQ(::zbfini(), 0);
  ::light("ON");
  ::shdmod("SMOO", "SURF");
  struct Body {
    const char* colour;
    real x, y, z;
    // A plain function pointer takes only lambdas without captures, so each body's sizes are
    // written as constants inside its lambda.
    void (*draw)(real, real, real);
  };
  const Body bodies[] = {
      {"RED", 0.6, 0.6, 1.2, [](real x, real y, real z) { ::sphe3d(x, y, z, 0.45, 30, 15); }},
      {"GREEN", 1.8, 0.6, 0.6, [](real x, real y, real z) { ::cone3d(x, y, z, 0.4, 1.0, 1.0, 30, 4); }},
      {"BLUE", 3.0, 0.6, 0.6, [](real x, real y, real z) { ::cyli3d(x, y, z, 0.35, 0.9, 30, 3); }},
      {"ORANGE", 0.6, 1.6, 0.8, [](real x, real y, real z) { ::pyra3d(x, y, z, 0.6, 0.5, 1.0, 4); }},
      {"CYAN", 1.8, 1.6, 1.1, [](real x, real y, real z) { ::plat3d(x, y, z, 0.5, "ICOS"); }},
      {"MAGENTA", 3.0, 1.6, 1.1, [](real x, real y, real z) { ::plat3d(x, y, z, 0.5, "DODE"); }},
      {"YELLOW", 0.7, 2.5, 0.8, [](real x, real y, real z) { ::torus3d(x, y, z, 0.2, 0.5, 0.3, 0, 360, 40, 20); }},
      {"GREEN", 1.8, 2.5, 0.8, [](real x, real y, real z) { ::quad3d(x, y, z, 0.6, 0.4, 0.8); }},
      {"BLUE", 3.0, 2.5, 0.8, [](real x, real y, real z) { ::disk3d(x, y, z, 0.15, 0.45, 30, 3); }},
  };
  real pos[9][2];
  // Cone and cylinder stand on their reference point, so their probe is raised by 0.3 into the
  // body: the cone's base is at 0.6 and it is probed at 0.9.
  for (int k = 0; k < 9; ++k) {
    ::color(bodies[k].colour);
    bodies[k].draw(bodies[k].x, bodies[k].y, bodies[k].z);
    ::rel3pt(bodies[k].x, bodies[k].y, bodies[k].z + (k == 1 || k == 2 ? 0.3 : 0), &pos[k][0], &pos[k][1]);
  }
  ::zbffin();
  ::plkfin();
  EXPECT_EQ(quiet.text().find("<<<< Warning"), std::string::npos) << quiet.text();
  plk::test::RgbImage img;
  ASSERT_NO_FATAL_FAILURE(read_with_pil("solids.png", &img));
  const double scale = img.width / 2970.0;
  for (int k = 0; k < 9; ++k) {
    SCOPED_TRACE(k);
    // Page units become pixels by one factor for both axes: at 1200 pixels across, x = 1485 lands
    // on pixel 600.
    const int px = int(pos[k][0] * scale), py = int(pos[k][1] * scale);
    ASSERT_TRUE(px > 0 && py > 0 && px < img.width && py < img.height);
    const auto c = img.at(px, py);
    // One channel at 250 or below is enough to count as not white, so pure yellow (255, 255, 0)
    // passes.
    EXPECT_FALSE(c.r > 250 && c.g > 250 && c.b > 250) << "page white at the body's centre";
  }
  if (const char* keep = std::getenv("PLK_KEEP_PAGES")) run(std::string("cp solids.png ") + keep);
}

TEST_F(SolidsPage, VertexColoursAndTheInsideOfAnOpenTorus) {
  plk::test::CaptureStdout quiet;
  ::metafl("PNG");
  ::setfil("vertices.png");
  ::scrmod("REVE");
  ::imgfmt("RGB");
  ::winsiz(1200, 850);
  ::plkini();
  ::axspos(300, 1900);
  ::axslen(2200, 1700);
  ::view3d(6, -7, 8, "ABS");
  ::graf3d(-2, 2, -2, 1, -2, 2, -2, 1, -1, 1, -1, 1);
  ASSERT_EQ(::zbfini(), 0);
  ::shdmod("SMOO", "SURF");
  // A strip of quadrilaterals whose corners run from red to blue, smoothly interpolated.
  real x[40], y[40], z[40];
  int ic[40];
  for (int i = 0; i < 40; ++i) {
    // Integer division gives each even and odd pair the same x: corners 0 and 1 lie at -1.8,
    // corners 38 and 39 at -0.09.
    x[i] = real(-1.8 + 0.09 * (i / 2)), y[i] = i % 2 ? real(-1.8) : real(-0.6), z[i] = 0;  // counter-clockwise from above
    ic[i] = ::intrgb(real(1 - i / 40.0), 0, real(i / 40.0));
  }
  ::vtxc3d(x, y, z, ic, 40, "QSTR");
  // Both probes lie on the strip's middle line, y = -1.2. At x = -1.7 the blend is about 0.94 red,
  // at x = -0.2 about 0.89 blue, which leaves the limits below ample room.
  real red[2], blue[2];
  ::rel3pt(-1.7, -1.2, 0, &red[0], &red[1]);
  ::rel3pt(-0.2, -1.2, 0, &blue[0], &blue[1]);
  // A torus sector of three quarters: with AUTO its inside shows too (the bottom colour).
  ::survis("AUTO");
  ::light("ON");
  ::torus3d(0.6, 0.8, 0, 0.4, 1.1, 0.6, 0, 270, 60, 24);
  ::zbffin();
  ::plkfin();
  EXPECT_EQ(quiet.text().find("<<<< Warning"), std::string::npos) << quiet.text();
  plk::test::RgbImage img;
  ASSERT_NO_FATAL_FAILURE(read_with_pil("vertices.png", &img));
  const double scale = img.width / 2970.0;
  const auto r = img.at(int(red[0] * scale), int(red[1] * scale)), b = img.at(int(blue[0] * scale), int(blue[1] * scale));
  EXPECT_GT(r.r, 180);
  EXPECT_LT(r.b, 80);
  EXPECT_GT(b.b, 120);
  EXPECT_LT(b.r, r.r - 100);
  // The added ending keeps this page from overwriting the one the other test copies to the same
  // name.
  if (const char* keep = std::getenv("PLK_KEEP_PAGES")) run(std::string("cp vertices.png ") + keep + ".vertices.png");
}

}  // namespace
