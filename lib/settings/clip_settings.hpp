// The clip window switched between the page, a window of the caller, the axis system and no
// clipping, and the clipping rectangle handed to devices that clip themselves.
#pragma once
#include "core/gate.hpp"
#include "devices/device_ops.hpp"  // qqhwclp, the clipping rectangle of the devices

namespace plk {

// Mode 0 saves the clip window and narrows it to the axis system (nclx, ncly, nclu, nclv), or
// chooses the clip circle (iazclp 1) for polar systems, azimuthal maps and the CIRC mode; mode 1
// restores the saved window. Nothing while the clipping is held at the axis system (iclipp 2) or
// a 2-D plot lies on a 3-D plane (igrfit); with clipping off (inomch 1) the window stays. The
// pending path is drawn first, and the devices that clip themselves get the new window.
void sclpax(G_PLAKOR* g, int mode);

}  // namespace plk
