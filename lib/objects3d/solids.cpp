// sphe3d, cone3d, cyli3d, disk3d: shaded round solids at a user point, sized in user units (X
// scaling for radii, Z scaling for heights), drawn through the shared solid frame; and rot3d,
// the turn of every solid drawn afterwards.
#include <algorithm>
#include <cmath>

#include "axes3d/coordinates.hpp"
#include "core/messages.hpp"
#include "generated/bodies/solids.hpp"
#include "objects3d/solid_workers.hpp"

namespace plk {

void qqsphe3d(G_PLAKOR* g, double x, double y, double z, double r, int n, int m, int flag) {
  sphere_worker(g, x, y, z, r, n, m, flag);
}
void qqcone3d(G_PLAKOR* g, double x, double y, double z, double r, double ht, double hf, int n, int m, int flag) {
  cone_worker(g, x, y, z, r, ht, hf, n, m, flag);
}
void qqdisk3d(G_PLAKOR* g, double x, double y, double z, double r1, double r2, int n, int m, int flag) {
  disk_worker(g, x, y, z, r1, r2, n, m, flag);
}

namespace {

// The steps every solid takes before its sizes: the counts checked (warning 2: below 1 or beyond
// kMaxSolidFacets together), the entry check,
// the reference point in box coordinates.
bool solid_entry(G_PLAKOR* g, bool counts_ok, double xm, double ym, double zm, double* p) {
  if (!counts_ok) {
    warnin(g, 2);
    return false;
  }
  if (qqini3d(g, 1) != 0) return false;
  qqpos3(g, xm, ym, zm, &p[0], &p[1], &p[2]);
  return true;
}

}  // namespace

void sphe3d(G_PLAKOR* g, real xm, real ym, real zm, real r, int n, int m) {
  double p[3];
  if (!solid_entry(g, facet_counts_ok(n, m), xm, ym, zm, p)) return;
  const double rb = box_length(g, 0, r);
  if (too_small(g, rb)) return;
  SolidDrawing d(g);
  d.unclip_inside(p[0], p[1], p[2], rb);
  d.blend();
  solid_passes(g, false, [&](int flag) { qqsphe3d(g, p[0], p[1], p[2], rb, n, m, flag); });
}

void cone3d(G_PLAKOR* g, real xm, real ym, real zm, real r, real h1, real h2, int n, int m) {
  double p[3];
  if (!solid_entry(g, facet_counts_ok(n, m), xm, ym, zm, p)) return;
  const double rb = box_length(g, 0, r), b1 = box_length(g, 2, h1), b2 = box_length(g, 2, h2);
  if (too_small(g, rb) || too_small(g, b1) || too_small(g, b2)) return;
  const double ht = std::min(b1, b2), hf = std::max(b1, b2);
  SolidDrawing d(g);
  d.unclip_inside(p[0], p[1], p[2], std::max(rb, hf));
  d.blend();
  solid_passes(g, true, [&](int flag) { qqcone3d(g, p[0], p[1], p[2], rb, ht, hf, n, m, flag); });
}

void cyli3d(G_PLAKOR* g, real xm, real ym, real zm, real r, real h, int n, int m) {
  double p[3];
  if (!solid_entry(g, facet_counts_ok(n, m), xm, ym, zm, p)) return;
  const double rb = box_length(g, 0, r), hb = box_length(g, 2, h);
  if (too_small(g, rb) || too_small(g, hb)) return;
  SolidDrawing d(g);
  d.unclip_inside(p[0], p[1], p[2] + hb / 2, std::sqrt(rb * rb + hb * hb));
  d.blend();
  solid_passes(g, true, [&](int flag) { qqtube3d(g, p[0], p[1], p[2], p[0], p[1], p[2] + hb, rb, hb, n, m, flag, 0); });
}

void disk3d(G_PLAKOR* g, real xm, real ym, real zm, real r1, real r2, int n, int m) {
  double p[3];
  if (!solid_entry(g, facet_counts_ok(n, m) && !(r1 > r2), xm, ym, zm, p)) return;
  const double ra = box_length(g, 0, r1), rb = box_length(g, 0, r2);
  if (too_small(g, rb) || !std::isfinite(ra)) return;
  SolidDrawing d(g);
  d.blend();
  solid_passes(g, true, [&](int flag) { qqdisk3d(g, p[0], p[1], p[2], ra, rb, n, m, flag); });
}

void rot3d(G_PLAKOR* g, real xa, real ya, real za) {
  const real angles[3] = {xa, ya, za};
  for (int k = 0; k < 3; ++k) {
    g->xrot3d[k] = angles[k];
    // Angles of a thousandth of a degree and less turn nothing.
    if (std::fabs(angles[k]) > 0.001) {
      const double rad = angles[k] * 3.1415927 / 180;
      g->sina3d[k] = static_cast<real>(std::sin(rad));
      g->cosa3d[k] = static_cast<real>(std::cos(rad));
      g->irot3d[k] = 1;
    } else {
      g->irot3d[k] = 0;
    }
  }
}

}  // namespace plk
