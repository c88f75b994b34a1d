// Shaded output on real windows (X11 and OpenGL, on the test display): a z-buffered surface cut by
// a plane and a smooth colour gradient drawn in a window, read back with xwd and the library's
// own snapshot, against the same plot in the memory image of a PNG page; and alpha blending on a
// window against the mixing rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/gate.hpp"
#include "windows/x11_display.hpp"

namespace {

using plk::real;
using plk::test::DisplayTest;
using plk::test::printed;
using plk::test::Rgb;
using plk::test::RgbImage;

constexpr int kWidth = 600, kHeight = 424;

struct Setup {
  const char* device;
  bool lines = true;  // the axis system's lines and labels
};

void open_page(const char* device, const char* file) {
  metafl(device);
  imgfmt("RGB");
  setpag("DA4L");
  winsiz(kWidth, kHeight);
  setfil(file);
  filmod("DELETE");
  plkini();
  winmod("NONE");
}

// A wavy surface of 24 x 24 cells in smooth colours, through which a tilted grey plane cuts, all
// z-buffered; the nearer one shows on each side of the cut.
void shaded_scene() {
  axspos(250, 1950);
  axslen(1900, 1800);
  view3d(-3.0, -4.2, 3.4, "ABS");
  graf3d(-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1);
  zbfini();
  constexpr int n = 24;
  auto height = [](double x, double y) { return 0.6 * std::sin(2.5 * x) * std::cos(2 * y); };
  auto colour = [](double z) {
    const double t = (z + 0.6) / 1.2;
    return intrgb(static_cast<real>(t), static_cast<real>(0.3 + 0.4 * t), static_cast<real>(1 - t));
  };
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const double x0 = -1 + 2.0 * i / n, x1 = -1 + 2.0 * (i + 1) / n;
      const double y0 = -1 + 2.0 * j / n, y1 = -1 + 2.0 * (j + 1) / n;
      const double zs[4] = {height(x0, y0), height(x1, y0), height(x1, y1), height(x0, y1)};
      const real ax[3] = {real(x0), real(x1), real(x1)}, ay[3] = {real(y0), real(y0), real(y1)};
      const real az[3] = {real(zs[0]), real(zs[1]), real(zs[2])};
      const int ac[3] = {colour(zs[0]), colour(zs[1]), colour(zs[2])};
      zbftri(ax, ay, az, ac);
      const real bx[3] = {real(x0), real(x1), real(x0)}, by[3] = {real(y0), real(y1), real(y1)};
      const real bz[3] = {real(zs[0]), real(zs[2]), real(zs[3])};
      const int bc[3] = {colour(zs[0]), colour(zs[2]), colour(zs[3])};
      zbftri(bx, by, bz, bc);
    }
  const real px[3] = {-1, 1, -1}, py[3] = {-1, -1, 1}, pz[3] = {-0.5, 0.5, 0.2};
  const int grey[3] = {intrgb(0.7, 0.7, 0.7), intrgb(0.5, 0.5, 0.5), intrgb(0.9, 0.9, 0.9)};
  zbftri(px, py, pz, grey);
  color("RED");
  zbflin(-1, -1, 0.9, 1, 1, -0.9);  // through the surface: hidden where it lies beneath
  zbffin();
  endgrf();
}

// A smooth colour gradient of crvqdr beside the surface (the window's own interpolated fills).
void gradient() {
  axspos(2250, 1900);
  axslen(600, 1700);
  shdmod("SMOOTH", "SURFACE");
  nograf();
  graf3(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1);
  const real x[4] = {0, 1, 1, 0}, y[4] = {0, 0, 1, 1}, z[4] = {0, 0.3, 1, 0.6};
  crvqdr(x, y, z, 4);
  endgrf();
}

void plot_scene(const char* device, const char* file, bool with_gradient) {
  open_page(device, file);
  shaded_scene();
  if (with_gradient) gradient();
  if (std::string(device) != "PNG") rpng(file);
}

// Pixels left of column `columns` whose colours differ by more than tol in some component (on a
// 16-bit screen of the bits it keeps).
int differing(const RgbImage& a, const RgbImage& b, int tol, bool rgb565, int columns = kWidth) {
  auto q = [rgb565](Rgb c) { return rgb565 ? Rgb{c.r & 0xF8, c.g & 0xFC, c.b & 0xF8} : c; };
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < std::min(columns, a.width); ++x) {
      const Rgb u = q(a.at(x, y)), v = q(b.at(x, y));
      n += std::abs(u.r - v.r) > tol || std::abs(u.g - v.g) > tol || std::abs(u.b - v.b) > tol;
    }
  return n;
}

int coloured(const RgbImage& a, int columns = kWidth) {
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < std::min(columns, a.width); ++x) n += a.at(x, y).r + a.at(x, y).g + a.at(x, y).b > 0;
  return n;
}

struct WindowCase {
  const char* name;
  int screen;  // 0 true colour 24 bits, 1 true colour 16 bits
  const char* device;
  int tol;            // per component: 0, or the 16-bit screen's steps
  double edge_share;  // differing pixels allowed, as a share of the coloured ones (edges)
  bool value_fills;   // the gradient as the memory image has it (OpenGL shades each half by RGB)
};

class DisplayShaded : public DisplayTest, public ::testing::WithParamInterface<WindowCase> {};

// The window (as xwd reads it from the server, and as the library's snapshot) against the same
// plot in the memory image. The X11 window's spans are the memory image's, so only the axis
// lines and labels that the server draws may step aside at their edges; OpenGL rasterises the
// triangles and interpolates their colours itself, so its edges may differ a little more.
TEST_P(DisplayShaded, ZBufferedSurfaceLooksAsInTheMemoryImage) {
  const WindowCase c = GetParam();
  ASSERT_TRUE(plk::test::use_test_display(c.screen));
  int id = 0;
  printed([&] {
    plot_scene("PNG", "shaded_memory.png", true);
    plkfin();
    plot_scene(c.device, "shaded_window.png", true);
    id = getxid("WINDOW");
    plkfin();  // NONE: the window stays
  });
  RgbImage mem, snap, shown;
  std::string why;
  ASSERT_TRUE(plk::test::read_picture("shaded_memory.png", &mem, &why)) << why;
  ASSERT_TRUE(plk::test::read_picture("shaded_window.png", &snap, &why)) << why;
  ASSERT_GT(id, 0);
  ASSERT_TRUE(plk::test::window_picture(id, &shown, &why)) << why;
  ASSERT_EQ(mem.width, kWidth);
  ASSERT_EQ(shown.width, mem.width);
  ASSERT_EQ(shown.height, mem.height);
  const int columns = c.value_fills ? kWidth : kWidth * 7 / 10;  // OpenGL: the surface only
  const int ink = coloured(mem, columns);
  EXPECT_GT(ink, 40000);  // the surface and the gradient, not a blank page
  EXPECT_EQ(differing(snap, shown, 0, c.screen == 1), 0) << "the snapshot is what the server shows";
  const int bad = differing(mem, shown, c.tol + 8, c.screen == 1, columns);
  EXPECT_LE(bad, c.edge_share * ink) << bad << " of " << ink << " coloured pixels differ";
  // The cut: the plane's grey shows on the side where it lies nearer, the surface on the other,
  // in the window as in the memory image (probes away from edges).
  int probes = 0, same = 0;
  for (int y = 40; y < kHeight - 40; y += 9)
    for (int x = 40; x < kWidth * 3 / 4; x += 9) {
      const Rgb a = mem.at(x, y);
      if (a.r + a.g + a.b == 0) continue;
      ++probes;
      const Rgb b = shown.at(x, y);
      same += std::abs(a.r - b.r) <= c.tol + 8 && std::abs(a.g - b.g) <= c.tol + 8 && std::abs(a.b - b.b) <= c.tol + 8;
    }
  EXPECT_GT(probes, 300);
  EXPECT_GE(same, probes * (1 - 3 * c.edge_share)) << same << " of " << probes << " probes alike";
}

INSTANTIATE_TEST_SUITE_P(Windows, DisplayShaded,
                         ::testing::Values(WindowCase{"TrueColour24", 0, "XWIN", 0, 0.002, true},
                                           WindowCase{"OpenGl", 0, "GL", 0, 0.02, false},
                                           WindowCase{"TrueColour16", 1, "XWIN", 8, 0.002, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Alpha blending on a window, as the server shows it (xwd), against the rules: a transparency
// bracket without z-buffer mixes its layer in at the end, each component c under a layer
// component l of alpha A becoming c + floor((A + 1)(l - c) / 256); with a running z-buffer every
// pixel of a triangle is blended at once, trunc((1 - a) c + a l + 0.5) with a = A / 255.
struct BlendCase {
  const char* name;
  const char* device;
  bool white;     // white page (scrmod REVE)
  bool zbuffer;   // blended z-buffered triangles, else a blended box
  int tol;        // OpenGL mixes in its own arithmetic
};

class DisplayBlending : public DisplayTest, public ::testing::WithParamInterface<BlendCase> {};

int layer_rule(int c, int l, int alpha) { return c + static_cast<int>(std::floor((alpha + 1) * (l - c) / 256.0)); }
int span_rule(int c, int l, int alpha) {
  const double a = alpha / 255.0;
  return static_cast<int>((1 - a) * c + a * l + 0.5);
}

TEST_P(DisplayBlending, MixedPixelsFollowTheRule) {
  const BlendCase c = GetParam();
  ASSERT_TRUE(plk::test::use_test_display(0));
  const int alpha = 128;  // tprval(0.5)
  int id = 0;
  real at[3][2] = {};  // the z-buffer's probes on the page: both, blue only, red only
  int device_inside = 0, device_after = 0;
  printed([&] {
    metafl(c.device);
    setpag("DA4L");
    winsiz(kWidth, kHeight);
    if (c.white) scrmod("REVE");
    plkini();
    winmod("NONE");
    if (c.zbuffer) {
      axspos(300, 1800);
      axslen(1800, 1600);
      view3d(0, -6, 20, "ABS");
      graf3d(-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1);
      abs3pt(-0.2, -0.8, 0.5, &at[0][0], &at[0][1]);
      abs3pt(0.8, 0.5, 0.5, &at[1][0], &at[1][1]);
      abs3pt(-0.8, 0.5, 0, &at[2][0], &at[2][1]);
      zbfini();
      const int red = intrgb(1, 0, 0), blue = intrgb(0, 0, 1);
      const real rx[3] = {-1, 0.1, -1}, ry[3] = {-1, -1, 1}, rz[3] = {0, 0, 0};
      const int rc[3] = {red, red, red};
      zbftri(rx, ry, rz, rc);
      const real bx[3] = {-0.5, 1, 1}, by[3] = {-1, -1, 1}, bz[3] = {0.5, 0.5, 0.5};  // nearer
      const int bc[3] = {blue, blue, blue};
      tprval(0.5);
      tprini();
      zbftri(bx, by, bz, bc);
      tprfin();
      zbffin();
      endgrf();
    } else {
      shdpat(16);
      color("RED");
      rectan(200, 300, 1300, 1500);
      tprval(0.5);
      tprini();
      color("BLUE");
      rectan(1000, 600, 1600, 1000);
      device_inside = plk::qqgglb()->ndev;  // the layer is drawn as a memory image
      tprfin();
      device_after = plk::qqgglb()->ndev;
    }
    id = getxid("WINDOW");
    plkfin();
  });
  RgbImage shown;
  std::string why;
  ASSERT_GT(id, 0);
  ASSERT_TRUE(plk::test::window_picture(id, &shown, &why)) << why;
  if (!c.zbuffer) {
    EXPECT_EQ(device_inside, 601);
    EXPECT_LE(device_after, 100);
  }
  const int bg = c.white ? 255 : 0;
  // Probes in the middle of each region, in plot units: blue over red, blue over the page, red
  // alone and the page alone.
  struct Probe {
    int x, y;
    Rgb want;
  };
  std::vector<Probe> probes;
  auto mix = [&](Rgb under, Rgb over) {
    auto f = c.zbuffer ? span_rule : layer_rule;
    return Rgb{f(under.r, over.r, alpha), f(under.g, over.g, alpha), f(under.b, over.b, alpha)};
  };
  const Rgb red{255, 0, 0}, blue{0, 0, 255}, page{bg, bg, bg};
  if (c.zbuffer) {
    auto i = [](real v) { return static_cast<int>(v); };
    probes = {{i(at[0][0]), i(at[0][1]), mix(red, blue)},
              {i(at[1][0]), i(at[1][1]), mix(page, blue)},
              {i(at[2][0]), i(at[2][1]), red},
              {100, 100, page}};
  } else {
    probes = {{1250, 1100, mix(red, blue)}, {2300, 1100, mix(page, blue)}, {600, 700, red}, {2700, 300, page}};
  }
  const double s = (kHeight - 1) / 2099.0;
  for (const Probe& p : probes) {
    const Rgb got = shown.at(static_cast<int>(p.x * s), static_cast<int>(p.y * s));
    EXPECT_TRUE(std::abs(got.r - p.want.r) <= c.tol && std::abs(got.g - p.want.g) <= c.tol &&
                std::abs(got.b - p.want.b) <= c.tol)
        << "at " << p.x << "," << p.y << ": (" << got.r << ", " << got.g << ", " << got.b << "), want (" << p.want.r
        << ", " << p.want.g << ", " << p.want.b << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, DisplayBlending,
                         ::testing::Values(BlendCase{"LayerOnBlack", "XWIN", false, false, 0},
                                           BlendCase{"LayerOnWhite", "XWIN", true, false, 0},
                                           BlendCase{"SpansOnBlack", "XWIN", false, true, 0},
                                           BlendCase{"SpansOnWhite", "XWIN", true, true, 0},
                                           BlendCase{"OpenGlLayer", "GL", false, false, 0},
                                           BlendCase{"OpenGlSpans", "GL", true, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The z-buffer's messages on windows: the X11 window's depths are an array of its own, as on a
// memory image; the OpenGL window's are its depth buffer, which is always there to reset or
// erase, so those two never complain.
TEST_F(DisplayTest, ZBufferMessagesOnWindows) {
  struct Case {
    const char* device;
    bool reset_complains;
  };
  for (const Case& c : {Case{"XWIN", true}, Case{"GL", false}}) {
    int first = -1, second = -1;
    const std::string out = printed([&] {
      metafl(c.device);
      winsiz(200, 150);
      plkini();
      winmod("NOHO");
      zbfres();
      zbfers();
      first = zbfini();
      second = zbfini();
      zbffin();
      zbffin();
      plkfin();
    });
    SCOPED_TRACE(c.device);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_NE(out.find("Warning 120: z-buffer is already in use in zbfini"), std::string::npos) << out;
    EXPECT_NE(out.find("Warning 115: No initialization of z-buffer in zbffin"), std::string::npos) << out;
    EXPECT_EQ(out.find("in zbfres") != std::string::npos, c.reset_complains) << out;
    EXPECT_EQ(out.find("in zbfers") != std::string::npos, c.reset_complains) << out;
    EXPECT_EQ(out.find("Warning 40"), std::string::npos) << out;
  }
}

}  // namespace
