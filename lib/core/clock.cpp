// The library clock. A fixed time, when set, is read by every thread without a lock: it is set
// before the plots it is meant for start, and the flag is published with release order.
#include "core/clock.hpp"

#include <atomic>

namespace plk {

namespace {
std::tm fixed_time{};
std::atomic<bool> fixed{false};
}  // namespace

void clock_now(std::tm* out) {
  if (fixed.load(std::memory_order_acquire)) {
    *out = fixed_time;
    return;
  }
  const std::time_t now = std::time(nullptr);
  if (!localtime_r(&now, out)) *out = std::tm{};
}

void clock_fix(const std::tm* when) {
  if (!when) {
    fixed.store(false, std::memory_order_release);
    return;
  }
  fixed.store(false, std::memory_order_release);
  fixed_time = *when;
  fixed.store(true, std::memory_order_release);
}

}  // namespace plk
