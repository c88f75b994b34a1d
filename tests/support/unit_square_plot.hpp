// Plots inside a 2-D axis system whose scaling is set by hand (1000 plot units per user unit,
// the user square 0..1 at 500..1500 on the page, clipped to it): read back from GKSPAK, or
// written as EPS and rendered by Ghostscript for pixel probes, with boxes of given colours drawn
// beside the square to compare against.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "pen/areas.hpp"
#include "support/capture.hpp"
#include "support/gkspak_trace.hpp"
#include "support/plot_fixture.hpp"
#include "support/rgb_image.hpp"

namespace plk::test {

// The axis system of these tests: user (x, y) in 0..1 at plot (500 + 1000 x, 1500 - 1000 y).
inline void unit_square_axes(G_PLAKOR* g) {
  g->nlev = 2;
  g->xa = 0, g->ya = 0, g->xdelta = 1000, g->ydelta = 1000, g->xrel = 500, g->yrel = 1500;
  g->xe = 1, g->ye = 1, g->nxl = 1000, g->nyl = 1000, g->nxa = 500, g->nya = 1500;
  g->xmin = 0, g->xmax = 1, g->ymin = 0, g->ymax = 1;
  g->nclx = 500, g->ncly = 500, g->nclu = 1500, g->nclv = 1500;
}

class UnitSquarePlot : public PlotTest {
 protected:
  // A plot on GKSPAK with the axis system; the moves and draws in plot units, and what it printed.
  std::vector<TraceEvent> gks(const std::function<void(G_PLAKOR*)>& draw, std::string* printed = nullptr) {
    {
      CaptureStdout quiet;
      ::metafl("GKSP");
      ::plkini();
      G_PLAKOR* g = plk::qqgglb();
      unit_square_axes(g);
      draw(g);
      g->nlev = 1;
      ::plkfin();
      if (printed) *printed = quiet.text();
    }
    const GkspakTrace t = read_gkspak("plakor.met");
    EXPECT_TRUE(t.ok()) << t.error;
    std::vector<TraceEvent> out;
    for (const TraceEvent& e : t.in_plot_units(2969, 2099))
      if (e.kind == TraceEvent::kMove || e.kind == TraceEvent::kDraw) out.push_back(e);
    std::remove("plakor.met");
    return out;
  }

  // A plot on EPS with the axis system, rendered to 1/4 pixel per plot unit. The probe boxes of
  // `colours` are drawn after `draw`, one 100 x 100 box each at x 1700.., y 200 + 150 k.
  RgbImage eps(const std::function<void(G_PLAKOR*)>& draw, std::vector<int>* colours) {
    {
      CaptureStdout quiet;
      ::metafl("EPS");
      ::pagmod("NONE");  // the page as drawn, not turned
      ::plkini();
      G_PLAKOR* g = plk::qqgglb();
      unit_square_axes(g);
      draw(g);
      if (colours)
        for (std::size_t k = 0; k < colours->size(); ++k)
          plk::dbox(g, 1700, static_cast<real>(200 + 150 * k), 1800, static_cast<real>(300 + 150 * k), (*colours)[k]);
      g->nlev = 1;
      ::plkfin();
    }
    RgbImage img;
    std::string why;
    EXPECT_TRUE(render_eps("plakor.eps", 2969, 2099, 742, &img, &why)) << why;
    // The probe boxes must show, each in its own colour, or comparisons with them prove nothing.
    if (colours && img.width > 0)
      for (std::size_t k = 0; k < colours->size(); ++k)
        for (std::size_t q = k + 1; q < colours->size(); ++q)
          if ((*colours)[k] != (*colours)[q]) {
            EXPECT_FALSE(near(probe(img, static_cast<int>(k)), probe(img, static_cast<int>(q))))
                << "probe boxes " << k << " and " << q << " look alike";
          }
    std::remove("plakor.eps");
    return img;
  }
  // The colour of probe box k.
  static Rgb probe(const RgbImage& img, int k) { return img.at_plot(1750, 250 + 150 * k); }
  // The pixel at user point (x, y).
  static Rgb at_user(const RgbImage& img, double x, double y) {
    return img.at_plot(500 + 1000 * x, 1500 - 1000 * y);
  }
};

inline std::string rgb_text(const plk::test::Rgb& c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

}  // namespace plk::test
