// Every single-precision overload of the class against its double method: one object gets the
// values as float arrays, another the same values as doubles (zeros for an array the routine
// fills, as the overload gives its method); both run at a level of the routine's range and plot
// to files of their own. The arrays the routine changes in place, its out-values and result must
// be the double call's rounded to float; an array out takes back as many values as its row says
// (its length, or the count the routine stored) and keeps its own beyond them; the inputs, and
// the room triang works in, come back unchanged; both plot files are the same bytes. The cases
// come from the routine table (generated/float_cases.inc).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "Plakor.hpp"
#include "core/gate.hpp"
#include "support/capture.hpp"

namespace {

constexpr int kArgs = 24;
// Room for the largest array of a case: the spline points (nsplpt) above all.
constexpr int kRoom = 1024;

// The values of one case. Reals are exact in float (the two calls see the same numbers), rising
// strictly along an array (curves and splines want increasing abscissas; a spline refuses equal
// ones and would return nothing to compare) and apart from one argument to the next; integer
// arrays are small indices (triangle corners).
class FloatValues {
 public:
  enum Role { k_length, k_factor, k_other };
  FloatValues() : f_(kArgs * kRoom), d_(kArgs * kRoom), z_(kArgs * kRoom, 0.0), i_(2 * kArgs * kRoom) {
    for (int a = 0; a < kArgs; ++a)
      for (int j = 0; j < kRoom; ++j) {
        f_[a * kRoom + j] = original(a, j);
        d_[a * kRoom + j] = original(a, j);
        i_[a * kRoom + j] = i_[(kArgs + a) * kRoom + j] = 1 + (j + a) % 3;
      }
  }
  static float original(int a, int j) {
    return 1.0f + 0.5f * static_cast<float>(j) + 0.125f * static_cast<float>(a) +
           0.125f * static_cast<float>((j * 7 + a) % 3);
  }
  float* floats(int a) { return &f_[a * kRoom]; }
  double* doubles(int a) { return &d_[a * kRoom]; }
  double* zeros(int a) { return &z_[a * kRoom]; }
  int* ints(int a, int second) { return &i_[(second * kArgs + a) * kRoom]; }
  // Lengths 8 and the sides of a matrix 3, so that products stay within the room.
  int integer(const std::string&, int, Role role) const { return role == k_length ? 8 : role == k_factor ? 3 : 1; }
  double number(int a) const { return 2.0 + 0.5 * a; }
  // An option each routine accepts: the texts are part of the call, not of the conversion.
  const char* text(const std::string& routine, int a) const {
    if (routine.rfind("trfco", 0) == 0) return a % 2 ? "RADI" : "DEGR";
    if (routine == "linfit") return "NONE";
    if (routine == "qplcrv") return "FIRST";
    if (routine == "polclp") return "TOP";
    if (routine == "setscl") return "XY";
    if (routine == "piegrf") return "one";
    return "A";
  }
  // The float array holds the double array rounded (an input is the same value both ways).
  void same_reals(const char* name, const float* f, const double* d) const {
    for (int j = 0; j < kRoom; ++j) {
      const float want = static_cast<float>(d[j]);
      if (!(std::isnan(want) && std::isnan(f[j])) && std::memcmp(&want, &f[j], sizeof want) != 0) {
        ADD_FAILURE() << name << "[" << j << "]: " << f[j] << " against " << d[j];
        return;
      }
    }
  }
  // An array out: its first `count` values the double call's rounded to float, its own beyond.
  void given_back(const char* name, const float* f, const double* d, int a, long long count) const {
    for (int j = 0; j < kRoom; ++j) {
      const float want = j < count ? static_cast<float>(d[j]) : original(a, j);
      if (!(std::isnan(want) && std::isnan(f[j])) && std::memcmp(&want, &f[j], sizeof want) != 0) {
        ADD_FAILURE() << name << "[" << j << "] of " << count << " given back: " << f[j] << " against " << want;
        return;
      }
    }
  }
  // An array that nothing is given back to.
  void untouched(const char* name, const float* f, int a) const {
    for (int j = 0; j < kRoom; ++j)
      if (f[j] != original(a, j)) {
        ADD_FAILURE() << name << "[" << j << "] changed: " << f[j] << " against " << original(a, j);
        return;
      }
  }
  void same_ints(const char* name, const int* f, const int* d) const {
    EXPECT_EQ(std::memcmp(f, d, kRoom * sizeof(int)), 0) << name;
  }
  void same_double(const char* name, double f, double d) const {
    EXPECT_TRUE(f == d || (std::isnan(f) && std::isnan(d))) << name << ": " << f << " against " << d;
  }

 private:
  std::vector<float> f_;
  std::vector<double> d_, z_;
  std::vector<int> i_;
};

[[maybe_unused]] G_PLAKOR* rec(Plakor& p) { return static_cast<G_PLAKOR*>(p.getPlakorPtr()); }

struct FloatCase {
  const char* name;
  int lo, hi;
  void (*call)(Plakor& fo, Plakor& dou, FloatValues& v);
};
// A failed case names its routine (instead of the struct's bytes).
void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.name; }

#define FLOAT_CASE(NAME, LO, HI, ...) \
  {#NAME, LO, HI, [](Plakor& fo, Plakor& dou, FloatValues& v) { __VA_ARGS__ }},
const FloatCase kCases[] = {
#include "generated/float_cases.inc"
};
#undef FLOAT_CASE

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An object plotting to a GKSPAK file of its own, brought to the level (a plot opened at levels
// above 0, raised as an axis system raises it).
void enter(Plakor& p, const std::string& file, int level) {
  p.metafl("GKSP");
  p.filmod("DELETE");
  p.setfil(file.c_str());
  if (level == 0) return;
  p.plkini();
  static_cast<G_PLAKOR*>(p.getPlakorPtr())->nlev = level;
}

void leave(Plakor& p) {
  G_PLAKOR* g = static_cast<G_PLAKOR*>(p.getPlakorPtr());
  if (g->nlev > 0) {
    g->nlev = 1;
    p.plkfin();
  }
}

class FloatOverloads : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatOverloads, SameAsTheDoubleMethod) {
  const FloatCase& c = GetParam();
  char tmpl[] = "/tmp/plakor-float-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  // The highest level of the range and, where the range reaches it, level 0 (the quick plots
  // and utilities run there).
  for (int level : {c.hi, c.lo}) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::string ff = dir + "/f.gks", fd = dir + "/d.gks";
    std::remove(ff.c_str());
    std::remove(fd.c_str());
    FloatValues v;
    {
      Plakor fo, dou;
      // The two calls print the same warnings: they are kept out of the test log.
      plk::test::CaptureStdout quiet;
      enter(fo, ff, level);
      enter(dou, fd, level);
      c.call(fo, dou, v);
      leave(fo);
      leave(dou);
    }
    const std::string plotted = contents(ff);
    if (level > 0) {
      EXPECT_FALSE(plotted.empty()) << "no plot file";
    }
    EXPECT_EQ(plotted, contents(fd)) << "plot files";
    if (c.lo == c.hi) break;
  }
  std::remove((dir + "/f.gks").c_str());
  std::remove((dir + "/d.gks").c_str());
  rmdir(dir.c_str());
}

INSTANTIATE_TEST_SUITE_P(Table, FloatOverloads, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FloatCase>& i) { return std::string(i.param.name); });

// Outside the routine's range an overload warns once, as its double method does, and leaves the
// caller's arrays as they were.
TEST(FloatOverloadsRefused, OneWarningAndArraysUntouched) {
  Plakor p;
  float x[4] = {1, 2, 3, 4}, y[4] = {4, 3, 2, 1};
  plk::test::CaptureStdout out;
  p.trfrel(x, y, 4);  // levels 2-3 only
  EXPECT_EQ(out.text(), " <<<< Warning 3: Incorrect level in trfrel!   ( 0)\n");
  EXPECT_EQ(x[0], 1.0f);
  EXPECT_EQ(y[3], 1.0f);
}

// How much of a caller's array a routine's overload gives back, row by row: the count of values a
// routine stored (histog, spline), the whole room of an array out with zeros where the routine
// stored nothing (polclp), nothing at all of the room triang works in. The double method on the
// same values says what the routine computes; -7 marks what the caller's arrays held.
TEST(FloatOverloadRows, WhatComesBack) {
  constexpr int kRoomOf = 16, kMark = -7;
  struct Row {
    const char* name;
    int level;
    // Calls the float overload on f and the double method on d (arrays of kRoomOf values, the
    // first ones given as input); the number of values the double call produced.
    int (*call)(Plakor& p, float* fx, float* fy, double* dx, double* dy);
    int given_back;  // values the float arrays take back: -1 the number produced, else this many
  };
  const Row rows[] = {
      {"histog", 0,
       [](Plakor& p, float* fx, float* fy, double* dx, double* dy) {
         const float f[] = {3, 1, 3, 2, 3, 1};
         const double d[] = {3, 1, 3, 2, 3, 1};
         int fn = 0, dn = 0;
         p.histog(f, 6, fx, fy, &fn);
         p.histog(d, 6, dx, dy, &dn);
         EXPECT_EQ(fn, 3);
         return dn;  // its buffers hold the sorted data behind the three distinct values
       },
       -1},
      {"spline", 1,
       [](Plakor& p, float* fx, float* fy, double* dx, double* dy) {
         p.splmod(3, 10);  // ten points
         const float fxs[] = {0, 1, 2, 3, 4}, fys[] = {0, 1, 0, 1, 0};
         const double dxs[] = {0, 1, 2, 3, 4}, dys[] = {0, 1, 0, 1, 0};
         int fn = 0, dn = 0;
         p.spline(fxs, fys, 5, fx, fy, &fn);
         p.spline(dxs, dys, 5, dx, dy, &dn);
         EXPECT_EQ(fn, dn);
         return dn;
       },
       -1},
      {"polclp", 0,
       [](Plakor& p, float* fx, float* fy, double* dx, double* dy) {
         const float fsx[] = {0, 4, 4, 0}, fsy[] = {0, 0, 4, 4};
         const double dsx[] = {0, 4, 4, 0}, dsy[] = {0, 0, 4, 4};
         const int fk = p.polclp(fsx, fsy, 4, fx, fy, 12, 2.0, "TOP");
         const int dk = p.polclp(dsx, dsy, 4, dx, dy, 12, 2.0, "TOP");
         EXPECT_EQ(fk, dk);
         EXPECT_GT(dk, 2);
         for (int i = dk; i < 12; ++i) dx[i] = dy[i] = 0;  // the overload's method saw zeros there
         return dk;
       },
       12},
      {"triang", 0,
       [](Plakor& p, float* fx, float* fy, double* dx, double* dy) {
         const float px[] = {0, 5, 9, 2, 7, 4}, py[] = {0, 1, 0, 6, 5, 9};
         for (int i = 0; i < 6; ++i) fx[i] = px[i], fy[i] = py[i], dx[i] = px[i], dy[i] = py[i];
         int f1[20], f2[20], f3[20], d1[20], d2[20], d3[20];
         const int ft = p.triang(fx, fy, 6, f1, f2, f3, 20);
         const int dt = p.triang(dx, dy, 6, d1, d2, d3, 20);
         EXPECT_EQ(ft, dt);
         EXPECT_GT(dt, 3);
         EXPECT_NE(dx[6], -7.0);  // the double call's room behind the points was worked in
         for (int i = 0; i < 6; ++i) EXPECT_EQ(fx[i], px[i]) << i;
         return 6;  // the float arrays keep the given points and their own room
       },
       0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    char tmpl[] = "/tmp/plakor-float-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    Plakor fo;
    enter(fo, std::string(tmpl) + "/rows.gks", r.level);
    float fx[kRoomOf], fy[kRoomOf];
    double dx[kRoomOf], dy[kRoomOf];
    for (int i = 0; i < kRoomOf; ++i) fx[i] = fy[i] = kMark, dx[i] = dy[i] = kMark;
    int produced = 0;
    {
      plk::test::CaptureStdout quiet;
      produced = r.call(fo, fx, fy, dx, dy);
      leave(fo);
    }
    const int back = r.given_back < 0 ? produced : r.given_back;
    for (int i = 0; i < kRoomOf; ++i) {
      const float wx = i < back ? static_cast<float>(dx[i]) : r.given_back == 0 && i < produced ? fx[i] : kMark;
      const float wy = i < back ? static_cast<float>(dy[i]) : r.given_back == 0 && i < produced ? fy[i] : kMark;
      EXPECT_EQ(fx[i], wx) << "x[" << i << "]";
      EXPECT_EQ(fy[i], wy) << "y[" << i << "]";
    }
    std::system(("rm -rf '" + std::string(tmpl) + "'").c_str());
  }
}

// An in/out array comes back rounded to float, beyond float's range as an infinity of its sign.
TEST(FloatOverloadsRefused, SortedInPlaceAndRoundedBack) {
  Plakor p;
  float x[5] = {3.5f, -1.25f, 1e38f, 0.1f, -1e38f};
  p.sortr1(x, 5, "A");
  const float want[5] = {-1e38f, -1.25f, 0.1f, 3.5f, 1e38f};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(x[i], want[i]) << i;
}

}  // namespace
