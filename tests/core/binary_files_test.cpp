// User binary files: units 0-99 shared by the whole process.
#include <gtest/gtest.h>

#include <string>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "devices/private_folder.hpp"
#include "support/capture.hpp"

namespace {

class BinaryFiles : public plk::test::PrivateFolder {
 protected:
  void TearDown() override {
    // Units that are not open only make closfl return -1, so the loop need not know which ones a
    // test used. It runs before the base class's own teardown, while the folder is still in place.
    for (int u = 0; u < 100; ++u) closfl(u);  // the table outlives every test
    PrivateFolder::TearDown();
  }
  void SetUp() override {
    PrivateFolder::SetUp();
    plk::jqqlev(0, 0, "x");
  }
};

TEST_F(BinaryFiles, WriteReadSkipPositionTell) {
  // The explicit length 6 is needed because the first byte is zero and would otherwise end the
  // string at once. The letters are a separate literal, since \xff would take a to f as further
  // hex digits. The newline and carriage return would reveal any text translation.
  const std::string bytes = std::string("\x00\x01\x02\n\r\xff", 6) + "abcdefgh";  // 14 bytes
  ASSERT_EQ(openfl("data.bin", 7, 1), 0);
  EXPECT_EQ(writfl(7, bytes.data(), 14), 14);
  EXPECT_EQ(tellfl(7), 14);
  EXPECT_EQ(closfl(7), 0);
  EXPECT_EQ(read_file("data.bin"), bytes);

  ASSERT_EQ(openfl("data.bin", 2, 2), 0);  // append
  EXPECT_EQ(writfl(2, "XY", 2), 2);
  EXPECT_EQ(closfl(2), 0);
  EXPECT_EQ(read_file("data.bin"), bytes + "XY");

  ASSERT_EQ(openfl("data.bin", 0, 0), 0);
  char buf[16] = {};
  EXPECT_EQ(readfl(0, buf, 10), 10);
  EXPECT_EQ(std::string(buf, 10), bytes.substr(0, 10));
  // Ten bytes are read, so four back from there is position 6.
  EXPECT_EQ(skipfl(0, -4), 0);
  EXPECT_EQ(tellfl(0), 6);
  EXPECT_EQ(posifl(0, 12), 0);
  EXPECT_EQ(readfl(0, buf, 10), 4);  // 4 bytes before the end
  EXPECT_EQ(std::string(buf, 4), "ghXY");
  EXPECT_EQ(readfl(0, buf, 10), 0);
  EXPECT_EQ(readfl(0, buf, 0), 0);
  // From 16 this would land at -84. The refused moves leave the position alone, which the tellfl
  // below confirms.
  EXPECT_EQ(skipfl(0, -100), -1);  // before the start
  EXPECT_EQ(posifl(0, -1), -1);
  EXPECT_EQ(tellfl(0), 16);
  EXPECT_EQ(closfl(0), 0);
}

TEST_F(BinaryFiles, OpenResults) {
  plk::test::CaptureStdout out;
  EXPECT_EQ(openfl("a.bin", 100, 1), -1);
  EXPECT_EQ(openfl("a.bin", -1, 1), -1);
  EXPECT_EQ(openfl("a.bin", 5, 3), -1);
  EXPECT_FALSE(exists("a.bin"));
  EXPECT_EQ(openfl("missing.bin", 5, 0), 1);  // no file: no warning
  EXPECT_EQ(openfl("a.bin", 5, 1), 0);
  // A unit already in use gives 2 without a warning, and the second file is not even created.
  EXPECT_EQ(openfl("b.bin", 5, 1), 2);  // the first file stays open
  EXPECT_FALSE(exists("b.bin"));
  EXPECT_EQ(writfl(5, "ok", 2), 2);
  EXPECT_EQ(closfl(5), 0);
  EXPECT_EQ(read_file("a.bin"), "ok");
  // The number in brackets is the rejected argument: the unit in the first two calls, the mode in
  // the third.
  EXPECT_EQ(out.text(),
            " <<<< Warning 2: Incorrect parameter in OPENFL!   ( 100)\n"
            " <<<< Warning 2: Incorrect parameter in OPENFL!   ( -1)\n"
            " <<<< Warning 2: Incorrect parameter in OPENFL!   ( 3)\n");
}

TEST_F(BinaryFiles, BadOrClosedUnits) {
  char buf[4];
  struct Case {
    int unit;
    const char* what;
  };
  const Case cases[] = {{-1, "below the range"}, {100, "above the range"}, {42, "not open"}};
  for (const Case& c : cases) {
    EXPECT_EQ(readfl(c.unit, buf, 4), -1) << c.what;
    EXPECT_EQ(writfl(c.unit, buf, 4), -1) << c.what;
    EXPECT_EQ(skipfl(c.unit, 1), -1) << c.what;
    EXPECT_EQ(posifl(c.unit, 0), -1) << c.what;
    EXPECT_EQ(tellfl(c.unit), -1) << c.what;
  }
  plk::test::CaptureStdout out;
  // Closing a unit in range that is not open fails silently; only the unit outside 0-99 prints a
  // warning.
  EXPECT_EQ(closfl(42), -1);
  EXPECT_EQ(closfl(100), -1);
  EXPECT_EQ(out.text(), " <<<< Warning 2: Incorrect parameter in CLOSFL!   ( 100)\n");
  ASSERT_EQ(openfl("c.bin", 42, 1), 0);
  EXPECT_EQ(writfl(42, buf, -1), -1);  // a negative count is no transfer
  EXPECT_EQ(readfl(42, nullptr, 4), -1);
  EXPECT_EQ(closfl(42), 0);
  EXPECT_EQ(closfl(42), -1);  // closed twice
}

TEST_F(BinaryFiles, RefusedAboveTheLevels) {
  G_PLAKOR* g = plk::qqgglb();
  g->nlev = 4;  // no plot level: the gate refuses
  plk::test::CaptureStdout out;
  // A missing file also gives 1, so the warning text is what identifies the refusal by level.
  EXPECT_EQ(openfl("d.bin", 1, 1), 1);
  EXPECT_EQ(closfl(1), 1);
  EXPECT_FALSE(exists("d.bin"));
  // Restored before TearDown, whose closfl calls would otherwise be refused as well.
  g->nlev = 0;
  EXPECT_EQ(out.text(), " <<<< Warning 3: Incorrect level in OPENFL!   ( 4)\n"
                        " <<<< Warning 3: Incorrect level in CLOSFL!   ( 4)\n");
}

}  // namespace
