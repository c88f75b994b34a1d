// The arrow heads the streamlines of one call have drawn, so that a head that would touch one
// of them is put off to a clear place further along its line: where many lines run close
// together, heads placed at the same distance from their seeds would pile up into a wall.
#pragma once
#include <cstdint>

#include "core/gate.hpp"
#include "core/owned_buffer.hpp"

namespace plk {

class PlacedHeads {
 public:
  // For the heads of the form code form on the axis system's area; none are kept for a form
  // without a head.
  PlacedHeads(const G_PLAKOR* g, int form);
  // The head whose tip is at (x, y) pointing from (fx, fy): whether it keeps clear of every head
  // placed so far.
  bool clear(double fx, double fy, double x, double y) const;
  // Keeps the head; without memory it is drawn all the same, only not kept.
  void place(double fx, double fy, double x, double y);

 private:
  struct Head {
    double x, y;       // the middle of the head
    std::int32_t next;  // the next head of the cell, -1 at the end
  };
  bool centre(double fx, double fy, double x, double y, double* cx, double* cy) const;
  int cell(double v, double lo, int n) const;

  double length_ = 0, reach_ = 0;  // head length; distance two middles must keep
  double x0_ = 0, y0_ = 0;         // the corner of the cells
  int nx_ = 0, ny_ = 0;
  OwnedBuffer<std::int32_t> first_;  // the first head of each cell, -1 for none
  OwnedBuffer<Head> heads_;
  std::int32_t count_ = 0;
};

}  // namespace plk
