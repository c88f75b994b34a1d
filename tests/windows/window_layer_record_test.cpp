// The window-layer record: a record that gains its X11 side keeps what was set in it, and a
// record that cannot be allocated ends the program with a failure status after its message.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/plot_fixture.hpp"
#include "windows/window_layer.hpp"

namespace {

using WindowLayerRecord = plk::test::PlotTest;

// On a raster device the transparency settings live in the record; a line width then needs the
// X11 side of the record (in the X11 layer), which must not put them back to their defaults.
TEST_F(WindowLayerRecord, GainingTheX11SideKeepsTheSettings) {
  {
    plk::test::CaptureStdout quiet;
    metafl("PNG");
    setfil("record.png");
    plkini();
  }
  imgtpr(5);
  G_PLAKOR* g = plk::qqgglb();
  plk::window_option(g, plk::kWinAlpha, 100);
  plk::WindowLayer* wl = plk::window_layer(g);
  ASSERT_NE(wl, nullptr);
  plk::window_option(g, plk::kWinLineWidth, 3);
  EXPECT_EQ(wl->itrpclr, 5);
  EXPECT_EQ(wl->ivalpha, 100);
  EXPECT_EQ(wl->nlnwpx, 3);
  // Completing a record by hand keeps them too.
  plk::qqInitGlobalVar(wl, plk::kLayerAddX11);
  EXPECT_EQ(wl->itrpclr, 5);
  EXPECT_EQ(wl->ivalpha, 100);
  EXPECT_EQ(wl->nlnwpx, 3);
  plk::test::CaptureStdout quiet;
  plkfin();
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PLK_NO_ADDRESS_LIMIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define PLK_NO_ADDRESS_LIMIT 1
#endif
#endif

#ifndef PLK_NO_ADDRESS_LIMIT
void* volatile keep_alive = nullptr;

// The child limits its address space and uses up the heap, so that the record's allocation fails.
void exhaust_memory() {
  rlimit r{};
  getrlimit(RLIMIT_AS, &r);
  r.rlim_cur = 256u << 20;
  setrlimit(RLIMIT_AS, &r);
  void* kept = nullptr;  // every block stays reachable, so that no allocation can be left out
  for (std::size_t block = 1u << 20; block >= 16; block /= 2)
    while (void* p = std::malloc(block)) {
      *static_cast<void**>(p) = kept;
      kept = p;
    }
  keep_alive = kept;
}
#endif

using WindowLayerRecordDeathTest = WindowLayerRecord;

TEST_F(WindowLayerRecordDeathTest, ARecordThatCannotBeAllocatedEndsTheProgramWithAFailure) {
#ifdef PLK_NO_ADDRESS_LIMIT
  GTEST_SKIP() << "the sanitizers' allocators do not run out of memory by an address limit";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        dup2(2, 1);
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        exhaust_memory();
        plk::qqInitGlobalVar(nullptr, plk::kLayerOnly);
      },
      ::testing::ExitedWithCode(1), "Not enough memory for windows output!");
#endif
}

}  // namespace
