// The path buffer of the writers that collect points into paths: PostScript (ints), CGM (16-bit
// VDC) and the vector path of SVG and IPE (reals). Up to 100 points of the current path in
// device coordinates, in one heap block of 200 values that hangs from the writer's struct in
// the record (its fields nray, xray, yray, xold, yold). A path that goes on after it was written
// starts again at its last written point. The writers format the points themselves; everything
// here is inline and allocation-free except open().
#pragma once
#include <cstdint>
#include <cstdlib>
#include <type_traits>
#include <utility>

#include "core/gate.hpp"
#include "devices/straight_run.hpp"

namespace plk {

// Which points a path keeps: every point, all but repeats of the last point, or also only the
// ends of each horizontal or vertical run.
enum class PathPoints { kAll, kNoRepeat, kStraightRuns };

template <class State>
class PathBuffer {
 public:
  using Value = std::remove_pointer_t<decltype(std::declval<State&>().xray)>;
  static constexpr int kMax = 100;

  explicit PathBuffer(State& s) : s_(s) {}

  // Allocates the buffer (a buffer left from before is replaced); count and last point 0. False
  // when memory fails.
  bool open() {
    std::free(s_.xray);
    auto* block = static_cast<Value*>(std::calloc(2 * kMax, sizeof(Value)));
    s_.xray = block;
    s_.yray = block ? block + kMax : nullptr;
    s_.nray = 0;
    s_.xold = 0;
    s_.yold = 0;
    return block != nullptr;
  }

  void close() {
    std::free(s_.xray);
    s_.xray = nullptr;
    s_.yray = nullptr;
    s_.nray = 0;
  }

  bool ready() const { return s_.xray != nullptr; }

  // Points held, kept within the buffer whatever the record holds.
  int count() const {
    const int n = s_.nray;
    return !s_.xray || n < 0 ? 0 : n > kMax ? kMax : n;
  }
  const Value* xs() const { return s_.xray; }
  const Value* ys() const { return s_.yray; }

  // Appends a point; an empty buffer first takes the last written point. With kNoRepeat a point
  // equal to the last one of a path of two or more points is not stored; with kStraightRuns
  // (integer buffers that count the points they are handed, nseen) a point that the last one
  // lies on the way to along a horizontal or vertical run (continues_axis_run) also takes the
  // last one's place, so that such a run is held as its two ends. The buffer is full after kMax points either way, merged ones
  // counted: a path is cut where it was cut without the merging. True when full: the caller
  // writes the buffer and calls restart_from_last().
  bool append(Value x, Value y, PathPoints points = PathPoints::kAll) {
    if (!s_.xray) return false;
    int n = count();
    if (n == 0) {
      s_.xray[0] = s_.xold;
      s_.yray[0] = s_.yold;
      n = 1;
      set_seen(1);
    }
    if (points != PathPoints::kAll && n >= 2) {
      const Value lx = s_.xray[n - 1], ly = s_.yray[n - 1];
      if (lx == x && ly == y) return false;
      if constexpr (kCounts) {
        if (points == PathPoints::kStraightRuns && continues_axis_run(s_.xray[n - 2], s_.yray[n - 2], lx, ly, x, y)) {
          s_.xray[n - 1] = x;
          s_.yray[n - 1] = y;
          return add_seen(n);
        }
      }
    }
    s_.xray[n] = x;
    s_.yray[n] = y;
    s_.nray = ++n;
    return kCounts ? add_seen(n - 1) : n == kMax;
  }

  // The buffer holds only the point (x, y).
  void restart(Value x, Value y) {
    if (!s_.xray) return;
    s_.xray[0] = x;
    s_.yray[0] = y;
    s_.nray = 1;
    set_seen(1);
  }

  // The written buffer goes on from its last point.
  void restart_from_last() {
    const int n = count();
    if (n > 0) restart(s_.xray[n - 1], s_.yray[n - 1]);
  }

  // The operations of a path writer, with `write` writing the points held: a draw appends the
  // point (a full buffer is written and goes on from the point), a move writes the path and starts
  // a new one at the point, a flush writes the path and keeps its last point.
  template <class Write>
  void draw(Value x, Value y, Write write, PathPoints points = PathPoints::kAll) {
    if (append(x, y, points)) {
      write();
      restart_from_last();
    }
  }
  // draw() with kStraightRuns of m points in a row, as many calls would draw them. A dense curve
  // is mostly horizontal and vertical runs: after a step along an axis, the points that go on
  // along it the same way (or repeat the last one) are scanned in a loop of two comparisons a
  // point, and only the run's end is stored, in the last place. A run ends at the first point
  // that leaves its line or turns back, which is stored as the next point of the path.
  template <class Write>
  void draw_straight_runs(const Value* x, const Value* y, int m, Write write) {
    static_assert(kCounts && std::is_integral_v<Value> && std::is_signed_v<Value> && sizeof(Value) == 4);
    if (!s_.xray) return;
    Value* bx = s_.xray;
    Value* by = s_.yray;
    for (int i = 0; i < m;) {
      int n = count();
      // One point at a time while the last two points are equal (a path's first line, a dot) or
      // the count is damaged.
      if (n < 2 || (bx[n - 2] == bx[n - 1] && by[n - 2] == by[n - 1]) || s_.nseen < n || s_.nseen >= kMax) {
        draw(x[i], y[i], write, PathPoints::kStraightRuns);
        ++i;
        continue;
      }
      int seen = s_.nseen;
      Value px = bx[n - 2], py = by[n - 2], lx = bx[n - 1], ly = by[n - 1];
      while (i < m && seen < kMax) {
        // The run that the last step starts, if it lies along an axis; at most the points the
        // buffer may still be handed.
        const int limit = m - i < kMax - seen ? m : i + (kMax - seen);
        if (py == ly || px == lx) {
          const bool across = py == ly;
          const Value* along = across ? x : y;  // the coordinate that moves
          const Value* fixed = across ? y : x;  // the one that stays
          const Value stay = across ? ly : lx;
          // The moving coordinate as an unsigned key that grows the way the run goes.
          const std::uint32_t flip = (across ? lx > px : ly > py) ? 0x80000000u : 0x7FFFFFFFu;
          std::uint32_t last = static_cast<std::uint32_t>(across ? lx : ly) ^ flip;
          for (; i < limit && fixed[i] == stay; ++i) {
            const std::uint32_t key = static_cast<std::uint32_t>(along[i]) ^ flip;
            if (key < last) break;
            seen += key != last ? 1 : 0;
            last = key;
          }
          const Value end = static_cast<Value>(last ^ flip);
          (across ? lx : ly) = end;
          bx[n - 1] = lx;
          by[n - 1] = ly;
          if (i >= limit) break;
        }
        // A point that does not go on along the last step's axis: stored, unless it repeats the
        // last point (after a slanted step).
        const Value cx = x[i], cy = y[i];
        ++i;
        if (cx == lx && cy == ly) continue;
        bx[n] = cx;
        by[n] = cy;
        ++n;
        ++seen;
        px = lx;
        py = ly;
        lx = cx;
        ly = cy;
      }
      s_.nray = n;
      s_.nseen = seen;
      if (seen >= kMax) {
        write();
        restart_from_last();
      }
    }
  }
  template <class Write>
  void move(Value x, Value y, Write write) {
    write();
    restart(x, y);
  }
  template <class Write>
  void flush(Write write) {
    write();
    keep_last();
  }

  // The written buffer is emptied; its last point is kept for a path that goes on without a move.
  void keep_last() {
    const int n = count();
    if (n > 0) {
      s_.xold = s_.xray[n - 1];
      s_.yold = s_.yray[n - 1];
    }
    s_.nray = 0;
  }

 private:
  // Whether the state counts the points it was handed (nseen).
  static constexpr bool kCounts = requires(State& s) { s.nseen; };
  void set_seen(int v) {
    if constexpr (kCounts) s_.nseen = v;
  }
  // One more point handed to a buffer holding n before it (a point that was stored, or a point
  // merged into the last one); true when the buffer has now been handed kMax.
  bool add_seen(int n) {
    if constexpr (kCounts) {
      const int seen = s_.nseen >= n && s_.nseen < kMax ? s_.nseen + 1 : n + 1;
      s_.nseen = seen;
      return seen >= kMax;
    } else {
      return n + 1 == kMax;
    }
  }

  State& s_;
};

// The vector path of the SVG and IPE writers, kept in the record as qqipe2 (only one of the two
// devices is active in a plot).
inline PathBuffer<G_PLAKOR_qqipe2> vector_path(G_PLAKOR* g) { return PathBuffer<G_PLAKOR_qqipe2>(g->qqipe2); }

}  // namespace plk
