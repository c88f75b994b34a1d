// Number text and bounded strings: the worked examples, cuts at the buffer's end, extreme values.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/number_out.hpp"
#include "core/number_text.hpp"

namespace {

using plk::real;

struct FchaCase {
  double value;
  int ndec, width;
  const char* text;
};

TEST(NumberText, FchaWorkedExamples) {
  const FchaCase cases[] = {
      {3.14159, 2, 0, "3.14"},       {0.05, 3, 0, "0.050"},        {0.96, 1, 0, "1.0"},
      {0.04, 1, 0, "0.0"},           {12.7, 0, 0, "13."},          {12.7, -1, 0, "13"},
      {2.5, 0, 0, "3."},             {-2.5, 0, 0, "-3."},          {-0.0001, 2, 0, "0.00"},
      {-0.0001, 2, 6, " -0.00"},     {5, 1, 6, "   5.0"},          {0.1234567, 7, 10, " 0.1234567"},
      {-0.1234567, 7, 10, "-0.1234567"}, {0, 0, 0, "0."},          {-0.0, 2, 0, "0.00"},
      {1234.5, 1, 0, "1234.5"},      {-7, 0, 4, " -7."},          {100, -1, 0, "100"},
  };
  for (const auto& c : cases) {
    char buf[64];
    const int n = plk::qqfcha(static_cast<real>(c.value), c.ndec, buf, sizeof buf, c.width);
    EXPECT_STREQ(buf, c.text) << c.value << " " << c.ndec << " " << c.width;
    EXPECT_EQ(n, static_cast<int>(std::string(c.text).size()));
  }
}

TEST(NumberText, FchaCutsAtBufferAndKeepsLowestDigits) {
  char small[4];
  EXPECT_EQ(plk::qqfcha(static_cast<real>(3.14159), 2, small, sizeof small, 0), 3);
  EXPECT_STREQ(small, "3.1");
  // A magnitude of more than 100 digits keeps the 100 lowest-order ones.
  char big[200];
  const int n = plk::qqfcha(static_cast<real>(1e36), 70, big, sizeof big, 0);
  EXPECT_EQ(n, 101);  // 100 digits and the point
  EXPECT_EQ(std::string(big).find('.'), 30u);
  // Absurd decimal counts end at the buffer, without a hang or an overflow.
  char wide[40];
  EXPECT_EQ(plk::qqfcha(static_cast<real>(0.5), INT_MAX, wide, sizeof wide, 0), 39);
  EXPECT_EQ(std::string(wide).substr(0, 3), "0.0");
}

TEST(NumberText, FchaNonFiniteValuesHaveDefinedTexts) {
  char buf[16];
  const real inf = std::numeric_limits<real>::infinity();
  plk::qqfcha(inf, 2, buf, sizeof buf, 0);
  EXPECT_STREQ(buf, "Inf");
  plk::qqfcha(-inf, 2, buf, sizeof buf, 10);
  EXPECT_STREQ(buf, "-Inf");
  plk::qqfcha(std::numeric_limits<real>::quiet_NaN(), 2, buf, sizeof buf, 0);
  EXPECT_STREQ(buf, "NaN");
}

TEST(NumberText, IchaFillAndWidth) {
  struct {
    int value, size, width, fill;
    const char* text;
  } cases[] = {
      {7, 16, 2, 1, "07"},
      {123, 16, 10, 1, "0000000123"},
      {-42, 16, 5, 0, "  -42"},
      {0, 16, 0, 0, "0"},
      {5, 4, 10, 0, "  5"},  // the width is capped at the buffer
      {INT_MIN, 16, 0, 0, "-2147483648"},
      {INT_MAX, 16, 0, 0, "2147483647"},
      {-123456, 4, 0, 0, "-12"},
  };
  for (const auto& c : cases) {
    char buf[16];
    const int n = plk::qqicha(c.value, buf, c.size, c.width, c.fill);
    EXPECT_STREQ(buf, c.text) << c.value;
    EXPECT_EQ(n, static_cast<int>(std::string(c.text).size()));
  }
}

// The one integer writer of the library, over the edge values of 64 bits and every power of ten,
// against the C library's own decimal text.
TEST(NumberText, IntegerWriterEdgeValues) {
  std::vector<long long> values = {0, 1, -1, 9, -9, 10, -10, 99, 100, INT_MAX, INT_MIN, -INT_MAX, LLONG_MAX, LLONG_MIN,
                                   LLONG_MIN + 1, 4294967295LL, -4294967296LL};
  for (long long p = 1; p <= LLONG_MAX / 10; p *= 10)
    for (const long long v : {p - 1, p, p + 1, -p, -p + 1, -p - 1}) values.push_back(v);
  for (const long long v : values) {
    char want[32];
    std::snprintf(want, sizeof want, "%lld", v);
    char got[32];
    std::memset(got, '#', sizeof got);
    char* end = plk::numout::integer(got, v);
    EXPECT_EQ(std::string(got, end), want);
    EXPECT_EQ(*end, '#') << v;  // nothing written beyond the end
    char padded[48];
    std::string pad = want;
    while (pad.size() < 22) pad = "*" + pad;
    *plk::numout::padded(padded, v, 22, '*') = '\0';
    EXPECT_STREQ(padded, pad.c_str());
  }
}

// Fixed-point text of the vector writers: halves of the last decimal away from zero, no sign on
// a value that rounds to zero, carries into the whole part, the number of decimals held to 1..6,
// and no "NaN", infinity or exponent.
TEST(NumberText, FixedPointWriter) {
  struct Case {
    double v;
    int ndec;
    const char* text;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {0, 2, "0.00"},           {-0.0, 2, "0.00"},          {0.125, 2, "0.13"},
      {-0.125, 2, "-0.13"},     {-0.004, 2, "0.00"},        {-0.006, 2, "-0.01"},
      {1234.5678, 1, "1234.6"}, {0.5, 3, "0.500"},          {123456.75, 6, "123456.750000"},
      {9.9999996, 6, "10.000000"}, {0.0999, 3, "0.100"},    {276.514, 2, "276.51"},
      {1e12, 2, "1000000000000.00"}, {1e15, 2, "1000000000000.00"}, {-1e15, 1, "-1000000000000.0"},
      {std::nan(""), 3, "0.000"}, {inf, 2, "0.00"},         {-inf, 4, "0.0000"},
      {2.25, 0, "2.3"},         {2.5, 9, "2.500000"},       {-7.05, 5, "-7.05000"},
  };
  for (const Case& c : cases) {
    char got[48];
    std::memset(got, '#', sizeof got);
    char* end = plk::numout::fixed(got, c.v, c.ndec);
    EXPECT_EQ(std::string(got, end), c.text) << c.v << " with " << c.ndec;
    EXPECT_EQ(*end, '#') << c.v;  // nothing written beyond the end
  }
}

// The units of a run of values (the writers' rounding of a block of points, several values a step
// in the vector registers) are those of fixed_units one by one, in float and double, for runs of
// every length up to three steps and odd values in each place of a step: zeros of both signs,
// halves, values that print as -0.00, NaN, infinities, magnitudes at the edge of the 32-bit
// units (2^31 hundredths) and beyond 1e12. A unit pair holds both of a point, and a run with a
// value beyond the pair's units (or NaN) is refused.
template <class Value>
void check_unit_runs() {
  const double inf = std::numeric_limits<double>::infinity();
  const double odd[] = {0,         -0.0,   0.125,   -0.125,     -0.004,     -0.006,   276.514, 0.135,
                        21474836.46, 21474836.47, 21474836.48, -21474836.46, -21474836.5, 1e12, -1e15, 3.999,
                        std::nan(""), inf,   -inf,    123.455,    -9999.995,  1e-30,    7.5,     -7.5};
  const int kinds = static_cast<int>(sizeof odd / sizeof odd[0]);
  for (int n = 0; n <= 12; ++n)
    for (int at = 0; at < kinds; ++at) {
      std::vector<Value> v(static_cast<std::size_t>(n)), w(v.size());
      for (int i = 0; i < n; ++i) {
        v[i] = static_cast<Value>(100.0 + 3.25 * i - 0.5 * i * i);
        w[i] = static_cast<Value>(-40.0 + 1.125 * i);
      }
      if (n > 0) v[at % n] = static_cast<Value>(odd[at]);
      if (n > 1) w[(at * 7) % n] = static_cast<Value>(odd[(at + 5) % kinds]);
      std::vector<std::int64_t> got(v.size() + 1, -77);
      plk::numout::fixed_units_run<2>(v.data(), n, got.data());
      bool fits = true;
      for (int i = 0; i < n; ++i) {
        const std::int64_t want = plk::numout::fixed_units<2>(static_cast<double>(v[i]));
        EXPECT_EQ(got[i], want) << "value " << static_cast<double>(v[i]) << " at " << i << " of " << n;
        for (const double u : {static_cast<double>(v[i]), static_cast<double>(w[i])})
          fits &= std::fabs(u) * 100 + 0.5 < 2147483647.0;
      }
      EXPECT_EQ(got[n], -77) << n;  // nothing beyond the run
      if constexpr (sizeof(Value) == 4) {
        std::vector<std::uint64_t> pairs(v.size() + 1);
        const bool ok = plk::numout::fixed_unit_pairs<2>(v.data(), w.data(), n, pairs.data());
        EXPECT_EQ(ok, fits) << n << " " << at;
        for (int i = 0; ok && i < n; ++i) {
          EXPECT_EQ(plk::numout::unit_pair_x(pairs[i]), plk::numout::fixed_units<2>(v[i])) << i;
          EXPECT_EQ(plk::numout::unit_pair_y(pairs[i]), plk::numout::fixed_units<2>(w[i])) << i;
        }
      }
    }
}

TEST(NumberText, UnitsOfARunAreThoseOfEachValue) {
  check_unit_runs<float>();
  check_unit_runs<double>();
}

TEST(NumberText, CopyAndConcatenateStayWithinMaximum) {
  char d[8];
  EXPECT_EQ(plk::qqscpy(d, "abcdefghij", 5), 5);
  EXPECT_STREQ(d, "abcde");
  EXPECT_EQ(plk::qqscat(d, "XYZ", 7), 7);
  EXPECT_STREQ(d, "abcdeXY");
  char longer[16] = "abcdefghij";
  EXPECT_EQ(plk::qqscat(longer, "k", 4), 10);  // already longer than the maximum: unchanged
  EXPECT_STREQ(longer, "abcdefghij");
}

TEST(NumberText, NumberListsForOperands) {
  char d[40] = "";
  EXPECT_EQ(plk::qqicat(d, 5, 39), 1);
  EXPECT_STREQ(d, "5");
  char e[40] = "abc";
  plk::qqicat(e, 5, 39);
  EXPECT_STREQ(e, "abc 5");
  plk::qqfcat(e, static_cast<real>(-0.0001), 2, 39);
  EXPECT_STREQ(e, "abc 5 0.00");  // width 0: negative zero loses its sign
  plk::qqfcat(e, static_cast<real>(2.25), 1, 39);
  EXPECT_STREQ(e, "abc 5 0.00 2.3");
}

TEST(NumberText, GintItems) {
  struct {
    const char* line;
    int n, value;
  } cases[] = {
      {"  12  -7 +3", 1, 12}, {"  12  -7 +3", 2, -7}, {"  12  -7 +3", 3, 3}, {"  12  -7 +3", 4, 0},
      {"x-5 9", 1, 5},        {"1,234", 1, 1234},     {"12a3", 1, 123},      {"\t8\t9", 2, 9},
      {"", 1, 0},             {"5", 0, 0},            {"99999999999999", 1, INT_MAX},
      {"-99999999999999", 1, -INT_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(plk::qqgint(c.line, c.n), c.value) << c.line << " " << c.n;
}

}  // namespace
