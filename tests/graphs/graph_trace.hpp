// What the tests of bars, error bars and pies read from a GKSPAK trace: the drawn segments after
// a marking colour, whether a segment of given ends is among them, and the box around the strokes
// drawn in one colour (a label).
#pragma once
#include <cmath>
#include <vector>

#include "support/gkspak_plot.hpp"
#include "support/trace_segments.hpp"

namespace plk::test {

class GraphTest : public GkspakPlotTest {
 protected:
  // An axis system of 2000 x 1000 plot units over 0..10 x 0..10 with its lower left corner at
  // (500, 1500): x scale 200, y scale 100.
  void axes(const char* xscale = "LIN", const char* yscale = "LIN") {
    ::axspos(500, 1500);
    ::axslen(2000, 1000);
    ::axsscl(xscale, "X");
    ::axsscl(yscale, "Y");
    if (yscale[0] == 'L' && yscale[1] == 'O')
      ::graf(0, 10, 0, 1, -1, 2, -1, 1);
    else
      ::graf(0, 10, 0, 1, 0, 10, 0, 1);
  }
  // The graph's events start after the colour 77 that mark() sets (the axis system comes before).
  void mark() { ::setclr(77); }
  std::vector<TraceEvent> graph_events() {
    std::vector<TraceEvent> out;
    bool on = false;
    for (const TraceEvent& e : end_plot()) {
      if (e.kind == TraceEvent::kColour && e.colour == 77) on = true;
      if (on) out.push_back(e);
    }
    return out;
  }
  static std::vector<TraceEvent> pen(const std::vector<TraceEvent>& ev) {
    std::vector<TraceEvent> out;
    for (const TraceEvent& e : ev)
      if (e.kind == TraceEvent::kMove || e.kind == TraceEvent::kDraw) out.push_back(e);
    return out;
  }
  static double page_x(real x, real y) {
    real a, b;
    ::pos2pt(x, y, &a, &b);
    return a;
  }
  static double page_y(real x, real y) {
    real a, b;
    ::pos2pt(x, y, &a, &b);
    return b;
  }
};

// Whether the segment (x1, y1)-(x2, y2) was drawn, in either direction, within tol; a drawn
// segment that covers it along the same line counts too (outlines may join collinear pieces).
inline bool drawn(const std::vector<Seg>& segs, double x1, double y1, double x2, double y2, double tol = 1.01) {
  auto on = [&](const Seg& s, double px, double py) {
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, l2 = dx * dx + dy * dy;
    if (l2 < 1e-9) return std::hypot(px - s.x1, py - s.y1) <= tol;
    double t = ((px - s.x1) * dx + (py - s.y1) * dy) / l2;
    if (t < 0) t = 0;
    if (t > 1) t = 1;
    return std::hypot(s.x1 + t * dx - px, s.y1 + t * dy - py) <= tol;
  };
  for (const Seg& s : segs)
    if (on(s, x1, y1) && on(s, x2, y2)) return true;
  return false;
}

// The box around the pen events drawn while colour c was current.
struct Box {
  double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
  bool empty() const { return x0 > x1; }
  double cx() const { return (x0 + x1) / 2; }
  double cy() const { return (y0 + y1) / 2; }
};
inline Box colour_box(const std::vector<TraceEvent>& ev, int c) {
  Box b;
  int current = -1;
  for (const TraceEvent& e : ev) {
    if (e.kind == TraceEvent::kColour) current = e.colour;
    if (current != c || (e.kind != TraceEvent::kMove && e.kind != TraceEvent::kDraw)) continue;
    b.x0 = std::fmin(b.x0, e.x), b.x1 = std::fmax(b.x1, e.x);
    b.y0 = std::fmin(b.y0, e.y), b.y1 = std::fmax(b.y1, e.y);
  }
  return b;
}

}  // namespace plk::test
