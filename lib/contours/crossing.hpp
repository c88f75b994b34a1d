// Where the level crosses a segment, linearly interpolated between its end values.
#pragma once
#include <cmath>

namespace plk::contours {

// The crossing on the segment from the high point 1 to the low point 2 of the drawn and filled
// contour lines: the high point itself when the values (or the high value and the level) differ
// by less than 1e-35.
inline void level_crossing(double lev, double x1, double y1, double z1, double x2, double y2,
                           double z2, double* x, double* y) {
  if (std::fabs(z1 - z2) < 1e-35 || std::fabs(z1 - lev) < 1e-35) {
    *x = x1;
    *y = y1;
    return;
  }
  const double t = (z1 - lev) / (z1 - z2);
  *x = x1 - t * (x1 - x2);
  *y = y1 - t * (y1 - y2);
}

// The same for the contour points returned to the caller: only equal values give the high point.
inline void point_crossing(double lev, double x1, double y1, double z1, double x2, double y2,
                           double z2, double* x, double* y) {
  const double t = std::fabs(z1 - z2) < 1e-35 ? 0.0 : (z1 - lev) / (z1 - z2);
  *x = x1 - t * (x1 - x2);
  *y = y1 - t * (y1 - y2);
}

}  // namespace plk::contours
