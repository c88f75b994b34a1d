// Number lengths and texts, the number-mode rewrite gnustr, UTF-8 decoding and encoding, byte
// order, bit fields and the textures.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "generated/bodies.hpp"
#include "support/capture.hpp"
#include "support/record.hpp"
#include "utilities/number_strings.hpp"

namespace {

using plk::real;

TEST(TextUtilities, IntegerLengthsAndTexts) {
  const struct {
    int n, len;
    const char* text;
  } cases[] = {{0, 1, "0"},          {7, 1, "7"},          {-5, 2, "-5"},
               {99999999, 8, "99999999"}, {100000000, 9, "100000000"}, {999999999, 9, "999999999"},
               {1000000000, 10, "1000000000"}, {2147483647, 10, "2147483647"}, {INT_MIN, 11, "-2147483648"}};
  for (const auto& c : cases) {
    EXPECT_EQ(plk::intlen(c.n), c.len) << c.n;
    char s[16];
    EXPECT_EQ(plk::intcha(c.n, s), c.len) << c.n;
    EXPECT_STREQ(s, c.text);
  }
}

TEST(TextUtilities, RealLengthsAgreeWithTheirTexts) {
  const struct {
    real x;
    int ndig, len;
    const char* text;
  } cases[] = {
      {9.96f, 1, 4, "10.0"}, {123.4f, -1, 3, "123"}, {0.5f, 0, 2, "1."}, {-2.5f, 0, 3, "-3."},
      {3.14159f, 3, 5, "3.142"}, {-999.5f, -1, 5, "-1000"}, {0, 2, 4, "0.00"}, {12345.678f, 2, 8, "12345.68"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " / " + std::to_string(c.ndig));
    EXPECT_EQ(plk::flen(c.x, c.ndig), c.len);
    char s[82];
    EXPECT_EQ(plk::fcha(c.x, c.ndig, s), c.len);
    EXPECT_STREQ(s, c.text);
  }
  // A negative value that rounds to zero: its length counts the sign, its text has none.
  char s[82];
  EXPECT_EQ(plk::flen(-0.04f, 1), 4);
  EXPECT_EQ(plk::fcha(-0.04f, 1, s), 3);
  EXPECT_STREQ(s, "0.0");
  // No decimals beyond reason overflow the count.
  EXPECT_GT(plk::flen(1, INT_MAX), 0);
}

TEST(TextUtilities, NumberModeRewrite) {
  struct Case {
    const char *in, *fmt, *out;
    int nmax;
  };
  const std::string long_in = "1234567890123456789012345678901234567890.5";  // 40 digits
  const std::string long_out =
      "1,234,567,890,123,456,789,012,345,678,901,234,567,890.5";  // 53 characters: longer than 40
  const Case cases[] = {
      {"1234567.125", ",.0", "1.234.567,125", 50},
      {"-123456", ".,0", "-123,456", 50},  // the sign stays in front of the groups
      {"0.1234567", ". 0", "0.123 456 7", 50},
      {"12.5", ".0+", "+12.5", 50},
      {"-0.5", ",00", "-0,5", 50},
      {long_in.c_str(), ".,0", long_out.c_str(), 80},
      {"1234567", ".,#", "#1,234,567", 80},
      {"1234", ".,0", "1,23", 4},  // cut at nmax characters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::vector<char> s(c.nmax + 1 + 16, '\x7f');
    std::strncpy(s.data(), c.in, c.nmax);
    s[c.nmax] = 0;
    plk::gnustr(s.data(), c.nmax, static_cast<int>(std::strlen(s.data())), c.fmt);
    EXPECT_STREQ(s.data(), c.out);
    for (std::size_t i = c.nmax + 1; i < s.size(); ++i) EXPECT_EQ(s[i], '\x7f') << "written past nmax at " << i;
  }
  char d[8];
  EXPECT_EQ(plk::qqcopy(d, "abcdef", 3), 3);
  EXPECT_STREQ(d, "abc");
  EXPECT_EQ(plk::qqcopy(d, "ab", 5), 2);
  EXPECT_STREQ(d, "ab");
}

TEST(TextUtilities, Utf8DecodingAndEncoding) {
  plk::test::OwnRecord own;
  std::snprintf(own.g->crout, sizeof own.g->crout, "utfint");
  struct Case {
    const char* bytes;
    int result;
    std::vector<int> codes;
    const char* printed;
  };
  const Case cases[] = {
      {"\xC3\xA4", 1, {228}, ""},
      {"A\xE2\x82\xAC" "B", 3, {65, 8364, 66}, ""},
      {"\xF0\x9F\x98\x80", 1, {0x1F600}, ""},
      {"ab  ", 2, {97, 98, 32, 32}, ""},  // trailing blanks are not counted
      {"\x80", -1, {}, " <<<< Warning 174: Syntax error in UTF string in utfint!\n"},
      {"\xC3", -1, {}, " <<<< Warning 174: Syntax error in UTF string in utfint!\n"},      // early end
      {"\xC3" "A", -1, {}, " <<<< Warning 174: Syntax error in UTF string in utfint!\n"},  // no continuation
      {"\xF8\x80\x80\x80", -1, {}, " <<<< Warning 174: Syntax error in UTF string in utfint!\n"},
      {"abcde", -2, {}, " <<<< Warning 174: Not enough space in array in utfint!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    int codes[4] = {-7, -7, -7, -7};
    plk::test::CaptureStdout out;
    EXPECT_EQ(plk::utfint(own.g, c.bytes, codes, 4), c.result);
    EXPECT_EQ(out.text(), c.printed);
    for (std::size_t i = 0; i < c.codes.size(); ++i) EXPECT_EQ(codes[i], c.codes[i]);
  }
  // Back again: every length of sequence, and the limits.
  std::snprintf(own.g->crout, sizeof own.g->crout, "intutf");
  const int codes[] = {65, 228, 8364, 0x1F600, 2097151};
  char s[16];
  EXPECT_EQ(plk::intutf(own.g, codes, 4, s, 16), 1 + 2 + 3 + 4);
  EXPECT_STREQ(s, "A\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80");
  int back[8];
  EXPECT_EQ(plk::utfint(own.g, s, back, 8), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(back[i], codes[i]);
  EXPECT_EQ(plk::intutf(own.g, codes + 4, 1, s, 16), 4);
  struct Bad {
    int code, nmax;
    const char* printed;
  };
  const Bad bad[] = {{2097152, 16, " <<<< Warning 174: Number too big for UTF8 conversion in intutf!\n"},
                     {-1, 16, " <<<< Warning 174: Number too big for UTF8 conversion in intutf!\n"},
                     {228, 2, " <<<< Warning 174: Not enough space in string in intutf!\n"},  // 2 bytes and the zero
                     {65, 0, " <<<< Warning 174: Not enough space in string in intutf!\n"}};
  for (const Bad& b : bad) {
    plk::test::CaptureStdout out;
    char t[4] = "xyz";
    EXPECT_EQ(plk::intutf(own.g, &b.code, 1, t, b.nmax), -1);
    EXPECT_EQ(out.text(), b.printed);
  }
  EXPECT_EQ(plk::intutf(own.g, codes + 1, 1, s, 3), 2);
}

TEST(TextUtilities, ByteOrder) {
  short a[] = {0x1234, static_cast<short>(0xFF00), 0x0001};
  plk::swapi2(a, 3);
  EXPECT_EQ(a[0], 0x3412);
  EXPECT_EQ(a[1], 0x00FF);
  EXPECT_EQ(a[2], 0x0100);
  int b[] = {0x12345678, static_cast<int>(0x800000FFu)};
  plk::swapi4(b, 2);
  EXPECT_EQ(b[0], 0x78563412);
  EXPECT_EQ(b[1], static_cast<int>(0xFF000080u));
  plk::swapi4(b, 0);
  plk::swapi4(b, -3);
  EXPECT_EQ(b[0], 0x78563412);
}

TEST(TextUtilities, BitFields) {
  struct Case {
    int wide;  // 16 or 32
    int nbits, src, ipos, dst, jpos, result;
  };
  const Case cases[] = {
      {16, 4, 0x00F0, 8, 0, 0, -4096},        // 0xF000 read as a signed 16-bit value
      {16, 4, 0x00F0, 8, 0, 4, 0x0F00},
      {16, 4, 0x00F0, 8, 0x0001, 12, 0x000F},  // OR-ed into the target, which is not cleared
      {16, 16, 0x1234, 0, 0, 0, 0x1234},
      {16, 20, 0x1234, 0, 0, 0, 0x1234},       // more bits than there are: all of them
      {16, 4, 0x1234, 16, 0x55, 0, 0x55},      // shifts of 16 and more move every bit out
      {16, 4, 0x1234, 0, 0, 16, 0},
      {16, 4, 0x1234, 40, 0, 0, 0},
      {16, 4, 0x1234, -4, 0, 0, 0x0000},       // a field before the first bit reads zeros
      {16, 8, 0x1234, -4, 0, 0, 0x0100},       // ...and the first bits after them
      {16, 4, 0xF000, 0, 0, -4, 0},            // a target before the first bit drops the bits
      {16, 0, 0x1234, 0, 7, 0, 7},
      {16, -3, 0x1234, 0, 7, 0, 7},
      {32, 8, 0x12345678, 8, 0, 0, 0x34000000},
      {32, 8, 0x12345678, 8, 0, 24, 0x34},
      {32, 32, -1, 0, 0, 0, -1},
      {32, 4, 0x12345678, 32, 0, 0, 0},
      {32, 4, 0x12345678, 0, 0, 32, 0},
      {32, 4, 0x12345678, INT_MIN, 0, INT_MAX, 0},
      {32, 4, 0x12345678, 0, 0x10, INT_MIN, 0x10},   // a target before the first bit
      {16, 4, 0x1234, INT_MAX, 0x20, INT_MIN, 0x20},
  };
  for (const Case& c : cases) {
    const int r = c.wide == 16 ? plk::bitsi2(c.nbits, c.src, c.ipos, c.dst, c.jpos)
                               : plk::bitsi4(c.nbits, c.src, c.ipos, c.dst, c.jpos);
    EXPECT_EQ(r, c.result) << c.wide << ": " << c.nbits << " bits of " << c.src << " from " << c.ipos << " to "
                           << c.jpos;
  }
}

TEST(TextUtilities, ReleasesBlocks) {
  plk::freeptr(std::malloc(64));  // the sanitizer build finds a leak or a bad free
  plk::freeptr(nullptr);
}

TEST(TextUtilities, TextureIsReproducible) {
  // A 100 x 100 texture: the minimal standard generator seeded with 1 (16807, 282475249,
  // 1622650073, 984943658, ...), each value a / (2^31 - 1) x 255 rounded; its 10000th state is
  // the generator's published check value 1043618065, which gives 124.
  std::vector<int> a(100 * 100, -1), b(100 * 100, -2);
  plk::txture(a.data(), 100, 100);
  plk::txture(b.data(), 100, 100);
  EXPECT_EQ(a, b);
  const std::vector<int> first = {0, 34, 193, 117, 136, 56, 12, 173, 173, 238, 98, 132, 212, 9, 14};
  EXPECT_EQ(std::vector<int>(a.begin(), a.begin() + 15), first);
  EXPECT_EQ(a.back(), 124);
  for (int v : a) {
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 255);
  }
  int untouched[2] = {-5, -5};
  plk::txture(untouched, 0, 2);
  plk::txture(untouched, 2, -1);
  EXPECT_EQ(untouched[0], -5);
}

}  // namespace
