// The bad-call sweep's argument values: variant k of every argument kind of the routine table
// (the sweep of the C entries and that of the class's methods both take them).
#pragma once
#include <climits>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <string>

#include "core/gate.hpp"

namespace plk::test {

constexpr int kVariants = 12;
constexpr int kMaxArgs = 32;
constexpr int kArray = 64;

// A user routine of the sweep, of any callback kind: it leaves its arguments as they are (and a
// function gives 0).
template <class F>
struct LeaveAlone;
template <class R, class... A>
struct LeaveAlone<R (*)(A...)> {
  static R routine(A...) { return R(); }
};

// Argument values of variant k: argument i takes the value at (k + 3 i) of each list. With
// `nulls` every pointer, array and text argument is null.
class SweepArgs {
 public:
  explicit SweepArgs(int k, bool nulls = false) : k_(k), nulls_(nulls) {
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
        shorts_[i][j] = static_cast<short>((j + k) % 3 == 0 ? SHRT_MIN : (j * 7919 + k) % 600 - 300);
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
  // A side of a matrix: the product of two stays within the arrays.
  int factor(int i) const {
    static const int v[] = {0, -1, 1, 2, 8, 5, INT_MIN, 3};
    return v[pick(i, 8)];
  }
  int int_from(std::initializer_list<int> v, int i) const { return v.begin()[pick(i, static_cast<int>(v.size()))]; }
  plk_real number(int i) const { return reals_[i][0]; }
  const char* text(int i) const { return nulls_ ? nullptr : text_copy(i); }
  const char* text_copy(int i) const {
    static const char* const v[] = {"", "XXXX", "post", "\x01\x7f\xff", "a+b+", "    ", "%s%n%d",
                                    "../../../../etc/passwd", "LIN +LOG ", "A", "desc", nullptr};
    const char* t = v[pick(i, 12)];
    return t ? t : long_text_.c_str();
  }
  // A text changed in place, in a buffer large enough for the largest legend buffer (80 lines of
  // 256 characters), terminated after the text.
  char* io_text(std::string& copy) {
    if (nulls_) return nullptr;
    if (copy.size() < 80 * 256) copy.resize(80 * 256, '\0');
    return copy.data();
  }
  std::FILE* stream(int i) const { return !nulls_ && integer(i) % 2 ? stdout : nullptr; }
  // A user routine of type F: none, or one that leaves its arguments alone.
  template <class F>
  F routine(int i) const {
    return !nulls_ && integer(i) % 2 ? &LeaveAlone<F>::routine : nullptr;
  }
  using XYRoutine = void (*)(plk_real*, plk_real*);
  XYRoutine xy_routine(int i) const { return routine<XYRoutine>(i); }
  using PieRoutine = void (*)(int, plk_real, plk_real, int*, int*, plk_real*, int*, int*, int*, int*);
  PieRoutine pie_routine(int i) const { return routine<PieRoutine>(i); }
  int* out_int(int i) { return nulls_ ? nullptr : &ints_[i][0]; }
  plk::real* out_real(int i) { return nulls_ ? nullptr : &reals_[i][0]; }
  char* out_text(int) { return nulls_ ? nullptr : text_; }
  int* int_array(int i) { return nulls_ ? nullptr : ints_[i]; }
  plk::real* real_array(int i) { return nulls_ ? nullptr : reals_[i]; }
  short* short_array(int i) { return nulls_ ? nullptr : shorts_[i]; }

 private:
  int pick(int i, int n) const { return (k_ + 3 * i) % n; }
  int k_;
  bool nulls_;
  plk::real reals_[kMaxArgs][kArray];
  int ints_[kMaxArgs][kArray];
  short shorts_[kMaxArgs][kArray];
  char text_[1024] = {};
  std::string long_text_;
};

}  // namespace plk::test
