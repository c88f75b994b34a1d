// The colour bar of the axis system with colour bar and of zaxis and zaxlg.
#pragma once
#include "core/gate.hpp"

namespace plk {

// The cells of the colour range from za (bottom or left) to ze over nl plot units, their frame
// and the bar's axis (logarithmic for ilog 1). ihor 0: a vertical bar from (nx, ny) upward;
// otherwise a horizontal one to the right. iside 0 puts ticks and labels right of a vertical and
// below a horizontal bar, 1 left or above.
void colbar(G_PLAKOR* g, real za, real ze, real zor, real zstp, int nl, int ilog, int ihor, const char* name,
            int iside, int nx, int ny);

}  // namespace plk
