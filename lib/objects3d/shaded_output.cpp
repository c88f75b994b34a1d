// The output buffer of shaded curves, arrows and streamlines (see shaded_output.hpp).
#include "objects3d/shaded_output.hpp"

#include "core/messages.hpp"
#include "devices/device_table.hpp"
#include "devices/dispatch.hpp"
#include "pen/hatch_fill.hpp"
#include "render3d/depth_sort.hpp"
#include "render3d/z_buffer.hpp"

namespace plk {

ShadedOutput::ShadedOutput(G_PLAKOR* g, bool solid_pattern) : g_(g), colour_(g->ncolr), pattern_(g->nshd) {
  int status = 0;
  if (g->ishsur == 1) {
    if (!device_can(g, Ability::kPageImage)) {
      warnin(g, 40);
      return;
    }
    if (g->izbfop != 1) {
      qqzzbf(g, 0, &status);
      if (status != 0) return;
      zbuffer_ = true;
    }
  } else if (g->izbfop != 1 && g->imgopt != 1) {
    if (g->idbfop == 0 && g->ishmsh < 3) {
      qqzdbf(g, 0, 0, &status);
      if (status != 0) return;
      sorted_ = true;
    }
    if (solid_pattern && g->nshd != 16) qqshdpat(g, 16);
  }
  ok_ = true;
}

ShadedOutput::~ShadedOutput() {
  int status = 0;
  if (zbuffer_) qqzzbf(g_, 1, &status);
  if (sorted_) qqzdbf(g_, 1, 0, &status);
  if (g_->ncolr != colour_) qqsclr(g_, colour_);
  if (g_->nshd != pattern_) qqshdpat(g_, pattern_);
}

}  // namespace plk
