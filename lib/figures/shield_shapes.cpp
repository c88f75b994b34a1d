// Shielded regions of round and polygonal shape: circles, ellipses, pie sectors and polygons in
// plot units, stored with the origin added and y flipped (absolute page positions), each drawn
// with a frame of the current frame thickness when the program defines it.
#include <cmath>
#include <cstdlib>

#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "pen/ellipse.hpp"
#include "figures/shield_outline.hpp"
#include "generated/bodies/lines.hpp"
#include "pen/clip.hpp"
#include "pen/pen_path.hpp"
#include "pen/shield.hpp"

namespace plk {

namespace {

// The frame of a new region: offsets k = 0, 1, ... (inward for a negative thickness), drawn
// solid as an outline only, without the user transformation and the 3-D plane projection.
template <class Draw>
void frame_outline(G_PLAKOR* g, Draw draw) {
  // Leaving here is harmless to the callers, which still store their region without a frame.
  if (g->nfra == 0 || g->iblopt != 0) return;
  qqbl09(g, 1);
  const int lin = g->ilinsh, typ = g->itypsh;
  g->ilinsh = 1;
  g->itypsh = 0;
  // At most 1000 passes are drawn: nfra 3 gives offsets 0, 1, 2 and nfra -3 gives 0, -1, -2.
  const int n = std::abs(g->nfra) > 1000 ? 1000 : std::abs(g->nfra);
  for (int i = 0; i < n; ++i) draw(g->nfra > 0 ? i : -i);
  // The path is stroked before the saved settings and the qqbl09 bracket are undone, so the frame
  // is still drawn under its own settings.
  qqstrk(g);
  g->ilinsh = lin;
  g->itypsh = typ;
  qqbl09(g, 2);
}

// Both helpers only add the origin; y must already have been through jqqyvl.
real absolute_x(const G_PLAKOR* g, int x) { return static_cast<real>(static_cast<double>(x) + g->nx0); }
real absolute_y(const G_PLAKOR* g, int y) { return static_cast<real>(static_cast<double>(y) + g->ny0); }

}  // namespace

int qqcut1(double x1, double y1, double x2, double y2, double a1, double a2, double* x, double* y) {
  if (std::fabs(a1 - a2) < 0.001) return 0;
  const double c1 = std::cos(a1), c2 = std::cos(a2);
  // A nearly vertical line has no usable slope, so its x is taken from its own point and only the
  // other line's slope is used. Two such lines count as parallel.
  const bool v1 = std::fabs(c1) <= 0.001, v2 = std::fabs(c2) <= 0.001;
  if (v1 && v2) return 0;
  // Slopes -tan a: the page's y runs downward.
  const double t1 = v1 ? 0 : -std::tan(a1), t2 = v2 ? 0 : -std::tan(a2);
  // Example: a line through (0, 0) at 45 degrees has t1 = -1 and meets the vertical through (10,
  // 5) at (10, -10), which is up the page.
  if (v2) {
    *x = x2;
    *y = y1 + t1 * (x2 - x1);
  } else if (v1) {
    *x = x1;
    *y = y2 + t2 * (x1 - x2);
  } else {
    if (t1 == t2) return 0;  // parallel
    *x = (y2 - y1 + t1 * x1 - t2 * x2) / (t1 - t2);
    *y = y1 + t1 * (*x - x1);
  }
  return std::isfinite(*x) && std::isfinite(*y) ? 1 : 0;
}

// Each corner moves to the cut of its two shifted edges. The first moved corner is kept in fx, fy
// to close the outline.
void qqbl08(G_PLAKOR* g, const real* x, const real* y, int n, double d) {
  if (n < 3) return;
  real fx = 0, fy = 0;
  for (int i = 0; i < n; ++i) {
    const int p = i == 0 ? n - 1 : i - 1, q = i == n - 1 ? 0 : i + 1;
    // The y differences are taken in reverse because y runs downward, so the angles are
    // counterclockwise on the page.
    const double a1 = std::atan2(static_cast<double>(y[p]) - y[i], static_cast<double>(x[i]) - x[p]);
    const double a2 = std::atan2(static_cast<double>(y[i]) - y[q], static_cast<double>(x[q]) - x[i]);
    // An edge running right (angle 0) with d 2 shifts by (0, -2), which is up the page and so to
    // its left.
    const real s1x = static_cast<real>(-d * std::sin(a1)), s1y = static_cast<real>(-d * std::cos(a1));
    const real s2x = static_cast<real>(-d * std::sin(a2)), s2y = static_cast<real>(-d * std::cos(a2));
    real vx = x[i] + s1x, vy = y[i] + s1y;  // the moved end of the incoming edge
    const double turn = std::fabs(a1 - a2);
    // The outline doubles back on itself here; the shifted edges lie on opposite sides and have no
    // corner, so the point stays put.
    if (std::fabs(turn - g->xpi) < 0.001) {
      vx = x[i];
      vy = y[i];
    } else if (turn >= 0.001) {
      // Example: for (0, 0), (10, 0), (10, 10) and d 1 the shifted edges are y = -1 and x = 11, so
      // the middle corner becomes (11, -1). Without a usable cut the moved end of the incoming
      // edge stands.
      const real ex[2] = {x[p] + s1x, x[i] + s1x}, ey[2] = {y[p] + s1y, y[i] + s1y};
      const real fx2[2] = {x[i] + s2x, x[q] + s2x}, fy2[2] = {y[i] + s2y, y[q] + s2y};
      real sx, sy;
      if (qqcut2(ex, ey, fx2, fy2, &sx, &sy) != 0 && std::isfinite(sx) && std::isfinite(sy)) {
        vx = sx;
        vy = sy;
      }
    }
    if (i == 0) {
      fx = vx;
      fy = vy;
      qqmove(g, vx, vy);
    } else {
      qqdraw(g, vx, vy);
    }
  }
  qqdraw(g, fx, fy);
}

void shlcir(G_PLAKOR* g, int nx, int ny, int nr) {
  if (jqqval(g, nr, 1, 10000) != 0) return;
  // All four shapes keep this order: stroke the pending path, draw the frame, then store the
  // region with qqbl07.
  qqstrk(g);
  const int y = jqqyvl(g, ny);
  // elpsln gets the centre without the origin, while the stored values below have it added.
  frame_outline(g, [&](int k) { elpsln(g, nx, y, nr + k, nr + k, 0, 360, 0, 0, 0); });
  const real v[3] = {absolute_x(g, nx), absolute_y(g, y), static_cast<real>(nr)};
  qqbl07(g, kShieldCircle, v, nullptr, 3);
}

void shlell(G_PLAKOR* g, int nx, int ny, int na, int nb, real angle) {
  if (na < 1 || nb < 1) {
    warni1(g, 2, na < nb ? na : nb);
    return;
  }
  qqstrk(g);
  const int y = jqqyvl(g, ny);
  frame_outline(g, [&](int k) { elpsln(g, nx, y, na + k, nb + k, 0, 360, angle, 0, 0); });
  // The angle is stored in thousandths of a radian: 90 degrees becomes about 1570.8.
  const real v[5] = {absolute_x(g, nx), absolute_y(g, y), static_cast<real>(na), static_cast<real>(nb),
                     qqang2(qqang1(angle)) * 1000};
  qqbl07(g, kShieldEllipse, v, nullptr, 5);
}

void shlpie(G_PLAKOR* g, int nx, int ny, int nr, real alpha, real beta) {
  if (jqqval(g, nr, 1, 10000) != 0) return;
  // A span of a full turn has no straight sides, so it is stored as a circle.
  if (std::fabs(alpha - beta) >= 360 - g->eps) {
    shlcir(g, nx, ny, nr);
    return;
  }
  qqstrk(g);
  const int y = jqqyvl(g, ny);
  const double s = qqang2(qqang1(alpha));
  double e = qqang2(qqang1(beta));
  // The end must not lie before the start: 300 to 30 degrees gives s 5.24 and e 0.52, which
  // becomes 6.81.
  if (e < s) e += 2 * static_cast<double>(g->xpi);
  const double cx = absolute_x(g, nx), cy = absolute_y(g, y);
  frame_outline(g, [&](int k) {
    // w is the angle, in degrees, that an arc of length k spans at radius nr: k 2 at nr 100 gives
    // about 1.15. Widening the arc by it at both ends moves the straight sides outward by about k.
    const double w = k * 180.0 / (g->xpi * nr), wr = w * g->fpi;
    elpsln(g, nx, y, nr + k, nr + k, alpha - w, beta + w, 0, 0, 0);
    const double r = nr + k;
    const double p1x = cx + r * std::cos(s - wr), p1y = cy - r * std::sin(s - wr);
    const double p2x = cx + r * std::cos(e + wr), p2y = cy - r * std::sin(e + wr);
    double ax, ay;
    // The sides keep the directions s and e but start from the widened arc's ends, and their cut
    // is the moved apex. For 90 to 270 degrees both are vertical, so the midpoint of the ends is
    // used.
    if (qqcut1(p1x, p1y, p2x, p2y, s, e, &ax, &ay) == 0) {
      ax = (p1x + p2x) / 2;
      ay = (p1y + p2y) / 2;
    }
    // The pen is expected at the arc's end p2, so these two strokes run to the apex and back to
    // the arc's start.
    qqdraw(g, static_cast<real>(ax), static_cast<real>(ay));
    qqdraw(g, static_cast<real>(p1x), static_cast<real>(p1y));
  });
  const real v[5] = {static_cast<real>(cx), static_cast<real>(cy), static_cast<real>(nr), static_cast<real>(s * 1000),
                     static_cast<real>(e * 1000)};
  qqbl07(g, kShieldSector, v, nullptr, 5);
}

void shlpol(G_PLAKOR* g, const int* nxray, const int* nyray, int n) {
  if (jqqval(g, n, 3, 2000) != 0) return;
  if (!nxray || !nyray) {
    warnin(g, 2);
    return;
  }
  qqstrk(g);
  real* x = static_cast<real*>(std::malloc(2 * sizeof(real) * static_cast<std::size_t>(n)));
  if (!x) {
    warnin(g, 53);
    return;
  }
  real* y = x + n;
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const real px = absolute_x(g, nxray[i]), py = absolute_y(g, jqqyvl(g, nyray[i]));
    // Equal neighbours are dropped after conversion, since an edge of no length would give qqbl08
    // no direction.
    if (m > 0 && px == x[m - 1] && py == y[m - 1]) continue;
    x[m] = px;
    y[m] = py;
    ++m;
  }
  // The polygon is closed implicitly, so a last point that repeats the first goes too; a triangle
  // given with four points keeps three.
  if (m > 1 && x[m - 1] == x[0] && y[m - 1] == y[0]) --m;
  if (m < 3) {
    warni1(g, 30, m);
    std::free(x);
    return;
  }
  if (g->nfra != 0 && g->iblopt == 0) {
    // The plane projection stays on for this outline (the pen path projects the points).
    const int projected = g->igrfit;
    frame_outline(g, [&](int k) {
      // The projection is switched on for each pass, kept on until its path is stroked, and then
      // cleared again for the rest of the bracket.
      g->igrfit = projected;
      qqbl08(g, x, y, m, k);
      qqstrk(g);
      g->igrfit = 0;
    });
  }
  // The stored points are projected in place only after the frame is drawn; doing it earlier would
  // project the frame twice.
  if (g->igrfit == 1)
    for (int i = 0; i < m; ++i) qqprj3d(g, &x[i], &y[i]);
  qqbl07(g, kShieldPolygon, x, y, m);
  std::free(x);
}

}  // namespace plk
