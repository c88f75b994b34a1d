// The point buffers of a streamline call: one or two pairs of x and y arrays of 2 x max_points
// each, allocated for the call (warning 53 when they cannot be had) and freed at its end.
#pragma once
#include <cstdlib>

#include "core/gate.hpp"
#include "core/messages.hpp"

namespace plk {

class StreamBuffers {
 public:
  StreamBuffers(G_PLAKOR* g, long long max_points, int pairs) {
    const unsigned long long per = 2ULL * static_cast<unsigned long long>(max_points > 0 ? max_points : 0);
    // 2 x pairs arrays of per points; refused before any overflow of the size.
    if (per > 0 && per <= (1ULL << 40) / sizeof(real)) {
      per_ = static_cast<std::size_t>(per);
      store_ = static_cast<real*>(std::malloc(per_ * 2 * static_cast<std::size_t>(pairs) * sizeof(real)));
    }
    if (!store_) warnin(g, 53);
  }
  ~StreamBuffers() { std::free(store_); }
  StreamBuffers(const StreamBuffers&) = delete;
  StreamBuffers& operator=(const StreamBuffers&) = delete;

  bool ok() const { return store_ != nullptr; }
  real* x(int pair) { return store_ + per_ * (2 * static_cast<std::size_t>(pair)); }
  real* y(int pair) { return store_ + per_ * (2 * static_cast<std::size_t>(pair) + 1); }

 private:
  real* store_ = nullptr;
  std::size_t per_ = 0;
};

}  // namespace plk
