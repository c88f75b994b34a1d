// TrueType characters on the page: each character's polygons placed at the pen along the text's
// angle and base line, drawn as outlines through the pen path (so they reach every device), and
// hatch-filled while character shading is on.
#include <cstdlib>

#include "core/messages.hpp"
#include "devices/device_table.hpp"
#include "pen/hatch_rings.hpp"
#include "pen/pen_path.hpp"
#include "text/truetype.hpp"

namespace plk {

bool truetype_drawn(const G_PLAKOR* g) { return g->pttfst != nullptr; }

void qqttfp(G_PLAKOR* g, const real* xs, const real* ys, const int* lengths, int ncontours) {
  const auto flag = g->iflgco;
  g->iflgco = 1;
  int at = 0, total = 0;
  for (int c = 0; c < ncontours; ++c) {
    const int n = lengths[c];
    for (int i = 0; i < n; ++i) {
      if (i == 0)
        qqmove(g, xs[at + i], ys[at + i]);
      else
        qqdraw(g, xs[at + i], ys[at + i]);
    }
    at += n;
    total += n + 20;  // each contour's crossings, with room to spare
  }
  if (g->nshade != 0 && ncontours > 0) {
    const real dist = g->xshdfc * static_cast<real>(device_row(g->ndev).hatch_step);
    gkwfa2(g, 0, xs, ys, lengths, ncontours, dist, total);
  }
  g->iflgco = flag;
}

void qqttfc(G_PLAKOR* g, int code, real x, real y, real* advance) {
  TtfChar ch;
  if (!ttf_char(g, code, g->icdfnt, &ch)) {
    *advance = ch.advance;  // no font: the default advance, nothing drawn
    return;
  }
  *advance = ch.advance;
  if (ch.npoints == 0 || g->inoplt == 1) return;
  // The reference point: the pen moved to the base line, and in fixed-width mode on along it
  // by half the room the glyph leaves in its cell.
  const double s = g->sina, c = g->cosa;
  const double e = static_cast<double>(g->xtpoff) + g->xtpbas;
  double rx = x - s * e, ry = y - c * e;
  if (g->itpfix == 1) {
    const double cell = static_cast<double>(g->xtpfix) * g->xfixfc * g->xtpwth * (g->nhchar - 1);
    const double u = (cell - ch.xmax + 1) / 2;
    rx += u * c;
    ry -= u * s;
  }
  // Font y runs up, plot y down.
  for (int i = 0; i < ch.npoints; ++i) {
    const double px = ch.xs[i] - ch.xmin, py = ch.ys[i];
    ch.xs[i] = static_cast<real>(rx + c * px - s * py);
    ch.ys[i] = static_cast<real>(ry - c * py - s * px);
  }
  qqttfp(g, ch.xs.data(), ch.ys.data(), ch.lengths.data(), ch.ncontours);
}

}  // namespace plk
