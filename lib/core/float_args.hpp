// Float arrays across the single-precision overloads of the class (flag float of the routine
// table): each array is copied to doubles once, the double method runs on the copy, and an
// in/out array is copied back when the copy ends.
#pragma once
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace plk {

// The first count values of src as doubles. A null array stays null; a count of zero or less
// copies nothing (the body refuses the count). The memory comes from malloc, so a count too
// large to hold hands the body a null array, which it refuses, instead of throwing.
class DoubleIn {
 public:
  DoubleIn(const float* src, long long count) {
    if (!src) return;
    if (count <= 0) {
      data_ = &none_;
      return;
    }
    if (static_cast<unsigned long long>(count) > SIZE_MAX / sizeof(double)) return;
    data_ = static_cast<double*>(std::malloc(static_cast<std::size_t>(count) * sizeof(double)));
    if (!data_) return;
    for (long long i = 0; i < count; ++i) data_[i] = src[i];
    count_ = count;
  }
  ~DoubleIn() {
    if (data_ != &none_) std::free(data_);
  }
  DoubleIn(const DoubleIn&) = delete;
  DoubleIn& operator=(const DoubleIn&) = delete;
  double* data() const { return data_; }

 protected:
  double* data_ = nullptr;
  long long count_ = 0;  // values held (0 for a null or empty copy)

 private:
  double none_ = 0;
};

// An in/out array or a real out-value: copied in, and back to dest (rounded to float) at the end;
// a value beyond float's range goes back as an infinity of its sign.
class DoubleInOut : public DoubleIn {
 public:
  DoubleInOut(float* dest, long long count) : DoubleIn(dest, count), dest_(dest) {}
  ~DoubleInOut() {
    for (long long i = 0; i < count_; ++i) {
      const double v = data_[i];
      dest_[i] = std::fabs(v) <= FLT_MAX || std::isnan(v) ? static_cast<float>(v) : v > 0 ? HUGE_VALF : -HUGE_VALF;
    }
  }

 private:
  float* dest_;
};

}  // namespace plk
