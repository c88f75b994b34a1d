// Cutting of segments and polygons at the box faces (Cohen-Sutherland for segments,
// Sutherland-Hodgman for polygons) and of segments at the visible volume (Liang-Barsky).
#include "axes3d/clipping.hpp"

#include <cmath>

#include "axes3d/coordinates.hpp"

namespace plk {

namespace {

constexpr double kParallel = 1e-35;

// The crossing of the line p1 p2 with the plane where coordinate `k` is v; false when parallel.
// The other two coordinates are interpolated, coordinate k is set to v.
bool cut(const double p1[3], const double p2[3], int k, double v, double out[3]) {
  const double d = p2[k] - p1[k];
  if (std::fabs(d) < kParallel) {
    if (std::fabs(v - p1[k]) >= kParallel) return false;
    for (int i = 0; i < 3; ++i) out[i] = p1[i];
    out[k] = v;
    return true;
  }
  const double t = (v - p1[k]) / d;
  for (int i = 0; i < 3; ++i) out[i] = p1[i] + t * (p2[i] - p1[i]);
  out[k] = v;
  return true;
}

int cut_pair(const double p1[3], const double p2[3], int k, double v, double* a, double* b) {
  double q[3];
  if (!cut(p1, p2, k, v, q)) return 1;
  const int i = k == 0 ? 1 : 0, j = k == 2 ? 1 : 2;
  *a = q[i], *b = q[j];
  return 0;
}

}  // namespace

int xycut3(double x1, double y1, double z1, double x2, double y2, double z2, double v, double* x, double* y) {
  const double p1[3] = {x1, y1, z1}, p2[3] = {x2, y2, z2};
  return cut_pair(p1, p2, 2, v, x, y);
}

int xzcut3(double x1, double y1, double z1, double x2, double y2, double z2, double v, double* x, double* z) {
  const double p1[3] = {x1, y1, z1}, p2[3] = {x2, y2, z2};
  return cut_pair(p1, p2, 1, v, x, z);
}

int yzcut3(double x1, double y1, double z1, double x2, double y2, double z2, double v, double* y, double* z) {
  const double p1[3] = {x1, y1, z1}, p2[3] = {x2, y2, z2};
  return cut_pair(p1, p2, 0, v, y, z);
}

int qqclp1(const G_PLAKOR* g, double x[2], double y[2], double z[2]) {
  // Each pass moves one end onto a face; six faces bound the passes, a few more allow rounding.
  for (int pass = 0; pass < 12; ++pass) {
    int c[2][3];
    const int out0 = chkvl3(g, x[0], y[0], z[0], &c[0][0], &c[0][1], &c[0][2]);
    const int out1 = chkvl3(g, x[1], y[1], z[1], &c[1][0], &c[1][1], &c[1][2]);
    if (out0 == 0 && out1 == 0) return 1;
    for (int k = 0; k < 3; ++k)
      if (c[0][k] == c[1][k] && c[0][k] != 2) return 0;
    const int e = out0 != 0 ? 0 : 1;
    int k = 0;
    while (c[e][k] == 2) ++k;
    const double h = g->x3axis[k] / 2;
    const double v = c[e][k] == 1 ? -h : h;
    const double p1[3] = {x[0], y[0], z[0]}, p2[3] = {x[1], y[1], z[1]};
    double q[3];
    if (!cut(p1, p2, k, v, q)) return 0;
    x[e] = q[0], y[e] = q[1], z[e] = q[2];
  }
  return 0;
}

int qqpolc3d(double x, double y, double z, double v, int code) {
  switch (code) {
    case 1: return x >= v ? 1 : 0;
    case 2: return x <= v ? 1 : 0;
    case 3: return y >= v ? 1 : 0;
    case 4: return y <= v ? 1 : 0;
    case 5: return z >= v ? 1 : 0;
    case 6: return z <= v ? 1 : 0;
    default: return 1;
  }
}

int qqclpedg(const ClipPolygon& in, ClipPolygon* out, int capacity, double v, int code, bool colours) {
  out->n = 0;
  if (in.n <= 0) return 0;
  const int axis = code >= 1 && code <= 6 ? (code - 1) / 2 : 0;
  int n = 0;
  auto put = [&](const double p[3], double r, double gr, double b) {
    if (n >= capacity) return false;
    out->x[n] = p[0], out->y[n] = p[1], out->z[n] = p[2];
    out->r[n] = r, out->g[n] = gr, out->b[n] = b;
    ++n;
    return true;
  };
  auto put_vertex = [&](int i) {
    const double p[3] = {in.x[i], in.y[i], in.z[i]};
    return put(p, in.r[i], in.g[i], in.b[i]);
  };
  // The crossing of the edge from vertex c to vertex p with the plane, with c's colour moved
  // toward p's by the part of the edge it lies along.
  auto put_crossing = [&](int c, int p) {
    const double pc[3] = {in.x[c], in.y[c], in.z[c]}, pp[3] = {in.x[p], in.y[p], in.z[p]};
    double q[3] = {pc[0], pc[1], pc[2]};
    cut(pc, pp, axis, v, q);
    double r = in.r[c], gr = in.g[c], b = in.b[c];
    if (colours) {
      const double whole = std::hypot(pp[0] - pc[0], pp[1] - pc[1], pp[2] - pc[2]);
      const double t = whole > 0 ? static_cast<float>(std::hypot(q[0] - pc[0], q[1] - pc[1], q[2] - pc[2]) / whole) : 0;
      r += t * (in.r[p] - r), gr += t * (in.g[p] - gr), b += t * (in.b[p] - b);
    }
    return put(q, r, gr, b);
  };
  for (int c = 0, p = in.n - 1; c < in.n; p = c++) {
    const bool cin = qqpolc3d(in.x[c], in.y[c], in.z[c], v, code) != 0;
    const bool pin = qqpolc3d(in.x[p], in.y[p], in.z[p], v, code) != 0;
    bool ok = true;
    if (cin && pin) {
      ok = put_vertex(c);
    } else if (cin) {
      ok = put_crossing(c, p) && put_vertex(c);
    } else if (pin) {
      ok = put_crossing(c, p);
    }
    if (!ok) return out->n = 0;
  }
  return out->n = n;
}

int qqclp2(const G_PLAKOR* g, ClipPolygon* p) {
  if (p->n > kClipVertices) return p->n = 0;
  ClipPolygon work;
  ClipPolygon* from = p;
  ClipPolygon* to = &work;
  for (int code = 1; code <= 6; ++code) {
    const double h = g->x3axis[(code - 1) / 2] / 2;
    qqclpedg(*from, to, kClipVertices, code % 2 == 1 ? -h : h, code, true);
    ClipPolygon* t = from;
    from = to, to = t;
  }
  return p->n;  // six stages: the last one wrote into the caller's polygon
}

int qqclp3(Homogeneous* s, Homogeneous* e) {
  const double bs[6] = {s->w + s->x, s->w - s->x, s->w + s->y, s->w - s->y, s->z, s->w - s->z};
  const double be[6] = {e->w + e->x, e->w - e->x, e->w + e->y, e->w - e->y, e->z, e->w - e->z};
  for (int k = 0; k < 6; ++k)
    if (bs[k] < 0 && be[k] < 0) return 0;
  double t0 = 0, t1 = 1;
  for (int k = 0; k < 6; ++k) {
    if (bs[k] < 0)
      t0 = std::fmax(t0, bs[k] / (bs[k] - be[k]));
    else if (be[k] < 0)
      t1 = std::fmin(t1, bs[k] / (bs[k] - be[k]));
  }
  if (!(t1 > t0)) return 0;
  const Homogeneous a = *s, b = *e;
  auto at = [&](double t) { return Homogeneous{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z), a.w + t * (b.w - a.w)}; };
  if (t1 != 1) *e = at(t1);
  if (t0 != 0) *s = at(t0);
  return 1;
}

}  // namespace plk
