// The CGM byte splitters and the block-wise word reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/gate.hpp"
#include "devices/cgm_bytes.hpp"
#include "support/capture.hpp"

namespace {

TEST(CgmBytes, Splitters) {
  struct Case {
    int word, low, high;
  };
  const Case cases[] = {{0x0000, 0, 0},      {0x7f01, 1, 127},      {0x80ff, -1, -128},
                        {0x1280, -128, 18},  {0xffff, -1, -1},      {-1, -1, -1}};
  for (const Case& c : cases) {
    int low = 99, high = 99;
    plk::gbyt01(c.word, &low, &high);
    EXPECT_EQ(low, c.low) << c.word;
    EXPECT_EQ(high, c.high) << c.word;
  }
  int r, g, b;
  plk::gbyt03(0x12a4ff, &r, &g, &b);
  EXPECT_EQ(r, 0x12);
  EXPECT_EQ(g, 0xa4);
  EXPECT_EQ(b, 0xff);
}

// 83 bytes: a full block of 40 words, then one word and a stray byte, then the end.
TEST(CgmBytes, WordReaderStopsAtTheEnd) {
  G_PLAKOR* rec = plk::new_record();
  plk::first_defaults(rec, plk::FRONT_C);
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr) << "no temporary file";
  for (int i = 0; i < 83; ++i) std::fputc(i == 0 ? 0xff : i, f);
  std::rewind(f);
  plk::CgmBlock block;
  std::vector<int> words;
  int w = 0;
  // The reader runs inside the routine that includes a CGM file into the plot, whose name the
  // notice shows.
  ASSERT_TRUE(plk::gate_level(rec, 0, 3, "incfil"));
  plk::test::CaptureStdout out;
  while (plk::gbyte2(rec, f, &w, &block) == 0 && words.size() < 100) words.push_back(w);
  EXPECT_EQ(out.text(), " <<<< Warning 194: Unexpected end of CGM file in incfil!\n");
  ASSERT_EQ(words.size(), 41u);
  EXPECT_EQ(words[0], static_cast<int>(static_cast<short>(0xff01)));  // big-endian, signed
  EXPECT_EQ(words[1], 0x0203);
  EXPECT_EQ(words[40], 0x5051);
  plk::test::CaptureStdout again;
  EXPECT_EQ(plk::gbyte2(rec, f, &w, &block), 1);  // stays at the end
  EXPECT_NE(again.text(), "");
  std::fclose(f);
  plk::release_record(rec);
}

}  // namespace
