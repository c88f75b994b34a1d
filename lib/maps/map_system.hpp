// The geographic axis system's internal routines: limits check and scaling, the rectangular map
// axes with their ticks and labels, the curved frame of elliptic and hemisphere maps and its
// latitude labels.
#pragma once
#include "core/gate.hpp"

namespace plk {

// 1 when the map limits are refused (after the warning), else 0.
int errmap(G_PLAKOR* g, real xa, real xe, real ya, real ye);
// The map scaling: the linear scaling, then centre, scale and (conic) constants of the projection.
void setxyp(G_PLAKOR* g, real xa, real xe, real ya, real ye, real xor_, real xstp, real yor, real ystp);

// One rectangular map axis of `length` from (x, y): axis 1 a longitude axis to the right, 2 a
// latitude axis upward; flag 0 puts ticks, labels and name below an X axis or right of a Y axis.
void daxmap(G_PLAKOR* g, real a, real b, real orig, real step, int length, const char* name, int flag, int x, int y,
            int axis);
void mrkxmp(G_PLAKOR* g, real a, real b, real orig, real step, int length, int minor, int major, int nticks, int x,
            int y, int tick_position, int axis);
// The labels; returns their extent across the axis (for the name).
int labxmp(G_PLAKOR* g, real a, real b, real orig, real step, int length, int flag, int x, int y, int axis);

// The curved frame of elliptic and hemisphere maps, thickness nfra.
void frammp(G_PLAKOR* g);
// Latitude labels along the curved frame of elliptic and of azimuthal maps (maplab).
void qqelllb(G_PLAKOR* g, real xa, real xe, real xor_, real xstp, real ya, real ye, real yor, real ystp);
void qqazilb(G_PLAKOR* g, real xa, real xe, real xor_, real xstp, real ya, real ye, real yor, real ystp);

}  // namespace plk
