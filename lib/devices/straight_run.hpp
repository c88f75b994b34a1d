// The exact straight-run tests of the path writers: a point that lies on the straight segment
// from the point before it to the point after it, in the integer units a writer prints, adds
// nothing to the drawn line and is left out. Integer arithmetic throughout, so the tests never
// merge points that only nearly line up.
#pragma once
#include <cstdint>

namespace plk {

// The wide form of continues_line, for steps of 2^31 units and more (a coordinate may reach
// 1e14 printed units): the products in 128 bits.
[[gnu::noinline, gnu::cold]] inline bool continues_line_wide(std::int64_t ux, std::int64_t uy, std::int64_t vx,
                                                             std::int64_t vy) {
  const __int128 wx = ux, wy = uy;
  return wx * vy == wy * vx && wx * vx + wy * vy > 0;
}

// True when b lies on the straight segment from a to c with c beyond b (the two steps point the
// same way): the path a, b, c is then the path a, c, to the last bit. A step of no length (b
// equal to a, or c to b) never continues a line.
inline bool continues_line(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, std::int64_t cx,
                           std::int64_t cy) {
  const std::int64_t ux = bx - ax, uy = by - ay, vx = cx - bx, vy = cy - by;
  // A step along an axis first, without products: the general test's answer there.
  if (uy == 0) return vy == 0 && ((ux > 0 && vx > 0) || (ux < 0 && vx < 0));
  if (ux == 0) return vx == 0 && ((uy > 0 && vy > 0) || (uy < 0 && vy < 0));
  constexpr std::uint64_t kSmall = std::uint64_t{1} << 31;
  auto small = [](std::int64_t v) { return static_cast<std::uint64_t>(v) + kSmall < 2 * kSmall; };
  if (small(ux) && small(uy) && small(vx) && small(vy)) [[likely]]
    return ux * vy == uy * vx && ux * vx + uy * vy > 0;
  return continues_line_wide(ux, uy, vx, vy);
}

// True when b lies on an axis-parallel segment from a to c with c beyond b: a horizontal or
// vertical run. A renderer that turns the page's coordinates without rotating them draws the
// run through b exactly as the run without it, also where it shades partly covered pixels (a
// slanted run need not come out so: its middle point, scaled, falls a fraction of a device unit
// off the line).
template <class T>
inline bool continues_axis_run(T ax, T ay, T bx, T by, T cx, T cy) {
  if (ay == by && by == cy) return (ax < bx && bx < cx) || (ax > bx && bx > cx);
  if (ax == bx && bx == cx) return (ay < by && by < cy) || (ay > by && by > cy);
  return false;
}

}  // namespace plk
