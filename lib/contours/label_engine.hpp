// The pen and label engine of contour lines: turns the points of one line after another into
// drawn lines and, with labels on, leaves gaps on straight stretches of the line and writes the
// label into each gap. It works on the fly and holds at most one label window (500 points).
//
// Distances are in plot units. A label of length L (text plus spacing) sits centred on a chord
// of the line that reaches (2 f1 + 1) L while the line inside stays within f2 times the chord;
// the line is interrupted exactly over L. The first label of a line comes after 100 plot units
// of path, the next ones about `distance` apart.
//
// The drawing goes to a pen (a template parameter, no indirect call per point):
//   pen.to_plot(x, y, &px, &py)   user to plot coordinates
//   pen.start(px, py)             a new pen path at a plot point
//   pen.draw(px, py)              the path continued to a plot point
//   pen.label(x, y, angle)        the label text with its start point at (x, y), angle in degrees
#pragma once
#include <cmath>

namespace plk::contours {

struct LabelSettings {
  bool labels;          // gaps on the lines
  bool text;            // labels written into the gaps (not for the extra passes of thick lines)
  bool perpendicular;   // labels across the line instead of along it
  double length;        // L: the label length, text plus spacing
  double spacing;       // the spacing alone
  double height;        // the character height
  double text_length;   // the length of the text itself (the extent of a perpendicular label)
  double distance;      // path length between two labels
  double max_turn;      // largest change of direction (degrees) at which a label may begin
  double f1, f2;        // window factors
  double eps;
};

template <class Pen>
class LabelEngine {
 public:
  static constexpr int kWindow = 500;

  // window: the label buffer of 2 * kWindow doubles (x, then y), needed when labels are on; it
  // belongs to the caller, who may hand it to the engines of several passes and lines.
  LabelEngine(Pen& pen, const LabelSettings& s, double* window) : pen_(pen), s_(s), buf_(window) {}
  LabelEngine(const LabelEngine&) = delete;
  LabelEngine& operator=(const LabelEngine&) = delete;

  void begin_line() { first_ = true; }

  // The next point of the current line, in user coordinates.
  void point(double ux, double uy) {
    double x, y;
    pen_.to_plot(ux, uy, &x, &y);
    if (first_) {
      first_ = false;
      start_line(x, y);
      return;
    }
    if (!s_.labels) {
      pen_.draw(x, y);
      return;
    }
    const double d = std::hypot(x - px_, y - py_);
    if (d < 0.5) return;
    const double dir = direction(x - px_, y - py_);
    if (!collecting_) {
      path_ += d;
      if (path_ < need_ || std::fabs(dir - pdir_) > s_.max_turn) {
        pen_.draw(x, y);
      } else {
        collecting_ = true;
        sx_ = px_, sy_ = py_;
        window_path_ = 0;
        need_ = s_.distance;
      }
    }
    pdir_ = dir;
    px_ = x, py_ = y;
    if (collecting_) collect(x, y, d);
  }

  // The end of the last line.
  void finish() { flush_buffer(); }

 private:
  // The direction of a segment in degrees, -90..90 (the two senses of a line are alike).
  double direction(double dx, double dy) const {
    return std::fabs(dx) <= s_.eps ? 90.0 : -std::atan(dy / dx) * (180.0 / 3.14159265358979323846);
  }

  void flush_buffer() {
    for (int k = 0; k < nbuf_; ++k) pen_.draw(buf_[k], buf_[kWindow + k]);
    nbuf_ = 0;
  }

  void start_line(double x, double y) {
    if (s_.labels) {
      flush_buffer();
      path_ = 0;
      collecting_ = false;
      need_ = 100;
    }
    px_ = x, py_ = y;
    pen_.start(x, y);
  }

  void collect(double x, double y, double d) {
    const double c = std::hypot(x - sx_, y - sy_);
    const int slot = nbuf_ < kWindow ? nbuf_++ : kWindow - 1;
    buf_[slot] = x, buf_[kWindow + slot] = y;
    if (c < (2 * s_.f1 + 1) * s_.length) {
      window_path_ += d;
      if (window_path_ > s_.f2 * c) {  // too curved here: the window starts again at this point
        flush_buffer();
        sx_ = x, sy_ = y;
        window_path_ = 0;
      }
      return;
    }
    if (nbuf_ == 1) {
      flush_buffer();
      sx_ = x, sy_ = y;
      return;
    }
    place_label();
  }

  void place_label() {
    const double L = s_.length;
    const double r1 = s_.f1 * L, r2 = (s_.f1 + 1) * L;
    double gx = sx_, gy = sy_;
    int e = nbuf_ - 1;
    for (int k = 0; k < nbuf_; ++k) {
      const double bx = buf_[k], by = buf_[kWindow + k];
      const double r = std::hypot(bx - sx_, by - sy_);
      if (r < r1) {
        pen_.draw(bx, by);
        gx = bx, gy = by;
      } else if (r >= r2) {
        e = k;
        break;
      }
    }
    const double ex = buf_[e], ey = buf_[kWindow + e];
    const double dx = ex - gx, dy = ey - gy;
    const double chord = std::hypot(dx, dy);
    if (chord > 0) {
      const double ux = dx / chord, uy = dy / chord;
      const double before = (chord - L) / 2;
      pen_.draw(gx + ux * before, gy + uy * before);
      if (s_.text) write_label(gx, gy, ex, ey, chord);
      pen_.start(gx + ux * (before + L), gy + uy * (before + L));
    }
    for (int k = e; k < nbuf_; ++k) pen_.draw(buf_[k], buf_[kWindow + k]);
    nbuf_ = 0;
    collecting_ = false;
    path_ = 0;
  }

  // The label text in the gap of the chord from G to E.
  void write_label(double gx, double gy, double ex, double ey, double chord) {
    const double dx = ex - gx, dy = ey - gy, eps = s_.eps;
    const double a = direction(dx, dy);
    double angle = a;
    if (s_.perpendicular) angle = std::fabs(dy) < eps ? 90 : (a < 0 ? a + 90 : a - 90);
    const double w = s_.perpendicular ? s_.text_length : s_.height;
    const double h2 = (chord - s_.length + s_.spacing) / 2;
    const double ar = std::fabs(dx) <= eps ? 3.14159265358979323846 / 2 : -std::atan(dy / dx);
    const double vx = std::cos(ar), vy = -std::sin(ar);
    const double nx = std::sin(ar), ny = std::cos(ar);
    double x, y;
    if (!s_.perpendicular) {
      if (std::fabs(dx) < eps) {
        x = gx - w / 2;
        y = dy >= 0 ? ey - h2 : gy - h2;
      } else {
        const double bx = dx > 0 ? gx : ex, by = dx > 0 ? gy : ey;
        x = bx + h2 * vx - (w / 2) * nx;
        y = by + h2 * vy - (w / 2) * ny;
      }
    } else if (std::fabs(dx) < eps) {
      x = gx - w / 2;
      y = dy >= 0 ? gy + h2 : ey + h2;
    } else if (std::fabs(dy) < eps) {
      x = dx >= 0 ? gx + h2 : ex + h2;
      y = gy + w / 2;
    } else {
      const bool right = dx > 0;
      const double bx = right ? gx : ex, by = right ? gy : ey;
      const bool flip = right ? dy < 0 : dy > 0;
      const double sh = flip ? s_.height : 0, t = flip ? 1 : -1;
      x = bx + (h2 + sh) * vx - t * (w / 2) * nx;
      y = by + (h2 + sh) * vy - t * (w / 2) * ny;
    }
    pen_.label(std::trunc(x), std::trunc(y), angle);
  }

  Pen& pen_;
  const LabelSettings s_;
  double* buf_;  // the label window: 500 x, then 500 y
  int nbuf_ = 0;
  bool first_ = true;
  bool collecting_ = false;
  double path_ = 0, need_ = 100, window_path_ = 0;
  double px_ = 0, py_ = 0, pdir_ = 0;  // the previous point and segment direction
  double sx_ = 0, sy_ = 0;             // the window start
};

}  // namespace plk::contours
