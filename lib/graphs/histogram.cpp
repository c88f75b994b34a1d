// The histogram of a data array: its distinct values in ascending order and their frequencies.
#include "core/messages.hpp"
#include "generated/bodies/graphs.hpp"
#include "generated/bodies/numeric.hpp"

namespace plk {

void histog(G_PLAKOR* g, const real* x, int n, real* xh, real* yh, int* nh) {
  if (n <= 0 || !x || !xh || !yh || !nh) {
    warni1(g, 2, n);
    return;
  }
  for (int i = 0; i < n; ++i) xh[i] = x[i];
  call::sortr1(g, xh, n, "a");
  int k = 0;
  yh[0] = 1;
  for (int i = 1; i < n; ++i) {
    if (xh[i] != xh[k]) {
      ++k;
      xh[k] = xh[i];
      yh[k] = 1;
    } else {
      yh[k] += 1;
    }
  }
  *nh = k + 1;
}

}  // namespace plk
