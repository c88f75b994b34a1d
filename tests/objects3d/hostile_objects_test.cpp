// Shaded 3-D objects called by a careless or hostile caller: coordinates that are not numbers,
// and counts of slices, stacks and patches far beyond any picture. A facet with a corner that is
// not a finite point is left out, so that the page shows what the rest of the call draws, read
// by PIL, Ghostscript and pdftoppm, and no file holds a number that is not one; a count beyond the
// bound is refused with warning 2 in no time and draws nothing. A watchdog turns a hang into a
// failure; the sanitizers see no conversion of a NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "objects3d/unit_box.hpp"
#include "support/hostile_plot.hpp"
#include "support/rgb_image.hpp"

namespace {

using plk::real;
using plk::test::RgbImage;
using plk::test::Watchdog;

const real kNan = std::numeric_limits<real>::quiet_NaN();

std::string slurp(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// What a page of a device holds: how it is started, and how its picture is read.
struct Device {
  const char* name;
  const char* keyword;
  const char* file;
  bool z_buffer;  // the call drawn inside zbfini and zbffin with smooth shading
};

const Device kDevices[] = {
    {"PNG page", "PNG", "page.png", false},
    {"PNG page, z-buffer", "PNG", "page.png", true},
    {"EPS page", "EPS", "page.eps", false},
    {"PDF page", "PDF", "page.pdf", false},
};

class HostileObjects3d : public plk::test::PlotTest {
 protected:
  static constexpr int kPageW = 2970, kPageH = 2100, kPixels = 594;

  // One page of the device with a lit 3-D box and draw() in it, read back as a picture; what it
  // printed in *printed.
  RgbImage page(const Device& d, const std::function<void()>& draw, std::string* printed) {
    {
      plk::test::CaptureStdout out;
      ::delglb();  // every page from a new record (the axes' tick toggle of rvline outlives a plot)
      ::metafl(d.keyword);
      ::filmod("DELETE");
      ::setfil(d.file);
      ::pagmod("NONE");
      if (std::string(d.keyword) == "PNG") ::winsiz(kPixels, kPixels * kPageH / kPageW);
      ::plkini();
      plk::test::page_box();
      ::surmsh("ON");
      ::light("ON");
      if (d.z_buffer) {
        ::shdmod("SMOOTH", "SURFACE");
        ::zbfini();
      }
      ::sendbf();  // the axes' lines out of the pen path, as the objects' entry check does
      {
        Watchdog dog(60);
        draw();
      }
      if (d.z_buffer) ::zbffin();
      ::endgrf();
      ::plkfin();
      *printed = out.text();
    }
    RgbImage img;
    std::string why;
    const std::string kind = d.keyword;
    bool ok = kind == "PNG"   ? plk::test::read_png_with_pil(d.file, kPageW, &img, &why)
              : kind == "EPS" ? plk::test::render_eps(d.file, kPageW, kPageH, kPixels, &img, &why)
                              : plk::test::render_pdf(d.file, kPageW, kPageH, kPixels, &img, &why);
    EXPECT_TRUE(ok) << why;
    if (kind == "EPS") {
      const std::string text = slurp(d.file);
      EXPECT_EQ(text.find("nan"), std::string::npos);
      EXPECT_EQ(text.find("inf"), std::string::npos);
      EXPECT_EQ(text.find("-2147483648"), std::string::npos);
    }
    return img;
  }
};

int differing_pixels(const RgbImage& a, const RgbImage& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const plk::test::Rgb p = a.at(x, y), q = b.at(x, y);
      n += p.r != q.r || p.g != q.g || p.b != q.b;
    }
  return n;
}

TEST_F(HostileObjects3d, NotANumberLeavesItsFacetsOut) {
  struct Case {
    const char* what;
    std::function<void()> call, finite_part;  // the call, and what of it should be seen
  };
  const Case cases[] = {
      {"a fan about a corner that is no number",
       [] {
         const real x[4] = {kNan, 0.5, 0, 0.5};
         ::vtx3d(x, x, x, 4, "POLY");
       },
       [] {}},
      {"triangles, the first with a corner that is no number",
       [] {
         const real x[6] = {kNan, 0.5, 0, -0.5, 0.5, 0}, y[6] = {0, 0, 0.5, -0.5, -0.5, 0.3};
         const real z[6] = {0, 0.2, 0.4, -0.3, 0.1, 0.5};
         ::vtx3d(x, y, z, 6, "TRIA");
       },
       [] {
         const real x[3] = {-0.5, 0.5, 0}, y[3] = {-0.5, -0.5, 0.3}, z[3] = {-0.3, 0.1, 0.5};
         ::vtx3d(x, y, z, 3, "TRIA");
       }},
      {"quadrilaterals, a closed polyline and points through a corner that is no number",
       [] {
         const real x[8] = {-0.5, 0.5, 0.5, -0.5, 0, kNan, 0.5, 0}, y[8] = {-0.5, -0.5, 0.5, 0.5, 0, 0, 0.5, 0.5};
         const real z[8] = {0, 0, 0, 0, 0.5, 0.5, 0.5, 0.5};
         ::vtx3d(x, y, z, 8, "QUAD");
         ::vtx3d(x, y, z, 8, "PLIN");
         ::vtx3d(x, y, z, 8, "POIN");
       },
       [] {
         const real x[8] = {-0.5, 0.5, 0.5, -0.5, 0, 0, 0.5, 0}, y[8] = {-0.5, -0.5, 0.5, 0.5, 0, 0, 0.5, 0.5};
         const real z[8] = {0, 0, 0, 0, 0.5, 0.5, 0.5, 0.5};
         ::vtx3d(x, y, z, 4, "QUAD");
         // The segments that do not touch the corner, and the other points.
         const int segments[12] = {0, 1, 1, 2, 2, 3, 3, 4, 6, 7, 7, 0}, points[7] = {0, 1, 2, 3, 4, 6, 7};
         real sx[12], sy[12], sz[12], px[7], py[7], pz[7];
         for (int k = 0; k < 12; ++k) sx[k] = x[segments[k]], sy[k] = y[segments[k]], sz[k] = z[segments[k]];
         for (int k = 0; k < 7; ++k) px[k] = x[points[k]], py[k] = y[points[k]], pz[k] = z[points[k]];
         ::vtx3d(sx, sy, sz, 12, "LINE");
         ::vtx3d(px, py, pz, 7, "POIN");
       }},
      {"a sphere about a centre that is no number", [] { ::sphe3d(kNan, 0, 0, 0.5, 8, 6); }, [] {}},
      {"a sphere of a radius that is no number", [] { ::sphe3d(0, 0, 0, kNan, 8, 6); }, [] {}},
      {"a tube to a point that is no number", [] { ::tube3d(0, 0, 0, kNan, 0.5, 0.5, 0.2, 8, 2); }, [] {}},
      {"a cuboid about a centre that is no number", [] { ::quad3d(0, kNan, 0, 0.5, 0.5, 0.5); }, [] {}},
      {"a triangle with a corner that is no number",
       [] {
         const real x[3] = {-0.5, 0.5, 0}, y[3] = {-0.5, kNan, 0.5}, z[3] = {0, 0, 0};
         ::tria3d(x, y, z);
       },
       [] {}},
  };
  for (const Device& d : kDevices) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << d.name << ": " << c.what);
      std::string printed, expected_printed;
      const RgbImage drawn = page(d, c.call, &printed);
      const RgbImage expected = page(d, c.finite_part, &expected_printed);
      EXPECT_EQ(plk::test::warning_lines(printed), plk::test::warning_lines(expected_printed)) << printed;
      EXPECT_EQ(differing_pixels(drawn, expected), 0);
    }
  }
}

// The PLY export keeps no facet with a corner that is not a number.
TEST_F(HostileObjects3d, NotANumberStaysOutOfThePlyExport) {
  std::string printed;
  {
    plk::test::CaptureStdout out;
    ::metafl("VIRT");
    ::setfil("none");
    ::plkini();
    ::graf3d(-1, 1, -1, 0.5, -1, 1, -1, 0.5, -1, 1, -1, 0.5);
    ::plyini("STAN");
    const real x[6] = {kNan, 0.5, 0, -0.5, 0.5, 0}, y[6] = {0, 0, 0.5, -0.5, -0.5, 0.3};
    const real z[6] = {0, 0.2, 0.4, -0.3, 0.1, 0.5};
    ::vtx3d(x, y, z, 6, "TRIA");
    ::sphe3d(0, kNan, 0, 0.5, 8, 6);
    ::plyfin("out.ply", "hostile");
    ::endgrf();
    ::plkfin();
    printed = out.text();
  }
  EXPECT_EQ(plk::test::warning_lines(printed), std::vector<std::string>{}) << printed;
  const std::string ply = slurp("out.ply");
  EXPECT_NE(ply.find("element face 1\n"), std::string::npos) << ply;
  EXPECT_NE(ply.find("element vertex 3\n"), std::string::npos) << ply;
  EXPECT_EQ(ply.find("nan"), std::string::npos) << ply;
}

// Slices, stacks and patches whose product passes the bound are refused as a pyramid of five
// sides is: warning 2, at once, nothing drawn. At the bound the count passes and the entry check
// speaks next (smooth shading without a z-buffer, or for the torus on SVG, which has no pixels).
TEST_F(HostileObjects3d, CountsAreBoundedAsThePyramidsAre) {
  const std::string w2 = "<<<< Warning 2: Incorrect parameter in ";
  struct Case {
    const char* what;
    std::function<void(int, int)> call;
    const char* routine;
    int bound_a, bound_b;  // counts at the bound
  };
  const Case cases[] = {
      {"sphere", [](int a, int b) { ::sphe3d(0, 0, 0, 0.5, a, b); }, "sphe3d", 512, 512},
      {"cone", [](int a, int b) { ::cone3d(0, 0, -0.5, 0.5, 1, 1, a, b); }, "cone3d", 1024, 256},
      {"cylinder", [](int a, int b) { ::cyli3d(0, 0, -0.5, 0.5, 1, a, b); }, "cyli3d", 256, 1024},
      {"disk", [](int a, int b) { ::disk3d(0, 0, 0, 0.1, 0.5, a, b); }, "disk3d", 2048, 128},
      {"tube", [](int a, int b) { ::tube3d(0, 0, -0.5, 0, 0, 0.5, 0.3, a, b); }, "tube3d", 512, 512},
      {"pike", [](int a, int b) { ::pike3d(0, 0, -0.5, 0, 0, 0.5, 0.3, a, b); }, "pike3d", 512, 512},
      // m points along the ring and k around the tube: (m - 1)(k - 1) patches.
      {"torus", [](int a, int b) { ::torus3d(0, 0, 0, 0.2, 0.6, 0.3, 0, 360, a, b); }, "torus3d", 513, 513},
  };
  const int counts[][2] = {{100000, 100000}, {1000, 1000}, {1 << 19, 1}, {1, 1 << 19}, {INT32_MAX, 2}};
  for (const Case& c : cases) {
    for (const auto& n : counts) {
      SCOPED_TRACE(::testing::Message() << c.what << " " << n[0] << " x " << n[1]);
      const plk::test::HostileResult r = plk::test::hostile_plot([&] {
        ::graf3d(-1, 1, -1, 0.5, -1, 1, -1, 0.5, -1, 1, -1, 0.5);
        Watchdog dog(20);
        c.call(n[0], n[1]);
      });
      ASSERT_EQ(r.warnings.size(), 1u);
      EXPECT_EQ(r.warnings[0].rfind(w2 + c.routine + "!", 0), 0u) << r.warnings[0];
      EXPECT_LT(r.bytes, 20000);
    }
    SCOPED_TRACE(::testing::Message() << c.what << " at the bound");
    const plk::test::HostileResult r = plk::test::hostile_plot([&] {
      ::graf3d(-1, 1, -1, 0.5, -1, 1, -1, 0.5, -1, 1, -1, 0.5);
      ::shdmod("SMOOTH", "SURFACE");
      c.call(c.bound_a, c.bound_b);
    });
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0].find(w2), std::string::npos) << r.warnings[0];
  }
}

}  // namespace
