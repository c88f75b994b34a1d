// An independent reader of GKSPAK metafiles for the tests: it turns a file into the trace of pen
// moves, draws, colours and the end code that a replaying driver would see, and reports every
// departure from the format (field width, line length, codes out of place) as an error.
#pragma once
#include <string>
#include <vector>

namespace plk::test {

struct TraceEvent {
  enum Kind { kMove, kDraw, kColour, kEnd };
  Kind kind;
  double x = 0, y = 0;  // normalised page coordinates (0..1, origin lower left, y upward)
  int colour = 0;       // the colour number of a kColour event
};

struct GkspakTrace {
  double width_cm = 0, height_cm = 0;  // the size line
  std::vector<TraceEvent> events;
  std::string error;  // empty for a well-formed file
  bool ok() const { return error.empty(); }

  // The events with coordinates in plot units: x = x' s, y = page_height - y' s, where s is the
  // larger page side in plot units (the inverse of the writer's scaling).
  std::vector<TraceEvent> in_plot_units(double larger_side, double page_height) const;
  // The moves and draws alone, in plot units of a page of these sides.
  std::vector<TraceEvent> pen_in_plot_units(double page_width, double page_height) const;
};

GkspakTrace parse_gkspak(const std::string& text);
GkspakTrace read_gkspak(const std::string& path);

// One line per event ("M x y", "D x y", "C n", "E"), coordinates with `decimals` decimals:
// a readable form for comparisons in test failure messages.
std::string describe(const std::vector<TraceEvent>& events, int decimals = 1);

}  // namespace plk::test
