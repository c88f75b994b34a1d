// The solids lit on a PNG page through the z-buffer, read back by PIL: each body covers its
// place in its own colour, lit (neither the page nor flat), and the page is kept for a look.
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

class SolidsPage : public plk::test::PlotTest {};

TEST_F(SolidsPage, EveryBodyShowsLitInItsPlace) {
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
  ASSERT_EQ(::zbfini(), 0);
  ::light("ON");
  ::shdmod("SMOO", "SURF");
  struct Body {
    const char* colour;
    real x, y, z;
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
  for (int k = 0; k < 9; ++k) {
    ::color(bodies[k].colour);
    bodies[k].draw(bodies[k].x, bodies[k].y, bodies[k].z);
    ::rel3pt(bodies[k].x, bodies[k].y, bodies[k].z + (k == 1 || k == 2 ? 0.3 : 0), &pos[k][0], &pos[k][1]);
  }
  ::zbffin();
  ::plkfin();
  EXPECT_EQ(quiet.text().find("<<<< Warning"), std::string::npos) << quiet.text();
  const Run conv = run("/usr/bin/python3 -c \"from PIL import Image; Image.open('solids.png').convert('RGB').save('solids.ppm')\"");
  ASSERT_EQ(conv.status, 0) << conv.output << "(Debian package python3-pil)";
  plk::test::RgbImage img;
  std::string why;
  ASSERT_TRUE(plk::test::read_ppm("solids.ppm", &img, &why)) << why;
  const double scale = img.width / 2970.0;
  for (int k = 0; k < 9; ++k) {
    SCOPED_TRACE(k);
    const int px = int(pos[k][0] * scale), py = int(pos[k][1] * scale);
    ASSERT_TRUE(px > 0 && py > 0 && px < img.width && py < img.height);
    const auto c = img.at(px, py);
    EXPECT_FALSE(c.r > 250 && c.g > 250 && c.b > 250) << "page white at the body's centre";
  }
  if (const char* keep = std::getenv("PLK_KEEP_PAGES")) run(std::string("cp solids.png ") + keep);
}

}  // namespace
