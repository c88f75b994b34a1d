// The hidden-surface bracket (see hidden_surfaces.hpp).
#include "render3d/hidden_surfaces.hpp"

#include "pen/hatch_fill.hpp"
#include "render3d/depth_sort.hpp"
#include "render3d/object_entry.hpp"
#include "render3d/z_buffer.hpp"

namespace plk {

HiddenSurfaces::HiddenSurfaces(G_PLAKOR* g, int capacity, bool z_buffer)
    : g_(g), smooth_(z_buffer && g->ishsur == 1) {
  int status = 0;
  if (smooth_) {
    // The entry check's device test (warning 40); the axis system has been checked already.
    if (qqini3d(g, 0) != 0) return;
    if (g->izbfop != 1) {
      qqzzbf(g, 0, &status);
      if (status == 1) return;  // refused, or running without depths after warning 53
      end_z_ = true;            // status 2: the window layer's depth array is taken over
    }
  } else if (current_back_end(g) != BackEnd::kRaster && g->ishmsh < 3 && g->idbfop == 0) {
    qqzdbf(g, 0, capacity, &status);
    if (status != 0) return;
    end_sort_ = true;
  }
  ready_ = true;
}

void HiddenSurfaces::solid_fills() const {
  if (!smooth_ && current_back_end(g_) != BackEnd::kRaster && g_->ishmsh < 3) qqshdpat(g_, 16);
}

void HiddenSurfaces::end() {
  int status = 0;
  if (end_z_) qqzzbf(g_, 1, &status);
  if (end_sort_) qqzdbf(g_, 1, 0, &status);
  end_z_ = end_sort_ = false;
}

}  // namespace plk
