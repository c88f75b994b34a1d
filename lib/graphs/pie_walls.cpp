// The three-dimensional look of pie charts: the segments' angles on the ellipse of the top face
// (each segment's share of the ellipse's area), their drawing order from the back to the front,
// and the visible parts of the wall below the rim and of the radial faces of a segment moved out.
#include <cmath>
#include <cstdlib>

#include "core/messages.hpp"
#include "generated/bodies/numeric.hpp"
#include "graphs/pie_parts.hpp"
#include "pen/areas.hpp"

namespace plk {

namespace {

constexpr int kMaxSteps = 900;
constexpr double kDegree = 3.14159265358979323846 / 180;

// The distance of the ellipse's rim from its centre in the direction t (radians).
double rim(double rx, double ry, double t) {
  const double c = std::cos(t), s = std::sin(t);
  return 1 / std::sqrt(c * c / (rx * rx) + s * s / (ry * ry));
}

// The radial face of a moved segment at the angle a (degrees).
void radial_face(G_PLAKOR* g, int x, int y, int rx, int ry, int h, double a) {
  const double t = a * kDegree, r = rim(rx, ry, t);
  const real px = static_cast<real>(x + r * std::cos(t)), py = static_cast<real>(y - r * std::sin(t));
  real fx[4] = {static_cast<real>(x), px, px, static_cast<real>(x)};
  real fy[4] = {static_cast<real>(y), py, static_cast<real>(py + h), static_cast<real>(y + h)};
  outline_and_fill(g, fx, fy, 4);
}

// The place of a segment from a to b (degrees, a <= b, b up to 720) in the drawing order. The
// viewer looks from the front (the direction 270) at the back (90); of two neighbours, the one
// on the front side of their common edge stands before the other's radial face there. So the
// segment across the back comes first, the one across the front last, and between them each
// segment by how far its end nearer the back lies from the back, whichever side it stands on.
double from_back(double a, double b) {
  auto across = [a, b](double t) { return (a <= t && t <= b) || (a <= t + 360 && t + 360 <= b); };
  if (across(90)) return 0;
  if (across(270)) return 360;
  // The angle between the direction t and the back, 0 .. 180 degrees.
  auto off_back = [](double t) { return std::fabs(std::remainder(t - 90, 360.0)); };
  const double da = off_back(a), db = off_back(b);
  return da < db ? da : db;
}

}  // namespace

void qqpie1(G_PLAKOR* g, int x, int y, int rx, int ry, int h, double a1, double a2) {
  if (rx < 1 || ry < 1) return;
  const double length = (a2 - a1) * kDegree * (rx > ry ? rx : ry);
  if (!(length > 0)) return;
  double q = g->xcirsp > 0 ? length / g->xcirsp : kMaxSteps;
  if (q > kMaxSteps) q = kMaxSteps;
  int steps = static_cast<int>(q);
  if (steps == 0) steps = static_cast<int>(length < kMaxSteps ? length : kMaxSteps);
  if (steps == 0) return;
  if (steps < 5) steps = 5;
  real px[2 * (kMaxSteps + 1) + 1], py[2 * (kMaxSteps + 1) + 1];
  int m = 0;
  for (int i = 0; i <= steps; ++i) {
    const double t = (a1 + (a2 - a1) * i / steps) * kDegree, r = rim(rx, ry, t);
    px[m] = static_cast<real>(x + r * std::cos(t));
    py[m] = static_cast<real>(y - r * std::sin(t));
    ++m;
  }
  for (int i = steps; i >= 0; --i) {
    px[m] = px[i];
    py[m] = py[i] + static_cast<real>(h);
    ++m;
  }
  px[m] = px[0];
  py[m] = py[0];
  ++m;
  outline_and_fill(g, px, py, m);
}

void qqpie2(G_PLAKOR* g, int x, int y, int rx, int ry, int h, double a1, double a2) {
  if (rx < 1 || ry < 1) return;
  if ((a1 >= 0 && a1 <= 90) || (a1 >= 270 && a1 <= 360)) radial_face(g, x, y, rx, ry, h, a1);
  if (a2 >= 90 && a2 <= 270) radial_face(g, x, y, rx, ry, h, a2);
}

bool qqpie3(G_PLAKOR* g, const real* values, int n, double sum, int rx, int ry, double* start, double* end,
            int* order) {
  const double whole = 3.14159265358979323846 * rx * ry, half = whole / 2;
  double area = 0, previous = 0;
  for (int i = 0; i < n; ++i) {
    const double share = std::fabs(static_cast<double>(values[i])) / sum * whole;
    area += i == 0 ? share / 2 : share;
    const double t = 2 * area / (static_cast<double>(rx) * ry);
    double u = std::atan2(ry * std::sin(t), rx * std::cos(t)) / kDegree;
    if (u < 0) u += 360;
    if (area > half && u < 1e-9) u = 360;  // the end of the last segment
    if (i == 0) {
      start[0] = 360 - u;
      end[0] = 360 + u;
    } else {
      start[i] = previous;
      end[i] = u < previous ? u + 360 : u;
    }
    previous = i == 0 ? u : end[i];
    if (previous >= 360 && i > 0) previous -= 360;
  }
  real* keys = static_cast<real*>(std::malloc(2 * sizeof(real) * static_cast<std::size_t>(n)));
  if (!keys) {
    warnin(g, 53);
    return false;
  }
  real* index = keys + n;
  for (int i = 0; i < n; ++i) {
    keys[i] = static_cast<real>(from_back(start[i], end[i]));
    index[i] = static_cast<real>(i);
  }
  call::sortr2(g, keys, index, n, "a");
  for (int i = 0; i < n; ++i) order[i] = static_cast<int>(index[i]);
  std::free(keys);
  return true;
}

}  // namespace plk
