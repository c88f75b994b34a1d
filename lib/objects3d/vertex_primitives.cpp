// vtx3d, vtxn3d, vtxc3d: a user's vertex list drawn as triangles, strips, a fan, quadrilaterals
// (through the polygon sink, by the visible sides), or as points, segments and polylines.
#include "objects3d/vertex_primitives.hpp"

#include "core/messages.hpp"
#include "generated/bodies/vertex_primitives.hpp"
#include "windows/alpha_blending.hpp"

namespace plk {

namespace {

constexpr const char* kOptions = "TRIA+TSTR+POLY+QUAD+QSTR+POIN+LINE+CURV+PLIN";
enum VertexLines { kPoints = 5, kSegments, kCurve, kClosedCurve };

// The option's mode 0..8, or -1 after the level-3 entry check or warning 2 stopped the call.
int vertex_mode(G_PLAKOR* g, const char* copt) {
  if (qqini3d(g, 1) != 0) return -1;
  return jqqind(g, kOptions, 9, copt) - 1;
}

// Points, segments or a polyline through the vertices; colours (when given) colour the points
// and each polyline segment by its first point, else everything takes the current colour.
void qqvtx03d(G_PLAKOR* g, const real* x, const real* y, const real* z, const int* colours, int n, int mode) {
  if (n <= 0) return;
  const PolygonSink sink(g);
  const int current = g->ncolr;
  auto colour_of = [&](int i) { return colours ? colours[i] : current; };
  double px[8], py[8], pz[8], fx = 0, fy = 0, fz = 0;
  constexpr int kChunk = 8;
  int chunk[kChunk];
  int held = 0;  // points waiting in px/py/pz
  for (int i = 0; i < n; ++i) {
    const int at = mode == kPoints ? held : held % 2;
    qqbas3(g, x[i], y[i], z[i], &px[at], &py[at], &pz[at]);
    if (i == 0) fx = px[0], fy = py[0], fz = pz[0];
    if (mode == kPoints) {
      chunk[held++] = colour_of(i);
      if (held == kChunk || i == n - 1) sink.markers(px, py, pz, chunk, held), held = 0;
    } else if (mode == kSegments) {
      if (++held == 2) sink.outline(px, py, pz, 2, current), held = 0;
    } else {
      // A polyline: the segment from the previous point to this one, in the previous point's colour.
      if (i > 0) {
        const int prev = (held + 1) % 2;
        const double sx[2] = {px[prev], px[at]}, sy[2] = {py[prev], py[at]}, sz[2] = {pz[prev], pz[at]};
        sink.outline(sx, sy, sz, 2, colour_of(i - 1));
      }
      ++held;
      if (mode == kClosedCurve && i == n - 1 && n > 1) {
        const double sx[2] = {px[at], fx}, sy[2] = {py[at], fy}, sz[2] = {pz[at], fz};
        sink.outline(sx, sy, sz, 2, colour_of(i));
      }
    }
  }
  qqsclr(g, current);
}

// The common body: line modes inside the transparency bracket; surface modes by the visible
// sides (one outer pass for coloured vertices) with the solid fill pattern off raster mode.
void draw_vertices(G_PLAKOR* g, const real* x, const real* y, const real* z, const VertexExtras& extra, int n,
                   const char* copt) {
  const int mode = vertex_mode(g, copt);
  if (mode < 0) return;
  if (mode >= kPoints) {
    const bool blend = g->itprmd == 1 && g->nalpha != 255;
    if (blend) qqalpha(g, 1);
    qqvtx03d(g, x, y, z, extra.colours, n, mode);
    if (blend) qqalpha(g, 2);
    return;
  }
  SolidDrawing d(g);
  d.blend();
  if (extra.colours)
    vertex_surface(g, x, y, z, extra, n, mode, 0);
  else
    solid_passes(g, false, [&](int side) { vertex_surface(g, x, y, z, extra, n, mode, side); });
}

}  // namespace

void vtx3d(G_PLAKOR* g, const real* xray, const real* yray, const real* zray, int n, const char* copt) {
  draw_vertices(g, xray, yray, zray, VertexExtras{}, n, copt);
}

void vtxn3d(G_PLAKOR* g, const real* xray, const real* yray, const real* zray, const real* xn, const real* yn,
            const real* zn, int n, const char* copt) {
  VertexExtras e;
  e.nx = xn, e.ny = yn, e.nz = zn;
  draw_vertices(g, xray, yray, zray, e, n, copt);
}

void vtxc3d(G_PLAKOR* g, const real* xray, const real* yray, const real* zray, const int* ic, int n, const char* copt) {
  VertexExtras e;
  e.colours = ic;
  draw_vertices(g, xray, yray, zray, e, n, copt);
}

}  // namespace plk
