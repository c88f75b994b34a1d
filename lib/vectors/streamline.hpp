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

// One part from (x0, y0) stored from position at; the count of its points (1: the start alone).
template <class Field>
int integrate_part(G_PLAKOR* g, Field& f, double x0, double y0, const StreamSteps& p, double h, bool forward,
                   real* xo, real* yo, int at, bool* closed) {
  xo[at] = static_cast<real>(x0);
  yo[at] = static_cast<real>(y0);
  int count = 1;
  double u, v;
  if (!f.direction(x0, y0, &u, &v)) return count;
  double px = x0, py = y0;
  const double close2 = p.close_dist * p.close_dist;
  for (;;) {
    double nx, ny;
    if (p.method == 0) {
      nx = px + h * u;
      ny = py + h * v;
    } else if (p.method == 1) {
      double mu, mv;
      if (!f.direction(px + 0.5 * h * u, py + 0.5 * h * v, &mu, &mv)) break;
      nx = px + h * mu;
      ny = py + h * mv;
    } else {
      double u2, v2, u3, v3, u4, v4;
      const double k1x = h * u, k1y = h * v;
      if (!f.direction(px + k1x / 2, py + k1y / 2, &u2, &v2)) break;
      const double k2x = h * u2, k2y = h * v2;
      if (!f.direction(px + k2x / 2, py + k2y / 2, &u3, &v3)) break;
      const double k3x = h * u3, k3y = h * v3;
      if (!f.direction(px + k3x, py + k3y, &u4, &v4)) break;
      nx = px + k1x / 6 + k2x / 3 + k3x / 3 + h * u4 / 6;
      ny = py + k1y / 6 + k2y / 3 + k3y / 3 + h * v4 / 6;
    }
    if (!f.inside(nx, ny)) break;
    if (p.seeded && qqseed3(g, nx, ny, 0.0, p.seed_factor)) break;
    if (count >= p.max_points) break;
    xo[at + count] = static_cast<real>(nx);
    yo[at + count] = static_cast<real>(ny);
    ++count;
    if (forward && p.closing && count >= p.close_count) {
      const double dx = nx - x0, dy = ny - y0;
      if (dx * dx + dy * dy < close2) {
        *closed = true;
        break;
      }
    }
    if (!f.direction(nx, ny, &u, &v)) break;
    px = nx;
    py = ny;
  }
  return count;
}

}  // namespace streamline_detail

// The streamline through (x0, y0) into xo, yo (room for 2 x max_points): nf forward points from
// position 0, then nb backward points from position nf, each part beginning with the start point;
// a part of the start point alone counts 0. A closed forward part ends the line (nb = 0).
template <class Field>
void qqstm0(G_PLAKOR* g, Field& f, double x0, double y0, const StreamSteps& p, real* xo, real* yo, int* nf,
            int* nb) {
  bool closed = false;
  const int cf = streamline_detail::integrate_part(g, f, x0, y0, p, p.h, true, xo, yo, 0, &closed);
  if (closed) {
    *nf = cf;
    *nb = 0;
    return;
  }
  *nf = cf > 1 ? cf : 0;
  const int at = cf > 1 ? cf : 0;
  const int cb = streamline_detail::integrate_part(g, f, x0, y0, p, -p.h, false, xo, yo, at, &closed);
  *nb = cb > 1 ? cb : 0;
}

// Draws a streamline in user coordinates (each part one line) with its arrows when istmar is 1;
// a head that would touch one of the heads placed by the call's earlier lines moves on along the
// line (heads may be null: no such test).
void qqstm2(G_PLAKOR* g, const real* xo, const real* yo, int nf, int nb, PlacedHeads* heads);

// A seed candidate at distance d beside the segment (xp, yp) -> (x, y): at (x, y) in mode 1, at
// (xp, yp) in mode 2.
void qqstm3(double x, double y, double xp, double yp, int mode, double d, double* sx, double* sy);

// The evenly spaced seeding over a seed grid of separation d on the box: the first line comes from
// first(xa, ya, &nf, &nb), which draws and registers it when it finds one (else it leaves its last
// try in the buffers); then candidates at +d and -d beside every point of every queued line start
// lines of their own, which are registered and drawn, until the queue is empty. xa, ya and xb, yb
// are two buffers of 2 x max_points. Warning 53 when the grid cannot be made or points were lost.
template <class Field, class First>
void seed_streamlines(G_PLAKOR* g, Field& f, StreamSteps p, const SeedBox& box, double d, real* xa, real* ya,
                      real* xb, real* yb, PlacedHeads* heads, First first) {
  if (!qqseed1_create(g, box, d, 2)) {
    warnin(g, 53);
    return;
  }
  int nf = 0, nb = 0;
  first(xa, ya, &nf, &nb);
  p.seeded = true;
  do {
    const int c = nf + nb;
    for (const double off : {d, -d}) {
      for (int i = 0; i < c; ++i) {
        double sx, sy;
        if (i > 0)
          qqstm3(xa[i], ya[i], xa[i - 1], ya[i - 1], 1, off, &sx, &sy);
        else if (c > 1)
          qqstm3(xa[1], ya[1], xa[0], ya[0], 2, off, &sx, &sy);
        else {
          sx = xa[0];
          sy = ya[0] + off;
        }
        if (qqseed3(g, sx, sy, 0.0, 0.999)) continue;
        int mf = 0, mb = 0;
        qqstm0(g, f, sx, sy, p, xb, yb, &mf, &mb);
        qqseed4(g, xb, yb, nullptr, mf, mb, true);
        qqstm2(g, xb, yb, mf, mb, heads);
      }
    }
  } while (qqseed2(g, xa, ya, nullptr, &nf, &nb));
  if (qqseed1_free(g)) warnin(g, 53);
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
