// The bad-call sweep: every public routine of the routine table, at every plot level the library
// can reach, with out-of-range, zero, negative and non-finite numbers, empty, unknown and overlong
// texts and odd array lengths. It passes when nothing crashes (run under ASan and UBSan).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "core/gate.hpp"
#include "support/record.hpp"

namespace {

using plk::real;
constexpr int kVariants = 12;
constexpr int kMaxArgs = 32;
constexpr int kArray = 64;

// Argument values of variant k: argument i takes the value at (k + 3 i) of each list.
class SweepArgs {
 public:
  explicit SweepArgs(int k) : k_(k) {
    static const plk_real kReals[] = {0,
                                  -1,
                                  std::numeric_limits<real>::quiet_NaN(),
                                  std::numeric_limits<real>::infinity(),
                                  -std::numeric_limits<real>::infinity(),
                                  std::numeric_limits<real>::max(),
                                  -std::numeric_limits<real>::max(),
                                  std::numeric_limits<real>::denorm_min(),
                                  static_cast<real>(1e30),
                                  static_cast<real>(-1e-30),
                                  static_cast<real>(0.5),
                                  3};
    for (int i = 0; i < kMaxArgs; ++i)
      for (int j = 0; j < kArray; ++j) {
        reals_[i][j] = kReals[(k + i + j) % 12];
        ints_[i][j] = (j + k) % 3 == 0 ? INT_MIN : (j * 7919 + k) % 600 - 300;
      }
    long_text_.assign(400, 'x');
  }
  int integer(int i) const {
    static const int v[] = {0, -1, 1, INT_MIN, INT_MAX, 1000000, 3, 255, 256, -100000, 2, 100};
    return v[pick(i, 12)];
  }
  int length(int i) const {
    static const int v[] = {0, -1, 1, 2, kArray, 16, INT_MIN, 3};
    return v[pick(i, 8)];
  }
  int int_from(std::initializer_list<int> v, int i) const { return v.begin()[pick(i, static_cast<int>(v.size()))]; }
  plk_real number(int i) const { return reals_[i][0]; }
  const char* text(int i) const {
    static const char* const v[] = {"", "XXXX", "post", "\x01\x7f\xff", "a+b+", "    ", "%s%n%d",
                                    "../../../../etc/passwd", "LIN +LOG ", "A", "desc", nullptr};
    const char* t = v[pick(i, 12)];
    return t ? t : long_text_.c_str();
  }
  int* out_int(int i) { return &ints_[i][0]; }
  plk::real* out_real(int i) { return &reals_[i][0]; }
  char* out_text(int) { return text_; }
  int* int_array(int i) { return ints_[i]; }
  plk::real* real_array(int i) { return reals_[i]; }

 private:
  int pick(int i, int n) const { return (k_ + 3 * i) % n; }
  int k_;
  plk::real reals_[kMaxArgs][kArray];
  int ints_[kMaxArgs][kArray];
  char text_[1024] = {};
  std::string long_text_;
};

struct SweepCase {
  const char* name;
  void (*call)(SweepArgs&);
};

#define SWEEP_CASE(NAME, ...) {#NAME, [](SweepArgs& s) { (void)s; __VA_ARGS__ }},
const SweepCase kCases[] = {
#include "generated/sweep_cases.inc"
};
#undef SWEEP_CASE

// The plot levels the library can reach. Each entry brings a fresh record to its level; a plot
// goes to a GKSPAK file in the private folder, replaced at every start.
struct Level {
  int level;
  bool (*enter)();
};
const Level kLevels[] = {
    {0, [] { return true; }},
    {1,
     [] {
       filmod("DELETE");
       plkini();
       G_PLAKOR* g = plk::qqgglb();
       return g && g->nlev == 1;
     }},
};

// Back to one fresh process record with the thread layer off; an open plot is ended first so
// that its file and buffers are released.
void reset_library() {
  int io = 0;
  if (plk::qqsglb(4, &io), io == 0) thrfin();
  if (G_PLAKOR* g = plk::qqgglb(); g && g->nlev > 0) plkfin();
  plk::test::FreshProcessRecord::drop();
}

class Sweep : public ::testing::TestWithParam<SweepCase> {
 protected:
  void SetUp() override {
    // Keep the thousands of warnings out of the test log; work in a private folder.
    std::fflush(stdout);
    saved_out_ = dup(1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);
    char tmpl[] = "/tmp/plakor-sweep-XXXXXX";
    dir_ = mkdtemp(tmpl);
    getcwd(cwd_, sizeof cwd_);
    if (chdir(dir_.c_str()) != 0) FAIL() << "no private folder";
  }
  void TearDown() override {
    reset_library();
    std::fflush(stdout);
    dup2(saved_out_, 1);
    close(saved_out_);
    if (chdir(cwd_) == 0) std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  int saved_out_ = -1;
  std::string dir_;
  char cwd_[4096] = {};
};

TEST_P(Sweep, SurvivesBadArguments) {
  for (const Level& level : kLevels) {
    for (int k = 0; k < kVariants; ++k) {
      reset_library();
      ASSERT_TRUE(level.enter()) << "level " << level.level;
      SweepArgs args(k);
      GetParam().call(args);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllRoutines, Sweep, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });

}  // namespace
