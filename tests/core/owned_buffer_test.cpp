// The owning buffer of the readers: a size the address space cannot hold is refused before the
// allocator is asked, growing keeps the contents, a move leaves the source empty, and the
// checked file read hands its bytes over in one and leaves nothing behind on a refused range.
#include "core/owned_buffer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "core/byte_reader.hpp"

namespace {

using plk::OwnedBuffer;

TEST(OwnedBuffer, SizesAreCheckedAndContentsKept) {
  OwnedBuffer<double> b;
  EXPECT_TRUE(b.empty());
  EXPECT_FALSE(b.allocate(UINT64_MAX / 4));  // more bytes than the address space
  EXPECT_TRUE(b.empty());
  EXPECT_EQ(b.size(), 0u);

  ASSERT_TRUE(b.allocate(0));  // success always means a block
  EXPECT_FALSE(b.empty());
  EXPECT_EQ(b.size(), 0u);

  ASSERT_TRUE(b.allocate_zeroed(5));
  for (double v : b) EXPECT_EQ(v, 0.0);
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<double>(i) + 0.5;
  ASSERT_TRUE(b.resize(1000));
  EXPECT_EQ(b.size(), 1000u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(b[i], static_cast<double>(i) + 0.5);
  EXPECT_FALSE(b.resize(UINT64_MAX / 2));  // refused: the buffer stays as it was
  EXPECT_EQ(b.size(), 1000u);
  EXPECT_EQ(b[4], 4.5);

  OwnedBuffer<double> c(std::move(b));
  EXPECT_TRUE(b.empty());  // NOLINT(bugprone-use-after-move): the moved-from state is the point
  EXPECT_EQ(b.size(), 0u);
  EXPECT_EQ(c.size(), 1000u);
  EXPECT_EQ(c[2], 2.5);
  OwnedBuffer<double> d;
  ASSERT_TRUE(d.allocate(3));
  d = std::move(c);  // d's own block goes (the sanitizer build finds a leak otherwise)
  EXPECT_EQ(d.size(), 1000u);
  EXPECT_TRUE(c.empty());  // NOLINT(bugprone-use-after-move)
  d.clear();
  EXPECT_TRUE(d.empty());
}

TEST(OwnedBuffer, FileRangesAreReadIntoIt) {
  std::FILE* fp = std::tmpfile();
  ASSERT_NE(fp, nullptr);
  std::fputs("0123456789", fp);
  std::rewind(fp);
  plk::ByteFile file;
  ASSERT_TRUE(file.attach(fp));
  OwnedBuffer<unsigned char> b;
  ASSERT_EQ(file.read_new(3, 4, 100, &b), plk::ReadResult::ok);
  ASSERT_EQ(b.size(), 4u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()), b.size()), "3456");
  // Beyond the end, and above the cap: the previous contents go and nothing comes.
  EXPECT_EQ(file.read_new(8, 4, 100, &b), plk::ReadResult::short_read);
  EXPECT_TRUE(b.empty());
  ASSERT_EQ(file.read_new(0, 2, 100, &b), plk::ReadResult::ok);
  EXPECT_EQ(file.read_new(0, 10, 9, &b), plk::ReadResult::no_memory);
  EXPECT_TRUE(b.empty());
  ASSERT_EQ(file.read_new(10, 0, 100, &b), plk::ReadResult::ok);  // an empty range at the end
  EXPECT_FALSE(b.empty());
  EXPECT_EQ(b.size(), 0u);
  std::fclose(fp);
}

}  // namespace
