// Coordinate conversions of the public interface: user coordinates of the current axis system to
// plot coordinates and back, plot coordinates to device pixels, and coordinate arrays between
// degrees and radians and between rectangular, polar, spherical and cylindrical coordinates.
// Plot Y values that cross the interface follow the page origin (pagorg).
#include <cmath>

#include "axes/transform.hpp"
#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "devices/device_table.hpp"
#include "generated/bodies/conversions.hpp"

namespace plk {

namespace {

real user_x(const G_PLAKOR* g, real x) { return g->ixlg[0] == 1 ? static_cast<real>(std::log10(x)) : x; }
real user_y(const G_PLAKOR* g, real y) { return g->ixlg[1] == 1 ? static_cast<real>(std::log10(y)) : y; }

double plot_x(const G_PLAKOR* g, real x) { return (static_cast<double>(user_x(g, x)) - g->xa) * g->xdelta + g->xrel; }
double plot_y(const G_PLAKOR* g, real y) { return g->yrel - (static_cast<double>(user_y(g, y)) - g->ya) * g->ydelta; }

bool refuse_polar(G_PLAKOR* g) {
  if (g->igraf != 1) return false;
  qqerror(g, 109, "Routine does not work for polar axis systems");
  return true;
}

// Longitude and latitude whose projected image lies nearest to the plot point (xp, yp): a grid
// search over the axis limits, refined five times around the best point.
void map_search(G_PLAKOR* g, double xp, double yp, real* lon, real* lat) {
  double x0 = g->xa, x1 = g->xe, y0 = g->ya, y1 = g->ye;
  const int p = g->iprojt;
  if ((p >= 20 && p <= 29) || (p >= 30 && p <= 39 && std::fabs(y1 - y0) <= 90)) {
    x0 = -180, x1 = 180, y0 = -90, y1 = 90;
  }
  double dx = std::fabs(std::fabs(x1 - x0) - 360) < 0.1 ? 10 : (x1 - x0) / 10;
  double dy = std::fabs(std::fabs(y1 - y0) - 180) < 0.1 ? 10 : (y1 - y0) / 10;
  if (x1 < x0) dx = -std::fabs(dx);
  if (y1 < y0) dy = -std::fabs(dy);
  double best_x = 0, best_y = 0, best = 1000000;
  // Grid points per axis: the window's span in steps, held to a sane count (a zero or non-finite
  // span gives the start alone).
  auto count = [](double a, double b, double d) {
    const double c = d != 0 ? (b - a) / d : 0;
    return c >= 0 && c < 1000 ? static_cast<int>(c + 1e-6) + 1 : 1;
  };
  for (int pass = 0; pass < 5; ++pass) {
    const int nx = count(x0, x1, dx), ny = count(y0, y1, dy);
    for (int i = 0; i < nx; ++i)
      for (int j = 0; j < ny; ++j) {
        const double u = x0 + i * dx, v = y0 + j * dy;
        real px, py;
        qqpos2(g, static_cast<real>(u), static_cast<real>(v), &px, &py);
        const double d = (px - xp) * (px - xp) + (py - yp) * (py - yp);
        if (d < 0.001) {
          *lon = static_cast<real>(u), *lat = static_cast<real>(v);
          return;
        }
        if (d < best) best = d, best_x = u, best_y = v;
      }
    // The window shrinks to the best point plus and minus one step, within the last window.
    const double lo_x = std::fmin(x0, x1), hi_x = std::fmax(x0, x1);
    const double lo_y = std::fmin(y0, y1), hi_y = std::fmax(y0, y1);
    const double sx = std::fabs(dx), sy = std::fabs(dy);
    x0 = std::fmax(best_x - sx, lo_x), x1 = std::fmin(best_x + sx, hi_x);
    y0 = std::fmax(best_y - sy, lo_y), y1 = std::fmin(best_y + sy, hi_y);
    dx = sx / 10, dy = sy / 10;
  }
  *lon = static_cast<real>(best_x), *lat = static_cast<real>(best_y);
}

constexpr double kDegree = 3.141592654 / 180;

// An angle from atan2 in degrees, within (-180, 180].
double angle_of(double y, double x) {
  const double a = std::atan2(y, x) / kDegree;
  return a <= -180 ? a + 360 : a;
}

// The indices of the two keywords in list (1-based); false when nothing is to be converted:
// a keyword not in the list (warning 2), or the same keyword twice (message 110, also when both
// are wrong).
bool conversion_pair(G_PLAKOR* g, const char* list, int n, const char* from, const char* to, int* a, int* b) {
  *a = jqqind(g, list, n, from ? from : "");
  *b = jqqind(g, list, n, to ? to : "");
  if (*a == *b) {
    qqerror(g, 110, "No conversion necessary");
    return false;
  }
  return *a != 0 && *b != 0;
}

}  // namespace

real xposn(G_PLAKOR* g, real x) { return static_cast<real>(plot_x(g, x)); }

real yposn(G_PLAKOR* g, real y) {
  if (refuse_polar(g)) return 0;
  return jqqyvl_real(g, static_cast<real>(plot_y(g, y)));
}

int nxposn(G_PLAKOR* g, real x) { return plot_int(static_cast<real>(plot_x(g, x) + 0.5)); }

int nyposn(G_PLAKOR* g, real y) {
  if (refuse_polar(g)) return 0;
  return jqqyvl(g, plot_int(static_cast<real>(plot_y(g, y) + 0.5)));
}

real x2dpos(G_PLAKOR* g, real x, real y) {
  real xp, yp;
  qqpos2(g, x, y, &xp, &yp);
  return xp;
}

real y2dpos(G_PLAKOR* g, real x, real y) {
  real xp, yp;
  qqpos2(g, x, y, &xp, &yp);
  return jqqyvl_real(g, yp);
}

real xinvrs(G_PLAKOR* g, int nx) {
  const double v = (static_cast<double>(nx) - g->nxa) / g->xdelta + g->xa;
  return static_cast<real>(g->ixlg[0] == 1 ? std::pow(10.0, v) : v);
}

real yinvrs(G_PLAKOR* g, int ny) {
  const double v = (static_cast<double>(g->nya) - jqqyvl(g, ny)) / g->ydelta + g->ya;
  return static_cast<real>(g->ixlg[1] == 1 ? std::pow(10.0, v) : v);
}

void pt2pos(G_PLAKOR* g, real xp, real yp, real* xu, real* yu) {
  real u = 0, v = 0;
  if (xu) *xu = 0;
  if (yu) *yu = 0;
  yp = jqqyvl_real(g, yp);
  if (g->igraf == 1) {
    const double dx = static_cast<double>(xp) - g->nxaorg, dy = static_cast<double>(g->nyaorg) - yp;
    u = static_cast<real>(std::sqrt(dx * dx + dy * dy) / g->xdelta);
    if (!(std::fabs(dx) < 0.1 && std::fabs(dy) < 0.1)) {
      const double a = std::atan2(dy, dx), pi = g->xpi, turn = g->ipolps * pi / 2;
      v = static_cast<real>(g->ipoldr == 1 ? 2 * pi + turn - a : a - turn);
    }
  } else if (g->igraf == 2 && g->iprojt != 0) {
    map_search(g, xp, yp, &u, &v);
  } else {
    double a = (static_cast<double>(xp) - g->xrel) / g->xdelta + g->xa;
    double b = (g->yrel - static_cast<double>(yp)) / g->ydelta + g->ya;
    if (g->ixlg[0] == 1) a = std::pow(10.0, a);
    if (g->ixlg[1] == 1) b = std::pow(10.0, b);
    u = static_cast<real>(a), v = static_cast<real>(b);
  }
  if (xu) *xu = u;
  if (yu) *yu = v;
}

void trfrel(G_PLAKOR* g, real* x, real* y, int n) {
  if (n <= 0) return;
  if (!x || !y) {
    warnin(g, 2);
    return;
  }
  for (int i = 0; i < n; ++i) {
    real xp, yp;
    qqpos2(g, x[i], y[i], &xp, &yp);
    x[i] = xp;
    y[i] = jqqyvl_real(g, yp);
  }
}

namespace {

// Device pixels of a plot point (nx, ny): only where the device counts in pixels.
int device_pixel(G_PLAKOR* g, int nx, int ny, bool want_x) {
  if (!device_can(g, Ability::kPixelUnits)) {
    qqerror(g, 161, "Bad output device");
    return 0;
  }
  double v;
  if (g->ipgmod == 1)
    v = want_x ? ny : static_cast<double>(g->nxres) - nx;
  else
    v = want_x ? nx : ny;
  return plot_int(static_cast<real>(g->xscf * v + 0.5));
}

}  // namespace

int nxpixl(G_PLAKOR* g, int nx, int ny) { return device_pixel(g, nx, ny, true); }
int nypixl(G_PLAKOR* g, int nx, int ny) { return device_pixel(g, nx, ny, false); }

void trfco1(G_PLAKOR* g, real* x, int n, const char* from, const char* to) {
  int a, b;
  if (!conversion_pair(g, "DEGR+RADI", 2, from, to, &a, &b) || n <= 0) return;
  if (!x) {
    warnin(g, 2);
    return;
  }
  for (int i = 0; i < n; ++i) x[i] = static_cast<real>(a == 1 ? x[i] * kDegree : x[i] / kDegree);
}

void trfco2(G_PLAKOR* g, real* x, real* y, int n, const char* from, const char* to) {
  int a, b;
  if (!conversion_pair(g, "RECT+POLA", 2, from, to, &a, &b) || n <= 0) return;
  if (!x || !y) {
    warnin(g, 2);
    return;
  }
  for (int i = 0; i < n; ++i) {
    const double u = x[i], v = y[i];
    if (a == 2) {  // polar (angle in degrees, radius) to rectangular
      x[i] = static_cast<real>(v * std::cos(u * kDegree));
      y[i] = static_cast<real>(v * std::sin(u * kDegree));
    } else if (u == 0 && v == 0) {
      x[i] = 0, y[i] = 0;
    } else {
      x[i] = static_cast<real>(angle_of(v, u));
      y[i] = static_cast<real>(std::sqrt(u * u + v * v));
    }
  }
}

void trfco3(G_PLAKOR* g, real* x, real* y, real* z, int n, const char* from, const char* to) {
  int a, b;
  if (!conversion_pair(g, "RECT+SPHE+CYLI", 3, from, to, &a, &b) || n <= 0) return;
  if (!x || !y || !z) {
    warnin(g, 2);
    return;
  }
  enum { kRect = 1, kSphe = 2, kCyli = 3 };
  for (int i = 0; i < n; ++i) {
    const double u = x[i], v = y[i], w = z[i];
    double p = 0, q = 0, s = 0;
    if (a == kSphe) {  // longitude, latitude, radius
      const double c = w * std::cos(v * kDegree);
      if (b == kRect)
        p = c * std::cos(u * kDegree), q = c * std::sin(u * kDegree), s = w * std::sin(v * kDegree);
      else
        p = u, q = c, s = w * std::sin(v * kDegree);
    } else if (a == kRect) {
      const double rho = std::sqrt(u * u + v * v);
      const double angle = u == 0 && v == 0 ? 0 : angle_of(v, u);
      // A point on the axis lies at a pole: atan2 gives +-90 there (0 only at the origin).
      if (b == kSphe)
        p = angle, q = std::atan2(w, rho) / kDegree, s = std::sqrt(rho * rho + w * w);
      else
        p = angle, q = rho, s = w;
    } else {  // cylindrical: angle, distance from the axis, height
      if (b == kRect)
        p = v * std::cos(u * kDegree), q = v * std::sin(u * kDegree), s = w;
      else
        p = u, q = std::atan2(w, v) / kDegree, s = std::sqrt(v * v + w * w);
    }
    x[i] = static_cast<real>(p), y[i] = static_cast<real>(q), z[i] = static_cast<real>(s);
  }
}

}  // namespace plk
