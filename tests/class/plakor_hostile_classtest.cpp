// The class Plakor used carelessly: copies (refused at compile time), moves, and objects on many
// threads writing one PDF name at once.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <barrier>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "Plakor.hpp"
#include "generated/bodies.hpp"
#include "support/capture.hpp"

namespace {

G_PLAKOR* rec(Plakor& p) { return static_cast<G_PLAKOR*>(p.getPlakorPtr()); }

// A copy would share the record and free it twice.
static_assert(!std::is_copy_constructible_v<Plakor>);
static_assert(!std::is_copy_assignable_v<Plakor>);
static_assert(std::is_nothrow_move_constructible_v<Plakor>);
static_assert(std::is_nothrow_move_assignable_v<Plakor>);

TEST(PlakorHostile, MoveHandsTheRecordOver) {
  Plakor a;
  G_PLAKOR* g = rec(a);
  a.hwscal(2.5);
  Plakor b(std::move(a));
  EXPECT_EQ(a.getPlakorPtr(), nullptr);  // released: its methods do nothing
  EXPECT_EQ(rec(b), g);
  EXPECT_EQ(g->powner, &b);
  EXPECT_EQ(g->xhwscl, 2.5);
  Plakor c;
  c = std::move(b);  // c's own record is freed (ASan would see a leak or a double free)
  EXPECT_EQ(rec(c), g);
  EXPECT_EQ(g->powner, &c);
  EXPECT_EQ(b.getPlakorPtr(), nullptr);
  Plakor& same = c;
  c = std::move(same);
  EXPECT_EQ(rec(c), g);
  double x[] = {2, 1}, y[] = {20, 10};
  a.sortr2(x, y, 2, "A");
  EXPECT_EQ(x[0], 2);
  c.sortr2(x, y, 2, "A");
  EXPECT_EQ(x[0], 1);
}

// Sixteen objects on sixteen threads, ten plots each, all to one name: 160 files, each sound.
TEST(PlakorHostile, SixteenObjectsOnThreadsWritingOnePdfName) {
  constexpr int kThreads = 16, kPlots = 10;
  char tmpl[] = "/tmp/plakor-class-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  const std::string name = dir + "/same.pdf";
  {
    plk::test::CaptureStdout quiet;
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
      threads.emplace_back([&start, &name, i] {
        Plakor p;
        start.arrive_and_wait();
        for (int k = 0; k < kPlots; ++k) {
          p.metafl("PDF");
          p.setfil(name.c_str());
          p.plkini();
          for (int j = 0; j < 40; ++j) p.line(100 + 7 * i + j, 100, 2800 - j, 2000 - 3 * i);
          p.plkfin();
        }
      });
    for (auto& t : threads) t.join();
  }
  std::vector<std::string> files;
  if (DIR* d = opendir(dir.c_str())) {
    while (const dirent* e = readdir(d))
      if (std::string(e->d_name).rfind("same", 0) == 0) files.push_back(dir + "/" + e->d_name);
    closedir(d);
  }
  EXPECT_EQ(files.size(), static_cast<std::size_t>(kThreads * kPlots));
  int sound = 0;
  for (const std::string& f : files) {
    std::FILE* p = popen(("qpdf --check '" + f + "' 2>&1").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[1024];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int st = pclose(p);
    if (WIFEXITED(st) && WEXITSTATUS(st) == 0 && out.find("No syntax or stream encoding errors found") != std::string::npos)
      ++sound;
    else
      ADD_FAILURE() << f << ": " << out;
  }
  EXPECT_EQ(sound, kThreads * kPlots);
  std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
