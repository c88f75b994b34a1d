// The output of the 3-D curve routines that draw shaded tubes and symbols: the hidden-surface
// bracket (a z-buffer with smooth shading, a depth sort with flat shading), and for fills on the
// device the solid fill pattern; at the end what was started is stopped, then colour and fill
// pattern come back.
#pragma once
#include <optional>

#include "core/gate.hpp"
#include "render3d/hidden_surfaces.hpp"

namespace plk {

class ShadedOutput {
 public:
  ShadedOutput(G_PLAKOR* g);
  ~ShadedOutput();
  ShadedOutput(const ShadedOutput&) = delete;
  ShadedOutput& operator=(const ShadedOutput&) = delete;
  // False after the message of a device without pixels or of a buffer that could not start.
  bool ok() const { return surfaces_->ready(); }

 private:
  G_PLAKOR* g_;
  int colour_, pattern_;
  std::optional<HiddenSurfaces> surfaces_;
};

}  // namespace plk
