// Wide lines of the memory image (width 4 and more): each segment a filled rectangle, the joins
// between segments (miter, round, bevel) and the caps of an open polyline (butt, round, square)
// filled polygons and circles, all through the scan-line fill of the shapes.
#include <cmath>

#include "raster/memory_image.hpp"

namespace plk {

namespace {

// A segment's rectangle: start - d, end - d, end + d, start + d (d across the segment).
struct Band {
  double x[4], y[4];
};

void fill(WindowLayer* wl, const double* x, const double* y, int n) {
  int overflow = 0;
  qqvpolfll(wl, x, y, n, &overflow);
}

void triangle(WindowLayer* wl, double ax, double ay, double bx, double by, double cx, double cy) {
  const double x[3] = {ax, bx, cx}, y[3] = {ay, by, cy};
  fill(wl, x, y, 3);
}

// The join at the point (px, py) between the band before it and the band after it.
void join(WindowLayer* wl, const Band& prev, const Band& next, double px, double py) {
  if (wl->ilinjoin == 2) {
    triangle(wl, prev.x[1], prev.y[1], next.x[0], next.y[0], px, py);
    triangle(wl, prev.x[2], prev.y[2], next.x[3], next.y[3], px, py);
  } else if (wl->ilinjoin == 0) {
    // Each side: the two edges met as infinite lines; no miter limit.
    const int sides[2][3] = {{0, 1, 0}, {3, 2, 3}};  // edge from, edge to, corner of the next band
    for (const auto& s : sides) {
      double mx, my;
      if (!qqvcutlin(prev.x[s[0]], prev.y[s[0]], prev.x[s[1]], prev.y[s[1]], next.x[s[0]], next.y[s[0]], next.x[s[1]],
                     next.y[s[1]], &mx, &my))
        continue;
      const double x[4] = {prev.x[s[1]], mx, next.x[s[2]], px}, y[4] = {prev.y[s[1]], my, next.y[s[2]], py};
      fill(wl, x, y, 4);
    }
  }
}

}  // namespace

int qqvcutlin(double xa, double ya, double xb, double yb, double xc, double yc, double xd, double yd, double* x,
              double* y) {
  const bool v1 = xa == xb, v2 = xc == xd;
  if (v1 && v2) return 0;
  const double s1 = v1 ? 0 : (yb - ya) / (xb - xa), s2 = v2 ? 0 : (yd - yc) / (xd - xc);
  const double u1 = ya - xa * s1, u2 = yc - xc * s2;
  if (!v1 && !v2) {
    if (std::fabs(s1 - s2) < 0.001) return 0;
    *x = (u1 - u2) / (s2 - s1);
    *y = (u1 * s2 - u2 * s1) / (s2 - s1);
    return 1;
  }
  if (v2) {
    *x = xc;
    *y = xc * s1 + u1;
    return 1;
  }
  *x = xa;
  *y = xa * s2 + u2;
  return 1;
}

void qqvdrwthk(WindowLayer* wl, const int* xs, const int* ys, int n) {
  if (n < 2) return;
  const double h = wl->nlnwpx / 2.0;
  const int r = static_cast<int>(h);
  const bool closed = xs[0] == xs[n - 1] && ys[0] == ys[n - 1];
  Band first{}, prev{};
  double a_first = 0, a_last = 0;
  for (int i = 1; i < n; ++i) {
    const double x0 = xs[i - 1], y0 = ys[i - 1], x1 = xs[i], y1 = ys[i];
    double a;
    if (xs[i - 1] == xs[i])
      a = ys[i] > ys[i - 1] ? -1.570796 : 1.570796;  // y grows downward on the image
    else
      a = std::atan2(y0 - y1, x1 - x0);
    if (i == 1) a_first = a;
    a_last = a;
    const double dx = std::sin(a) * h, dy = std::cos(a) * h;
    const Band band = {{x0 - dx, x1 - dx, x1 + dx, x0 + dx}, {y0 - dy, y1 - dy, y1 + dy, y0 + dy}};
    if (i >= 2) join(wl, prev, band, x0, y0);
    fill(wl, band.x, band.y, 4);
    if (wl->ilinjoin == 1 && i < n - 1) qqvcircf(wl, xs[i], ys[i], r, 0);
    prev = band;
    if (i == 1) first = band;
  }
  if (closed) {
    if (wl->ilinjoin == 1)
      qqvcircf(wl, xs[0], ys[0], r, 0);
    else
      join(wl, prev, first, xs[0], ys[0]);
    return;
  }
  if (wl->ilincap == 2) {
    double dx = std::sin(a_first) * h, dy = std::cos(a_first) * h;
    double ex = std::cos(a_first) * h, ey = std::sin(a_first) * h;
    const double x0 = xs[0], y0 = ys[0];
    const double sx[4] = {x0 - ex - dx, x0 - dx, x0 + dx, x0 - ex + dx};
    const double sy[4] = {y0 + ey - dy, y0 - dy, y0 + dy, y0 + ey + dy};
    fill(wl, sx, sy, 4);
    dx = std::sin(a_last) * h;
    dy = std::cos(a_last) * h;
    ex = std::cos(a_last) * h;
    ey = std::sin(a_last) * h;
    const double xn = xs[n - 1], yn = ys[n - 1];
    const double tx[4] = {xn - dx, xn + ex - dx, xn + ex + dx, xn + dx};
    const double ty[4] = {yn - dy, yn - ey - dy, yn - ey + dy, yn + dy};
    fill(wl, tx, ty, 4);
  } else if (wl->ilincap == 1) {
    qqvcircf(wl, xs[0], ys[0], r, 0);
    qqvcircf(wl, xs[n - 1], ys[n - 1], r, 0);
  }
}

}  // namespace plk
