// Stand-in for the polygon sink's raster line until the z-buffer exists: the line is projected
// and drawn through the pen path, without depth.
#include "axes3d/coordinates.hpp"
#include "pen/pen_path.hpp"
#include "render3d/polygon_sink.hpp"

namespace plk {

void qqln3d(G_PLAKOR* g, const double from[3], const double to[3], int) {
  double x0, y0, x1, y1;
  box_to_plot(g, from[0], from[1], from[2], &x0, &y0);
  box_to_plot(g, to[0], to[1], to[2], &x1, &y1);
  strtqq(g, static_cast<real>(x0), static_cast<real>(y0));
  connqq(g, static_cast<real>(x1), static_cast<real>(y1));
}

}  // namespace plk
