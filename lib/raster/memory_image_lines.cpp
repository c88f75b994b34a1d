// Lines in the memory image: the polyline buffer of the pen moves, the dispatcher that picks a
// line routine by pixel layout, width and the clipping and antialiasing switches, and the line
// routines of widths 1 to 3 (Bresenham walks, straight runs, the 45-degree diagonal and the
// antialiased line). Wider lines are polygons (memory_image_wide_lines.cpp).
//
// The routines come in pairs for the two pixel layouts (one template each); they take the
// colour once per polyline and test nothing per pixel that the line's own box does not need.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "raster/memory_image.hpp"
#include "raster/memory_pixels.hpp"

namespace plk {

namespace {

// A run of pixels x1..x2 on row y (horizontal) or y1..y2 on column x (vertical), with the extra
// runs of a wider line beside it.
template <bool Rgba>
void run(const WindowLayer* wl, bool horizontal, int at, int from, int to, const PixelColour& c) {
  if (from > to) std::swap(from, to);
  const PixelBox clip = clip_box(wl);
  const PixelBox range = wl->iclip ? clip : image_box(wl);
  // Clipped runs whose own line lies outside the clip rectangle are dropped with their extras.
  if (wl->iclip && !(horizontal ? clip.has_row(at) : clip.has_column(at))) return;
  const long long lo = std::max<long long>(from, horizontal ? range.x1 : range.y1);
  const long long hi = std::min<long long>(to, horizontal ? range.x2 : range.y2);
  if (lo > hi) return;
  auto draw = [&](int line) {
    if (horizontal) {
      put_span<Rgba>(wl, line, static_cast<int>(lo), static_cast<int>(hi), c);
    } else {
      for (long long y = lo; y <= hi; ++y) put_pixel<Rgba>(wl, line, static_cast<int>(y), c);
    }
  };
  const PixelBox image = image_box(wl);
  if (horizontal ? image.has_row(at) : image.has_column(at)) draw(at);
  for (int k = 1; k < wl->nlnwpx; ++k) {
    const long long line = static_cast<long long>(at) + width_offset(k);
    if (line >= INT32_MIN && line <= INT32_MAX &&
        (horizontal ? clip.has_row(static_cast<int>(line)) : clip.has_column(static_cast<int>(line))))
      draw(static_cast<int>(line));
  }
}

// Steps k0..k1 of the Bresenham walk that starts at the major coordinate a0 and the minor b0 and
// takes d steps along the major axis (direction sa) with the minor delta m (direction sb): the
// error starts at -d/2, and a minor step is taken whenever it rises above 0. The state at step k0
// is computed, not walked to, so a walk far outside the image costs nothing.
template <class Visit>
void walk(long long a0, long long b0, int sa, int sb, long long d, long long m, long long k0, long long k1,
          Visit&& visit) {
  if (k0 > k1) return;
  const __int128 t = static_cast<__int128>(-d / 2) + static_cast<__int128>(k0) * m;
  const __int128 n = t > 0 ? (t + d - 1) / d : 0;
  long long e = static_cast<long long>(t - n * d);
  long long a = a0 + k0 * sa, b = b0 + static_cast<long long>(n) * sb;
  for (long long k = k0; k <= k1; ++k, a += sa) {
    visit(a, b);
    e += m;
    if (e > 0) {
      b += sb;
      e -= d;
    }
  }
}

// The steps k (0..d) of a walk from a0 in direction sa whose major coordinate lies in lo..hi.
void steps_inside(long long a0, int sa, long long d, long long lo, long long hi, long long* k0, long long* k1) {
  if (sa > 0) {
    *k0 = std::max(0LL, lo - a0);
    *k1 = std::min(d, hi - a0);
  } else {
    *k0 = std::max(0LL, a0 - hi);
    *k1 = std::min(d, a0 - lo);
  }
}

// The unclipped Bresenham walk of width 1 from (x1, y1) to (x2, y2), both ends drawn, nothing
// outside the image (a segment that leaves it is walked with a bounds test).
template <bool Rgba>
void bresenham(const WindowLayer* wl, int x1, int y1, int x2, int y2, const PixelColour& c) {
  const PixelBox image = image_box(wl);
  const bool inside = image.contains(x1, y1) && image.contains(x2, y2);
  const long long dx = std::llabs(static_cast<long long>(x2) - x1), dy = std::llabs(static_cast<long long>(y2) - y1);
  const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
  const bool xmajor = dy < dx;
  const long long a0 = xmajor ? x1 : y1, b0 = xmajor ? y1 : x1, d = xmajor ? dx : dy;
  long long k0 = 0, k1 = d;
  if (!inside) steps_inside(a0, xmajor ? sx : sy, d, 0, xmajor ? image.x2 : image.y2, &k0, &k1);
  walk(a0, b0, xmajor ? sx : sy, xmajor ? sy : sx, d, xmajor ? dy : dx, k0, k1, [&](long long a, long long b) {
    const long long px = xmajor ? a : b, py = xmajor ? b : a;
    if (inside || (px >= 0 && px <= image.x2 && py >= 0 && py <= image.y2))
      put_pixel<Rgba>(wl, static_cast<int>(px), static_cast<int>(py), c);
  });
}

// The clipped walk of widths 1 to 3: from the end with the smaller coordinate along the major
// axis, every pixel tested against the clip rectangle, the extra pixels of a wider line beside
// it along the minor axis. In the index image the extras of a step go with its own pixel; in the
// RGBA image with its major coordinate.
template <bool Rgba>
void clipped_walk(const WindowLayer* wl, int x1, int y1, int x2, int y2, const PixelColour& c) {
  const PixelBox clip = clip_box(wl);
  if (clip.empty()) return;
  const long long dx = std::llabs(static_cast<long long>(x2) - x1), dy = std::llabs(static_cast<long long>(y2) - y1);
  const bool xmajor = dy < dx;
  if (xmajor ? x1 > x2 : y1 > y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const long long d = xmajor ? dx : dy, m = xmajor ? dy : dx;
  const int step = xmajor ? (y2 >= y1 ? 1 : -1) : (x2 >= x1 ? 1 : -1);
  const long long a0 = xmajor ? x1 : y1, b0 = xmajor ? y1 : x1;
  const long long lo = xmajor ? clip.x1 : clip.y1, hi = xmajor ? clip.x2 : clip.y2;
  const long long blo = xmajor ? clip.y1 : clip.x1, bhi = xmajor ? clip.y2 : clip.x2;
  long long k0, k1;
  steps_inside(a0, 1, d, lo, hi, &k0, &k1);  // outside this range nothing of a step is drawn
  const int extras = wl->nlnwpx - 1;
  walk(a0, b0, 1, step, d, m, k0, k1, [&](long long a, long long b) {
    auto put = [&](long long minor) {
      put_pixel<Rgba>(wl, static_cast<int>(xmajor ? a : minor), static_cast<int>(xmajor ? minor : a), c);
    };
    const bool own = b >= blo && b <= bhi;
    if (own) put(b);
    if (extras > 0 && (Rgba || own))
      for (int k = 1; k <= extras; ++k) {
        const long long q = b + width_offset(k);
        if (q >= blo && q <= bhi) put(q);
      }
  });
}

// The 45-degree diagonal of the antialiased line: from the end with the smaller x, one pixel per
// column, each inside the clip rectangle.
void diagonal(const WindowLayer* wl, int x1, int y1, int x2, int y2, const PixelColour& c) {
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const PixelBox clip = clip_box(wl);
  const int sy = y2 >= y1 ? 1 : -1;
  long long y = y1;
  for (long long x = x1; x <= x2; ++x, y += sy)
    if (clip.contains(static_cast<int>(x), static_cast<int>(y)))
      put_pixel<true>(wl, static_cast<int>(x), static_cast<int>(y), c);
}

// One pixel of the antialiased line moved towards the colour by the weight 0..1.
void blend(const WindowLayer* wl, const PixelBox& clip, long long x, long long y, double w, const PixelColour& c) {
  if (x < clip.x1 || x > clip.x2 || y < clip.y1 || y > clip.y2) return;
  unsigned char* p = pixel_at(wl, static_cast<int>(x), static_cast<int>(y));
  for (int i = 0; i < 3; ++i) p[i] = static_cast<unsigned char>(p[i] + (c.rgba[i] - p[i]) * w + 0.5);
  p[3] = c.rgba[3];
}

// An antialiased segment of width 1 (RGBA only): the end points in the colour, every pixel
// between them split between the two pixels its exact position falls between.
void smooth_segment(const WindowLayer* wl, int x1, int y1, int x2, int y2, const PixelColour& c) {
  const long long dx = static_cast<long long>(x2) - x1, dy = static_cast<long long>(y2) - y1;
  if (dy == 0) {
    run<true>(wl, true, y1, x1, x2, c);
    return;
  }
  if (dx == 0) {
    run<true>(wl, false, x1, y1, y2, c);
    return;
  }
  if (std::llabs(dx) == std::llabs(dy)) {
    diagonal(wl, x1, y1, x2, y2, c);
    return;
  }
  const PixelBox clip = clip_box(wl);
  if (clip.contains(x2, y2)) put_pixel<true>(wl, x2, y2, c);
  if (clip.contains(x1, y1)) put_pixel<true>(wl, x1, y1, c);
  const bool xmajor = std::llabs(dx) > std::llabs(dy);
  long long a1 = xmajor ? x1 : y1, a2 = xmajor ? x2 : y2;  // major coordinates
  long long b1 = xmajor ? y1 : x1, b2 = xmajor ? y2 : x2;  // minor coordinates
  if (a1 > a2) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  const double gradient = static_cast<double>(b2 - b1) / static_cast<double>(a2 - a1);
  // Only the columns (rows) inside the clip rectangle are walked.
  const long long first = std::max<long long>(a1 + 1, xmajor ? clip.x1 : clip.y1);
  const long long last = std::min<long long>(a2 - 1, xmajor ? clip.x2 : clip.y2);
  double m = static_cast<double>(b1) + gradient * static_cast<double>(first - a1 - 1);
  for (long long a = first; a <= last; ++a) {
    m += gradient;
    const double fl = std::floor(m);
    const long long i = static_cast<long long>(fl);
    const double f = m - fl;
    if (xmajor) {
      blend(wl, clip, a, i + 1, f, c);
      blend(wl, clip, a, i, 1.0 - f, c);
    } else {
      blend(wl, clip, i + 1, a, f, c);
      blend(wl, clip, i, a, 1.0 - f, c);
    }
  }
}

// Segment by segment: straight runs where the ends share a row or a column, else the walk.
template <bool Rgba, bool Clipped>
void polyline(const WindowLayer* wl, const int* xs, const int* ys, int n, const PixelColour& c) {
  for (int i = 1; i < n; ++i) {
    const int x1 = xs[i - 1], y1 = ys[i - 1], x2 = xs[i], y2 = ys[i];
    if (y1 == y2)
      run<Rgba>(wl, true, y1, x1, x2, c);
    else if (x1 == x2)
      run<Rgba>(wl, false, x1, y1, y2, c);
    else if (Clipped)
      clipped_walk<Rgba>(wl, x1, y1, x2, y2, c);
    else
      bresenham<Rgba>(wl, x1, y1, x2, y2, c);
  }
}

}  // namespace

void qqvpix_width(WindowLayer* wl, int x, int y) {
  const PixelColour c = current_colour(wl);
  const PixelBox clip = clip_box(wl);
  const int w = wl->nlnwpx;
  if (w <= 1 || wl->ilincap == 0) {
    if (clip.contains(x, y)) put_pixel(wl, x, y, c);
  } else if (wl->ilincap == 2) {
    const long long x0 = static_cast<long long>(x) - w / 2, y0 = static_cast<long long>(y) - w / 2;
    for (long long r = y0; r < y0 + w; ++r)
      if (r >= INT32_MIN && r <= INT32_MAX) put_span_in(wl, clip, static_cast<int>(r), x0, x0 + w - 1, c);
  } else {
    qqvcircf(wl, x, y, w / 2, 0);
  }
}

void qqvdraw(WindowLayer* wl, const int* xs, const int* ys, int n) {
  if (!wl || !wl->pixels || n < 1) return;
  if (wl->nlnwpx > 3 && n >= 2) {
    qqvdrwthk(wl, xs, ys, n);
    return;
  }
  if (n == 1) {
    qqvpix_width(wl, xs[0], ys[0]);
    return;
  }
  const PixelColour c = current_colour(wl);
  const bool clipped = wl->iclip || wl->nlnwpx > 1;
  if (wl->irgba) {
    if (wl->iantial && wl->nlnwpx == 1) {
      for (int i = 1; i < n; ++i) smooth_segment(wl, xs[i - 1], ys[i - 1], xs[i], ys[i], c);
    } else if (clipped) {
      polyline<true, true>(wl, xs, ys, n, c);
    } else {
      polyline<true, false>(wl, xs, ys, n, c);
    }
  } else if (clipped) {
    polyline<false, true>(wl, xs, ys, n, c);
  } else {
    polyline<false, false>(wl, xs, ys, n, c);
  }
}

void qqvdrw(G_PLAKOR* g, int x, int y, int pen) {
  WindowLayer* wl = window_layer(g);
  if (!wl || !wl->pixmem) return;
  if (pen == 2) {
    if (wl->npen > 0 && (x != wl->ixpen[wl->npen - 1] || y != wl->iypen[wl->npen - 1])) {
      wl->ixpen[wl->npen] = x;
      wl->iypen[wl->npen] = y;
      ++wl->npen;
    }
    wl->ipenmv = 0;
    if (wl->npen < kPenPoints) return;
  }
  if (wl->npen > 1 || (wl->npen == 1 && !wl->ipenmv)) qqvdraw(wl, wl->ixpen, wl->iypen, wl->npen);
  wl->ixpen[0] = x;
  wl->iypen[0] = y;
  wl->npen = 1;
  wl->ipenmv = 1;
}

void qqvdrw_run(G_PLAKOR* g, const int* xs, const int* ys, int n) {
  WindowLayer* wl = window_layer(g);
  if (!wl || !wl->pixmem || n <= 0) return;
  int* bx = wl->ixpen;
  int* by = wl->iypen;
  int k = wl->npen < 0 ? 0 : wl->npen > kPenPoints - 1 ? kPenPoints - 1 : wl->npen;
  wl->ipenmv = 0;
  if (k == 0) return;  // no start point: the draws draw nothing
  // A point that repeats the last one is written past the end and not counted.
  int lx = bx[k - 1], ly = by[k - 1];
  for (int i = 0; i < n; ++i) {
    const int x = xs[i], y = ys[i];
    bx[k] = x;
    by[k] = y;
    k += (x != lx) | (y != ly);
    lx = x;
    ly = y;
    if (k >= kPenPoints) {  // full: drawn, and the polyline goes on from the point
      wl->npen = k;
      qqvdraw(wl, bx, by, k);
      bx[0] = x;
      by[0] = y;
      k = 1;
      wl->ipenmv = i == n - 1 ? 1 : 0;
    }
  }
  wl->npen = k;
}

void memory_flush_lines(WindowLayer* wl) {
  if (!wl || wl->npen < 1) return;
  if (wl->npen > 1 || !wl->ipenmv) qqvdraw(wl, wl->ixpen, wl->iypen, wl->npen);
  wl->ixpen[0] = wl->ixpen[wl->npen - 1];
  wl->iypen[0] = wl->iypen[wl->npen - 1];
  wl->npen = 1;
  wl->ipenmv = 1;
}

void qqFlushBuffer(WindowLayer* wl, int which) {
  if (!wl) return;
  if (which == 0)
    memory_flush_lines(wl);
  else
    kWindowSide.flush_lines(wl);
}

}  // namespace plk
