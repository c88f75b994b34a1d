// The copies of the class's float overloads (lib/core/float_args.hpp): float arrays in as doubles
// once, in/out arrays back only when given back, the copies that get no memory, and the edge
// counts that a body refuses.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "core/float_args.hpp"
#include "core/gate.hpp"
#include "core/number_text.hpp"
#include "support/capture.hpp"

namespace {

using Limits = std::numeric_limits<float>;

TEST(FloatArgs, CopiesInExactlyAndBackWhenGivenBack) {
  float a[] = {0.1f, -0.0f, Limits::denorm_min(), Limits::max(), -Limits::infinity(), Limits::quiet_NaN()};
  {
    plk::DoubleIn in(a, 6);
    plk::DoubleInOut io(a, 6);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(in.data()[i], static_cast<double>(a[i])) << i;
      EXPECT_EQ(std::signbit(io.data()[i]), std::signbit(a[i])) << i;
    }
    EXPECT_TRUE(std::isnan(in.data()[5]));
    EXPECT_NE(in.data(), io.data());
    io.data()[0] = 0.25;
    io.data()[1] = 1e300;   // beyond float: back as an infinity of its sign
    io.data()[2] = -1e300;
    io.data()[3] = std::numeric_limits<double>::quiet_NaN();
    in.data()[4] = 7;        // an input copy never goes back
    EXPECT_EQ(a[0], 0.1f);   // nothing goes back before give_back
    io.give_back();
  }
  EXPECT_EQ(a[0], 0.25f);
  EXPECT_EQ(a[1], Limits::infinity());
  EXPECT_EQ(a[2], -Limits::infinity());
  EXPECT_TRUE(std::isnan(a[3]));
  EXPECT_EQ(a[4], -Limits::infinity());
}

TEST(FloatArgs, NullEmptyAndHugeCounts) {
  float one = 3;
  // A null array stays null whatever the count.
  EXPECT_EQ(plk::DoubleIn(nullptr, 5).data(), nullptr);
  EXPECT_EQ(plk::DoubleInOut(nullptr, 1).data(), nullptr);
  // A count of zero or less reads and writes nothing but hands the body an array.
  for (long long n : {0LL, -1LL, static_cast<long long>(INT_MIN)}) {
    {
      plk::DoubleInOut io(&one, n);
      ASSERT_NE(io.data(), nullptr) << n;
      io.data()[0] = 9;
    }
    EXPECT_EQ(one, 3) << n;
  }
  // A count that no memory holds is a null array, read from nowhere (the one value would be
  // overrun at once otherwise).
  for (long long n : {1LL << 60, std::numeric_limits<long long>::max()}) {
    plk::DoubleInOut io(&one, n);
    EXPECT_EQ(io.data(), nullptr) << n;
    EXPECT_TRUE(io.failed()) << n;
    io.give_back();
  }
  EXPECT_EQ(one, 3);
  // A null array or an empty count is no failure: the body gets it and refuses it itself.
  EXPECT_FALSE(plk::DoubleIn(nullptr, 5).failed());
  EXPECT_FALSE(plk::DoubleIn(&one, 0).failed());
}

// An array out hands the body zeros, never the caller's values, and gives back its whole room or
// the first n values; the three points of a triangle are copied into the copy itself (no heap,
// so no warning 53 can come of them).
TEST(FloatArgs, OutArraysAndLocalPoints) {
  float out[6] = {9, 9, 9, 9, 9, 9};
  {
    plk::DoubleOut o(out, 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(o.data()[i], 0.0) << i;
    for (int i = 0; i < 6; ++i) o.data()[i] = i + 0.5;
    o.give_back(2);
  }
  const float after_two[6] = {0.5f, 1.5f, 9, 9, 9, 9};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i], after_two[i]) << i;
  {
    plk::DoubleOut o(out, 6);
    o.give_back(-1);  // none
    o.give_back(100);  // no more than its room
  }
  for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i], 0.0f) << i;
  {
    plk::DoubleOut big(out, 1LL << 60);
    EXPECT_TRUE(big.failed());
    big.give_back(5);
  }
  float tri[3] = {1, 2, 3};
  const plk::DoubleIn in(tri, 3);
  const char* self = reinterpret_cast<const char*>(&in);
  const char* held = reinterpret_cast<const char*>(in.data());
  EXPECT_TRUE(held >= self && held < self + sizeof in);
  EXPECT_FALSE(in.failed());
  EXPECT_EQ(in.data()[2], 3.0);
}

// A copy without memory gives warning 53 once for itself, and the overload calls nothing.
TEST(FloatArgs, CopiesWithoutMemoryWarnEach) {
  G_PLAKOR* g = plk::new_record();
  ASSERT_NE(g, nullptr);
  plk::first_defaults(g, plk::FRONT_CPP);
  plk::qqscpy(g->crout, "curve", 8);
  float x[2] = {1, 2};
  const long long huge = 1LL << 60;
  plk::DoubleIn ok(x, 2), bad1(x, huge), bad2(x, huge);
  std::string text;
  bool made = true;
  {
    plk::test::CaptureStdout out;
    EXPECT_TRUE(plk::copies_made(g, {&ok}));
    made = plk::copies_made(g, {&ok, &bad1, &bad2});
    text = out.text();
  }
  EXPECT_FALSE(made);
  EXPECT_EQ(text, " <<<< Warning 53: Not enough memory in curve!\n"
                  " <<<< Warning 53: Not enough memory in curve!\n");
  plk::release_record(g);
}

}  // namespace
