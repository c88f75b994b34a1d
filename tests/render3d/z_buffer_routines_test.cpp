// The public z-buffer routines on a PNG page read back by PIL: two planes that cut through each
// other show the nearer one on each side of the cut, a line beneath a plane is hidden and one
// above it shows; and the messages of calls out of order or on the wrong device.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <string>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "core/gate.hpp"
#include "support/plot_fixture.hpp"
#include "support/rgb_image.hpp"
#include "support/unit_square_plot.hpp"

namespace {

using plk::real;

class ZBufferRoutines : public plk::test::PlotTest {
 protected:
  // A PNG page as PIL reads it (through a PPM that PIL writes).
  static void read_with_pil(const std::string& png, plk::test::RgbImage* img) {
    const std::string ppm = png.substr(0, png.size() - 4) + ".ppm";
    const Run conv = run("/usr/bin/python3 -c \"from PIL import Image; Image.open('" + png + "').convert('RGB').save('" +
                         ppm + "')\"");
    ASSERT_EQ(conv.status, 0) << conv.output << "(Debian package python3-pil)";
    std::string why;
    ASSERT_TRUE(plk::test::read_ppm(ppm, img, &why)) << why;
  }
  struct Probe {
    real x, y, z;
  };
  void open(const char* device, const char* file) {
    ::metafl(device);
    ::setfil(file);
    ::scrmod("REVE");  // white page
    ::imgfmt("RGB");
    ::winsiz(1485, 1050);
    ::plkini();
    ::axspos(300, 1800);
    ::axslen(1800, 1600);
    ::view3d(0, -6, 20, "ABS");
    ::graf3d(-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1);
  }
  // A horizontal red triangle at z = 0 and a blue one tilted through it (z = x / 2).
  static void planes() {
    const real ax[3] = {-1, 1, 0}, ay[3] = {-1, -1, 1}, az[3] = {0, 0, 0};
    const real bz[3] = {-0.5, 0.5, 0};
    const int red[3] = {::intrgb(1, 0, 0), ::intrgb(1, 0, 0), ::intrgb(1, 0, 0)};
    const int blue[3] = {::intrgb(0, 0, 1), ::intrgb(0, 0, 1), ::intrgb(0, 0, 1)};
    ::zbftri(ax, ay, az, red);
    ::zbftri(ax, ay, bz, blue);
  }
};

TEST_F(ZBufferRoutines, NearerSurfacesAndLinesShowOnAPngPage) {
  plk::test::CaptureStdout quiet;
  open("PNG", "zbuffer.png");
  ASSERT_EQ(::zbfini(), 0);
  planes();
  ::setrgb(0, 1, 0);
  ::zbflin(-0.8, 0.5, 0.9, 0.8, 0.5, 0.9);     // above both planes: shows
  ::zbflin(-0.8, 0, -0.9, -0.1, 0, -0.9);      // under the red plane: hidden
  // Probes taken while the system is open: the page positions of points on the planes and lines.
  const Probe red_side{-0.4, -0.5, 0}, blue_side{0.4, -0.5, 0.2}, above{0, 0.5, 0.9}, beneath{-0.3, 0, -0.9};
  real pos[4][2];
  const Probe probes[4] = {red_side, blue_side, above, beneath};
  for (int k = 0; k < 4; ++k) ::rel3pt(probes[k].x, probes[k].y, probes[k].z, &pos[k][0], &pos[k][1]);
  ::zbffin();
  ::plkfin();
  const std::string out = quiet.text();
  EXPECT_EQ(out.find("<<<< Warning"), std::string::npos) << out;
  plk::test::RgbImage img;
  ASSERT_NO_FATAL_FAILURE(read_with_pil("zbuffer.png", &img));
  const double scale = img.width / 2970.0;
  auto at = [&](int k, int dx, int dy) {
    return img.at(static_cast<int>(pos[k][0] * scale + 0.5) + dx, static_cast<int>(pos[k][1] * scale + 0.5) + dy);
  };
  // The planes at their probes; the lines (one pixel wide) within a pixel of theirs: the one above
  // shows green, the one beneath leaves the red plane everywhere around it.
  const plk::test::Rgb want[4] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {255, 0, 0}};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    int hits = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) hits += plk::test::near(at(k, dx, dy), want[k]);
    if (k == 2)
      EXPECT_GT(hits, 0) << plk::test::rgb_text(at(k, 0, 0));
    else
      EXPECT_EQ(hits, 9) << plk::test::rgb_text(at(k, 0, 0));
  }
}

// With the depth test off the later triangle covers the earlier one everywhere.
TEST_F(ZBufferRoutines, WithoutDepthTheLastTriangleCovers) {
  plk::test::CaptureStdout quiet;
  open("PNG", "nodepth.png");
  ::zbfmod("OFF");
  const int started = ::zbfini();
  planes();
  real x, y;
  ::rel3pt(-0.4, -0.5, 0, &x, &y);
  ::zbffin();
  ::plkfin();
  quiet.text();
  ASSERT_EQ(started, 0);
  plk::test::RgbImage img;
  ASSERT_NO_FATAL_FAILURE(read_with_pil("nodepth.png", &img));
  const double scale = img.width / 2970.0;
  EXPECT_TRUE(plk::test::near(img.at(static_cast<int>(x * scale + 0.5), static_cast<int>(y * scale + 0.5)), {0, 0, 255}));
}

// Calls out of order, on a device without a raster, with bad settings: each its message, and
// nothing breaks.
TEST_F(ZBufferRoutines, MessagesOfCallsOutOfOrder) {
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* message;  // empty: none
  };
  const Case cases[] = {
      {"end without start", [] { ::zbffin(); }, "Warning 115: No initialization of z-buffer in zbffin"},
      {"reset without start", [] { ::zbfres(); }, "Warning 115: No initialization of z-buffer in zbfres"},
      {"erase without start", [] { ::zbfers(); }, "Warning 115: No initialization of z-buffer in zbfers"},
      {"start twice", [] { ::zbfini(); EXPECT_EQ(::zbfini(), 1); ::zbffin(); }, "Warning 120: z-buffer is already in use in zbfini"},
      {"line without start", [] { ::zbflin(0, 0, 0, 1, 1, 1); }, "Warning 115: No initialization of z-buffer in zbflin"},
      {"triangle without start",
       [] {
         const real x[3] = {0, 1, 0}, z[3] = {0, 0, 0};
         const int c[3] = {1, 1, 1};
         ::zbftri(x, x, z, c);
       },
       "Warning 115: No initialization of z-buffer in zbftri"},
      {"resolution out of range", [] { ::zbfscl(0.5); }, "Warning 2: Incorrect parameter in zbfscl"},
      {"equal colour range", [] { ::zscale(2, 2); }, "Warning 2: Incorrect parameter in zscale"},
      {"bad mode", [] { ::zbfmod("HALF"); }, "Warning 2: Incorrect parameter in zbfmod"},
      {"start and end", [] { EXPECT_EQ(::zbfini(), 0); ::zbfres(); ::zbfers(); ::zbffin(); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plk::test::CaptureStdout out;
    open("VIRT", "none");
    c.call();
    ::plkfin();
    plk::test::expect_message_or_none(out.text(), c.message);
  }
  // Outside a 3-D system, and on a vector device.
  plk::test::CaptureStdout out;
  ::metafl("SVG");
  ::setfil("page.svg");
  ::plkini();
  EXPECT_EQ(::zbfini(), 1);
  ::graf3(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1);
  ::zbflin(0, 0, 0, 1, 1, 1);
  ::plkfin();
  const std::string text = out.text();
  EXPECT_NE(text.find("Warning 40:"), std::string::npos) << text;
  EXPECT_NE(text.find("Warning 35:"), std::string::npos) << text;
}

// triflc: the corner colours blend across each triangle (the centre the mean of the corners), a
// trailing incomplete group is left out; refused before a plot (level 0) and on vector devices.
TEST_F(ZBufferRoutines, TriangleFillsWithCornerColours) {
  plk::test::CaptureStdout out;
  const real x[5] = {200, 2800, 200, 2900, 2950}, y[5] = {100, 100, 2000, 2000, 50};
  const int ic[5] = {::intrgb(1, 0, 0), ::intrgb(0, 1, 0), ::intrgb(0, 0, 1), 1, 1};
  ::triflc(x, y, ic, 5);  // level 0
  ::metafl("PNG");
  ::setfil("triflc.png");
  ::scrmod("REVE");
  ::imgfmt("RGB");
  ::plkini();
  ::triflc(x, y, ic, 5);
  ::plkfin();
  ::metafl("SVG");
  ::setfil("triflc.svg");
  ::plkini();
  ::triflc(x, y, ic, 3);
  ::plkfin();
  const std::string text = out.text();
  EXPECT_NE(text.find("in triflc"), std::string::npos) << text;  // the level warning
  EXPECT_NE(text.find("Warning 40:"), std::string::npos) << text;
  plk::test::RgbImage img;
  ASSERT_NO_FATAL_FAILURE(read_with_pil("triflc.png", &img));
  const double s = img.width / 2970.0;
  auto at = [&](double px, double py) { return img.at(static_cast<int>(px * s), static_cast<int>(py * s)); };
  EXPECT_TRUE(plk::test::near(at(1066, 733), {85, 85, 85}, 6)) << plk::test::rgb_text(at(1066, 733));
  EXPECT_TRUE(plk::test::near(at(260, 130), {255, 0, 0}, 12)) << plk::test::rgb_text(at(260, 130));
  EXPECT_TRUE(plk::test::near(at(2900, 1900), {255, 255, 255}, 0));  // the incomplete group
}

// tria3d with lighting: a triangle facing the eye takes the front material, the same corners in
// the other order the back one; with culling on the turned-away one is not drawn; the outline
// mode leaves the inside unfilled; colour, mesh colour and material are as before afterwards.
TEST_F(ZBufferRoutines, ShadedTrianglesTakeTheMaterialOfTheirSide) {
  struct Case {
    const char* what;
    const char* cull;
    const char* mesh;
    bool reversed;
    plk::test::Rgb centre;  // at the middle of the triangle
  };
  const Case cases[] = {
      {"front", "OFF", "OFF", false, {255, 0, 0}},
      {"back", "OFF", "OFF", true, {0, 0, 255}},
      {"back culled", "ON", "OFF", true, {255, 255, 255}},
      {"outline only", "OFF", "LINE", false, {255, 255, 255}},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = "tria" + std::to_string(round++);
    plk::test::CaptureStdout quiet;
    open("PNG", (file + ".png").c_str());
    ::shdmod(c.cull, "CULL");
    ::surmsh(c.mesh);
    ::light("ON");
    ::litop3(1, 0, 0, 0, "DIFF");  // only ambient light: the colour is the ambient material
    ::litopt(1, 1, "AMBI");
    ::setfce("TOP");
    ::matop3(1, 0, 0, "AMBI");
    ::setfce("BOTT");
    ::matop3(0, 0, 1, "AMBI");
    ::setfce("BOTH");
    ::setrgb(0, 1, 0);
    ASSERT_EQ(::zbfini(), 0);
    real x[3] = {-0.8, 0.8, 0}, y[3] = {-0.8, -0.8, 0.8}, z[3] = {0, 0, 0};
    if (c.reversed) std::swap(x[1], x[2]), std::swap(y[1], y[2]);
    ::tria3d(x, y, z);
    real px, py;
    ::rel3pt(0, -0.25, 0, &px, &py);
    G_PLAKOR* g = plk::qqgglb();
    EXPECT_EQ(g->xrflam[0], 1);  // the material back at its sides
    EXPECT_EQ(g->xrflam[5], 1);
    EXPECT_EQ(g->icmesh, -1);
    ::zbffin();
    ::plkfin();
    const std::string text = quiet.text();
    EXPECT_EQ(text.find("<<<< Warning"), std::string::npos) << text;
    plk::test::RgbImage img;
    ASSERT_NO_FATAL_FAILURE(read_with_pil(file + ".png", &img));
    const double scale = img.width / 2970.0;
    const plk::test::Rgb got = img.at(static_cast<int>(px * scale + 0.5), static_cast<int>(py * scale + 0.5));
    EXPECT_TRUE(plk::test::near(got, c.centre, 3)) << plk::test::rgb_text(got);
  }
}

}  // namespace
