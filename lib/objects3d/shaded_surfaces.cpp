// Shaded surfaces: a grid of z values coloured by z (surshd) or by a second matrix (surshc), a
// triangulated surface (surtri) and a parametric surface (surfcp). One driver brackets the hidden-surface buffer and the two passes
// (the far side with the back colours first); the workers cut the surface into patches and hand
// each one to the polygon sink.
#include "objects3d/shaded_surfaces.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "axes3d/coordinates.hpp"
#include "colour_axis/colour_scale.hpp"
#include "colours/colour_tables.hpp"
#include "contours/triangle_lines.hpp"
#include "core/messages.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/colour_values.hpp"
#include "generated/bodies/surfaces.hpp"
#include "objects3d/user_functions.hpp"
#include "pen/hatch_fill.hpp"
#include "render3d/hidden_surfaces.hpp"
#include "render3d/lighting.hpp"
#include "render3d/object_entry.hpp"
#include "render3d/polygon_sink.hpp"

namespace plk {

void qqgnvc(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3,
            double* nx, double* ny, double* nz, int pass) {
  const double a[3] = {x2 - x1, y2 - y1, z2 - z1}, c[3] = {x3 - x2, y3 - y2, z3 - z2};
  double n[3] = {a[1] * c[2] - a[2] * c[1], a[2] * c[0] - a[0] * c[2], a[0] * c[1] - a[1] * c[0]};
  if (pass != 0) n[0] = -n[0], n[1] = -n[1], n[2] = -n[2];
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (len > 1e-35) n[0] /= len, n[1] /= len, n[2] /= len;
  *nx = n[0], *ny = n[1], *nz = n[2];
}

namespace {

// A parametric surface of more patches than this is refused: far beyond any picture, and a
// step too small for its range would otherwise run for ever.
constexpr double kMaxPatches = 1 << 24;

// The worker's frame: what it keeps at entry and gives back at exit, the facet colour of patches
// that no colour step recolours, and the colour steps of one patch.
class PatchPainter {
 public:
  PatchPainter(G_PLAKOR* g, int pass) : g_(g), sink_(g), pass_(pass), colour_(g->ncolr), mesh_(g->icmesh) {
    if (g->icmesh == -1) g->icmesh = g->ncolr;
    for (int k = 0; k < 3; ++k) diffuse_[k] = g->xrfldf[k];
    facet_ = g->ncolr;
    if (g->ishmsh == 2 || (g->ilitop == 0 && g->ishmsh < 2)) facet_ = qqclr3d(g, fr_, fg_, fb_, 4);
  }
  PatchPainter(const PatchPainter&) = delete;
  PatchPainter& operator=(const PatchPainter&) = delete;
  ~PatchPainter() {
    for (int k = 0; k < 3; ++k) g_->xrfldf[k] = diffuse_[k];
    qqsclr(g_, colour_);
    g_->icmesh = mesh_;
  }

  // One patch of n (3 or 4) box points (arrays of 8: the sink clips in place) with the colour
  // values c of its corners. lit(k, r, g, b) gives the lit colour of corner k under the current
  // material. A corner that is not a finite point leaves the patch out.
  template <class Lit>
  void draw(double* x, double* y, double* z, const double* c, int n, Lit&& lit) {
    G_PLAKOR* g = g_;
    for (int k = 0; k < n; ++k)
      if (!std::isfinite(x[k]) || !std::isfinite(y[k]) || !std::isfinite(z[k])) return;
    if (g->ishcul != 0 && jqqbfc(g, x, y, z, pass_) == g->ishcul) return;
    if (g->ishmsh == 3) return sink_.outline(x, y, z, n, g->icmesh);
    if (g->ishmsh == 4) {
      const int ic[4] = {g->icmesh, g->icmesh, g->icmesh, g->icmesh};
      return sink_.markers(x, y, z, ic, n);
    }
    double r[8], gr[8], b[8];
    for (int k = 0; k < 4; ++k) r[k] = fr_[k], gr[k] = fg_[k], b[k] = fb_[k];
    int colour = facet_;
    const bool flat = g->ishsur != 1;
    if (g->ishmsh == 2) {
      // mesh only: the background fill of qqclr3d
    } else if (g->ilitop == 0) {
      if (g->ishzsc == 0 && flat) {
        double sum = 0;
        for (int k = 0; k < n; ++k) sum += c[k];
        colour = jqqclr(g, static_cast<real>(sum / n));
        if (sink_.raster()) fill_rgb(colour, r, gr, b, 0, n);
      } else if (g->ishzsc == 0) {
        for (int k = 0; k < n; ++k) {
          colour = jqqclr(g, static_cast<real>(c[k]));
          fill_rgb(colour, r, gr, b, k, k + 1);
        }
      }
    } else {
      double sr = 0, sg = 0, sb = 0;
      for (int k = 0; k < n; ++k) {
        if (g->ishzsc == 0) {
          real dr, dg, db;
          qqgrgb(g, jqqclr(g, static_cast<real>(c[k])), &dr, &dg, &db);
          g->xrfldf[0] = dr, g->xrfldf[1] = dg, g->xrfldf[2] = db;
        }
        lit(k, &r[k], &gr[k], &b[k]);
        sr += r[k], sg += gr[k], sb += b[k];
      }
      if (flat) {
        sr /= n, sg /= n, sb /= n;
        if (sink_.raster()) {
          for (int k = 0; k < n; ++k) r[k] = sr, gr[k] = sg, b[k] = sb;
        } else {
          colour = intrgb(static_cast<real>(sr), static_cast<real>(sg), static_cast<real>(sb));
        }
      }
    }
    sink_.polygon(x, y, z, r, gr, b, n, colour);
  }

  int pass() const { return pass_; }

 private:
  void fill_rgb(int colour, double* r, double* gr, double* b, int from, int to) const {
    real cr, cg, cb;
    qqgrgb(g_, colour, &cr, &cg, &cb);
    for (int k = from; k < to; ++k) r[k] = cr, gr[k] = cg, b[k] = cb;
  }

  G_PLAKOR* g_;
  const PolygonSink sink_;  // the back end of the pass
  int pass_, colour_, mesh_;
  real diffuse_[3];
  int facet_;
  double fr_[4] = {}, fg_[4] = {}, fb_[4] = {};
};

// The driver's frame around a worker: entry check, colour range, the passes in their buffer,
// then the shading pattern given back.
template <class Worker>
void shaded_surface(G_PLAKOR* g, std::int64_t patches, double zlo, double zhi, Worker&& worker) {
  if (qqini3d(g, 0)) return;
  if (g->isfzsc == 1)
    setzpa(g, g->zasf, g->zesf);
  else
    setzpa(g, static_cast<real>(zlo), static_cast<real>(zhi));
  const int pattern = g->nshd;
  surface_passes(g, patches, worker);
  if (g->nshd != pattern) qqshdpat(g, pattern);
}

// One pass over the patches of a grid surface: geometry from z, colour values from cv (z itself
// for surshd).
void grid_pass(G_PLAKOR* g, const real* x, int nx, const real* y, int ny, const real* z, const real* cv, int pass) {
  PatchPainter painter(g, pass);
  const auto at = [ny](int i, int j) { return static_cast<std::size_t>(i) * ny + j; };
  const auto corner = [&](int i, int j, double* bx, double* by, double* bz) {
    qqbas3(g, x[i], y[j], z[at(i, j)], bx, by, bz);
  };
  for (int i = 0; i < nx - 1; ++i)
    for (int j = 0; j < ny - 1; ++j) {
      const int ci[4] = {i, i + 1, i + 1, i}, cj[4] = {j, j, j + 1, j + 1};
      double X[8], Y[8], Z[8], c[4];
      for (int k = 0; k < 4; ++k) {
        c[k] = cv[at(ci[k], cj[k])];
        corner(ci[k], cj[k], &X[k], &Y[k], &Z[k]);
      }
      double n[3];
      qqgnvc(X[0], Y[0], Z[0], X[1], Y[1], Z[1], X[2], Y[2], Z[2], &n[0], &n[1], &n[2], pass);
      painter.draw(X, Y, Z, c, 4, [&](int k, double* r, double* gr, double* b) {
        if (g->ishsur != 1) return qqglit(g, X[k], Y[k], Z[k], n[0], n[1], n[2], r, gr, b);
        // Smooth: the mean of the corner's colours lit under the flat normals of its cells.
        const int h = ci[k], l = cj[k];
        const int cells[4][3] = {{h - 1, l, h >= 1 && l < ny - 1},
                                 {h - 1, l - 1, h >= 1 && l >= 1},
                                 {h, l - 1, h < nx - 1 && l >= 1},
                                 {h, l, h < nx - 1 && l < ny - 1}};
        double sr = 0, sg = 0, sb = 0;
        int used = 0;
        for (const auto& cell : cells) {
          if (!cell[2]) continue;
          double p[3][3], m[3], lr, lg, lb;
          corner(cell[0], cell[1], &p[0][0], &p[0][1], &p[0][2]);
          corner(cell[0] + 1, cell[1], &p[1][0], &p[1][1], &p[1][2]);
          corner(cell[0] + 1, cell[1] + 1, &p[2][0], &p[2][1], &p[2][2]);
          qqgnvc(p[0][0], p[0][1], p[0][2], p[1][0], p[1][1], p[1][2], p[2][0], p[2][1], p[2][2], &m[0], &m[1],
                 &m[2], pass);
          qqglit(g, X[k], Y[k], Z[k], m[0], m[1], m[2], &lr, &lg, &lb);
          sr += lr, sg += lg, sb += lb, ++used;
        }
        *r = sr / used, *gr = sg / used, *b = sb / used;
      });
    }
}

// One pass over the triangles of surtri (vertex numbers from 1, checked): each lit under its own
// normal, the colour values the vertices' z.
void triangle_pass(G_PLAKOR* g, const real* x, const real* y, const real* z, const int* const tri[3], int ntri,
                   int pass) {
  PatchPainter painter(g, pass);
  for (int t = 0; t < ntri; ++t) {
    double X[8], Y[8], Z[8], c[3];
    for (int k = 0; k < 3; ++k) {
      const int v = tri[k][t] - 1;
      c[k] = z[v];
      qqbas3(g, x[v], y[v], z[v], &X[k], &Y[k], &Z[k]);
    }
    double n[3];
    qqgnvc(X[0], Y[0], Z[0], X[1], Y[1], Z[1], X[2], Y[2], Z[2], &n[0], &n[1], &n[2], pass);
    painter.draw(X, Y, Z, c, 3, [&](int k, double* r, double* gr, double* b) {
      qqglit(g, X[k], Y[k], Z[k], n[0], n[1], n[2], r, gr, b);
    });
  }
}

// The parameter walk of surfcp: from the lower bound up by a positive step.
struct ParameterRange {
  double start, step, end;
  bool takes(int i) const { return start + i * step <= end - step / 2; }        // the a direction
  bool takes_strictly(int i) const { return start + i * step < end - step / 2; }  // the b direction
  double at(int i) const { return start + i * step; }
};

// Refuses a parameter range that never ends or is beyond any picture; true when it is usable.
bool parameter_range(G_PLAKOR* g, double lo, double hi, double step, ParameterRange* range) {
  if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(step) || !std::isfinite(hi - lo)) {
    warnin(g, 2);
    return false;
  }
  if (step == 0) {
    warnin(g, 9);
    return false;
  }
  if (!((step > 0 && lo < hi) || (step < 0 && lo >= hi))) {
    warnin(g, 50);
    return false;
  }
  *range = lo < hi ? ParameterRange{lo, step, hi} : ParameterRange{hi, -step, lo};
  return true;
}

void parametric_pass(G_PLAKOR* g, ParametricFunction f, const ParameterRange& a, const ParameterRange& b, double ha,
                     double hb, int pass) {
  PatchPainter painter(g, pass);
  const auto point = [&](double u, double v, double* p) {
    qqbas3(g, call_parametric(g, f, u, v, 1), call_parametric(g, f, u, v, 2), call_parametric(g, f, u, v, 3), &p[0],
           &p[1], &p[2]);
  };
  for (int i = 0; a.takes(i); ++i)
    for (int j = 0; b.takes_strictly(j); ++j) {
      const double ua[4] = {a.at(i), a.at(i + 1), a.at(i + 1), a.at(i)};
      const double vb[4] = {b.at(j), b.at(j), b.at(j + 1), b.at(j + 1)};
      double X[8], Y[8], Z[8], c[4];
      for (int k = 0; k < 4; ++k) {
        const double px = call_parametric(g, f, ua[k], vb[k], 1), py = call_parametric(g, f, ua[k], vb[k], 2);
        c[k] = call_parametric(g, f, ua[k], vb[k], 3);
        qqbas3(g, px, py, c[k], &X[k], &Y[k], &Z[k]);
      }
      painter.draw(X, Y, Z, c, 4, [&](int k, double* r, double* gr, double* bl) {
        // The corner's own normal: the cross product of the central differences along a and b,
        // taken between box points so that the axis scales and the object matrix turn it as they
        // turn the patch.
        double pa[3], ma[3], pb[3], mb[3];
        point(ua[k] + ha, vb[k], pa);
        point(ua[k] - ha, vb[k], ma);
        point(ua[k], vb[k] + hb, pb);
        point(ua[k], vb[k] - hb, mb);
        double ta[3], tb[3];
        for (int s = 0; s < 3; ++s) ta[s] = (pa[s] - ma[s]) / (2 * ha), tb[s] = (pb[s] - mb[s]) / (2 * hb);
        double n[3] = {ta[1] * tb[2] - ta[2] * tb[1], ta[2] * tb[0] - ta[0] * tb[2], ta[0] * tb[1] - ta[1] * tb[0]};
        const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (len > 1e-30) {
          n[0] /= len, n[1] /= len, n[2] /= len;
          if (pass == 1) n[0] = -n[0], n[1] = -n[1], n[2] = -n[2];
        } else {
          // A corner where the surface has no normal of its own (the pole of a sphere, where
          // one derivative vanishes) takes the patch's.
          qqgnvc(X[0], Y[0], Z[0], X[1], Y[1], Z[1], X[2], Y[2], Z[2], &n[0], &n[1], &n[2], pass);
          if (n[0] == 0 && n[1] == 0 && n[2] == 0)  // two corners in one: the other half
            qqgnvc(X[2], Y[2], Z[2], X[3], Y[3], Z[3], X[0], Y[0], Z[0], &n[0], &n[1], &n[2], pass);
        }
        qqglit(g, X[k], Y[k], Z[k], n[0], n[1], n[2], r, gr, bl);
      });
    }
}

}  // namespace

bool surface_passes(G_PLAKOR* g, std::int64_t patches, SurfacePass pass, void* context) {
  const std::int64_t wanted = patches * (g->isurvs == 0 || g->isurvs == 3 ? 2 : 1);
  HiddenSurfaces surfaces(g, wanted > INT_MAX ? INT_MAX : static_cast<int>(wanted));
  if (!surfaces.ready()) return false;
  surfaces.solid_fills();
  if (g->isurvs != 1) {
    qqmswp(g);
    pass(context, 1);
    qqmswp(g);
  }
  if (g->isurvs != 2) pass(context, 0);
  return true;
}

namespace {

// The smallest and largest value of a matrix, not-a-number entries passed over.
void value_range(const real* v, std::size_t n, double* lo, double* hi) {
  *lo = INFINITY, *hi = -INFINITY;
  for (std::size_t i = 0; i < n; ++i) {
    if (v[i] < *lo) *lo = v[i];
    if (v[i] > *hi) *hi = v[i];
  }
  if (*lo > *hi) *lo = *hi = 0;
}

}  // namespace

void surshd(G_PLAKOR* g, const real* xray, int nx, const real* yray, int ny, const real* zmat) {
  if (!xray || !yray || !zmat || nx < 2 || ny < 2) return warnin(g, 2);
  shaded_surface(g, static_cast<std::int64_t>(nx) * ny, g->za3d, g->ze3d,
                 [&](int pass) { grid_pass(g, xray, nx, yray, ny, zmat, zmat, pass); });
}

void surshc(G_PLAKOR* g, const real* xray, int nx, const real* yray, int ny, const real* zmat, const real* wmat) {
  if (!xray || !yray || !zmat || !wmat || nx < 2 || ny < 2) return warnin(g, 2);
  double lo, hi;
  value_range(wmat, static_cast<std::size_t>(nx) * ny, &lo, &hi);
  shaded_surface(g, static_cast<std::int64_t>(nx) * ny, lo, hi,
                 [&](int pass) { grid_pass(g, xray, nx, yray, ny, zmat, wmat, pass); });
}

void surtri(G_PLAKOR* g, const real* xray, const real* yray, const real* zray, int n, const int* i1ray,
            const int* i2ray, const int* i3ray, int ntri) {
  if (!xray || !yray || !zray || !i1ray || !i2ray || !i3ray) return warnin(g, 2);
  // A vertex number outside 1..n refuses the call: nothing is read outside the arrays.
  if (ntri > 0 && !contours::check_triangles(g, i1ray, i2ray, i3ray, ntri, n)) return;
  const int* const tri[3] = {i1ray, i2ray, i3ray};
  shaded_surface(g, std::max(ntri, 0), g->za3d, g->ze3d,
                 [&](int pass) { triangle_pass(g, xray, yray, zray, tri, ntri, pass); });
}

void surfcp(G_PLAKOR* g, real (*zfun)(real, real, int), real a1, real a2, real astp, real b1, real b2, real bstp) {
  if (!zfun) return warnin(g, 2);
  ParameterRange a, b;
  if (!parameter_range(g, a1, a2, astp, &a) || !parameter_range(g, b1, b2, bstp, &b)) return;
  // The buffer's size as the patch count, each factor truncated toward zero.
  const double na = std::trunc((static_cast<double>(a2) - a1) / astp + 1.5);
  const double nb = std::trunc((static_cast<double>(b2) - b1) / bstp + 1.5);
  if (!(na * nb <= kMaxPatches)) return warnin(g, 2);
  const double ha = static_cast<double>(astp) / 100, hb = static_cast<double>(bstp) / 100;
  shaded_surface(g, static_cast<std::int64_t>(na * nb), g->za3d, g->ze3d,
                 [&](int pass) { parametric_pass(g, zfun, a, b, ha, hb, pass); });
}

}  // namespace plk
