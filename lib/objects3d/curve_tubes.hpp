// The tube builder of 3-D curves: a polyline of user points becomes a ring of four-cornered
// patches around every segment (a cylinder, or a frustum where the radius changes), neighbouring
// segments sharing mitred corners at each joint, so that the tube has no cracks. One call builds
// one visible-side pass; the caller prepares the output buffer and the passes. A template over the
// facet loop's output, so that a test can take the patches in the polygon sink's place.
#pragma once
#include <algorithm>
#include <cmath>

#include "axes3d/coordinates.hpp"
#include "axes3d/lines.hpp"
#include "axes3d/placement.hpp"
#include "colours/colour_tables.hpp"
#include "dispatch/dispatch.hpp"
#include "objects3d/solid_frame.hpp"

namespace plk {

// The most patches around a tube.
constexpr int kTubeMaxPatches = 256;

// Patches around a tube: mshcrv's count, else 200 x the largest radius held to 8..40.
inline int tube_patch_count(const G_PLAKOR* g, const real* r, int nr) {
  if (g->nmsh3d != 0) return std::clamp(static_cast<int>(g->nmsh3d), 3, kTubeMaxPatches);
  double big = 0;
  for (int i = 0; i < nr; ++i) big = std::max(big, std::fabs(static_cast<double>(r[i])));
  const double k = 200 * big;
  return !(k >= 8) ? 8 : k > 40 ? 40 : static_cast<int>(k);
}

namespace tube_detail {

// One segment placed in box coordinates: its rings of generator-line ends at the start and the
// end, and its axis points (the references of the vertex normals).
struct SegmentRings {
  double s[kTubeMaxPatches][3], e[kTubeMaxPatches][3], a0[3], a1[3];
};

// The segment from box point p to q (length len) with radii r0 at p and r1 at q: the local rings
// turned onto the segment, turned by rot3d about its middle and moved there (object matrix too).
inline void place_segment(const G_PLAKOR* g, const double* p, const double* q, double len, double r0, double r1,
                          int k, const double* cs, const double* sn, SegmentRings* out) {
  double m[12];
  qqtrfm3d(p[0], p[1], p[2], q[0], q[1], q[2], len, m);
  const double mid[3] = {(p[0] + q[0]) / 2, (p[1] + q[1]) / 2, (p[2] + q[2]) / 2};
  auto put = [&](double lx, double ly, double lz, double* to) {
    double x = m[0] * lx + m[1] * ly + m[2] * lz + m[3], y = m[4] * lx + m[5] * ly + m[6] * lz + m[7];
    double z = m[8] * lx + m[9] * ly + m[10] * lz + m[11];
    place_points(g, &x, &y, &z, 1, mid[0], mid[1], mid[2]);
    to[0] = x, to[1] = y, to[2] = z;
  };
  for (int j = 0; j < k; ++j) {
    put(r0 * cs[j], r0 * sn[j], 0, out->s[j]);
    put(r1 * cs[j], r1 * sn[j], len, out->e[j]);
  }
  put(0, 0, 0, out->a0);
  put(0, 0, len, out->a1);
}

}  // namespace tube_detail

// One pass (inner 0 outer, 1 inner) of the tube through the n user points. nr == n: r[i] is the
// radius at point i, else r[0] for the whole tube. Segment i (from point i - 1 to i, counted from
// 1) takes the colour ic[i - 1] while i - 1 < nc (-1: the colour at entry). Gaps of the curve gap
// settings and segments shorter than eps are left out; a gap ends the tube with open rings.
template <class Out = PolygonSinkOut>
void tube_builder(G_PLAKOR* g, const real* x, const real* y, const real* z, int n, const real* r, int nr,
                  const int* ic, int nc, int inner, Out out = Out()) {
  if (n < 2 || nr < 1 || !x || !y || !z || !r) return;
  const int k = tube_patch_count(g, r, nr);
  const int entry = g->ncolr;
  const double diffuse[3] = {g->xrfldf[0], g->xrfldf[1], g->xrfldf[2]};
  {
    FacetLoop<Out> f(g, 4, inner, Normals::Vertex, out);
    double cs[kTubeMaxPatches], sn[kTubeMaxPatches];
    const double step = 2 * g->xpi / k;
    for (int j = 0; j < k; ++j) cs[j] = std::cos(j * step), sn[j] = std::sin(j * step);
    const bool per_point = nr == n;
    auto radius = [&](int i) { return std::fabs(static_cast<double>(per_point ? r[i] : r[0])); };
    auto gap = [&](int i) { return jqqgap3(g, x[i], x[i - 1], y[i], y[i - 1], z[i], z[i - 1]) != 0; };
    // Box points and length of segment i.
    auto ends = [&](int i, double* p, double* q) {
      qqpos3(g, x[i - 1], y[i - 1], z[i - 1], &p[0], &p[1], &p[2]);
      qqpos3(g, x[i], y[i], z[i], &q[0], &q[1], &q[2]);
      return std::sqrt((q[0] - p[0]) * (q[0] - p[0]) + (q[1] - p[1]) * (q[1] - p[1]) + (q[2] - p[2]) * (q[2] - p[2]));
    };
    tube_detail::SegmentRings rings[2];
    int cur = 0;            // rings[cur]: the current segment, when computed as the last one's next
    int computed = -1;      // the segment rings[cur] holds
    double mitre[kTubeMaxPatches][3];
    bool joined = false;    // the current segment starts at the mitre corners of the one before
    int i = 1;
    while (i < n) {
      if (gap(i)) {
        joined = false;
        ++i;
        continue;
      }
      if (i - 1 < nc && ic) {
        const int c = ic[i - 1] == -1 ? entry : ic[i - 1];
        if (g->ilitop == 1 && g->ishmsh != 2) {
          real cr, cg, cb;
          qqgrgb(g, c, &cr, &cg, &cb);
          g->xrfldf[0] = cr, g->xrfldf[1] = cg, g->xrfldf[2] = cb;
        } else {
          qqsclr(g, c);
          f.recolour(4);
        }
      }
      double p[3], q[3];
      const double len = ends(i, p, q);
      if (!(len >= g->eps) || !std::isfinite(len)) {
        if (!std::isfinite(len)) joined = false;
        ++i;
        continue;
      }
      tube_detail::SegmentRings& sr = rings[cur];
      const double r0 = radius(i - 1), r1 = per_point ? radius(i) : r0;
      if (!std::isfinite(r0) || !std::isfinite(r1)) {  // no ring to build: a break in the tube
        joined = false;
        ++i;
        continue;
      }
      if (computed != i) tube_detail::place_segment(g, p, q, len, r0, r1, k, cs, sn, &sr);
      // The next segment that joins this one: the first true segment before any gap.
      int next = -1;
      double np[3], nq[3], nlen = 0;
      for (int j = i + 1; j < n; ++j) {
        if (gap(j) || !std::isfinite(radius(j - 1)) || !std::isfinite(per_point ? radius(j) : 0.0)) break;
        nlen = ends(j, np, nq);
        if (!std::isfinite(nlen)) break;  // a point that is no number breaks the tube as a gap does
        if (nlen >= g->eps) {
          next = j;
          break;
        }
      }
      double(*end)[3] = sr.e;
      double joint[kTubeMaxPatches][3];
      if (next > 0) {
        tube_detail::SegmentRings& nr_ = rings[1 - cur];
        tube_detail::place_segment(g, np, nq, nlen, radius(next - 1), per_point ? radius(next) : radius(0), k, cs,
                                   sn, &nr_);
        // The mitre: on this segment's generator line, the point nearest the next one's.
        for (int j = 0; j < k; ++j) qqcut3d(sr.s[j], sr.e[j], nr_.s[j], nr_.e[j], joint[j]);
        end = joint;
      }
      const double(*start)[3] = joined ? mitre : sr.s;
      const int cull_from = r0 < 1e-30 ? 1 : 0;
      for (int j = 0; j < k; ++j) {
        const int j1 = j + 1 == k ? 0 : j + 1;
        const double* c[4] = {start[j], start[j1], end[j1], end[j]};
        for (int v = 0; v < 4; ++v) {
          const double* a = v < 2 ? sr.a0 : sr.a1;
          f.x[v] = c[v][0], f.y[v] = c[v][1], f.z[v] = c[v][2];
          f.xr[v] = a[0], f.yr[v] = a[1], f.zr[v] = a[2];
        }
        f.draw(4, cull_from);
      }
      if (next > 0) {
        for (int j = 0; j < k; ++j) std::copy(joint[j], joint[j] + 3, mitre[j]);
        joined = true;
        cur = 1 - cur;
        computed = next;
        i = next;
      } else {
        joined = false;
        ++i;
      }
    }
  }
  g->xrfldf[0] = diffuse[0], g->xrfldf[1] = diffuse[1], g->xrfldf[2] = diffuse[2];
}

// The library's tube builder: the patches go to the polygon sink.
void qqcurv3d(G_PLAKOR* g, const real* x, const real* y, const real* z, int n, const real* r, int nr, const int* ic,
              int nc, int inner);

}  // namespace plk
