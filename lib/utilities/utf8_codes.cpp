// UTF-8 texts to character codes and back: utfint, intutf.
#include "core/messages.hpp"
#include "generated/bodies/text_utilities.hpp"

namespace plk {

// Turns each UTF-8 sequence into one code. Trailing blanks are stored in codes but left out of the
// result, so a text of blanks alone gives 0. The bytes C3 A9 20 yield 233 and 32, and the call
// returns 1. After an error, the codes decoded up to that point stay in the array.
int utfint(G_PLAKOR* g, const char* s, int* codes, int n) {
  if (!s) {
    warnin(g, 2);
    return -1;
  }
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  int count = 0, last = 0;  // codes, and codes up to the last one that is not a blank
  while (*p) {
    const unsigned c = *p;
    int more;
    unsigned code;
    if (c < 128) {
      more = 0, code = c;
    } else if (c >= 192 && c <= 223) {
      more = 1, code = c & 0x1F;
    } else if (c >= 224 && c <= 239) {
      more = 2, code = c & 0x0F;
    } else if (c >= 240 && c <= 247) {
      more = 3, code = c & 0x07;
    } else {  // a stray continuation byte or a lead byte above 247
      qqerror(g, 174, "Syntax error in UTF string");
      return -1;
    }
    ++p;
    for (int i = 0; i < more; ++i, ++p) {
      // The terminating zero is below 128, so a sequence cut short stops here and p does not run
      // past the text.
      if (*p < 128 || *p > 191) {  // also the end of the text
        qqerror(g, 174, "Syntax error in UTF string");
        return -1;
      }
      code = (code << 6) | (*p & 0x3F);
    }
    // Trailing blanks need room too: "ab " with n = 2 gives -2, although the result would have
    // been 2.
    if (count >= n || !codes) {
      qqerror(g, 174, "Not enough space in array");
      return -2;
    }
    codes[count++] = static_cast<int>(code);
    if (code != 32) last = count;
  }
  return last;
}

// Returns the byte count without the terminating zero, while nmax includes it. With n of zero or
// less, s becomes empty and the result is 0.
int intutf(G_PLAKOR* g, const int* codes, int n, char* s, int nmax) {
  if (n > 0 && !codes) {
    warnin(g, 2);
    return -1;
  }
  if (!s || nmax < 1) {
    qqerror(g, 174, "Not enough space in string");
    return -1;
  }
  int w = 0;
  for (int i = 0; i < n; ++i) {
    const int c = codes[i];
    // 2097151 is 2^21 - 1, the most that the 3 + 6 + 6 + 6 payload bits of four bytes can hold.
    if (c < 0 || c > 2097151) {
      qqerror(g, 174, "Number too big for UTF8 conversion");
      s[0] = '\0';
      return -1;
    }
    const unsigned u = static_cast<unsigned>(c);
    unsigned char b[4];
    int k;
    if (u < 128) {
      b[0] = static_cast<unsigned char>(u), k = 1;
    } else if (u < 2048) {
      b[0] = static_cast<unsigned char>(0xC0 | (u >> 6)), b[1] = static_cast<unsigned char>(0x80 | (u & 0x3F)), k = 2;
    } else if (u < 65536) {
      b[0] = static_cast<unsigned char>(0xE0 | (u >> 12)), b[1] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
      b[2] = static_cast<unsigned char>(0x80 | (u & 0x3F)), k = 3;
    } else {
      b[0] = static_cast<unsigned char>(0xF0 | (u >> 18)), b[1] = static_cast<unsigned char>(0x80 | ((u >> 12) & 0x3F));
      b[2] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F)), b[3] = static_cast<unsigned char>(0x80 | (u & 0x3F));
      k = 4;
    }
    // Testing before any byte of the character is copied keeps room for the final zero.
    if (w + k + 1 > nmax) {  // the bytes and the terminating zero byte
      qqerror(g, 174, "Not enough space in string");
      s[0] = '\0';
      return -1;
    }
    for (int j = 0; j < k; ++j) s[w++] = static_cast<char>(b[j]);
  }
  s[w] = '\0';
  return w;
}

}  // namespace plk
