// qqsmith1, qqsmith2: a Smith-chart polyline whose segments are subdivided by halving the step in
// user coordinates until each chord is at most 10 plot units long.
#include "curves/smith_curve.hpp"

#include "axes/transform.hpp"
#include "pen/pen_path.hpp"

namespace plk {

namespace {

constexpr real kChord2 = 100;   // the square of the longest chord
constexpr int kHalvings = 100;  // at most this many halvings for one chord
// A bound on the chords of one segment, so that a segment whose image runs to the saturated
// plot limits ends in bounded time.
constexpr int kMaxChords = 100000;

real dist2(real ax, real ay, real bx, real by) { return (bx - ax) * (bx - ax) + (by - ay) * (by - ay); }

}  // namespace

void qqsmith2(G_PLAKOR* g, real xa, real ya, real xb, real yb) {
  real pax, pay, pbx, pby;
  qqrel2(g, xa, ya, &pax, &pay);
  qqrel2(g, xb, yb, &pbx, &pby);
  for (int chords = 0; dist2(pax, pay, pbx, pby) > kChord2 && chords < kMaxChords; ++chords) {
    real t = 1, mx = xb, my = yb, pmx = pbx, pmy = pby;
    for (int h = 0; h < kHalvings; ++h) {
      mx = xa + t * (xb - xa);
      my = ya + t * (yb - ya);
      qqrel2(g, mx, my, &pmx, &pmy);
      if (!(dist2(pax, pay, pmx, pmy) > kChord2)) break;
      t /= 2;
    }
    connqq(g, pmx, pmy);
    xa = mx;
    ya = my;
    pax = pmx;
    pay = pmy;
  }
  connqq(g, pbx, pby);
}

void qqsmith1(G_PLAKOR* g, const real* x, const real* y, int n) {
  real px, py;
  qqrel2(g, x[0], y[0], &px, &py);
  strtqq(g, px, py);
  for (int i = 1; i < n; ++i) qqsmith2(g, x[i - 1], y[i - 1], x[i], y[i]);
}

}  // namespace plk
