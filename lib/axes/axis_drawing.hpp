// One axis of a two-dimensional system: the axis line, ticks, labels and name, and the space they
// take beside the axis (for centring). Axis 1 runs to the right from (x, y), axis 2 upward; side
// flag 0 puts labels and name below an X axis or right of a Y axis, 1 above or left.
#pragma once
#include "core/gate.hpp"
#include "dispatch/dispatch.hpp"

namespace plk {

// Colour of one part of an axis (0 line, 1 ticks, 2 labels, 3 name) around a drawing step.
class PartColour {
 public:
  PartColour(G_PLAKOR* g, int axis, int part) : g_(g), old_(g->ncolr) {
    const int c = (axis == 1 ? g->ixclr : g->iyclr)[part];
    if (c != -1) {
      qqsclr(g, c);
      set_ = true;
    }
  }
  ~PartColour() {
    if (set_) qqsclr(g_, old_);
  }

 private:
  G_PLAKOR* g_;
  int old_;
  bool set_ = false;
};

// The text settings that labels of a type are built and measured under: control characters for
// powers of ten, map degree marks and exponent labels, the "{D}" alphabet of XEXP labels, and the
// "!" shift character of German and Spanish month and weekday names. Restored on destruction.
class LabelTextMode {
 public:
  LabelTextMode(G_PLAKOR* g, int axis, int log);
  ~LabelTextMode();
  LabelTextMode(const LabelTextMode&) = delete;
  LabelTextMode& operator=(const LabelTextMode&) = delete;

 private:
  G_PLAKOR* g_;
  int nmix_, itexop_, imixbt_, nalfbt_, ialfbt_, ialfb2_, ieusft_;
  int igsft_[8];
};

// The side flag of one axis while its parts are drawn: for side 1 (labels and name above an X
// axis, left of a Y axis) the label and name distances of axis index i turn to that side, and the
// tick lengths take the side and the axis's tick position (settic). The destructor gives the
// distances back and the tick lengths their positive sign. Every axis drawer (daxis, daxmap,
// addlab, the 3-D axes) opens one before its line, ticks, labels and name.
class AxisSide {
 public:
  AxisSide(G_PLAKOR* g, int i, int side);
  ~AxisSide();
  AxisSide(const AxisSide&) = delete;
  AxisSide& operator=(const AxisSide&) = delete;
  // The tick position of the axis (nrvx: 0 label side, 1 reversed, 2 centred).
  int tick_position() const { return tick_position_; }

 private:
  G_PLAKOR* g_;
  int i_, nnum_, nnam_, tick_position_;
};

// The axis line in its part colour, from (x, y) to the right (axis 1) or upward (axis 2).
void axis_line(G_PLAKOR* g, int x, int y, int len, int axis);

// Ticks and labels per axis beyond which a scaling is absurd (a step far below a plot unit); the
// loops stop there instead of running for ever.
constexpr long long kMaxMarks = 100000;
// trunc of a count of ticks or labels, held within -kMaxMarks .. kMaxMarks; NaN is 0.
long long count_of(double v);
// The label step that an axis of len plot units can show: with nticks ticks per step (at least
// one), no more ticks than plot units along the axis from a to e. A finer step is thinned to a
// multiple of it (1, 2 or 5 times a power of ten, the whole span at most) whose labels stand
// kLabelSpacing plot units apart or more.
constexpr double kLabelSpacing = 100;
real shown_step(real a, real e, real stp, int nticks, double len);
// shown_step for axis index i (0..2) with its ticks per step, and a warning (2, the step and the
// one shown) when it thins. Date labels by months keep their step: they stand a month apart.
real checked_step(G_PLAKOR* g, real a, real e, real stp, double len, int i);
// Whether the first label lies outside the scaling a..e (warning 12 of erraxs). The marks it puts
// beyond the axis ends are then left out silently: a first label far off the axis would put
// every mark off the page.
bool first_label_off(real a, real e, real orig);
// Whether the value v of a mark lies within the scaling a..e, allowing a ten-thousandth of the
// step d as the mark counts do.
bool on_axis(real a, real e, real v, real d);

// The signed major tick length toward the labels of axis index 0..2: all of it for ticks on the
// label side, half for centred ticks, nothing for reversed ticks or none.
int tick_offset(const G_PLAKOR* g, int i);

void daxis(G_PLAKOR* g, real a, real e, real orig, real stp, int len, const char* name, int side, int x, int y,
           int log, int axis);
// Ticks: nticks per label step (nothing below 1), signed minor and major lengths.
void markx(G_PLAKOR* g, real a, real e, real orig, real stp, int len, int minor, int major, int nticks, int x, int y,
           int log, int tick_position, int axis);
// Labels; returns their extent across the axis.
int labelx(G_PLAKOR* g, real a, real e, real orig, real stp, int len, int side, int x, int y, int log, int axis);
void namex(G_PLAKOR* g, const char* name, int len, int side, int x, int y, int extent, int axis);
// Space beside side 0 (bottom), 1 (right), 2 (top), 3 (left) of the current system.
int jqqdist(G_PLAKOR* g, int side);
// Length of a label text of axis 1..3, measured under the text settings its labels are drawn with.
int label_length(G_PLAKOR* g, const char* text, int axis, int log);
// Length of the longest label of the scaling (end, first label, step) on axis 1..3.
int maxnuy(G_PLAKOR* g, real e, real orig, real stp, int axis);
// A length in user units as plot units in polar and Smith systems (0 in others).
int jqqglen(G_PLAKOR* g, real value);
// A line drawn alternately forwards and backwards (a plotter pen travels back and forth).
void rvline(G_PLAKOR* g, int x1, int y1, int x2, int y2);

// Month-based date labels: the number of label steps of mode 1..7 (1, 3, 6, 12, 2, 24, 48
// months) between two day numbers, and the day number of the i-th label from first.
int jqqnlb(G_PLAKOR* g, real day1, real day2, int mode);
real qqxlab(G_PLAKOR* g, real first, real limit, real* days, int i, int mode);

}  // namespace plk
