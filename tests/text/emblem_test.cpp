// The emblem and the logo: where qeltpl puts the emblem (page corners, a given position, the
// plot start's reset), its parts in the rendered picture (the top bar at the top edge, turned
// with the angle; the fill of the figures; the background and the frame only with a background
// colour), the warnings of qeltpl and veklogo, veklogo's box and frame, and the committed logo
// pictures read by gifsicle.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/occupancy.hpp"
#include "support/plot_fixture.hpp"
#include "text/device_text_fixture.hpp"

namespace {

class Emblem : public plk::test::DeviceTextTest {
 protected:
  // Ghostscript's box of the ink in plot units: left, top, right, bottom (y downward).
  std::vector<double> ink_box(const std::string& file) {
    const Run gs = ghostscript("bbox", file);
    std::vector<double> b = numbers_after(gs.output, "%%HiResBoundingBox:");
    if (b.size() != 4) return {};
    const double pt = 508.0 / 72 / g()->xscf, h = g()->nyres;
    return {b[0] * pt, h - b[3] * pt, b[2] * pt, h - b[1] * pt};
  }
  // A PNG plot read back through ImageMagick as grey pixels; dark(x, y) at a plot point.
  struct Picture {
    plk::test::GrayImage img;
    double scale = 0;  // pixels per plot unit
    bool dark(double x, double y) const {
      return img.at(static_cast<int>(x * scale + 0.5), static_cast<int>(y * scale + 0.5)) < 160;
    }
  };
  Picture read_plot(const std::string& file, double scale) {
    Picture p;
    p.scale = scale;
    const Run r = run("convert '" + file + "' -depth 8 PNG24:rgb.png");
    EXPECT_EQ(r.status, 0) << r.output;
    std::string why;
    EXPECT_TRUE(plk::test::read_png("rgb.png", &p.img, &why)) << why;
    return p;
  }
  // A point of the emblem's 52 x 52 grid on the page, for the emblem of side s at (x, y).
  static double gx(double x, int s, double u) { return x + u * s / 52; }
};

// qeltpl at the defaults: a 300-unit square at the corner it names; after qltpos the corner is
// ignored and the position is the page origin plus the given point.
TEST_F(Emblem, PlacedAtACornerOrAtTheGivenPosition) {
  struct Case {
    int corner;
    int size;       // 0: the default
    int px, py;     // qltpos, -1 none
    double x, y;    // the expected upper left corner
  } cases[] = {
      {4, 0, -1, -1, 0, 0},         {1, 0, -1, -1, 0, 1800},    {2, 0, -1, -1, 2670, 1800},
      {3, 0, -1, -1, 2670, 0},         {1, 500, -1, -1, 0, 1600},  {7, 0, 1000, 700, 1000, 700},
      {2, 400, 100, 200, 100, 200},
  };
  // The ink box of each case in Ghostscript's frame; the first case (corner 4, at the page's
  // origin) fixes where the page's origin lies in it.
  std::vector<std::vector<double>> boxes;
  for (const Case& c : cases) {
    const std::string file = "pos" + std::to_string(boxes.size()) + ".eps";
    start("EPS", file);
    setvlt("SMAL");  // black on white paper: the default colours draw no background
    if (c.size) qltsiz(c.size);
    if (c.px >= 0) qltpos(c.px, c.py);
    qeltpl(c.corner);
    finish();
    boxes.push_back(ink_box(file));
    ASSERT_EQ(boxes.back().size(), 4u);
  }
  ASSERT_EQ(cases[0].corner, 4);
  // The ink reaches half a line width beyond the outlines on every side.
  const double lw = ps_line_width("pos0.eps");
  ASSERT_GT(lw, 0);
  const double ox = boxes[0][0] - gx(0, 300, 8), oy = boxes[0][1] - gx(0, 300, 3);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    const int s = c.size ? c.size : 300;
    const std::vector<double>& box = boxes[i];
    // The figures' outlines reach from grid unit 8 to 44 across and 3 to 49 down.
    EXPECT_NEAR(box[0] - ox, gx(c.x, s, 8), 2);
    EXPECT_NEAR(box[2] - ox, gx(c.x, s, 44) + lw, 2);
    EXPECT_NEAR(box[1] - oy, gx(c.y, s, 3), 2);
    EXPECT_NEAR(box[3] - oy, gx(c.y, s, 49) + lw, 2);
  }
}

// The plot start puts the placement back to the corners: qltpos of the last plot is gone.
TEST_F(Emblem, APlotStartRestoresCornerPlacement) {
  start("EPS", "a.eps");
  qltpos(1000, 700);
  qltsiz(200);
  finish();
  start("EPS", "b.eps");
  setvlt("SMAL");
  EXPECT_EQ(g()->npl, 1);
  EXPECT_EQ(g()->nwpl, 300);
  {
    plk::test::CaptureStdout out;
    qeltpl(7);
    EXPECT_EQ(out.text(), " <<<< Warning 2: Incorrect parameter in qeltpl!   ( 7)\n");
  }
  finish();
  const Run gs = ghostscript("bbox", "b.eps");
  EXPECT_EQ(numbers_after(gs.output, "%%HiResBoundingBox:"), (std::vector<double>{0, 0, 0, 0}));
}

// The picture: the top bar at the middle of the top edge (at the left edge when turned by 90
// degrees), the figures filled unless nofill, the frame and the ground around the figures only
// with a background colour other than 0.
TEST_F(Emblem, PartsOfThePicture) {
  struct Case {
    const char* what;
    int angle;
    bool fill;
    int background;  // -1: the default colours (no background)
  } cases[] = {
      {"default", 0, true, -1}, {"turned", 90, true, -1}, {"no fill", 0, false, -1},
      {"background", 0, true, 4}, {"background 0", 0, true, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = "part" + std::to_string(n++) + ".png";
    scrmod("REVERSE");
    start("PNG", file);
    setvlt("SMAL");  // reversed: 0 white, 1 black; 4 blue
    const int x = 800, y = 400, s = 1040;  // 20 plot units per grid unit
    qltpos(x, y);
    qltsiz(s);
    qltang(static_cast<float>(c.angle));
    if (!c.fill) nofill();
    if (c.background >= 0) qltclr(c.background, 1);
    qeltpl(1);
    const double scale = g()->xscf;
    finish();
    const Picture p = read_plot(file, scale);
    auto at = [&](double u, double v) { return p.dark(gx(x, s, u), gx(y, s, v)); };
    // The filled top bar's middle (26, 4.5) and where it lands turned by 90 degrees, (4.5, 26).
    // Elsewhere in the square lies the ground, dark only with a background.
    EXPECT_EQ(at(26, 4.5), c.angle == 0 ? c.fill : c.background > 0);
    EXPECT_EQ(at(4.5, 26), c.angle == 90 ? c.fill : c.background > 0);
    if (c.angle != 0) continue;
    EXPECT_EQ(at(15, 35), c.fill);                  // inside the I
    EXPECT_EQ(at(15, 14.5), c.background > 0);      // the P's counter: ground
    EXPECT_EQ(at(26, 26), c.background > 0);        // ground between the figures
    EXPECT_EQ(at(0, 26) || at(0.3, 26), c.background > 0);  // the frame's left edge
  }
}

TEST_F(Emblem, SettersCheckTheirValues) {
  start("EPS", "s.eps");
  struct Case {
    std::function<void()> call;
    std::string warning;
  } cases[] = {
      {[] { qltclr(256, 1); }, " <<<< Warning 2: Incorrect parameter in qltclr!   ( 256)\n"},
      {[] { qltclr(1, -1); }, " <<<< Warning 2: Incorrect parameter in qltclr!   ( -1)\n"},
      {[] { colqlt(1, 300); }, " <<<< Warning 2: Incorrect parameter in colqlt!   ( 300)\n"},
      {[] { qltsiz(0); }, " <<<< Warning 2: Incorrect parameter in qltsiz!   ( 0)\n"},
      {[] { qltsiz(10001); }, " <<<< Warning 2: Incorrect parameter in qltsiz!   ( 10001)\n"},
  };
  for (const Case& c : cases) {
    plk::test::CaptureStdout out;
    c.call();
    EXPECT_EQ(out.text(), c.warning);
    EXPECT_EQ(g()->ncqelt, 0);
    EXPECT_EQ(g()->nwpl, 300);
  }
  finish();
}

// veklogo: the devices that take no pictures, the sizes, the kinds; the box of the size on the
// PostScript devices three times the table's; the frame thickness kept; the picture found in the
// data folder's "vek".
TEST_F(Emblem, LogoWarningsBoxAndFrame) {
  struct Case {
    const char* device;
    int size;
    const char* kind;
    std::string warning;
    int w, h;  // the box, 0: none set
  } cases[] = {
      {"SVG", 200, "NOTE", " <<<< Warning 40: File format and output device are incompatible in veklogo!\n", 0, 0},
      {"CGM", 200, "NOTE", " <<<< Warning 40: File format and output device are incompatible in veklogo!\n", 0, 0},
      {"HPGL", 200, "NOTE", " <<<< Warning 40: File format and output device are incompatible in veklogo!\n", 0, 0},
      {"POST", 120, "NOTE", " <<<< Warning 152: Bad size for VEK logo in veklogo!\n", 0, 0},
      {"POST", 200, "LOGO", " <<<< Warning 2: Incorrect parameter in veklogo!   (LOGO)\n", 0, 0},
      {"POST", 200, "note", "", 600, 300},
      {"PDF", 100, "TEXT", "", 300, 174},
      {"PNG", 300, "TEXT", "", 300, 170},
      {"PNG", 125, "NOTE", "", 124, 52},
  };
  // The data folder (the test's own) with the committed pictures.
  ASSERT_EQ(symlink((std::string(PLK_SOURCE_DATA) + "/vek").c_str(), "vek"), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device) + " " + std::to_string(c.size) + " " + c.kind);
    start(c.device, std::string("logo.") + c.device);
    frame(4);
    {
      plk::test::CaptureStdout out;
      veklogo(100, 200, c.size, c.kind);
      EXPECT_EQ(out.text(), c.warning);
    }
    EXPECT_EQ(g()->nfra, 4);
    EXPECT_EQ(g()->imfbox, c.w ? 1 : 0);
    if (c.w) {
      EXPECT_EQ(g()->nxmf, 100);
      EXPECT_EQ(g()->nymf, 200);
      EXPECT_EQ(g()->nwmf, c.w);
      EXPECT_EQ(g()->nhmf, c.h);
    }
    finish();
  }
  // A data folder without the pictures: the inclusion reports the missing file.
  ASSERT_EQ(unlink("vek"), 0);
  start("POST", "nologo.ps");
  plk::test::CaptureStdout out;
  veklogo(100, 200, 200, "NOTE");
  EXPECT_EQ(out.text(), " <<<< Warning 36: File error in veklogo!\n");
  finish();
}

// The twelve committed pictures are GIF files of twice the box's size in pixels.
TEST_F(Emblem, LogoPicturesAreValidGifFiles) {
  struct Logo {
    const char* name;
    int w, h;
  } logos[] = {{"logo100", 100, 40},  {"logo125", 124, 52},  {"logo150", 149, 65},  {"logo175", 176, 76},
               {"logo200", 200, 100}, {"logo300", 300, 130}, {"logo100t", 100, 58}, {"logo125t", 124, 71},
               {"logo150t", 148, 82}, {"logo175t", 176, 96}, {"logo200t", 200, 120}, {"logo300t", 300, 170}};
  for (const Logo& l : logos) {
    SCOPED_TRACE(l.name);
    const std::string file = std::string(PLK_SOURCE_DATA) + "/vek/" + l.name + ".gif";
    const Run info = run("gifsicle --info '" + file + "'");
    ASSERT_EQ(info.status, 0) << info.output;
    EXPECT_NE(info.output.find("logical screen " + std::to_string(2 * l.w) + "x" + std::to_string(2 * l.h)),
              std::string::npos)
        << info.output;
    // Not blank: ImageMagick counts the colours the picture uses.
    const Run colours = run("identify -format '%k' '" + file + "'");
    ASSERT_EQ(colours.status, 0) << colours.output;
    EXPECT_GE(std::stoi(colours.output), 2);
  }
}

}  // namespace
