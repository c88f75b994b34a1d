// The polygon sink: its front (the PLY record, clipping, projection) and the steps of its three
// back ends (see polygon_sink.hpp).
#include "render3d/polygon_sink.hpp"

#include <cmath>

#include "axes3d/clipping.hpp"
#include "axes3d/coordinates.hpp"
#include "axes3d/view.hpp"
#include "core/messages.hpp"
#include "dispatch/dispatch.hpp"
#include "pen/areas.hpp"
#include "pen/pen_path.hpp"
#include "render3d/depth_sort.hpp"
#include "render3d/ply_export.hpp"
#include "render3d/raster_triangles.hpp"
#include "render3d/shaded_fills.hpp"

namespace plk {

namespace {

enum ClipMode { kWorld = 0, kEye = 1 };

bool finite_point(double x, double y, double z) { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

bool inside_box(const G_PLAKOR* g, double x, double y, double z) {
  const double p[3] = {x, y, z};
  for (int k = 0; k < 3; ++k) {
    const double h = g->x3axis[k] / 2;
    if (!(p[k] >= -h && p[k] <= h)) return false;
  }
  return true;
}

// A projected point: plot position (raster position in raster mode) and depth.
struct Projected {
  double x, y, d;
};

Projected project(const G_PLAKOR* g, const Homogeneous& h, bool raster) {
  Projected p;
  clip_to_plot(g, h, &p.x, &p.y);
  p.d = h.z / h.w;
  if (raster) raster_position(g, p.x, p.y, &p.x, &p.y);
  return p;
}

// An edge of the outline between two projected points, in raster mode.
void raster_edge(G_PLAKOR* g, const Projected& a, const Projected& b, int colour) {
  const double x[2] = {a.x, b.x}, y[2] = {a.y, b.y}, d[2] = {a.d, b.d};
  qqzlin(g, x, y, colour, d);
}

// A segment between two box points clipped as the clipping mode says and projected (raster
// positions in raster mode); false when nothing of it is visible.
bool project_segment(const G_PLAKOR* g, const double from[3], const double to[3], bool raster, Projected* a,
                     Projected* e) {
  double x[2] = {from[0], to[0]}, y[2] = {from[1], to[1]}, z[2] = {from[2], to[2]};
  if (g->iclp3d == kWorld) {
    int c[3];
    if ((chkvl3(g, x[0], y[0], z[0], &c[0], &c[1], &c[2]) || chkvl3(g, x[1], y[1], z[1], &c[0], &c[1], &c[2])) &&
        !qqclp1(g, x, y, z))
      return false;
  }
  Homogeneous s = qqgsc3(g, x[0], y[0], z[0]), t = qqgsc3(g, x[1], y[1], z[1]);
  if (g->iclp3d == kEye && (qqcsc3(s) || qqcsc3(t)) && !qqclp3(&s, &t)) return false;
  if (!(s.w != 0) || !(t.w != 0)) return false;
  *a = project(g, s, raster);
  *e = project(g, t, raster);
  return true;
}

// The depth sort's record of a projected polygon: its plot positions, the mean depth as key, the
// fill colour and the outline (the level edge of icon3d, else the mesh colour).
void store_sorted(G_PLAKOR* g, const Projected* p, int n, int ic) {
  double px[kClipVertices], py[kClipVertices], key = 0;
  for (int k = 0; k < n; ++k) px[k] = p[k].x, py[k] = p[k].y, key += p[k].d;
  int status = 0;
  qqsput(g, px, py, n, key / n, ic, g->icon3d != 0 ? g->icon3d : g->icmesh, &status);
  DepthSortBuffer* s = depth_sort_buffer(g);
  if (status == 1 && !s->warned) {
    s->warned = true;
    warnin(g, 53);
  }
}

// The fan around the first point; from the fourth point on the new point takes the second and
// the third slot in turn, so that consecutive triangles alternate their orientation.
template <class Triangle>
void fan(int n, Triangle&& triangle) {
  int slot[3] = {0, 1, 2};
  for (int k = 2; k < n; ++k) {
    if (k >= 3) slot[(k + 1) % 2 == 0 ? 1 : 2] = k;
    triangle(slot);
  }
}

// The edge of the outline that icon3d names (0 all of them), or false when it names none.
bool outlined_edges(const G_PLAKOR* g, int n, int* edge) {
  if (g->ishmsh != 1 && g->ishmsh != 2) return false;
  *edge = g->icon3d;
  return *edge >= 0 && *edge <= n;
}

// Flat fills of the fan on the device, then the outline through the pen path.
void fill_fan(G_PLAKOR* g, const Projected* p, int n, int ic) {
  fan(n, [&](const int* slot) {
    const real tx[3] = {real(p[slot[0]].x), real(p[slot[1]].x), real(p[slot[2]].x)};
    const real ty[3] = {real(p[slot[0]].y), real(p[slot[1]].y), real(p[slot[2]].y)};
    qqftri(g, tx, ty, ic);
  });
  int edge;
  if (!outlined_edges(g, n, &edge)) return;
  qqsclr(g, g->icmesh);
  if (edge == 0) {
    real px[kClipVertices], py[kClipVertices];
    for (int k = 0; k < n; ++k) px[k] = real(p[k].x), py[k] = real(p[k].y);
    arealx(g, px, py, n);
  } else {
    strtqq(g, real(p[edge - 1].x), real(p[edge - 1].y));
    connqq(g, real(p[edge % n].x), real(p[edge % n].y));
  }
  qqstrk(g);
}

// Triangles of the fan with a colour per corner and depths into the raster, then the outline as
// depth-tested lines.
void raster_fan(G_PLAKOR* g, const Projected* p, const double* r, const double* gr, const double* b, int n) {
  fan(n, [&](const int* slot) {
    const double tx[3] = {p[slot[0]].x, p[slot[1]].x, p[slot[2]].x}, ty[3] = {p[slot[0]].y, p[slot[1]].y, p[slot[2]].y};
    const double td[3] = {p[slot[0]].d, p[slot[1]].d, p[slot[2]].d};
    const double tr[3] = {r[slot[0]], r[slot[1]], r[slot[2]]}, tg[3] = {gr[slot[0]], gr[slot[1]], gr[slot[2]]};
    const double tb[3] = {b[slot[0]], b[slot[1]], b[slot[2]]};
    qqztri(g, tx, ty, td, tr, tg, tb);
  });
  int edge;
  if (!outlined_edges(g, n, &edge)) return;
  if (edge == 0) {
    for (int k = 0; k + 1 < n; ++k) raster_edge(g, p[k], p[k + 1], g->icmesh);
    raster_edge(g, p[0], p[n - 1], g->icmesh);
  } else {
    raster_edge(g, p[edge - 1], p[edge % n], g->icmesh);
  }
}

}  // namespace

void raster_position(const G_PLAKOR* g, double px, double py, double* column, double* row) {
  const double f = g->xscf * g->xsclf2, xo = g->nx0 + px, yo = g->ny0 + py;
  if (g->ipgmod == 1) {
    *column = yo * f;
    *row = (g->nxres - xo) * f;
  } else {
    *column = xo * f;
    *row = yo * f;
  }
}

PolygonSink::PolygonSink(G_PLAKOR* g) : g_(g), back_end_(current_back_end(g)), ply_(g->iplyop != 0) {}

BackEnd current_back_end(const G_PLAKOR* g) {
  if (g->izbfop == 1 || g->imgopt == 1) return BackEnd::kRaster;
  if (g->idbfop == 1 && g->idbfmd == 1) return BackEnd::kDepthSort;
  return BackEnd::kFill;
}

void PolygonSink::polygon(double* x, double* y, double* z, double* r, double* gr, double* b, int n, int ic) const {
  if (n < 3 || n > kClipVertices) return;
  // A corner that is not a finite point (a caller's NaN, an overflowed transformation) leaves
  // the polygon out, before it reaches the PLY export or any conversion to pixels.
  for (int k = 0; k < n; ++k)
    if (!finite_point(x[k], y[k], z[k])) return;
  G_PLAKOR* g = g_;
  const bool raster = this->raster();
  if (ply_) ply_record(g, x, y, z, r, gr, b, n, ic, raster);  // the whole polygon, before clipping
  if (g->iclp3d == kWorld) {
    bool all_inside = true;
    for (int k = 0; k < n; ++k) all_inside = all_inside && inside_box(g, x[k], y[k], z[k]);
    if (!all_inside) {
      ClipPolygon p;
      p.n = n;
      for (int k = 0; k < n; ++k)
        p.x[k] = x[k], p.y[k] = y[k], p.z[k] = z[k], p.r[k] = r[k], p.g[k] = gr[k], p.b[k] = b[k];
      n = qqclp2(g, &p);
      if (n < 3) return;
      for (int k = 0; k < n; ++k)
        x[k] = p.x[k], y[k] = p.y[k], z[k] = p.z[k], r[k] = p.r[k], gr[k] = p.g[k], b[k] = p.b[k];
    }
  }
  Homogeneous h[kClipVertices];
  for (int k = 0; k < n; ++k) {
    h[k] = qqgsc3(g, x[k], y[k], z[k]);
    if (g->iclp3d == kEye && qqcsc3(h[k])) return;
    if (!(h[k].w != 0)) return;
  }
  Projected p[kClipVertices];
  for (int k = 0; k < n; ++k) p[k] = project(g, h[k], raster);
  switch (back_end_) {
    case BackEnd::kDepthSort:
      // Stored with its mean depth and drawn at the end of the sort, outline included; a sort
      // whose buffer could not be had fills directly.
      if (depth_sort_buffer(g)) return store_sorted(g, p, n, ic);
      return fill_fan(g, p, n, ic);
    case BackEnd::kFill:
      return fill_fan(g, p, n, ic);
    case BackEnd::kRaster:
      return raster_fan(g, p, r, gr, b, n);
  }
}

void PolygonSink::outline(const double* x, const double* y, const double* z, int n, int ic) const {
  G_PLAKOR* g = g_;
  if (n <= 0 || (back_end_ == BackEnd::kDepthSort && g->ishmsh < 3)) return;
  const bool raster = this->raster();
  bool coloured = false;
  for (int k = 0; k < n; ++k) {
    const int j = (k + 1) % n;
    if (!finite_point(x[k], y[k], z[k]) || !finite_point(x[j], y[j], z[j])) continue;
    const double from[3] = {x[k], y[k], z[k]}, to[3] = {x[j], y[j], z[j]};
    if (raster) {
      line(from, to, ic);
      continue;
    }
    Projected a, e;
    if (!project_segment(g, from, to, false, &a, &e)) continue;
    if (!coloured && ic != g->ncolr) qqsclr(g, ic);
    coloured = true;
    strtqq(g, real(a.x), real(a.y));
    connqq(g, real(e.x), real(e.y));
  }
}

void PolygonSink::markers(const double* x, const double* y, const double* z, const int* ic, int n) const {
  G_PLAKOR* g = g_;
  int half = g->nhsym / 5;
  if (half % 2 == 0) ++half;
  const bool raster = this->raster();
  for (int k = 0; k < n; ++k) {
    int c[3];
    if (!finite_point(x[k], y[k], z[k])) continue;
    if (g->iclp3d == kWorld && chkvl3(g, x[k], y[k], z[k], &c[0], &c[1], &c[2])) continue;
    const Homogeneous h = qqgsc3(g, x[k], y[k], z[k]);
    if (g->iclp3d == kEye && qqcsc3(h)) continue;
    if (!(h.w != 0)) continue;
    double px, py;
    clip_to_plot(g, h, &px, &py);
    const double d = h.z / h.w;
    if (raster) {
      double col, row;
      raster_position(g, px, py, &col, &row);
      const double hp = half * g->xscf * g->xsclf2, dd[2] = {d, d};
      const double hx[2] = {col - hp, col + hp}, hy[2] = {row, row}, vx[2] = {col, col}, vy[2] = {row - hp, row + hp};
      qqzlin(g, hx, hy, ic[k], dd);
      qqzlin(g, vx, vy, ic[k], dd);
      continue;
    }
    if (ic[k] != g->ncolr) qqsclr(g, ic[k]);
    const double xo = g->nx0 + px, yo = g->ny0 + py;
    qqmove(g, real(xo - half), real(yo));
    qqdraw(g, real(xo + half), real(yo));
    qqmove(g, real(xo), real(yo - half));
    qqdraw(g, real(xo), real(yo + half));
  }
}

void PolygonSink::line(const double from[3], const double to[3], int colour) const {
  if (!finite_point(from[0], from[1], from[2]) || !finite_point(to[0], to[1], to[2])) return;
  Projected a, e;
  if (project_segment(g_, from, to, true, &a, &e)) raster_edge(g_, a, e, colour);
}

void qqds3d(G_PLAKOR* g, double* x, double* y, double* z, double* r, double* gr, double* b, int n, int ic) {
  PolygonSink(g).polygon(x, y, z, r, gr, b, n, ic);
}

void qqdl3d(G_PLAKOR* g, const double* x, const double* y, const double* z, int n, int ic) {
  PolygonSink(g).outline(x, y, z, n, ic);
}

void qqdp3d(G_PLAKOR* g, const double* x, const double* y, const double* z, const int* ic, int n) {
  PolygonSink(g).markers(x, y, z, ic, n);
}

void qqln3d(G_PLAKOR* g, const double from[3], const double to[3], int colour) {
  PolygonSink(g).line(from, to, colour);
}

}  // namespace plk
