// The thread layer: one record per thread after thrini, slot exhaustion, release and misuse.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <thread>
#include <vector>

#include "core/gate.hpp"
#include "generated/bodies/threads.hpp"
#include "support/capture.hpp"
#include "support/record.hpp"

namespace {

// Every test leaves the thread layer off and no process record behind.
class ThreadLayer : public ::testing::Test {
 protected:
  void SetUp() override { plk::test::FreshProcessRecord::drop(); }
  void TearDown() override {
    int io = 0;
    if (plk::qqsglb(4, &io), io == 0) {
      plk::test::CaptureStdout quiet;
      plk::thrfin();
    }
    plk::test::FreshProcessRecord::drop();
  }
};

TEST_F(ThreadLayer, EachThreadGetsItsOwnRecord) {
  plk::thrini(4);
  std::vector<G_PLAKOR*> records(4);
  std::barrier sync(4);
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([&, i] {
      G_PLAKOR* g = plk::jqqlev(0, 3, "thread");
      g->nx0 = 100 + i;  // each thread writes its own record only
      sync.arrive_and_wait();
      EXPECT_EQ(plk::qqgglb(), g);
      EXPECT_EQ(plk::jqqlev(0, 3, "again"), g);
      EXPECT_EQ(g->nx0, 100 + i);
      records[i] = g;
      sync.arrive_and_wait();  // keep every slot taken until all have looked
      int held = 0;  // the slots hold exactly the four records
      for (int slot = 0; slot < 4; ++slot) {
        int io = slot;
        G_PLAKOR* r = plk::qqsglb(4, &io);
        EXPECT_EQ(io, 0);
        EXPECT_NE(std::find(records.begin(), records.end(), r), records.end());
        held += r == g;
      }
      EXPECT_EQ(held, 1);
      sync.arrive_and_wait();
    });
  for (auto& t : threads) t.join();
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) EXPECT_NE(records[i], records[j]);
  for (int slot = 0; slot < 4; ++slot) {  // each thread gave its slot back when it ended
    int io = slot;
    EXPECT_EQ(plk::qqsglb(4, &io), nullptr);
    EXPECT_EQ(io, 0);
  }
  int io = 4;
  EXPECT_EQ(plk::qqsglb(4, &io), nullptr);
  EXPECT_EQ(io, 1);
}

TEST_F(ThreadLayer, FifthThreadEndsTheProcess) {
  EXPECT_EXIT(
      {
        dup2(2, 1);  // the message goes to standard output
        plk::thrini(4);
        std::barrier sync(5);
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i)
          threads.emplace_back([&] {
            plk::jqqlev(0, 3, "thread");
            sync.arrive_and_wait();
            sync.arrive_and_wait();
          });
        sync.arrive_and_wait();
        std::thread fifth([] { plk::jqqlev(0, 3, "fifth"); });
        fifth.join();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(1), "Too many threads!");
}

TEST_F(ThreadLayer, MisuseMessages) {
  {
    plk::test::CaptureStdout out;
    plk::thrfin();
    EXPECT_EQ(out.text(), ">>>> thrini is not called before!\n");
  }
  {
    plk::test::CaptureStdout out;
    plk::thrini(0);
    plk::thrini(-3);
    EXPECT_EQ(out.text(), ">>>> Invalid parameter in thrini!\n>>>> Invalid parameter in thrini!\n");
  }
  plk::jqqlev(0, 3, "early");  // a record made before the thread layer stays the process record
  G_PLAKOR* early = plk::qqgglb();
  {
    plk::test::CaptureStdout out;
    plk::thrini(2);
    plk::thrini(2);
    EXPECT_EQ(out.text(), ">>>> A PLAKOR routine is called before thrini!\n"
                          ">>>> thrini is already called before!\n");
  }
  EXPECT_EQ(plk::qqgglb(), nullptr);  // this thread has no slot yet
  G_PLAKOR* mine = plk::jqqlev(0, 3, "mine");
  EXPECT_NE(mine, early);
  plk::thrfin();
  EXPECT_EQ(plk::qqgglb(), early);  // used again once the layer is off
}

TEST_F(ThreadLayer, DelglbFreesTheSlotWithoutDanglingPointer) {
  plk::thrini(2);
  G_PLAKOR* g = plk::jqqlev(0, 3, "t");
  g->nx0 = 77;
  plk::delglb();
  int io = 0;
  EXPECT_EQ(plk::qqsglb(4, &io), nullptr);  // the freed slot holds no record
  EXPECT_EQ(io, 0);
  G_PLAKOR* fresh = plk::jqqlev(0, 3, "t");
  EXPECT_EQ(fresh->nx0, 0);
  EXPECT_EQ(fresh->nunit, 6);
  plk::thrfin();  // must not free the first record a second time (ASan would tell)
}

TEST(Record, DelglbOnlyAtLevelZero) {
  plk::test::FreshProcessRecord fresh;
  G_PLAKOR* g = plk::jqqlev(0, 3, "t");
  g->nlev = 1;
  g->nx0 = 5;
  plk::delglb();
  ASSERT_EQ(plk::qqgglb(), g);
  EXPECT_EQ(g->nx0, 5);
  g->nlev = 0;
  g->ierrmd = 0;
  plk::delglb();
  EXPECT_EQ(plk::qqgglb(), nullptr);
  EXPECT_EQ(plk::jqqlev(0, 3, "t")->ierrmd, 1);  // a fresh record with first-time defaults
  plk::delglb();
  plk::delglb();  // without a record: silently nothing
}

}  // namespace
