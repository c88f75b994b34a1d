// The faces of three-dimensional pies with their segments moved out, filled solid or with hatch
// patterns, drawn into the memory image and compared with the solid pieces the pie shows: at each
// pixel the face nearest the viewer is seen, and no farther face shows through a hatched one. The pie is seen from the front and above, so along the ray of a pixel the nearest point of
// a piece is its highest: the first top face met when the point is lowered from the pixel by 0 ..
// the wall height is the piece seen there (lowered by 0, its top; lowered further, its wall or a
// radial face).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "core/gate.hpp"
#include "graphs/pie_parts.hpp"
#include "pen/pen_path.hpp"
#include "raster/memory_image.hpp"
#include "raster/memory_pixels.hpp"
#include "raster/window_layer_record.hpp"
#include "support/capture.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::real;

constexpr double kPi = 3.14159265358979323846;
// The pie's box: 1000 x 1000 plot units, lower left corner at (500, 1500); centre (1000, 1000).
constexpr int kCx = 1000, kCy = 1000, kR = 500;
constexpr int kColour0 = 30;  // segment s has the colour index kColour0 + 30 s

// One segment's top: the sector of the ellipse from a to b (degrees) around its moved centre.
struct Top {
  double x, y, a, b;
  double ax, ay, bx, by;  // unit directions of the radial edges
};

struct Geometry {
  std::vector<Top> tops;
  double ry = 0, wall = 0;
  // The segment whose top holds the plot point (x, y), or -1.
  int top_at(double x, double y) const {
    for (std::size_t s = 0; s < tops.size(); ++s) {
      const Top& t = tops[s];
      const double u = x - t.x, v = t.y - y;
      if (u * u / (double(kR) * kR) + v * v / (ry * ry) > 1) continue;
      const double ca = t.ax * v - t.ay * u, cb = u * t.by - v * t.bx;  // left of a, right of b
      const bool in = t.b - t.a <= 180 ? ca >= 0 && cb >= 0 : ca >= 0 || cb >= 0;
      if (in) return static_cast<int>(s);
    }
    return -1;
  }
  // The piece seen at (x, y): the first top met below the point; -1 for the paper.
  int seen(double x, double y, bool* face) const {
    for (double drop = 0; drop <= wall; drop += 1) {
      const int s = top_at(x, y - drop);
      if (s >= 0) {
        *face = drop > 0;
        return s;
      }
    }
    return -1;
  }
};

class PieFaces : public plk::test::PlotTest {
 protected:
  // The geometry of a pie of these values as piegrf lays it out: the area-true angles, each
  // segment moved out by 8 % of the radius along its middle.
  Geometry layout(const std::vector<real>& values) {
    Geometry geo;
    geo.ry = std::trunc(kR * (std::sqrt(0.5) + 45.0 / 500));
    geo.wall = std::trunc(kR * 0.2);
    double sum = 0;
    for (real v : values) sum += std::fabs(v);
    const int n = static_cast<int>(values.size());
    std::vector<double> start(n), end(n);
    std::vector<int> order(n);
    EXPECT_TRUE(plk::qqpie3(plk::qqgglb(), values.data(), n, sum, kR, static_cast<int>(geo.ry), start.data(),
                            end.data(), order.data()));
    const double e = std::round(kR * 8 / 100.0);
    for (int s = 0; s < n; ++s) {
      const double m = (start[s] + end[s]) / 2 * kPi / 180, a = start[s] * kPi / 180, b = end[s] * kPi / 180;
      geo.tops.push_back({kCx + std::trunc(std::cos(m) * e), kCy + std::trunc(-std::sin(m) * e), start[s], end[s],
                          std::cos(a), std::sin(a), std::cos(b), std::sin(b)});
    }
    return geo;
  }
};

TEST_F(PieFaces, NearerFacesCoverFartherOnes) {
  const std::vector<std::vector<real>> layouts = {
      {42, 28, 18, 12}, {10, 20, 15, 25, 12, 18}, {60, 25, 15}, {5, 30, 10, 40, 15}, {20, 20, 20, 20, 20},
      {8, 8, 8, 8, 8, 8, 8, 8, 36}};
  for (const bool hatched : {false, true})
  for (const auto& values : layouts) {
    SCOPED_TRACE(::testing::PrintToString(values) + (hatched ? " hatched" : " solid"));
    G_PLAKOR* g = nullptr;
    {
      plk::test::CaptureStdout quiet;
      metafl("VIRT");
      winsiz(1485, 1050);  // half a pixel per plot unit
      plkini();
      g = plk::qqgglb();
      axspos(500, 1500);
      axslen(1000, 1000);
      pietyp("3D");
      pieexp();
      chnpie(hatched ? "BOTH" : "COLO");
      shdpat(16);
      for (std::size_t s = 0; s < values.size(); ++s) {
        clrcyc(static_cast<int>(s) + 1, kColour0 + 30 * static_cast<int>(s));
        patcyc(static_cast<int>(s) + 1, 1 + static_cast<int>(s) % 8);  // lines in eight directions and spacings
      }
      labels("NONE", "PIE");
      piegrf(" ", 0, values.data(), static_cast<int>(values.size()));
      endgrf();
      plk::qqstrk(g);
    }
    const Geometry geo = layout(values);
    plk::WindowLayer* wl = plk::window_layer(g);
    ASSERT_NE(wl, nullptr);
    plk::qqFlushBuffer(wl, 0);
    ASSERT_EQ(wl->irgba, 0);
    const double k = static_cast<double>(wl->nwidth) / 2969;
    // Probes every other pixel over the pie; one counts where its neighbours two pixels away see
    // the same piece (away from the edges, which the black borders cover), on a pixel of a
    // segment's colour.
    int checked = 0, faces = 0, wrong = 0;
    std::string first_wrong;
    const int step = 2;
    for (int py = static_cast<int>((kCy - kR) * k); py <= static_cast<int>((kCy + kR) * k); py += step) {
      for (int px = static_cast<int>((kCx - kR - 50) * k); px <= static_cast<int>((kCx + kR + 50) * k); px += step) {
        bool face = false, other = false;
        const int s = geo.seen(px / k, py / k, &face);
        if (s < 0) continue;
        bool stable = true;
        for (int d = -1; d <= 1 && stable; ++d)
          for (int f = -1; f <= 1 && stable; ++f) stable = geo.seen((px + 2 * d) / k, (py + 2 * f) / k, &other) == s;
        if (!stable) continue;
        const int got = *plk::pixel_at(wl, px, py);
        if ((got - kColour0) % 30 != 0 || got < kColour0 || got >= kColour0 + 30 * static_cast<int>(values.size()))
          continue;
        ++checked;
        if (face) ++faces;
        if (got != kColour0 + 30 * s) {
          if (wrong++ == 0)
            first_wrong = "pixel " + std::to_string(px) + "," + std::to_string(py) + " shows segment " +
                          std::to_string((got - kColour0) / 30 + 1) + " for " + std::to_string(s + 1);
        }
      }
    }
    EXPECT_GT(checked, hatched ? 1000 : 5000);
    EXPECT_GT(faces, hatched ? 100 : 500) << "walls and radial faces seen";
    EXPECT_EQ(wrong, 0) << first_wrong;
    plk::test::CaptureStdout quiet;
    plkfin();
  }
}

}  // namespace
