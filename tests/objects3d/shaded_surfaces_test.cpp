// Shaded surfaces on PNG pages read back by PIL: the side that shows from above and below with
// the surface colours, visibility and culling (flat through the polygon fill, smooth through the
// z-buffer), colours that follow the colour scale, a lit sphere brightest where it faces the
// light; the facet normal and back-face test; and the parametric surface's refused steps.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "core/gate.hpp"
#include "objects3d/shaded_surfaces.hpp"
#include "pen/pen_path.hpp"
#include "render3d/object_entry.hpp"
#include "support/hostile_plot.hpp"
#include "support/plot_fixture.hpp"
#include "support/rgb_image.hpp"
#include "support/unit_square_plot.hpp"

namespace {

using plk::real;
using plk::test::Rgb;

constexpr double kPi = 3.14159265358979323846;

// The unit sphere with the polar angle as a and the azimuth as b: normals point outward.
real sphere(real a, real b, int sel) {
  return static_cast<real>(sel == 1 ? std::sin(a) * std::cos(b) : sel == 2 ? std::sin(a) * std::sin(b) : std::cos(a));
}

class ShadedSurfaces : public plk::test::PlotTest {
 protected:
  static void read_with_pil(const std::string& png, plk::test::RgbImage* img) {
    std::string why;
    ASSERT_TRUE(plk::test::read_png_with_pil(png, 2970, img, &why)) << why;
  }
  // A white PNG page with a 3-D box of [-1, 1] on every axis seen from the eye (box units).
  static void open(const std::string& file, double ex, double ey, double ez) {
    ::metafl("PNG");
    ::setfil(file.c_str());
    ::filmod("DELETE");
    ::scrmod("REVE");
    ::imgfmt("RGB");
    ::winsiz(742, 525);
    ::plkini();
    ::axspos(300, 1800);
    ::axslen(1800, 1600);
    ::view3d(static_cast<real>(ex), static_cast<real>(ey), static_cast<real>(ez), "ABS");
    ::graf3d(-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1);
  }
  // The flat grid z = slope * x over the box, 9 x 9 points: a grid of surshd, or each cell cut
  // into two triangles (counter-clockwise like the grid's patches) for surtri.
  static void plane(real slope, bool triangles = false) {
    real x[9], y[9], z[81];
    for (int i = 0; i < 9; ++i) x[i] = y[i] = static_cast<real>(-1 + i * 0.25);
    for (int i = 0; i < 9; ++i)
      for (int j = 0; j < 9; ++j) z[i * 9 + j] = slope * x[i];
    if (!triangles) return ::surshd(x, 9, y, 9, z);
    real px[81], py[81];
    int v[3][128], t = 0;
    for (int i = 0; i < 9; ++i)
      for (int j = 0; j < 9; ++j) px[i * 9 + j] = x[i], py[i * 9 + j] = y[j];
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j < 8; ++j) {
        const int c0 = i * 9 + j + 1, c1 = c0 + 9, c2 = c1 + 1, c3 = c0 + 1;
        v[0][t] = c0, v[1][t] = c1, v[2][t++] = c2;
        v[0][t] = c0, v[1][t] = c2, v[2][t++] = c3;
      }
    ::surtri(px, py, z, 81, v[0], v[1], v[2], t);
  }
  struct Probe {
    real x, y, z;
    real px = 0, py = 0;
  };
  // Page positions of user points, taken while the system is open.
  static void place(std::vector<Probe>* probes) {
    for (Probe& p : *probes) ::rel3pt(p.x, p.y, p.z, &p.px, &p.py);
  }
  // Ends the plot and reads it; what it printed goes to *printed.
  void finish(const std::string& file, plk::test::RgbImage* img, std::string* printed,
              plk::test::CaptureStdout* quiet) {
    ::plkfin();
    *printed = quiet->text();
    ASSERT_NO_FATAL_FAILURE(read_with_pil(file, img));
  }
  static Rgb at(const plk::test::RgbImage& img, const Probe& p) {
    return img.at(static_cast<int>(p.px * img.scale + 0.5), static_cast<int>(p.py * img.scale + 0.5));
  }
};

// Top and bottom colours of surclr with the colour scale off: the side facing the eye shows in
// its colour; survis leaves out the other side; front culling shows the far side instead. Flat
// shading fills on the page, smooth shading draws through the z-buffer.
TEST_F(ShadedSurfaces, TheSideFacingTheEyeShowsInItsColour) {
  const Rgb red{255, 0, 0}, blue{0, 0, 255}, white{255, 255, 255};
  struct Case {
    const char* name;
    double ez;  // eye above (+) or below (-) the plane
    const char* sides;
    const char* cull;
    Rgb want;
  } const cases[] = {
      {"above", 6, "AUTO", "ON", red},      {"below", -6, "AUTO", "ON", blue},
      {"above, bottom only", 6, "BOTT", "ON", white}, {"below, top only", -6, "TOP", "ON", white},
      {"below, both", -6, "BOTH", "ON", blue}, {"above, front culled", 6, "AUTO", "FRON", blue},
      {"above, no culling", 6, "TOP", "OFF", red},
  };
  for (const bool triangles : {false, true})
  for (const char* shading : {"FLAT", "SMOOTH"})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(triangles ? "triangles, " : "grid, ") + shading + ", " + c.name);
      const std::string file = std::string("sides_") + shading[0] + ".png";
      plk::test::CaptureStdout quiet;
      open(file, 2, -5, c.ez);
      ::shdmod(shading, "SURF");
      ::shdmod("OFF", "ZSCA");
      ::shdmod(c.cull, "CULL");
      ::survis(c.sides);
      ::surclr(::intrgb(1, 0, 0), ::intrgb(0, 0, 1));
      plane(0, triangles);
      std::vector<Probe> probes = {{0, 0, 0}, {0.6f, -0.6f, 0}, {-0.5f, 0.5f, 0}};
      place(&probes);
      plk::test::RgbImage img;
      std::string printed;
      ASSERT_NO_FATAL_FAILURE(finish(file, &img, &printed, &quiet));
      EXPECT_EQ(printed.find("<<<< Warning"), std::string::npos) << printed;
      for (const Probe& p : probes) EXPECT_TRUE(plk::test::near(at(img, p), c.want)) << plk::test::rgb_text(at(img, p));
    }
}

// With the colour scale on, the low end of the plane z = x takes the cold end of the colour
// table and the high end the warm one, in both shadings; the surface's own colours are not
// left on the page (the current colour comes back).
TEST_F(ShadedSurfaces, ColoursFollowTheColourScale) {
  for (const bool triangles : {false, true})
  for (const char* shading : {"FLAT", "SMOOTH"}) {
    SCOPED_TRACE(std::string(triangles ? "triangles, " : "grid, ") + shading);
    plk::test::CaptureStdout quiet;
    open("scale.png", 2, -5, 6);
    ::shdmod(shading, "SURF");
    ::zscale(-1, 1);
    ::setclr(50);
    plane(1, triangles);
    std::vector<Probe> probes = {{-0.8f, 0, -0.8f}, {0.8f, 0, 0.8f}};
    place(&probes);
    G_PLAKOR* g = plk::qqgglb();
    EXPECT_EQ(g->ncolr, 50);
    EXPECT_EQ(g->icmesh, -1);
    plk::test::RgbImage img;
    std::string printed;
    ASSERT_NO_FATAL_FAILURE(finish("scale.png", &img, &printed, &quiet));
    const Rgb low = at(img, probes[0]), high = at(img, probes[1]);
    EXPECT_GT(low.b, low.r + 100) << plk::test::rgb_text(low);
    EXPECT_GT(high.r, high.b + 100) << plk::test::rgb_text(high);
  }
}

// A lit sphere (parametric, smooth): brightest where its normal points at the light beside the
// eye, darker where the normal turns 70 degrees away, the page white outside it. The same
// sphere from the parameter ranges walked backwards (negative steps) gives the same picture.
TEST_F(ShadedSurfaces, LitParametricSphereFacesTheLight) {
  const double e[3] = {2, -5, 6};
  const double len = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
  const double u[3] = {e[0] / len, e[1] / len, e[2] / len};
  // A unit vector at right angles to u.
  double v[3] = {-u[1], u[0], 0};
  const double lv = std::hypot(v[0], v[1]);
  v[0] /= lv, v[1] /= lv;
  const double c = std::cos(70 * kPi / 180), s = std::sin(70 * kPi / 180);
  std::vector<unsigned char> first;
  for (const bool backwards : {false, true}) {
    SCOPED_TRACE(backwards ? "backwards" : "forwards");
    plk::test::CaptureStdout quiet;
    open("sphere.png", e[0], e[1], e[2]);
    ::shdmod("SMOOTH", "SURF");
    ::shdmod("OFF", "ZSCA");
    ::light("ON");
    ::litpos(1, static_cast<real>(e[0]), static_cast<real>(e[1]), static_cast<real>(e[2]), "ABS");
    const real pi = static_cast<real>(kPi);
    if (backwards)
      ::surfcp(sphere, pi, 0, -pi / 24, 2 * pi, 0, -pi / 24);
    else
      ::surfcp(sphere, 0, pi, pi / 24, 0, 2 * pi, pi / 24);
    std::vector<Probe> probes = {{static_cast<real>(u[0]), static_cast<real>(u[1]), static_cast<real>(u[2])},
                                 {static_cast<real>(c * u[0] + s * v[0]), static_cast<real>(c * u[1] + s * v[1]),
                                  static_cast<real>(c * u[2])},
                                 {0.95f, 0.95f, -0.95f}};
    place(&probes);
    plk::test::RgbImage img;
    std::string printed;
    ASSERT_NO_FATAL_FAILURE(finish("sphere.png", &img, &printed, &quiet));
    EXPECT_EQ(printed.find("<<<< Warning"), std::string::npos) << printed;
    const Rgb facing = at(img, probes[0]), turned = at(img, probes[1]);
    const int bf = facing.r + facing.g + facing.b, bt = turned.r + turned.g + turned.b;
    EXPECT_GT(bf, bt + 60) << plk::test::rgb_text(facing) << " " << plk::test::rgb_text(turned);
    EXPECT_LT(bf, 3 * 255);  // lit, not the white page
    EXPECT_TRUE(plk::test::near(at(img, probes[2]), {255, 255, 255}));
    if (!backwards) {
      first = img.pixels;
    } else {
      std::size_t differ = 0;
      for (std::size_t k = 0; k < first.size() && k < img.pixels.size(); ++k) differ += first[k] != img.pixels[k];
      EXPECT_LT(differ, first.size() / 200) << "of " << first.size();
    }
  }
}

// A curved grid cut into the same triangles that the z-buffer makes of its patches draws the
// grid's picture through surtri, in smooth shading with the colour scale.
TEST_F(ShadedSurfaces, TrianglesOfAGridDrawTheGridsPicture) {
  constexpr int kN = 13;
  real x[kN], y[kN], z[kN * kN], px[kN * kN], py[kN * kN];
  int v[3][2 * kN * kN], t = 0;
  for (int i = 0; i < kN; ++i) x[i] = y[i] = static_cast<real>(-1 + 2.0 * i / (kN - 1));
  for (int i = 0; i < kN; ++i)
    for (int j = 0; j < kN; ++j) {
      z[i * kN + j] = static_cast<real>(0.8 * std::sin(2.5 * x[i]) * std::cos(2 * y[j]));
      px[i * kN + j] = x[i], py[i * kN + j] = y[j];
    }
  for (int i = 0; i + 1 < kN; ++i)
    for (int j = 0; j + 1 < kN; ++j) {
      const int c0 = i * kN + j + 1, c1 = c0 + kN, c2 = c1 + 1, c3 = c0 + 1;
      v[0][t] = c0, v[1][t] = c1, v[2][t++] = c2;
      v[0][t] = c0, v[1][t] = c2, v[2][t++] = c3;
    }
  std::vector<unsigned char> pictures[2];
  for (const bool triangles : {false, true}) {
    SCOPED_TRACE(triangles ? "surtri" : "surshd");
    const std::string file = triangles ? "tri.png" : "grid.png";
    plk::test::CaptureStdout quiet;
    open(file, 3, -4, 5);
    ::shdmod("SMOOTH", "SURF");
    if (triangles)
      ::surtri(px, py, z, kN * kN, v[0], v[1], v[2], t);
    else
      ::surshd(x, kN, y, kN, z);
    plk::test::RgbImage img;
    std::string printed;
    ASSERT_NO_FATAL_FAILURE(finish(file, &img, &printed, &quiet));
    EXPECT_EQ(printed.find("<<<< Warning"), std::string::npos) << printed;
    pictures[triangles] = img.pixels;
  }
  ASSERT_EQ(pictures[0].size(), pictures[1].size());
  std::size_t coloured = 0, differ = 0;
  for (std::size_t k = 0; k < pictures[0].size(); ++k) {
    coloured += pictures[0][k] != 255;
    differ += std::abs(pictures[0][k] - pictures[1][k]) > 8;
  }
  EXPECT_GT(coloured, pictures[0].size() / 20);  // the surface is there
  EXPECT_LT(differ, coloured / 200) << "of " << coloured;
}

// The facet normal and the back-face test on the stated triangles.
TEST(SurfaceFacets, NormalsAndFacing) {
  struct Case {
    double p[9];
    int pass;
    double n[3];
  } const normals[] = {
      {{0, 0, 0, 1, 0, 0, 1, 1, 0}, 0, {0, 0, 1}},
      {{0, 0, 0, 1, 0, 0, 1, 1, 0}, 1, {0, 0, -1}},
      {{0, 0, 0, 2, 0, 0, 2, 3, 0}, 0, {0, 0, 1}},
      {{0, 0, 0, 1, 1, 1, 2, 2, 2}, 0, {0, 0, 0}},  // no area: a zero normal, no division
  };
  for (const Case& c : normals) {
    double n[3];
    plk::qqgnvc(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], c.p[6], c.p[7], c.p[8], &n[0], &n[1], &n[2], c.pass);
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(n[k], c.n[k]) << k;
  }
  const auto record = std::make_unique<G_PLAKOR>();  // a record of its own, zero-filled
  G_PLAKOR* g = record.get();
  const double x[3] = {0, 1, 1}, y[3] = {0, 0, 1}, z[3] = {0, 0, 0};
  const double flat[3] = {0, 1, 2};
  g->xvuabs[0] = 0, g->xvuabs[1] = 0, g->xvuabs[2] = 5;
  for (const int parallel : {0, 1}) {
    g->iprj3d = static_cast<std::uint8_t>(parallel);
    g->xfcabs = g->yfcabs = g->zfcabs = 0;
    EXPECT_EQ(plk::jqqbfc(g, x, y, z, 0), 2) << parallel;
    EXPECT_EQ(plk::jqqbfc(g, x, y, z, 1), 1) << parallel;
    EXPECT_EQ(plk::jqqbfc(g, flat, flat, flat, 0), 2) << parallel;  // seen edge-on
  }
}

// A box of [-1, 1] on every axis, its own lines sent out, so that the vectors counted after it
// are the surface's.
void open_box() {
  ::graf3d(-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1);
  plk::qqstrk(plk::qqgglb());
}

// The hostile calls' plots, each in a private folder.
class SurfaceSteps : public plk::test::PlotTest {};

// Parameter steps that would never end, or that ask for more patches than any picture holds,
// are refused with their warning and draw nothing; equal bounds with a negative step draw
// nothing without one.
TEST_F(SurfaceSteps, RefusedParametricSteps) {
  plk::test::Watchdog dog(60);
  const real nan = std::numeric_limits<real>::quiet_NaN(), inf = std::numeric_limits<real>::infinity();
  struct Case {
    const char* name;
    real a1, a2, astp, b1, b2, bstp;
    const char* warning;  // the start of the expected warning's text, or "" for none
    bool draws;
  } const cases[] = {
      {"zero step", 0, 1, 0, 0, 1, 0.25f, "Step equal zero", false},
      {"zero b step", 0, 1, 0.25f, 0, 1, 0, "Step equal zero", false},
      {"NaN step", 0, 1, nan, 0, 1, 0.25f, "Incorrect parameter", false},
      {"NaN bound", nan, 1, 0.25f, 0, 1, 0.25f, "Incorrect parameter", false},
      {"infinite bound", 0, inf, 0.25f, 0, 1, 0.25f, "Incorrect parameter", false},
      {"rising bounds, negative step", 0, 1, -0.25f, 0, 1, 0.25f, "Incorrect sign for step", false},
      {"equal bounds, positive step", 1, 1, 0.25f, 0, 1, 0.25f, "Incorrect sign for step", false},
      {"a step too small", 0, 1, 1e-30f, 0, 1, 0.25f, "Incorrect parameter", false},
      {"equal bounds, negative step", 1, 1, -0.25f, 0, 1, 0.25f, "", false},
      {"a good surface", 0, 1, 0.25f, 0, 1, 0.25f, "", true},
  };
  // The file of the box alone: a refused call adds nothing to it.
  const long long empty = plk::test::hostile_plot([] {}, open_box).bytes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const plk::test::HostileResult r = plk::test::hostile_plot(
        [&] { ::surfcp(sphere, c.a1, c.a2, c.astp, c.b1, c.b2, c.bstp); }, open_box);
    if (*c.warning) {
      ASSERT_EQ(r.warnings.size(), 1u);
      EXPECT_NE(r.warnings[0].find(c.warning), std::string::npos) << r.warnings[0];
      EXPECT_NE(r.warnings[0].find("surfcp"), std::string::npos) << r.warnings[0];
    } else {
      EXPECT_TRUE(r.warnings.empty()) << r.warnings[0];
    }
    EXPECT_EQ(r.bytes > empty + 1000, c.draws) << r.bytes << " against " << empty;
    if (!c.draws) {
      EXPECT_EQ(r.bytes, empty);
    }
  }
}

// Vertex numbers of surtri outside 1..n refuse the call with warning 2 naming the number, and
// nothing is read outside the arrays (ASan sees to that); a vertex that is not a finite point
// leaves its triangles out and the others are drawn.
TEST_F(SurfaceSteps, TriangleVertexNumbersOutsideTheArrays) {
  const real nan = std::numeric_limits<real>::quiet_NaN();
  const real x[4] = {-1, 1, 1, -1}, y[4] = {-1, -1, 1, 1}, z[4] = {0, 0.5f, 1, 0.5f};
  const real zgap[4] = {0, 0.5f, 1, nan};
  struct Case {
    const char* name;
    int slot, value;     // triangle 1's vertex slot (0..2) set to value
    const real* z;
    const char* warning;  // a part of the warning 2 line, "" for none
  } const cases[] = {
      {"vertex 0", 0, 0, z, "( 0)"},
      {"vertex n + 1", 1, 5, z, "( 5)"},
      {"negative vertex", 2, -3, z, "( -3)"},
      {"INT_MIN", 0, INT_MIN, z, "Incorrect parameter"},
      {"INT_MAX", 2, INT_MAX, z, "Incorrect parameter"},
      {"good triangles", 0, 1, z, ""},
      {"a NaN vertex", 0, 1, zgap, ""},
  };
  const long long empty = plk::test::hostile_plot([] {}, open_box).bytes;
  long long whole = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int v[3][2] = {{1, 1}, {2, 3}, {3, 4}};
    v[c.slot][1] = c.value;
    const plk::test::HostileResult r =
        plk::test::hostile_plot([&] { ::surtri(x, y, c.z, 4, v[0], v[1], v[2], 2); }, open_box);
    if (*c.warning) {
      ASSERT_EQ(r.warnings.size(), 1u);
      EXPECT_NE(r.warnings[0].find(c.warning), std::string::npos) << r.warnings[0];
      EXPECT_NE(r.warnings[0].find("Incorrect parameter in surtri"), std::string::npos) << r.warnings[0];
      EXPECT_EQ(r.bytes, empty);
      continue;
    }
    EXPECT_TRUE(r.warnings.empty()) << r.warnings[0];
    if (c.z == z) {
      whole = r.bytes;
      EXPECT_GT(whole, empty + 100);
    } else {
      // The second triangle, which uses the NaN vertex, is left out; the first is drawn.
      EXPECT_GT(r.bytes, empty + 50);
      EXPECT_LT(r.bytes, whole);
    }
  }
}

// Grids too small, missing arrays, and a surface outside a 3-D axis system.
TEST_F(SurfaceSteps, GridChecksAndTheAxisSystem) {
  const real x[2] = {0, 1}, y[2] = {0, 1}, z[4] = {0, 0, 0, 0};
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* warning;
  } const cases[] = {
      {"surshd nx 1", [&] { ::surshd(x, 1, y, 2, z); }, "Incorrect parameter"},
      {"surshc ny 1", [&] { ::surshc(x, 2, y, 1, z, z); }, "Incorrect parameter"},
      {"surshc no colours", [&] { ::surshc(x, 2, y, 2, z, nullptr); }, "Incorrect parameter"},
      {"surfcp no function", [&] { ::surfcp(nullptr, 0, 1, 0.5f, 0, 1, 0.5f); }, "Incorrect parameter"},
      {"surtri no triangles", [&] { ::surtri(x, y, z, 2, nullptr, nullptr, nullptr, 1); }, "Incorrect parameter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const plk::test::HostileResult r = plk::test::hostile_plot(c.call, open_box);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_NE(r.warnings[0].find(c.warning), std::string::npos) << r.warnings[0];
    EXPECT_EQ(r.vectors, 0);
  }
  // In a two-dimensional system inside a plot (level 3 of graf3): warning 35.
  const plk::test::HostileResult r = plk::test::hostile_plot([&] { ::surshd(x, 2, y, 2, z); },
                                                             [] { ::graf3(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1); });
  ASSERT_FALSE(r.warnings.empty());
  EXPECT_NE(r.warnings.back().find("Confusion of graf3d and graf3"), std::string::npos) << r.warnings.back();
}

}  // namespace
