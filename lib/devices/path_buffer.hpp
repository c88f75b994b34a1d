// The path buffer of the writers that collect points into paths: PostScript (ints), CGM (16-bit
// VDC) and the vector path of SVG and IPE (reals). Up to 100 points of the current path in
// device coordinates, in one heap block of 200 values that hangs from the writer's struct in
// the record (its fields nray, xray, yray, xold, yold). A path that goes on after it was written
// starts again at its last written point. The writers format the points themselves; everything
// here is inline and allocation-free except open().
#pragma once
#include <cstdlib>
#include <type_traits>
#include <utility>

#include "core/gate.hpp"

namespace plk {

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

  // Appends a point; an empty buffer first takes the last written point. With drop_repeat a
  // point equal to the last one of a path of two or more points is not stored. True when the
  // buffer is full: the caller writes it and calls restart_from_last().
  bool append(Value x, Value y, bool drop_repeat = false) {
    if (!s_.xray) return false;
    int n = count();
    if (n == 0) {
      s_.xray[0] = s_.xold;
      s_.yray[0] = s_.yold;
      n = 1;
    }
    if (drop_repeat && n >= 2 && s_.xray[n - 1] == x && s_.yray[n - 1] == y) return false;
    s_.xray[n] = x;
    s_.yray[n] = y;
    s_.nray = ++n;
    return n == kMax;
  }

  // The buffer holds only the point (x, y).
  void restart(Value x, Value y) {
    if (!s_.xray) return;
    s_.xray[0] = x;
    s_.yray[0] = y;
    s_.nray = 1;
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
  void draw(Value x, Value y, Write write, bool drop_repeat = false) {
    if (append(x, y, drop_repeat)) {
      write();
      restart_from_last();
    }
  }
  // draw() with drop_repeat of m points in a row, as many calls would draw them: the count and
  // the last point in registers, and a repeat written past the count rather than jumped over.
  template <class Write>
  void draw_run(const Value* x, const Value* y, int m, Write write) {
    if (!s_.xray || m <= 0) return;
    Value* bx = s_.xray;
    Value* by = s_.yray;
    int n = count();
    if (n == 0) {
      bx[0] = s_.xold;
      by[0] = s_.yold;
      n = 1;
    }
    Value lx = bx[n - 1], ly = by[n - 1];
    for (int i = 0; i < m; ++i) {
      const Value cx = x[i], cy = y[i];
      bx[n] = cx;
      by[n] = cy;
      n += (n < 2) | (cx != lx) | (cy != ly);
      lx = cx;
      ly = cy;
      if (n == kMax) {
        s_.nray = n;
        write();
        restart_from_last();
        n = 1;
      }
    }
    s_.nray = n;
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
  State& s_;
};

// The vector path of the SVG and IPE writers, kept in the record as qqipe2 (only one of the two
// devices is active in a plot).
inline PathBuffer<G_PLAKOR_qqipe2> vector_path(G_PLAKOR* g) { return PathBuffer<G_PLAKOR_qqipe2>(g->qqipe2); }

}  // namespace plk
