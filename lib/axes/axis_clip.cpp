// Clipping to the axis system: every routine that draws inside an axis system brackets its
// drawing with sclpax(0) and sclpax(1). The pen path clips against the window or circle set
// here; the devices that clip themselves get the window through the device layer.
#include "axes/axis_system.hpp"
#include "dispatch/device_ops.hpp"
#include "pen/pen_path.hpp"

namespace plk {

void sclpax(G_PLAKOR* g, int mode) {
  qqstrk(g);
  if (g->iclipp == 2 || g->igrfit != 0) return;
  int* saved = g->sclpax.iclp;
  if (mode == 1) {
    if (g->inomch == 1) return;
    g->iazclp = 0;
    g->nxclip = saved[0];
    g->nyclip = saved[1];
    g->nuclip = saved[2];
    g->nvclip = saved[3];
  } else {
    saved[0] = g->nxclip;
    saved[1] = g->nyclip;
    saved[2] = g->nuclip;
    saved[3] = g->nvclip;
    if (g->inomch == 1) return;
    const bool azimuthal_frame = g->iprojt >= 30 && g->iprojt <= 39 && g->iaxfrm == 1 && g->inomch == 0;
    if (g->inomch == 2 || g->igraf == 1 || azimuthal_frame) {
      g->iazclp = 1;
    } else {
      g->iazclp = 0;
      if (g->nclx > g->nxclip) g->nxclip = g->nclx;
      if (g->ncly > g->nyclip) g->nyclip = g->ncly;
      if (g->nclu < g->nuclip) g->nuclip = g->nclu;
      if (g->nclv < g->nvclip) g->nvclip = g->nclv;
    }
  }
  device_clip_window(g, mode);
}

}  // namespace plk
