// Stand-in for the ellipse worker of the plot-unit figures, which is not built yet: the filled
// circles of the polar, Smith and azimuthal backgrounds and the hemisphere map frames. The
// figures replace this file.
#pragma once
#include "core/gate.hpp"

namespace plk {

// An ellipse or arc around (cx, cy) with radii ra, rb from angle start to end (degrees), turned
// by rotation; outlined when ilinsh is 1 and filled when the shading type is not 0.
void elpsln(G_PLAKOR* g, int cx, int cy, int ra, int rb, double start, double end, double rotation, int keep_style,
            int close_centre);

}  // namespace plk
