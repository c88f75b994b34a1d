// The font positions of the library's character codes for the window fonts and the bitmap fonts:
// codes 127..190 (umlauts, accented letters, Spanish marks and a few more) are ISO-8859-1
// positions, codes 191..264 (the Central European letters and two signs) Unicode code points.
#pragma once

namespace plk {

// The font position of a library code: unchanged below 127 or when a coding is set (not 0);
// otherwise codes 127..190 by their ISO-8859-1 position and, in mode 2 (the bitmap fonts),
// codes 191..264 by their Unicode code point; in mode 1 code 264 gives 169; any other code 32.
int qqGetCodingISO(int code, int coding, int mode);

}  // namespace plk
