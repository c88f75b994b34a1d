// The scan-line fill of a set of rings; see hatch_rings.hpp.
#include "pen/hatch_rings.hpp"

#include <cmath>

#include "core/messages.hpp"
#include "pen/hatch_fill.hpp"
#include "pen/pen_path.hpp"

namespace plk {

namespace {

// Lines beyond this many are not drawn: a huge shape with a tiny distance would take forever.
constexpr long long kMaxLines = 10000000;

}  // namespace

bool gkwfa2(G_PLAKOR* g, const real* x, const real* y, const int* counts, int m, real dist, int maxint,
            real* work) {
  if (m < 1 || !(dist > 0)) return true;
  long long total = 0;
  for (int k = 0; k < m; ++k) total += counts[k] > 0 ? counts[k] : 0;
  if (total < 2) return true;
  real ymin = y[0], ymax = y[0];
  for (long long i = 0; i < total; ++i) {
    if (!std::isfinite(y[i])) return true;
    if (y[i] < ymin) ymin = y[i];
    if (y[i] > ymax) ymax = y[i];
  }
  const double start = ymin - dist / 2.0;
  const double span = std::floor((ymax + dist / 2.0 - start) / dist);
  const long long lines = span > double(kMaxLines) ? kMaxLines : static_cast<long long>(span);
  for (long long l = 0; l <= lines; ++l) {
    const real r = static_cast<real>(start + static_cast<double>(l) * dist);
    int n = 0, extra = 0;
    long long first = 0;
    for (int k = 0; k < m; first += counts[k] > 0 ? counts[k] : 0, ++k) {
      const int c = counts[k];
      for (int i = 0; i < c; ++i) {
        const long long a = first + i, b = first + (i + 1 == c ? 0 : i + 1);
        real xa = x[a], ya = y[a], xb = x[b], yb = y[b];
        if (ya == yb) continue;
        if (ya > yb) {
          real t = xa; xa = xb; xb = t;
          t = ya; ya = yb; yb = t;
        }
        if (!(ya <= r && r < yb)) continue;
        if (n == maxint) {
          ++extra;
          continue;
        }
        insert_crossing(work, n++, xa + (xb - xa) * (r - ya) / (yb - ya));
      }
    }
    if (extra > 0) {
      warni1(g, 26, n + extra);
      return false;
    }
    const int kept = cancel_equal_crossings(work, n);
    for (int i = 0; i + 1 < kept; i += 2) {
      qqmove(g, work[i + 1], r);
      qqdraw(g, work[i], r);
    }
  }
  return true;
}

}  // namespace plk
