// curv3d, curv4d, crvt3d, field3d: curves through points of a three-dimensional axis system, as
// lines (several parallel strokes for thick curves) or shaded tubes, with symbols (markers or
// solid 3-D symbols), the attribute cycling and legend entries of curves; solid symbols coloured
// by a fourth value; a tube of a radius and a colour that vary along the curve; arrows between
// pairs of points.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "axes3d/coordinates.hpp"
#include "axes3d/lines.hpp"
#include "colour_axis/colour_scale.hpp"
#include "colours/colour_tables.hpp"
#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "curves/curve_services.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/lines.hpp"
#include "generated/bodies/space_curves.hpp"
#include "objects3d/curve_tubes.hpp"
#include "objects3d/shaded_output.hpp"
#include "objects3d/solid_frame.hpp"
#include "objects3d/symbols3d.hpp"
#include "objects3d/vectors3d.hpp"
#include "pen/line_style.hpp"
#include "pen/symbols.hpp"

namespace plk {

namespace {

// The checks every 3-D curve routine starts with: the axis system, the count, the arrays and the
// logarithmic axes (each with its message).
bool curve_refused(G_PLAKOR* g, const real* x, const real* y, const real* z, int n, int least) {
  if (g->igraf != 3) {
    warnin(g, 35);
    return true;
  }
  if (n < least) {
    warni1(g, 2, n);
    return true;
  }
  if (!x || !y || !z) {
    warnin(g, 2);
    return true;
  }
  return jqqlg3(g, x, y, z, n) != 0;
}

// The line style and dash pattern of a call, given back at its end.
class LineStyleKeep {
 public:
  explicit LineStyleKeep(G_PLAKOR* g) : g_(g), ityp_(g->ityp), nmrk_(g->nmrk) {
    std::memcpy(nmray_, g->nmray, sizeof nmray_);
  }
  // A style of lintyp, the messages still in the calling routine's name.
  void set(int style) {
    char name[sizeof g_->crout];
    std::memcpy(name, g_->crout, sizeof name);
    call::lintyp(g_, style);
    std::memcpy(g_->crout, name, sizeof name);
  }
  void restore() {
    g_->ityp = ityp_;
    if (nmrk_ >= 1 && nmrk_ <= 10) call::myline(g_, nmray_, nmrk_);
  }

 private:
  G_PLAKOR* g_;
  int ityp_, nmrk_;
  int nmray_[10];
};

// The point's box position with the object matrix, when it is to carry a symbol: inside the box,
// or anywhere without clipping.
bool symbol_place(G_PLAKOR* g, real x, real y, real z, double* b) {
  qqbas3(g, x, y, z, &b[0], &b[1], &b[2]);
  int cx, cy, cz;
  return g->iclp3d == 2 || chkvl3(g, b[0], b[1], b[2], &cx, &cy, &cz) == 0;
}

// Symbol nsym at every |incm|-th point that may carry one: a solid 3-D symbol in 3-D symbol mode
// or raster mode, else a marker at its plot position.
void curve_symbols(G_PLAKOR* g, const real* x, const real* y, const real* z, int n, LineStyleKeep& style) {
  const long s = g->incm < 0 ? -static_cast<long>(g->incm) : g->incm;
  const int colour = g->ncolr;
  const bool solid = g->ishsym == 1 || PolygonSink(g).raster();
  style.set(0);
  if (g->ncsym != -1) qqsclr(g, g->ncsym);
  for (long i = 0; i < n; i += s) {
    double b[3];
    if (!symbol_place(g, x[i], y[i], z[i], b)) continue;
    if (solid) {
      double p[3];
      qqpos3(g, x[i], y[i], z[i], &p[0], &p[1], &p[2]);
      qqsym3d(g, g->nsym, p[0], p[1], p[2]);
    } else {
      double px, py;
      box_to_plot(g, b[0], b[1], b[2], &px, &py);
      dsymbl(g, g->nsym, plot_int(static_cast<real>(px + 0.5)), plot_int(static_cast<real>(py + 0.5)));
    }
  }
  style.restore();
  if (g->ncolr != colour) qqsclr(g, colour);
}

// The tube passes of the visible sides in the transparency bracket.
template <class Pass>
void tube_passes(G_PLAKOR* g, Pass&& pass) {
  SolidDrawing d(g);
  d.blend();
  solid_passes(g, false, pass);
}

}  // namespace

void curv3d(G_PLAKOR* g, const real* xray, const real* yray, const real* zray, int n) {
  g->ishdop = 0;
  if (curve_refused(g, xray, yray, zray, n, 1)) return;
  std::optional<ShadedOutput> shaded;
  if (g->ishsym == 1 || g->ishc3d == 1) {
    shaded.emplace(g);
    if (!shaded->ok()) return;
  }
  const int colour = g->ncolr, nchek = g->nchek;
  g->iflgco = 1;
  const int slot = g->ncall >= 1 && g->ncall <= 30 ? g->ncall - 1 : 0;
  if (g->ichn == 1 || g->ichn == 3) qqsclr(g, g->ncclr[slot]);
  LineStyleKeep style(g);
  if (g->ichn >= 2) style.set(g->nctyp[slot]);
  if (g->iset == 1) {
    slegnd(g, g->ncall);
    g->iset = 0;
  }
  chksc3(g, xray, yray, zray, n);
  g->nchek = 0;
  if (g->incm != 0) curve_symbols(g, xray, yray, zray, n, style);
  if (g->incm >= 0) {
    if (g->ioppol != 0) warnin(g, 14);
    if (g->ishc3d == 1) {
      const real radius = g->xthk3d;
      tube_passes(g, [&](int inner) { qqcurv3d(g, xray, yray, zray, n, &radius, 1, nullptr, 0, inner); });
    } else {
      long strokes = static_cast<long>(static_cast<double>(g->nthk) * g->xfcuni + 0.5);
      if (strokes == 0) strokes = 1;
      for (long c = 1; c <= strokes; ++c) {
        const long o = c % 2 == 0 ? c / 2 : -(c / 2);
        g->xoff = static_cast<real>(o) / g->xfcuni;
        inityp(g);
        polyl3(g, xray, yray, zray, n);
      }
      g->xoff = 0;
    }
  }
  if (g->ncolr != colour) qqsclr(g, colour);
  if (g->ichn >= 2) style.restore();
  g->nchek = nchek;
  g->iflgco = 0;
  count_curve_call(g);
}

void crvt3d(G_PLAKOR* g, const real* xray, const real* yray, const real* zray, const real* rray, const int* icray,
            int n) {
  if (curve_refused(g, xray, yray, zray, n, 2)) return;
  if (!rray || !icray) {
    warnin(g, 2);
    return;
  }
  ShadedOutput shaded(g);
  if (!shaded.ok()) return;
  tube_passes(g, [&](int inner) { qqcurv3d(g, xray, yray, zray, n, rray, n, icray, n, inner); });
}

void curv4d(G_PLAKOR* g, const real* xray, const real* yray, const real* zray, const real* wray, int n) {
  g->ishdop = 0;
  if (curve_refused(g, xray, yray, zray, n, 1)) return;
  if (!wray) {
    warnin(g, 2);
    return;
  }
  if (g->isfzsc == 1) {
    setzpa(g, g->zasf, g->zesf);
  } else {
    const auto [lo, hi] = std::minmax_element(wray, wray + n);
    setzpa(g, *lo, *hi);
  }
  const int sides = g->isurvs;
  if (sides == 0) g->isurvs = 3;
  double diffuse[6];
  std::copy(g->xrfldf, g->xrfldf + 6, diffuse);
  {
    ShadedOutput shaded(g);
    if (shaded.ok()) {
      g->iflgco = 1;
      chksc3(g, xray, yray, zray, n);
      for (int i = 0; i < n; ++i) {
        double b[3];
        if (!symbol_place(g, xray[i], yray[i], zray[i], b)) continue;
        const int c = jqqclr(g, wray[i]);
        if (g->ilitop == 1) {
          real cr, cg, cb;
          qqgrgb(g, c, &cr, &cg, &cb);
          g->xrfldf[0] = g->xrfldf[3] = cr, g->xrfldf[1] = g->xrfldf[4] = cg, g->xrfldf[2] = g->xrfldf[5] = cb;
        }
        qqsclr(g, c);
        double p[3];
        qqpos3(g, xray[i], yray[i], zray[i], &p[0], &p[1], &p[2]);
        qqsym3d(g, g->nsym, p[0], p[1], p[2]);
      }
    }
  }
  g->isurvs = sides;
  std::copy(diffuse, diffuse + 6, g->xrfldf);
  g->iflgco = 0;
}

void field3d(G_PLAKOR* g, const real* x1ray, const real* y1ray, const real* z1ray, const real* x2ray,
             const real* y2ray, const real* z2ray, int n, int ivec) {
  if (ivec < -2 || ivec > 9999) {
    warnin(g, 2);
    return;
  }
  if (g->igraf != 3) {
    warnin(g, 35);
    return;
  }
  if (n < 1) {
    warni1(g, 2, n);
    return;
  }
  if (!x1ray || !y1ray || !z1ray || !x2ray || !y2ray || !z2ray) {
    warnin(g, 2);
    return;
  }
  std::optional<HiddenSurfaces> surfaces;
  if (ivec == -2 && !surfaces.emplace(g).ready()) return;
  const int colour = g->ncolr;
  const bool by_length = g->ivcclr == -2;
  auto length = [&](int i) {
    const double dx = x2ray[i] - static_cast<double>(x1ray[i]), dy = y2ray[i] - static_cast<double>(y1ray[i]);
    const double dz = z2ray[i] - static_cast<double>(z1ray[i]);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  };
  if (by_length) {
    if (g->isfzsc == 1) {
      setzpa(g, g->zasf, g->zesf);
    } else {
      double lo = INFINITY, hi = -INFINITY;
      for (int i = 0; i < n; ++i) lo = std::min(lo, length(i)), hi = std::max(hi, length(i));
      if (lo <= hi) setzpa(g, static_cast<real>(lo), static_cast<real>(hi));
    }
  }
  for (int i = 0; i < n; ++i) {
    const real x[2] = {x1ray[i], x2ray[i]}, y[2] = {y1ray[i], y2ray[i]}, z[2] = {z1ray[i], z2ray[i]};
    if (jqqlg3(g, x, y, z, 2) != 0) continue;
    chksc3(g, x, y, z, 2);
    double p[3], q[3];
    qqpos3(g, x[0], y[0], z[0], &p[0], &p[1], &p[2]);
    qqpos3(g, x[1], y[1], z[1], &q[0], &q[1], &q[2]);
    if (by_length) qqsclr(g, jqqclr(g, static_cast<real>(length(i))));
    qqvec3(g, p[0], p[1], p[2], q[0], q[1], q[2], ivec, kVector3Single);
  }
  if (g->ncolr != colour) qqsclr(g, colour);
}

}  // namespace plk
