// Float arrays across the single-precision overloads of the class (flag float of the routine
// table): each array is copied to doubles once, the double method runs on the copies, and the
// in/out and out arrays are given back after it (give_back), only when every copy got its memory.
#pragma once
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "core/messages.hpp"

namespace plk {

// The first count values of src as doubles. A null array stays null; a count of zero or less
// copies nothing (the body refuses the count) and hands the body one zero. Up to kLocal values
// live in the object itself (the three points of a triangle need no heap); more come from the C
// allocator, so a count too large to hold gives no copy (failed) instead of throwing.
class DoubleIn {
 public:
  DoubleIn(const float* src, long long count) : DoubleIn(src, count, true) {}
  ~DoubleIn() {
    if (data_ != local_) std::free(data_);
  }
  DoubleIn(const DoubleIn&) = delete;
  DoubleIn& operator=(const DoubleIn&) = delete;
  double* data() const { return data_; }
  // The caller's array was there but its copy got no memory.
  bool failed() const { return failed_; }

 protected:
  static constexpr long long kLocal = 4;
  // copy false: the values are zeros and the caller's array is not read.
  DoubleIn(const float* src, long long count, bool copy) {
    if (!src) return;
    if (count <= kLocal) {
      data_ = local_;
    } else {
      failed_ = true;
      // no object is larger than PTRDIFF_MAX bytes
      if (count > static_cast<long long>(PTRDIFF_MAX / sizeof(double))) return;
      const std::size_t n = static_cast<std::size_t>(count);
      data_ = static_cast<double*>(copy ? std::malloc(n * sizeof(double)) : std::calloc(n, sizeof(double)));
      if (!data_) return;
      failed_ = false;
    }
    if (count <= 0) return;
    if (copy)
      for (long long i = 0; i < count; ++i) data_[i] = src[i];
    count_ = count;
  }
  // The first n values back to dest (rounded to float); a value beyond float's range goes back
  // as an infinity of its sign.
  void put_back(float* dest, long long n) const {
    for (long long i = 0; i < n && i < count_; ++i) {
      const double v = data_[i];
      dest[i] = std::fabs(v) <= FLT_MAX || std::isnan(v) ? static_cast<float>(v) : v > 0 ? HUGE_VALF : -HUGE_VALF;
    }
  }
  double* data_ = nullptr;
  long long count_ = 0;  // values held (0 for a null or empty copy)
  bool failed_ = false;

 private:
  double local_[kLocal] = {};
};

// An in/out array: copied in, and back to dest by give_back.
class DoubleInOut : public DoubleIn {
 public:
  DoubleInOut(float* dest, long long count) : DoubleIn(dest, count), dest_(dest) {}
  void give_back() const { put_back(dest_, count_); }

 private:
  float* dest_;
};

// An array out: zeros for the body (the caller's values are not read), and back to dest by
// give_back, all of it or the first n values (none for n of zero or less).
class DoubleOut : public DoubleIn {
 public:
  DoubleOut(float* dest, long long count) : DoubleIn(dest, count, false), dest_(dest) {}
  void give_back() const { put_back(dest_, count_); }
  void give_back(long long n) const { put_back(dest_, n); }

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
