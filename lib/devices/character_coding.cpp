// The font positions of the library's character codes 127..264.
#include "devices/character_coding.hpp"

#include "devices/national_chars.hpp"

namespace plk {

namespace {

// Codes 187..190 (the national characters before them are the plot core's table).
constexpr int kLatinTail[4] = {208, 240, 222, 254};
// Codes 191..264.
constexpr int kUnicode[74] = {
    260, 321, 317, 346, 352, 350, 356, 377, 381, 379, 261, 322, 318, 347, 353, 351, 357, 378, 382,
    380, 340, 258, 313, 262, 268, 280, 282, 270, 323, 327, 336, 344, 366, 368, 354, 341, 259, 314,
    263, 269, 281, 283, 271, 324, 328, 337, 345, 367, 369, 355, 286, 304, 287, 305, 288, 289, 292,
    293, 294, 295, 308, 309, 364, 365, 264, 265, 266, 267, 284, 285, 348, 349, 164, 169};

}  // namespace

int qqGetCodingISO(int code, int coding, int mode) {
  if (code < 127 || coding != 0) return code;
  if (code < kNationalLast) return national_latin1(code);
  if (code <= 190) return kLatinTail[code - kNationalLast];
  if (mode == 1) return code == 264 ? 169 : 32;
  if (code <= 264) return kUnicode[code - 191];
  return 32;
}

}  // namespace plk
