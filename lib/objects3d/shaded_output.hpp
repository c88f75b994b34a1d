// The output buffer of the 3-D curve, arrow and streamline routines that draw shaded objects: with
// smooth shading a z-buffer (started unless one runs), with flat shading a depth-sort buffer
// (started unless a z-buffer, image mode or a depth sort runs, and not for the mesh modes LINE and
// POIN), and what was started here stopped again at the end with colour and fill pattern.
#pragma once
#include "core/gate.hpp"

namespace plk {

class ShadedOutput {
 public:
  // solid_pattern: flat shading selects the solid fill pattern for the call.
  ShadedOutput(G_PLAKOR* g, bool solid_pattern);
  ~ShadedOutput();
  ShadedOutput(const ShadedOutput&) = delete;
  ShadedOutput& operator=(const ShadedOutput&) = delete;
  // False when the device cannot take smooth shading (warning 40) or a buffer failed to start
  // (its own message): nothing is to be drawn.
  bool ok() const { return ok_; }

 private:
  G_PLAKOR* g_;
  int colour_, pattern_;
  bool ok_ = false, zbuffer_ = false, sorted_ = false;
};

}  // namespace plk
