// The map sheet: the map projections side by side on one SVG page per family, every map with
// its frame or axes and a grid of meridians and parallels, written to map_sheet_<family>.svg.
// Several axis systems share a page by placing each one's axis rectangle in the record (what
// the axis position and length settings do once they are built); everything else goes through
// the public routines.
#include <cstdio>
#include <string>

#include "generated/bodies.hpp"

namespace {

using plk::real;

struct Map {
  const char* projection;
  real xa, xe, xor_, xstp, ya, ye, yor, ystp;
  int ixgrid, iygrid;
  real radius;  // angular radius of azimuthal maps (mapsph), degrees
};

// One map in the cell (x, y) of a page of columns x rows cells.
void draw_map(G_PLAKOR* g, const Map& m, int column, int row, int columns, int rows) {
  const int w = 2969 / columns, h = 2099 / rows;
  plk::call::projct(g, m.projection);
  plk::call::mapsph(g, m.radius);
  g->nxl = w - 320;  // room on both sides for the labels of curved frames
  g->nyl = h - 260;
  g->nxa = column * w + 200;
  g->nya = (row + 1) * h - 130;
  plk::call::grafmp(g, m.xa, m.xe, m.xor_, m.xstp, m.ya, m.ye, m.yor, m.ystp);
  plk::call::gridmp(g, m.ixgrid, m.iygrid);
  plk::call::endgrf(g);
}

void sheet(const char* family, const Map* maps, int n, int columns, int rows) {
  G_PLAKOR* g = plk::jqqlev(0, 0, "mapsheet");
  const std::string file = std::string("map_sheet_") + family + ".svg";
  plk::call::filmod(g, "DELE");
  plk::call::metafl(g, "SVG");
  plk::call::setfil(g, file.c_str());
  plk::call::plkini(g);
  plk::call::maplab(g, "BOTH", "LATI");
  plk::call::labdig(g, -1, "XY");  // whole degrees: labels short enough to stand apart
  plk::call::height(g, 30);
  for (int i = 0; i < n; ++i) draw_map(g, maps[i], i % columns, i / columns, columns, rows);
  plk::call::plkfin(g);
  std::printf("%s\n", file.c_str());
}

}  // namespace

int main() {
  static const Map cylindrical[] = {
      {"CYLI", -180, 180, -180, 90, -90, 90, -90, 30, 1, 1, 90},
      {"MERC", -180, 180, -180, 90, -80, 80, -80, 20, 1, 1, 90},
      {"EQUA", -180, 180, -180, 90, -90, 90, -60, 60, 1, 1, 90},  // no labels at the close poles
      {"EQUA", -90, 90, -90, 45, -60, 60, -60, 30, 1, 1, 90},
      {"CYLI", -270, 450, -270, 180, -90, 90, -90, 30, 2, 1, 90},  // wider than the globe
      {"MERC", -30, 60, -30, 30, 30, 70, 30, 10, 1, 2, 90},
  };
  static const Map elliptic[] = {
      {"MOLL", -180, 180, -180, 60, -90, 90, -90, 30, 1, 1, 90},
      {"AITO", -180, 180, -180, 60, -90, 90, -90, 30, 1, 1, 90},
      {"HAMM", -180, 180, -180, 60, -90, 90, -90, 30, 1, 1, 90},
      {"WINK", -180, 180, -180, 60, -90, 90, -90, 30, 1, 1, 90},
      {"SANS", -180, 180, -180, 60, -90, 90, -90, 30, 1, 1, 90},
      {"ELLI", -180, 180, -180, 60, -90, 90, -90, 30, 1, 1, 90},
  };
  static const Map conic[] = {
      {"CONF", -40, 40, -40, 20, 20, 70, 20, 10, 1, 1, 90},
      {"ALBE", -40, 40, -40, 20, 20, 70, 20, 10, 1, 1, 90},
      {"CONI", -40, 40, -40, 20, 20, 70, 20, 10, 1, 1, 90},
      {"POLY", -40, 40, -40, 20, 20, 70, 20, 10, 1, 1, 90},
      {"CONF", -60, 0, -60, 20, -60, -5, -60, 10, 1, 1, 90},  // south of the equator
      {"ALBE", -180, 180, -180, 60, 0, 80, 0, 20, 1, 1, 90},
  };
  static const Map azimuthal[] = {
      {"GNOM", -180, 180, -180, 30, -60, 60, -60, 30, 1, 1, 60},  // no parallel at the horizon
      {"ORTH", -180, 180, -180, 30, -90, 90, -90, 30, 1, 1, 90},
      {"STER", -180, 180, -180, 30, -90, 90, -90, 30, 1, 1, 90},
      {"AZIM", -180, 180, -180, 30, -90, 90, -90, 30, 1, 1, 90},
      {"LAMB", -180, 180, -180, 30, -90, 90, -90, 30, 1, 1, 90},
      {"LAMB", -20, 40, -20, 20, 35, 70, 35, 10, 1, 1, 90},  // a regional view
  };
  sheet("cylindrical", cylindrical, 6, 3, 2);
  sheet("elliptic", elliptic, 6, 2, 3);
  sheet("conic", conic, 6, 3, 2);
  sheet("azimuthal", azimuthal, 6, 3, 2);
  return 0;
}
