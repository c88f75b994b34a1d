// The pen path in user coordinates: a point of the current axis system converted by the
// user-to-plot transform and handed to strtqq (move) or connqq (draw), which apply the line
// style, the sideways offset of thick curves and clipping.
#pragma once
#include "axes/transform.hpp"
#include "pen/pen_path.hpp"

namespace plk {

inline void user_move(G_PLAKOR* g, real x, real y) {
  real px, py;
  qqrel2(g, x, y, &px, &py);
  strtqq(g, px, py);
}

inline void user_draw(G_PLAKOR* g, real x, real y) {
  real px, py;
  qqrel2(g, x, y, &px, &py);
  connqq(g, px, py);
}

}  // namespace plk
