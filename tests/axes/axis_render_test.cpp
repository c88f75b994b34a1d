// Labels, names and titles where they belong, seen in the page that rsvg-convert renders from the
// SVG file: each label's ink is centred on its tick, nothing lies between the labels, and the
// title stands above the system. The positions are the stated ones: the ticks of a linear axis
// at nxa + (v - xa) * (nxl - 1) / (xe - xa), the labels beyond the tick length and the label
// distance.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/occupancy.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::test::GrayImage;

// Ink (pixels darker than mid grey) of a rectangle in plot units: count and centre.
struct Ink {
  long count = 0;
  double cx = 0, cy = 0;
};

class RenderedAxes : public plk::test::PlotTest {
 protected:
  // Plots a 1500 x 1000 system at (600, 1500) with X 0..10 step 2 and Y 0..5 step 1, integer
  // labels, one title line, to SVG, and renders it at one pixel per plot unit.
  void plot() {
    plk::test::CaptureStdout quiet;
    ::metafl("SVG");
    ::plkini();
    ::axspos(600, 1500);
    ::axslen(1500, 1000);
    ::labdig(-1, "XY");
    ::ticks(1, "XY");
    ::name("Distance", "X");
    ::titlin("Title", 4);
    ::graf(0, 10, 0, 2, 0, 5, 0, 1);
    ::title();
    ::endgrf();
    G_PLAKOR* g = plk::qqgglb();
    tick_ = std::abs(g->ntic2);
    gap_ = std::abs(g->nnumx[0]);
    h_ = g->nhchar;
    xres_ = g->nxres;
    ::plkfin();
    const Run png = run("rsvg-convert -b white -w " + std::to_string(xres_ + 1) + " -o page.png plakor.svg");
    ASSERT_EQ(png.status, 0) << png.output << "(Debian package librsvg2-bin)";
    std::string why;
    ASSERT_TRUE(plk::test::read_png("page.png", &image_, &why)) << why;
    scale_ = static_cast<double>(image_.width) / (xres_ + 1);
  }
  Ink ink(int x1, int y1, int x2, int y2) const {
    Ink k;
    for (int y = static_cast<int>(y1 * scale_); y <= static_cast<int>(y2 * scale_); ++y)
      for (int x = static_cast<int>(x1 * scale_); x <= static_cast<int>(x2 * scale_); ++x) {
        if (x < 0 || y < 0 || x >= image_.width || y >= image_.height || image_.at(x, y) > 128) continue;
        ++k.count;
        k.cx += x;
        k.cy += y;
      }
    if (k.count) k.cx /= k.count * scale_, k.cy /= k.count * scale_;
    return k;
  }

  GrayImage image_;
  double scale_ = 1;
  int tick_ = 0, gap_ = 0, h_ = 0, xres_ = 0;
};

TEST_F(RenderedAxes, LabelsStandAtTheirTicks) {
  plot();
  if (HasFatalFailure()) return;
  const int nxa = 600, nya = 1500, nxl = 1500, nyl = 1000;
  // X labels 0, 2, ... 10 below the axis: between the tick's end plus the label distance and a
  // character height further down, centred on the tick.
  const int top = nya + tick_ + gap_, bottom = top + h_;
  for (int v = 0; v <= 10; v += 2) {
    const double x = nxa + v * (nxl - 1) / 10.0;
    const Ink k = ink(static_cast<int>(x) - 60, top - 2, static_cast<int>(x) + 60, bottom + 2);
    EXPECT_GT(k.count, 20) << "no label " << v;
    EXPECT_NEAR(k.cx, x, h_ / 3.0) << "label " << v;
    EXPECT_NEAR(k.cy, (top + bottom) / 2.0, h_ / 3.0) << "label " << v;
    if (v < 10) {  // between two labels the band is empty
      const double mid = x + (nxl - 1) / 10.0;
      EXPECT_EQ(ink(static_cast<int>(mid) - 20, top, static_cast<int>(mid) + 20, bottom).count, 0) << "after " << v;
    }
  }
  // Y labels 0 .. 5 left of the axis, right-aligned at the label distance from the tick ends,
  // centred vertically on the tick.
  const int right = nxa - tick_ - gap_;
  for (int v = 0; v <= 5; ++v) {
    const double y = nya - v * (nyl - 1) / 5.0;
    const Ink k = ink(right - 3 * h_, static_cast<int>(y) - h_, right + 2, static_cast<int>(y) + h_);
    EXPECT_GT(k.count, 20) << "no label " << v;
    EXPECT_NEAR(k.cy, y, h_ / 3.0) << "label " << v;
    EXPECT_LT(k.cx, right) << "label " << v;
    EXPECT_GT(k.cx, right - 2 * h_) << "label " << v;
  }
  // The name below the labels, centred on the axis; the title above the system, centred.
  const Ink name = ink(nxa, bottom + 4, nxa + nxl, bottom + 200);
  EXPECT_GT(name.count, 50);
  EXPECT_NEAR(name.cx, nxa + nxl / 2.0, 40);
  const Ink title = ink(nxa, nya - nyl - 300, nxa + nxl, nya - nyl - tick_ - 2);
  EXPECT_GT(title.count, 50);
  EXPECT_NEAR(title.cx, nxa + nxl / 2.0, 40);
}

}  // namespace
