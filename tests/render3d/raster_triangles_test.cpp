// The raster rules of the shaded triangles: shared edges covered once, the depth test against a
// reference that numpy computes from the plane equations, the colour-value and bilinear fills,
// and the depth-tested lines.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "raster/memory_image_fixture.hpp"
#include "render3d/raster_triangles.hpp"
#include "render3d/z_buffer.hpp"

namespace plk::test {
namespace {

class RasterTriangles : public MemoryImageTest {
 protected:
  // A black RGBA image with blending at alpha 128: one red triangle over a pixel gives red 128,
  // two give 192.
  void blending_image(int w, int h) {
    make(w, h, 1);
    wl->iblend = 1;
    wl->ivalpha = 128;
  }
  void red(const double* x, const double* y) {
    const double z[3] = {0.5, 0.5, 0.5}, one[3] = {1, 1, 1}, none[3] = {0, 0, 0};
    qqztri(g, x, y, z, one, none, none);
  }
  // Pixels covered 0, 1 and more times inside and outside a convex region (centre tests).
  struct Counts {
    long inside_once = 0, inside_other = 0, outside_drawn = 0;
  };
  template <class Inside>
  Counts count(Inside&& inside) const {
    Counts n;
    for (int y = 0; y < wl->nheight; ++y)
      for (int x = 0; x < wl->nwidth; ++x) {
        const int v = rgba_at(x, y)[0];
        const int where = inside(x, y);  // 1 inside, 0 outside, -1 too near the border to say
        if (where == 1) (v == 128 ? n.inside_once : n.inside_other) += 1;
        if (where == 0 && v != 0) ++n.outside_drawn;
      }
    return n;
  }
};

// Two triangles with a common edge, and a square cut along either diagonal or into a fan about a
// point inside: every pixel centre inside is drawn once, none outside, at random sub-pixel
// positions and at whole and half pixels.
TEST_F(RasterTriangles, SharedEdgesCoverEveryPixelOnce) {
  std::mt19937 rng(38);
  std::uniform_real_distribution<double> u(0, 1);
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    // Corners of a square turned by a random angle; every third round on whole or half pixels.
    const double cx = 20 + 8 * u(rng), cy = 20 + 8 * u(rng), rad = 6 + 10 * u(rng), a0 = 6.2832 * u(rng);
    double sx[4], sy[4];
    for (int k = 0; k < 4; ++k) {
      sx[k] = cx + rad * std::cos(a0 + k * 1.5708), sy[k] = cy + rad * std::sin(a0 + k * 1.5708);
      if (round % 3 == 1) sx[k] = std::round(sx[k]), sy[k] = std::round(sy[k]);
      if (round % 3 == 2) sx[k] = std::round(2 * sx[k]) / 2, sy[k] = std::round(2 * sy[k]) / 2;
    }
    // The signed distance of a centre to each side; inside when all are positive.
    auto inside = [&](int x, int y) {
      double least = 1e9;
      for (int k = 0; k < 4; ++k) {
        const int j = (k + 1) % 4;
        const double ex = sx[j] - sx[k], ey = sy[j] - sy[k];
        least = std::min(least, ((x - sx[k]) * ey - (y - sy[k]) * ex) / std::hypot(ex, ey));
      }
      // The square's orientation decides the sign; count the centres off its sides by 1e-9.
      return least > 1e-9 ? 1 : least < -1e-9 ? 0 : -1;
    };
    auto inside_any = [&](int x, int y) {
      const int a = inside(x, y);
      std::swap(sx[1], sx[3]), std::swap(sy[1], sy[3]);
      const int b = inside(x, y);
      std::swap(sx[1], sx[3]), std::swap(sy[1], sy[3]);
      return a == 1 || b == 1 ? 1 : a == -1 || b == -1 ? -1 : 0;
    };
    const double px = cx + 0.3 * rad * (u(rng) - 0.5), py = cy + 0.3 * rad * (u(rng) - 0.5);
    for (int way = 0; way < 3; ++way) {
      SCOPED_TRACE(way);
      blending_image(48, 48);
      if (way < 2) {
        const int a = way, b = way + 1, c = way + 2, d = (way + 3) % 4;
        const double x1[3] = {sx[a], sx[b], sx[c]}, y1[3] = {sy[a], sy[b], sy[c]};
        const double x2[3] = {sx[a], sx[c], sx[d]}, y2[3] = {sy[a], sy[c], sy[d]};
        red(x1, y1);
        red(x2, y2);
      } else {
        for (int k = 0; k < 4; ++k) {
          const int j = (k + 1) % 4;
          const double x[3] = {px, sx[k], sx[j]}, y[3] = {py, sy[k], sy[j]};
          red(x, y);
        }
      }
      const Counts n = count(inside_any);
      EXPECT_GT(n.inside_once, 0);
      EXPECT_EQ(n.inside_other, 0) << "gaps or pixels drawn twice";
      EXPECT_EQ(n.outside_drawn, 0);
    }
  }
}

// A fine fan of thin triangles about one centre covers the disc once: many triangles meet at the
// centre pixel and along rows through it.
TEST_F(RasterTriangles, AFanAboutOnePointCoversItOnce) {
  for (const double centre : {20.0, 20.5, 20.37}) {
    SCOPED_TRACE(centre);
    blending_image(41, 41);
    const int n = 37;
    double rx[n], ry[n];  // the rim, each point once, so that neighbours share their edge exactly
    for (int k = 0; k < n; ++k)
      rx[k] = centre + 15 * std::cos(6.283185307179586 * k / n), ry[k] = centre + 15 * std::sin(6.283185307179586 * k / n);
    for (int k = 0; k < n; ++k) {
      const double x[3] = {centre, rx[k], rx[(k + 1) % n]}, y[3] = {centre, ry[k], ry[(k + 1) % n]};
      red(x, y);
    }
    long twice = 0;
    for (int y = 0; y < 41; ++y)
      for (int x = 0; x < 41; ++x)
        if (rgba_at(x, y)[0] != 0 && rgba_at(x, y)[0] != 128) ++twice;
    EXPECT_EQ(twice, 0);
    EXPECT_EQ(rgba_at(static_cast<int>(std::ceil(centre)), static_cast<int>(std::ceil(centre)))[0], 128);
  }
}

// 200 random triangles at random depths through the z-buffer; at every pixel centre away from
// edges and depth ties the triangle drawn is the nearest one that numpy finds by the planes.
TEST_F(RasterTriangles, TheDepthTestAgreesWithAPlaneReference) {
  constexpr int kW = 160, kH = 120, kCount = 200;
  make(kW, kH, 1);
  int status = 0;
  g->izbfop = 0;
  qqzbuf(g, 0, &status);
  ASSERT_EQ(status, 0);
  std::mt19937 rng(2026);
  std::uniform_real_distribution<double> ux(-20, kW + 20), uy(-20, kH + 20), uz(0.02, 0.98), off(-40, 40);
  std::ofstream scene("scene.txt");
  scene.precision(17);
  scene << kW << ' ' << kH << ' ' << kCount << '\n';
  for (int i = 0; i < kCount; ++i) {
    double x[3], y[3], z[3];
    x[0] = ux(rng), y[0] = uy(rng);
    for (int k = 1; k < 3; ++k) x[k] = x[0] + off(rng), y[k] = y[0] + off(rng);
    for (int k = 0; k < 3; ++k) z[k] = uz(rng);
    // The triangle's number as its colour: red the low byte, green the high byte (plus one).
    const double r[3] = {((i + 1) & 255) / 255.0, ((i + 1) & 255) / 255.0, ((i + 1) & 255) / 255.0};
    const double gr[3] = {((i + 1) >> 8) / 255.0, ((i + 1) >> 8) / 255.0, ((i + 1) >> 8) / 255.0};
    const double b[3] = {0, 0, 0};
    qqztri(g, x, y, z, r, gr, b);
    for (int k = 0; k < 3; ++k) scene << x[k] << ' ' << y[k] << ' ' << z[k] << ' ';
    scene << '\n';
  }
  scene.close();
  std::ofstream drawn("drawn.txt");
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const auto p = rgba_at(x, y);
      drawn << (p[0] + 256 * p[1]) - 1 << (x + 1 < kW ? ' ' : '\n');
    }
  drawn.close();
  qqzbuf(g, 1, &status);
  const Run ref = run("/usr/bin/python3 " PLK_TEST_SOURCE "/render3d/z_reference.py scene.txt drawn.txt");
  ASSERT_EQ(ref.status, 0) << ref.output << "(Debian package python3-numpy)";
  // The script prints the pixels it compared and those that differ.
  long compared = -1, differ = -1;
  const std::size_t at = ref.output.find("compared ");
  ASSERT_NE(at, std::string::npos) << ref.output;
  ASSERT_EQ(std::sscanf(ref.output.c_str() + at, "compared %ld differ %ld", &compared, &differ), 2) << ref.output;
  EXPECT_GT(compared, kW * kH / 2);
  EXPECT_EQ(differ, 0) << ref.output;
}

// Depth rules of the spans: equal depths draw over without blending but not with it, nearer
// always draws, farther never; a reset z-buffer takes everything again.
TEST_F(RasterTriangles, DepthTiesFollowTheBlendingRule) {
  struct Case {
    bool blend;
    double second;  // depth of the second (green) triangle; the first (red) lies at 0.5
    bool green_wins;
  };
  const Case cases[] = {
      {false, 0.5, true}, {false, 0.5000005, true}, {false, 0.50001, false}, {false, 0.4, true},
      {true, 0.5, false}, {true, 0.4995, false},    {true, 0.498, true},     {true, 0.7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.blend << " " << c.second);
    make(20, 20, 1);
    int status = 0;
    qqzbuf(g, 0, &status);
    const double x[3] = {1, 18, 1}, y[3] = {1, 1, 18}, one[3] = {1, 1, 1}, none[3] = {0, 0, 0};
    const double z1[3] = {0.5, 0.5, 0.5}, z2[3] = {c.second, c.second, c.second};
    qqztri(g, x, y, z1, one, none, none);
    wl->iblend = c.blend;
    wl->ivalpha = c.blend ? 255 : wl->ivalpha;
    qqztri(g, x, y, z2, none, one, none);
    EXPECT_EQ(rgba_at(5, 5)[1] == 255, c.green_wins);
    qqzbuf(g, 2, &status);  // reset: the farther triangle now draws
    const double z3[3] = {0.9, 0.9, 0.9};
    qqztri(g, x, y, z3, none, none, one);
    EXPECT_EQ(rgba_at(5, 5)[2], 255);
    qqzbuf(g, 1, &status);
  }
}

// Colours follow the plane through the corners; in an index image the nearest palette entry.
TEST_F(RasterTriangles, ColoursAreInterpolatedAtPixelCentres) {
  make(40, 40, 1);
  const double x[3] = {0, 40, 0}, y[3] = {0, 0, 40}, z[3] = {0, 0, 0};
  const double r[3] = {0, 1, 0}, gr[3] = {0, 0, 1}, b[3] = {1, 0, 0};
  qqztri(g, x, y, z, r, gr, b);
  for (const auto& [px, py] : std::vector<std::pair<int, int>>{{1, 1}, {10, 20}, {30, 5}, {3, 35}}) {
    const auto p = rgba_at(px, py);
    EXPECT_NEAR(p[0], px / 40.0 * 255, 0.51);
    EXPECT_NEAR(p[1], py / 40.0 * 255, 0.51);
    EXPECT_NEAR(p[2], (1 - px / 40.0 - py / 40.0) * 255, 0.51);
  }
  make(10, 10, 0);
  const double xs[3] = {0, 10, 0}, ys[3] = {0, 0, 10}, c7r[3] = {7 / 255.0, 7 / 255.0, 7 / 255.0};
  const double c7g[3] = {50 / 255.0, 50 / 255.0, 50 / 255.0}, c7b[3] = {248 / 255.0, 248 / 255.0, 248 / 255.0};
  qqztri(g, xs, ys, z, c7r, c7g, c7b);  // palette entry 7 of the test palette
  EXPECT_EQ(index_at(2, 2), 7u);
}

// The colour-value triangle interpolates indexes; the bilinear quadrilateral has no seam.
TEST_F(RasterTriangles, ColourValueAndBilinearFills) {
  make(30, 30, 0);
  const int ix[3] = {0, 30, 0}, iy[3] = {0, 0, 30}, ic[3] = {10, 40, 10};
  qqdtri(g, ix, iy, ic);
  EXPECT_EQ(index_at(15, 1), 25u);
  EXPECT_EQ(index_at(1, 20), 11u);
  make(30, 30, 0);
  const int qx[4] = {2, 27, 27, 2}, qy[4] = {2, 2, 27, 27}, qv[4] = {10, 110, 210, 110};
  qqdtri2(g, qx, qy, qv, 1);
  qqdtri2(g, qx, qy, qv, 2);
  // Along the diagonal and across it the value is the bilinear one.
  for (int k = 3; k < 27; ++k) {
    const double s = (k - 2) / 25.0;
    EXPECT_NEAR(index_at(k, k), 10 + 200 * s, 1) << k;
    EXPECT_NEAR(index_at(k, 29 - k), 110 + 0 * s, 1) << k;
  }
  EXPECT_EQ(index_at(1, 1), 0u);
  // Outside the quadrilateral: -1; inside: the corner values at the corners.
  EXPECT_EQ(qqGetBilinear(40, 40, qx, qy, qv), -1);
  EXPECT_EQ(qqGetBilinear(27, 27, qx, qy, qv), 210);
}

// Lines: both ends drawn, the depth tolerance of the record, pure white and black swapped on a
// white page with lighting on.
TEST_F(RasterTriangles, LinesAndTheReversedColours) {
  make(20, 20, 1);
  int status = 0;
  qqzbuf(g, 0, &status);
  const double x[3] = {0, 20, 0}, y[3] = {0, 0, 20}, z[3] = {0.5, 0.5, 0.5}, one[3] = {1, 1, 1}, none[3] = {0, 0, 0};
  qqztri(g, x, y, z, one, none, none);
  struct Case {
    double depth;
    float eps;
    bool shows;
  };
  for (const Case& c : {Case{0.5, 0.001f, true}, Case{0.5009, 0.001f, true}, Case{0.5011, 0.001f, false},
                        Case{0.5005, 0.00001f, false}, Case{0.4, 0.00001f, true}}) {
    SCOPED_TRACE(c.depth);
    wl->zbfeps = c.eps;
    const double lx[2] = {2, 9}, ly[2] = {3, 3}, lz[2] = {c.depth, c.depth};
    qqzlin(g, lx, ly, 0x01FF0000, lz);  // blue
    EXPECT_EQ(rgba_at(2, 3)[2] == 255 && rgba_at(9, 3)[2] == 255, c.shows);
    qqztri(g, x, y, z, one, none, none);
    qqzbuf(g, 2, &status);
    qqztri(g, x, y, z, one, none, none);
  }
  qqzbuf(g, 1, &status);
  make(8, 8, 1, 2);
  wl->ihlnmd = 1;
  const double wx[3] = {0, 8, 0}, wy[3] = {0, 0, 8};
  qqztri(g, wx, wy, z, one, one, one);
  EXPECT_EQ(rgba_at(1, 1)[0], 0);
  qqztri(g, wx, wy, z, none, none, none);
  EXPECT_EQ(rgba_at(1, 1)[0], 255);
}

}  // namespace
}  // namespace plk::test
