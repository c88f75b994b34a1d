// The curved frame of elliptic and hemisphere maps and the latitude labels along it.
#include <cmath>
#include <cstdlib>

#include "axes/axis_system.hpp"
#include "axes/label_text.hpp"
#include "axes/transform.hpp"
#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "pen/ellipse.hpp"
#include "generated/bodies/text.hpp"
#include "maps/map_label_mode.hpp"
#include "maps/map_system.hpp"
#include "projections/projections.hpp"
#include "pen/areas.hpp"
#include "pen/line_style.hpp"
#include "text/text_plot.hpp"

namespace plk {

namespace {

// The outline of an elliptic map: the meridian xa upward and the meridian xe downward in steps
// of one degree; false (after warning 53) when its arrays cannot be had. The caller frees them.
bool elliptic_outline(G_PLAKOR* g, real** x, real** y, int* n) {
  const int m = plot_int(g->ye - g->ya + static_cast<real>(1.5));
  if (m < 1 || m > 100000) return false;
  *x = static_cast<real*>(std::malloc(sizeof(real) * 2 * static_cast<std::size_t>(m)));
  *y = static_cast<real*>(std::malloc(sizeof(real) * 2 * static_cast<std::size_t>(m)));
  if (!*x || !*y) {
    warnin(g, 53);
    std::free(*x), std::free(*y);
    *x = *y = nullptr;
    return false;
  }
  for (int i = 0; i < m; ++i) {
    qqpos2(g, g->xa, g->ya + static_cast<real>(i), &(*x)[i], &(*y)[i]);
    qqpos2(g, g->xe, g->ye - static_cast<real>(i), &(*x)[m + i], &(*y)[m + i]);
  }
  *n = 2 * m;
  return true;
}

// One latitude label beside the frame point (px, py): left of it (side 0) or right of it (1).
void frame_label(G_PLAKOR* g, const char* text, real px, real py, int dx, int dy, int side) {
  const int w = nlmess(g, text), h = g->nhchar;
  const int gap = g->ntic2 + g->nnumx[1];
  const int x = side == 0 ? plot_int(px - static_cast<real>(w + gap)) + dx : plot_int(px + static_cast<real>(gap)) - dx;
  dtext(g, text, x, plot_int(py - static_cast<real>(h / 2)) + dy, 0, h);
}

// The offsets of a label at latitude lat that follow a frame bending inward toward the poles.
void bend_offsets(const G_PLAKOR* g, real lat, int* dx, int* dy) {
  const real h = static_cast<real>(g->nhchar);
  *dx = plot_int(std::fabs(h * lat / 90));
  *dy = plot_int(-h * lat / 90);
}

}  // namespace

void frammp(G_PLAKOR* g) {
  const int n = std::abs(g->nfra);
  if (n == 0) return;
  const int k = g->iprojt;
  const int pattern = g->itypsh;
  g->itypsh = 0;
  if (azimuthal_map(k)) {
    const int h = (g->nxl < g->nyl ? g->nxl : g->nyl) / 2;
    for (int i = 0; i < n; ++i) {
      const int r = g->nfra > 0 ? h + i : h - i;
      elpsln(g, nintqq(g->xrel), nintqq(g->yrel), r, r, 0, 360, 0, 1, 0);
    }
  } else if (elliptic_map(k)) {
    real *x = nullptr, *y = nullptr;
    int m = 0;
    if (elliptic_outline(g, &x, &y, &m)) {
      for (int i = 0; i < n; ++i) {
        g->xoff = static_cast<real>(g->nfra > 0 ? i : -i) / g->xfcuni;
        inityp(g);
        arealx(g, x, y, m);
      }
      g->xoff = 0;
    }
    std::free(x);
    std::free(y);
  }
  g->itypsh = pattern;
}

void qqelllb(G_PLAKOR* g, real xa, real xe, real, real, real, real ye, real yor, real ystp) {
  if (g->imapl1 == 0 || !elliptic_map(g->iprojt)) return;
  MapLabelMode mode(g, 2);
  int first, last, stride;
  endpar(static_cast<int>(map_count((ye - yor) / ystp + static_cast<real>(0.0001))), g->ixend[1], &first, &last,
         &stride);
  const int h = g->nhchar;
  const bool bend = g->iprojt == prj::AITO || g->iprojt == prj::HAMM;
  char text[81];
  for (long long q = first; q <= last && q - first <= 100000; q += stride) {
    const real lat = yor + static_cast<real>(q) * ystp;
    glabxy(g, lat, static_cast<int>(q), 0, 2, text, sizeof text);
    int dx = 0, dy = 0;
    if (bend) bend_offsets(g, lat, &dx, &dy);
    else if (lat >= 30) dy = -(h / 2);
    else if (lat <= -30) dy = h / 2;
    real px, py;
    if (g->imapl1 == 1 || g->imapl1 == 3) {
      qqpos2(g, xa, lat, &px, &py);
      frame_label(g, text, px, py, dx, dy, 0);
    }
    if (g->imapl1 == 2 || g->imapl1 == 3) {
      qqpos2(g, xe, lat, &px, &py);
      frame_label(g, text, px, py, dx, dy, 1);
    }
  }
}

void qqazilb(G_PLAKOR* g, real, real, real, real, real, real ye, real yor, real ystp) {
  if (g->imapl1 == 0 || !azimuthal_map(g->iprojt)) return;
  MapLabelMode mode(g, 2);
  int first, last, stride;
  endpar(static_cast<int>(map_count((ye - yor) / ystp + static_cast<real>(0.0001))), g->ixend[1], &first, &last,
         &stride);
  const real tol = static_cast<real>(0.1);
  const bool centred = std::fabs(g->xpol) <= tol && std::fabs(g->ypol) <= tol;
  char text[81];
  // The first whole degree, walking west (-1) or east (+1) of the centre longitude, whose point
  // lies beyond the map radius; -1 when the parallel starts outside or never leaves the disc.
  auto rim = [g](real lat, int dir) {
    for (int j = 0; j <= 360; ++j) {
      real u = g->xpol + static_cast<real>(dir * j), v = lat;
      azipxy(g, &u, &v);
      if (v > g->xazird) return j == 0 ? -1 : j;
    }
    return -1;
  };
  for (long long q = first; q <= last && q - first <= 100000; q += stride) {
    const real lat = yor + static_cast<real>(q) * ystp;
    glabxy(g, lat, static_cast<int>(q), 0, 2, text, sizeof text);
    int dx, dy;
    bend_offsets(g, lat, &dx, &dy);
    const bool pole = centred && std::fabs(std::fabs(lat) - 90) <= tol;
    for (int side = 0; side < 2; ++side) {
      if (side == 0 && g->imapl1 != 1 && g->imapl1 != 3) continue;
      if (side == 1 && g->imapl1 != 2 && g->imapl1 != 3) continue;
      const int dir = side == 0 ? -1 : 1;
      const int j = pole ? 0 : rim(lat, dir);
      if (j < 0) continue;
      real px, py;
      qqpos2(g, g->xpol + static_cast<real>(dir * j), lat, &px, &py);
      frame_label(g, text, px, py, dx, dy, side);
    }
  }
}

}  // namespace plk
