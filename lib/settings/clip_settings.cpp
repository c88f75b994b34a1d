// Clipping: a window of the caller, the page border, the axis system, or none. The pen path clips
// every line against the clip window (or circle) in the record; devices that clip themselves are
// also given the rectangle, so that their own fills, images and texts stay inside it.
#include "axes/axis_system.hpp"
#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "dispatch/device_ops.hpp"
#include "generated/bodies/message_settings.hpp"
#include "pen/pen_path.hpp"

namespace plk {

// ---- public routines ----------------------------------------------------------------------------

void clpwin(G_PLAKOR* g, int nx, int ny, int nw, int nh) {
  if (nx < 0 || ny < 0) {
    warni1(g, 2, nx < ny ? nx : ny);
    return;
  }
  if (nw <= 0 || nh <= 0) {
    warni1(g, 2, nw < nh ? nw : nh);
    return;
  }
  // Edges in 64 bits: the window must lie on the page, also after the page-origin flip.
  const long long top = jqqyvl(g, ny);
  const long long right = static_cast<long long>(nx) + nw - 1;
  const long long bottom = top + nh - 1;
  if (right > g->nxres || top < 0 || bottom > g->nyres) {
    warnin(g, 2);
    return;
  }
  qqstrk(g);
  g->iclipp = 1;
  g->nxclip = nx;
  g->nyclip = static_cast<int>(top);
  g->nuclip = static_cast<int>(right);
  g->nvclip = static_cast<int>(bottom);
  qqhwclp(g, g->nxclip, g->nyclip, g->nuclip, g->nvclip, 0);
}

void clpbor(G_PLAKOR* g, const char* copt) {
  qqstrk(g);
  const int i = jqqind(g, "PAGE+AXIS", 2, copt);
  if (i == 1) {
    g->iazclp = 0;
    g->nxclip = 0;
    g->nyclip = 0;
    g->nuclip = g->nxres;
    g->nvclip = g->nyres;
    qqhwclp(g, 0, 0, g->nxres, g->nyres, 1);
    g->iclipp = 0;
  } else if (i == 2) {
    sclpax(g, 0);
    g->iclipp = 2;
  }
}

// Clipping held at the axis system is given back to the page window first, which then stays.
void noclip(G_PLAKOR* g) {
  if (g->iclipp != 2) {
    g->inomch = 1;
    return;
  }
  g->iclipp = 0;
  sclpax(g, 1);
  g->inomch = 1;
  sclpax(g, 0);
  g->iclipp = 2;
}

}  // namespace plk
