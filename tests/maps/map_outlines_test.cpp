// map and world on map folders the tests write (through mapdir), read back through the GKSPAK
// trace: which files each keyword draws, the copies of windows beyond the globe, the levels and
// the date-line breaks of the shoreline layout, user text files, and missing, short and corrupt
// files (a message, no crash).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/bodies/map_outlines.hpp"
#include "maps/map_folder_fixture.hpp"

namespace {

using plk::real;
using plk::test::TraceEvent;
using plk::test::le32;
using plk::test::region_line;

std::int32_t lo(double d) { return plk::test::lon_value(d); }
std::int32_t la(double d) { return plk::test::lat_value(d); }
std::string shore(int level, const plk::test::Points& pts) { return plk::test::shore_polygon(level, pts); }

class MapOutlines : public plk::test::MapFolderPlot {};

// Each keyword pair draws its files: one line per file, each at a latitude of its own.
TEST_F(MapOutlines, MapDrawsTheFilesOfItsRegionAndKind) {
  for (int file = 2; file <= 15; ++file)
    write("map" + std::to_string(file) + ".dat", region_line({{-100, file * 5.0 - 40}, {-80, file * 5.0 - 40}}));
  struct Case {
    const char* region;
    const char* kind;
    std::vector<int> files;
  };
  const std::vector<Case> cases = {
      {"ASIA", "ALL", {3}},       {"ASIA", "POLI", {2}},      {"ASIA", "COAS", {3}},
      {"EURO", "ALL", {5, 11}},   {"ANTA", "POLI", {9}},      {"SOUT", "POLI", {14}},
      {"AFRI", "COAS", {8}},      {"ALL", "COAS", {3, 4, 5, 6, 7, 8, 9}},
      {"ALL", "POLI", {10, 11, 12, 13, 14, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.region) + " " + c.kind);
    open("CYLI", -180, 180, -90, 90);
    std::vector<std::pair<real, real>> ends;
    for (int file = 2; file <= 15; ++file) ends.push_back(at(-80, file * 5 - 40));
    plk::call::map(g, c.region, c.kind);
    const std::vector<TraceEvent> ev = pen();
    for (int file = 2; file <= 15; ++file) {
      bool wanted = false;
      for (int f : c.files) wanted = wanted || f == file;
      EXPECT_EQ(reached(ev, ends[static_cast<std::size_t>(file - 2)], TraceEvent::kDraw), wanted) << "file " << file;
    }
    restart();
  }
}

TEST_F(MapOutlines, WindowsBeyondTheGlobeDrawCopies) {
  // A line east of 90 degrees appears only in the copy shifted by -360.
  write("map3.dat", region_line({{85, 10}, {89, 10}}) );
  write("map4.dat", region_line({{95, 20}, {99, 20}}));
  write("map5.dat", region_line({{10, -80}, {20, -80}}));
  open("CYLI", -270, 90, -90, 90);
  const auto east = at(89, 10), shifted = at(99 - 360, 20);
  plk::call::map(g, "ASIA", "COAS");
  plk::call::map(g, "AUST", "COAS");
  std::vector<TraceEvent> ev = pen();
  EXPECT_TRUE(reached(ev, east, TraceEvent::kDraw));
  EXPECT_TRUE(reached(ev, shifted, TraceEvent::kDraw));

  // South of the pole the data come again, mirrored: latitude -180 - lat.
  restart();
  open("CYLI", -180, 180, -120, 60);
  const auto plain = at(20, -80), mirrored = at(20, -100);
  plk::call::map(g, "EURO", "COAS");
  ev = pen();
  EXPECT_TRUE(reached(ev, plain, TraceEvent::kDraw));
  EXPECT_TRUE(reached(ev, mirrored, TraceEvent::kDraw));
}

TEST_F(MapOutlines, WorldReadsTheShorelineLevelsAndBreaksAtTheDateLine) {
  // Level 1 at latitude 10, level 2 (a lake) at 20; the land ring crosses the date line.
  const std::string land = shore(1, {{170, 10}, {179, 10}, {185, 10}, {190, 10}});
  const std::string lake = shore(2, {{0, 20}, {10, 20}});
  write("gshhs_h.b", land + lake);
  write("wdb_rivers_h.b", shore(1, {{-50, -20}, {-40, -20}}));
  struct Case {
    const char* level;
    bool land, lake, river;
  };
  const std::vector<Case> cases = {
      {"ALL", true, true, false}, {"LAND", true, false, false}, {"LAKE", false, true, false},
      {"RIVE", false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    open("CYLI", -180, 180, -90, 90);
    plk::call::mapbas(g, "GSHH");
    plk::call::maplev(g, c.level);
    const auto land_end = at(179, 10), wrapped = at(-170, 10), lake_end = at(10, 20), river_end = at(-40, -20);
    const auto wrapped_start = at(-175, 10);
    plk::call::world(g);
    const std::vector<TraceEvent> ev = pen();
    EXPECT_EQ(reached(ev, land_end, TraceEvent::kDraw), c.land);
    EXPECT_EQ(reached(ev, wrapped, TraceEvent::kDraw), c.land);
    // The jump of 355 degrees starts a new path instead of a line across the map.
    EXPECT_EQ(reached(ev, wrapped_start, TraceEvent::kMove), c.land);
    EXPECT_EQ(reached(ev, lake_end, TraceEvent::kDraw), c.lake);
    EXPECT_EQ(reached(ev, river_end, TraceEvent::kDraw), c.river);
    restart();
  }
}

TEST_F(MapOutlines, UserMapFilesInBothLayouts) {
  write("coast.txt", "10 10\n20 10\n#\n30 40\n40 40\n");
  write("coast.b", shore(1, {{-60, -30}, {-50, -30}}));
  open("CYLI", -180, 180, -90, 90);
  plk::call::mapbas(g, "MAPF");
  plk::call::world(g);  // no mapfil yet: message 118, nothing drawn
  plk::call::mapfil(g, (dir_ + "/coast.txt").c_str(), "MAPG");
  const auto a = at(20, 10), b_start = at(30, 40), b = at(40, 40);
  plk::call::world(g);
  plk::call::mapfil(g, (dir_ + "/coast.b").c_str(), "GSHH");
  const auto c = at(-50, -30);
  plk::call::world(g);
  const std::vector<TraceEvent> ev = pen();
  EXPECT_TRUE(reached(ev, a, TraceEvent::kDraw));
  EXPECT_TRUE(reached(ev, b_start, TraceEvent::kMove));  // "#" ends a line
  EXPECT_TRUE(reached(ev, b, TraceEvent::kDraw));
  EXPECT_TRUE(reached(ev, c, TraceEvent::kDraw));
  EXPECT_NE(printed_.find("Warning 118: No call to MAPFIL before in world!"), std::string::npos);
}

// Broken files: what can be read is drawn, the rest gives a message; nothing crashes.
TEST_F(MapOutlines, MissingShortAndCorruptFiles) {
  std::string cut = shore(1, {{0, 0}, {10, 0}, {20, 0}});
  cut.resize(cut.size() - 5);  // the last point is cut
  write("gshhs_h.b", cut);
  write("map3.dat", le32({lo(1), la(1), -3000, lo(2)}) + "\x07");  // cut inside a value
  write("map0.dat", std::string(37, '\xff'));                       // all codes
  open("CYLI", -180, 180, -90, 90);
  const auto drawn = at(10, 0);
  plk::call::mapbas(g, "GSHH");
  plk::call::world(g);
  plk::call::map(g, "ASIA", "COAS");
  plk::call::map(g, "AUST", "COAS");  // map4.dat is missing
  plk::call::mapopt(g, "BORD", "WORLD");
  plk::call::world(g);
  const std::vector<TraceEvent> ev = pen();
  EXPECT_TRUE(reached(ev, drawn, TraceEvent::kDraw));
  EXPECT_NE(printed_.find("Warning 119: Read error in world!"), std::string::npos);
  EXPECT_NE(printed_.find("Open error in " + dir_ + "/map4.dat!"), std::string::npos);
  EXPECT_EQ(g->iflgco, 0);
}

TEST_F(MapOutlines, FolderAndNameTooLongAreRefusedNotCut) {
  // A folder that fits its field leaves no room for a file name: the open is refused with the
  // whole path, never a cut one that might name another file.
  const std::string folder = "/tmp/" + std::string(248, 'f');
  plk::call::mapdir(g, folder.c_str());
  open("CYLI", -180, 180, -90, 90);
  plk::call::map(g, "ASIA", "COAS");
  (void)pen();
  EXPECT_NE(printed_.find("Open error in " + folder + "/map3.dat!"), std::string::npos);
}

}  // namespace
