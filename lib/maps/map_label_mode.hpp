// The text settings under which map labels are built and measured: map degree marks and
// exponent labels need the mixed alphabet on and formula mode off. Restored on destruction.
#pragma once
#include "core/gate.hpp"

namespace plk {

class MapLabelMode {
 public:
  MapLabelMode(G_PLAKOR* g, int axis) : g_(g), nmix_(g->nmix), itexop_(g->itexop) {
    const int i = axis - 1;
    if (g->ixltim[i] == 2 || g->numx[i] == 2) {  // map labels or EXP labels
      g->nmix = 1;
      g->itexop = 0;
    }
  }
  ~MapLabelMode() {
    g_->nmix = nmix_;
    g_->itexop = itexop_;
  }
  MapLabelMode(const MapLabelMode&) = delete;
  MapLabelMode& operator=(const MapLabelMode&) = delete;

 private:
  G_PLAKOR* g_;
  int nmix_, itexop_;
};

// trunc of a label or tick count, held within +-100000 (a step far below a plot unit would
// otherwise loop for ever); NaN is 0.
inline long long map_count(double v) {
  if (!(v == v)) return 0;
  return v > 100000 ? 100000 : v < -100000 ? -100000 : static_cast<long long>(v);
}

}  // namespace plk
