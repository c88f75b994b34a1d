// Shapes and fills of the memory image: boxes, single pixels, scan-line polygons (even-odd, each
// edge with its lower end and without its upper end), flat triangles, circles (outlined, filled,
// half) and the 24 marker symbols.
#include <algorithm>
#include <cmath>

#include "raster/memory_image.hpp"
#include "raster/memory_pixels.hpp"
#include "raster/triangle_order.hpp"

namespace plk {

namespace {

constexpr int kCrossings = 99;  // kept per scan line (the table has 100 places, one kept free)

bool has_image(const WindowLayer* wl) { return wl && wl->pixels; }

// A real pixel coordinate rounded (integer part of v + 0.5), held inside the int range.
long long round_held(double v) {
  // The cast drops the fraction towards zero, so 2.5 gives 3 but -1.2 gives 0, not -1.
  const double t = v + 0.5;
  // NaN alone fails this test. It becomes 0 because converting it to an integer is undefined.
  if (!(t == t)) return 0;
  // The limits are far wider than int but fit long long, so the cast below is defined. Callers
  // must keep the result in long long until it is cut to the clip rectangle.
  if (t > 1e15) return 1000000000000000LL;
  if (t < -1e15) return -1000000000000000LL;
  return static_cast<long long>(t);
}

// For each scan line inside the clip rectangle the x positions of the crossed edges are collected,
// sorted and filled pair by pair. The last point is joined to the first, so callers need not
// repeat it.
template <class T>
void polygon_fill(const WindowLayer* wl, const T* xs, const T* ys, int n, int* overflow, const PixelColour& c) {
  *overflow = 0;
  if (n < 1) return;
  const PixelBox clip = clip_box(wl);
  double ymin = ys[0], ymax = ys[0];
  for (int i = 1; i < n; ++i) {
    ymin = std::min<double>(ymin, ys[i]);
    ymax = std::max<double>(ymax, ys[i]);
  }
  long long first = round_held(ymin), last = round_held(ymax);
  // A NaN in ys[0] survives min and max and ends the fill here. A NaN in a later point is passed
  // over by them, and its two edges fail the crossing test below.
  if (!(ymin == ymin) || !(ymax == ymax) || last < clip.y1 || first > clip.y2 || clip.empty()) return;
  first = std::max<long long>(first, clip.y1);
  last = std::min<long long>(last, clip.y2);
  long long cross[kCrossings + 1];
  for (long long y = first; y <= last; ++y) {
    const double yy = static_cast<double>(y);
    int k = 0;
    for (int i = 0; i < n; ++i) {
      const int j = i + 1 < n ? i + 1 : 0;
      const double y0 = ys[i], y1 = ys[j];
      // The half-open range counts a vertex between a descending pair of edges once: with edges
      // from 0 to 5 and 5 to 10, row 5 crosses the first alone. Horizontal edges fail both halves,
      // so y1 - y0 is not zero below.
      if (!((y0 < yy && yy <= y1) || (y1 < yy && yy <= y0))) continue;
      const double x0 = xs[i], x1 = xs[j];
      // An edge less than 0.01 high takes the x of its starting point. Otherwise x is
      // interpolated: from (10, 2) to (20, 6), row 4 gives 10 + 10 * 2 / 4 = 15.
      const double x = std::fabs(y0 - y1) < 0.01 ? x0 : x0 + (x1 - x0) * (yy - y0) / (y1 - y0);
      if (k == kCrossings) {
        *overflow = 1;
        continue;
      }
      cross[k++] = round_held(x);
    }
    std::sort(cross, cross + k);
    // Crossings 3, 8, 12, 15 fill 3..8 and 12..15. A last crossing without a partner, as when 99
    // are kept, fills nothing.
    for (int p = 0; p + 1 < k; p += 2) put_span_in(wl, clip, static_cast<int>(y), cross[p], cross[p + 1], c);
  }
}

// Coordinates stay long long until the clip test has passed, so a centre plus radius beyond the
// int range is dropped instead of wrapping into the image.
void circle_point(const WindowLayer* wl, const PixelBox& clip, long long x, long long y, const PixelColour& c) {
  if (x >= clip.x1 && x <= clip.x2 && y >= clip.y1 && y <= clip.y2)
    put_pixel(wl, static_cast<int>(x), static_cast<int>(y), c);
}

}  // namespace

void qqvfll(G_PLAKOR* g, int x1, int y1, int x2, int y2, int colour) {
  WindowLayer* wl = window_layer(g);
  if (!has_image(wl)) return;
  qqFlushBuffer(wl, 0);
  // Corners in reverse order are not swapped: the box is then empty, though the pending polyline
  // has been drawn.
  if (x1 > x2 || y1 > y2) return;
  // Clipping off fills the box as given, inside the image.
  const PixelBox box = wl->iclip ? clip_box(wl) : image_box(wl);
  const PixelColour c = resolve_colour(wl, colour);
  const int top = std::max(y1, box.y1), bottom = std::min(y2, box.y2);
  for (int y = top; y <= bottom; ++y) put_span_in(wl, box, y, x1, x2, c);
}

void qqvpix(G_PLAKOR* g, int x, int y, int colour) {
  WindowLayer* wl = window_layer(g);
  if (!has_image(wl)) return;
  qqFlushBuffer(wl, 0);
  if (clip_box(wl).contains(x, y)) put_pixel(wl, x, y, resolve_colour(wl, colour));
}

// Neither tests for an image nor flushes the pending polyline, so the caller must have done both,
// as qqvsym does.
void qqvpolfll(WindowLayer* wl, const double* xs, const double* ys, int n, int* overflow) {
  polygon_fill(wl, xs, ys, n, overflow, current_colour(wl));
}

void qqvpol(G_PLAKOR* g, const real* xs, const real* ys, int n, int* overflow) {
  *overflow = 0;
  WindowLayer* wl = window_layer(g);
  if (!has_image(wl) || !xs || !ys) return;
  qqFlushBuffer(wl, 0);
  polygon_fill(wl, xs, ys, n, overflow, current_colour(wl));
}

void qqvftr(G_PLAKOR* g, const int* xs, const int* ys, int colour) {
  WindowLayer* wl = window_layer(g);
  if (!has_image(wl)) return;
  // Must come before current_colour, which supplies the fill colour below.
  qqvclr(g, colour);
  const PixelBox clip = clip_box(wl);
  const PixelColour c = current_colour(wl);
  int i0, i1, i2;
  // Everything below relies on y0 <= y1 <= y2.
  qqSortTriangleInt(ys, &i0, &i1, &i2);
  const double x0 = xs[i0], x1 = xs[i1], x2 = xs[i2];
  const long long y0 = ys[i0], y1 = ys[i1], y2 = ys[i2];
  // All three points on one row: a single span covers them, and the division by y2 - y0 is
  // avoided.
  if (y0 == y2) {
    put_span_in(wl, clip, static_cast<int>(y0), std::min({xs[0], xs[1], xs[2]}), std::max({xs[0], xs[1], xs[2]}), c);
    return;
  }
  // Slope of the long edge from the first to the last point. xb follows it through both halves, so
  // it must advance once per row, also on rows outside the clip rectangle.
  const double sb = (x2 - x0) / static_cast<double>(y2 - y0);
  double xb = x0;
  auto row = [&](long long y, double xa) {
    if (y >= clip.y1 && y <= clip.y2) put_span_in(wl, clip, static_cast<int>(y), round_held(xa), round_held(xb), c);
  };
  double xa = x0;
  if (y0 < y1) {
    const double sa = (x1 - x0) / static_cast<double>(y1 - y0);
    // Row y1 belongs to this half. For (0, 0), (10, 4), (4, 8) it ends with xa 10 and xb 2, and
    // leaves xb at 2.5 for row 5.
    for (long long y = y0; y <= y1; ++y, xa += sa, xb += sb) row(y, xa);
  }
  if (y2 > y1) {
    const double sa = (x2 - x1) / static_cast<double>(y2 - y1);
    long long y = y1 + 1;
    // With a flat top the upper loop has not run and xb is still x0, so the lower half starts on
    // row y0 itself. Otherwise xa starts one step below the middle point, 8.5 in the example
    // above.
    if (y0 == y1) {
      xa = x1;
      y = y0;
    } else {
      xa = x1 + sa;
    }
    for (; y <= y2; ++y, xa += sa, xb += sb) row(y, xa);
  }
}

namespace {

// The eight (or, for the upper half, four) points of one step of the circle walk, each widened
// to the line width; the clip box and the colour come from the caller, once per circle.
void circle_step(const WindowLayer* wl, const PixelBox& clip, const PixelColour& c, int x, int y, int dx, int dy,
                 int half) {
  const long long cx = x, cy = y;
  // Points at x +- dx take their extra pixels vertically, those at x +- dy horizontally.
  struct P {
    long long x, y;
    bool vertical;
  };
  // The first four points lie above the centre row or on it; the half circle depends on this
  // order.
  const P pts[8] = {{cx + dx, cy - dy, true},  {cx - dx, cy - dy, true},  {cx + dy, cy - dx, false},
                    {cx - dy, cy - dx, false}, {cx + dx, cy + dy, true},  {cx - dx, cy + dy, true},
                    {cx + dy, cy + dx, false}, {cx - dy, cy + dx, false}};
  const int count = half ? 4 : 8;
  for (int i = 0; i < count; ++i) {
    circle_point(wl, clip, pts[i].x, pts[i].y, c);
    for (int k = 1; k < wl->nlnwpx; ++k) {
      const int o = width_offset(k);
      // While dx <= dy, the points at x +- dx lie where the circle runs nearly level, so widening
      // them vertically thickens the line across its direction.
      if (pts[i].vertical)
        circle_point(wl, clip, pts[i].x, pts[i].y + o, c);
      else
        circle_point(wl, clip, pts[i].x + o, pts[i].y, c);
    }
  }
}

}  // namespace

void qqvcircpx(WindowLayer* wl, int x, int y, int dx, int dy, int half) {
  circle_step(wl, clip_box(wl), current_colour(wl), x, y, dx, dy, half);
}

void qqvcirc(WindowLayer* wl, int x, int y, int r, int half) {
  const PixelBox clip = clip_box(wl);
  const PixelColour c = current_colour(wl);
  // Midpoint walk from the top of the circle: d tells whether the next midpoint lies inside
  // (negative, dy stays) or not (dy shrinks). Radius 3 visits (0, 3), (1, 3), (2, 2), with d going
  // -2, 1, 2.
  int dx = 0, dy = r, d = 1 - r;
  for (;;) {
    circle_step(wl, clip, c, x, y, dx, dy, half);
    // Tested after drawing, so radius 0 still draws its centre.
    if (dx >= dy) break;
    if (d < 0) {
      d += 2 * dx + 3;
    } else {
      d += 2 * dx + 5 - 2 * dy;
      --dy;
    }
    ++dx;
  }
}

void qqvcircf(WindowLayer* wl, int x, int y, int r, int half) {
  const PixelBox clip = clip_box(wl);
  const PixelColour c = current_colour(wl);
  for (long long i = 0; i <= r; ++i) {
    // Half the chord i rows below the top, from r * r - (r - i) * (r - i). With r = 5 and i = 2 it
    // is 4, used for rows y - 3 and y + 3.
    const double w = i == 0 ? 0.0 : std::sqrt(2.0 * r * i - static_cast<double>(i) * i);
    const long long a = round_held(x - w), b = round_held(x + w);
    const long long top = static_cast<long long>(y) - r + i, bottom = static_cast<long long>(y) + r - i;
    if (top >= clip.y1 && top <= clip.y2) put_span_in(wl, clip, static_cast<int>(top), a, b, c);
    if (!half && bottom >= clip.y1 && bottom <= clip.y2) put_span_in(wl, clip, static_cast<int>(bottom), a, b, c);
  }
}

void qqvsym(G_PLAKOR* g, int symbol, int x, int y, int size) {
  WindowLayer* wl = window_layer(g);
  if (!has_image(wl)) return;
  // Flushed before iclip is changed, so the pending polyline is drawn with the caller's clipping.
  qqFlushBuffer(wl, 0);
  if (symbol < 0 || symbol > 23) return;
  const unsigned char clip = wl->iclip;
  // Forced on for the drawing below. A return added before the end of the routine would leave it
  // on.
  wl->iclip = 1;
  // Integer halves: size 10 gives h 5 and q 2, so the symbol spans 11 pixels, x - 5 to x + 5.
  const int h = size / 2, q = h / 2;
  auto line = [wl](int ax, int ay, int bx, int by) {
    const int px[2] = {ax, bx}, py[2] = {ay, by};
    qqvdraw(wl, px, py, 2);
  };
  // A closed outline of m points, filled when asked.
  auto figure = [wl](const int* px, const int* py, int m, bool filled) {
    // Room for eight points and the repeated first one, so m must not exceed 8.
    int cx[9], cy[9];
    for (int i = 0; i < m; ++i) {
      cx[i] = px[i];
      cy[i] = py[i];
    }
    cx[m] = px[0];
    cy[m] = py[0];
    // The outline also covers the top row, which the polygon fill leaves out.
    qqvdraw(wl, cx, cy, m + 1);
    if (filled) {
      double fx[8], fy[8];
      for (int i = 0; i < m; ++i) {
        fx[i] = px[i];
        fy[i] = py[i];
      }
      int overflow = 0;
      qqvpolfll(wl, fx, fy, m, &overflow);
    }
  };
  auto in = [symbol](std::initializer_list<int> list) { return std::find(list.begin(), list.end(), symbol) != list.end(); };
  // Symbols are put together from parts, so one number may match several lists: 12 is this cross
  // plus the square, 11 the two triangles.
  if (in({3, 8, 9, 10, 12})) {
    line(x - h, y, x + h, y);
    line(x, y - h, x, y + h);
  }
  if (in({4, 7, 8, 13})) {
    line(x - h, y - h, x + h, y + h);
    line(x - h, y + h, x + h, y - h);
  }
  if (in({0, 7, 12, 14, 16})) {
    const int px[4] = {x - h, x + h, x + h, x - h}, py[4] = {y - h, y - h, y + h, y + h};
    figure(px, py, 4, symbol == 16);
  }
  if (in({1, 10, 13, 17})) {
    const int px[8] = {x - q, x + q, x + h, x + h, x + q, x - q, x - h, x - h};
    const int py[8] = {y - h, y - h, y - q, y + q, y + h, y + h, y + q, y - q};
    figure(px, py, 8, symbol == 17);
  }
  if (in({2, 11, 14, 18})) {
    const int px[3] = {x, x + h, x - h}, py[3] = {y - h, y + h, y + h};
    figure(px, py, 3, symbol == 18);
  }
  if (in({6, 11, 20})) {
    const int px[3] = {x, x - h, x + h}, py[3] = {y + h, y - h, y - h};
    figure(px, py, 3, symbol == 20);
  }
  if (in({5, 9, 19})) {
    const int px[4] = {x, x + h, x, x - h}, py[4] = {y - h, y, y + h, y};
    figure(px, py, 4, symbol == 19);
  }
  if (symbol == 15) qqvcirc(wl, x, y, h, 0);
  // The half outline is open at the bottom; the line closes it along the centre row.
  if (symbol == 22) {
    qqvcirc(wl, x, y, h, 1);
    line(x - h, y, x + h, y);
  }
  if (symbol == 21) qqvcircf(wl, x, y, h, 0);
  if (symbol == 23) qqvcircf(wl, x, y, h, 1);
  wl->iclip = clip;
}

}  // namespace plk
