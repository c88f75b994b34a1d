// The colour table file: its exact line format, SAVE and LOAD, hand-written and damaged files,
// and a comma-decimal locale that must not reach the file.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "colours/colour_tables.hpp"
#include "core/gate.hpp"
#include "devices/private_folder.hpp"
#include "support/capture.hpp"
#include "support/record.hpp"

namespace {

constexpr int kInert = 900;  // a number without a device: the device calls do nothing there

int rgb(int r, int g, int b) { return (r << 16) | (g << 8) | b; }

// A record at level 1 working in a private folder.
class ColourFile : public plk::test::PrivateFolder {
 protected:
  void SetUp() override {
    PrivateFolder::SetUp();
    g = plk::jqqlev(0, 3, "test");
    ASSERT_NE(g, nullptr);
    g->nlev = 1;
    g->ndev = kInert;
    g->ndepth = 24;
  }
  void TearDown() override {
    std::setlocale(LC_ALL, "C");
    PrivateFolder::TearDown();
  }
  void fill(int value) {
    for (int i = 0; i < 256; ++i) g->ivlt[i] = value;
  }

  G_PLAKOR* g = nullptr;
};

// An independent reader of the format "%10.6f%10.6f%10.6f\n": exactly 256 lines of 30 characters,
// each field blanks then d.dddddd; returns the 256 entries as 0-255 components (rounded), or an
// empty vector with the reason in *why.
std::vector<int> parse_strict(const std::string& text, std::string* why) {
  std::vector<int> entries;
  std::size_t at = 0;
  for (int line = 0; line < 256; ++line) {
    if (at + 31 > text.size() || text[at + 30] != '\n') {
      *why = "line " + std::to_string(line) + " is not 30 characters and a newline";
      return {};
    }
    int packed = 0;
    for (int f = 0; f < 3; ++f) {
      const std::string field = text.substr(at + 10 * f, 10);
      const std::size_t first = field.find_first_not_of(' ');
      const std::string num = first == std::string::npos ? "" : field.substr(first);
      bool ok = num.size() == 8 && (num[0] == '0' || num[0] == '1') && num[1] == '.';
      long micro = 0;
      for (std::size_t k = 2; ok && k < 8; ++k) {
        ok = num[k] >= '0' && num[k] <= '9';
        micro = micro * 10 + (num[k] - '0');
      }
      if (!ok) {
        *why = "line " + std::to_string(line) + " field " + std::to_string(f) + " is '" + field + "'";
        return {};
      }
      micro += (num[0] - '0') * 1000000L;
      packed = packed << 8 | static_cast<int>((micro * 255 + 500000) / 1000000);
    }
    entries.push_back(packed);
    at += 31;
  }
  if (at != text.size()) {
    *why = "more than 256 lines";
    return {};
  }
  return entries;
}

TEST_F(ColourFile, SaveWritesTheExactFormatAndLoadReadsItBack) {
  plk::load_colour_table(g, plk::kTabSpec);
  g->ivlt[7] = rgb(1, 128, 254);
  std::vector<int> saved(g->ivlt, g->ivlt + 256);
  vltfil("spec.vlt", "save");
  EXPECT_EQ(g->ivltfl, 1);
  EXPECT_STREQ(g->cvltfl, "spec.vlt");

  const std::string text = read_file("spec.vlt");
  std::string why;
  EXPECT_EQ(parse_strict(text, &why), saved) << why;
  // the values printf("%10.6f") gives for the single-precision fractions
  EXPECT_EQ(text.substr(0, 31), "  0.000000  0.000000  0.000000\n");
  EXPECT_EQ(text.substr(31, 31), "  1.000000  0.000000  1.000000\n");
  EXPECT_EQ(text.substr(7 * 31, 31), "  0.003922  0.501961  0.996078\n");

  fill(0x123456);
  vltfil("spec.vlt", "LOAD");
  for (int i = 0; i < 256; ++i) ASSERT_EQ(g->ivlt[i], saved[i]) << "entry " << i;
}

TEST_F(ColourFile, SaveOnAnExistingNameTakesTheNextVersion) {
  plk::load_colour_table(g, plk::kTabGrey);
  vltfil("grey.vlt", "SAVE");
  const std::string first = read_file("grey.vlt");
  plk::load_colour_table(g, plk::kTabRGrey);
  vltfil("grey.vlt", "SAVE");
  EXPECT_EQ(read_file("grey.vlt"), first);  // never overwritten
  EXPECT_STRNE(g->cvltfl, "grey.vlt");
  ASSERT_TRUE(exists(g->cvltfl)) << g->cvltfl;
  EXPECT_EQ(read_file(g->cvltfl).substr(0, 31), "  1.000000  1.000000  1.000000\n");
}

TEST_F(ColourFile, CommaLocaleDoesNotReachTheFile) {
  plk::load_colour_table(g, plk::kTabRain);
  vltfil("c.vlt", "SAVE");
  const std::string in_c = read_file("c.vlt");

  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "needs the de_DE.UTF-8 locale (Debian locales-all)";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 0.5);
  ASSERT_STREQ(probe, "0,5");  // the locale really writes commas
  vltfil("de.vlt", "SAVE");
  EXPECT_EQ(read_file("de.vlt"), in_c);
  fill(0);
  vltfil("de.vlt", "LOAD");
  std::setlocale(LC_ALL, "C");
  std::string why;
  EXPECT_EQ(std::vector<int>(g->ivlt, g->ivlt + 256), parse_strict(in_c, &why)) << why;
}

TEST_F(ColourFile, LoadTakesEachLineForItsOwnEntry) {
  const std::string long_line = "0 0 0.5" + std::string(100, ' ') + "9 9 9";  // cut after 81 characters
  write_file("hand.vlt",
             "0.0 1.0 0.0\n"          // 0: green
             "1,0\n"                  // 1: two numbers: unchanged
             "1.0,0.0,  1.0\n"        // 2: commas and blanks
             "2.0 0 0\n"              // 3: out of range: warning, unchanged
             "abc 0 0\n"              // 4: not a number: warning, unchanged
             "\n"                     // 5: empty: unchanged
             "0 0 1\r\n"              // 6: a line ending in CR LF
             + long_line + "\n"       // 7: the first 81 characters count
             "+1 1 1 extra\n"         // 8: more than three tokens, a plus sign
             "0.5 0.5\t0.5\n"         // 9: a tab between numbers
             "1e-1 0 0x1\n");         // 10: exponent fine, hexadecimal not a number
  fill(0x111111);
  plk::test::CaptureStdout out;
  vltfil("hand.vlt", "load");
  const std::string text = out.text();
  const int expect[] = {0x00FF00, 0x111111, 0xFF00FF, 0x111111, 0x111111, 0x111111,
                        0x0000FF, rgb(0, 0, 128), 0xFFFFFF, 0x808080, 0x111111, 0x111111};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(g->ivlt[i], expect[i]) << "entry " << i;
  for (int i = 12; i < 256; ++i) ASSERT_EQ(g->ivlt[i], 0x111111) << "missing line changed entry " << i;
  // lines 3, 4 and 10 warn, naming the routine in capitals
  std::size_t n = 0;
  for (std::size_t at = 0; (at = text.find("Warning 2: Incorrect parameter in VLTFIL!", at)) != std::string::npos; ++at) ++n;
  EXPECT_EQ(n, 3u) << text;
}

TEST_F(ColourFile, LoadReadsAtMost256Lines) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += i < 256 ? "0 0 1\n" : "1 0 0\n";
  write_file("many.vlt", text);
  fill(0);
  vltfil("many.vlt", "LOAD");
  for (int i = 0; i < 256; ++i) ASSERT_EQ(g->ivlt[i], 0x0000FF) << i;
}

TEST_F(ColourFile, FailuresWarnAndChangeNothing) {
  fill(0x222222);
  struct FailCase {
    const char* what;
    std::string name, option, message;
  };
  ASSERT_EQ(mkdir("adir", 0700), 0);
  static const char noise[] = "\x00\xff\x01,,\n\x7f \x00 1 2 3\n\xff\xfe\xfd";  // one line of three tokens
  write_file("noise.vlt", std::string(noise, sizeof noise - 1));
  const FailCase cases[] = {
      {"missing file", "none.vlt", "LOAD", "Warning 36: File error in VLTFIL!"},
      {"directory", "adir", "LOAD", "Warning 36: File error in VLTFIL!"},
      {"damaged file", "noise.vlt", "LOAD", "Warning 2: Incorrect parameter in VLTFIL!"},
      {"unknown option", "x.vlt", "KEEP", "Warning 2: Incorrect parameter in VLTFIL!   (KEEP)"},
      {"no such folder", "nodir/x.vlt", "SAVE", "Warning 36: File error in VLTFIL!"},
      {"empty name", "", "SAVE", "Warning 36: File error in VLTFIL!"},
      {"overlong name", std::string(300, 'n'), "SAVE", "Warning 37: Incorrect filename in VLTFIL!"},
  };
  for (const FailCase& c : cases) {
    plk::test::CaptureStdout out;
    vltfil(c.name.c_str(), c.option.c_str());
    EXPECT_NE(out.text().find(c.message), std::string::npos) << c.what;
    EXPECT_EQ(g->ivltfl, 0) << c.what;
  }
  for (int i = 0; i < 256; ++i) ASSERT_EQ(g->ivlt[i], 0x222222) << i;
  EXPECT_FALSE(exists("x.vlt"));
  EXPECT_FALSE(exists(std::string(255, 'n')));
}

TEST_F(ColourFile, RefusedOutsideAPlot) {
  g->nlev = 0;
  plk::test::CaptureStdout out;
  vltfil("x.vlt", "SAVE");
  EXPECT_NE(out.text().find("Warning 3: Incorrect level in VLTFIL!"), std::string::npos);
  EXPECT_FALSE(exists("x.vlt"));
}

}  // namespace
