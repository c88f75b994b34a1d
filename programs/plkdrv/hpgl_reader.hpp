// The HPGL file replayed: commands up to ";" of which PU, PD and SP are drawn, coordinates in
// plotter units of 0.025 mm.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "common/line_reader.hpp"
#include "common/utl_options.hpp"

namespace drv {

struct HpglExtent {
  float xmax = 0, ymax = 0;
};
inline HpglExtent g_hpgl_extent;

// A number of more digits than any plotter writes stays at this bound instead of overflowing.
constexpr std::uint32_t kHpglNumberCap = 1000000000u;
// Unknown commands are named up to this many times; the rest are counted and summed up at the
// end. Pass 2 reads the same file again and says nothing of them.
constexpr int kHpglUnknownShown = 10;

template <class Canvas>
int ProcessHPGLFile(utl::UtlOptions* opt, plk::ByteReader bytes, int pass, Canvas& canvas) {
  utl::LineReader lines(bytes);
  if (pass == 1) g_hpgl_extent = HpglExtent{};
  const float ymax = g_hpgl_extent.ymax;
  const bool exchange = opt->device == utl::kDevCgm || opt->device == utl::kDevWmf;
  char line[81];
  char command[21];
  int clen = 0;
  long unknown = 0;
  auto run = [&]() {
    command[clen] = '\0';
    std::uint32_t xy[2] = {0, 0};
    int which = 0;
    for (int i = 2; i < clen; ++i) {
      const char c = command[i];
      if (c == ',' && which == 0) which = 1;
      else if (c >= '0' && c <= '9') {
        const std::uint32_t v = xy[which] * 10 + static_cast<std::uint32_t>(c - '0');
        xy[which] = xy[which] >= kHpglNumberCap / 10 ? kHpglNumberCap : v;
      }
    }
    const float x = static_cast<float>(xy[0]) / 4, y = static_cast<float>(xy[1]) / 4;
    const bool pu = clen >= 2 && command[0] == 'P' && command[1] == 'U';
    const bool pd = clen >= 2 && command[0] == 'P' && command[1] == 'D';
    if (pu || pd) {
      if (pass == 1) {
        if (x > g_hpgl_extent.xmax) g_hpgl_extent.xmax = x;
        if (y > g_hpgl_extent.ymax) g_hpgl_extent.ymax = y;
      } else if (pu) {
        canvas.move(x, ymax - y);
      } else {
        canvas.draw(x, ymax - y);
      }
    } else if (clen >= 2 && command[0] == 'S' && command[1] == 'P') {
      int pen = xy[0] > 100000u ? 100000 : static_cast<int>(xy[0]);
      if (exchange && (pen == 0 || pen == 255)) pen = 255 - pen;
      if (pass == 2) canvas.colour(pen);
    } else if (pass == 1 && ++unknown <= kHpglUnknownShown) {
      char message[utl::kMessageLen + 1] = "<<<< Unknown command ";
      const char two[3] = {clen > 0 ? command[0] : ' ', clen > 1 ? command[1] : ' ', '\0'};
      utl::StringAppend(message, two, utl::kMessageLen);
      utl::StringAppend(message, " in HPGL file!", utl::kMessageLen);
      utl::PrintMessage(message, "plkdrv");
    }
    clen = 0;
  };
  while (lines.next(line, 80)) {
    for (const char* p = line; *p; ++p) {
      if (*p == ' ' || *p == '\n' || *p == '\r') continue;
      if (*p == ';') run();
      else if (clen < 20) command[clen++] = *p;
    }
  }
  if (unknown > kHpglUnknownShown) {
    char message[utl::kMessageLen + 1];
    std::snprintf(message, sizeof message, "<<<< %ld unknown commands in HPGL file (%d named)!",
                  unknown, kHpglUnknownShown);
    utl::PrintMessage(message, "plkdrv");
  }
  if (pass == 1) {
    opt->pagew = static_cast<int>(g_hpgl_extent.xmax + 1.5f);
    opt->pageh = static_cast<int>(g_hpgl_extent.ymax + 1.5f);
  }
  return 0;
}

}  // namespace drv
