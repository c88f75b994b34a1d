// The depth sort of vector pages: the buffer gives its polygons back farthest first (ties: the
// later stored first) with their points, grows in steps, and a scene of overlapping facets drawn
// through it on SVG and PDF pages (read by rsvg-convert and pdftoppm) looks like the z-buffered
// PNG of the same scene (read by PIL). Also the page orientation of projected triangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "core/gate.hpp"
#include "render3d/depth_sort.hpp"
#include "render3d/object_entry.hpp"
#include "support/plot_fixture.hpp"
#include "support/rgb_image.hpp"

namespace {

using plk::real;

class DepthSort : public plk::test::PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    g = plk::jqqlev(0, 3, "test");
    ASSERT_NE(g, nullptr);
  }
  void TearDown() override {
    if (g) plk::qqsini(g, 1, 0, &status);
    PlotTest::TearDown();
  }
  // Stores a triangle whose fill colour is its number, at key `key`.
  void store(double key, int number) {
    const double x[3] = {double(number), 1, 2}, y[3] = {3, 4, double(number)};
    plk::qqsput(g, x, y, 3, key, number, -number, &status);
  }
  // The fill colours (numbers) in the order the finish draws them.
  std::vector<int> drawing_order() {
    plk::qqsini(g, 2, 0, &status);
    int count = 0;
    plk::qqsini(g, 3, 0, &count);
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
      double x[plk::kDepthSortPoints], y[plk::kDepthSortPoints];
      int colour = 0, outline = 0, n = 0;
      plk::qqsget(g, x, y, i, &colour, &outline, &n);
      EXPECT_EQ(n, 3);
      EXPECT_EQ(outline, -colour);
      EXPECT_EQ(x[0], colour);
      EXPECT_EQ(y[2], colour);
      out.push_back(colour);
    }
    return out;
  }
  G_PLAKOR* g = nullptr;
  int status = 0;
};

TEST_F(DepthSort, PolygonsComeBackFarthestFirstAndTiesLaterStoredFirst) {
  struct Case {
    const char* what;
    std::vector<double> keys;  // polygon k (stored k-th) has this key
    std::vector<int> order;    // the polygon numbers as drawn
  };
  const Case cases[] = {
      {"one polygon", {0.5}, {0}},
      {"distinct keys", {0.2, 0.9, 0.5, -0.1}, {1, 2, 0, 3}},
      {"equal keys: the later stored first", {0.5, 0.5, 0.5}, {2, 1, 0}},
      {"ties among others", {0.3, 0.7, 0.3, 0.7, 0.1}, {3, 1, 2, 0, 4}},
      {"infinite depth is farthest", {0.4, std::numeric_limits<double>::infinity(), -1e300}, {1, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plk::qqsini(g, 0, 0, &status);
    ASSERT_EQ(status, 0);
    for (std::size_t k = 0; k < c.keys.size(); ++k) {
      store(c.keys[k], static_cast<int>(k));
      ASSERT_EQ(status, 0);
    }
    EXPECT_EQ(drawing_order(), c.order);
  }

  // Many polygons on few keys (the partitioning and its small segments), against a stable sort.
  std::mt19937 rng(38);
  for (const int n : {2, 13, 5000, 60000}) {
    SCOPED_TRACE(n);
    plk::qqsini(g, 0, 0, &status);
    std::vector<double> keys(n);
    std::uniform_int_distribution<int> level(0, n / 10 + 1);
    for (int k = 0; k < n; ++k) {
      keys[k] = level(rng) / 7.0;
      store(keys[k], k);
    }
    std::vector<int> expect(n);
    std::iota(expect.begin(), expect.end(), 0);
    std::stable_sort(expect.begin(), expect.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    std::reverse(expect.begin(), expect.end());
    EXPECT_EQ(drawing_order(), expect);
  }
}

TEST_F(DepthSort, BufferGrowsInStepsAndKeepsThePoints) {
  plk::qqsini(g, 0, 0, &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(plk::depth_sort_buffer(g)->ncap, 10000);
  for (int k = 0; k < 10001; ++k) store(k, k);
  EXPECT_EQ(plk::depth_sort_buffer(g)->ncap, 20000) << "grows once, by one step";

  // A polygon of 14 points comes back with its first 12; positions come back as floats hold them.
  double x[14], y[14];
  for (int k = 0; k < 14; ++k) x[k] = 100.25 + k, y[k] = -7.5 * k + 1e-9;
  plk::qqsput(g, x, y, 14, 1e6, 77, 5, &status);
  ASSERT_EQ(status, 0);
  plk::qqsini(g, 2, 0, &status);
  double bx[plk::kDepthSortPoints], by[plk::kDepthSortPoints];
  int colour = 0, outline = 0, n = 0;
  plk::qqsget(g, bx, by, 0, &colour, &outline, &n);
  ASSERT_EQ(n, 12);
  EXPECT_EQ(colour, 77);
  EXPECT_EQ(outline, 5);
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(bx[k], static_cast<float>(x[k]));
    EXPECT_EQ(by[k], static_cast<float>(y[k]));
  }
  // Outside the stored polygons nothing comes back.
  for (const int i : {-1, 10002, 1 << 30}) {
    plk::qqsget(g, bx, by, i, &colour, &outline, &n);
    EXPECT_EQ(n, 0) << i;
  }

  // Polygons that cannot be drawn are refused and not stored.
  int before = 0, after = 0;
  plk::qqsini(g, 3, 0, &before);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double px[3] = {0, 1, nan}, py[3] = {0, 1, 2};
  plk::qqsput(g, x, y, 3, nan, 1, 0, &status);
  EXPECT_EQ(status, 2);
  plk::qqsput(g, px, py, 3, 0.5, 1, 0, &status);
  EXPECT_EQ(status, 2);
  plk::qqsput(g, x, y, 0, 0.5, 1, 0, &status);
  EXPECT_EQ(status, 2);
  plk::qqsini(g, 3, 0, &after);
  EXPECT_EQ(after, before);

  // A given capacity; without a buffer nothing is stored.
  plk::qqsini(g, 0, 3, &status);
  EXPECT_EQ(plk::depth_sort_buffer(g)->ncap, 3);
  plk::qqsini(g, 1, 0, &status);
  EXPECT_EQ(g->pdsort, nullptr);
  store(0.5, 1);
  EXPECT_EQ(status, 2);
}

// A scene of facets that overlap on the page without cutting through each other, stored
// nearest first, so that only a working sort paints it right.
class DepthSortPages : public plk::test::PlotTest {
 protected:
  static constexpr int kWidth = 1485, kHeight = 1050;  // half the page's plot units
  void open(const char* device, const char* file) {
    ::metafl(device);
    ::setfil(file);
    ::scrmod("REVE");
    ::imgfmt("RGB");
    ::winsiz(kWidth, kHeight);
    ::plkini();
    ::axspos(300, 1900);
    ::axslen(1800, 1700);
    ::view3d(0.6, -2.5, 9, "ABS");
    ::graf3d(-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1);
    ::shdmod("OFF", "CULL");
    ::surmsh("OFF");
  }
  // Six level triangles at heights 0.8 down to -0.8, each overlapping the next on the page; and
  // a tilted quadrilateral-like pair below all of them.
  static void scene() {
    const real rgb[6][3] = {{1, 0, 0}, {0, 0.7, 0}, {0, 0, 1}, {0.9, 0.8, 0}, {0.8, 0, 0.8}, {0, 0.7, 0.7}};
    for (int k = 0; k < 6; ++k) {
      const real z = real(0.8 - 0.32 * k), cx = real(-0.5 + 0.2 * k), cy = real(0.4 - 0.16 * k);
      const real x[3] = {cx - real(0.5), cx + real(0.5), cx}, y[3] = {cy - real(0.4), cy - real(0.3), cy + real(0.5)};
      const real zs[3] = {z, z, z};
      ::setrgb(rgb[k][0], rgb[k][1], rgb[k][2]);
      ::tria3d(x, y, zs);
    }
    const real x[3] = {-0.9, 0.9, 0.9}, y[3] = {-0.9, -0.9, 0.9}, z[3] = {-0.95, -0.95, -0.9};
    ::setrgb(0.5, 0.5, 0.5);
    ::tria3d(x, y, z);
  }
  enum Hiding { kNone, kSorted, kZBuffer };
  // The scene on a page of the device, hidden surfaces removed as asked.
  void plot(const char* device, const char* file, Hiding hiding) {
    plk::test::CaptureStdout quiet;
    open(device, file);
    const int start = hiding == kSorted ? ::dbfini() : hiding == kZBuffer ? ::zbfini() : 0;
    scene();
    if (hiding == kSorted) ::dbffin();
    if (hiding == kZBuffer) ::zbffin();
    ::plkfin();
    printed_ += quiet.text();
    EXPECT_EQ(start, 0) << file;
  }
  std::string printed_;
  void read_with_pil(const std::string& png, plk::test::RgbImage* img) {
    const std::string ppm = png + ".ppm";
    const Run conv = run("/usr/bin/python3 -c \"from PIL import Image; Image.open('" + png + "').convert('RGB').save('" +
                         ppm + "')\"");
    ASSERT_EQ(conv.status, 0) << conv.output << "(Debian package python3-pil)";
    std::string why;
    ASSERT_TRUE(plk::test::read_ppm(ppm, img, &why)) << why;
    ASSERT_EQ(img->width, kWidth);
    ASSERT_EQ(img->height, kHeight);
  }
  // Pixels away from edges (the 5 x 5 pixels about them alike in the reference) whose colours
  // differ by more than a tolerance: each reader rounds and smooths the edges in its own way,
  // the insides must agree.
  static long differing(const plk::test::RgbImage& page, const plk::test::RgbImage& ref) {
    long n = 0;
    for (int y = 2; y + 2 < ref.height; ++y)
      for (int x = 2; x + 2 < ref.width; ++x) {
        const plk::test::Rgb c = ref.at(x, y);
        bool inside = true;
        for (int dy = -2; dy <= 2 && inside; ++dy)
          for (int dx = -2; dx <= 2 && inside; ++dx) inside = plk::test::near(ref.at(x + dx, y + dy), c, 0);
        n += inside && !plk::test::near(page.at(x, y), c, 24);
      }
    return n;
  }
  static long coloured(const plk::test::RgbImage& a) {
    long n = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) n += !plk::test::near(a.at(x, y), {255, 255, 255}, 8);
    return n;
  }
};

TEST_F(DepthSortPages, SortedVectorPagesLookLikeTheZBufferedPicture) {
  plot("PNG", "zbuffer.png", kZBuffer);
  plk::test::RgbImage reference;
  ASSERT_NO_FATAL_FAILURE(read_with_pil("zbuffer.png", &reference));
  const long area = coloured(reference);
  ASSERT_GT(area, 50000) << "the scene covers a good part of the page";

  struct Case {
    const char* device;
    const char* file;
    Hiding hiding;
    std::string render;  // the command that turns the file into out.png
  };
  const std::string w = std::to_string(kWidth), h = std::to_string(kHeight);
  const Case cases[] = {
      {"SVG", "sorted.svg", kSorted, "rsvg-convert -b white -w " + w + " -h " + h + " -o out.png sorted.svg"},
      // The PDF page is a portrait page turned by 90 degrees: the size is given before the turn.
      {"PDF", "sorted.pdf", kSorted, "pdftoppm -png -singlefile -scale-to-x " + h + " -scale-to-y " + w + " sorted.pdf out"},
      // The same scene without the sort: the check must see the difference.
      {"SVG", "unsorted.svg", kNone, "rsvg-convert -b white -w " + w + " -h " + h + " -o out.png unsorted.svg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    plot(c.device, c.file, c.hiding);
    const Run r = run(c.render);
    ASSERT_EQ(r.status, 0) << r.output;
    plk::test::RgbImage page;
    ASSERT_NO_FATAL_FAILURE(read_with_pil("out.png", &page));
    const long diff = differing(page, reference);
    if (c.hiding == kSorted) {
      EXPECT_LT(diff, area / 500) << "of " << area << " coloured pixels";
    } else {
      EXPECT_GT(diff, area / 10) << "of " << area << " coloured pixels";
    }
  }
  EXPECT_EQ(printed_.find("<<<< Warning"), std::string::npos) << printed_;
}

// jqqfce3d: the sign of the page area of projected triangles, against the page positions that
// rel3pt gives for the same points.
TEST_F(DepthSortPages, ProjectedTrianglesTellTheirTurnOnThePage) {
  plk::test::CaptureStdout quiet;
  open("SVG", "turn.svg");
  G_PLAKOR* g = plk::qqgglb();
  const double tri[][3][3] = {
      {{-0.5, 0.5, 0}, {-0.5, -0.5, 0}, {0, 0, 0.3}},
      {{-0.5, -0.5, 0}, {-0.5, 0.5, 0}, {0, 0, 0.3}},
      {{0.2, 0.1, -0.9}, {0.9, 0.8, 0.4}, {-0.7, 0.6, 0.9}},
      {{0.9, 0.8, 0.4}, {0.2, 0.1, -0.9}, {-0.7, 0.6, 0.9}},
  };
  for (const auto& t : tri) {
    double x[3], y[3], z[3], px[3], py[3];
    for (int k = 0; k < 3; ++k) {
      x[k] = t[k][0], y[k] = t[k][1], z[k] = t[k][2];
      real u, v;
      ::rel3pt(real(x[k]), real(y[k]), real(z[k]), &u, &v);
      px[k] = u, py[k] = v;
    }
    const double area = px[0] * (py[1] - py[2]) + px[1] * (py[2] - py[0]) + px[2] * (py[0] - py[1]);
    ASSERT_GT(std::fabs(area), 100) << "not a thin triangle";
    // The box points are the user points of this unit system.
    EXPECT_EQ(plk::jqqfce3d(g, x, y, z), area >= 0 ? 1 : 0) << area;
  }
  // All three corners in one place: no area counts as the front.
  const double x[3] = {0.1, 0.1, 0.1}, y[3] = {0.2, 0.2, 0.2}, z[3] = {0, 0, 0};
  EXPECT_EQ(plk::jqqfce3d(g, x, y, z), 1);
  ::plkfin();
}

}  // namespace
