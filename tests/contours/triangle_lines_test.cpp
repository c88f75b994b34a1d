// Contour segments of triangles and their linking: the sorted linking gives the lines of the plain
// quadratic rule, line for line and point for point; a grid split into centre triangles gives
// contourpy's lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "contours/reference_fields.hpp"
#include "contours/triangle_lines.hpp"
#include <algorithm>
#include <array>

namespace {

using plk::real;
using plk::contours::TriangleLines;
using plk::contours::TriangleSegment;
using plk::test::Polyline;

struct Triangulation {
  std::vector<real> x, y, z;
  std::vector<int> i1, i2, i3;
  int ntri() const { return static_cast<int>(i1.size()); }
};

std::vector<Polyline> fast_lines(const Triangulation& t, double lev) {
  TriangleLines lines;
  EXPECT_TRUE(lines.build(t.x.data(), t.y.data(), t.z.data(), t.ntri(), t.i1.data(), t.i2.data(),
                          t.i3.data(), lev));
  std::vector<Polyline> out;
  lines.link([&](const double* xs, const double* ys, std::size_t n) {
    out.emplace_back();
    out.back().x.assign(xs, xs + n);
    out.back().y.assign(ys, ys + n);
  });
  return out;
}

// The rule as stated: duplicate edges removed by comparing every pair, then each line grown by a
// search from the first segment after every match.
std::vector<Polyline> plain_lines(const Triangulation& t, double lev) {
  std::vector<TriangleSegment> s;
  for (int k = 0; k < t.ntri(); ++k) {
    const int v[3] = {t.i1[k], t.i2[k], t.i3[k]};
    TriangleSegment seg;
    if (plk::contours::triangle_segment(t.x.data(), t.y.data(), t.z.data(), v, lev, &seg)) s.push_back(seg);
  }
  std::vector<bool> used(s.size(), false);
  auto same_pair = [](const TriangleSegment& a, const TriangleSegment& b) {
    return (a.id[0] == b.id[0] && a.id[1] == b.id[1]) || (a.id[0] == b.id[1] && a.id[1] == b.id[0]);
  };
  for (std::size_t a = 0; a < s.size(); ++a) {
    if (used[a] || !s[a].edge) continue;
    for (std::size_t b = 0; b < s.size(); ++b)
      if (b != a && !used[b] && s[b].edge && same_pair(s[a], s[b])) used[b] = true;
  }
  std::vector<Polyline> out;
  for (std::size_t first = 0; first < s.size(); ++first) {
    if (used[first]) continue;
    used[first] = true;
    Polyline p;
    p.x.push_back(s[first].x[1]), p.y.push_back(s[first].y[1]);
    std::uint64_t cur = s[first].id[1];
    for (int side = 0; side < 2; ++side) {
      for (bool found = true; found;) {
        found = false;
        for (std::size_t k = 0; k < s.size() && !found; ++k) {
          if (used[k]) continue;
          const int e = s[k].id[0] == cur ? 0 : s[k].id[1] == cur ? 1 : -1;
          if (e < 0) continue;
          used[k] = found = true;
          p.x.push_back(s[k].x[1 - e]), p.y.push_back(s[k].y[1 - e]);
          cur = s[k].id[1 - e];
        }
      }
      if (side == 0) {
        std::reverse(p.x.begin(), p.x.end());
        std::reverse(p.y.begin(), p.y.end());
        p.x.push_back(s[first].x[0]), p.y.push_back(s[first].y[0]);
        cur = s[first].id[0];
      }
    }
    out.push_back(p);
  }
  return out;
}

// A jittered grid of points, two triangles per cell in a shuffled order, values from a few
// integers so that many vertices and edges lie on the level.
Triangulation random_triangulation(std::mt19937& rng, int n, int m) {
  Triangulation t;
  std::uniform_real_distribution<double> jitter(-0.3, 0.3);
  std::uniform_int_distribution<int> value(0, 3);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < m; ++j) {
      t.x.push_back(static_cast<real>(i + jitter(rng)));
      t.y.push_back(static_cast<real>(j + jitter(rng)));
      t.z.push_back(static_cast<real>(value(rng)));
    }
  std::vector<std::array<int, 3>> tri;
  for (int i = 0; i + 1 < n; ++i)
    for (int j = 0; j + 1 < m; ++j) {
      const int a = i * m + j + 1, b = (i + 1) * m + j + 1, c = (i + 1) * m + j + 2, d = i * m + j + 2;
      tri.push_back({a, b, c});
      tri.push_back({c, d, a});
    }
  std::shuffle(tri.begin(), tri.end(), rng);
  for (const auto& v : tri) t.i1.push_back(v[0]), t.i2.push_back(v[1]), t.i3.push_back(v[2]);
  return t;
}

TEST(TriangleLines, SortedLinkingGivesThePlainOrder) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 40; ++trial) {
    const Triangulation t = random_triangulation(rng, 9 + trial % 5, 8 + trial % 3);
    for (double lev : {0.5, 1.0, 2.0, 1.37}) {
      const auto a = plain_lines(t, lev), b = fast_lines(t, lev);
      ASSERT_EQ(a.size(), b.size()) << trial << " " << lev;
      for (std::size_t k = 0; k < a.size(); ++k) {
        EXPECT_EQ(a[k].x, b[k].x) << trial << " " << lev << " line " << k;
        EXPECT_EQ(a[k].y, b[k].y) << trial << " " << lev << " line " << k;
      }
    }
  }
}

// Every grid cell split into four triangles at its centre (mean position and value), cells with
// a corner that is not finite left out: the lines of contourpy's tracer of the same split.
TEST(TriangleLines, CentreSplitGridGivesContourpysLines) {
  for (const auto& f : plk::test::read_reference("grid_lines.txt")) {
    Triangulation t;
    auto px = [&](int i, int j) { return f.curvilinear ? f.x[i * f.m + j] : f.x[i]; };
    auto py = [&](int i, int j) { return f.curvilinear ? f.y[i * f.m + j] : f.y[j]; };
    for (int i = 0; i < f.n; ++i)
      for (int j = 0; j < f.m; ++j) {
        t.x.push_back(px(i, j)), t.y.push_back(py(i, j)), t.z.push_back(f.z[i * f.m + j]);
      }
    for (int i = 0; i + 1 < f.n; ++i)
      for (int j = 0; j + 1 < f.m; ++j) {
        const int c[4] = {i * f.m + j, (i + 1) * f.m + j, (i + 1) * f.m + j + 1, i * f.m + j + 1};
        double sx = 0, sy = 0, sz = 0;
        bool finite = true;
        for (int k : c) sx += t.x[k], sy += t.y[k], sz += t.z[k], finite &= std::isfinite(t.z[k]);
        if (!finite) continue;
        t.x.push_back(static_cast<real>(sx / 4)), t.y.push_back(static_cast<real>(sy / 4));
        t.z.push_back(static_cast<real>(sz / 4));
        const int centre = static_cast<int>(t.x.size());
        for (int k = 0; k < 4; ++k) {
          t.i1.push_back(c[k] + 1), t.i2.push_back(c[(k + 1) % 4] + 1), t.i3.push_back(centre);
        }
      }
    // The centre values (and in single precision the positions) are rounded to real here, so the
    // centre-split lines meet contourpy's only in double precision.
    if (sizeof(real) < sizeof(double)) continue;
    for (std::size_t k = 0; k < f.levels.size(); ++k) {
      SCOPED_TRACE(f.name + " level " + std::to_string(f.levels[k]));
      EXPECT_TRUE(plk::test::same_lines(f.lines[k], fast_lines(t, f.levels[k]), 1e-9));
    }
  }
}

// The cases of one triangle: all on the level, one vertex touching, an edge on the level shared
// by two triangles (kept once), one vertex on the level between the other two.
TEST(TriangleLines, SegmentCases) {
  Triangulation t;
  t.x = {0, 1, 0, 1, 2};
  t.y = {0, 0, 1, 1, 0};
  t.z = {1, 1, 0, 2, 1};
  auto lines = [&](std::vector<std::array<int, 3>> tri, double lev) {
    t.i1.clear(), t.i2.clear(), t.i3.clear();
    for (const auto& v : tri) t.i1.push_back(v[0]), t.i2.push_back(v[1]), t.i3.push_back(v[2]);
    return fast_lines(t, lev);
  };
  EXPECT_TRUE(lines({{1, 2, 5}}, 1).empty());     // three vertices on the level
  EXPECT_TRUE(lines({{1, 3, 2}}, 0).empty());     // touches the level at vertex 3 only
  const auto shared = lines({{1, 2, 3}, {2, 1, 4}}, 1);  // edge 1-2 on the level, in both triangles
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_EQ(shared[0].x, (std::vector<double>{1, 0}));  // from the second end of the first
  const auto through = lines({{3, 2, 4}}, 1);     // vertex 2 on the level, 3 below, 4 above
  ASSERT_EQ(through.size(), 1u);
  ASSERT_EQ(through[0].x.size(), 2u);
  EXPECT_DOUBLE_EQ(through[0].x[0], 0.5);         // the first end of the segment: on edge 4-3
  EXPECT_DOUBLE_EQ(through[0].y[0], 1.0);
  EXPECT_DOUBLE_EQ(through[0].x[1], 1.0);         // the vertex
  EXPECT_DOUBLE_EQ(through[0].y[1], 0.0);
}

}  // namespace
