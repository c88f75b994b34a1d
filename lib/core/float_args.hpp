// Float arrays across the single-precision overloads of the class (flag float of the routine
// table): each array is copied to doubles once, the double method runs on the copies, and the
// in/out arrays are given back after it (give_back), only when every copy got its memory.
#pragma once
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "core/messages.hpp"

namespace plk {

// The first count values of src as doubles. A null array stays null; a count of zero or less
// copies nothing (the body refuses the count). The memory comes from malloc, so a count too
// large to hold gives no copy (failed) instead of throwing.
class DoubleIn {
 public:
  DoubleIn(const float* src, long long count) {
    if (!src) return;
    if (count <= 0) {
      data_ = &none_;
      return;
    }
    failed_ = true;
    if (static_cast<unsigned long long>(count) > SIZE_MAX / sizeof(double)) return;
    data_ = static_cast<double*>(std::malloc(static_cast<std::size_t>(count) * sizeof(double)));
    if (!data_) return;
    failed_ = false;
    for (long long i = 0; i < count; ++i) data_[i] = src[i];
    count_ = count;
  }
  ~DoubleIn() {
    if (data_ != &none_) std::free(data_);
  }
  DoubleIn(const DoubleIn&) = delete;
  DoubleIn& operator=(const DoubleIn&) = delete;
  double* data() const { return data_; }
  // The caller's array was there but its copy got no memory.
  bool failed() const { return failed_; }

 protected:
  double* data_ = nullptr;
  long long count_ = 0;  // values held (0 for a null or empty copy)
  bool failed_ = false;

 private:
  double none_ = 0;
};

// An in/out array: copied in, and back to dest (rounded to float) by give_back; a value beyond
// float's range goes back as an infinity of its sign.
class DoubleInOut : public DoubleIn {
 public:
  DoubleInOut(float* dest, long long count) : DoubleIn(dest, count), dest_(dest) {}
  void give_back() const {
    for (long long i = 0; i < count_; ++i) {
      const double v = data_[i];
      dest_[i] = std::fabs(v) <= FLT_MAX || std::isnan(v) ? static_cast<float>(v) : v > 0 ? HUGE_VALF : -HUGE_VALF;
    }
  }

 private:
  float* dest_;
};

// Whether every copy of an overload got its memory: warning 53 for each one that did not (under
// the name the overload's level test stored), so that the caller's method is not called.
inline bool copies_made(G_PLAKOR* g, std::initializer_list<const DoubleIn*> copies) {
  bool all = true;
  for (const DoubleIn* c : copies) {
    if (c->failed()) {
      if (g) warnin(g, 53);
      all = false;
    }
  }
  return all;
}

}  // namespace plk
