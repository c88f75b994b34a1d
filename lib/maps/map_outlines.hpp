// The internal routines of the map outlines and shaded areas.
#pragma once
#include <cstdio>

#include "core/gate.hpp"

namespace plk {

// One region file of map, with the copies of cylindrical maps.
void mapdta(G_PLAKOR* g, int file);
// The border file, with the copies of cylindrical and elliptic maps.
void qqborder(G_PLAKOR* g);

// shdmap's continent keywords, k = 1 (ALL) .. 11 (SEA).
void shade_continents(G_PLAKOR* g, int k);
// The shoreline database: modes 11-13 land and lakes per polygon, 14-16 the sea in one fill.
void qqgshhs(G_PLAKOR* g, int mode);
// The countries or states of one continent (1 Africa .. 7 USA) with `regions` region numbers.
void qqshdmap(G_PLAKOR* g, const int* inray, const int* ipray, const int* icray, int n, int continent, int regions);
// Opens the polygon file of the countries or states of a continent (1 .. 7); null after the open
// notice.
std::FILE* open_country_file(G_PLAKOR* g, int continent);

// The window test (and on elliptic maps the clipping) of one polygon before its projection:
// false when the polygon is passed over. wx, wy are the clipping pair (nmax points each).
bool test_map_polygon(G_PLAKOR* g, real* x, real* y, int* n, int nmax, real* wx, real* wy, bool clip);
// The polygon projected in place.
void project_map_polygon(G_PLAKOR* g, real* x, real* y, int n);

}  // namespace plk
