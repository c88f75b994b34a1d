// The view of graf3d against textbook cameras: for a table of eyes, foci, up angles, view angles,
// clipping distances and both projections, the plot coordinates (abs3pt) and the depths of the
// box corners and of random box points agree with the look-at, perspective and orthographic
// matrices built in numpy (tools/viewref/make_view_refs.py, committed as view_refs.inc).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "axes3d/view.hpp"
#include "support/gkspak_plot.hpp"

namespace {

#include "axes3d/view_refs.inc"

using plk::real;

class Projection : public plk::test::GkspakPlotTest {
 protected:
  // Opens the view of a reference case in a new plot, without drawing axes.
  void open_view(const ViewRefCase& c) {
    ::axspos(400, 1800);
    ::axslen(1600, 1400);
    ::nograf();
    ::axis3d(c.box[0], c.box[1], c.box[2]);
    if (c.eye_mode) ::view3d(c.eye[0], c.eye[1], c.eye[2], c.eye_mode);
    if (c.focus_mode) ::vfoc3d(c.focus[0], c.focus[1], c.focus[2], c.focus_mode);
    ::vup3d(c.up);
    if (c.angle > 0) ::vang3d(c.angle);
    ::vclp3d(c.front, c.back < 0 ? 0 : c.back);
    ::proj3d(c.ortho ? "ORTH" : "PERS");
    ::vscl3d(c.scale);
    const double* l = c.limits;
    ::graf3d(l[0], l[1], l[0], (l[1] - l[0]) / 4, l[2], l[3], l[2], (l[3] - l[2]) / 4, l[4], l[5], l[4],
             (l[5] - l[4]) / 4);
  }
};

TEST_F(Projection, AgreesWithTextbookCameras) {
  int index = 0;
  for (const ViewRefCase& c : kViewRefs) {
    SCOPED_TRACE("case " + std::to_string(index++));
    if (index > 1) ::plkini();
    open_view(c);
    ASSERT_EQ(g->nlev, 3);
    // 1e-5 of the size of the projected box.
    double lo = 1e30, hi = -1e30;
    for (int k = 0; k < 8; ++k) {
      lo = std::min({lo, c.points[k].px, c.points[k].py});
      hi = std::max({hi, c.points[k].px, c.points[k].py});
    }
    const double tol = 1e-5 * (hi - lo);
    for (const ViewRefPoint& p : c.points) {
      real px = 0, py = 0;
      ::abs3pt(p.x, p.y, p.z, &px, &py);
      EXPECT_NEAR(px, p.px, tol) << "point " << p.x << " " << p.y << " " << p.z;
      EXPECT_NEAR(py, p.py, tol) << "point " << p.x << " " << p.y << " " << p.z;
      const plk::Homogeneous h = plk::qqgsc3(g, p.x, p.y, p.z);
      EXPECT_GT(h.w, 0) << "the box lies in front of the eye";
      EXPECT_NEAR(h.z / h.w, p.depth, 1e-5) << "point " << p.x << " " << p.y << " " << p.z;
    }
    ::endgrf();
    ::plkfin();
  }
}

}  // namespace
