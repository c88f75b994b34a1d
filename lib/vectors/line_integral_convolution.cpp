// The line-integral convolution licpts: every pixel takes the mean, over the streamline passes
// that hit it, of the texture averaged over up to 2L + 1 consecutive points of the streamline
// centred on the pass. The streamlines are those of the grid integrator on the index grid (pixel
// units); the fast method slides the kernel along each streamline to M further pixels per
// direction instead of integrating a streamline per pixel.
#include <cmath>
#include <cstdlib>

#include "core/messages.hpp"
#include "generated/bodies/vectors.hpp"
#include "vectors/grid_field.hpp"
#include "vectors/stream_buffers.hpp"
#include "vectors/streamline.hpp"

namespace plk {

namespace {

// One streamline in the buffers: nf forward points from 0, nb backward points from nf.
struct LicLine {
  const real* x;
  const real* y;
  int nf, nb;
};

struct LicImage {
  const int* texture;
  int* hits;
  real* values;
  int nx, ny;

  // The pixel of a point, or -1 outside the texture.
  long long pixel(double x, double y) const {
    if (!(x >= 0 && y >= 0 && x < nx && y < ny)) return -1;
    return static_cast<long long>(x) * ny + static_cast<long long>(y);
  }
  long long at(const LicLine& l, int position) const { return pixel(l.x[position], l.y[position]); }
};

// The running kernel: sum S = a x c over c points.
struct Kernel {
  double a;
  int c;
};

void deposit(const LicImage& im, long long p, double a) {
  im.values[p] = static_cast<real>(im.values[p] + a);
  ++im.hits[p];
}

// The kernel at the start pixel of the line.
Kernel qqlic0(const LicImage& im, const LicLine& l, int half) {
  const long long p0 = im.at(l, 0);
  double sum = im.texture[p0];
  int c = 1;
  for (int k = 1; k < l.nf && k <= half; ++k) {
    const long long p = im.at(l, k);
    if (p >= 0) {
      sum += im.texture[p];
      ++c;
    }
  }
  for (int k = 1; k < l.nb && k <= half; ++k) {
    const long long p = im.at(l, l.nf + k);
    if (p >= 0) {
      sum += im.texture[p];
      ++c;
    }
  }
  const Kernel kr{sum / c, c};
  deposit(im, p0, kr.a);
  return kr;
}

// The kernel slid to point k of one part (positions from `from`, count n), the other part's
// points (from `other`, count m) behind the start: the point L ahead joins, the point L + 1
// behind leaves.
Kernel slide(const LicImage& im, const LicLine& l, int k, int half, Kernel kr, int from, int n, int other, int m) {
  const long long pk = im.at(l, from + k);
  if (pk < 0) return kr;
  double sum = kr.a * kr.c;
  int c = kr.c;
  if (k + half < n) {
    const long long p = im.at(l, from + k + half);
    if (p >= 0) {
      sum += im.texture[p];
      ++c;
    }
  }
  long long gone = -1;
  if (k > half)
    gone = im.at(l, from + k - half - 1);
  else if (half - k + 1 < m)
    gone = im.at(l, other + half - k + 1);
  if (gone >= 0) {
    sum -= im.texture[gone];
    --c;
  }
  const Kernel next{c > 0 ? sum / c : sum, c};
  deposit(im, pk, next.a);
  return next;
}

}  // namespace

void licpts(G_PLAKOR* g, const real* xv, const real* yv, int n, int m, const int* itmat, int* iwmat, real* wmat) {
  if (n <= 1) {
    warni1(g, 2, n);
    return;
  }
  if (m <= 1) {
    warni1(g, 2, m);
    return;
  }
  if (!xv || !yv || !itmat || !iwmat || !wmat) {
    warnin(g, 2);
    return;
  }
  const long long half = g->nlicil, reuse = g->nliclm;
  const long long points = half + reuse + 1;
  if (half < 1 || reuse < 1 || points > (1LL << 30)) {
    warnin(g, 53);
    return;
  }
  StreamBuffers buf(g, points, 1);
  if (!buf.ok()) return;
  // The index grids 0..n-1 and 0..m-1.
  real* grid = static_cast<real*>(std::malloc((static_cast<std::size_t>(n) + static_cast<std::size_t>(m)) * sizeof(real)));
  if (!grid) {
    warnin(g, 53);
    return;
  }
  real* xg = grid;
  real* yg = grid + n;
  for (int i = 0; i < n; ++i) xg[i] = static_cast<real>(i);
  for (int j = 0; j < m; ++j) yg[j] = static_cast<real>(j);

  const std::size_t count = static_cast<std::size_t>(n) * static_cast<std::size_t>(m);
  for (std::size_t p = 0; p < count; ++p) {
    iwmat[p] = 0;
    wmat[p] = 0;
  }
  double vmax = 0;
  if (g->ilicsc == 1)
    for (std::size_t p = 0; p < count; ++p) vmax = std::fmax(vmax, std::sqrt(static_cast<double>(xv[p]) * xv[p] + static_cast<double>(yv[p]) * yv[p]));

  // The step is the integrator's (x extent) x (step fraction): xlicis pixels.
  GridField f(xv, yv, n, m, xg, yg);
  StreamSteps steps = stream_steps(g, n - 1.0);
  steps.h = (n - 1.0) * static_cast<real>(g->xlicis / (n - 1.0));
  steps.max_points = static_cast<int>(points);
  const LicImage im{itmat, iwmat, wmat, n, m};
  const int L = static_cast<int>(half), M = static_cast<int>(reuse);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < m; ++j) {
      if (iwmat[static_cast<std::size_t>(i) * static_cast<std::size_t>(m) + static_cast<std::size_t>(j)] >= g->nlicmh)
        continue;
      int nf, nb;
      qqstm0(g, f, i + 0.5, j + 0.5, steps, buf.x(0), buf.y(0), &nf, &nb);
      if (nf == 0 && nb == 0) continue;
      const LicLine l{buf.x(0), buf.y(0), nf, nb};
      const Kernel start = qqlic0(im, l, L);
      if (g->ilicfa != 1) continue;
      Kernel kr = start;
      for (int k = 1; k <= M && k < nf; ++k) kr = slide(im, l, k, L, kr, 0, nf, nf, nb);
      kr = start;
      for (int k = 1; k <= M && k < nb; ++k) kr = slide(im, l, k, L, kr, nf, nb, 0, nf);
    }
  for (std::size_t p = 0; p < count; ++p) {
    if (iwmat[p] != 0) wmat[p] = static_cast<real>(wmat[p] / iwmat[p]);
    if (g->ilicsc == 1 && vmax > g->eps)
      wmat[p] = static_cast<real>(wmat[p] * std::sqrt(static_cast<double>(xv[p]) * xv[p] + static_cast<double>(yv[p]) * yv[p]) / vmax);
  }
  std::free(grid);
}

}  // namespace plk
