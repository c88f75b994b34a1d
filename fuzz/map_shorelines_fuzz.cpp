// The shoreline layout on arbitrary bytes: headers of every version and their points, with
// counts from the file that may claim far more than it holds.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "maps/map_files.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::FILE* fp = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  if (!fp) return 0;
  plk::MapStream in(fp);
  plk::ShoreHeader h;
  double sum = 0;
  while (plk::read_shore_header(in, &h)) {
    if (h.n < 1) continue;
    if (h.level() > 2 && !in.skip(static_cast<std::uint64_t>(h.n) * 8)) break;
    if (h.level() > 2) continue;
    bool cut = false;
    for (std::int64_t i = 0; i < h.n && !cut; ++i) {
      plk::real lon, lat;
      cut = !plk::read_shore_point(in, &lon, &lat);
      if (!cut) sum += lon - lat;
    }
    if (cut) break;
  }
  std::fclose(fp);
  return sum == 12345.678 ? 1 : 0;
}
