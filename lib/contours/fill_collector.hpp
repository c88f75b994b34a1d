// The fill mode of the contour tracer (the polygon method of the shaded contours): the points of
// each traced line are collected in plot coordinates, and a line that closes on itself is filled
// as one polygon. Lines that end at the border of the grid are not filled.
//
// At most kMaxPoints points are kept per line; a closed line with more is not filled and
// reported instead (painter.too_long()), never dropped silently.
//   p.to_plot(x, y, &px, &py)   user to plot coordinates
//   p.fill(px, py, n)           fills the polygon in the current colour (px, py may be changed)
//   p.too_long()                a closed line had more points than the buffer holds
#pragma once
#include <cmath>

#include "contours/crossing.hpp"
#include "core/gate.hpp"

namespace plk::contours {

template <class Painter>
class FillCollector {
 public:
  static constexpr int kMaxPoints = 25000;

  // xw and yw hold kMaxPoints plot coordinates each.
  FillCollector(Painter& p, real* xw, real* yw) : p_(p), xw_(xw), yw_(yw) {}

  void set_level(double lev) { lev_ = lev; }
  void begin_line() { close_line(); }
  void crossing(double x1, double y1, double z1, double x2, double y2, double z2) {
    double x, y;
    level_crossing(lev_, x1, y1, z1, x2, y2, z2, &x, &y);
    real px, py;
    p_.to_plot(x, y, &px, &py);
    lastx_ = px, lasty_ = py;
    if (n_ >= kMaxPoints) {
      overflow_ = true;
      return;
    }
    xw_[n_] = px, yw_[n_] = py;
    if (n_ > 0 && std::fabs(px - xw_[n_ - 1]) <= 0.5 && std::fabs(py - yw_[n_ - 1]) <= 0.5) return;
    ++n_;
  }
  void finish() { close_line(); }
  int points() const { return n_; }

 private:
  void close_line() {
    // Without an overflow, the last point kept decides whether the line is closed; with one, the
    // last point traced.
    const real ex = overflow_ ? lastx_ : xw_[n_ > 0 ? n_ - 1 : 0];
    const real ey = overflow_ ? lasty_ : yw_[n_ > 0 ? n_ - 1 : 0];
    if (n_ > 2 && std::fabs(xw_[0] - ex) < 1 && std::fabs(yw_[0] - ey) < 1) {
      if (overflow_)
        p_.too_long();
      else
        p_.fill(xw_, yw_, n_);
    }
    n_ = 0;
    overflow_ = false;
  }

  Painter& p_;
  real* xw_;
  real* yw_;
  double lev_ = 0;
  int n_ = 0;
  bool overflow_ = false;
  real lastx_ = 0, lasty_ = 0;
};

}  // namespace plk::contours
