// Map outlines: the region files of map, the border file and the world outlines of world (the
// built-in continents, the shoreline database, the user's map file).
#include <cstdio>

#include "axes/axis_system.hpp"
#include "axes/transform.hpp"
#include "core/messages.hpp"
#include "generated/bodies/colour_settings.hpp"
#include "generated/bodies/map_outlines.hpp"
#include "maps/map_copies.hpp"
#include "maps/map_files.hpp"
#include "maps/map_outlines.hpp"
#include "maps/map_pen.hpp"
#include "projections/projections.hpp"
#include "pen/pen_path.hpp"
#include "plot/plot_files.hpp"

namespace plk {

namespace {

void restore_colour(G_PLAKOR* g, int colour) {
  if (g->ncolr != colour) call::setclr(g, colour);
}

// One path point at a plot position: a new path or a join.
void path_point(G_PLAKOR* g, real lon, real lat, bool start) {
  real x, y;
  qqpos2(g, lon, lat, &x, &y);
  if (start)
    strtqq(g, x, y);
  else
    connqq(g, x, y);
}

// A source in the shoreline layout, once per copy. False when the file cannot be opened.
bool draw_shore_file(G_PLAKOR* g, int code, const MapCopies& copies) {
  const bool elliptic = elliptic_map(g->iprojt);
  // True when the next point must open a new path. The header callback sets it again for each
  // polygon, so two polygons are never joined.
  bool up = true;
  real previous = 0;
  // A cut file still counts as opened: read_shore_copies reports "Read error" itself and goes on
  // to the next copy, so false comes back only when an open fails.
  return read_shore_copies(
      g, code, copies,
      [&](const MapCopy&, const ShoreHeader& h) {
        up = true;
        previous = 0;
        // Level settings 0 and 4 take polygons of every level, any other value only its own. A
        // refused polygon has its points skipped in the stream.
        return g->imaplv == 0 || g->imaplv == 4 || g->imaplv == h.level();
      },
      [&](const MapCopy& k, std::int64_t, real lon, real lat) {
        lon += k.shift;
        lat = k.base + k.sign * lat;
        // A point outside the window is dropped and lifts the pen, so the next point inside starts
        // afresh and no line bridges the gap.
        if (elliptic && !inside_map_window(g, lon, lat)) {
          up = true;
          return;
        }
        // Outlines that wrap in longitude must not be joined across the map: from 359.9 to 0.1 the
        // jump is -359.8, so a new path starts, while a step of exactly 15 is still joined. The
        // first point needs no valid previous value, as up is already true.
        const real jump = lon - previous;
        path_point(g, lon, lat, up || jump > 15 || jump < -15);
        up = false;
        previous = lon;
      },
      [](const MapCopy&, const ShoreHeader&) {});
}

// The user's text file, once per copy.
bool draw_text_file(G_PLAKOR* g, const MapCopies& copies) {
  const bool elliptic = elliptic_map(g->iprojt);
  for (int c = 0; c < copies.n; ++c) {
    const MapCopy& k = copies.copy[c];
    // MapStream only reads forward, so each copy opens the file anew; the handle closes it at the
    // end of the pass.
    MapFileHandle f(sopnfl(g, 25));
    if (!f.fp) return false;
    MapStream in(f.fp);
    bool up = true;
    read_text_file(in, [&](real lon, real lat, bool first) {
      lon += k.shift;
      lat = k.base + k.sign * lat;
      // Only a first point or a window gap lifts the pen here; there is no test for longitude
      // jumps as in draw_shore_file.
      if (first) up = true;
      if (elliptic && !inside_map_window(g, lon, lat)) {
        up = true;
        return;
      }
      path_point(g, lon, lat, up);
      up = false;
    });
  }
  return true;
}

}  // namespace

void mapdta(G_PLAKOR* g, int file) {
  const int colour = g->ncolr;
  const MapCopies copies = map_copies(g, 10);
  bool draw = false;  // the pen carries over from one copy to the next
  for (int c = 0; c < copies.n; ++c) {
    const MapCopy& k = copies.copy[c];
    MapFileHandle f(sopnfl(g, file));
    if (!f.fp) break;
    MapStream in(f.fp);
    read_region_file(in, &draw, [&](real lon, real lat, bool to) {
      if (to)
        pjdraw(g, lon + k.shift, k.base + k.sign * lat);
      else
        movemp(g, lon + k.shift, k.base + k.sign * lat);
    });
  }
  restore_colour(g, colour);
}

void qqborder(G_PLAKOR* g) {
  const int colour = g->ncolr;
  const bool elliptic = elliptic_map(g->iprojt);
  const MapCopies copies = qqshfmap(g);
  if (!elliptic) sclpax(g, 0);
  g->iflgco = 1;
  for (int c = 0; c < copies.n; ++c) {
    const MapCopy& k = copies.copy[c];
    MapFileHandle f(sopnfl(g, 0));
    // Leaving the loop instead of returning lets the code below reset iflgco, the clipping and the
    // colour.
    if (!f.fp) break;
    MapStream in(f.fp);
    bool skipped = false;
    read_border_file(in, [&](real lon, real lat, bool first) {
      lon += k.shift;
      lat = k.base + k.sign * lat;
      if (elliptic && !inside_map_window(g, lon, lat)) {
        // The reader clears its first flag once it has given the point, so a line whose first
        // point lies outside the window relies on this to start its path later.
        skipped = true;
        return;
      }
      path_point(g, lon, lat, first || skipped);
      skipped = false;
    });
  }
  qqstrk(g);
  g->iflgco = 0;
  if (!elliptic) sclpax(g, 1);
  restore_colour(g, colour);
}

void map(G_PLAKOR* g, const char* cregion, const char* ckind) {
  // The result is the keyword's place in the list, from 1; 0 ends the call before the clipping is
  // touched.
  const int region = jqqind(g, "ALL +ASIA+AUST+EURO+NORT+SOUT+AFRI+ANTA", 8, cregion);
  if (region == 0) return;
  const int kind = jqqind(g, "COAS+POLI+ALL ", 3, ckind);
  if (kind == 0) return;
  sclpax(g, 0);
  if (region == 1) {
    if (kind != 2)
      for (int file = 3; file <= 9; ++file) mapdta(g, file);
    if (kind != 1)
      for (int file = 10; file <= 15; ++file) mapdta(g, file);
  } else {
    // The border file of each region: ASIA, AUST, EURO, NORT, SOUT, AFRI, ANTA.
    static const int kBorders[] = {2, 10, 11, 12, 14, 13, 9};
    // Region 1 was handled above, so 2 to 8 index the seven entries. EURO is 4: its coast file is
    // 5 and its border file kBorders[2] = 11.
    const int border = kBorders[region - 2];
    if (kind == 1) {
      mapdta(g, region + 1);
    } else if (kind == 2) {
      mapdta(g, border);
    } else {
      mapdta(g, region + 1);
      if (region != 2) mapdta(g, border);
    }
  }
  sclpax(g, 1);
}

void world(G_PLAKOR* g) {
  const int colour = g->ncolr;
  const bool borders_only = g->imapop == 1;
  if (borders_only) {
    qqborder(g);
    return;
  }
  if (g->imapbs == 0) {
    const int linsh = g->ilinsh, typsh = g->itypsh;
    // The shading fields are borrowed for the built-in continents and put back afterwards, so the
    // caller's settings survive.
    g->ilinsh = 1;
    g->itypsh = 0;
    shade_continents(g, 1);
    g->ilinsh = linsh;
    g->itypsh = typsh;
  } else {
    // Tested before the clipping changes, so this return has nothing to undo.
    if (g->imapbs == 5 && g->imapfl == 0) {
      qqerror(g, 118, "No call to MAPFIL before");
      return;
    }
    const bool elliptic = elliptic_map(g->iprojt);
    const MapCopies copies = qqshfmap(g);
    if (!elliptic) sclpax(g, 0);
    bool opened;
    if (g->imapbs == 5 && g->imapfl == 2)
      opened = draw_text_file(g, copies);
    else
      opened = draw_shore_file(g, g->imapbs == 5 ? 25 : 20 + g->imapbs, copies);
    // Also needed after a failed open, since earlier copies may already have drawn and the
    // clipping must be put back in either case.
    qqstrk(g);
    if (!elliptic) sclpax(g, 1);
    if (!opened) {
      restore_colour(g, colour);
      return;
    }
  }
  // Comes before the borders because qqborder takes the colour it finds as the one to restore.
  restore_colour(g, colour);
  if (g->imapop == 2) qqborder(g);
}

}  // namespace plk
