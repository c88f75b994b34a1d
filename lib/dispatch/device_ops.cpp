// The named device operations: each looks up the operation in the table of the device's family
// (device_ops.hpp) and does nothing where the family has none.
#include "dispatch/device_ops.hpp"

#include <cmath>

namespace plk {

void device_text_size(G_PLAKOR* g) {
  if (const auto op = device_ops(g).text_size) op(g);
}

void device_line_width(G_PLAKOR* g, double w, bool real_width) {
  const int n = static_cast<int>(std::lround(w)) < 1 ? 1 : static_cast<int>(std::lround(w));
  if (const auto op = device_ops(g).line_width) op(g, w, n, real_width);
}

void device_line_end(G_PLAKOR* g, int value, bool cap) {
  if (const auto op = device_ops(g).line_end) op(g, value, cap);
}

void device_miter_limit(G_PLAKOR* g, real limit) {
  if (const auto op = device_ops(g).miter_limit) op(g, limit);
}

void qqhwclp(G_PLAKOR* g, int x1, int y1, int x2, int y2, int mode) {
  if (const auto op = device_ops(g).clip) op(g, x1, y1, x2, y2, mode);
}

void device_clip_window(G_PLAKOR* g, int mode) {
  if (const auto op = device_ops(g).clip_window) op(g, mode);
}

void device_start(G_PLAKOR* g) {
  if (const auto op = device_ops(g).start) op(g);
}

int device_finish(G_PLAKOR* g) {
  const auto op = device_ops(g).finish;
  return op ? op(g) : 1;
}

bool device_sector(G_PLAKOR* g, double cx, double cy, double r1, double r2, double a1, double a2, int colour) {
  const auto op = device_ops(g).sector;
  if (!op) return false;
  op(g, cx, cy, r1, r2, a1, a2, colour);
  return true;
}

}  // namespace plk
