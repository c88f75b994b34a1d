// Mesh surfaces with hidden lines: a grid given by its positions (surfce, also as bars), a matrix
// over the axis range with interpolated lines inside its cells (surmat) and a function sampled at
// given steps (surfun). The hidden-line horizon of the pen path only works when strokes arrive
// front to back, so each routine walks its grid from the side that faces the eye and draws each
// cell's far edges after every nearer one.
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "axes3d/coordinates.hpp"
#include "axes3d/lines.hpp"
#include "core/messages.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/surfaces.hpp"
#include "objects3d/user_functions.hpp"
#include "pen/horizon.hpp"
#include "pen/pen_path.hpp"

namespace plk {

namespace {

// A mesh of more points than this is refused: far beyond any picture, and a step too small for
// its range would otherwise run for ever.
constexpr double kMaxMeshPoints = 1 << 25;

// The three-dimensional pen fed with user points.
struct MeshPen {
  G_PLAKOR* g;
  void move(double x, double y, double z) const {
    double bx, by, bz;
    qqpos3(g, x, y, z, &bx, &by, &bz);
    qqst3d(g, bx, by, bz);
  }
  void draw(double x, double y, double z) const {
    double bx, by, bz;
    qqpos3(g, x, y, z, &bx, &by, &bz);
    qqcn3d(g, bx, by, bz);
  }
  void to(bool first, double x, double y, double z) const { first ? move(x, y, z) : draw(x, y, z); }
};

// The mesh routines' frame: the axis-system test, then (after the routine's own checks) hidden
// lines on unless nohide, and at the end the hidden-line option and the colour given back.
bool in_box(G_PLAKOR* g) {
  if (g->igraf == 3) return true;
  warnin(g, 35);
  return false;
}

void mesh_begin(G_PLAKOR* g, int horizon_mode) {
  qqstrk(g);
  g->isfcop = 0;
  g->isfcol = g->ncolr;
  if (g->inohid != 1) g->ihlopt = 1;
  g->imkopt = horizon_mode;
}

void mesh_end(G_PLAKOR* g) {
  qqstrk(g);
  g->imkopt = 0;
  if (g->iblsur != 1) g->ihlopt = 0;
  if (g->ncolr != g->isfcol) qqsclr(g, g->isfcol);
}

// A fresh horizon for a drawing pass; what is pending is judged against the old one first.
void horizon_reset(G_PLAKOR* g) {
  qqstrk(g);
  dhline(g, 0, 0, 0);
}

// The user range of one axis for surmat, surfun and getmat: the sursze range or the axis limits,
// powers of ten on a logarithmic axis.
void axis_range(const G_PLAKOR* g, int axis, double* lo, double* hi) {
  if (g->isfsiz == 1) {
    *lo = axis == 0 ? g->xasf : g->yasf;
    *hi = axis == 0 ? g->xesf : g->yesf;
  } else {
    *lo = axis == 0 ? g->xa3d : g->ya3d;
    *hi = axis == 0 ? g->xe3d : g->ye3d;
  }
  if (g->ixlg[axis] == 1) *lo = std::pow(10.0, *lo), *hi = std::pow(10.0, *hi);
}

// ---- surfce ----------------------------------------------------------------------------------

// The walk along one axis of surfce: from the first element up when the eye looks from that side.
struct Walk {
  int first, step, count;
  int at(int k) const { return first + k * step; }
};

Walk surfce_walk(const real* v, int n, double axis_lo, double axis_hi, double eye) {
  const double a = (static_cast<double>(v[0]) - v[n - 1]) / (axis_lo - axis_hi);
  const bool up = (eye < 0 && a > 0) || (eye > 0 && a < 0);
  return up ? Walk{0, 1, n} : Walk{n - 1, -1, n};
}

void surfce_bars(G_PLAKOR* g, const MeshPen& pen, const real* x, const Walk& wx, const real* y, const Walk& wy,
                 const real* z, int m) {
  horizon_reset(g);
  const double dx = 0.5 * g->xbarfk * wx.step * (static_cast<double>(x[1]) - x[0]);
  const double dy = 0.5 * g->xbarfk * wy.step * (static_cast<double>(y[1]) - y[0]);
  const double zb = g->ixlg[2] == 1 ? std::pow(10.0, g->za3d) : g->za3d;
  for (int a = 0; a < wx.count; ++a)
    for (int b = 0; b < wy.count; ++b) {
      const int i = wx.at(a), j = wy.at(b);
      const double zv = z[static_cast<std::size_t>(i) * m + j];
      if (!(zv >= g->zmin3d)) continue;
      const double x0 = x[i] - dx, x1 = x[i] + dx, y0 = y[j] - dy, y1 = y[j] + dy;
      // The top and the two faces turned to the eye.
      const double p[9][3] = {{x1, y0, zv}, {x1, y1, zv}, {x0, y1, zv}, {x0, y0, zv}, {x1, y0, zv},
                              {x1, y0, zb}, {x0, y0, zb}, {x0, y1, zb}, {x0, y1, zv}};
      // First drawn against the band so far, then the band widened by the bar's outline (not
      // without hidden lines: that would draw the bar twice).
      for (const int mode : {0, 2}) {
        if (mode == 2 && g->ihlopt != 1) break;
        qqstrk(g);
        g->imkopt = mode;
        for (int k = 0; k < 9; ++k) pen.to(k == 0, p[k][0], p[k][1], p[k][2]);
        pen.move(x0, y0, zb);
        pen.draw(x0, y0, zv);
      }
    }
  qqstrk(g);
}

}  // namespace

void surfce(G_PLAKOR* g, const real* xray, int n, const real* yray, int m, const real* zmat) {
  if (!in_box(g)) return;
  if (!xray || !yray || !zmat || n < 2 || m < 2) return warnin(g, 2);
  const bool bars = g->ioppol == 2;
  mesh_begin(g, bars ? 0 : 1);
  const MeshPen pen{g};
  const Walk wx = surfce_walk(xray, n, g->xa3d, g->xe3d, g->xvuabs[0]);
  const Walk wy = surfce_walk(yray, m, g->ya3d, g->ye3d, g->xvuabs[1]);
  const auto z = [&](int i, int j) { return static_cast<double>(zmat[static_cast<std::size_t>(i) * m + j]); };
  if (bars) {
    surfce_bars(g, pen, xray, wx, yray, wy, zmat, m);
  } else {
    horizon_reset(g);
    if (g->isurop == 0) {
      // The front row and the front column, then each cell's two far edges, nearest cells first.
      const int j0 = wy.first, i0 = wx.first;
      for (int a = 0; a < n; ++a) pen.to(a == 0, xray[wx.at(a)], yray[j0], z(wx.at(a), j0));
      for (int b = 0; b < m; ++b) pen.to(b == 0, xray[i0], yray[wy.at(b)], z(i0, wy.at(b)));
      for (int b = 1; b < m; ++b)
        for (int a = 1; a < n; ++a) {
          const int i = wx.at(a), j = wy.at(b), ip = wx.at(a - 1), jp = wy.at(b - 1);
          pen.move(xray[i], yray[jp], z(i, jp));
          pen.draw(xray[i], yray[j], z(i, j));
          pen.draw(xray[ip], yray[j], z(ip, j));
        }
    } else if (g->isurop == 1) {
      for (int b = 0; b < m; ++b)
        for (int a = 0; a < n; ++a) pen.to(a == 0, xray[wx.at(a)], yray[wy.at(b)], z(wx.at(a), wy.at(b)));
    } else {
      for (int a = 0; a < n; ++a)
        for (int b = 0; b < m; ++b) pen.to(b == 0, xray[wx.at(a)], yray[wy.at(b)], z(wx.at(a), wy.at(b)));
    }
  }
  mesh_end(g);
}

// ---- surmat ----------------------------------------------------------------------------------

namespace {

// The walked grid lines of one matrix axis: indices from `from` to `to` by `step` (every k-th
// line for a negative count -k, the same set from either end), `sub` lines per cell.
struct MatrixWalk {
  int from, to, step, sub;
  double lo, delta;  // user position of index 0 and the grid step
  double pos(int i) const { return lo + i * delta; }
  int cells() const { return (to - from) / step; }
};

MatrixWalk matrix_walk(const G_PLAKOR* g, int axis, int count, int pts) {
  double lo, hi;
  axis_range(g, axis, &lo, &hi);
  const std::int64_t k = pts < 0 ? -static_cast<std::int64_t>(pts) : 1;
  const int last = static_cast<int>((count - 1) / k * k), step = static_cast<int>(k);
  const int sub = pts > 0 ? pts : pts < 0 ? 1 : 0;
  const bool from_lower = g->xvuabs[axis] < 0;
  return from_lower ? MatrixWalk{0, last, step, sub, lo, (hi - lo) / (count - 1)}
                    : MatrixWalk{last, 0, -step, sub, lo, (hi - lo) / (count - 1)};
}

}  // namespace

void surmat(G_PLAKOR* g, const real* zmat, int n, int m, int ixpts, int iypts) {
  if (!in_box(g)) return;
  if (!zmat || n < 2 || m < 2) return warnin(g, 2);
  if (ixpts == 0 && iypts == 0) return;
  const MatrixWalk wx = matrix_walk(g, 0, n, ixpts), wy = matrix_walk(g, 1, m, iypts);
  const double lines_x = static_cast<double>(wx.cells()) * (wx.sub > 0 ? wx.sub : 1) + 1;
  const double lines_y = static_cast<double>(wy.cells()) * (wy.sub > 0 ? wy.sub : 1) + 1;
  if (!(3 * lines_x * lines_y <= kMaxMeshPoints)) return warnin(g, 2);
  mesh_begin(g, 1);
  const MeshPen pen{g};
  const auto z = [&](int i, int j) { return static_cast<double>(zmat[static_cast<std::size_t>(i) * m + j]); };
  const auto bilinear = [&](int s, int r, double t, double u) {
    return (1 - t) * (1 - u) * z(s, r) + t * (1 - u) * z(s + wx.step, r) + (1 - t) * u * z(s, r + wy.step) +
           t * u * z(s + wx.step, r + wy.step);
  };
  const int b = wx.step, d = wy.step;
  if (wx.sub > 0 && wy.sub > 0 && g->ihlopt == 1) {
    const int kx = wx.sub, ky = wy.sub;
    const double sx = b * wx.delta / kx, sy = d * wy.delta / ky;
    horizon_reset(g);
    for (int s = wx.from; s != wx.to; s += b)
      for (int p = 1; p <= kx; ++p) {
        const double X = wx.pos(s) + (p - 1) * sx, t = (p - 1.0) / kx;
        const double X2 = wx.pos(s) + p * sx, t2 = static_cast<double>(p) / kx;
        // The line of constant X along the whole Y range.
        pen.move(X, wy.pos(wy.from), bilinear(s, wy.from, t, 0));
        for (int r = wy.from; r != wy.to; r += d)
          for (int q = 1; q <= ky; ++q) pen.draw(X, wy.pos(r) + q * sy, bilinear(s, r, t, static_cast<double>(q) / ky));
        // The pieces of the lines of constant Y across the strip to the next sub-line.
        for (int r = wy.from; r != wy.to; r += d)
          for (int q = 0; q < ky; ++q) {
            const double Y = wy.pos(r) + q * sy, u = static_cast<double>(q) / ky;
            pen.move(X, Y, bilinear(s, r, t, u));
            pen.draw(X2, Y, bilinear(s, r, t2, u));
          }
        const int e = wy.to;
        pen.move(X, wy.pos(e), (1 - t) * z(s, e) + t * z(s + b, e));
        pen.draw(X2, wy.pos(e), (1 - t2) * z(s, e) + t2 * z(s + b, e));
      }
    const int c = wx.to;
    pen.move(wx.pos(c), wy.pos(wy.from), z(c, wy.from));
    for (int r = wy.from; r != wy.to; r += d)
      for (int q = 1; q <= ky; ++q) {
        const double u = static_cast<double>(q) / ky;
        pen.draw(wx.pos(c), wy.pos(r) + q * sy, (1 - u) * z(c, r) + u * z(c, r + d));
      }
  } else {
    if (wx.sub > 0) {
      const int kx = wx.sub;
      const double sx = b * wx.delta / kx;
      horizon_reset(g);
      const auto line = [&](double X, int s, double t) {
        for (int r = wy.from;; r += d) {
          pen.to(r == wy.from, X, wy.pos(r), t == 0 ? z(s, r) : (1 - t) * z(s, r) + t * z(s + b, r));
          if (r == wy.to) break;
        }
      };
      for (int s = wx.from; s != wx.to; s += b)
        for (int p = 0; p < kx; ++p) line(wx.pos(s) + p * sx, s, static_cast<double>(p) / kx);
      line(wx.pos(wx.to), wx.to, 0);
    }
    if (wy.sub > 0) {
      const int ky = wy.sub;
      const double sy = d * wy.delta / ky;
      horizon_reset(g);
      const auto line = [&](double Y, int r, double u) {
        for (int i = wx.from;; i += b) {
          pen.to(i == wx.from, wx.pos(i), Y, u == 0 ? z(i, r) : (1 - u) * z(i, r) + u * z(i, r + d));
          if (i == wx.to) break;
        }
      };
      for (int r = wy.from; r != wy.to; r += d)
        for (int q = 0; q < ky; ++q) line(wy.pos(r) + q * sy, r, static_cast<double>(q) / ky);
      line(wy.pos(wy.to), wy.to, 0);
    }
  }
  mesh_end(g);
}

// ---- surfun ----------------------------------------------------------------------------------

namespace {

// The values of one axis for surfun: from the end that faces the eye towards the other by
// repeated addition of the step, up to the first value past the far end. A far end that lies a
// multiple of the step away within rounding is reached.
struct StepWalk {
  double start, end, step, dir;
  bool within(double v) const { return (v - end) * dir <= 1e-9 * std::fabs(step); }
  // f(first, value) for the values from start by h (a step of its own, or the axis step); a step
  // too small to change the value ends the walk.
  template <class F>
  void each(double h, F&& f) const {
    for (double v = start, first = 1; within(v); first = 0) {
      f(first != 0, v);
      const double next = v + h;
      if (next == v) break;
      v = next;
    }
  }
};

StepWalk step_walk(const G_PLAKOR* g, int axis, double del) {
  double lo, hi;
  axis_range(g, axis, &lo, &hi);
  const double start = g->xvuabs[axis] < 0 ? lo : hi, end = g->xvuabs[axis] < 0 ? hi : lo;
  const double dir = end < start ? -1 : 1;
  return {start, end, del * dir, dir};
}

}  // namespace

void surfun(G_PLAKOR* g, real (*zfun)(real, real), int ixpts, real xdel, int iypts, real ydel) {
  if (!in_box(g)) return;
  if (!zfun || !(xdel > 0) || !(ydel > 0) || ixpts < 0 || iypts < 0) return warnin(g, 2);
  if (ixpts == 0 && iypts == 0) return;
  const StepWalk wx = step_walk(g, 0, xdel), wy = step_walk(g, 1, ydel);
  const double nxv = std::fabs(wx.end - wx.start) / xdel + 2, nyv = std::fabs(wy.end - wy.start) / ydel + 2;
  if (!(nxv * nyv * (static_cast<double>(ixpts) + iypts + 2) <= kMaxMeshPoints)) return warnin(g, 2);
  mesh_begin(g, 1);
  const MeshPen pen{g};
  const auto z = [&](double x, double y) { return call_height(g, zfun, x, y); };
  // A line of constant X with iypts points per Y step, and one of constant Y.
  const auto x_line = [&](double X) {
    wy.each(wy.step / iypts, [&](bool first, double Y) { pen.to(first, X, Y, z(X, Y)); });
  };
  const auto y_line = [&](double Y) {
    wx.each(wx.step / ixpts, [&](bool first, double X) { pen.to(first, X, Y, z(X, Y)); });
  };
  if (ixpts > 0 && iypts > 0 && g->ihlopt == 1) {
    horizon_reset(g);
    const double h = wx.step / ixpts;
    wx.each(wx.step, [&](bool, double X) {
      x_line(X);
      if (!wx.within(X + wx.step)) return;
      wy.each(wy.step, [&](bool, double Y) {
        double Xk = X;
        for (int k = 0; k <= ixpts; ++k, Xk += h) pen.to(k == 0, Xk, Y, z(Xk, Y));
      });
    });
  } else {
    if (iypts > 0) {
      horizon_reset(g);
      wx.each(wx.step, [&](bool, double X) { x_line(X); });
    }
    if (ixpts > 0) {
      horizon_reset(g);
      wy.each(wy.step, [&](bool, double Y) { y_line(Y); });
    }
  }
  mesh_end(g);
}

void nohide(G_PLAKOR* g) { g->inohid = 1; }

}  // namespace plk
