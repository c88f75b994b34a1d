// The emblem's internals, for the logo generator and the tests.
#pragma once
#include "core/gate.hpp"

namespace plk {

inline constexpr int kEmblemPoints = 76;
inline constexpr int kEmblemPieces = 8;

// The 76 points of the emblem of side `size` with its upper left corner at (x, y) (absolute plot
// coordinates), turned by `angle` degrees counter-clockwise on the page about its centre.
void emblem_points(int x, int y, int size, real angle, real* px, real* py);
// The outline pieces of the inner figures: [k][0] the first point (from 1), [k][1] the count.
const int (*emblem_pieces())[2];

// Draws the emblem with its upper left corner at (x, y): the frame filled around the inner
// figures in the background colour (unless it is 0) with its outline, the figures filled in the
// foreground colour when fill is 1, and their outlines; the colour before is set again.
void dqelt(G_PLAKOR* g, int x, int y, int foreground, int background, int size, int fill, real angle);

}  // namespace plk
