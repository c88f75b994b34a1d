// Item strings without a display: counting, taking items out, appending with and without a
// size, another separator, the 16-bit split of the list widgets, and strings of any length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/capture.hpp"
#include "widgets/widget_layer.hpp"

namespace {

std::string printed_by(const std::function<void()>& f) {
  plk::test::CaptureStdout out;
  f();
  return out.text();
}

// itmstr's item as a text, "<null>" for none.
std::string item(const char* items, int n) {
  char* s = itmstr(items, n);
  std::string out = s ? s : "<null>";
  std::free(s);
  return out;
}

class ItemStrings : public ::testing::Test {
 protected:
  void SetUp() override { swgmix("|", "SEP "); }
  void TearDown() override { swgmix("|", "SEP "); }
};

TEST_F(ItemStrings, CountAndTakeItems) {
  struct Case {
    const char* items;
    int count;
    int n;
    const char* item;  // "<null>": not an item number
    const char* line;  // what is printed
  } cases[] = {
      {"", 1, 1, "", ""},
      {"a|b|c", 3, 3, "c", ""},
      {"a|b|c", 3, 1, "a", ""},
      {"a|b|c", 3, 0, "<null>", ">>>> Not allowed index! (itmstr)\n"},
      {"a|b|c", 3, 4, "<null>", ">>>> Not allowed index! (itmstr)\n"},
      {"a|b|c", 3, -1, "<null>", ">>>> Not allowed index! (itmstr)\n"},
      {"|", 2, 2, "", ""},
      {"a||b", 3, 2, "", ""},
      {"a||b", 3, 3, "b", ""},
      {" x y |z ", 2, 1, " x y ", ""},  // blanks belong to the item
      {"|a|", 3, 3, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(itmcnt(c.items), c.count) << c.items;
    std::string got;
    EXPECT_EQ(printed_by([&] { got = item(c.items, c.n); }), c.line) << c.items << " " << c.n;
    EXPECT_EQ(got, c.item) << c.items << " " << c.n;
  }
}

TEST_F(ItemStrings, OtherSeparator) {
  swgmix("#", "SEP ");
  EXPECT_EQ(itmcnt("a|b"), 1);
  EXPECT_EQ(itmcnt("a#b"), 2);
  EXPECT_EQ(item("a#b", 2), "b");
  char list[16] = "a";
  itmcat(list, "b");
  EXPECT_STREQ(list, "a#b");
}

TEST_F(ItemStrings, AppendItems) {
  struct Case {
    const char* list;
    const char* item;
    const char* result;
  } cases[] = {
      {"a  ", "b ", "a|b"},   // trailing blanks of both dropped
      {"", "x", "x"},          // no separator before the first item
      {"   ", "x", "x"},
      {"a", "", "a|"},         // an empty second item
      {"one|two", "three", "one|two|three"},
  };
  for (const Case& c : cases) {
    char list[32];
    std::strcpy(list, c.list);
    itmcat(list, c.item);
    EXPECT_STREQ(list, c.result) << '"' << c.list << "\" + \"" << c.item << '"';
  }
}

TEST_F(ItemStrings, AppendWithinASize) {
  const std::string warn = ">>>> Not enough space in first parameter! (itmncat)\n";
  struct Case {
    const char* list;
    int size;
    const char* item;
    const char* result;
    bool warned;
  } cases[] = {
      {"ab", 4, "cd", "ab|", true},
      {"ab", 6, "cd", "ab|cd", false},
      {"ab", 5, "cd", "ab|c", true},
      {"ab", 3, "cd", "ab", true},   // room for the old text only
      {"", 2, "xyz", "x", true},
      {"", 1, "xyz", "", true},
      {"abc", 0, "x", "abc", true},  // a size below the list writes nothing past it
      {"abc", -5, "x", "abc", true},
      {"a  ", 4, "b", "a|b", false}, // trailing blanks do not count
  };
  for (const Case& c : cases) {
    // The list's buffer ends where size says (or at its text), so ASan sees any write past it.
    const std::size_t bytes = std::max<std::size_t>(std::strlen(c.list) + 1, c.size > 0 ? c.size : 0);
    std::vector<char> list(bytes);
    std::strcpy(list.data(), c.list);
    const std::string out = printed_by([&] { itmncat(list.data(), c.size, c.item); });
    EXPECT_STREQ(list.data(), c.result) << c.list << " " << c.size << " " << c.item;
    EXPECT_EQ(out, c.warned ? warn : "") << c.list << " " << c.size << " " << c.item;
  }
}

// A list of 200000 items: counted, its last item taken, and split by the widgets' 16-bit
// routine, all without a fixed buffer (and in time linear in the length for the count).
TEST_F(ItemStrings, AnyLength) {
  std::string items;
  for (int i = 1; i <= 200000; ++i) items += (i > 1 ? "|" : "") + std::to_string(i);
  EXPECT_EQ(itmcnt(items.c_str()), 200000);
  EXPECT_EQ(item(items.c_str(), 200000), "200000");
  const std::string wide(100000, 'w');
  EXPECT_EQ(item(("a|" + wide).c_str(), 2), wide);

  std::vector<std::uint16_t> units(items.begin(), items.end());
  units.push_back(0);
  EXPECT_EQ(plk::qqGetItemCounts(units.data(), '|'), 200000);
  std::uint16_t* last = plk::qqGetItem(units.data(), 199999, '|');
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(std::string(last, last + plk::qqGetItemLength(last)), "199999");
  std::free(last);
  const std::uint16_t empty[1] = {0};
  EXPECT_EQ(plk::qqGetItemCounts(empty, '|'), 1);
  std::uint16_t* none = nullptr;
  EXPECT_EQ(printed_by([&] { none = plk::qqGetItem(empty, 2, '|'); }), ">>>> Not allowed index! (qqGetItem)\n");
  EXPECT_EQ(none, nullptr);
}

}  // namespace
