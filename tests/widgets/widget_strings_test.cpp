// The widget layer's texts without a display: the four codings both ways, the verify classes,
// the decimals of a number and the byte copy into a caller's buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/capture.hpp"
#include "widgets/widget_layer.hpp"

namespace {

using Units = std::vector<std::uint16_t>;

// Decodes with qqGetUnicode and copies the units up to the terminating zero. The array belongs to
// the caller and is released with free. A null result gives an empty vector, the same as an empty
// text, so the malformed strings below are checked on the pointer itself.
Units units_of(plk::WidgetLayer* w, const char* text, int coding) {
  std::uint16_t* u = plk::qqGetUnicode(w, text, coding);
  Units out;
  for (int i = 0; u && u[i]; ++i) out.push_back(u[i]);
  std::free(u);
  return out;
}

std::string text_of(plk::WidgetLayer* w, Units u, int coding) {
  u.push_back(0);
  char* s = plk::qqGetString(w, u.data(), coding);
  std::string out = s ? s : "<none>";
  std::free(s);
  return out;
}

TEST(WidgetTexts, CodingsBothWays) {
  plk::WidgetLayer w{};
  // This name comes back in parentheses in the message for malformed UTF-8 checked below.
  std::strcpy(w.routineName, "wgtxt");
  struct Case {
    int coding;
    const char* in;
    Units units;
    const char* back;  // the text the units give back
  } cases[] = {
      {plk::kAnsi, "A\xe9", {0x41, 0xE9}, "A\xe9"},
      {plk::kRussian, "\xc0z", {0x0410, 'z'}, "\xc0z"},
      {plk::kRussian, "\x98\x88", {0x0098, 0x20AC}, "\x98\x88"},
      {plk::kGreek, "\xd3\xd2\xa4\xaa", {0x03A3, 0x20, 0x20AC, 0x037A}, "\xd3 \xa4\xaa"},
      {plk::kGreek, "\x9f", {0x9F}, "\x9f"},
      {plk::kUtf8, "A\xc3\xa9", {0x41, 0xE9}, "A\xc3\xa9"},
      {plk::kUtf8, "\xe2\x82\xac", {0x20AC}, "\xe2\x82\xac"},
      {plk::kUtf8, "\xf0\x9f\x98\x80", {0xF600}, "\xef\x98\x80"},  // the low 16 bits of U+1F600
  };
  // The way back is not always the input: Greek byte D2 decodes to a blank and stays one, and
  // U+1F600 keeps only F600, which encodes as the three bytes EF 98 80.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(units_of(&w, c.in, c.coding), c.units);
    EXPECT_EQ(text_of(&w, c.units, c.coding), c.back);
  }
  // Characters a coding has no byte for come back as blanks.
  EXPECT_EQ(text_of(&w, {0xE9}, plk::kRussian), " ");
  EXPECT_EQ(text_of(&w, {0x0410}, plk::kAnsi), " ");
  EXPECT_EQ(text_of(&w, {0x0410}, plk::kGreek), " ");
  // Malformed UTF-8 is refused with its line.
  for (const char* bad : {"\xa9", "\xc3", "\xe2\x82", "\xf8\x80\x80\x80", "a\xc3z"}) {
    // A new capture for each string, so that the text compared holds the message of that one call.
    plk::test::CaptureStdout out;
    EXPECT_EQ(plk::qqGetUnicode(&w, bad, plk::kUtf8), nullptr);
    EXPECT_EQ(out.text(), ">>>> Syntax error in UTF string! (wgtxt)\n");
  }
}

TEST(WidgetTexts, VerifyClasses) {
  struct Case {
    int mode;
    const char* text;
    // 0 when the text fits the class, 1 when it does not; an empty text passes in class 1.
    int refused;
  } cases[] = {
      {0, "anything 1.5", 0}, {1, "+12", 0}, {1, "-3", 0}, {1, "1.5", 1}, {2, "-1.5", 0}, {2, "1e5", 1},
      {3, "1.5D3", 0}, {4, "1.5e-3", 0}, {4, "1.5d3", 1}, {5, "0123", 0}, {5, "-1", 1}, {6, "Ab c", 0},
      {6, "a1", 1}, {7, "a1 B", 0}, {7, "a_1", 1}, {8, "a.b-c@d9", 0}, {8, "a b", 1}, {9, "12:30", 0},
      {9, "12.30", 1}, {10, "1.2/3", 0}, {11, "0 12-3/4", 0}, {11, "+49", 1}, {12, "0x1F", 0}, {12, "ff", 0},
      {12, "G1", 1}, {13, "0o17", 0}, {13, "8", 1}, {1, "", 0},
  };
  plk::WidgetLayer w{};
  for (const Case& c : cases) {
    std::uint16_t* u = plk::qqGetUnicode(&w, c.text, plk::kAnsi);
    EXPECT_EQ(plk::qqVerifyText(u, c.mode), c.refused) << c.mode << " " << c.text;
    std::free(u);
  }
  // U+0661 is the Arabic-Indic digit one, which a digit test covering all of Unicode would accept.
  const std::uint16_t cyrillic[] = {'1', 0x0661, 0};  // no digit outside ASCII
  EXPECT_EQ(plk::qqVerifyText(cyrillic, 5), 1);
}

// Whole numbers give -1, not 0, and the sign does not count. The fractions are sums of powers of
// two, so a double holds them exactly: 0.0625 is 1/16 and has 4 decimals.
TEST(WidgetTexts, DecimalsOfANumber) {
  struct Case {
    double value;
    int digits;
  } cases[] = {{0.0, -1}, {0.5, 1}, {2.5, 1}, {0.125, 3}, {100.0, -1}, {3.0, -1}, {-0.25, 2}, {0.0625, 4}};
  for (const Case& c : cases) EXPECT_EQ(plk::qqGetDigits(c.value), c.digits) << c.value;
}

// A caller's buffer of n + 1 bytes gets at most n bytes and never half a UTF-8 character.
TEST(WidgetTexts, ByteCopyKeepsCharactersWhole) {
  struct Case {
    std::string text;
    int n;
    bool utf8;
    std::string copied;
  } cases[] = {
      {"abc", 2, false, "ab"},
      {"ab\xc3\xa9", 3, true, "ab"},
      {"ab\xc3\xa9", 4, true, "ab\xc3\xa9"},
      {"a\xe2\x82\xac", 3, true, "a"},
      {"\xf0\x9f\x98\x80x", 4, true, "\xf0\x9f\x98\x80"},
      {"ab\xc3\xa9", 3, false, "ab\xc3"},
      {std::string(300, 'q'), 256, true, std::string(256, 'q')},
  };
  for (const Case& c : cases) {
    // Eight bytes more than n, all 'Z': text and terminator may use the first n + 1, and the loop
    // below finds a write into the other seven. With n = 3, "ab" and a two-byte character would
    // end on the lone lead byte C3, so UTF-8 mode stops at "ab" while byte mode keeps C3.
    std::vector<char> out(static_cast<std::size_t>(c.n) + 8, 'Z');
    plk::copy_text_bytes(out.data(), c.text.c_str(), c.n, c.utf8);
    EXPECT_EQ(std::string(out.data()), c.copied);
    for (std::size_t i = static_cast<std::size_t>(c.n) + 1; i < out.size(); ++i) EXPECT_EQ(out[i], 'Z');
  }
  std::uint16_t dst[258];
  std::vector<std::uint16_t> src(300, 'x');
  src.push_back(0);
  // The count returned leaves out the terminator: 300 units are cut to 256 and the zero goes to
  // index 256, so the target needs 257 units. A null source gives an empty text.
  EXPECT_EQ(plk::qqCopyUnicode(dst, src.data(), 256), 256);
  EXPECT_EQ(dst[256], 0);
  EXPECT_EQ(plk::qqCopyUnicode(dst, nullptr, 256), 0);
  EXPECT_EQ(dst[0], 0);
  const std::uint16_t ab[] = {'a', 'b', 0}, abc[] = {'a', 'b', 'c', 0};
  // The result tells only different from equal here: a text that is a prefix of the other gives 1,
  // where strcmp would give a negative value.
  EXPECT_EQ(plk::qqCompareUnicode(ab, abc), 1);
  EXPECT_EQ(plk::qqCompareUnicode(ab, ab), 0);
}

}  // namespace
