// Triangles and lines of the raster back end (see raster_triangles.hpp). The per-pixel loops are
// templates on the image layout, the depth test and blending, so nothing is decided per pixel
// that is fixed for the triangle.
#include "render3d/raster_triangles.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/colour_numbers.hpp"
#include "raster/memory_image.hpp"
#include "raster/memory_pixels.hpp"
#include "raster/palette.hpp"
#include "raster/triangle_order.hpp"
#include "windows/window_layer.hpp"

namespace plk {

namespace {

constexpr double kSameDepth = 0.000001;   // drawn over a stored depth this far behind
constexpr double kBlendFront = 0.001;     // a blended pixel must lie this far in front

// An attribute as the plane through the three corners: value(c, r) = base + dx c + dy r.
struct Plane {
  double base, dx, dy;
  double at(double c, double r) const { return base + dx * c + dy * r; }
};

// The three corners of a triangle with the quantities the gradients are taken from.
struct Corners {
  double x[3], y[3];
  double area2;  // twice the signed area, (B - A) x (C - A)
};

Plane plane_of(const Corners& t, const double* v) {
  const double ax = t.x[1] - t.x[0], ay = t.y[1] - t.y[0], bx = t.x[2] - t.x[0], by = t.y[2] - t.y[0];
  const double dv1 = v[1] - v[0], dv2 = v[2] - v[0];
  Plane p;
  p.dx = (dv1 * by - dv2 * ay) / t.area2;
  p.dy = (ax * dv2 - bx * dv1) / t.area2;
  p.base = v[0] - p.dx * t.x[0] - p.dy * t.y[0];
  return p;
}

// The x of the edge from top (xt, yt) to bottom (xb, yb) at row r. Written once so that two
// triangles sharing the edge compute the same value bit for bit.
inline double edge_x(double xt, double yt, double xb, double yb, double r) {
  return xt + (r - yt) * ((xb - xt) / (yb - yt));
}

// Clamps a real pixel coordinate into the int range before it is converted.
inline int to_int(double v) { return static_cast<int>(std::clamp(v, -1.0e9, 1.0e9)); }

// Calls row(r, c0, c1) for every row of pixel centres covered by the triangle inside the box,
// with the inclusive columns c0 <= c1 of that row (see the coverage rule of the header).
template <class Row>
void cover_triangle(const Corners& t, const PixelBox& box, Row&& row) {
  int i0, i1, i2;
  qqSortTriangleFlt(t.y, &i0, &i1, &i2);
  const double xa = t.x[i0], ya = t.y[i0], xb = t.x[i1], yb = t.y[i1], xc = t.x[i2], yc = t.y[i2];
  // The middle corner lies to the left of the long edge A-C when (B - A) x (C - A) < 0 (y downward).
  const bool middle_left = (xb - xa) * (yc - ya) - (xc - xa) * (yb - ya) < 0;
  const int r0 = std::max(to_int(std::floor(ya)) + 1, box.y1), r1 = std::min(to_int(std::floor(yc)), box.y2);
  for (int r = r0; r <= r1; ++r) {
    const double rr = r;
    const double xlong = edge_x(xa, ya, xc, yc, rr);
    const double xshort = rr <= yb ? edge_x(xa, ya, xb, yb, rr) : edge_x(xb, yb, xc, yc, rr);
    const double xl = middle_left ? xshort : xlong, xr = middle_left ? xlong : xshort;
    const int c0 = std::max(to_int(std::ceil(xl)), box.x1), c1 = std::min(to_int(std::ceil(xr)) - 1, box.x2);
    if (c0 <= c1) row(r, c0, c1);
  }
}

// Corners that make a triangle worth drawing: finite, and enclosing some area.
bool corners_of(Corners* t, const double* x, const double* y) {
  for (int k = 0; k < 3; ++k) {
    if (!std::isfinite(x[k]) || !std::isfinite(y[k])) return false;
    t->x[k] = x[k], t->y[k] = y[k];
  }
  t->area2 = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
  return t->area2 != 0 && std::isfinite(t->area2);
}

inline unsigned char colour_byte(double v) {
  return static_cast<unsigned char>(v <= 0 ? 0 : v >= 255 ? 255 : static_cast<int>(v + 0.5));
}

// Where the spans go: the memory image (RGBA or index bytes), the captured window image (32-bit
// pixels written in place, or any other layout through the window layer), or an OpenGL window.
enum class Kind { none, memory, window_direct, window_other, opengl };
struct Surface {
  WindowLayer* wl = nullptr;
  Kind kind = Kind::none;
  WindowImage wi;
};

Surface surface_of(G_PLAKOR* g) {
  Surface s;
  WindowLayer* wl = window_layer(g);
  if (!wl || wl->nwidth < 1 || wl->nheight < 1) return s;
  s.wl = wl;
  if (wl->iswin && wl->itarget != 2) {
    if (wl->iopengl) {
      window_flush_lines(wl);
      s.kind = Kind::opengl;
    } else if (window_image(wl, &s.wi)) {
      window_flush_lines(wl);
      s.kind = s.wi.direct ? Kind::window_direct : Kind::window_other;
    }
    return s;
  }
  if (wl->pixmem && wl->pixels) {
    qqFlushBuffer(wl, 0);
    s.kind = Kind::memory;
  }
  return s;
}

// Pixel cursors, one per layout, walking a span to the right. put writes a colour (red, green,
// blue bytes), put_index a palette index, get reads the colour (for blending).
struct RgbaCursor {
  static constexpr bool kWindow = false, kBlends = true;
  unsigned char* p;
  unsigned char alpha;
  RgbaCursor(const Surface& s, int c, int r) : p(pixel_at(s.wl, c, r)), alpha(s.wl->ivalpha) {}
  void next() { p += 4; }
  void get(unsigned char* rgb) const { rgb[0] = p[0], rgb[1] = p[1], rgb[2] = p[2]; }
  void put(const WindowLayer*, const unsigned char* rgb) { p[0] = rgb[0], p[1] = rgb[1], p[2] = rgb[2], p[3] = alpha; }
  void put_index(const WindowLayer* wl, int n) {
    p[0] = wl->palred[n], p[1] = wl->palgreen[n], p[2] = wl->palblue[n], p[3] = alpha;
  }
};

struct IndexCursor {
  static constexpr bool kWindow = false, kBlends = false;
  unsigned char* p;
  IndexCursor(const Surface& s, int c, int r) : p(pixel_at(s.wl, c, r)) {}
  void next() { ++p; }
  void get(unsigned char* rgb) const { rgb[0] = rgb[1] = rgb[2] = 0; }
  void put(const WindowLayer* wl, const unsigned char* rgb) {
    *p = static_cast<unsigned char>(qqGetIndex(wl, rgb[0], rgb[1], rgb[2]));
  }
  void put_index(const WindowLayer*, int n) { *p = static_cast<unsigned char>(n); }
};

// 32-bit true-colour window pixels in the machine's byte order: red and blue at their shifts.
struct WindowDirectCursor {
  static constexpr bool kWindow = true, kBlends = true;
  std::uint32_t* p;
  int rs, bs;
  WindowDirectCursor(const Surface& s, int c, int r)
      : p(reinterpret_cast<std::uint32_t*>(s.wi.data + r * s.wi.row_bytes) + c), rs(s.wi.red_shift),
        bs(s.wi.blue_shift) {}
  void next() { ++p; }
  void get(unsigned char* rgb) const {
    const std::uint32_t v = *p;
    rgb[0] = static_cast<unsigned char>(v >> rs), rgb[1] = static_cast<unsigned char>(v >> 8),
    rgb[2] = static_cast<unsigned char>(v >> bs);
  }
  void put(const WindowLayer*, const unsigned char* rgb) {
    *p = (std::uint32_t{rgb[0]} << rs) | (std::uint32_t{rgb[1]} << 8) | (std::uint32_t{rgb[2]} << bs);
  }
  void put_index(const WindowLayer* wl, int n) {
    const unsigned char rgb[3] = {wl->palred[n], wl->palgreen[n], wl->palblue[n]};
    put(wl, rgb);
  }
};

// Any other window layout (16 bits, colour cells, other byte orders): through the window layer.
struct WindowOtherCursor {
  static constexpr bool kWindow = true, kBlends = true;
  WindowLayer* wl;
  int c, r;
  WindowOtherCursor(const Surface& s, int col, int row) : wl(s.wl), c(col), r(row) {}
  void next() { ++c; }
  void get(unsigned char* rgb) const { window_image_get(wl, c, r, rgb); }
  void put(const WindowLayer*, const unsigned char* rgb) { window_image_put(wl, c, r, rgb); }
  void put_index(const WindowLayer*, int n) { window_image_put_index(wl, c, r, n); }
};

// The spans of a smooth triangle with depth: Cursor the target layout, Depth the z-buffer test,
// Blend the mixing with the alpha of the record, Reverse the swap of pure white and black (on
// windows of the new colour before it is mixed, in the memory image of the mixed result).
template <class Cursor, bool Depth, bool Blend, bool Reverse>
void smooth_spans(const Surface& s, const Corners& t, const PixelBox& box, const Plane& pz, const Plane* pc) {
  WindowLayer* const wl = s.wl;
  float* const zbuf = wl->pzbuf;
  const std::int64_t width = wl->nwidth;
  const double alpha = wl->ivalpha / 255.0;
  cover_triangle(t, box, [&](int r, int c0, int c1) {
    double z = pz.at(c0, r), cr = pc[0].at(c0, r), cg = pc[1].at(c0, r), cb = pc[2].at(c0, r);
    float* zp = Depth ? zbuf + r * width + c0 : nullptr;
    Cursor p(s, c0, r);
    for (int c = c0; c <= c1; ++c, z += pz.dx, cr += pc[0].dx, cg += pc[1].dx, cb += pc[2].dx, p.next()) {
      if constexpr (Depth) {
        const float stored = *zp++;
        if (Blend ? z + kBlendFront >= stored : z - kSameDepth > stored) continue;
        zp[-1] = static_cast<float>(z);
      }
      unsigned char rgb[3] = {colour_byte(cr), colour_byte(cg), colour_byte(cb)};
      if constexpr (Reverse && Cursor::kWindow) qqGetReverse(rgb);
      if constexpr (Blend) {
        unsigned char old[3];
        p.get(old);
        for (int k = 0; k < 3; ++k) rgb[k] = static_cast<unsigned char>((1 - alpha) * old[k] + alpha * rgb[k] + 0.5);
      }
      if constexpr (Reverse && !Cursor::kWindow) qqGetReverse(rgb);
      p.put(wl, rgb);
    }
  });
}

template <class Cursor>
void smooth_spans_of(const Surface& s, bool depth, bool blend, bool reverse, const Corners& t, const PixelBox& box,
                     const Plane& pz, const Plane* pc) {
  auto go = [&]<bool D, bool B>() {
    if (reverse)
      smooth_spans<Cursor, D, B, true>(s, t, box, pz, pc);
    else
      smooth_spans<Cursor, D, B, false>(s, t, box, pz, pc);
  };
  if constexpr (Cursor::kBlends) {
    if (blend) return depth ? go.template operator()<true, true>() : go.template operator()<false, true>();
  }
  depth ? go.template operator()<true, false>() : go.template operator()<false, false>();
}

// Calls f with a cursor of the surface's layout (a value of that type, for its type only).
template <class F>
void with_cursor(const Surface& s, F&& f) {
  switch (s.kind) {
    case Kind::memory:
      if (s.wl->irgba)
        f(static_cast<RgbaCursor*>(nullptr));
      else
        f(static_cast<IndexCursor*>(nullptr));
      return;
    case Kind::window_direct: f(static_cast<WindowDirectCursor*>(nullptr)); return;
    case Kind::window_other: f(static_cast<WindowOtherCursor*>(nullptr)); return;
    default: return;
  }
}

template <class Cursor>
void value_spans(const Surface& s, const Corners& t, const PixelBox& box, const Plane& pv) {
  cover_triangle(t, box, [&](int r, int c0, int c1) {
    double v = pv.at(c0, r);
    Cursor p(s, c0, r);
    for (int c = c0; c <= c1; ++c, v += pv.dx, p.next()) {
      const long long n = std::llround(std::floor(v + 0.5));
      p.put_index(s.wl, static_cast<int>(((n % 256) + 256) % 256));
    }
  });
}

template <class Cursor>
void bilinear_spans(const Surface& s, const Corners& t, const PixelBox& box, const int* qx, const int* qy,
                    const int* qv) {
  cover_triangle(t, box, [&](int r, int c0, int c1) {
    Cursor p(s, c0, r);
    for (int c = c0; c <= c1; ++c, p.next()) {
      const int v = qqGetBilinear(c, r, qx, qy, qv);
      if (v != -1) p.put_index(s.wl, ((v % 256) + 256) % 256);
    }
  });
}

// The colour of a colour value on an OpenGL window, as fractions.
void gl_colour_of(const WindowLayer* wl, int value, double* rgb) {
  const PixelColour pc = resolve_colour(wl, value);
  for (int k = 0; k < 3; ++k) rgb[k] = pc.rgba[k] / 255.0;
}

// A triangle of integer corners a, b, c with colour values, as one GL triangle.
void gl_value_triangle(WindowLayer* wl, const int* ix, const int* iy, const int* ic, int a, int b, int c) {
  const int k[3] = {a, b, c};
  double x[3], y[3], z[3] = {0, 0, 0}, rgb[3][3];
  for (int i = 0; i < 3; ++i) {
    x[i] = ix[k[i]], y[i] = iy[k[i]];
    gl_colour_of(wl, ic[k[i]], rgb[i]);
  }
  gl_triangle(wl, x, y, z, rgb);
}

bool integer_corners(Corners* t, const int* ix, const int* iy, int a, int b, int c) {
  const double x[3] = {double(ix[a]), double(ix[b]), double(ix[c])}, y[3] = {double(iy[a]), double(iy[b]), double(iy[c])};
  return corners_of(t, x, y);
}

}  // namespace

WindowLayer* raster_target(G_PLAKOR* g) {
  const Surface s = surface_of(g);
  return s.kind == Kind::memory ? s.wl : nullptr;
}

bool raster_drawable(G_PLAKOR* g) { return surface_of(g).kind != Kind::none; }

void qqGetReverse(unsigned char* rgb) {
  if (rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 255)
    rgb[0] = rgb[1] = rgb[2] = 0;
  else if (rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0)
    rgb[0] = rgb[1] = rgb[2] = 255;
}

void qqztri(G_PLAKOR* g, const double* x, const double* y, const double* z, const double* r, const double* gr,
            const double* b) {
  const Surface s = surface_of(g);
  if (s.kind == Kind::opengl) {
    const double rgb[3][3] = {{r[0], gr[0], b[0]}, {r[1], gr[1], b[1]}, {r[2], gr[2], b[2]}};
    return gl_triangle(s.wl, x, y, z, rgb);
  }
  Corners t;
  if (s.kind == Kind::none || !corners_of(&t, x, y)) return;
  WindowLayer* wl = s.wl;
  const PixelBox box = clip_box(wl);
  if (box.empty()) return;
  const double scaled[3][3] = {{r[0] * 255, r[1] * 255, r[2] * 255},
                               {gr[0] * 255, gr[1] * 255, gr[2] * 255},
                               {b[0] * 255, b[1] * 255, b[2] * 255}};
  const Plane pc[3] = {plane_of(t, scaled[0]), plane_of(t, scaled[1]), plane_of(t, scaled[2])};
  const Plane pz = plane_of(t, z);
  const bool depth = wl->izbuf && wl->pzbuf, blend = wl->iblend != 0, reverse = wl->iwhite && wl->ihlnmd;
  with_cursor(s, [&]<class C>(C*) { smooth_spans_of<C>(s, depth, blend, reverse, t, box, pz, pc); });
}

void qqdtri(G_PLAKOR* g, const int* ix, const int* iy, const int* ic) {
  const Surface s = surface_of(g);
  if (s.kind == Kind::opengl) return gl_value_triangle(s.wl, ix, iy, ic, 0, 1, 2);
  Corners t;
  if (s.kind == Kind::none || !integer_corners(&t, ix, iy, 0, 1, 2)) return;
  const PixelBox box = clip_box(s.wl);
  if (box.empty()) return;
  const double v[3] = {double(ic[0]), double(ic[1]), double(ic[2])};
  const Plane pv = plane_of(t, v);
  with_cursor(s, [&]<class C>(C*) { value_spans<C>(s, t, box, pv); });
}

void qqdtri2(G_PLAKOR* g, const int* ix, const int* iy, const int* ic, int half) {
  const Surface s = surface_of(g);
  const int second = half == 1 ? 1 : 3;
  if (s.kind == Kind::opengl) return gl_value_triangle(s.wl, ix, iy, ic, 0, second, 2);
  Corners t;
  if (s.kind == Kind::none || !integer_corners(&t, ix, iy, 0, second, 2)) return;
  const PixelBox box = clip_box(s.wl);
  if (box.empty()) return;
  with_cursor(s, [&]<class C>(C*) { bilinear_spans<C>(s, t, box, ix, iy, ic); });
}

int qqGetBilinear(int column, int row, const int* qx, const int* qy, const int* qv) {
  constexpr double tol = 0.01;
  const double e1x = qx[1] - qx[0], e1y = qy[1] - qy[0], e4x = qx[3] - qx[0], e4y = qy[3] - qy[0];
  const double fx = double(qx[2]) - qx[3] - qx[1] + qx[0], fy = double(qy[2]) - qy[3] - qy[1] + qy[0];
  const double px = double(column) - qx[0], py = double(row) - qy[0];
  const double a = e4x * fy - e4y * fx, bq = py * fx - px * fy + e4x * e1y - e4y * e1x, cq = py * e1x - px * e1y;
  auto in_range = [&](double v) { return v >= -tol && v <= 1 + tol; };
  auto s_of = [&](double t, double* s) {
    const double den = e1x + t * fx;
    if (den == 0) return false;  // the pixel cannot be placed: taken as outside
    *s = (px - t * e4x) / den;
    return in_range(t) && in_range(*s);
  };
  double t = 0, s = 0;
  bool found = false;
  if (std::fabs(a) < tol) {
    if (std::fabs(bq) < tol) return -1;
    t = -cq / bq;
    found = s_of(t, &s);
  } else {
    const double d = bq * bq - 4 * a * cq;
    if (d < 0) return -1;
    if (std::fabs(d) < tol) {
      t = -bq / (2 * a);
      found = s_of(t, &s);
    } else {
      t = (-bq + std::sqrt(d)) / (2 * a);
      found = s_of(t, &s);
      if (!found) {
        t = (-bq - std::sqrt(d)) / (2 * a);
        found = s_of(t, &s);
      }
    }
  }
  if (!found) return -1;
  const double c = qv[0] + s * (qv[1] - qv[0]) + t * (qv[3] - qv[0]) + s * t * (double(qv[2]) - qv[3] - qv[1] + qv[0]);
  return static_cast<int>(std::trunc(c + 0.5));
}

void qqzlin(G_PLAKOR* g, const double* x, const double* y, int colour, const double* z) {
  const Surface s = surface_of(g);
  if (s.kind == Kind::none) return;
  for (int k = 0; k < 2; ++k)
    if (!std::isfinite(x[k]) || !std::isfinite(y[k]) || !std::isfinite(z[k])) return;
  WindowLayer* wl = s.wl;
  const PixelColour pc = resolve_colour(wl, colour);
  if (s.kind == Kind::opengl) {
    const double zz[2] = {z[0] - 0.001, z[1] - 0.001};
    return gl_depth_line(wl, x, y, zz, pc.rgba);
  }
  const PixelBox box = clip_box(wl);
  if (box.empty()) return;
  const bool depth = wl->izbuf && wl->pzbuf;
  const double eps = wl->zbfeps;
  // The line's pixel as the target holds it, worked out once.
  const std::uint32_t direct = (std::uint32_t{pc.rgba[0]} << s.wi.red_shift) | (std::uint32_t{pc.rgba[1]} << 8) |
                               (std::uint32_t{pc.rgba[2]} << s.wi.blue_shift);
  const bool index_colour = !is_explicit_colour(colour);
  auto plot = [&](long long c, long long r, double d) {
    if (!box.contains(static_cast<int>(c), static_cast<int>(r))) return;
    if (depth) {
      float& stored = wl->pzbuf[r * wl->nwidth + c];
      if (d - eps > stored) return;
      stored = static_cast<float>(d);
    }
    const int ci = static_cast<int>(c), ri = static_cast<int>(r);
    if (s.kind == Kind::memory) {
      put_pixel(wl, ci, ri, pc);
    } else if (s.kind == Kind::window_direct) {
      *(reinterpret_cast<std::uint32_t*>(s.wi.data + ri * s.wi.row_bytes) + ci) = direct;
    } else if (index_colour) {
      window_image_put_index(wl, ci, ri, colour_index(colour));
    } else {
      window_image_put(wl, ci, ri, pc.rgba);
    }
  };
  // Pixel ends; coordinates far off the image are held so that the walk below stays bounded.
  auto pix = [](double v) { return static_cast<long long>(std::trunc(std::clamp(v, -1.0e7, 1.0e7) + 0.5)); };
  const long long c0 = pix(x[0]), r0 = pix(y[0]), c1 = pix(x[1]), r1 = pix(y[1]);
  if (c0 == c1 && r0 == r1) return plot(c0, r0, z[0]);
  const bool xmajor = std::llabs(c1 - c0) > std::llabs(r1 - r0);
  // Ends in order of the major coordinate; the minor coordinate and the depth step along it.
  const int a = (xmajor ? x[0] <= x[1] : y[0] <= y[1]) ? 0 : 1, e = 1 - a;
  const long long ma = xmajor ? pix(x[a]) : pix(y[a]), me = xmajor ? pix(x[e]) : pix(y[e]);
  const long long steps = me - ma;
  const double minor_a = xmajor ? y[a] : x[a], minor_e = xmajor ? y[e] : x[e];
  const double dm = steps ? (minor_e - minor_a) / double(steps) : 0, dz = steps ? (z[e] - z[a]) / double(steps) : 0;
  // Only the part of the walk inside the image is visited.
  const long long lo = xmajor ? box.x1 : box.y1, hi = xmajor ? box.x2 : box.y2;
  const long long first = std::max(ma, lo), last = std::min(me, hi);
  for (long long m = first; m <= last; ++m) {
    const double minor = minor_a + double(m - ma) * dm, d = z[a] + double(m - ma) * dz;
    const long long n = pix(minor);
    xmajor ? plot(m, n, d) : plot(n, m, d);
  }
}

}  // namespace plk
