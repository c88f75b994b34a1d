// The ellipse worker every round figure draws through (circles, ellipses, arcs, pie slices, the
// polar grid, the shield outlines, the round backgrounds of the axis systems and map frames).
#pragma once
#include "core/gate.hpp"

namespace plk {

// An ellipse or arc around (cx, cy) (plot units relative to the origin, y already flipped) with
// the radii ra along x and rb along y, from the angle start to end (degrees, counterclockwise on
// the page) and turned by rotation degrees. keep_style 0 draws solid; close_centre 1 closes a
// partial arc through the centre also when it is only outlined (a filled arc is always closed).
// Outlined when ilinsh is 1, filled when the shading type itypsh is not 0, outline first.
void elpsln(G_PLAKOR* g, int cx, int cy, int ra, int rb, double start, double end, double rotation, int keep_style,
            int close_centre);

// The transparency bracket of the round figures: qqalpha 1 at its start and 2 at its end while
// the transparency mode is on with an alpha value other than 255.
class AlphaBlock {
 public:
  explicit AlphaBlock(G_PLAKOR* g);
  ~AlphaBlock();
  AlphaBlock(const AlphaBlock&) = delete;
  AlphaBlock& operator=(const AlphaBlock&) = delete;

 private:
  G_PLAKOR* g_;
  bool on_;
};

}  // namespace plk
