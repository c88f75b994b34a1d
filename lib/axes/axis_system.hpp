// The two-dimensional axis system: placing it (explicit, by its origin, centred on the page), its
// clip window, background and sides, and the pieces that the other axis systems share.
#pragma once
#include "core/gate.hpp"

namespace plk {

// The cycling of curve attributes starts again: endgrf, and every plot's defaults (resatt).
inline void restart_attribute_cycle(G_PLAKOR* g) {
  g->ncall = 1;
  g->icall = 1;
  g->iset = 1;
  g->nsym = 0;
}

// Moves the page origin so that the system with its labels, names, title and colour bar is
// centred on the page.
void newori(G_PLAKOR* g);
// Clip window (clipped to the page), corner, edges and centre of the system of nxl x nyl.
void setclp(G_PLAKOR* g, int nxl, int nyl);
// Fills the background of the system in colour naxbgd (nothing for -1).
void qqaxsbgd(G_PLAKOR* g);
// Before (phase 0) and after (phase 1) side 1..4 is drawn: the axis line, ticks, labels and name
// of the side's axis are cut to what setgrf lets be drawn, and given back afterwards.
void sgrafp(G_PLAKOR* g, int side, int phase);
// Signs of the tick lengths ntic1, ntic2 for an axis drawn on side flag 0 or 1 with the tick
// position (0 label side, 1 reversed, 2 centred); settic(g, 0, 0) makes them positive.
void settic(G_PLAKOR* g, int side_flag, int tick_position);
// Which label numbers of 0..n the axis-end mode (NONE NOFI NOLA NOEN ENDS FIRS LAST) keeps.
void endpar(int n, int mode, int* first, int* last, int* step);

// Mode 0 saves the clip window and narrows it to the axis system (nclx, ncly, nclu, nclv), or
// chooses the clip circle (iazclp 1) for polar systems, azimuthal maps and the CIRC mode; mode 1
// restores the saved window. Nothing while the clipping is held at the axis system (iclipp 2) or
// a 2-D plot lies on a 3-D plane (igrfit); with clipping off (inomch 1) the window stays. The
// pending path is drawn first, and the devices that clip themselves get the new window.
void sclpax(G_PLAKOR* g, int mode);

}  // namespace plk
