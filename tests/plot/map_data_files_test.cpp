// The committed map data folder, found through PLAKOR as the library finds it: every file
// opens by its number and reads as little-endian records up to its end code, the shoreline
// files start with a GSHHS header.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "plot/plot_files.hpp"
#include "support/capture.hpp"
#include "support/record.hpp"

#ifndef PLK_SOURCE_DATA
#error "PLK_SOURCE_DATA names the data folder of the source tree"
#endif

namespace {

class MapDataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("PLAKOR");
    // Copied before setenv below, which may invalidate the text that old points to.
    if (old) saved_ = old;
    had_ = old != nullptr;
    setenv("PLAKOR", PLK_SOURCE_DATA, 1);
  }
  void TearDown() override {
    if (had_)
      setenv("PLAKOR", saved_.c_str(), 1);
    else
      unsetenv("PLAKOR");
  }

 private:
  std::string saved_;
  // Tells a PLAKOR that was not set from one that was set but empty; saved_ is empty in both
  // cases, yet TearDown must unset only the first.
  bool had_ = false;
};

TEST_F(MapDataFolder, RegionBorderAndContinentFilesEndWithTheEndCode) {
  plk::test::FreshProcessRecord fresh;
  G_PLAKOR* g = plk::jqqlev(0, 3, "map");
  for (int code = 0; code <= 15; ++code) {
    SCOPED_TRACE(code);
    plk::test::CaptureStdout out;
    std::FILE* f = plk::sopnfl(g, code);
    EXPECT_EQ(out.text(), "");
    ASSERT_NE(f, nullptr);
    int rec[20];
    bool ended = false, coordinates = true;
    long records = 0;
    // Stops at the end code or at the first record that is not complete. An end code inside a
    // cut-off last record is therefore not found, and the file fails.
    while (!ended && plk::qqgmap(g, rec, 20, f) == 0) {
      ++records;
      for (int v : rec) {
        // Tested before the range check, so neither the end code nor the values after it in the
        // same record count as coordinates. Only the upper limit is checked; negative values pass.
        if (v == -9000) ended = true;
        if (!ended && v > 360000) coordinates = false;
      }
    }
    std::fclose(f);
    EXPECT_TRUE(ended) << "no end code in whole records";
    EXPECT_TRUE(coordinates);
    EXPECT_GT(records, 0);
  }
}

TEST_F(MapDataFolder, ShorelineFilesStartWithAHeader) {
  plk::test::FreshProcessRecord fresh;
  G_PLAKOR* g = plk::jqqlev(0, 3, "world");
  for (int code : {21, 22}) {
    SCOPED_TRACE(code);
    std::FILE* f = plk::sopnfl(g, code);
    ASSERT_NE(f, nullptr);
    // Eleven integers of four bytes, the size of a GSHHS header with its three further integers.
    unsigned char b[44];
    ASSERT_EQ(std::fread(b, 1, sizeof b, f), sizeof b);
    std::fclose(f);
    // Builds integer k from bytes 4k to 4k + 3, highest byte first, the opposite order to the map
    // files that qqgmap reads. Bytes 0, 0, 4, 1 give 1025. Widening to uint32_t before the shift
    // matters, as a byte of 128 or more shifted by 24 would overflow an int.
    auto be = [&b](int k) {
      return static_cast<std::int32_t>(std::uint32_t{b[4 * k]} << 24 | std::uint32_t{b[4 * k + 1]} << 16 |
                                       std::uint32_t{b[4 * k + 2]} << 8 | b[4 * k + 3]);
    };
    EXPECT_GT(be(1), 1000);                 // the first polygon (Eurasia) has many points
    // One integer packs several values: 1793 = 7 * 256 + 1 has level 1 in the low byte and version
    // 7 in the next.
    EXPECT_EQ(be(2) & 255, 1);              // level 1: land
    EXPECT_GE((be(2) >> 8) & 255, 7);       // version: three further header integers
  }
}

// Opened by path and not through sopnfl, so this shows that the files exist and can be read, but
// nothing about their content.
TEST_F(MapDataFolder, CountryFilesLieBesideTheMapFiles) {
  for (const char* name : {"countries_africa.dat", "countries_asia.dat", "countries_australia.dat",
                           "countries_europe.dat", "countries_north_america.dat",
                           "countries_south_america.dat", "states_usa.dat"}) {
    SCOPED_TRACE(name);
    std::FILE* f = std::fopen((std::string(PLK_SOURCE_DATA) + "/map/" + name).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
}

}  // namespace
