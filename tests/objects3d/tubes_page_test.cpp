// Tubes, pikes, the six 3-D symbols and a field of 3-D arrows lit on PNG pages through the
// z-buffer, from two view points, read back by PIL: each object covers its place, lit (not the
// page's white).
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
#include "support/plot_fixture.hpp"
#include "support/rgb_image.hpp"

namespace {

using plk::real;

class TubesPage : public plk::test::PlotTest {
 protected:
  // A 1200 x 850 PNG page (replacing an older one) seen from the eye at (x, y, z).
  static void start_page(const char* file, real x, real y, real z) {
    ::metafl("PNG");
    ::setfil(file);
    ::filmod("DELETE");
    ::scrmod("REVE");
    ::imgfmt("RGB");
    ::winsiz(1200, 850);
    ::plkini();
    ::axspos(300, 1900);
    ::axslen(2200, 1700);
    ::view3d(x, y, z, "ABS");
  }
};

TEST_F(TubesPage, ObjectsShowLitFromTwoViewPoints) {
  const real views[2][3] = {{-5, -8, 6}, {7, 5, 4}};
  for (int v = 0; v < 2; ++v) {
    SCOPED_TRACE(v);
    const std::string png = "tubes" + std::to_string(v) + ".png";
    plk::test::CaptureStdout quiet;
    start_page(png.c_str(), views[v][0], views[v][1], views[v][2]);
    ::graf3d(0, 4, 0, 1, 0, 3, 0, 1, 0, 2, 0, 1);
    ::box3d();
    ASSERT_EQ(::zbfini(), 0);
    ::light("ON");
    ::shdmod("SMOO", "SURF");
    std::vector<std::array<real, 3>> marks;  // points that an object covers
    // A tube and a pike along slanted axes, a tube standing upright.
    ::tube3d(0.3, 0.3, 0.3, 1.4, 0.6, 1.2, 0.15, 24, 4);
    marks.push_back({0.85, 0.45, 0.75});
    ::pike3d(2.0, 0.3, 0.2, 3.4, 0.8, 1.6, 0.3, 24, 6);
    marks.push_back({2.4, 0.44, 0.6});
    ::tube3d(3.5, 2.5, 0.1, 3.5, 2.5, 1.4, 0.2, 24, 2);
    marks.push_back({3.5, 2.5, 0.75});
    // The six symbols in a row.
    ::hsym3d(0.2);
    for (int k = 0; k < 6; ++k) {
      ::symb3d(k, 0.4 + 0.64 * k, 1.2, 1.7);
      marks.push_back({real(0.4 + 0.64 * k), 1.2, 1.7});
    }
    // A field of 3 x 3 x 2 arrows turning about the vertical line through (1.2, 2.3).
    real xp[3] = {0.5, 1.2, 1.9}, yp[3] = {1.8, 2.3, 2.8}, zp[2] = {0.3, 1.1};
    real xv[18], yv[18], zv[18];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 2; ++k) {
          const int n = (i * 3 + j) * 2 + k;
          xv[n] = -(yp[j] - 2.3f) + 0.05f, yv[n] = xp[i] - 1.2f + 0.05f, zv[n] = 0.15f;
        }
    ::vecclr(-2);
    ::vecopt(0.4, "LENG");
    ::vecmat3d(xv, yv, zv, 3, 3, 2, xp, yp, zp, -2);
    ::zbffin();
    std::vector<std::array<real, 2>> at;
    for (const auto& m : marks) {
      real px, py;
      ::rel3pt(m[0], m[1], m[2], &px, &py);
      at.push_back({px, py});
    }
    ::plkfin();
    EXPECT_EQ(quiet.text().find("<<<< Warning"), std::string::npos) << quiet.text();
    plk::test::RgbImage img;
    std::string why;
    ASSERT_TRUE(plk::test::read_png_with_pil(png, 2970, &img, &why)) << why << " (Debian package python3-pil)";
    for (std::size_t k = 0; k < at.size(); ++k) {
      SCOPED_TRACE(k);
      const auto c = img.at_plot(at[k][0], at[k][1]);
      ASSERT_GE(c.r, 0) << "outside the picture";
      EXPECT_FALSE(c.r > 250 && c.g > 250 && c.b > 250) << "page white at the object";
    }
    if (const char* keep = std::getenv("PLK_KEEP_PAGES")) run(std::string("cp ") + png + " " + keep + "." + png);
  }
}

}  // namespace

namespace {

// Symbols near the box face X = 1 seen from -Y, clipped in world mode: a point past the face is
// page white, a point inside the face is the symbol's. The octahedron's corners reach 0.71 of its
// edge from the centre, further than half its size, so it must stay clipped.
TEST_F(TubesPage, SymbolsAtTheBoxFaceAreClippedThere) {
  struct Case {
    const char* what;
    int isym;
    real centre;
    real probe;
    bool drawn;
  };
  const Case cases[] = {
      {"cube crossing the face", 0, 0.9f, 1.05f, false},
      {"cube crossing the face, inside", 0, 0.9f, 0.95f, true},
      {"octahedron whose corner passes the face", 2, 0.8f, 1.04f, false},
      {"octahedron, inside", 2, 0.8f, 0.95f, true},
      {"sphere touching the face", 5, 0.75f, 0.97f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plk::test::CaptureStdout quiet;
    start_page("face.png", 0.3f, -9, 0.2f);
    ::graf3d(-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1);
    ASSERT_EQ(::zbfini(), 0);
    ::hsym3d(0.4f);
    ::symb3d(c.isym, c.centre, 0, 0);
    real px, py;
    ::rel3pt(c.probe, -0.05f, 0, &px, &py);
    ::zbffin();
    ::plkfin();
    plk::test::RgbImage img;
    std::string why;
    ASSERT_TRUE(plk::test::read_png_with_pil("face.png", 2970, &img, &why)) << why;
    const auto p = img.at_plot(px, py);
    ASSERT_GE(p.r, 0);
    const bool white = p.r > 250 && p.g > 250 && p.b > 250;
    EXPECT_EQ(!white, c.drawn) << p.r << " " << p.g << " " << p.b;
  }
}

}  // namespace
