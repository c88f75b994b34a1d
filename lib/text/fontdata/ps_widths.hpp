// The width records of the standard PostScript fonts (generated: ps_widths.cpp).
#pragma once

#include <cstdint>

namespace plk::fontdata {

// 25 records of 51 words: the widths of the character codes 32-133, two to a word, the even code
// in the high byte. A width w is w / 40 x the font size in points in plot units.
inline constexpr int kPsWidthRecords = 25;
inline constexpr int kPsWidthWords = 51;
extern const uint16_t ps_width_records[kPsWidthRecords][kPsWidthWords];

}  // namespace plk::fontdata
