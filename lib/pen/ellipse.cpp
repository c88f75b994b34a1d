// The ellipse worker: the figure as a polygon of at most 1000 steps, outlined through the pen path
// and filled through the device layer.
#include "pen/ellipse.hpp"

#include <climits>
#include <cmath>

#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "dispatch/dispatch.hpp"
#include "pen/areas.hpp"
#include "pen/pen_path.hpp"
#include "windows/alpha_blending.hpp"

namespace plk {

namespace {

constexpr int kMaxSteps = 1000;
// The steps, the point at the end angle, a spare for the accumulated angle and the two closing
// points.
constexpr int kMaxPoints = kMaxSteps + 5;

}  // namespace

AlphaBlock::AlphaBlock(G_PLAKOR* g) : g_(g), on_(g->itprmd == 1 && g->nalpha != 255) {
  if (on_) qqalpha(g_, 1);
}

AlphaBlock::~AlphaBlock() {
  if (on_) qqalpha(g_, 2);
}

void elpsln(G_PLAKOR* g, int cx, int cy, int ra, int rb, double start, double end, double rotation, int keep_style,
            int close_centre) {
  if (jqqval(g, ra, 1, INT_MAX) != 0 || jqqval(g, rb, 1, INT_MAX) != 0) return;
  const double u = qqang2(static_cast<real>(start * g->fpi));
  double v = qqang2(static_cast<real>(end * g->fpi));
  if (!std::isfinite(u) || !std::isfinite(v)) return;
  if (v <= u) v += 6.283185;
  const double span = v - u;

  const int colour = g->ncolr;
  const int old_mrk = g->nmrk;
  if (keep_style == 0) g->nmrk = 1;

  const double rmax = ra > rb ? ra : rb;
  const double steps = g->xcirsp > 0 ? span * rmax / g->xcirsp : kMaxSteps;
  int n = steps >= kMaxSteps ? kMaxSteps : static_cast<int>(steps);
  if (n > 0) {
    if (n < 5) n = 5;
    const double d = span / n;
    real x[kMaxPoints], y[kMaxPoints];
    int m = 0;
    // A full turn (also of an ellipse) or a circular arc: the parameter angle. A partial arc of
    // an ellipse: the true polar angle, so that the arc ends at the angles given.
    const bool param = ra == rb || span > 6.28;
    const double a2 = 1.0 / (static_cast<double>(ra) * ra), b2 = 1.0 / (static_cast<double>(rb) * rb);
    auto add = [&](double t) {
      const double c = std::cos(t), s = std::sin(t);
      if (param) {
        x[m] = static_cast<real>(ra * c);
        y[m] = static_cast<real>(-rb * s);
      } else {
        const double r = std::sqrt(1.0 / (c * c * a2 + s * s * b2));
        x[m] = static_cast<real>(r * c);
        y[m] = static_cast<real>(-r * s);
      }
      ++m;
    };
    double t = u;
    for (; t <= v && m < kMaxPoints - 3; t += d) add(t);
    add(v);
    if (span < 6.28 && (close_centre == 1 || g->itypsh != 0)) {
      x[m] = 0;
      y[m] = 0;
      x[m + 1] = x[0];
      y[m + 1] = y[0];
      m += 2;
    }
    if (std::fabs(rotation) > 0.001) {
      const double w = rotation * g->fpi;
      trfro2(x, y, m, static_cast<real>(-std::sin(w)), static_cast<real>(std::cos(w)));
    }
    for (int i = 0; i < m; ++i) {
      x[i] += static_cast<real>(cx);
      y[i] += static_cast<real>(cy);
    }
    if (g->ilinsh == 1) {
      strtqq(g, x[0], y[0]);
      for (int i = 1; i < m; ++i) connqq(g, x[i], y[i]);
    }
    if (g->itypsh != 0) dareaf(g, x, y, m);
  }
  if (keep_style == 0) g->nmrk = old_mrk;
  if (g->ncolr != colour) qqsclr(g, colour);
}

}  // namespace plk
