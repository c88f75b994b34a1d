// The geometry of the shielded regions: where a segment crosses the border of a region (the
// cut points) and whether a point lies inside one, for rectangles, rotated rectangles, circles,
// ellipses, sectors and polygons.
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "core/numeric.hpp"
#include "pen/clip.hpp"
#include "pen/shield_regions.hpp"

namespace plk::shield_detail {

namespace {

// One turn in radians, for moving an atan2 angle, which comes back between -pi and pi, into the
// angle range of a sector.
constexpr double kTwoPi = 6.2831853;

// The segment clipped against a box as the clip window is clipped: 1 wholly inside, 0 otherwise;
// the moved ends are cut points.
int box_cuts(double x0, double y0, double x1, double y1, double xmin, double ymin, double xmax, double ymax, double* cx,
             double* cy, int* count) {
  bool ms = false, me = false;
  *count = 0;
  // A segment that misses the box returns 0 just as a crossing one does; only the count tells them
  // apart. With a box from 0 to 10 on both axes, a segment from (-5, 5) to (5, 5) has its start
  // moved to (0, 5), which becomes the single cut point.
  if (!clip_segment(&x0, &y0, &x1, &y1, xmin, ymin, xmax, ymax, false, &ms, &me)) return 0;
  if (!ms && !me) return 1;
  if (ms) {
    cx[*count] = x0;
    cy[*count] = y0;
    ++*count;
  }
  if (me) {
    cx[*count] = x1;
    cy[*count] = y1;
    ++*count;
  }
  return 0;
}

// Turns a point about the origin by the angle with sine s and cosine c; the same call with -s
// turns it back.
inline void rotate(double* x, double* y, double s, double c) {
  const double u = *x, v = *y;
  *x = c * u - s * v;
  *y = s * u + c * v;
}

// Works in real precision for qqcut2. x and y are set only when a cut is found, so callers must
// test the result first.
inline bool line_cut(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy, double* x,
                     double* y) {
  real x1[2] = {static_cast<real>(ax), static_cast<real>(bx)}, y1[2] = {static_cast<real>(ay), static_cast<real>(by)};
  real x2[2] = {static_cast<real>(cx), static_cast<real>(dx)}, y2[2] = {static_cast<real>(cy), static_cast<real>(dy)};
  real xs, ys;
  if (qqcut2(x1, y1, x2, y2, &xs, &ys) == 0) return false;
  *x = xs;
  *y = ys;
  return true;
}

}  // namespace

// False means that no box is known, as for a polygon, and callers must then treat the region as
// possibly near.
bool region_box(const short* rec, double* lx, double* ly, double* hx, double* hy) {
  const short* w = rec + 2;
  switch (rec[0] / 100) {
    case kShieldRect:
      *lx = w[0], *ly = w[1], *hx = w[2], *hy = w[3];
      return true;
    case kShieldRotRect: {
      // The rectangle turns about its first corner, so its diagonal is the radius that holds it at
      // any angle: corners (100, 100) and (130, 140) give r = 50 and a box from 50 to 150 on both
      // axes.
      const double r = std::hypot(static_cast<double>(w[2]) - w[0], static_cast<double>(w[3]) - w[1]);
      *lx = w[0] - r, *ly = w[1] - r, *hx = w[0] + r, *hy = w[1] + r;
      return true;
    }
    case kShieldCircle:
    case kShieldSector: {
      const int r = std::abs(w[2]);
      *lx = w[0] - r, *ly = w[1] - r, *hx = w[0] + r, *hy = w[1] + r;
      return true;
    }
    case kShieldEllipse: {
      // The longer half axis covers the ellipse at every rotation.
      const double r = std::abs(w[2]) > std::abs(w[3]) ? std::abs(w[2]) : std::abs(w[3]);
      *lx = w[0] - r, *ly = w[1] - r, *hx = w[0] + r, *hy = w[1] + r;
      return true;
    }
    default:
      return false;
  }
}

bool near_region(const G_PLAKOR* g, int at, double x0, double y0, double x1, double y1) {
  double lx, ly, hx, hy;
  if (!region_box(g->iblank + at, &lx, &ly, &hx, &hy)) return true;
  // The bounds made in build_cache must stay outside this 0.01 margin, or the cache would drop
  // regions that count as near here.
  return !(x1 < lx - 0.01 || x0 > hx + 0.01 || y1 < ly - 0.01 || y0 > hy + 0.01);
}

// True means the whole segment is hidden, and qqbl01 then ends without looking at further regions.
// False promises nothing about the pieces: sectors and polygons never return true, and qqbl01
// tests the midpoint of each piece instead.
bool region_cuts(const G_PLAKOR* g, int at, double x0, double y0, double x1, double y1, Cuts* cuts) {
  const short* w = g->iblank + at + 2;
  const int type = g->iblank[at] / 100;
  double px[2], py[2];
  int k = 0;
  switch (type) {
    case kShieldRect: {
      if (box_cuts(x0, y0, x1, y1, w[0], w[1], w[2], w[3], px, py, &k)) return true;
      for (int i = 0; i < k; ++i) cuts->add(px[i], py[i]);
      return false;
    }
    case kShieldRotRect: {
      const double t = w[4] / 1000.0, s = std::sin(t), c = std::cos(t);
      // The segment is moved into the rectangle's own frame, where the sides are parallel to the
      // axes; the cut points are turned and shifted back below.
      double a = x0 - w[0], b = y0 - w[1], e = x1 - w[0], f = y1 - w[1];
      rotate(&a, &b, s, c);
      rotate(&e, &f, s, c);
      if (box_cuts(a, b, e, f, 0, 0, w[2] - w[0], w[3] - w[1], px, py, &k)) return true;
      for (int i = 0; i < k; ++i) {
        rotate(&px[i], &py[i], -s, c);
        cuts->add(px[i] + w[0], py[i] + w[1]);
      }
      return false;
    }
    case kShieldCircle:
    case kShieldEllipse: {
      const bool ellipse = type == kShieldEllipse;
      const double ra = w[2], rb = ellipse ? w[3] : w[2];
      const double t = ellipse ? w[4] / 1000.0 : 0, s = std::sin(t), c = std::cos(t);
      double a = x0 - w[0], b = y0 - w[1], e = x1 - w[0], f = y1 - w[1];
      if (ellipse) {
        rotate(&a, &b, s, c);
        rotate(&e, &f, s, c);
      }
      // Keeps zero radii out of the divisions below; such a region yields no cuts.
      if (!(ra > 0) || !(rb > 0)) return false;
      auto in = [&](double u, double v) { return u * u / (ra * ra) + v * v / (rb * rb) <= 1; };
      // An ellipse is convex, so two ends inside put the whole segment inside.
      if (in(a, b) && in(e, f)) return true;
      k = cutcrc(ra, rb, a, b, e, f, px, py);
      for (int i = 0; i < k; ++i) {
        if (ellipse) rotate(&px[i], &py[i], -s, c);
        cuts->add(px[i] + w[0], py[i] + w[1]);
      }
      return false;
    }
    case kShieldSector: {
      const double xc = w[0], yc = w[1], r = w[2], a0 = w[3] / 1000.0, a1 = w[4] / 1000.0;
      int ax, ay, bx, by;
      chkval(x0 - xc, y0 - yc, &ax, &ay, -r, -r, r, r);
      chkval(x1 - xc, y1 - yc, &bx, &by, -r, -r, r, r);
      // Both ends lie beyond the same side of the circle's box, so the segment cannot reach the
      // sector.
      if ((ax == bx && ax != 2) || (ay == by && ay != 2)) return false;
      for (const double alpha : {a0, a1}) {
        double x, y;
        // The straight edges run from the centre; the sine is subtracted because y grows downwards
        // while angles grow anticlockwise.
        if (line_cut(x0, y0, x1, y1, xc, yc, xc + r * std::cos(alpha), yc - r * std::sin(alpha), &x, &y))
          cuts->add(x, y);
      }
      k = cutcrc(r, r, x0 - xc, y0 - yc, x1 - xc, y1 - yc, px, py);
      for (int i = 0; i < k; ++i) {
        double beta = std::atan2(-py[i], px[i]);
        // With a range of 3.0 to 4.0, an arc point at -2.5 is raised by one turn to about 3.78 and
        // kept.
        for (int j = 0; j < 4 && beta < a0; ++j) beta += kTwoPi;
        if (beta >= a0 && beta <= a1) cuts->add(px[i] + xc, py[i] + yc);
      }
      return false;
    }
    case kShieldPolygon: {
      const int n = w[0];
      const short* v = w + 1;
      for (int i = 0; i < n && !cuts->full; ++i) {
        const int j = i == 0 ? n - 1 : i - 1;  // the closing edge first
        double x, y;
        if (line_cut(x0, y0, x1, y1, v[2 * j], v[2 * j + 1], v[2 * i], v[2 * i + 1], &x, &y)) cuts->add(x, y);
      }
      return false;
    }
    default:
      return false;
  }
}

// Borders count as inside for the shapes other than polygons, which use an even-odd crossing
// count.
bool inside_region(const G_PLAKOR* g, int at, double x, double y) {
  const short* w = g->iblank + at + 2;
  switch (g->iblank[at] / 100) {
    case kShieldRect:
      return x >= w[0] && x <= w[2] && y >= w[1] && y <= w[3];
    case kShieldRotRect: {
      const double t = w[4] / 1000.0;
      double u = x - w[0], v = y - w[1];
      rotate(&u, &v, std::sin(t), std::cos(t));
      return u >= 0 && u <= w[2] - w[0] && v >= 0 && v <= w[3] - w[1];
    }
    case kShieldCircle: {
      const double dx = x - w[0], dy = y - w[1];
      return dx * dx + dy * dy <= static_cast<double>(w[2]) * w[2];
    }
    case kShieldEllipse: {
      if (w[2] == 0 || w[3] == 0) return false;
      const double t = w[4] / 1000.0;
      double u = x - w[0], v = y - w[1];
      rotate(&u, &v, std::sin(t), std::cos(t));
      return u * u / (static_cast<double>(w[2]) * w[2]) + v * v / (static_cast<double>(w[3]) * w[3]) <= 1;
    }
    case kShieldSector: {
      const double dx = x - w[0], dy = y - w[1];
      if (dx * dx + dy * dy > static_cast<double>(w[2]) * w[2]) return false;
      // The centre has no direction to compare with the angle range, so it counts as inside.
      if (std::fabs(dx) < 0.00001 && std::fabs(dy) < 0.00001) return true;
      const double a0 = w[3] / 1000.0, a1 = w[4] / 1000.0;
      double beta = std::atan2(-dy, dx);
      if (beta < a0) {
        for (int j = 0; j < 4 && beta < a0; ++j) beta += kTwoPi;
      } else {
        // With a range of -4.0 to -3.0, an angle of 3.0 drops by one turn to about -3.28 and is
        // found inside.
        for (int j = 0; j < 4 && beta > a1; ++j) beta -= kTwoPi;
      }
      return beta >= a0 && beta <= a1;
    }
    case kShieldPolygon: {
      const int n = w[0];
      const short* v = w + 1;
      double ty = y;
      // Vertices have whole coordinates, so a test line at a whole y could pass through one and
      // count both its edges. Moving it by 0.1 avoids that: 50.004 becomes 49.904.
      if (std::fabs(ty - std::round(ty)) < 0.01) ty -= 0.1;
      bool in = false;
      for (int i = 0, j = n - 1; i < n; j = i++) {
        const double ya = v[2 * j + 1], yb = v[2 * i + 1];
        // A level edge cannot change the count, and skipping it keeps the division below away from
        // zero.
        if (std::fabs(ya - yb) <= 0.001) continue;
        if (ty < std::fmin(ya, yb) || ty > std::fmax(ya, yb)) continue;
        const double xa = v[2 * j], xb = v[2 * i];
        // Each edge met at or left of x flips the result, so an odd number of crossings means
        // inside. The edge from (0, 0) to (10, 10) is met at 4.9 when ty is 4.9, and flips it for
        // x = 5.
        if (xa + (ty - ya) * (xb - xa) / (yb - ya) <= x) in = !in;
      }
      return in;
    }
    default:
      return false;
  }
}

}  // namespace plk::shield_detail
