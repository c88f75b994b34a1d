// The readers of the little-endian map files on arbitrary bytes: the same file read as a region
// file, as the border file and as a polygon file with a small polygon buffer.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "maps/map_files.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::FILE* fp = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  if (!fp) return 0;
  double sum = 0;
  {
    plk::MapStream in(fp);
    bool draw = false;
    plk::read_region_file(in, &draw, [&](plk::real x, plk::real y, bool d) { sum += x + y + d; });
  }
  {
    plk::MapStream in(fp);
    plk::read_border_file(in, [&](plk::real x, plk::real y, bool first) { sum += x - y + first; });
  }
  {
    plk::MapStream in(fp);
    plk::real x[16], y[16];
    plk::MapPolygon p;
    p.x = x, p.y = y, p.capacity = 16;
    plk::read_polygon_file(in, &p, [&](const plk::MapPolygon& q) {
      for (int i = 0; i < q.n; ++i) sum += q.x[i] * q.y[i];
      return q.id != 99;
    });
  }
  std::fclose(fp);
  return sum == 12345.678 ? 1 : 0;
}
