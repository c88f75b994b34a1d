// Release of the sub-records that other subsystems hang from a record. Each owner frees its own
// through the function that its pointer fields name in the field table (column "freed by"),
// and sets the pointers back to null; a null pointer means nothing to do.
#include <cstdlib>

#include "core/gate.hpp"
#include "generated/bodies/plot.hpp"

namespace plk {

#include "generated/subrecord_release.inc"

void release_parts(G_PLAKOR* g) {
  // A record released during a plot (the class library allows it) ends the plot first, so the
  // plot file is completed and closed and its buffers are freed instead of lost.
  if (g->nlev > 0) call::plkfin(g);
  release_subrecords(g);
}

void release_record(G_PLAKOR* g) {
  release_parts(g);
  std::free(g);
}

}  // namespace plk
