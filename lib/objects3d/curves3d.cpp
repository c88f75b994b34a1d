// curv3d, crvt3d: curves through points of a three-dimensional axis system, as lines (several
// parallel strokes for thick curves) or shaded tubes, with symbols, the attribute cycling and
// legend entries of curves; a tube of a radius and a colour that vary along the curve.
#include <cstring>
#include <optional>

#include "axes3d/coordinates.hpp"
#include "axes3d/lines.hpp"
#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "curves/curve_services.hpp"
#include "devices/dispatch.hpp"
#include "devices/symbols.hpp"
#include "generated/bodies/space_curves.hpp"
#include "generated/bodies/lines.hpp"
#include "objects3d/curve_tubes.hpp"
#include "objects3d/shaded_output.hpp"
#include "objects3d/solid_frame.hpp"
#include "pen/line_style.hpp"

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

// Symbol nsym at every |incm|-th point inside the box (anywhere without clipping): a marker at
// its plot position.
void curve_symbols(G_PLAKOR* g, const real* x, const real* y, const real* z, int n, LineStyleKeep& style) {
  const long s = g->incm < 0 ? -static_cast<long>(g->incm) : g->incm;
  const int colour = g->ncolr;
  style.set(0);
  if (g->ncsym != -1) qqsclr(g, g->ncsym);
  for (long i = 0; i < n; i += s) {
    double bx, by, bz;
    qqbas3(g, x[i], y[i], z[i], &bx, &by, &bz);
    int cx, cy, cz;
    if (g->iclp3d != 2 && chkvl3(g, bx, by, bz, &cx, &cy, &cz) != 0) continue;
    double px, py;
    box_to_plot(g, bx, by, bz, &px, &py);
    dsymbl(g, g->nsym, plot_int(static_cast<real>(px + 0.5)), plot_int(static_cast<real>(py + 0.5)));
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
    shaded.emplace(g, true);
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
  if (g->icall == g->incc) {
    g->icall = 0;
    chnatt(g);
  } else {
    ++g->icall;
  }
}

void crvt3d(G_PLAKOR* g, const real* xray, const real* yray, const real* zray, const real* rray, const int* icray,
            int n) {
  if (curve_refused(g, xray, yray, zray, n, 2)) return;
  if (!rray || !icray) {
    warnin(g, 2);
    return;
  }
  ShadedOutput shaded(g, true);
  if (!shaded.ok()) return;
  tube_passes(g, [&](int inner) { qqcurv3d(g, xray, yray, zray, n, rray, n, icray, n, inner); });
}

}  // namespace plk
