// The internal routines of the map outlines and shaded areas.
#pragma once
#include <cstdio>

#include "core/gate.hpp"
#include "core/messages.hpp"
#include "plot/plot_files.hpp"
#include "maps/map_copies.hpp"
#include "maps/map_files.hpp"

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

// A file in the shoreline layout (opened by its number), read once per copy: read_shore_file's
// start, point and finish with the copy as their first argument, and "Read error" for a cut
// file. False when the file cannot be opened.
template <class Start, class Point, class Finish>
bool read_shore_copies(G_PLAKOR* g, int code, const MapCopies& copies, Start start, Point point, Finish finish) {
  for (int c = 0; c < copies.n; ++c) {
    const MapCopy& k = copies.copy[c];
    MapFileHandle f(sopnfl(g, code));
    if (!f.fp) return false;
    MapStream in(f.fp);
    const bool whole = read_shore_file(
        in, [&](const ShoreHeader& h) { return start(k, h); },
        [&](std::int64_t p, real lon, real lat) { point(k, p, lon, lat); },
        [&](const ShoreHeader& h) { finish(k, h); });
    if (!whole) qqerror(g, 119, "Read error");
  }
  return true;
}

// The window test (and on elliptic maps the clipping) of one polygon before its projection:
// false when the polygon is passed over. wx, wy are the clipping pair (nmax points each).
bool test_map_polygon(G_PLAKOR* g, real* x, real* y, int* n, int nmax, real* wx, real* wy, bool clip);
// The polygon projected in place.
void project_map_polygon(G_PLAKOR* g, real* x, real* y, int n);

}  // namespace plk
