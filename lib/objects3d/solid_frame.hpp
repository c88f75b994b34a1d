// The frame that every shaded solid shares: the drawing state a solid changes for one call (solid
// fill pattern, clipping, transparency), the visible-side passes, and the facet loop that culls,
// colours or lights each facet for the back end of its sink and hands it to its output (the
// sink, or a test's recorder: the loop is a template over it, so nothing is called indirectly per
// facet).
#pragma once
#include "core/gate.hpp"
#include "dispatch/dispatch.hpp"
#include "render3d/lighting.hpp"
#include "render3d/object_entry.hpp"
#include "render3d/polygon_sink.hpp"

namespace plk {

// Every facet a solid makes ends here: the loop's polygon sink.
struct PolygonSinkOut {
  void operator()(const PolygonSink& sink, double* x, double* y, double* z, double* r, double* gr, double* b, int n,
                  int colour) const {
    sink.polygon(x, y, z, r, gr, b, n, colour);
  }
};

// 1 when the axis-parallel cube of half-side r about a box point lies inside the box (never
// while the object matrix is on), else 0.
int qqcsph3d(const G_PLAKOR* g, double x, double y, double z, double r);

// The most facets a round body may have on one side: slices times stacks, sectors times rings,
// patches around times along. More than any page shows (512 x 512 of a sphere), and what bounds
// a call's time and output; a call beyond it is refused with warning 2, as are counts below 1.
inline constexpr long long kMaxSolidFacets = 1LL << 18;
inline bool facet_counts_ok(int around, int along) {
  return around > 0 && along > 0 && static_cast<long long>(around) * along <= kMaxSolidFacets;
}

// Lengths in user units to box units, linear also on logarithmic axes: axis k's box length over
// its scaling range.
double box_length(const G_PLAKOR* g, int axis, double length);
// A converted size below eps, or not a finite number: the body is not drawn, without a message.
inline bool too_small(const G_PLAKOR* g, double size) { return !(size >= g->eps) || !(size <= 1e300); }

// The state one solid call changes and restores: the solid fill pattern without raster mode, the
// clipping switched off for a body wholly inside the box, and the transparency bracket.
class SolidDrawing {
 public:
  // keep_smooth_pattern: with smooth shading the solid pattern stays selected afterwards.
  explicit SolidDrawing(G_PLAKOR* g, bool keep_smooth_pattern = false);
  ~SolidDrawing();
  SolidDrawing(const SolidDrawing&) = delete;
  SolidDrawing& operator=(const SolidDrawing&) = delete;
  // Clipping off while the cube of half-side r about the box point is inside the box.
  void unclip_inside(double x, double y, double z, double r);
  // Begins the transparency bracket when transparency is on with an alpha below 255.
  void blend();

 private:
  G_PLAKOR* g_;
  int pattern_, clip_;
  bool alpha_ = false, keep_smooth_;
};

// The passes by the visible sides: the inner side (bottom colour, back material, vertex order
// reversed) for BOTT and BOTH, and for AUTO when inner_on_auto (open bodies); then the outer side
// unless BOTT.
template <class Pass>
void solid_passes(G_PLAKOR* g, bool inner_on_auto, Pass&& pass) {
  const int sides = g->isurvs;
  if (sides == 2 || sides == 3 || (sides == 0 && inner_on_auto)) {
    qqmswp(g);
    pass(1);
    qqmswp(g);
  }
  if (sides != 2) pass(0);
}

// How a facet is lit: by its own normal, or by a normal per vertex from a reference point (the
// loop's xr/yr/zr arrays) to the vertex.
enum class Normals { Facet, Vertex };

// One worker call's facet loop (flag: 0 outer, 1 inner pass), with the sink of the back end that
// runs when it starts. The caller fills x/y/z (and xr/yr/zr for vertex normals) in box
// coordinates and calls draw(); eight places each, as the sink clips in place.
template <class Out>
class FacetLoop {
 public:
  double x[8], y[8], z[8], xr[8], yr[8], zr[8];

  FacetLoop(G_PLAKOR* g, int nv, int flag, Normals normals, Out out = Out())
      : g_(g), sink_(g), flag_(flag), normals_(normals), out_(out), colour_(g->ncolr), mesh_(g->icmesh) {
    if (g->icmesh == -1) g->icmesh = g->ncolr;
    for (int& c : point_colours_) c = g->icmesh;
    const int mode = g->ishmsh;
    if (mode == 2 || (g->ilitop != 1 && mode < 2)) fill_ = qqclr3d(g, r_, gr_, b_, nv);
    lit_ = g->ilitop == 1 && (mode == 0 || mode == 1);
  }
  ~FacetLoop() {
    qqsclr(g_, colour_);
    g_->icmesh = mesh_;
  }
  FacetLoop(const FacetLoop&) = delete;
  FacetLoop& operator=(const FacetLoop&) = delete;

  const PolygonSink& sink() const { return sink_; }

  // The facet of nv vertices; the culling test takes the three vertices from cull_from on.
  void draw(int nv, int cull_from = 0) {
    if (!shown(nv, cull_from)) return;
    int colour = fill_;
    if (lit_) {
      if (normals_ == Normals::Facet)
        qqlit3d(g_, x, y, z, r_, gr_, b_, nv, &colour, flag_);
      else
        qqlitn3d(g_, x, y, z, xr, yr, zr, r_, gr_, b_, nv, &colour, flag_);
    }
    out_(sink_, x, y, z, r_, gr_, b_, nv, colour);
  }
  // The unlit fill colour taken again from the current colour (a colour change inside one call).
  void recolour(int nv) { fill_ = qqclr3d(g_, r_, gr_, b_, nv); }
  // The facet in colours of its own (fractions per vertex and a colour value), not lit; mesh
  // mode ONLY keeps the loop's colour.
  void draw_coloured(int nv, double* r, double* gr, double* b, int colour) {
    if (!shown(nv, 0)) return;
    if (g_->ishmsh == 2)
      out_(sink_, x, y, z, r_, gr_, b_, nv, fill_);
    else
      out_(sink_, x, y, z, r, gr, b, nv, colour);
  }

 private:
  // Culling, then the outline or the corners of mesh modes LINE and POIN; true when the facet is
  // still to be filled.
  bool shown(int nv, int cull_from) {
    if (g_->ishcul != 0 && jqqbfc(g_, x + cull_from, y + cull_from, z + cull_from, flag_) == g_->ishcul) return false;
    if (g_->ishmsh == 3) sink_.outline(x, y, z, nv, g_->icmesh);
    if (g_->ishmsh == 4) sink_.markers(x, y, z, point_colours_, nv);
    return g_->ishmsh != 3 && g_->ishmsh != 4;
  }

  G_PLAKOR* g_;
  const PolygonSink sink_;
  int flag_;
  Normals normals_;
  Out out_;
  int colour_, mesh_, fill_ = 0;
  bool lit_ = false;
  int point_colours_[8];
  double r_[8] = {}, gr_[8] = {}, b_[8] = {};
};

// Local points (relative to the centre c) through the rot3d turn, the move to c and the object
// matrix, into box coordinates.
void place_points(const G_PLAKOR* g, double* x, double* y, double* z, int n, double cx, double cy, double cz);

}  // namespace plk
