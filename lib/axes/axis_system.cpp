// graf and endgrf: a two-dimensional axis system from its scaling to its four drawn sides.
#include "axes/axis_system.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "axes/axis_drawing.hpp"
#include "axes/scaling.hpp"
#include "axes/transform.hpp"
#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "dispatch/device_ops.hpp"
#include "dispatch/dispatch.hpp"
#include "pen/ellipse.hpp"
#include "generated/bodies/axes.hpp"
#include "generated/bodies/files.hpp"
#include "pen/areas.hpp"
#include "pen/hatch_fill.hpp"

namespace plk {

namespace {

template <typename T>
void exchange(T& a, T& b) {
  T t = a;
  a = b;
  b = t;
}

// Height of the title block above (ititps 0) or below the system, from the line nearest to it;
// 0 when no title line is set.
int title_space(const G_PLAKOR* g) {
  int h = 0;
  if (g->ititps == 0) {
    for (int i = 0; i < 4 && h == 0; ++i)
      if (g->ctit[i][0]) h = i + 1;
  } else {
    for (int i = 3; i >= 0 && h == 0; --i)
      if (g->ctit[i][0]) h = i + 1;
  }
  if (h == 0) return 0;
  const double m = g->ititle != 0 ? g->ititle : g->nhchar;
  const double lines = g->ititps == 0 ? 4 - h : h - 1;
  const double extra = g->ititps == 0 ? 3 : 5;
  return plot_int(static_cast<real>(g->nvty + lines * g->xlinsp * m + extra * m - 1));
}

// Width of the colour bar with its ticks, labels and name.
int colour_bar_space(G_PLAKOR* g) {
  int w = g->nvfx + g->nzzb + g->nzb;
  // Ticks on the label side take their full major length, centred ones half of it and reversed
  // ones nothing.
  if (g->nticx[2] > 0 && g->nrvx[2] == 0) w += std::abs(g->ntic2);
  else if (g->nticx[2] > 0 && g->nrvx[2] == 2) w += std::abs(g->ntic2) / 2;
  if (g->numx[2] == 1) {
    // Labels standing across the bar need the length of the longest label text; labels running
    // along it need only the character height.
    const bool across = (g->ixlabt[2] == 0 && g->iposbr <= 2) || (g->ixlabt[2] == 1 && g->iposbr > 2);
    w += (across ? maxnuy(g, g->ze, g->zorig, g->zstep, 3) : g->nhchar) + g->nnumx[2];
  }
  if (g->cznam[0]) w += g->nnamx[2] + g->nhname;
  return w;
}

void side(G_PLAKOR* g, int number, int flag, int x, int y) {
  const bool xaxis = number == 1 || number == 3;
  // The two sgrafp calls bracket the drawing: daxis runs with the settings cut down for this side,
  // and the second call gives the full ones back.
  sgrafp(g, number, 0);
  if (xaxis)
    daxis(g, g->xa, g->xe, g->xorig, g->xstep, g->nxl, g->cxnam, flag, x, y, g->ixlg[0], 1);
  else
    daxis(g, g->ya, g->ye, g->yorig, g->ystep, g->nyl, g->cynam, flag, x, y, g->ixlg[1], 2);
  sgrafp(g, number, 1);
}

}  // namespace

void newori(G_PLAKOR* g) {
  int bottom = 0, left = 0, top = 0, right = 0;
  if (g->inogr != 2) {
    bottom = jqqdist(g, 0);
    left = jqqdist(g, 3);
    if (g->iax2gr != 1) {
      top = jqqdist(g, 2);
      right = jqqdist(g, 1);
    }
    // Title and labels on the same side overlap in this count, so the larger of the two is taken,
    // not their sum.
    const int title = title_space(g);
    const bool above = g->ititps == 0 && title > 0;
    if (title > 0) {
      if (above) top = std::max(top, title);
      else bottom = std::max(bottom, title);
    }
    if (g->nbar == 1 && g->igraf3 == 1) {
      const int w = colour_bar_space(g);
      // Position 0 counts the bar from the axis edge, the others add it to the label space of
      // their side; a bar above goes beyond the title instead when one stands there.
      switch (g->iposbr) {
        case 0: right = std::max(right, w); break;
        case 1: left = std::max(left, w + jqqdist(g, 3)); break;
        case 2: right = std::max(right, w + jqqdist(g, 1)); break;
        case 3: bottom = std::max(bottom, w + jqqdist(g, 0)); break;
        case 4: top = std::max(top, w + (above ? title : jqqdist(g, 2))); break;
        default: break;
      }
    }
  }
  // The free space is halved on both sides of the whole block. With nxres 2100, left 200, right
  // 100, nxl 1000 and nxa 300 this gives 200 + 400 - 300 = 300: the axis starts at 600 and the
  // block spans 400 to 1700, leaving 400 at each page edge.
  g->nx0 = left + (g->nxres - left - right - g->nxl) / 2 - g->nxa;
  g->ny0 = (bottom + g->nyl + top + g->nyres) / 2 - bottom - g->nya;
}

void setclp(G_PLAKOR* g, int nxl, int nyl) {
  const int gr = g->ngrc;
  g->ngrcsv = gr;
  // The window is the axis rectangle in page coordinates, widened by ngrc on each side and then
  // held to the page. It needs the final nx0 and ny0, so centring has to come first.
  g->nclx = std::max(0, g->nxa + g->nx0 - gr);
  g->ncly = std::max(0, g->nya + g->ny0 - nyl - gr + 1);
  g->nclu = std::min(g->nxres, g->nxa + g->nx0 + nxl + gr - 1);
  g->nclv = std::min(g->nyres, g->nya + g->ny0 + gr);
  // The edges are inclusive and leave out the page origin: nxa 300 with nxl 1000 ends at 1299.
  g->nenx = g->nxa + nxl - 1;
  g->neny = g->nya - nyl + 1;
  g->xmit = static_cast<real>(g->nxa + g->nx0) + static_cast<real>(nxl) / 2;
  g->ymit = static_cast<real>(g->nya + g->ny0) - static_cast<real>(nyl) / 2;
  g->rad = static_cast<real>(std::min(nxl, nyl)) / 2 + static_cast<real>(gr);
}

void qqaxsbgd(G_PLAKOR* g) {
  if (g->naxbgd == -1) return;
  const int colour = g->ncolr;
  const int k = g->iprojt;
  auto box = [g] {
    dbox(g, static_cast<real>(g->nxa), static_cast<real>(g->nya - g->nyl + 1), static_cast<real>(g->nxa + g->nxl - 1),
         static_cast<real>(g->nya), g->naxbgd);
  };
  auto disc = [g](int cx, int cy, int r) {
    // The disc restores only the fill pattern; the colour is given back once at the end of
    // qqaxsbgd.
    const int pattern = g->nshd;
    qqsclr(g, g->naxbgd);
    qqshdpat(g, 16);
    elpsln(g, cx, cy, r, r, 0, 360, 0, 0, 0);
    qqshdpat(g, pattern);
  };
  // For igraf 2 the projection number picks the shape: 30 to 39 gives a box up to a Y span of 90
  // and a disc beyond it, and 10 to 19 gives a polygon along the curved borders.
  if (g->igraf == 1 || g->igraf == 4) {
    disc(g->nxaorg, g->nyaorg, g->nxl / 2);
  } else if (g->igraf != 2 || (k >= 0 && k <= 9) || (k >= 20 && k <= 29) ||
             (k >= 30 && k <= 39 && g->ye - g->ya <= 90)) {
    box();
  } else if (k >= 30 && k <= 39) {
    disc(nintqq(g->xrel), nintqq(g->yrel), std::min(g->nxl, g->nyl) / 2);
  } else if (k >= 10 && k <= 19) {
    // The left border upward and the right border downward, in steps of one degree.
    const int n = plot_int(g->ye - g->ya + static_cast<real>(1.5));
    if (n > 0 && n <= 100000) {
      real* x = static_cast<real*>(std::malloc(sizeof(real) * 2 * static_cast<std::size_t>(n)));
      real* y = static_cast<real*>(std::malloc(sizeof(real) * 2 * static_cast<std::size_t>(n)));
      if (!x || !y) {
        warnin(g, 53);
      } else {
        // Going up at xa and down at xe makes the 2n points one continuous outline; two upward
        // runs would make the polygon cross itself.
        for (int i = 0; i < n; ++i) {
          qqpos2(g, g->xa, g->ya + static_cast<real>(i), &x[i], &y[i]);
          qqpos2(g, g->xe, g->ye - static_cast<real>(i), &x[n + i], &y[n + i]);
        }
        const int pattern = g->nshd;
        qqsclr(g, g->naxbgd);
        qqshdpat(g, 16);
        dareaf(g, x, y, 2 * n);
        qqshdpat(g, pattern);
      }
      std::free(x);
      std::free(y);
    }
  }
  if (g->ncolr != colour) qqsclr(g, colour);
}

void sgrafp(G_PLAKOR* g, int number, int phase) {
  const int i = number == 1 || number == 3 ? 0 : 1;
  char* name = i == 0 ? g->cxnam : g->cynam;
  // Phase 0 fills the record with the reduced settings, and the exchange below puts them in force
  // while the record takes the user's. Phase 1 only exchanges back, so the phases must alternate:
  // a second phase 0 would overwrite the saved values.
  if (phase == 0) {
    g->sgrafp.iline = g->naxx[i];
    g->sgrafp.itick = g->nticx[i];
    g->sgrafp.ilab = g->numx[i];
    std::memcpy(g->sgrafp.cname, name, sizeof g->sgrafp.cname);
    // Each lower level drops one more part: 3 loses the name, 2 also the labels, 1 also the ticks
    // and 0 the line too. Level 2 thus draws line and ticks.
    const int level = number >= 1 && number <= 4 ? g->isetgr[number - 1] : 4;
    if (level <= 3) g->sgrafp.cname[0] = '\0';
    if (level <= 2) g->sgrafp.ilab = 0;
    if (level <= 1) g->sgrafp.itick = 0;
    if (level <= 0) g->sgrafp.iline = 0;
  }
  exchange(g->sgrafp.iline, g->naxx[i]);
  exchange(g->sgrafp.itick, g->nticx[i]);
  exchange(g->sgrafp.ilab, g->numx[i]);
  char t[sizeof g->sgrafp.cname];
  std::memcpy(t, g->sgrafp.cname, sizeof t);
  std::memcpy(g->sgrafp.cname, name, sizeof t);
  std::memcpy(name, t, sizeof t);
}

void settic(G_PLAKOR* g, int side_flag, int tick_position) {
  // Lengths are positive on side 0 and negative on side 1, and reversed ticks swap the two. Taking
  // the absolute value first makes repeated calls harmless.
  const bool plus = (tick_position == 1 && side_flag != 0) || (tick_position != 1 && side_flag == 0);
  const int s = plus ? 1 : -1;
  g->ntic1 = s * std::abs(g->ntic1);
  g->ntic2 = s * std::abs(g->ntic2);
}

void endpar(int n, int mode, int* first, int* last, int* step) {
  *first = 0, *last = n, *step = 1;
  // A range with first above last keeps no label, as mode 3 does for n = 1. In mode 4 the step n
  // reaches just 0 and n, and n = 0 falls back to step 1 so that a loop over the labels still
  // advances.
  switch (mode) {
    case 1: *first = 1; break;
    case 2: *last = n - 1; break;
    case 3: *first = 1, *last = n - 1; break;
    case 4: *step = n > 0 ? n : 1; break;
    case 5: *last = 0; break;
    case 6: *first = n; break;
    default: break;
  }
}

// ---- public routines ----------------------------------------------------------------------------

void graf(G_PLAKOR* g, real xa, real xe, real xor_, real xstp, real ya, real ye, real yor, real ystp) {
  // The level is raised before the checks, so each error return below has to set it back to 1.
  g->nlev = 2;
  g->igraf = 0;
  gscale(g, &xa, &xe, &xor_, &xstp, 1);
  gscale(g, &ya, &ye, &yor, &ystp, 2);
  // Both axes are checked before either result is tested, so one call can report problems of both.
  const int bad_x = erraxs(g, xa, xe, xor_, xstp, 2, 1 - g->nx0, 1 - g->ny0);
  const int bad_y = erraxs(g, ya, ye, yor, ystp, 2, 1 - g->nx0, 1 - g->ny0);
  if (bad_x || bad_y) {
    g->nlev = 1;
    return;
  }
  // A step with more ticks than the axis has plot units is thinned (once here, for every later
  // use of the scaling).
  xstp = checked_step(g, xa, xe, xstp, g->nxl, 0);
  ystp = checked_step(g, ya, ye, ystp, g->nyl, 1);
  const bool crossed = g->iaxsfr == 1;
  if (crossed && (g->ixlg[0] == 1 || g->ixlg[1] == 1)) {
    qqerror(g, 150, "Crossed axis systems must have linear scaling");
    g->nlev = 1;
    return;
  }
  sxyscl(g, xa, xe, xor_, xstp, ya, ye, yor, ystp);

  if (crossed) {
    const real eps = g->eps;
    // Zero must lie within both scalings, with eps as tolerance for an origin right on an end.
    if (g->xmin - eps > 0 || g->xmax + eps < 0 || g->ymin - eps > 0 || g->ymax + eps < 0) {
      qqerror(g, 151, "No origin found for crossed axis system");
      g->nlev = 1;
      return;
    }
    if (g->iaxorg == 1) {
      // The origin is given and the corner follows from it: for a scaling of -10 to 10 and nxl
      // 1001, nxa lies 1000 * 10 / 20 = 500 units left of nxaorg.
      g->nxa = plot_int(static_cast<real>(g->nxl - 1) * g->xa / (g->xe - g->xa)) + g->nxaorg;
      g->xrel = static_cast<real>(g->nxa);
      g->nya = plot_int(static_cast<real>(g->nyl) - static_cast<real>(g->nyl - 1) * g->ye / (g->ye - g->ya)) +
               g->nyaorg - 1;
      g->yrel = static_cast<real>(g->nya);
    } else {
      real px, py;
      qqrel2(g, 0, 0, &px, &py);
      g->nxaorg = plot_int(px + static_cast<real>(0.5));
      g->nyaorg = plot_int(py + static_cast<real>(0.5));
    }
  }

  // Setting icent to 2 makes the centring happen once, so a later graf keeps this page origin.
  if (g->icent == 1 && g->igrfit != 1) {
    newori(g);
    g->icent = 2;
  }
  setclp(g, g->nxl, g->nyl);
  if (g->inogr != 0) return;
  if (g->naxbgd != -1) qqaxsbgd(g);

  if (crossed) {
    // Each crossed axis runs through the origin point of the other, and the return skips the
    // opposite sides and the frame.
    side(g, 1, 0, g->nxa, g->nyaorg);
    side(g, 4, 1, g->nxaorg, g->nya);
    return;
  }
  side(g, 1, 0, g->nxa, g->nya);
  side(g, 4, 1, g->nxa, g->nya);
  if (g->iax2gr != 1) {
    side(g, 3, 1, g->nxa, g->nya - g->nyl + 1);
    side(g, 2, 0, g->nxa + g->nxl - 1, g->nya);
  }
  if (g->nfra != 0) dframe(g, g->nxa, g->nya - g->nyl + 1, g->nxl, g->nyl, g->nfra, 0);
}

void endgrf(G_PLAKOR* g) {
  if (g->iclipp == 2) {
    // sclpax does nothing while iclipp is 2 and keeps the window while inomch is 1, so both are
    // cleared before the saved window can come back.
    g->iclipp = 0;
    const signed char mode = g->inomch;
    g->inomch = 0;
    sclpax(g, 1);
    g->inomch = mode;
  }
  g->nmxleg = 0;
  g->igraf3 = 0;
  g->icallb = 0;
  g->icallc = 0;
  g->irecsc = 0;
  g->ncalls = 1;
  g->nlev = 1;
  restart_attribute_cycle(g);
  if (g->isndbf == 1) sendbf(g);
}

}  // namespace plk
