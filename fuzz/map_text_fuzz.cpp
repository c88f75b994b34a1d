// The user's text map files on arbitrary bytes: lines of any length, separators, comments and
// numbers in any form.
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
  plk::read_text_file(in, [&](plk::real lon, plk::real lat, bool first) { sum += lon * lat + first; });
  std::fclose(fp);
  return sum == 12345.678 ? 1 : 0;
}
