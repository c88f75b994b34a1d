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
  double sum = 0;
  plk::read_shore_file(
      in, [](const plk::ShoreHeader& h) { return h.level() <= 2; },
      [&](std::int64_t, plk::real lon, plk::real lat) { sum += lon - lat; }, [](const plk::ShoreHeader&) {});
  std::fclose(fp);
  return sum == 12345.678 ? 1 : 0;
}
