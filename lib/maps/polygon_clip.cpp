// Window tests and clipping of map polygons.
#include "maps/polygon_clip.hpp"

#include <cmath>

#include "core/messages.hpp"
#include "generated/bodies/map_outlines.hpp"
#include "projections/projections.hpp"
#include "pen/clip.hpp"

namespace plk {

// Cuts polygons at horizontal or vertical lines and sorts them into inside, outside or mixed
// against the map window. clip_polygon_edge makes one pass over one edge and asks qqpolchk on
// which side a point lies. polclp runs a single pass for a keyword, while qqclpmap chains four,
// swapping two buffer pairs, and then subdivides long edges. The two window tests leave the
// polygon as it is, so a caller can decide from them whether to clip. A point on the line counts
// as inside.
bool qqpolchk(real x, real y, real value, int edge) {
  switch (edge) {
    case 1: return y <= value;
    case 2: return x >= value;
    case 3: return y >= value;
    case 4: return x <= value;
    default: return true;
  }
}

int clip_polygon_edge(G_PLAKOR* g, const real* x, const real* y, int n, real* xout, real* yout, int nmax, real value,
                      int edge) {
  if (n <= 0 || nmax <= 0) {
    warnin(g, 2);
    return 0;
  }
  const bool horizontal = edge == 1 || edge == 3;  // TOP and BOTT cut at y = value
  int m = 0;
  bool overflow = false;
  auto put = [&](real px, real py) {
    if (m >= nmax) {
      overflow = true;
      return;
    }
    xout[m] = px;
    yout[m] = py;
    ++m;
  };
  auto crossing = [&](int j, int p) {
    if (horizontal)
      put(static_cast<real>(xcut(x[j], y[j], x[p], y[p], value)), value);
    else
      put(value, static_cast<real>(ycut(x[j], y[j], x[p], y[p], value)));
  };
  for (int j = 0; j < n && !overflow; ++j) {
    // The last point precedes the first, so the input needs no repeated closing point. With edge 4
    // and value 2 the square (0,0), (4,0), (4,4), (0,4) becomes (0,0), (2,0), (2,4), (0,4).
    const int p = j == 0 ? n - 1 : j - 1;
    const bool in_j = qqpolchk(x[j], y[j], value, edge), in_p = qqpolchk(x[p], y[p], value, edge);
    if (in_j && in_p) {
      put(x[j], y[j]);
    } else if (in_j) {
      crossing(j, p);
      put(x[j], y[j]);
    } else if (in_p) {
      crossing(j, p);
    }
  }
  // A result of 0 thus means either nothing left or no room, and xout and yout may already hold
  // nmax points.
  if (overflow) {
    qqerror(g, 112, "Too many points");
    return 0;
  }
  return m;
}

int polclp(G_PLAKOR* g, const real* xray, const real* yray, int n, real* xout, real* yout, int nmax, real xv,
           const char* cedge) {
  const int edge = jqqind(g, "TOP +LEFT+BOTT+RIGH", 4, cedge);
  if (edge == 0) return 0;
  if (n <= 0 || nmax <= 0 || !xray || !yray || !xout || !yout) {
    warnin(g, 2);
    return 0;
  }
  return clip_polygon_edge(g, xray, yray, n, xout, yout, nmax, xv, edge);
}

int qqchkmap(const real* x, const real* y, int n, real xa, real xe, real ya, real ye) {
  bool inside = true, left = true, right = true, below = true, above = true;
  for (int i = 0; i < n; ++i) {
    // The negated comparisons make a NaN coordinate neither inside nor beyond a side.
    if (!(x[i] >= xa && x[i] <= xe && y[i] >= ya && y[i] <= ye)) inside = false;
    if (!(x[i] < xa)) left = false;
    if (!(x[i] > xe)) right = false;
    if (!(y[i] < ya)) below = false;
    if (!(y[i] > ye)) above = false;
  }
  if (inside) return 0;
  return left || right || below || above ? 1 : -1;
}

int qqchkazi(const G_PLAKOR* g, const real* x, const real* y, int n) {
  int in = 0, out = 0;
  for (int i = 0; i < n; ++i) {
    real w = x[i], c = y[i];
    azipxy(g, &w, &c);
    if (c <= g->xazird)
      ++in;
    else
      ++out;
  }
  if (n > 0 && out == 0) return 0;
  if (n > 0 && in == 0) return 1;
  return 2;
}

int qqclpmap(G_PLAKOR* g, real* x, real* y, real* wx, real* wy, int* n, int nmax) {
  // left at xa, right at xe, bottom at ya, top at ye, alternating between the two pairs
  const real values[4] = {g->xa, g->xe, g->ya, g->ye};
  const int edges[4] = {2, 4, 3, 1};
  real* from_x = x;
  real* from_y = y;
  real* to_x = wx;
  real* to_y = wy;
  int m = *n;
  for (int pass = 0; pass < 4; ++pass) {
    m = clip_polygon_edge(g, from_x, from_y, m, to_x, to_y, nmax, values[pass], edges[pass]);
    // Fewer than three points enclose no area, and an overflow in the pass gives 0 and ends here
    // too. *n is then unchanged, though x and y may hold a partial result.
    if (m <= 2) return 1;
    real* t = from_x;
    from_x = to_x;
    to_x = t;
    t = from_y;
    from_y = to_y;
    to_y = t;
  }
  // After four passes the result is back in x, y; the densified edges go to wx, wy.
  int k = 0;
  bool overflow = false;
  auto put = [&](real px, real py) {
    if (k >= nmax) {
      overflow = true;
      return;
    }
    wx[k] = px;
    wy[k] = py;
    ++k;
  };
  for (int e = 0; e < m; ++e) {
    // Edge 0 runs from the last point to the first, so the output starts at point m - 1 and the
    // put after the loop ends it there.
    const int s = e == 0 ? m - 1 : e - 1, t = e == 0 ? 0 : e;
    const double dx = static_cast<double>(x[t]) - x[s], dy = static_cast<double>(y[t]) - y[s];
    const double length = std::sqrt(dx * dx + dy * dy);
    put(x[s], y[s]);
    if (length > 2) {
      const double steps = std::trunc(5 * length);
      // An edge of length 10 gets 50 steps of 0.2. The cap at nmax keeps the cast within int.
      const int ns = steps < nmax ? static_cast<int>(steps) : nmax;
      for (int i = 1; i <= ns; ++i)
        put(static_cast<real>(x[s] + dx * i / ns), static_cast<real>(y[s] + dy * i / ns));
    }
  }
  put(x[m - 1], y[m - 1]);
  if (overflow) qqerror(g, 114, "Internal error: Overflow of map coordinates");
  for (int i = 0; i < k; ++i) {
    x[i] = wx[i];
    y[i] = wy[i];
  }
  *n = k;
  return 0;
}

}  // namespace plk
