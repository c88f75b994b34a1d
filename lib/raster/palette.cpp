// The palette of the window-layer record and the nearest-entry search.
#include "raster/palette.hpp"

#include <cstdlib>

namespace plk {

// The count follows ipalmd alone, so the search range changes with each palette_load, even one
// that passes no table.
int palette_entries(const WindowLayer* wl) { return wl->ipalmd == 0 ? 9 : wl->ipalmd == 7 ? 16 : 256; }

void palette_load(WindowLayer* wl, int id, const std::int32_t* table, int entries) {
  wl->ipalmd = static_cast<signed char>(id);
  // Without a table only the mode changes: the colours already in the palette stay and are
  // searched under the new entry count.
  if (!table) return;
  if (entries > 256) entries = 256;
  for (int i = 0; i < entries; ++i) {
    // The narrowing casts keep the low byte of each shift: 0xFF8000 gives 255, 128, 0.
    const auto e = static_cast<std::uint32_t>(table[i]);
    wl->palred[i] = static_cast<unsigned char>(e >> 16);
    wl->palgreen[i] = static_cast<unsigned char>(e >> 8);
    wl->palblue[i] = static_cast<unsigned char>(e);
  }
}

int qqGetIndex(const WindowLayer* wl, int r, int g, int b) {
  const int last = palette_entries(wl) - 1;
  auto is = [wl](int i, int v) { return wl->palred[i] == v && wl->palgreen[i] == v && wl->palblue[i] == v; };
  if (r == g && g == b && (r == 0 || r == 255)) {
    if (is(0, r)) return 0;
    if (is(last, r)) return last;
  }
  // For components 0..255 the largest distance is 3 * 255 = 765, so the first entry considered
  // replaces this start value.
  int best = 1000, index = 0;
  auto consider = [&](int i) {
    const int d = std::abs(wl->palred[i] - r) + std::abs(wl->palgreen[i] - g) + std::abs(wl->palblue[i] - b);
    if (d < best) {
      best = d;
      index = i;
    }
    return d == 0;
  };
  // With equal entries at 3 and 7, the upward scan returns 3 and the downward one 7.
  if (b > 0) {
    for (int i = 0; i <= last; ++i)
      if (consider(i)) return i;
  } else {
    for (int i = last; i >= 0; --i)
      if (consider(i)) return i;
  }
  return index;
}

void colour_rgb(const WindowLayer* wl, int colour, unsigned char rgb[3]) {
  if (is_explicit_colour(colour)) {
    rgb[0] = static_cast<unsigned char>(value_red(colour));
    rgb[1] = static_cast<unsigned char>(value_green(colour));
    rgb[2] = static_cast<unsigned char>(value_blue(colour));
    return;
  }
  // The reduction keeps k within the arrays: -1 becomes 255.
  const int k = colour_index(colour);
  rgb[0] = wl->palred[k];
  rgb[1] = wl->palgreen[k];
  rgb[2] = wl->palblue[k];
}

}  // namespace plk
