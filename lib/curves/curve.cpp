// curve: the points of two user arrays in the current axis system, in one of nine modes (LINE,
// STEP, BARS, SPLI, PSPL, STEM, STAI, FBAR, CURV), with marker symbols, thick strokes, gaps and
// missing (NaN) points, the attribute cycling of successive curves and their legend entries.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "axes/axis_system.hpp"
#include "axes/transform.hpp"
#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "curves/curve_services.hpp"
#include "curves/smith_curve.hpp"
#include "curves/spline_curve.hpp"
#include "curves/user_pen.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/curves.hpp"
#include "generated/bodies/lines.hpp"
#include "pen/areas.hpp"
#include "pen/hatch_fill.hpp"
#include "pen/line_style.hpp"
#include "pen/pen_path.hpp"
#include "pen/symbols.hpp"

namespace plk {

namespace {

enum Mode { kLine, kStep, kBars, kSpline, kParametric, kStem, kStairs, kFilledBars, kChart };

// The data of one curve call as the strokes see it.
struct CurveData {
  const real* x;
  const real* y;
  int n;
};

bool missing(const G_PLAKOR* g, const CurveData& d, int i) { return jqqnan(g, d.x[i]) || jqqnan(g, d.y[i]); }

// The walk of LINE, STAI and STEP after point 0, over the points from..to-1: a missing point
// lifts the pen (`up`, kept between parts of one walk), the next present point or a gap starts a
// new line there (move(i)), and every other point is joined to the one before by connect(i).
template <class Move, class Connect>
void walk_part(G_PLAKOR* g, const CurveData& d, int from, int to, bool& up, Move move, Connect connect) {
  for (int i = from; i < to; ++i) {
    if (missing(g, d, i)) {
      up = true;
    } else if (up) {
      move(i);
      up = false;
    } else if (jqqgap(g, d.x[i], d.x[i - 1], d.y[i], d.y[i - 1])) {
      move(i);
    } else {
      connect(i);
    }
  }
}

template <class Connect>
void walk(G_PLAKOR* g, const CurveData& d, Connect connect) {
  bool up = missing(g, d, 0);
  walk_part(g, d, 1, d.n, up, [&](int i) { user_move(g, d.x[i], d.y[i]); }, connect);
}

// STAI: horizontally first, then vertically at the new x.
void stairs(G_PLAKOR* g, const CurveData& d) {
  const real* x = d.x;
  const real* y = d.y;
  if (!missing(g, d, 0)) user_move(g, x[0], y[0]);
  walk(g, d, [&](int i) {
    user_draw(g, x[i], y[i - 1]);
    user_draw(g, x[i], y[i]);
  });
}

// LINE: the walk of walk(), with the points transformed a block at a time. Without NaN checking
// and gaps no point lifts the pen, and each block after the start goes to the pen path as one run.
void polyline(G_PLAKOR* g, const CurveData& d) {
  constexpr int kBlock = 256;
  real px[kBlock], py[kBlock];
  const bool joined = g->inanop != 1 && g->igpcrv[0] != 1 && g->igpcrv[1] != 1;
  bool up = missing(g, d, 0);
  for (int at = 0; at < d.n; at += kBlock) {
    const int m = d.n - at < kBlock ? d.n - at : kBlock;
    qqrel2_run(g, d.x + at, d.y + at, m, px, py);
    int k = 0;
    if (at == 0) {
      if (!up) strtqq(g, px[0], py[0]);
      k = 1;
    }
    if (joined) {
      connqq_run(g, px + k, py + k, m - k);
      continue;
    }
    walk_part(g, d, at + k, at + m, up, [&](int i) { strtqq(g, px[i - at], py[i - at]); },
              [&](int i) { connqq(g, px[i - at], py[i - at]); });
  }
}

// STEP: horizontal at each point, the risers half way between points.
void steps(G_PLAKOR* g, const CurveData& d) {
  const real* x = d.x;
  const real* y = d.y;
  const int n = d.n;
  real h = missing(g, d, 0) || missing(g, d, 1) ? 0 : static_cast<real>(0.5) * (x[1] - x[0]);
  if (!missing(g, d, 0)) {
    user_move(g, x[0] - h, y[0]);
    user_draw(g, x[0], y[0]);
  }
  walk(g, d, [&](int i) {
    h = static_cast<real>(0.5) * (x[i] - x[i - 1]);
    user_draw(g, x[i - 1] + h, y[i - 1]);
    user_draw(g, x[i - 1] + h, y[i]);
    user_draw(g, x[i], y[i]);
  });
  if (!missing(g, d, n - 1) && !jqqgap(g, x[n - 1], x[n - 2], y[n - 1], y[n - 2])) user_draw(g, x[n - 1] + h, y[n - 1]);
}

// STEM: a line from the pole (polar systems) or from y = 0 to each present point.
void stems(G_PLAKOR* g, const CurveData& d) {
  const bool polar = g->igraf == 1;
  for (int i = 0; i < d.n; ++i) {
    if (missing(g, d, i)) continue;
    if (polar)
      user_move(g, 0, 0);
    else
      user_move(g, d.x[i], 0);
    user_draw(g, d.x[i], d.y[i]);
  }
}

// The outline of one bar through the pen path, then (FBAR) its fill.
void bar(G_PLAKOR* g, real* px, real* py, int corners, bool closed, bool fill) {
  strtqq(g, px[0], py[0]);
  for (int i = 1; i < corners; ++i) connqq(g, px[i], py[i]);
  if (closed) connqq(g, px[0], py[0]);
  if (fill) dareaf(g, px, py, corners);
}

// BARS and FBAR: wedges from the pole in polar systems, else bars standing on the lower limit of
// the scaling (a width in user units) or on the lower edge of the axis system (in plot units).
void bars(G_PLAKOR* g, const CurveData& d, bool fill) {
  const real* x = d.x;
  const real* y = d.y;
  const real half = static_cast<real>(0.5);
  real px[4], py[4];
  if (fill) qqshdpat(g, 16);
  if (g->igraf == 1) {
    const real h = g->xbarfk > 0 ? (missing(g, d, 0) || missing(g, d, 1) ? 0 : half * (y[1] - y[0]) * g->xbarfk)
                                 : half * std::abs(g->xbarfk * g->fpi);
    for (int i = 0; i < d.n; ++i) {
      if (missing(g, d, i)) continue;
      qqrel2(g, 0, 0, &px[0], &py[0]);
      qqrel2(g, x[i], y[i] + h, &px[1], &py[1]);
      qqrel2(g, x[i], y[i] - h, &px[2], &py[2]);
      bar(g, px, py, 3, true, fill);
    }
  } else if (g->xbarfk > 0) {
    const real h = missing(g, d, 0) || missing(g, d, 1) ? 0 : half * (x[1] - x[0]) * g->xbarfk;
    // On a logarithmic Y axis the scaling limit ya is an exponent: the bars stand on its value.
    const real base = g->ixlg[1] == 1 ? static_cast<real>(std::pow(10.0, static_cast<double>(g->ya))) : g->ya;
    for (int i = 0; i < d.n; ++i) {
      if (missing(g, d, i)) continue;
      qqrel2(g, x[i] - h, base, &px[0], &py[0]);
      qqrel2(g, x[i] - h, y[i], &px[1], &py[1]);
      qqrel2(g, x[i] + h, y[i], &px[2], &py[2]);
      qqrel2(g, x[i] + h, base, &px[3], &py[3]);
      bar(g, px, py, 4, false, fill);
    }
  } else {
    const real h = half * std::abs(g->xbarfk);
    const real bottom = static_cast<real>(g->nya);
    for (int i = 0; i < d.n; ++i) {
      if (missing(g, d, i)) continue;
      real cx, cy;
      qqrel2(g, x[i], y[i], &cx, &cy);
      px[0] = px[1] = cx - h;
      px[2] = px[3] = cx + h;
      py[0] = py[3] = bottom;
      py[1] = py[2] = cy;
      bar(g, px, py, 4, false, fill);
    }
  }
}

// One stroke of the whole curve in the current mode.
void stroke(G_PLAKOR* g, const CurveData& d, const SplineStrokes* spline, int nshd) {
  const bool chart = g->igraf == 4;
  switch (g->ioppol) {
    case kStep:
      steps(g, d);
      break;
    case kBars:
    case kFilledBars:
      bars(g, d, g->ioppol == kFilledBars);
      if (g->ioppol == kFilledBars) qqshdpat(g, nshd);
      break;
    case kSpline:
    case kParametric:
      if (spline) bspllx(g, *spline);
      break;
    case kStem:
      stems(g, d);
      break;
    case kStairs:
      stairs(g, d);
      break;
    case kChart:
      if (chart) {
        qqsmith1(g, d.x, d.y, d.n);
        break;
      }
      [[fallthrough]];
    default:
      polyline(g, d);
      break;
  }
}

// Admittances to impedances: u = x / (x^2 + y^2), v = -y / (x^2 + y^2).
void invert(const real* x, const real* y, int n, real* u, real* v) {
  for (int i = 0; i < n; ++i) {
    const real d = x[i] * x[i] + y[i] * y[i];
    if (d < static_cast<real>(1e-35)) {
      u[i] = static_cast<real>(1e35);
      v[i] = 0;
    } else {
      u[i] = x[i] / d;
      v[i] = -y[i] / d;
    }
  }
}

// Symbol number nsym on every s-th present point.
void symbols(G_PLAKOR* g, const CurveData& d) {
  const long s = g->incm < 0 ? -static_cast<long>(g->incm) : g->incm;
  const int colour = g->ncolr;
  if (g->ncsym != -1) qqsclr(g, g->ncsym);
  for (long i = 0; i < d.n; i += s) {
    if (missing(g, d, static_cast<int>(i))) continue;
    real px, py;
    qqrel2(g, d.x[i], d.y[i], &px, &py);
    dsymbl(g, g->nsym, plot_int(px + static_cast<real>(0.5)), plot_int(py + static_cast<real>(0.5)));
  }
  if (g->ncsym != -1) qqsclr(g, colour);
}

// The present points of a spline curve, when NaN checking found missing ones: the spline runs
// through the others. Null when there is no memory.
real* present_points(const G_PLAKOR* g, const CurveData& d, CurveData* out) {
  real* store = static_cast<real*>(std::malloc(2 * sizeof(real) * static_cast<std::size_t>(d.n)));
  if (!store) return nullptr;
  int m = 0;
  for (int i = 0; i < d.n; ++i)
    if (!missing(g, d, i)) {
      store[m] = d.x[i];
      store[d.n + m] = d.y[i];
      ++m;
    }
  *out = {store, store + d.n, m};
  return store;
}

}  // namespace

void curve(G_PLAKOR* g, const real* xray, const real* yray, int n) {
  g->ishdop = 0;
  if (n < 1 || (n == 1 && g->incm >= 0)) {
    warni1(g, 2, n);
    return;
  }
  if (!xray || !yray) {
    warnin(g, 2);
    return;
  }
  const int mode = g->ioppol;
  if (g->igraf == 1 && mode != kLine && mode != kBars && mode != kStem && mode != kFilledBars) {
    qqerror(g, 160, "Bad interpolation method for polar scaling");
    return;
  }
  if (jqqlog(g, xray, yray, n) != 0) return;

  const int nchek = g->nchek, nshd = g->nshd, colour = g->ncolr;
  g->iflgco = 1;
  const int slot = g->ncall >= 1 && g->ncall <= 30 ? g->ncall - 1 : 0;
  if (g->ichn == 1 || g->ichn == 3) qqsclr(g, g->ncclr[slot]);
  int nmray[10];
  const int nmrk = g->nmrk, ityp = g->ityp;
  std::memcpy(nmray, g->nmray, sizeof nmray);
  if (g->ichn >= 2) {
    // lintyp names itself in its messages; the rest of the call speaks as curve again.
    char name[sizeof g->crout];
    std::memcpy(name, g->crout, sizeof name);
    call::lintyp(g, g->nctyp[slot]);
    std::memcpy(g->crout, name, sizeof name);
  }
  if (g->iset == 1) {
    slegnd(g, g->ncalls);
    g->iset = 0;
  }
  const int nans = g->nnans;
  chkscl(g, xray, yray, n);
  const bool spline_mode = mode == kSpline || mode == kParametric;
  const bool nan_points = g->inanop == 1 && g->nnans != nans;
  if (nan_points && spline_mode) qqerror(g, 160, "NaN Values are not handled for spline interpolation");

  g->nchek = 0;
  sclpax(g, 0);
  const int ismith = g->ismith;
  const CurveData data{xray, yray, n};
  if (g->incm != 0) symbols(g, data);

  real* inverted = nullptr;
  real* compacted = nullptr;
  if (g->incm >= 0) {
    CurveData lines = data;
    bool drawable = true;
    if (g->igraf == 4 && ismith == 1 && (mode == kChart || mode == kParametric)) {
      inverted = static_cast<real*>(std::malloc(2 * sizeof(real) * static_cast<std::size_t>(n)));
      if (inverted) {
        invert(xray, yray, n, inverted, inverted + n);
        lines = {inverted, inverted + n, n};
        g->ismith = 0;
      } else {
        warnin(g, 53);
        drawable = false;
      }
    }
    CurveData spline = lines;
    if (drawable && spline_mode && nan_points) {
      compacted = present_points(g, lines, &spline);
      if (!compacted) {
        warnin(g, 53);
        drawable = false;
      }
    }
    if (drawable) {
      // A spline is solved once; every stroke draws it (none without present points).
      std::optional<SplineStrokes> solved;
      if (spline_mode && spline.n > 0) solved.emplace(g, spline.x, spline.y, spline.n);
      long strokes = static_cast<long>(static_cast<double>(g->nthk) * g->xfcuni + 0.5);
      if (strokes < 1) strokes = 1;
      for (long k = 1; k <= strokes; ++k) {
        const long q = k % 2 == 0 ? k / 2 : -(k / 2);
        g->xoff = static_cast<real>(q) / g->xfcuni;
        inityp(g);
        stroke(g, lines, solved ? &*solved : nullptr, nshd);
      }
      g->xoff = 0;
    }
  }

  sclpax(g, 1);
  std::free(inverted);
  std::free(compacted);
  g->ismith = ismith;
  if (g->ncolr != colour) qqsclr(g, colour);
  if (g->ichn >= 2) {
    g->ityp = ityp;
    if (nmrk >= 1 && nmrk <= 10) call::myline(g, nmray, nmrk);
  }
  g->nchek = nchek;
  g->iflgco = 0;
  count_curve_call(g);
}

}  // namespace plk
