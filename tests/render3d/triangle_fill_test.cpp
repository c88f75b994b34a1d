// Flat triangles through the devices' own triangle fills against the same triangles through the
// general path (the colour, then the polygon fill): on PostScript one " tri " call per
// triangle, rendered by Ghostscript; on PDF the general fill, rendered by pdftoppm; in the memory
// image the triangle spans, read by PIL. The pictures of both paths must agree away from edges.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "core/gate.hpp"
#include "dispatch/dispatch.hpp"
#include "pen/areas.hpp"
#include "render3d/shaded_fills.hpp"
#include "support/plot_fixture.hpp"
#include "support/rgb_image.hpp"

namespace {

using plk::real;
using plk::test::Rgb;
using plk::test::RgbImage;

constexpr int kPageW = 2970, kPageH = 2100, kPixelsW = 990, kTriangles = 40;

std::string slurp(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Calls of the prolog's triangle procedure: the words "tri" of the file.
int tri_calls(const std::string& text) {
  std::istringstream in(text);
  int n = 0;
  for (std::string word; in >> word;) n += word == "tri";
  return n;
}

// One triangle in plot units (relative to the origin) in a colour value: the triangle fill with
// its device paths, or the general path (the colour, then the polygon fill).
void triangle(const double* x, const double* y, int colour, bool fast) {
  G_PLAKOR* g = plk::qqgglb();
  real rx[3], ry[3];
  for (int k = 0; k < 3; ++k) rx[k] = real(x[k]), ry[k] = real(y[k]);
  if (fast) {
    plk::qqftri(g, rx, ry, colour);
  } else {
    plk::qqsclr(g, colour);
    plk::dareaf(g, rx, ry, 3);
  }
}

// A fan of 24 triangles about a point (shared edges, every slope) and 16 thin and large ones
// elsewhere, each in its own colour, on a white page that is not turned.
void plot_triangles(const char* device, const std::string& file, bool fast) {
  metafl(device);
  setfil(file.c_str());
  scrmod("REVE");
  imgfmt("RGB");
  pagmod("NONE");
  winsiz(kPixelsW, kPixelsW * kPageH / kPageW);
  plkini();
  shdpat(16);
  plk::qqgglb()->ihwshd = 1;  // hardware shading, as by default
  for (int k = 0; k < 24; ++k) {
    const double a0 = k * 2 * M_PI / 24, a1 = (k + 1) * 2 * M_PI / 24;
    const double x[3] = {800, 800 + 600 * std::cos(a0), 800 + 600 * std::cos(a1)};
    const double y[3] = {1050, 1050 + 600 * std::sin(a0), 1050 + 600 * std::sin(a1)};
    triangle(x, y, intrgb(real((k % 3) / 2.0), real((k % 5) / 4.0), real((k % 7) / 6.0)), fast);
  }
  for (int k = 0; k < kTriangles - 24; ++k) {
    const double x0 = 1600 + 80 * (k % 8), y0 = 200 + 900 * (k / 8);
    const double x[3] = {x0, x0 + 60 + 7 * k, x0 + 20}, y[3] = {y0, y0 + 100 + 11 * k, y0 + 800};
    triangle(x, y, intrgb(real(k / 16.0), real(1 - k / 16.0), 0.5), fast);
  }
  plkfin();
}

// Pixels that differ with no excuse: a pixel on an edge may take the colour of a pixel within
// `reach`, as the two fills decide edge pixels by their own rules (the triangle spans take both
// ends of every row, the polygon fill half-open rows, so a sharp tip may end a pixel or two apart).
int unmatched(const RgbImage& a, const RgbImage& b, int tol, int reach) {
  auto same = [tol](Rgb u, Rgb v) {
    return std::abs(u.r - v.r) <= tol && std::abs(u.g - v.g) <= tol && std::abs(u.b - v.b) <= tol;
  };
  auto near_in = [&](const RgbImage& img, int x, int y, Rgb c) {
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx)
        if (same(img.at(x + dx, y + dy), c)) return true;
    return false;
  };
  int bad = 0;
  for (int y = 1; y + 1 < a.height; ++y)
    for (int x = 1; x + 1 < a.width; ++x) {
      const Rgb ca = a.at(x, y), cb = b.at(x, y);
      if (!same(ca, cb) && (!near_in(b, x, y, ca) || !near_in(a, x, y, cb))) ++bad;
    }
  return bad;
}

int coloured(const RgbImage& a) {
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) n += a.at(x, y).r + a.at(x, y).g + a.at(x, y).b < 3 * 250;
  return n;
}

struct PathCase {
  const char* name;
  const char* device;
  const char* file;
  int tri_calls;  // " tri " calls of the triangle fill
  int tol;        // per component, for renderers that round colours their own way
  int reach;      // how far apart the two paths may put an edge, in pixels
  int slivers;    // pixels allowed besides: the memory image's polygon fill loses some pixels of
                  // slivers a pixel wide that the triangle spans keep, and the fan's centre pixel
                  // goes to whichever triangle comes last
};

class TriangleFills : public plk::test::PlotTest, public ::testing::WithParamInterface<PathCase> {
 protected:
  static bool picture(const PathCase& c, const std::string& file, RgbImage* img, std::string* why) {
    const std::string d = c.device;
    if (d == "EPS") return plk::test::render_eps(file, kPageW, kPageH, kPixelsW, img, why);
    if (d == "PDF") return plk::test::render_pdf(file, kPageW, kPageH, kPixelsW, img, why);
    return plk::test::read_png_with_pil(file, kPageW, img, why);
  }
};

TEST_P(TriangleFills, FastPathLooksLikeTheGeneralFill) {
  const PathCase c = GetParam();
  const std::string fast = std::string("fast.") + c.file, slow = std::string("slow.") + c.file;
  {
    plk::test::CaptureStdout quiet;
    plot_triangles(c.device, fast, true);
    plot_triangles(c.device, slow, false);
  }
  if (std::string(c.device) != "PNG") {
    EXPECT_EQ(tri_calls(slurp(fast)), c.tri_calls);
    EXPECT_EQ(tri_calls(slurp(slow)), 0);
  }
  if (std::string(c.device) == "PDF") {
    for (const std::string& f : {fast, slow}) {
      const Run check = run("qpdf --check '" + f + "'");
      EXPECT_EQ(check.status, 0) << check.output;
    }
  }
  RgbImage a, b;
  std::string why;
  ASSERT_TRUE(picture(c, fast, &a, &why)) << why;
  ASSERT_TRUE(picture(c, slow, &b, &why)) << why;
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  EXPECT_GT(coloured(a), a.width * a.height / 10);  // the triangles are there
  EXPECT_LE(unmatched(a, b, c.tol, c.reach), c.slivers);
}

INSTANTIATE_TEST_SUITE_P(Devices, TriangleFills,
                         ::testing::Values(PathCase{"PostScript", "EPS", "eps", kTriangles, 2, 1, 0},
                                           PathCase{"Pdf", "PDF", "pdf", 0, 2, 1, 0},
                                           PathCase{"MemoryImage", "PNG", "png", 0, 0, 2, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
