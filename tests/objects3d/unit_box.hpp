// A fixture for tests of 3-D objects: a plot on the virtual device whose 3-D box coordinates are
// its user coordinates (-1..1 on each axis, box lengths 2), with culling off, ended quietly when
// a test leaves it open.
#pragma once
#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/plot_fixture.hpp"

namespace plk::test {

// The 3-D box of the page tests, inside a plot: -1..1 on every axis (box coordinates equal user
// coordinates), seen from (-4, -5, 3) in an axis rectangle of 1400 plot units, culling off.
inline void page_box() {
  ::axspos(500, 1800);
  ::axslen(1400, 1400);
  ::view3d(-4, -5, 3, "ABS");
  ::graf3d(-1, 1, -1, 0.5, -1, 1, -1, 0.5, -1, 1, -1, 0.5);
  ::shdmod("OFF", "CULL");
}

class UnitBoxTest : public PlotTest {
 protected:
  G_PLAKOR* open_box() {
    ::metafl("VIRT");
    ::setfil("none");
    ::plkini();
    ::graf3d(-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1);
    G_PLAKOR* g = plk::qqgglb();
    g->ishcul = 0;
    return g;
  }
  void TearDown() override {
    if (G_PLAKOR* g = plk::qqgglb(); g && g->nlev > 0) {
      CaptureStdout quiet;
      ::plkfin();
    }
    PlotTest::TearDown();
  }
};

}  // namespace plk::test
