// conpts and tripts: the layout of the returned lines, the overflow warnings and the guards of
// arrays too small to hold anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generated/bodies/contours.hpp"
#include "contours/reference_fields.hpp"
#include "core/gate.hpp"
#include "support/capture.hpp"
#include "support/record.hpp"

namespace {

using plk::real;
using plk::test::CaptureStdout;

int count(const std::string& s, const std::string& what) {
  int n = 0;
  for (std::size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

// A 7 x 7 grid with one interior peak, and the triangulation of its cells (two per cell).
struct Peak {
  std::vector<real> x, y, z, tx, ty, tz;
  std::vector<int> i1, i2, i3;
  Peak() {
    for (int i = 0; i < 7; ++i) x.push_back(static_cast<real>(i)), y.push_back(static_cast<real>(i));
    for (int i = 0; i < 7; ++i)
      for (int j = 0; j < 7; ++j) {
        z.push_back(i == 3 && j == 3 ? real(1) : (i == 1 && j == 5 ? real(0.8) : real(0)));
        tx.push_back(x[i]), ty.push_back(y[j]), tz.push_back(z.back());
      }
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < 6; ++j) {
        const int a = i * 7 + j + 1, b = (i + 1) * 7 + j + 1;
        i1.push_back(a), i2.push_back(b), i3.push_back(b + 1);
        i1.push_back(a), i2.push_back(b + 1), i3.push_back(a + 1);
      }
  }
};

struct Out {
  std::vector<real> x, y;
  std::vector<int> iray;
  int nlins = -1;
  Out(int maxpts, int maxray) : x(std::max(maxpts, 1)), y(std::max(maxpts, 1)), iray(std::max(maxray, 1)) {}
};

TEST(ContourPoints, GridLinesAsArrays) {
  plk::test::FreshProcessRecord fresh;
  G_PLAKOR* g = plk::jqqlev(0, 3, "conpts");
  const auto fields = plk::test::read_reference("grid_lines.txt");
  const auto& f = fields[0];  // the smooth field
  for (std::size_t k = 0; k < f.levels.size(); ++k) {
    Out o(5000, 100);
    plk::conpts(g, f.x.data(), f.n, f.y.data(), f.m, f.z.data(), static_cast<real>(f.levels[k]), o.x.data(),
                o.y.data(), 5000, o.iray.data(), 100, &o.nlins);
    std::vector<plk::test::Polyline> lines;
    int at = 0;
    for (int l = 0; l < o.nlins; ++l) {
      lines.emplace_back();
      for (int q = 0; q < o.iray[l]; ++q, ++at) lines.back().x.push_back(o.x[at]), lines.back().y.push_back(o.y[at]);
    }
    EXPECT_TRUE(plk::test::same_lines(f.lines[k], lines, sizeof(real) == sizeof(double) ? 1e-9 : 1e-5));
  }
  // One closed line around the peak: its last point is its first.
  Peak p;
  Out o(100, 10);
  plk::conpts(g, p.x.data(), 7, p.y.data(), 7, p.z.data(), real(0.9), o.x.data(), o.y.data(), 100,
              o.iray.data(), 10, &o.nlins);
  ASSERT_EQ(o.nlins, 1);
  EXPECT_EQ(o.x[0], o.x[o.iray[0] - 1]);
  EXPECT_EQ(o.y[0], o.y[o.iray[0] - 1]);
}

// Too small arrays: conpts stores what fits and counts only stored points, with one warning 116;
// tripts counts every point of a line and warns for each point without a place; a line without
// a place in iray gives warning 117 and conpts adds its points to the last line that found one.
TEST(ContourPoints, Overflow) {
  plk::test::FreshProcessRecord fresh;
  G_PLAKOR* g = plk::jqqlev(0, 3, "conpts");
  Peak p;
  Out all(100, 10);
  plk::conpts(g, p.x.data(), 7, p.y.data(), 7, p.z.data(), real(0.9), all.x.data(), all.y.data(), 100,
              all.iray.data(), 10, &all.nlins);
  const int npts = all.iray[0];
  ASSERT_GT(npts, 6);
  {
    CaptureStdout cap;
    Out o(npts - 4, 10);
    plk::conpts(g, p.x.data(), 7, p.y.data(), 7, p.z.data(), real(0.9), o.x.data(), o.y.data(), npts - 4,
                o.iray.data(), 10, &o.nlins);
    const std::string text = cap.text();
    EXPECT_EQ(o.iray[0], npts - 4);
    EXPECT_EQ(count(text, "Warning 116: Overflow - Too many contour points in conpts!"), 1) << text;
  }
  {
    CaptureStdout cap;
    Out o(npts - 4, 10);
    plk::tripts(g, p.tx.data(), p.ty.data(), p.tz.data(), 49, p.i1.data(), p.i2.data(), p.i3.data(),
                static_cast<int>(p.i1.size()), real(0.9), o.x.data(), o.y.data(), npts - 4, o.iray.data(), 10,
                &o.nlins);
    const std::string text = cap.text();
    ASSERT_EQ(o.nlins, 1);
    const int tri_points = o.iray[0];
    EXPECT_GT(tri_points, npts - 4);
    EXPECT_EQ(count(text, "Warning 116"), tri_points - (npts - 4)) << text;
  }
  {  // two lines (the peak and the smaller hill at level 0.5), room for one
    CaptureStdout cap;
    Out o(100, 1);
    plk::conpts(g, p.x.data(), 7, p.y.data(), 7, p.z.data(), real(0.5), o.x.data(), o.y.data(), 100,
                o.iray.data(), 1, &o.nlins);
    Out two(100, 10);
    plk::conpts(g, p.x.data(), 7, p.y.data(), 7, p.z.data(), real(0.5), two.x.data(), two.y.data(), 100,
                two.iray.data(), 10, &two.nlins);
    const std::string text = cap.text();
    ASSERT_EQ(two.nlins, 2);
    EXPECT_EQ(o.nlins, 1);
    EXPECT_EQ(o.iray[0], two.iray[0] + two.iray[1]);
    EXPECT_EQ(count(text, "Warning 117: Overflow - Too many contour lines in conpts!"), 1) << text;
  }
  {  // no room for any line: nothing is written, before the arrays or into them
    CaptureStdout cap;
    std::vector<int> iray(3, -7);
    Out o(100, 0);
    plk::conpts(g, p.x.data(), 7, p.y.data(), 7, p.z.data(), real(0.5), o.x.data(), o.y.data(), 100,
                iray.data() + 1, 0, &o.nlins);
    EXPECT_EQ(o.nlins, 0);
    EXPECT_EQ(iray, (std::vector<int>{-7, -7, -7}));
    EXPECT_EQ(count(cap.text(), "Warning 117"), 2);
  }
}

// A grid with fewer than two points along a side and triangle vertex numbers outside 1..n are
// refused with warning 2.
TEST(ContourPoints, RefusedArguments) {
  plk::test::FreshProcessRecord fresh;
  G_PLAKOR* g = plk::jqqlev(0, 3, "conpts");
  Peak p;
  Out o(100, 10);
  CaptureStdout cap;
  plk::conpts(g, p.x.data(), 1, p.y.data(), 7, p.z.data(), real(0.5), o.x.data(), o.y.data(), 100,
              o.iray.data(), 10, &o.nlins);
  EXPECT_EQ(o.nlins, 0);
  std::vector<int> bad = p.i3;
  bad[5] = 50;
  o.nlins = -1;
  plk::tripts(g, p.tx.data(), p.ty.data(), p.tz.data(), 49, p.i1.data(), p.i2.data(), bad.data(),
              static_cast<int>(bad.size()), real(0.5), o.x.data(), o.y.data(), 100, o.iray.data(), 10, &o.nlins);
  EXPECT_EQ(o.nlins, 0);
  const std::string text = cap.text();
  EXPECT_NE(text.find("Warning 2: Incorrect parameter in conpts!   ( 1)"), std::string::npos) << text;
  EXPECT_NE(text.find("( 50)"), std::string::npos) << text;
}

}  // namespace
