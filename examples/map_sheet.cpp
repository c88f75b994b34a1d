// The map sheet: the map projections side by side on one SVG page per family, every map with
// its frame or axes, a grid of meridians and parallels and a caption that names the projection
// and the part of the globe it shows, written to map_sheet_<family>.svg.
// Several axis systems share a page by placing each one's axis rectangle in the record (what
// the axis position and length settings do once they are built); everything else goes through
// the public routines.
#include <cmath>
#include <cstdio>
#include <string>

#include "generated/bodies.hpp"

namespace {

using plk::real;

struct Map {
  const char* projection;
  const char* name;
  real xa, xe, xor_, xstp, ya, ye, yor, ystp;
  int ixgrid, iygrid;
  real radius;  // angular radius of azimuthal maps (mapsph), degrees
};

// A longitude or latitude in whole degrees with its hemisphere: 40W, 0, 20N.
std::string degrees(real v, const char* minus, const char* plus) {
  const long d = std::lround(v);
  if (d == 0) return "0";
  return std::to_string(d < 0 ? -d : d) + (d < 0 ? minus : plus);
}

// The caption of a map: its projection, and the longitudes and latitudes it spans.
std::string projection_line(const Map& m) { return std::string(m.name) + " (" + m.projection + ")"; }
std::string range_line(const Map& m) {
  return degrees(m.xa, "W", "E") + " to " + degrees(m.xe, "W", "E") + ", " + degrees(m.ya, "S", "N") + " to " +
         degrees(m.ye, "S", "N");
}

// One map in the cell (x, y) of a page of columns x rows cells, its caption centred above it.
void draw_map(G_PLAKOR* g, const Map& m, int column, int row, int columns, int rows) {
  const int w = 2969 / columns, h = 2099 / rows;
  plk::call::height(g, 26);
  const std::string lines[2] = {projection_line(m), range_line(m)};
  for (int k = 0; k < 2; ++k)
    plk::call::messag(g, lines[k].c_str(), column * w + (w - plk::call::nlmess(g, lines[k].c_str())) / 2,
                      row * h + 20 + 34 * k);
  plk::call::height(g, 30);
  plk::call::projct(g, m.projection);
  plk::call::mapsph(g, m.radius);
  g->nxl = w - 320;  // room on both sides for the labels of curved frames
  g->nyl = h - 320;  // and room above for the caption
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
      {"CYLI", "Equidistant cylindrical", -180, 180, -180, 90, -90, 90, -90, 30, 1, 1, 90},
      {"MERC", "Mercator", -180, 180, -180, 90, -80, 80, -80, 20, 1, 1, 90},
      {"EQUA", "Equal-area cylindrical", -180, 180, -180, 90, -90, 90, -60, 60, 1, 1, 90},  // no labels at the close poles
      {"EQUA", "Equal-area cylindrical", -90, 90, -90, 45, -60, 60, -60, 30, 1, 1, 90},
      {"CYLI", "Equidistant cylindrical", -270, 450, -270, 180, -90, 90, -90, 30, 2, 1, 90},  // wider than the globe
      {"MERC", "Mercator", -30, 60, -30, 30, 30, 70, 30, 10, 1, 2, 90},
  };
  static const Map elliptic[] = {
      // MOLL and ELLI keep longitude and latitude as they are: degrees in the plane.
      {"MOLL", "Plane degrees, elliptic family", -180, 180, -180, 60, -90, 90, -90, 30, 1, 1, 90},
      {"AITO", "Aitoff", -180, 180, -180, 60, -90, 90, -90, 30, 1, 1, 90},
      {"HAMM", "Hammer", -180, 180, -180, 60, -90, 90, -90, 30, 1, 1, 90},
      {"WINK", "Winkel", -180, 180, -180, 60, -90, 90, -90, 30, 1, 1, 90},
      {"SANS", "Sanson-Flamsteed", -180, 180, -180, 60, -90, 90, -90, 30, 1, 1, 90},
      {"ELLI", "Plane degrees, elliptic family", -180, 180, -180, 60, -90, 90, -90, 30, 1, 1, 90},
  };
  static const Map conic[] = {
      {"CONF", "Conformal conic", -40, 40, -40, 20, 20, 70, 20, 10, 1, 1, 90},
      {"ALBE", "Albers equal-area conic", -40, 40, -40, 20, 20, 70, 20, 10, 1, 1, 90},
      {"CONI", "Simple conic", -40, 40, -40, 20, 20, 70, 20, 10, 1, 1, 90},
      {"POLY", "Polyconic", -40, 40, -40, 20, 20, 70, 20, 10, 1, 1, 90},
      {"CONF", "Conformal conic", -60, 0, -60, 20, -60, -5, -60, 10, 1, 1, 90},  // south of the equator
      {"ALBE", "Albers equal-area conic", -180, 180, -180, 60, 0, 80, 0, 20, 1, 1, 90},
  };
  static const Map azimuthal[] = {
      {"GNOM", "Gnomonic", -180, 180, -180, 30, -60, 60, -60, 30, 1, 1, 60},  // no parallel at the horizon
      {"ORTH", "Orthographic", -180, 180, -180, 30, -90, 90, -90, 30, 1, 1, 90},
      {"STER", "Stereographic", -180, 180, -180, 30, -90, 90, -90, 30, 1, 1, 90},
      {"AZIM", "Azimuthal equidistant", -180, 180, -180, 30, -90, 90, -90, 30, 1, 1, 90},
      {"LAMB", "Lambert azimuthal equal-area", -180, 180, -180, 30, -90, 90, -90, 30, 1, 1, 90},
      {"LAMB", "Lambert azimuthal equal-area", -20, 40, -20, 20, 35, 70, 35, 10, 1, 1, 90},  // a regional view
  };
  sheet("cylindrical", cylindrical, 6, 3, 2);
  sheet("elliptic", elliptic, 6, 2, 3);
  sheet("conic", conic, 6, 3, 2);
  sheet("azimuthal", azimuthal, 6, 3, 2);
  return 0;
}
