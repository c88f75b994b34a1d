// Fills that meet in a PDF page leave no seam in poppler: the inside of a region tiled by fills
// of one colour (triangles of areaf, the boxes of a colour bar, the facets of a shaded surface)
// shows that colour in every pixel that pdftoppm renders at 72, 100, 150 and 300 dpi, and qpdf
// finds the file sound.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/capture.hpp"
#include "support/plot_fixture.hpp"
#include "support/rgb_image.hpp"

namespace {

using plk::real;
using Corner = std::array<double, 2>;  // plot units

constexpr int kRgb[3] = {51, 128, 204};  // the one colour of every fill

class PdfSeams : public plk::test::PlotTest {
 protected:
  // Every colour of the table the fills' colour, so that colour-coded fills are all alike.
  static void one_colour_table() {
    std::vector<real> r(256, kRgb[0] / 255.0f), gr(256, kRgb[1] / 255.0f), b(256, kRgb[2] / 255.0f);
    ::myvlt(r.data(), gr.data(), b.data(), 256);
  }
  // Whether the point lies inside the convex polygon, at least `margin` from each edge.
  static bool inside(const std::vector<Corner>& poly, double x, double y, double margin) {
    const std::size_t n = poly.size();
    double sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const Corner& a = poly[i];
      const Corner& b = poly[(i + 1) % n];
      const double ex = b[0] - a[0], ey = b[1] - a[1], len = std::hypot(ex, ey);
      const double d = (ex * (y - a[1]) - ey * (x - a[0])) / len;  // signed distance from the edge
      if (sign == 0) sign = d < 0 ? -1 : 1;
      if (d * sign < margin) return false;
    }
    return true;
  }
};

TEST_F(PdfSeams, AdjacentFillsOfOneColourShowNoSeam) {
  struct Case {
    const char* name;
    std::function<std::vector<Corner>()> draw;  // inside a plot; the region its fills tile
  } const cases[] = {
      {"triangles",
       [] {
         // A grid of 7 x 5 cells over a rectangle, each cell two triangles.
         ::setclr(0x01000000 + kRgb[0] + 256 * kRgb[1] + 65536 * kRgb[2]);
         ::shdpat(16);
         const int x0 = 600, y0 = 400, w = 1400, h = 900, nx = 7, ny = 5;
         for (int i = 0; i < nx; ++i)
           for (int j = 0; j < ny; ++j) {
             const int xa = x0 + w * i / nx, xb = x0 + w * (i + 1) / nx;
             const int ya = y0 + h * j / ny, yb = y0 + h * (j + 1) / ny;
             const int t1x[3] = {xa, xb, xb}, t1y[3] = {ya, ya, yb};
             const int t2x[3] = {xa, xb, xa}, t2y[3] = {ya, yb, yb};
             ::areaf(t1x, t1y, 3);
             ::areaf(t2x, t2y, 3);
           }
         return std::vector<Corner>{{600, 400}, {2000, 400}, {2000, 1300}, {600, 1300}};
       }},
      {"colour bar",
       [] {
         one_colour_table();
         ::zaxis(0, 10, 0, 2, 1500, "", 0, 0, 800, 1800);  // 254 boxes up from (800, 1800), 85 wide
         return std::vector<Corner>{{800, 301}, {885, 301}, {885, 1800}, {800, 1800}};
       }},
      {"shaded surface",
       [] {
         one_colour_table();
         ::axspos(700, 1700);
         ::axslen(1400, 1400);
         ::view3d(-2, -3, 12, "ABS");
         ::nograf();
         ::graf3d(0, 10, 0, 2, 0, 10, 0, 2, -1, 1, -1, 1);
         ::shdmod("FLAT", "SURFACE");
         static real x[12], y[12], z[12 * 12];
         for (int i = 0; i < 12; ++i) x[i] = y[i] = static_cast<real>(10.0 * i / 11);
         ::surshd(x, 12, y, 12, z);
         std::vector<Corner> quad;
         for (const auto& c : {std::array<real, 2>{0, 0}, {10, 0}, {10, 10}, {0, 10}}) {
           real px, py;
           ::rel3pt(c[0], c[1], 0, &px, &py);
           quad.push_back({px, py});
         }
         ::endgrf();
         return quad;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Corner> region;
    {
      plk::test::CaptureStdout quiet;
      ::metafl("PDF");
      ::setfil("seams.pdf");
      ::filmod("DELETE");
      ::plkini();
      region = c.draw();
      ::plkfin();
    }
    const Run check = run("qpdf --check seams.pdf");
    EXPECT_EQ(check.status, 0) << check.output << "(Debian package qpdf)";
    for (const int dpi : {72, 100, 150, 300}) {
      SCOPED_TRACE(dpi);
      const std::string ppm = "seams" + std::to_string(dpi);
      const Run r = run("pdftoppm -singlefile -r " + std::to_string(dpi) + " seams.pdf " + ppm);
      ASSERT_EQ(r.status, 0) << r.output << "(Debian package poppler-utils)";
      plk::test::RgbImage img;
      std::string why;
      ASSERT_TRUE(plk::test::read_ppm(ppm + ".ppm", &img, &why)) << why;
      const double scale = img.width / 2969.0;  // pixels per plot unit on the landscape page
      // Pixels whose centre lies two pixels and more inside the region.
      int inner = 0, off = 0;
      std::string first;
      for (int py = 0; py < img.height; ++py)
        for (int px = 0; px < img.width; ++px) {
          if (!inside(region, (px + 0.5) / scale, (py + 0.5) / scale, 2 / scale + 2)) continue;
          ++inner;
          const plk::test::Rgb v = img.at(px, py);
          if (std::abs(v.r - kRgb[0]) > 10 || std::abs(v.g - kRgb[1]) > 10 || std::abs(v.b - kRgb[2]) > 10) {
            if (off++ == 0)
              first = std::to_string(px) + "," + std::to_string(py) + ": " + std::to_string(v.r) + " " +
                      std::to_string(v.g) + " " + std::to_string(v.b);
          }
        }
      EXPECT_GT(inner, 1000);
      EXPECT_EQ(off, 0) << "of " << inner << " pixels, first at " << first;
    }
  }
}

}  // namespace
