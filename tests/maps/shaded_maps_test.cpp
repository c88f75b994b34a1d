// Shaded continents, shorelines and countries. The selection rules on map folders the tests
// write, read back through the GKSPAK trace; the committed map data rendered as PDF by poppler's
// pdftoppm, with land and sea colours looked up where the projection puts known places.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "generated/bodies/attributes.hpp"
#include "generated/bodies/lines.hpp"
#include "generated/bodies/colour_settings.hpp"
#include "generated/bodies/map_outlines.hpp"
#include "generated/bodies/shading_settings.hpp"
#include "maps/map_folder_fixture.hpp"

#ifndef PLK_SOURCE_DATA
#error "PLK_SOURCE_DATA names the data folder of the source tree"
#endif

namespace {

using plk::real;
using plk::test::Points;
using plk::test::polygon_file;
using plk::test::square;
using plk::test::TraceEvent;

class ShadedMaps : public plk::test::MapFolderPlot {};

// Continent identifiers: keyword -> identifiers drawn; EURA and EURO both draw 5 and 3.
TEST_F(ShadedMaps, ContinentKeywordsSelectTheirPolygons) {
  // Polygon k is a square at longitude 20 k - 90, latitude 10.
  std::vector<std::pair<int, Points>> polygons;
  for (int id = 1; id <= 8; ++id) polygons.push_back({id, square(20.0 * id - 90, 10)});
  write("map1.dat", polygon_file(polygons));
  struct Case {
    const char* keyword;
    std::vector<int> ids;
  };
  const std::vector<Case> cases = {
      {"ALL", {1, 2, 3, 4, 5, 6, 7, 8}}, {"ANTA", {1}}, {"AFRI", {2}}, {"EURA", {3, 5}}, {"EURO", {3, 5}},
      {"AUST", {4}}, {"NORT", {6}},      {"SOUT", {7}}, {"LAKE", {8}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    open("CYLI", -180, 180, -90, 90);
    std::vector<std::pair<std::pair<real, real>, std::pair<real, real>>> boxes;
    for (int id = 1; id <= 8; ++id) boxes.push_back({at(20 * id - 91.5f, 8.5f), at(20 * id - 88.5f, 11.5f)});
    g->ilinsh = 1;
    g->itypsh = 0;
    plk::call::shdmap(g, c.keyword);
    const std::vector<TraceEvent> ev = pen();
    for (int id = 1; id <= 8; ++id) {
      bool wanted = false;
      for (int w : c.ids) wanted = wanted || w == id;
      const auto& b = boxes[static_cast<std::size_t>(id - 1)];
      EXPECT_EQ(inside(ev, b.first, b.second), wanted) << "polygon " << id;
    }
    restart();
  }
}

TEST_F(ShadedMaps, NorthernConicMapsLeaveOutAntarctica) {
  // Antarctica (1) twice: north and south of the equator.
  write("map1.dat", polygon_file({{1, square(10, 50)}, {1, square(10, -45)}, {2, square(20, 50)}}));
  for (bool north : {true, false}) {
    SCOPED_TRACE(north);
    open("CONF", 0, 30, north ? 40 : -60, north ? 60 : -30);
    const real lat = north ? 50 : -45;
    const auto a = at(8.5f, lat - 1.5f), b = at(11.5f, lat + 1.5f);
    g->ilinsh = 1;
    plk::call::shdmap(g, "ALL");
    EXPECT_EQ(inside(pen(), a, b), !north);
    restart();
  }
}

// Countries: the last matching entry decides; Europe's region 29 also fills 36 and 44.
TEST_F(ShadedMaps, CountriesAreFilledByTheirEntries) {
  write("countries_europe.dat", polygon_file({{29, square(0, 50)}, {36, square(5, 50)}, {44, square(10, 50)},
                                              {10, square(15, 50)}, {15, square(20, 50)}, {34, square(25, 50)}}));
  open("CYLI", -180, 180, -90, 90);
  std::vector<std::pair<std::pair<real, real>, std::pair<real, real>>> boxes;
  for (int i = 0; i < 6; ++i) boxes.push_back({at(5.0f * i - 1.2f, 48.8f), at(5.0f * i + 1.2f, 51.2f)});
  plk::call::shdpat(g, 16);
  const int regions[] = {29, 53}, patterns[] = {16, 16}, colours[] = {-1, -1};
  plk::call::shdeur(g, regions, patterns, colours, 2);  // 53 is no region of Europe: warning 2
  EXPECT_EQ(g->ishdop, 1);
  EXPECT_EQ(g->nshd, 16);
  const std::vector<TraceEvent> ev = pen();
  EXPECT_NE(printed_.find("Warning 2: Incorrect parameter in shdeur!   ( 53)"), std::string::npos) << printed_;
  const bool expected[] = {true, true, true, false, false, false};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(inside(ev, boxes[i].first, boxes[i].second), expected[i]) << i;
}

TEST_F(ShadedMaps, CountryPatternsAndColoursAreRestored) {
  write("countries_africa.dat", polygon_file({{1, square(0, 10)}, {2, square(5, 10)}}));
  open("CYLI", -180, 180, -90, 90);
  plk::call::shdpat(g, 3);
  const int colour = g->ncolr;
  const auto a1 = at(-1.2f, 8.8f), b1 = at(1.2f, 11.2f), a2 = at(3.8f, 8.8f), b2 = at(6.2f, 11.2f);
  const int regions[] = {1, 2}, patterns[] = {16, 5}, colours[] = {0x010000FF, -1};
  plk::call::shdafr(g, regions, patterns, colours, 2);
  EXPECT_EQ(g->nshd, 3);
  EXPECT_EQ(g->ncolr, colour);
  const std::vector<TraceEvent> ev = pen();
  EXPECT_TRUE(inside(ev, a1, b1));  // solid
  EXPECT_TRUE(inside(ev, a2, b2));  // hatched
}

// Shoreline polygons: the Antarctic ring is closed along the pole, a ring across the date line is
// filled on both sides of the map, lakes are level 2; other levels are passed over.
TEST_F(ShadedMaps, ShorelinePolygonsAcrossTheDateLineAndAroundThePole) {
  Points polar, island;
  for (int lon = 0; lon <= 360; lon += 10) polar.push_back({lon, -70});
  for (int lon = 170; lon <= 190; lon += 4) island.push_back({lon, 10});
  for (int lon = 190; lon >= 170; lon -= 4) island.push_back({lon, 20});
  std::string header = plk::test::be32({6, static_cast<std::int32_t>(polar.size()), 12 << 8 | 1, 0, 360000000,
                                         -90000000, -65000000, 0, 0, 0, 0});
  std::string ring;
  for (const auto& p : polar)
    ring += plk::test::be32({static_cast<std::int32_t>(p.first * 1e6), static_cast<std::int32_t>(p.second * 1e6)});
  write("gshhs_l.b", header + ring + plk::test::shore_polygon(1, island) +
                         plk::test::shore_polygon(3, square(0, 40)) + plk::test::shore_polygon(2, square(30, 40)));
  open("CYLI", -180, 180, -90, 90);
  const auto pa = at(95, -88), pb = at(105, -80);         // between the ring and the pole
  const auto ea = at(173, 13), eb = at(177, 17);           // the island east of the date line
  const auto wa = at(-177, 13), wb = at(-173, 17);         // and west of it
  const auto la = at(-0.5f, 39.5f), lb = at(0.5f, 40.5f);  // level 3: passed over
  const auto ka = at(29.5f, 39.5f), kb = at(30.5f, 40.5f); // a lake
  plk::call::shdpat(g, 16);
  g->ilinsh = 0;
  g->ihwshd = 0;  // the fill as lines, which the trace shows
  plk::call::shdmap(g, "GSHL");
  const std::vector<TraceEvent> ev = pen();
  EXPECT_TRUE(inside(ev, pa, pb));
  EXPECT_TRUE(inside(ev, ea, eb));
  EXPECT_TRUE(inside(ev, wa, wb));
  EXPECT_FALSE(inside(ev, la, lb));
  EXPECT_TRUE(inside(ev, ka, kb));
}

// The committed data on a PDF page rendered by poppler: the colour of land and sea where the
// projection puts known places.
class RenderedMaps : public plk::test::MapFolderPlot {
 public:
  struct Place {
    real lon, lat;
    bool land;
    const char* name;
  };

 protected:
  struct Pixel {
    int r, g, b;
  };
  void SetUp() override {
    MapFolderPlot::SetUp();
    ::plkfin();  // the fixture's GKSPAK plot is not used
  }
  // The plot on PDF: sea blue, land green (keywords of shdmap), then the places checked.
  void check(const char* projection, real xa, real xe, real ya, real ye, const char* sea, const char* land,
             const std::vector<Place>& places, real pol_lon = 0, real pol_lat = 0) {
    SCOPED_TRACE(std::string(projection) + " " + sea + " " + land);
    std::remove("map.pdf");
    plk::test::CaptureStdout out;
    metafl("PDF");
    setfil("map.pdf");
    ::plkini();
    g = plk::qqgglb();
    plk::call::mapdir(g, PLK_SOURCE_DATA "/map");
    g->nxl = 1801, g->nyl = 1201, g->nxa = 500, g->nya = 1700, g->inogr = 1;
    if (pol_lon != 0 || pol_lat != 0) plk::call::mappol(g, pol_lon, pol_lat);
    plk::call::projct(g, projection);
    plk::call::grafmp(g, xa, xe, xa, 10, ya, ye, ya, 10);
    ASSERT_EQ(g->nlev, 2);
    std::vector<std::pair<real, real>> where;
    for (const Place& p : places) {
      real x, y;
      plk::qqpos2(g, p.lon, p.lat, &x, &y);
      where.push_back({x + g->nx0, y + g->ny0});
    }
    const double w = g->nxres, h = g->nyres;
    plk::call::shdpat(g, 16);  // the shorelines fill land in the current pattern
    plk::call::color(g, "BLUE");
    plk::call::shdmap(g, sea);
    plk::call::color(g, "GREEN");
    plk::call::shdmap(g, land);
    plk::call::endgrf(g);
    ::plkfin();
    const std::string printed = out.text();
    EXPECT_EQ(printed.find(" <<<< Warning"), std::string::npos) << printed;
    const Run r = run("pdftoppm -r 40 map.pdf map && ls map*.ppm");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string file = r.output.substr(0, r.output.find('\n'));
    int iw = 0, ih = 0;
    const std::string data = read_ppm(file, &iw, &ih);
    ASSERT_GT(iw, 0);
    for (std::size_t i = 0; i < places.size(); ++i) {
      const int px = static_cast<int>(where[i].first / w * iw), py = static_cast<int>(where[i].second / h * ih);
      ASSERT_TRUE(px >= 0 && px < iw && py >= 0 && py < ih) << places[i].name;
      const auto* p = reinterpret_cast<const unsigned char*>(data.data()) + 3 * (static_cast<std::size_t>(py) * iw + px);
      const bool green = p[1] > 150 && p[0] < 100 && p[2] < 100, blue = p[2] > 150 && p[0] < 100 && p[1] < 100;
      EXPECT_TRUE(places[i].land ? green : blue) << places[i].name << " at " << px << "," << py << ": " << int(p[0])
                                                 << " " << int(p[1]) << " " << int(p[2]);
    }
    std::remove(file.c_str());
  }
  static std::string read_ppm(const std::string& file, int* w, int* h) {
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> *w >> *h >> maxval;
    in.get();
    if (magic != "P6" || maxval != 255) {
      *w = 0;
      return "";
    }
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() < 3u * static_cast<std::size_t>(*w) * static_cast<std::size_t>(*h)) *w = 0;
    return data;
  }
};

const std::vector<RenderedMaps::Place> kWorld = {
    {20, 5, true, "central Africa"},   {100, 60, true, "Siberia"},        {-100, 45, true, "North America"},
    {-55, -10, true, "Brazil"},        {135, -25, true, "Australia"},     {-150, 0, false, "Pacific"},
    {-30, 30, false, "North Atlantic"}, {75, -30, false, "Indian Ocean"}, {0, -50, false, "Southern Ocean"}};

TEST_F(RenderedMaps, CylindricalWorldFromTheContinentsAndTheShorelines) {
  check("CYLI", -180, 180, -90, 90, "SEA", "LAND", kWorld);
  check("CYLI", -180, 180, -90, 90, "LSEA", "GSHL", kWorld);
}

TEST_F(RenderedMaps, ConicEurope) {
  const std::vector<Place> europe = {{20, 50, true, "Poland"},          {35, 58, true, "Russia"},
                                     {2, 47, true, "France"},           {-15, 45, false, "Bay of Biscay"},
                                     {18, 35, false, "Mediterranean"}, {5, 57, false, "North Sea"}};
  check("CONF", -20, 40, 35, 70, "SEA", "LAND", europe);
  check("CONF", -20, 40, 35, 70, "ISEA", "GSHI", europe);
}

TEST_F(RenderedMaps, AzimuthalGlobe) {
  const std::vector<Place> globe = {{20, 5, true, "central Africa"}, {-55, -10, true, "Brazil"},
                                    {5, 47, true, "Europe"},         {-30, 30, false, "North Atlantic"},
                                    {-15, -30, false, "South Atlantic"}};
  check("ORTH", -180, 180, -90, 90, "SEA", "LAND", globe, -20, 20);
  // Seen from above the pole, the sea reaches the rim also on the lines that meet no coast:
  // those pieces of the fill start and end outside the disc.
  const std::vector<Place> north = {{100, 60, true, "Siberia"},      {-100, 50, true, "Canada"},
                                    {180, 20, false, "North Pacific"}, {-160, 10, false, "Pacific"},
                                    {-30, 10, false, "Atlantic"}};
  check("ORTH", -180, 180, -90, 90, "SEA", "LAND", north, 0, 90);
}

}  // namespace
