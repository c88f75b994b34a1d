// shdmap with the continent file, the shared window test of map polygons, and the countries and
// states of shdafr .. shdusa.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "axes/axis_system.hpp"
#include "axes/transform.hpp"
#include "core/messages.hpp"
#include "curves/curve_services.hpp"
#include "generated/bodies/colour_settings.hpp"
#include "generated/bodies/map_outlines.hpp"
#include "generated/bodies/shading_settings.hpp"
#include "maps/map_copies.hpp"
#include "maps/map_files.hpp"
#include "maps/map_outlines.hpp"
#include "maps/map_union.hpp"
#include "maps/polygon_clip.hpp"
#include "projections/projections.hpp"
#include "pen/areas.hpp"
#include "pen/hatch_fill.hpp"
#include "pen/hatch_rings.hpp"
#include "pen/pen_path.hpp"
#include "plot/plot_files.hpp"

namespace plk {

namespace {

// Shades continents, countries and states by streaming polygon files through one reused buffer.
// PolygonReading opens the file anew for each map copy, and its callback picks a polygon, has
// prepare move and test it, then projects and draws it or, for LAND and SEA, collects it for one
// fill at the end. shdmap sends its first eleven keywords this way and the rest to qqgshhs; shdafr
// to shdusa share qqshdmap. Overflow is only flagged while reading and reported once at the end,
// whereas failed memory stops all copies.
constexpr int kContinentPoints = 4000;
constexpr int kUnionPoints = 25000, kUnionPolygons = 500;
constexpr int kCountryPoints = 25000;

void overflow_message(G_PLAKOR* g) { qqerror(g, 114, "Internal error: Overflow of map coordinates"); }

// A polygon file read once per copy: the polygon buffer, the clipping pair of elliptic maps
// (made at its first need), and each polygon moved by its copy and tested against the window.
struct PolygonReading {
  // The buffers are still empty here; make must succeed before each, which hands their addresses
  // to the reader.
  PolygonReading(G_PLAKOR* rec, int points) : g(rec), capacity(points) {}
  G_PLAKOR* g;
  int capacity;
  std::vector<real> x, y, wx, wy;
  bool overflow = false;  // a polygon had more points than the buffer
  bool stop = false;      // memory ran out: the reading ended after warning 53

  // False after warning 53.
  bool make() {
    try {
      x.resize(static_cast<std::size_t>(capacity));
      y.resize(static_cast<std::size_t>(capacity));
      return true;
    } catch (const std::bad_alloc&) {
      warnin(g, 53);
      return false;
    }
  }
  // The polygon with the copy applied, tested and on elliptic maps clipped: the number of its
  // points, or 0 when it is passed over.
  int prepare(const MapPolygon& q, const MapCopy& copy) {
    if (q.lost > 0) overflow = true;
    int n = q.n;
    // The move works in place on the read buffer. With base 180 and sign -1, a latitude of 80
    // would become 100.
    for (int i = 0; i < n; ++i) {
      q.x[i] += copy.shift;
      q.y[i] = copy.base + copy.sign * q.y[i];
    }
    if (elliptic_map(g->iprojt) && wx.empty()) {
      try {
        wx.resize(static_cast<std::size_t>(capacity));
        wy.resize(static_cast<std::size_t>(capacity));
      } catch (const std::bad_alloc&) {
        warnin(g, 53);
        stop = true;
        return 0;
      }
    }
    // n can shrink or grow here, since clipping also subdivides edges. On other projections wx and
    // wy stay empty and are not used.
    return test_map_polygon(g, q.x, q.y, &n, capacity, wx.data(), wy.data(), true) ? n : 0;
  }
  // use(polygon, copy) for every polygon of the file of `code` in every copy; false from use
  // ends the copy's reading.
  template <class Use>
  void each(std::FILE* (*open)(G_PLAKOR*, int), int code, Use use) {
    const MapCopies copies = qqshfmap(g);
    for (int c = 0; c < copies.n && !stop; ++c) {
      // Reading consumes the stream and prepare alters the points, so every copy starts from a
      // fresh file. If the open fails, the remaining copies are dropped too.
      MapFileHandle f(open(g, code));
      if (!f.fp) break;
      MapStream in(f.fp);
      MapPolygon p;
      p.x = x.data();
      p.y = y.data();
      p.capacity = capacity;
      read_polygon_file(in, &p, [&](const MapPolygon& q) { return use(q, copies.copy[c]); });
    }
  }
};

// Outline (closed unless `open`) and fill of a projected polygon.
void draw_map_polygon(G_PLAKOR* g, real* x, real* y, int n, int outline_points, bool closed) {
  if (n < 1) return;
  if (g->ilinsh == 1 && outline_points > 0) {
    strtqq(g, x[0], y[0]);
    for (int i = 1; i < outline_points; ++i) connqq(g, x[i], y[i]);
    if (closed) connqq(g, x[0], y[0]);
  }
  if (g->itypsh != 0) dareaf(g, x, y, n);
}

}  // namespace

// False means the polygon can be skipped. Projections other than azimuthal, CYLI and elliptic ones
// are not tested and pass. Only an elliptic map with clip set changes the points and *n; otherwise
// wx and wy may be null.
bool test_map_polygon(G_PLAKOR* g, real* x, real* y, int* n, int nmax, real* wx, real* wy, bool clip) {
  if (azimuthal_map(g->iprojt)) {
    if (g->iaxfrm == 1 && qqchkazi(g, x, y, *n) == 1) return false;
    return true;
  }
  const bool elliptic = elliptic_map(g->iprojt);
  if (g->iprojt != prj::CYLI && !elliptic) return true;
  const int t = qqchkmap(x, y, *n, g->xa, g->xe, g->ya, g->ye);
  if (t == 1) return false;
  if (t == -1 && elliptic && clip) return qqclpmap(g, x, y, wx, wy, n, nmax) == 0;
  return true;
}

void project_map_polygon(G_PLAKOR* g, real* x, real* y, int n) {
  // The arrays hold plot coordinates afterwards, so the window test, which compares degrees, has
  // to come first.
  for (int i = 0; i < n; ++i) qqpos2(g, x[i], y[i], &x[i], &y[i]);
}

void shade_continents(G_PLAKOR* g, int k) {
  const bool union_fill = k == 10 || k == 11;  // LAND, SEA
  const bool every = k == 1 || union_fill;
  // Identifiers follow the keyword position less one: AFRI is keyword 3 and wants 2. EURA and EURO
  // both want 5, and the selection below adds identifier 3 to that.
  const int wanted = k == 4 ? 5 : k - 1;       // EURA is EURO
  const bool conic_north = conic_map(g->iprojt) && g->ya > static_cast<real>(-0.1);
  const bool elliptic = elliptic_map(g->iprojt);
  const int colour = g->ncolr;

  PolygonReading r(g, kContinentPoints);
  MapUnion land_or_sea{kUnionPoints, kUnionPolygons, {}, {}, {}};
  // This return comes before sclpax(g, 0), so it needs no matching sclpax(g, 1).
  if (!r.make()) return;
  if (!elliptic) sclpax(g, 0);
  r.each(sopnfl, 1, [&](const MapPolygon& q, const MapCopy& copy) {
    if (!every && q.id > wanted) return false;  // ascending identifiers
    const bool selected = every || q.id == wanted || (wanted == 5 && q.id == 3);
    if (!selected || q.n < 1 || (q.id == 1 && conic_north)) return true;
    const int n = r.prepare(q, copy);
    if (r.stop) return false;
    if (n == 0) return true;
    // The union keeps unprojected points because its fill projects them itself; projecting here
    // would do it twice. A refused ring is left out and reading goes on.
    if (union_fill) {
      if (!land_or_sea.add(q.x, q.y, n)) r.overflow = true;
      return true;
    }
    project_map_polygon(g, q.x, q.y, n);
    // The outline of such a ring leaves out its last two points and the closing line, while the
    // fill still takes all n: with n = 1200 the pen stops at point 1198.
    const bool pole_ring = q.id == 1 && n > 500;  // Antarctica: not closed along the pole
    draw_map_polygon(g, q.x, q.y, n, pole_ring ? n - 2 : n, !pole_ring);
    return true;
  });
  // After a stop the union is incomplete, and a SEA fill would cover the land that was not read.
  if (union_fill && !r.stop) land_or_sea.fill(g, k == 10 ? 0 : 1, 100);  // a window without land is all sea
  if (!elliptic) sclpax(g, 1);
  if (g->ncolr != colour) call::setclr(g, colour);
  if (r.overflow) overflow_message(g);
}

void shdmap(G_PLAKOR* g, const char* copt) {
  const int k = jqqind(g, "ALL +ANTA+AFRI+EURA+AUST+EURO+NORT+SOUT+LAKE+LAND+SEA +GSHL+GSHI+GSHH+LSEA+ISEA+HSEA", 17,
                       copt);
  if (k == 0) return;
  if (k <= 11) {
    shade_continents(g, k);
    return;
  }
  const bool elliptic = elliptic_map(g->iprojt);
  if (!elliptic) sclpax(g, 0);
  // Keywords 12 to 17 become modes 11 to 16; qqgshhs takes the resolution from (mode - 11) % 3 and
  // treats 14 and above as sea.
  qqgshhs(g, k - 1);
  if (!elliptic) sclpax(g, 1);
}

std::FILE* open_country_file(G_PLAKOR* g, int continent) {
  static const char* const kNames[] = {"countries_africa.dat", "countries_asia.dat", "countries_australia.dat",
                                       "countries_europe.dat", "countries_north_america.dat",
                                       "countries_south_america.dat", "states_usa.dat"};
  if (continent < 1 || continent > 7) return nullptr;
  return open_map_file(g, kNames[continent - 1]);
}

namespace {

// Entry i matches polygon H when it names H or 0, and in Europe also for the regions that
// include smaller ones.
bool country_matches(int continent, int entry, int h) {
  if (entry == h || entry == 0) return true;
  if (continent != 4) return false;
  // This works one way only: entry 29 also takes polygons 36 and 44, but entry 36 does not take
  // 29.
  if (entry == 29) return h == 36 || h == 44;
  if (entry == 15) return h == 34 || h == 35 || h == 40 || h == 43 || h == 45;
  if (entry == 31) return h == 33 || (h >= 37 && h <= 39) || h == 41 || h == 42 || h == 46;
  return false;
}

}  // namespace

void qqshdmap(G_PLAKOR* g, const int* inray, const int* ipray, const int* icray, int n, int continent, int regions) {
  if (!inray || !ipray || !icray || n < 1) {
    jqqval(g, n, 1, regions);
    return;
  }
  jqqval(g, n, 1, regions);
  // A number out of range only warns; the polygon loop below ignores that entry and the others
  // still apply.
  for (int i = 0; i < n; ++i)
    if (inray[i] < 0 || inray[i] > regions) warni1(g, 2, inray[i]);
  g->ishdop = 1;
  const int pattern = g->nshd, colour = g->ncolr;
  // Pattern and colour are set before slegnd so that they are current when it is called for the
  // entry.
  for (int i = 0; i < n; ++i) {
    call::shdpat(g, ipray[i]);
    if (icray[i] != -1) call::setclr(g, icray[i]);
    slegnd(g, i + 1);
  }
  const bool elliptic = elliptic_map(g->iprojt);
  PolygonReading r(g, kCountryPoints);
  if (!r.make()) return;
  if (!elliptic) sclpax(g, 0);
  r.each(open_country_file, continent, [&](const MapPolygon& q, const MapCopy& copy) {
    int entry = -1;
    // The search does not stop at a match, so the last one wins. With inray {0, 12} polygon 12
    // takes entry 1 and the others entry 0; with {12, 0} the 0 takes them all.
    for (int i = 0; i < n; ++i)
      if (inray[i] >= 0 && inray[i] <= regions && country_matches(continent, inray[i], q.id)) entry = i;
    if (entry < 0 || q.n < 1) return true;
    const int m = r.prepare(q, copy);
    if (r.stop) return false;
    if (m == 0) return true;
    project_map_polygon(g, q.x, q.y, m);
    if (g->nshd != ipray[entry]) call::shdpat(g, ipray[entry]);
    // An icray of -1 stands for the colour that was current on entry, not the one left by the
    // previous polygon.
    const int want = icray[entry] == -1 ? colour : icray[entry];
    if (g->ncolr != want) call::setclr(g, want);
    if (g->ilinsh == 1) arealx(g, q.x, q.y, m);
    if (g->itypsh != 0) dareaf(g, q.x, q.y, m);
    return true;
  });
  if (!elliptic) sclpax(g, 1);
  if (g->nshd != pattern) qqshdpat(g, pattern);
  if (g->ncolr != colour) call::setclr(g, colour);
  if (r.overflow) overflow_message(g);
}

// In these wrappers the first number selects the file in open_country_file and the second is the
// highest region number accepted in inray.
void shdafr(G_PLAKOR* g, const int* inray, const int* ipray, const int* icray, int n) {
  qqshdmap(g, inray, ipray, icray, n, 1, 52);
}
void shdasi(G_PLAKOR* g, const int* inray, const int* ipray, const int* icray, int n) {
  qqshdmap(g, inray, ipray, icray, n, 2, 51);
}
void shdaus(G_PLAKOR* g, const int* inray, const int* ipray, const int* icray, int n) {
  qqshdmap(g, inray, ipray, icray, n, 3, 14);
}
// The 4 also switches on the combined regions in country_matches, so it must agree with the test
// there.
void shdeur(G_PLAKOR* g, const int* inray, const int* ipray, const int* icray, int n) {
  qqshdmap(g, inray, ipray, icray, n, 4, 52);
}
void shdnor(G_PLAKOR* g, const int* inray, const int* ipray, const int* icray, int n) {
  qqshdmap(g, inray, ipray, icray, n, 5, 32);
}
void shdsou(G_PLAKOR* g, const int* inray, const int* ipray, const int* icray, int n) {
  qqshdmap(g, inray, ipray, icray, n, 6, 13);
}
void shdusa(G_PLAKOR* g, const int* inray, const int* ipray, const int* icray, int n) {
  qqshdmap(g, inray, ipray, icray, n, 7, 51);
}

}  // namespace plk
