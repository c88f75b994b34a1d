// Colour plots in the colour axis system: a matrix stretched over the axis range (crvmat),
// coloured points (curve3, curvx3, curvy3), coloured quadrilaterals and triangles (crvqdr,
// crvtri), and the cell-size settings setres, autres, getres, nobgd.
#include <algorithm>
#include <cmath>

#include "axes/axis_system.hpp"
#include "axes/transform.hpp"
#include "colour_axis/colour_points.hpp"
#include "colour_axis/colour_scale.hpp"
#include "contours/triangle_lines.hpp"
#include "core/messages.hpp"
#include "curves/curve_services.hpp"
#include "devices/device_table.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/contours.hpp"
#include "pen/areas.hpp"
#include "pen/hatch_fill.hpp"
#include "pen/pen_path.hpp"
#include "pen/symbols.hpp"
#include "render3d/shaded_fills.hpp"

namespace plk {

namespace {

// Colour plots belong to the 2-D colour axis system, not to the 3-D box.
bool in_3d_box(G_PLAKOR* g) {
  if (g->igraf != 3) return false;
  warnin(g, 35);
  return true;
}

// A coloured symbol at a data point, each plot coordinate truncated after adding 0.5.
void colour_symbol(G_PLAKOR* g, real x, real y, real z) {
  real px, py;
  qqpos2(g, x, y, &px, &py);
  qqsclr(g, jqqclr(g, z));
  dsymbl(g, g->nsym, static_cast<int>(px + 0.5), static_cast<int>(py + 0.5));
}

bool any_nan(real a, real b, real c) { return std::isnan(a) || std::isnan(b) || std::isnan(c); }

// The points of the curve3 family; x or y may be one value for all points (step 0).
void colour_points(G_PLAKOR* g, const real* x, int xstep, const real* y, int ystep, const real* z, int n) {
  if (in_3d_box(g)) return;
  // The symbol branch changes the current colour for each point, so it is kept here and put back
  // once the clip window is closed.
  const int colour = g->ncolr;
  sclpax(g, 0);
  for (int k = 0; k < n; ++k) {
    const real px = x[k * xstep], py = y[k * ystep];
    if (g->ishcrv == 1) {
      // Points with a NaN are dropped only in symbol mode with inanop at 1; the rectangle branch
      // hands each point to rpoint unchecked.
      if (g->inanop == 1 && any_nan(px, py, z[k])) continue;
      colour_symbol(g, px, py, z[k]);
    } else {
      rpoint(g, px, py, z[k], g->npb, g->nph);
    }
  }
  sclpax(g, 1);
  if (g->ncolr != colour) qqsclr(g, colour);
}

// What crvqdr and crvtri share: the device test of smooth shading, the drawing state around the
// shapes, the mesh and the frame.
template <class Shapes>
void colour_shapes(G_PLAKOR* g, int count, int corners, Shapes&& corner) {
  if (in_3d_box(g)) return;
  // ishmsh 2 draws the outlines alone, 1 and 3 draw fills and outlines, and other values fills
  // alone. Without fills there is no smooth shading, so the device test is then passed over.
  const bool smooth = g->ishsur == 1 && g->ishmsh != 2;
  if (smooth && !device_can(g, Ability::kSmoothFill)) {
    warnin(g, 40);
    return;
  }
  const SmoothFillBracket bracket = smooth ? smooth_fill_begin(g) : SmoothFillBracket{};
  g->iflgco = 1;
  g->ipstyp = 1;
  const int colour = g->ncolr, pattern = g->nshd;
  sclpax(g, 0);
  real px[4], py[4];
  if (g->ishmsh != 2) {
    qqshdpat(g, 16);
    for (int s = 0; s < count; ++s) {
      int c[4];
      double sum = 0;
      bool valid = true;
      for (int k = 0; k < corners; ++k) {
        real x, y, z;
        corner(s, k, &x, &y, &z);
        // The remaining corners are still visited, and the shape is dropped after the loop, before
        // anything is drawn. Only z is tested here, not x or y.
        if (!std::isfinite(z)) valid = false;  // no colour for it: the shape is left out
        qqpos2(g, x, y, &px[k], &py[k]);
        c[k] = jqqclr(g, z);
        sum += z;
      }
      if (!valid) continue;
      if (smooth) {
        if (corners == 4)
          qquad2d(g, px, py, c);
        else
          qqtr2d(g, px, py, c);
        continue;
      }
      // The flat colour belongs to the mean of the corner values, not to a mean of colour numbers:
      // corners 1, 2, 3 and 6 give the colour of 3.
      const int flat = jqqclr(g, static_cast<real>(corners == 4 ? sum * 0.25 : sum / 3));
      qqftri(g, px, py, flat);
      // The first fill used corners 0, 1, 2; this one takes 0, 3, 2 and shares the diagonal 0-2.
      // The corners must therefore come in order around the quadrilateral.
      if (corners == 4) {
        const real qx[3] = {px[0], px[3], px[2]}, qy[3] = {py[0], py[3], py[2]};
        qqftri(g, qx, qy, flat);
      }
    }
    if (g->ncolr != colour) qqsclr(g, colour);
    qqshdpat(g, pattern);
  }
  smooth_fill_end(g, bracket);  // the image of the fills onto the page
  if (g->ishmsh >= 1 && g->ishmsh <= 3) {
    if (g->icmesh != -1) qqsclr(g, g->icmesh);
    // The outlines take no notice of z, so a shape left out of the fills for a non-finite value
    // still gets its outline.
    for (int s = 0; s < count; ++s) {
      for (int k = 0; k < corners; ++k) {
        real x, y, z;
        corner(s, k, &x, &y, &z);
        qqpos2(g, x, y, &px[k], &py[k]);
      }
      arealx(g, px, py, corners);
    }
    if (g->icmesh != -1) qqsclr(g, colour);
  }
  sclpax(g, 1);
  g->iflgco = 0;
  g->ipstyp = 0;
  // Plot y grows downwards, so the top row of the axis area is nya - nyl + 1: with nya 1000 and
  // nyl 500 it is 501. Only smooth shading draws the frame here, after the clip window is closed.
  if (smooth && g->nfra != 0 && g->inogr == 0) dframe(g, g->nxa, g->nya - g->nyl + 1, g->nxl, g->nyl, g->nfra, 0);
}

}  // namespace

// Stretches n by m values, stored as zmat[i * m + j] with i along x and j along y, over the axis
// range. Each matrix cell is split into ixpts by iypts interpolated steps. On an axis from 0 to
// 10, n = 3 and ixpts = 5 give dx = 5 and sdx = 1.
void crvmat(G_PLAKOR* g, const real* zmat, int n, int m, int ixpts, int iypts) {
  if (in_3d_box(g)) return;
  if (!zmat || n < 2 || m < 2 || ixpts < 1 || iypts < 1) {
    warnin(g, 2);
    return;
  }
  // The axis limits and log flags may be replaced below for the length of this call and are put
  // back at the end. A return added in between would leave the axis system changed.
  const real sxmin = g->xmin, sxmax = g->xmax, symin = g->ymin, symax = g->ymax;
  const int slogx = g->ixlg[0], slogy = g->ixlg[1], colour = g->ncolr;
  // iautrs 3 makes both axes linear for this call, 4 only x and 5 only y. On a log axis xa and xe
  // are exponents, so with the flag cleared the matrix is spread evenly over the plotted length.
  // The minimum and maximum are needed because an axis may run downwards.
  if (g->ishcrv != 1) {
    if (g->iautrs == 3 || g->iautrs == 4) {
      g->xmin = std::min(g->xa, g->xe), g->xmax = std::max(g->xa, g->xe);
      g->ixlg[0] = 0;
    }
    if (g->iautrs == 3 || g->iautrs == 5) {
      g->ymin = std::min(g->ya, g->ye), g->ymax = std::max(g->ya, g->ye);
      g->ixlg[1] = 0;
    }
  }
  int cw = g->npb, ch = g->nph;
  if (g->iautrs == 1 || g->iautrs >= 3) {
    int lx = g->nxl, ly = g->nyl;
    if (g->isfsiz == 1) {
      real ax, ay, ex, ey;
      qqpos2(g, g->xasf, g->yasf, &ax, &ay);
      qqpos2(g, g->xesf, g->yesf, &ex, &ey);
      // The span is rounded and one is added so that both end points count: 100 to 300 gives 201.
      lx = static_cast<int>(std::fabs(static_cast<double>(ax) - ex) + 1.5);
      ly = static_cast<int>(std::fabs(static_cast<double>(ay) - ey) + 1.5);
    }
    auto count = [](int c, int steps) {  // (c - 1) * steps + 1 points, within int
      return static_cast<int>(std::min<long long>((static_cast<long long>(c) - 1) * steps + 1, 1 << 30));
    };
    // The counts come from nxautr and nyautr, not from n and m. With nxautr 3 and ixpts 5 there
    // are 11 points, the number of x positions drawn below for a matrix with n = 3.
    gautrs(g, &cw, &ch, count(g->nxautr, ixpts), count(g->nyautr, iypts), lx, ly);
  }
  double x0 = g->isfsiz == 1 ? g->xasf : g->xa, x1 = g->isfsiz == 1 ? g->xesf : g->xe;
  double y0 = g->isfsiz == 1 ? g->yasf : g->ya, y1 = g->isfsiz == 1 ? g->yesf : g->ye;
  // Axis limits of a log axis are exponents, while qqpos2 expects user values: 0 to 2 becomes 1 to
  // 100. The grid is then even in user values, so n = 3 gives 1, 50.5 and 100.
  if (g->ixlg[0] == 1) x0 = std::pow(10.0, x0), x1 = std::pow(10.0, x1);
  if (g->ixlg[1] == 1) y0 = std::pow(10.0, y0), y1 = std::pow(10.0, y1);
  const double dx = (x1 - x0) / (n - 1), dy = (y1 - y0) / (m - 1), sdx = dx / ixpts, sdy = dy / iypts;
  auto z = [&](int i, int j) -> double { return zmat[static_cast<std::size_t>(i) * m + j]; };
  auto r = [](double v) { return static_cast<real>(v); };
  sclpax(g, 0);
  if (g->ishmsh != 2) {
    if (g->ishcrv == 1) {
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j) colour_symbol(g, r(x0 + i * dx), r(y0 + j * dy), r(z(i, j)));
    } else {
      const bool exact = g->iautrs == 2;
      for (int i = 0; i + 1 < n; ++i)
        for (int a = 0; a < ixpts; ++a) {
          const double u = static_cast<double>(a) / ixpts, x = x0 + i * dx + a * sdx;
          for (int j = 0; j + 1 < m; ++j)
            for (int b = 0; b < iypts; ++b) {
              const double v = static_cast<double>(b) / iypts, y = y0 + j * dy + b * sdy;
              // Bilinear weights that add up to 1: u = 0.5 and v = 0.25 give 0.375, 0.125, 0.375
              // and 0.125. A NaN in one corner spoils the whole cell, even where its weight is 0.
              const double zz = (1 - u) * (1 - v) * z(i, j) + (1 - u) * v * z(i, j + 1) + u * (1 - v) * z(i + 1, j) +
                                u * v * z(i + 1, j + 1);
              if (exact)
                rpoint2(g, r(x), r(y), r(x + sdx), r(y + sdy), r(zz));
              else
                rpoint(g, r(x), r(y), r(zz), cw, ch);
            }
          // The loops stop short of the far edges, as they need a neighbour at i + 1 and j + 1.
          // Cells of fixed size therefore need the row at y1, the column at x1 and the last corner
          // drawn separately; rpoint2 already reaches the edges through x + sdx and y + sdy.
          if (!exact) rpoint(g, r(x), r(y1), r(u * z(i + 1, m - 1) + (1 - u) * z(i, m - 1)), cw, ch);
        }
      if (!exact) {
        for (int j = 0; j + 1 < m; ++j)
          for (int b = 0; b < iypts; ++b) {
            const double v = static_cast<double>(b) / iypts;
            rpoint(g, r(x1), r(y0 + j * dy + b * sdy), r(v * z(n - 1, j + 1) + (1 - v) * z(n - 1, j)), cw, ch);
          }
        rpoint(g, r(x1), r(y1), r(z(n - 1, m - 1)), cw, ch);
      }
    }
    if (g->ncolr != colour) qqsclr(g, colour);
  }
  if (g->ishmsh >= 1 && g->ishmsh <= 3) {
    if (g->icmesh != -1) qqsclr(g, g->icmesh);
    // For cells of fixed size the lines move half a cell towards the axis start, so that they run
    // between the grid points. With cw = 10 the lines lie 5 before each point, and an extra one
    // lies 5 after the last. A cw of 1 gives hx = 0 and no extra line.
    const bool moved = g->ishcrv == 0 && g->iautrs != 2;
    const int hx = moved ? cw / 2 : 0, hy = moved ? ch / 2 : 0;
    auto X = [&](double x) {
      real px, py;
      qqpos2(g, r(x), r(y0), &px, &py);
      return static_cast<double>(px);
    };
    auto Y = [&](double y) {
      real px, py;
      qqpos2(g, r(x0), r(y), &px, &py);
      return static_cast<double>(py);
    };
    for (int i = 0; i <= n; ++i) {  // lines of constant x; the last one at xe for moved lines
      if (i == n && hx == 0) break;
      const double px = (i == n ? X(x1) : X(x0 + i * dx)) - (i == n ? hx - cw : hx);
      strtqq(g, r(px), r(Y(y0) + hy));
      for (int j = 1; j < m; ++j) connqq(g, r(px), r(Y(y0 + j * dy) + hy));
      if (moved) connqq(g, r(px), r(Y(y1) + hy - ch));
    }
    for (int j = 0; j <= m; ++j) {
      if (j == m && hy == 0) break;
      const double py = (j == m ? Y(y1) : Y(y0 + j * dy)) + (j == m ? hy - ch : hy);
      strtqq(g, r(X(x0) - hx), r(py));
      for (int i = 1; i < n; ++i) connqq(g, r(X(x0 + i * dx) - hx), r(py));
      if (moved) connqq(g, r(X(x1) - hx + cw), r(py));
    }
    if (g->icmesh != -1) qqsclr(g, colour);
  }
  g->ixlg[0] = slogx, g->ixlg[1] = slogy;
  g->xmin = sxmin, g->xmax = sxmax, g->ymin = symin, g->ymax = symax;
  sclpax(g, 1);
}

void curve3(G_PLAKOR* g, const real* xray, const real* yray, const real* zray, int n) {
  if (!xray || !yray || !zray) return warnin(g, 2);
  colour_points(g, xray, 1, yray, 1, zray, n);
}

void curvx3(G_PLAKOR* g, const real* xray, real y, const real* zray, int n) {
  if (!xray || !zray) return warnin(g, 2);
  // A NaN y would drop every point, so the call ends before the 3-D box test and the clip window.
  if (g->ishcrv == 1 && g->inanop == 1 && std::isnan(y)) return;
  colour_points(g, xray, 1, &y, 0, zray, n);
}

void curvy3(G_PLAKOR* g, real x, const real* yray, const real* zray, int n) {
  if (!yray || !zray) return warnin(g, 2);
  if (g->ishcrv == 1 && g->inanop == 1 && std::isnan(x)) return;
  colour_points(g, &x, 0, yray, 1, zray, n);
}

void crvqdr(G_PLAKOR* g, const real* xray, const real* yray, const real* zray, int n) {
  if (!xray || !yray || !zray) return warnin(g, 2);
  // One to three trailing points are ignored, and a negative n counts as 0: n = 10 gives two
  // quadrilaterals.
  colour_shapes(g, std::max(n, 0) / 4, 4, [&](int s, int k, real* x, real* y, real* z) {
    *x = xray[4 * s + k], *y = yray[4 * s + k], *z = zray[4 * s + k];
  });
}

void crvtri(G_PLAKOR* g, const real* xray, const real* yray, const real* zray, int n, const int* i1ray,
            const int* i2ray, const int* i3ray, int ntri) {
  if (!xray || !yray || !zray || !i1ray || !i2ray || !i3ray) return warnin(g, 2);
  // The corner numbers must be checked first, since the lambda below uses them as 1-based indices
  // into the point arrays without a test of its own.
  if (ntri > 0 && !contours::check_triangles(g, i1ray, i2ray, i3ray, ntri, n)) return;
  const int* tri[3] = {i1ray, i2ray, i3ray};
  colour_shapes(g, std::max(ntri, 0), 3, [&](int s, int k, real* x, real* y, real* z) {
    const int v = tri[k][s] - 1;
    *x = xray[v], *y = yray[v], *z = zray[v];
  });
}

}  // namespace plk
