// Shaded contours on a surface (conshd3d): the grid drawn as a surface in the 3-D axis system,
// each cell cut into two triangles and each triangle along the levels into fragments of one band,
// which go to the polygon sink in their band's colour, lit or not, with their level edges marked
// for the mesh.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "axes3d/coordinates.hpp"
#include "colour_axis/colour_scale.hpp"
#include "colours/colour_tables.hpp"
#include "contours/bands.hpp"
#include "core/messages.hpp"
#include "curves/curve_services.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/colour_values.hpp"
#include "generated/bodies/surfaces.hpp"
#include "objects3d/shaded_surfaces.hpp"
#include "pen/hatch_fill.hpp"
#include "render3d/lighting.hpp"
#include "render3d/object_entry.hpp"
#include "render3d/polygon_sink.hpp"

namespace plk {

namespace {

constexpr const char* kIdenticalLevels = "Identical levels";

// The triangles of one cell still to be drawn: the cell's two, then the pieces above each cut.
struct CellTriangles {
  static constexpr int kMax = 100;
  double x[3 * kMax], y[3 * kMax], z[3 * kMax];
  int count = 0;
  void append(const double* px, const double* py, const double* pz) {
    for (int k = 0; k < 3; ++k) x[3 * count + k] = px[k], y[3 * count + k] = py[k], z[3 * count + k] = pz[k];
    ++count;
  }
};

// One pass over the cells: the cut of each triangle along the levels and the fragments sent.
class ContourSurface {
 public:
  // current: the colour current when the call began, the mesh colour for -1.
  ContourSurface(G_PLAKOR* g, const real* lev, int nlev, const int* colours, int current, int pass)
      : g_(g), sink_(g), lev_(lev), nlev_(nlev), colours_(colours), pass_(pass), eps_(g->eps),
        lit_(g->ilitop == 1), mesh_(g->icmesh) {
    for (int k = 0; k < 3; ++k) diffuse_[k] = g->xrfldf[k];
    // The mesh colour of this pass's side (the bottom one swapped in for the inner pass): -1 is
    // the current colour of the call's start.
    if (g->icmesh == -1) g->icmesh = current;
  }
  ContourSurface(const ContourSurface&) = delete;
  ContourSurface& operator=(const ContourSurface&) = delete;
  ~ContourSurface() {
    for (int k = 0; k < 3; ++k) g_->xrfldf[k] = diffuse_[k];
    g_->icmesh = mesh_;
  }

  // Cell (i, j) of the grid; a corner that is not a finite point leaves the cell missing.
  void cell(const real* x, const real* y, const real* z, int m, int i, int j) {
    const auto at = [m](int a, int b) { return static_cast<std::size_t>(a) * m + b; };
    const double cx[4] = {x[i], x[i + 1], x[i + 1], x[i]}, cy[4] = {y[j], y[j], y[j + 1], y[j + 1]};
    const double cz[4] = {z[at(i, j)], z[at(i + 1, j)], z[at(i + 1, j + 1)], z[at(i, j + 1)]};
    for (int k = 0; k < 4; ++k)
      if (!std::isfinite(cx[k]) || !std::isfinite(cy[k]) || !std::isfinite(cz[k])) return;
    // Culling and the light take the first triangle's facing and normal for the whole cell.
    if (g_->ishcul != 0 || lit_) {
      double bx[3], by[3], bz[3];
      for (int k = 0; k < 3; ++k) qqbas3(g_, cx[k], cy[k], cz[k], &bx[k], &by[k], &bz[k]);
      for (int k = 0; k < 3; ++k)
        if (!std::isfinite(bx[k]) || !std::isfinite(by[k]) || !std::isfinite(bz[k])) return;
      if (g_->ishcul != 0 && jqqbfc(g_, bx, by, bz, pass_) == g_->ishcul) return;
      if (lit_) qqgnvc(bx[0], by[0], bz[0], bx[1], by[1], bz[1], bx[2], by[2], bz[2], &n_[0], &n_[1], &n_[2], pass_);
    }
    list_.count = 0;
    const int t1[3] = {0, 1, 2}, t2[3] = {2, 3, 0};
    for (const int* t : {t1, t2}) {
      const double px[3] = {cx[t[0]], cx[t[1]], cx[t[2]]}, py[3] = {cy[t[0]], cy[t[1]], cy[t[2]]};
      const double pz[3] = {cz[t[0]], cz[t[1]], cz[t[2]]};
      list_.append(px, py, pz);
    }
    for (int p = 0; p < list_.count; ++p) triangle(p);
  }

 private:
  // The band of a corner: the first level above z + eps (a value on a level is in the band
  // above it), nlev when there is none.
  int band(double z) const {
    return static_cast<int>(std::upper_bound(lev_, lev_ + nlev_, z + eps_, [](double v, real l) { return v < l; }) -
                            lev_);
  }

  // Listed triangle p: drawn whole when it lies in one band (or the list is full), else cut at
  // the top level of its lowest band, the part below sent and the rest listed again. A band
  // whose colour is -1 is a hole; the parts of the triangle in other bands are drawn.
  void triangle(int p) {
    double x[3], y[3], z[3];
    for (int k = 0; k < 3; ++k) x[k] = list_.x[3 * p + k], y[k] = list_.y[3 * p + k], z[k] = list_.z[3 * p + k];
    const int b[3] = {band(z[0]), band(z[1]), band(z[2])};
    if (list_.count + 3 > CellTriangles::kMax || (b[0] == b[1] && b[1] == b[2])) {
      const int colour = colours_[b[0]];
      if (colour == -1) return;
      const double bottom = lev_[b[0] == 0 ? 0 : b[0] - 1];
      int edge = -1;
      if (g_->ishmsh == 1) {
        const bool on[3] = {near(z[0], bottom), near(z[1], bottom), near(z[2], bottom)};
        edge = on[0] && on[1] ? 1 : on[1] && on[2] ? 2 : on[2] && on[0] ? 3 : -1;
      }
      const int all[3] = {0, 1, 2};
      send(x, y, z, all, colour, edge);
      return;
    }
    const int i0 = static_cast<int>(std::min_element(b, b + 3) - b), lo = b[i0];
    int i1 = (i0 + 1) % 3, i2 = (i0 + 2) % 3;
    if (b[i2] == lo) std::swap(i1, i2);  // two corners in the lowest band are i0 and i1
    const double top = lev_[lo], bottom = lev_[lo == 0 ? 0 : lo - 1];
    const int colour = colours_[lo];
    const bool drawn = colour != -1;
    // The corners of the cut: 0..2 the triangle's, 3 and 4 the crossings made below.
    double cx[5] = {x[0], x[1], x[2]}, cy[5] = {y[0], y[1], y[2]}, cz[5] = {z[0], z[1], z[2]};
    const auto crossing = [&](int slot, int a, int c) {
      const double t = (top - z[a]) / (z[c] - z[a]);
      cx[slot] = x[a] + (x[c] - x[a]) * t, cy[slot] = y[a] + (y[c] - y[a]) * t, cz[slot] = top;
    };
    const auto fragment = [&](int a, int c, int d, int edge) {
      const int v[3] = {a, c, d};
      if (drawn) send(cx, cy, cz, v, colour, edge);
    };
    const auto rest = [&](int a, int c, int d) {
      const double px[3] = {cx[a], cx[c], cx[d]}, py[3] = {cy[a], cy[c], cy[d]}, pz[3] = {cz[a], cz[c], cz[d]};
      list_.append(px, py, pz);
    };
    const bool top1 = near(z[i1], top), top2 = near(z[i2], top);
    if (b[i1] == lo) {
      if (top2) return fragment(i0, i1, i2, -1);
      crossing(3, i1, i2);  // Q1
      crossing(4, i0, i2);  // Q0
      fragment(i0, i1, 3, g_->ishmsh == 1 && near(z[i0], bottom) && near(z[i1], bottom) ? 1 : -1);
      fragment(i0, 3, 4, 2);
      return rest(3, i2, 4);
    }
    if (top1 && top2) return fragment(i0, i1, i2, 2);
    if (top2) {
      crossing(3, i0, i1);
      fragment(i0, 3, i2, 2);
      return rest(3, i1, i2);
    }
    if (top1) {
      crossing(3, i0, i2);
      fragment(i0, i1, 3, 2);
      return rest(i1, i2, 3);
    }
    crossing(3, i0, i1);  // Q1
    crossing(4, i0, i2);  // Q2
    fragment(i0, 3, 4, 2);
    rest(3, i1, i2);
    rest(i2, 4, 3);
  }

  bool near(double a, double b) const { return std::fabs(a - b) <= eps_; }

  // Fragment v[0..2] of the points (user coordinates) in a band colour; edge is the fragment's
  // edge on a level (1..3: from corner k to the next), -1 none. The mesh modes that draw only
  // lines or points draw the fragment's outline or corners.
  void send(const double* x, const double* y, const double* z, const int* v, int colour, int edge) {
    G_PLAKOR* g = g_;
    double X[8], Y[8], Z[8], r[8], gr[8], b[8];
    for (int k = 0; k < 3; ++k) {
      qqbas3(g, x[v[k]], y[v[k]], z[v[k]], &X[k], &Y[k], &Z[k]);
      if (!std::isfinite(X[k]) || !std::isfinite(Y[k]) || !std::isfinite(Z[k])) return;
    }
    if (g->ishmsh == 3) return sink_.outline(X, Y, Z, 3, g->icmesh);
    if (g->ishmsh == 4) {
      const int ic[3] = {g->icmesh, g->icmesh, g->icmesh};
      return sink_.markers(X, Y, Z, ic, 3);
    }
    real cr, cg, cb;
    qqgrgb(g, colour, &cr, &cg, &cb);
    if (lit_) {
      g->xrfldf[0] = cr, g->xrfldf[1] = cg, g->xrfldf[2] = cb;
      double sr = 0, sg = 0, sb = 0;
      for (int k = 0; k < 3; ++k) {
        qqglit(g, X[k], Y[k], Z[k], n_[0], n_[1], n_[2], &r[k], &gr[k], &b[k]);
        sr += r[k], sg += gr[k], sb += b[k];
      }
      sr /= 3, sg /= 3, sb /= 3;
      if (!sink_.raster())
        colour = intrgb(static_cast<real>(sr), static_cast<real>(sg), static_cast<real>(sb));
      else if (g->ishsur != 1)
        for (int k = 0; k < 3; ++k) r[k] = sr, gr[k] = sg, b[k] = sb;
    } else {
      for (int k = 0; k < 3; ++k) r[k] = cr, gr[k] = cg, b[k] = cb;
    }
    g->icon3d = edge;
    sink_.polygon(X, Y, Z, r, gr, b, 3, colour);
  }

  G_PLAKOR* g_;
  const PolygonSink sink_;  // the back end of the pass
  const real* lev_;
  int nlev_;
  const int* colours_;
  int pass_;
  double eps_;
  bool lit_;
  int mesh_;
  real diffuse_[3];
  double n_[3] = {0, 0, 1};
  CellTriangles list_;
};

// What the call changes for its drawing and gives back: colour, shading pattern, the mesh colour
// (-1 becomes the current colour, also for the depth sort's outlines drawn at its end), the
// shading method and the level edge of the sink.
class ContourCall {
 public:
  explicit ContourCall(G_PLAKOR* g)
      : g_(g), colour_(g->ncolr), pattern_(g->nshd), mesh_(g->icmesh), method_(g->ishcon) {
    qqshdpat(g, 16);
    if (g->icmesh == -1) g->icmesh = g->ncolr;
    g->ishcon = 0;  // the band colours follow the cell rules
    g->ishdop = 1;
  }
  ContourCall(const ContourCall&) = delete;
  ContourCall& operator=(const ContourCall&) = delete;
  ~ContourCall() {
    if (g_->nshd != pattern_) qqshdpat(g_, pattern_);
    if (g_->ncolr != colour_) qqsclr(g_, colour_);
    g_->icon3d = 0;
    g_->icmesh = mesh_;
    g_->ishcon = method_;
  }

 private:
  G_PLAKOR* g_;
  int colour_, pattern_, mesh_, method_;
};

}  // namespace

void conshd3d(G_PLAKOR* g, const real* xray, int n, const real* yray, int m, const real* zmat, const real* zlev,
              int nlev) {
  if (!xray || !yray || !zmat || !zlev) return warnin(g, 2);
  if (qqini3d(g, 0)) return;
  if (g->iclrcr > 0 && g->iclrcr < nlev) qqerror(g, 162, contours::kFewColours);
  if (n < 2 || m < 2 || nlev < 1) return warnin(g, 2);
  for (int k = 0; k < nlev; ++k)
    if (!std::isfinite(zlev[k])) return warni1(g, 2, k + 1);  // a level that is not a number cuts nothing
  contours::BandLevels bands;
  if (!bands.prepare(g, zlev, nlev, false)) return warnin(g, 53);
  const real* lev = bands.levels();
  for (int k = 0; k + 1 < nlev; ++k)
    if (static_cast<double>(lev[k + 1]) - lev[k] < g->eps) return qqerror(g, 124, kIdenticalLevels);
  if (g->isfzsc == 1)
    setzpa(g, g->zasf, g->zesf);
  else
    setzpa(g, g->za3d, g->ze3d);
  const int current = g->ncolr;
  ContourCall call(g);
  bands.set_colours(g);
  for (int k = 1; k <= nlev; ++k) {
    const int c = bands.colour(k);
    if (c == -1) continue;
    qqsclr(g, c);
    slegnd(g, k);
  }
  surface_passes(g, static_cast<std::int64_t>(n) * m, [&](int pass) {
    ContourSurface surface(g, lev, nlev, bands.colours(), current, pass);
    for (int i = 0; i < n - 1; ++i)
      for (int j = 0; j < m - 1; ++j) surface.cell(xray, yray, zmat, m, i, j);
  });
}

}  // namespace plk
