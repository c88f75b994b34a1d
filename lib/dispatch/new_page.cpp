// newpag: the next page on every device that has pages (PostScript, PDF, CGM pictures, IPE
// pages), through its family's operation; the screens and the console are erased; the other
// files only count it.
#include "core/pending_path.hpp"
#include "dispatch/device_ops.hpp"
#include "generated/bodies/plot.hpp"

namespace plk {

void newpag(G_PLAKOR* g) {
  draw_pending_path(g);
  ++g->npagnr;
  if (!device_can(g, Ability::kPages)) return;
  if (const auto op = device_ops(g).new_page) op(g);
}

}  // namespace plk
