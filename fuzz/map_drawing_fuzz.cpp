// The map drawing routines on arbitrary file contents: the bytes become the shoreline file, the
// continent file and a country file of a map folder of the target's own, and a world map is
// drawn from them (outlines, the land and sea unions, the shoreline polygons split at the date
// line and closed along the pole) into a metafile that goes to /dev/null.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "plakor_d.h"

namespace {

const char* const kFiles[] = {"gshhs_l.b", "map1.dat", "countries_africa.dat"};

std::string& folder_name() {
  static std::string dir;
  return dir;
}

// The folder and its files go when the run ends.
void remove_folder() {
  for (const char* f : kFiles) std::remove((folder_name() + "/" + f).c_str());
  rmdir(folder_name().c_str());
}

std::string folder() {
  if (folder_name().empty()) {
    char tmpl[] = "/tmp/plk-map-fuzz-XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    folder_name() = tmpl;
    std::atexit(remove_folder);
  }
  return folder_name();
}

void put(const std::string& name, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen((folder() + "/" + name).c_str(), "wb");
  if (!f) return;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const char* f : kFiles) put(f, data, size);
  unit(nullptr);  // no messages
  metafl("GKSP");
  setfil("/dev/null");
  plkini();
  mapdir(folder().c_str());
  axslen(300, 150);  // a small map: the fills have few scan lines, so many inputs run
  const bool elliptic = size > 0 && data[0] % 2 == 1;
  projct(elliptic ? "HAMM" : "CYLI");
  grafmp(-180, 180, -180, 90, -90, 90, -90, 30);
  shdpat(16);
  shdmap("LSEA");
  shdmap("GSHL");
  shdmap("SEA");
  shdmap("ALL");
  const int regions[1] = {0}, patterns[1] = {16}, colours[1] = {-1};
  shdafr(regions, patterns, colours, 1);
  mapbas("GSHL");
  world();
  endgrf();
  plkfin();
  return 0;
}
