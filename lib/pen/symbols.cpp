// The marker symbols, drawn as strokes through the pen path (so that they are clipped and
// shielded like any line); the filled ones are filled solid afterwards. Screens and the memory
// image draw plain symbols with their own routines.
#include "pen/symbols.hpp"

#include <cmath>
#include <cstdlib>

#include "core/messages.hpp"
#include "core/number_out.hpp"
#include "core/numeric.hpp"
#include "devices/device_coords.hpp"
#include "dispatch/device_ops.hpp"
#include "generated/bodies/curve_settings.hpp"
#include "generated/bodies/lines.hpp"
#include "generated/bodies/symbols.hpp"
#include "pen/areas.hpp"
#include "pen/hatch_fill.hpp"
#include "pen/pen_path.hpp"

namespace plk {

namespace {

struct Pt {
  signed char x, y;  // hundredths of the symbol size, y downward
};

// The outlines of straight edges repeat their first point at the end, so that the stroke closes
// without help from Symbol::close.
constexpr Pt kSquare[] = {{-50, -50}, {-50, 50}, {50, 50}, {50, -50}, {-50, -50}};
constexpr Pt kOctagon[] = {{-20, -50}, {-50, -20}, {-50, 20}, {-20, 50}, {20, 50},
                           {50, 20},   {50, -20},  {20, -50}, {-20, -50}};
constexpr Pt kTriUp[] = {{0, -50}, {50, 50}, {-50, 50}, {0, -50}};
constexpr Pt kTriDown[] = {{-50, -50}, {0, 50}, {50, -50}, {-50, -50}};
constexpr Pt kDiamond[] = {{0, -50}, {50, 0}, {0, 50}, {-50, 0}, {0, -50}};
constexpr Pt kPlusH[] = {{-50, 0}, {50, 0}};
constexpr Pt kPlusV[] = {{0, -50}, {0, 50}};
constexpr Pt kCrossA[] = {{-50, -50}, {50, 50}};
constexpr Pt kCrossB[] = {{50, -50}, {-50, 50}};
// The last point equals the second, not the first: the closing edge from (49, 9) to (49, -9) runs
// through the start at (49, 0).
constexpr Pt kCircle[] = {{49, 0},    {49, -9},   {42, -27},  {27, -42}, {9, -49},
                          {-9, -49},  {-27, -42}, {-42, -27}, {-49, -9}, {-49, 0},
                          {-49, 9},   {-42, 27},  {-27, 42},  {-9, 49},  {9, 49},
                          {27, 42},   {42, 27},   {49, 9},    {49, -9}};
// The upper half: the first ten points of the circle, then the diameter back to the start.
constexpr Pt kHalf[] = {{49, 0},   {49, -9},  {42, -27},  {27, -42},  {9, -49},
                        {-9, -49}, {-27, -42}, {-42, -27}, {-49, -9}, {-49, 0}};

struct Stroke {
  const Pt* p;
  int n;
};
#define STROKE(a) Stroke{a, static_cast<int>(sizeof a / sizeof a[0])}

constexpr Stroke S = STROKE(kSquare), O = STROKE(kOctagon), T = STROKE(kTriUp), V = STROKE(kTriDown),
                 D = STROKE(kDiamond), PH = STROKE(kPlusH), PV = STROKE(kPlusV),
                 XA = STROKE(kCrossA), XB = STROKE(kCrossB), C = STROKE(kCircle), H = STROKE(kHalf);
#undef STROKE

// A symbol is up to four strokes drawn in order. Unused entries have a null p, which ends the
// drawing loop early. close appends the first point to the stroke, and filled fills each stroke
// after drawing it.
struct Symbol {
  Stroke s[4];
  bool close, filled;
};

// The index is the symbol number, and dsymbl relies on the order: 15 and 21 are the circles, 22
// and 23 the half circles, which its test n == 15 || n >= 21 picks out.
const Symbol kSymbols[24] = {
    {{S}, false, false},         {{O}, false, false},          {{T}, false, false},
    {{PH, PV}, false, false},    {{XA, XB}, false, false},     {{D}, false, false},
    {{V}, false, false},         {{S, XA, XB}, false, false},  {{PH, PV, XA, XB}, false, false},
    {{D, PH, PV}, false, false}, {{O, PH, PV}, false, false},  {{V, T}, false, false},
    {{S, PH, PV}, false, false}, {{O, XA, XB}, false, false},  {{S, T}, false, false},
    {{C}, false, false},         {{S}, false, true},           {{O}, false, true},
    {{T}, false, true},          {{D}, false, true},           {{V}, false, true},
    {{C}, false, true},          {{H}, true, false},           {{H}, true, true},
};

// Fills the polygon solid through the polygon fill; the pattern is put back afterwards.
void fill_solid(G_PLAKOR* g, real* x, real* y, int n) {
  // The caller's arrays are shifted in place, so they no longer hold page coordinates afterwards;
  // the outline has to be drawn before this call.
  const int old = g->nshd;
  if (old != 16) qqshdpat(g, 16);
  for (int i = 0; i < n; ++i) {  // the polygon fill takes coordinates relative to the origin
    x[i] -= static_cast<real>(g->nx0);
    y[i] -= static_cast<real>(g->ny0);
  }
  dareaf(g, x, y, n);
  if (old != 16) qqshdpat(g, old);
}

// Takes coordinates that already include the origin. A single point only moves the pen.
void polyline(G_PLAKOR* g, const real* x, const real* y, int n) {
  if (n < 1) return;
  qqmove(g, x[0], y[0]);
  for (int i = 1; i < n; ++i) qqdraw(g, x[i], y[i]);
}

}  // namespace

void dsymbl(G_PLAKOR* g, int n, int x, int y) {
  // The user symbol takes precedence over a built-in one of the same number, and its number may
  // lie beyond 23.
  const bool user = g->nsypts > 0 && n == g->nmysym;
  if (!user && (n < 0 || n > 23)) return;
  const real z = static_cast<real>(g->nhsym);
  const real cx = static_cast<real>(x) + static_cast<real>(g->nx0);
  const real cy = static_cast<real>(y) + static_cast<real>(g->ny0);
  const bool rotated = std::fabs(g->xsymro) > 0.001;
  // The window's or memory image's own symbols, except the circles and half circles where the
  // device leaves them to the lines.
  const auto symbol = device_ops(g).symbol;
  const bool own = symbol && !(device_can(g, Ability::kNoRoundSymbols) && (n == 15 || n >= 21));
  // The device's own routine gets only a number, a position and a size, so it is used only when
  // nothing has to be rotated, transformed or shielded. nblind also counts switched-off regions,
  // so even these lead to the stroked symbol.
  if (own && !user && !rotated && g->igrfit == 0 && g->ibtrf == 0 && g->nblind == 0) {
    const real s = g->xscf;
    real dx, dy;
    window_device(g, cx, cy, &dx, &dy);
    const int size = jqqdev(s * z);
    qqstrk(g);  // lines drawn before the symbol stay beneath it
    symbol(g, n, jqqdev(dx), jqqdev(dy), size);
  } else if (user) {
    const int m = g->nsypts;
    // One block holds both coordinate arrays, with py as its second half, so freeing px releases
    // both.
    real* px = static_cast<real*>(std::malloc(2 * sizeof(real) * static_cast<std::size_t>(m)));
    if (!px) {
      warnin(g, 53);
      return;
    }
    real* py = px + m;
    const real* ux = static_cast<const real*>(g->xsyray);
    const real* uy = static_cast<const real*>(g->ysyray);
    for (int i = 0; i < m; ++i) {
      // User coordinates run from -1 to 1 across the symbol size, with y upward, hence the minus
      // sign for y. With size 40 the point (1, 1) becomes (20, -20).
      px[i] = static_cast<real>(0.5) * z * (ux ? ux[i] : 0);
      py[i] = static_cast<real>(-0.5) * z * (uy ? uy[i] : 0);
    }
    // The rotation comes before the centre is added, so that the symbol turns about its own
    // centre.
    if (rotated) {
      const double a = -g->xsymro * g->fpi;
      trfro2(px, py, m, static_cast<real>(std::sin(a)), static_cast<real>(std::cos(a)));
    }
    for (int i = 0; i < m; ++i) {
      px[i] += cx;
      py[i] += cy;
    }
    polyline(g, px, py, m);
    if (g->isyflg == 1) fill_solid(g, px, py, m);
    std::free(px);
  } else {
    const Symbol& sym = kSymbols[n];
    const double a = -g->xsymro * 3.1415927 / 180;
    const real sa = static_cast<real>(std::sin(a)), ca = static_cast<real>(std::cos(a));
    // The longest stroke, the circle, has 19 points, and close may add one more. A longer outline
    // in the tables needs larger arrays here.
    real px[20], py[20];
    for (const Stroke& st : sym.s) {
      if (!st.p) break;
      int m = 0;
      for (int i = 0; i < st.n; ++i, ++m) {
        // With size 40, a table value of -50 becomes -20, half the size from the centre.
        px[m] = st.p[i].x * z / 100;
        py[m] = st.p[i].y * z / 100;
      }
      if (sym.close) {
        px[m] = px[0];
        py[m] = py[0];
        ++m;
      }
      if (rotated) trfro2(px, py, m, sa, ca);
      for (int i = 0; i < m; ++i) {
        px[i] += cx;
        py[i] += cy;
      }
      polyline(g, px, py, m);
      if (sym.filled) fill_solid(g, px, py, m);
    }
  }
  // Automatic shielding of symbols: the square around the symbol becomes a shielded region.
  if (g->iblaut[1] == 1) {
    const int a = static_cast<int>(0.6 * z), b = static_cast<int>(1.2 * z);
    g->iblopt = 2;
    call::shlrct(g, x - a, jqqyvl(g, y - a), b, b, 0);
    g->iblopt = 0;
  }
}

// With nsypts at 0 no number is taken for the user symbol any more. The pointers are cleared so
// that a second call frees nothing twice.
void release_user_symbol(G_PLAKOR* g) {
  std::free(g->xsyray);
  std::free(g->ysyray);
  g->xsyray = nullptr;
  g->ysyray = nullptr;
  g->nsypts = 0;
}

void mysymb(G_PLAKOR* g, const real* xray, const real* yray, int n, int isym, int iflag) {
  if (n <= 0 || isym < 0 || (iflag != 0 && iflag != 1) || !xray || !yray) {
    warnin(g, 2);
    return;
  }
  for (int i = 0; i < n; ++i) {
    // The comparison is negated so that NaN, for which every comparison is false, also counts as
    // out of range.
    if (!(std::fabs(xray[i]) <= static_cast<real>(1.000001)) ||
        !(std::fabs(yray[i]) <= static_cast<real>(1.000001))) {
      qqerror(g, 108, "values out of range");
      break;
    }
  }
  // The old symbol goes only after the arguments have passed the first check. If memory then runs
  // out, there is no user symbol at all, because nsypts stays 0.
  release_user_symbol(g);
  const std::size_t bytes = sizeof(real) * static_cast<std::size_t>(n);
  real* x = static_cast<real*>(std::malloc(bytes));
  real* y = static_cast<real*>(std::malloc(bytes));
  if (!x || !y) {
    std::free(x);
    std::free(y);
    warnin(g, 53);
    return;
  }
  // The points are copied, so the caller may change or free its arrays after the call.
  for (int i = 0; i < n; ++i) {
    x[i] = xray[i];
    y[i] = yray[i];
  }
  g->xsyray = x;
  g->ysyray = y;
  g->nsypts = n;
  g->nmysym = isym;
  g->isyflg = iflag;
}

void symbol(G_PLAKOR* g, int nsym, int nx, int ny) {
  const bool user = g->nsypts > 0 && nsym == g->nmysym;
  // The user symbol skips the check against nmxsym, because its number may be any value from 0 up.
  if (!user && jqqval(g, nsym, 0, g->nmxsym)) return;
  const int y = jqqyvl(g, ny);
  // The sums are formed in 64 bits, so that large arguments cannot overflow before the page test.
  const long long px = static_cast<long long>(nx) + g->nx0, py = static_cast<long long>(y) + g->ny0;
  // A centre off the page only gives a warning, and only when nunit and ierrmd are both set; the
  // symbol is drawn in either case.
  if ((px < 0 || px > g->nxres || py < 0 || py > g->nyres) && g->nunit != 0 && g->ierrmd) {
    char text[64];
    char* p = text;
    *p++ = '(';
    p = numout::integer(p, nx);
    *p++ = '/';
    p = numout::integer(p, y);
    const char tail[] = ") out of page";
    for (const char* t = tail; *t; ++t) *p++ = *t;
    *p = 0;
    qqserr(g, text);
    warnin(g, 193);
  }
  // y is passed without the origin, which dsymbl adds itself.
  dsymbl(g, nsym, nx, y);
}

}  // namespace plk
