// What the case programs of tools/check-identical.sh share: the library's C interface in the
// precision of the build, the fixed library clock, the scenes and page variants they loop over,
// and the start of one case's plot.
#pragma once
#include <cstring>
#include <ctime>
#include <string>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif

#ifdef PLK_DOUBLE
using real = double;
#else
using real = float;
#endif

namespace plk {
void clock_fix(const std::tm* when);  // internal, hidden only from the shared libraries
}  // namespace plk

namespace identity {

constexpr int rgb(int r, int g, int b) { return 0x01000000 + r + 256 * g + 65536 * b; }

struct Scene {
  const char* name;
  void (*draw)();
};

struct Variant {
  const char* name;
  void (*setup)();
};

// 05.03.2024 07:08:09 in every file header and protocol.
inline void fix_clock() {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 7;
  t.tm_min = 8;
  t.tm_sec = 9;
  plk::clock_fix(&t);
}

// Starts the plot of one case into the file: the device (PDFU is the PDF device with its streams
// uncompressed) on the landscape page changed by the variant, a raster device in an image of
// width x height pixels.
inline void start_case(const char* dev, const Variant& v, bool raster, int width, int height, const std::string& file) {
  filmod("DELETE");
  const bool plain_pdf = std::strcmp(dev, "PDFU") == 0;
  metafl(plain_pdf ? "PDF" : dev);
  if (plain_pdf) pdfmod("OFF", "COMP");
  setpag("DA4L");
  pagmod("LAND");
  scrmod("AUTO");
  v.setup();
  if (raster) winsiz(width, height);
  setfil(file.c_str());
  plkini();
}

}  // namespace identity
