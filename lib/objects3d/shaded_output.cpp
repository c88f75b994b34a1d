// The output of shaded 3-D curves (see shaded_output.hpp).
#include "objects3d/shaded_output.hpp"

#include "dispatch/dispatch.hpp"
#include "pen/hatch_fill.hpp"

namespace plk {

ShadedOutput::ShadedOutput(G_PLAKOR* g) : g_(g), colour_(g->ncolr), pattern_(g->nshd) {
  surfaces_.emplace(g);
  if (ok() && !surfaces_->sink().raster() && g->nshd != 16) qqshdpat(g, 16);
}

ShadedOutput::~ShadedOutput() {
  surfaces_.reset();  // the z-buffer stopped, the depth sort drawn, before colour and pattern
  if (g_->ncolr != colour_) qqsclr(g_, colour_);
  if (g_->nshd != pattern_) qqshdpat(g_, pattern_);
}

}  // namespace plk
