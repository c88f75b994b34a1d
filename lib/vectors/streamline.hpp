// One streamline through a start point, integrated along the field's unit direction (Euler,
// midpoint or fourth-order Runge-Kutta) in a forward and a backward part; its drawing with arrows
// along it, and the seed candidates beside a line for the evenly spaced seeding. The integrator
// is a template over the field (the rectilinear grid, the triangulation), so that no indirect
// call runs per step.
#pragma once
#include <cmath>
#include <initializer_list>

#include "axes/axis_system.hpp"
#include "core/gate.hpp"
#include "core/messages.hpp"
#include "vectors/placed_heads.hpp"
#include "vectors/seed_grid.hpp"
#include "vectors/stream_buffers.hpp"

namespace plk {

// What one streamline of a call needs besides the field.
struct StreamSteps {
  double h;            // step length in user units of arc length
  int method;          // 0 Euler, 1 midpoint, 2 fourth-order Runge-Kutta
  int max_points;      // points of one part, the start point included
  bool closing;        // the closed-line test of the forward part
  int close_count;     // a line closes from this many points on
  double close_dist;   // ... when it returns closer than this to its start
  bool seeded;         // the seed grid stops the line as well
  double seed_factor;  // ... closer than this fraction of the separation
};

// The steps of a call from the settings: h = x extent x xstmis, closing distance x extent x xstmcl.
inline StreamSteps stream_steps(const G_PLAKOR* g, double x_extent) {
  return {x_extent * static_cast<double>(g->xstmis), g->istmtp, g->nstmcn, g->istmcl == 1, g->nstmcl,
          x_extent * static_cast<double>(g->xstmcl), false, static_cast<double>(g->xstmdt)};
}

namespace streamline_detail {

// A field of D dimensions as the integrator sees it: the unit direction at a point (false where
// the line ends) and the domain test. The planar fields take two coordinates each.
template <int D, class Field>
struct FieldIn;
template <class Field>
struct FieldIn<2, Field> {
  Field& f;
  bool direction(const double* p, double* d) { return f.direction(p[0], p[1], &d[0], &d[1]); }
  bool inside(const double* p) const { return f.inside(p[0], p[1]); }
};
template <class Field>
struct FieldIn<3, Field> {
  Field& f;
  bool direction(const double* p, double* d) { return f.direction(p[0], p[1], p[2], &d[0], &d[1], &d[2]); }
  bool inside(const double* p) const { return f.inside(p[0], p[1], p[2]); }
};

// One part from the start point stored from position at of the D output arrays; the count of its
// points (1: the start alone).
template <int D, class Field>
int integrate_part(G_PLAKOR* g, FieldIn<D, Field> f, const double* start, const StreamSteps& p, double h,
                   bool forward, real* const* out, int at, bool* closed) {
  for (int c = 0; c < D; ++c) out[c][at] = static_cast<real>(start[c]);
  int count = 1;
  double u[D];
  if (!f.direction(start, u)) return count;
  double pt[D], nx[D];
  for (int c = 0; c < D; ++c) pt[c] = start[c];
  const double close2 = p.close_dist * p.close_dist;
  for (;;) {
    if (p.method == 0) {
      for (int c = 0; c < D; ++c) nx[c] = pt[c] + h * u[c];
    } else if (p.method == 1) {
      double q[D], m[D];
      for (int c = 0; c < D; ++c) q[c] = pt[c] + 0.5 * h * u[c];
      if (!f.direction(q, m)) break;
      for (int c = 0; c < D; ++c) nx[c] = pt[c] + h * m[c];
    } else {
      double k1[D], k2[D], k3[D], q[D], d2[D], d3[D], d4[D];
      for (int c = 0; c < D; ++c) k1[c] = h * u[c], q[c] = pt[c] + k1[c] / 2;
      if (!f.direction(q, d2)) break;
      for (int c = 0; c < D; ++c) k2[c] = h * d2[c], q[c] = pt[c] + k2[c] / 2;
      if (!f.direction(q, d3)) break;
      for (int c = 0; c < D; ++c) k3[c] = h * d3[c], q[c] = pt[c] + k3[c];
      if (!f.direction(q, d4)) break;
      for (int c = 0; c < D; ++c) nx[c] = pt[c] + k1[c] / 6 + k2[c] / 3 + k3[c] / 3 + h * d4[c] / 6;
    }
    if (!f.inside(nx)) break;
    if (p.seeded && qqseed3(g, nx[0], nx[1], D == 3 ? nx[D - 1] : 0.0, p.seed_factor)) break;
    if (count >= p.max_points) break;
    for (int c = 0; c < D; ++c) out[c][at + count] = static_cast<real>(nx[c]);
    ++count;
    if (forward && p.closing && count >= p.close_count) {
      double d2 = 0;
      for (int c = 0; c < D; ++c) d2 += (nx[c] - start[c]) * (nx[c] - start[c]);
      if (d2 < close2) {
        *closed = true;
        break;
      }
    }
    if (!f.direction(nx, u)) break;
    for (int c = 0; c < D; ++c) pt[c] = nx[c];
  }
  return count;
}

// Both parts of the line through the start point: nf forward points from position 0, then nb
// backward points from position nf; a part of the start point alone counts 0, and a closed
// forward part ends the line.
template <int D, class Field>
void integrate_line(G_PLAKOR* g, FieldIn<D, Field> f, const double* start, const StreamSteps& p, real* const* out,
                    int* nf, int* nb) {
  bool closed = false;
  const int cf = integrate_part<D>(g, f, start, p, p.h, true, out, 0, &closed);
  if (closed) {
    *nf = cf;
    *nb = 0;
    return;
  }
  *nf = cf > 1 ? cf : 0;
  const int at = cf > 1 ? cf : 0;
  const int cb = integrate_part<D>(g, f, start, p, -p.h, false, out, at, &closed);
  *nb = cb > 1 ? cb : 0;
}

}  // namespace streamline_detail

// The streamline through (x0, y0) into xo, yo (room for 2 x max_points): nf forward points from
// position 0, then nb backward points from position nf, each part beginning with the start point;
// a part of the start point alone counts 0. A closed forward part ends the line (nb = 0).
template <class Field>
void qqstm0(G_PLAKOR* g, Field& f, double x0, double y0, const StreamSteps& p, real* xo, real* yo, int* nf,
            int* nb) {
  const double start[2] = {x0, y0};
  real* const out[2] = {xo, yo};
  streamline_detail::integrate_line<2>(g, streamline_detail::FieldIn<2, Field>{f}, start, p, out, nf, nb);
}

// Draws a streamline in user coordinates (each part one line) with its arrows when istmar is 1;
// a head that would touch one of the heads placed by the call's earlier lines moves on along the
// line (heads may be null: no such test).
void qqstm2(G_PLAKOR* g, const real* xo, const real* yo, int nf, int nb, PlacedHeads* heads);

// A seed candidate at distance d beside the segment (xp, yp) -> (x, y): at (x, y) in mode 1, at
// (xp, yp) in mode 2.
void qqstm3(double x, double y, double xp, double yp, int mode, double d, double* sx, double* sy);

// The evenly spaced seeding in D dimensions over a seed grid of separation d on the box: the first
// line comes from first(a, &nf, &nb), which draws and registers it when it finds one (else it
// leaves its last try in the buffers); then, for each of the directions m, candidate(m, a, i, c,
// s) offers a start point s beside point i of the queued line of c points (false: none), and
// every free candidate starts a line of its own, which is registered and drawn (draw(b, nf, nb)),
// until the queue is empty. a and b are two buffers of D arrays of 2 x max_points. Warning 53
// when the grid cannot be made or points were lost.
template <int D, class Field, class First, class Candidate, class Draw>
void seed_lines(G_PLAKOR* g, Field& f, StreamSteps p, const SeedBox& box, double d, real* const* a, real* const* b,
                int directions, First first, Candidate candidate, Draw draw) {
  if (!qqseed1_create(g, box, d, D)) {
    warnin(g, 53);
    return;
  }
  real* const za = D == 3 ? a[D - 1] : nullptr;
  real* const zb = D == 3 ? b[D - 1] : nullptr;
  int nf = 0, nb = 0;
  first(a, &nf, &nb);
  p.seeded = true;
  do {
    const int c = nf + nb;
    for (int m = 0; m < directions; ++m) {
      for (int i = 0; i < c; ++i) {
        double s[D];
        if (!candidate(m, a, i, c, s)) continue;
        if (qqseed3(g, s[0], s[1], D == 3 ? s[D - 1] : 0.0, 0.999)) continue;
        int mf = 0, mb = 0;
        streamline_detail::integrate_line<D>(g, streamline_detail::FieldIn<D, Field>{f}, s, p, b, &mf, &mb);
        qqseed4(g, b[0], b[1], zb, mf, mb, true);
        draw(b, mf, mb);
      }
    }
  } while (qqseed2(g, a[0], a[1], za, &nf, &nb));
  if (qqseed1_free(g)) warnin(g, 53);
}

// The planar seeding: candidates at +d and -d beside every point of a line.
template <class Field, class First>
void seed_streamlines(G_PLAKOR* g, Field& f, StreamSteps p, const SeedBox& box, double d, real* xa, real* ya,
                      real* xb, real* yb, PlacedHeads* heads, First first) {
  real* const a[2] = {xa, ya};
  real* const b[2] = {xb, yb};
  seed_lines<2>(
      g, f, p, box, d, a, b, 2, [&](real* const* l, int* nf, int* nb) { first(l[0], l[1], nf, nb); },
      [&](int m, real* const* l, int i, int c, double* s) {
        const double off = m == 0 ? d : -d;
        const real* x = l[0];
        const real* y = l[1];
        if (i > 0) {
          qqstm3(x[i], y[i], x[i - 1], y[i - 1], 1, off, &s[0], &s[1]);
        } else if (c > 1) {
          qqstm3(x[1], y[1], x[0], y[0], 2, off, &s[0], &s[1]);
        } else {
          s[0] = x[0];
          s[1] = y[0] + off;
        }
        return true;
      },
      [&](real* const* l, int mf, int mb) { qqstm2(g, l[0], l[1], mf, mb, heads); });
}

// The streamlines of a call, in the axis system's clip window: through the ns start points (one
// outside the field gives warning 180), or with ns = 0 by the evenly spaced seeding, whose first
// line is the first of the starts seed(k, &x, &y), k = 0, 1, ... (false when there are no more)
// with a part of more than 2 points.
template <class Field, class Seed>
void draw_streamlines(G_PLAKOR* g, Field& f, const real* xs, const real* ys, int ns, Seed seed) {
  const StreamSteps steps = stream_steps(g, f.x1 - f.x0);
  StreamBuffers buf(g, steps.max_points, ns == 0 ? 2 : 1);
  if (!buf.ok()) return;
  PlacedHeads heads(g, g->nstmar);
  sclpax(g, 0);
  if (ns > 0) {
    for (int i = 0; i < ns; ++i) {
      if (!f.inside(xs[i], ys[i])) {
        qqerror(g, 180, "Starting point is outside");
        continue;
      }
      int nf, nb;
      qqstm0(g, f, xs[i], ys[i], steps, buf.x(0), buf.y(0), &nf, &nb);
      qqstm2(g, buf.x(0), buf.y(0), nf, nb, &heads);
    }
  } else {
    const SeedBox box{f.x0, f.x1, f.y0, f.y1, 0, 0};
    const double d = (f.x1 - f.x0) * g->xstmds;
    const auto first = [&](real* xa, real* ya, int* nf, int* nb) {
      double x, y;
      for (long long k = 0; seed(k, &x, &y); ++k) {
        qqstm0(g, f, x, y, steps, xa, ya, nf, nb);
        if (*nf > 2 || *nb > 2) {
          qqstm2(g, xa, ya, *nf, *nb, &heads);
          qqseed4(g, xa, ya, nullptr, *nf, *nb, false);
          return;
        }
      }
    };
    seed_streamlines(g, f, steps, box, d, buf.x(0), buf.y(0), buf.x(1), buf.y(1), &heads, first);
  }
  sclpax(g, 1);
}

}  // namespace plk
