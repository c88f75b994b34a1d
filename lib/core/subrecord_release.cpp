// Release of the sub-records that other subsystems hang from a record. Each owner frees its own
// and sets the pointer back to null; a null pointer means nothing to do.
#include <cstdlib>

#include "devices/symbols.hpp"
#include "generated/bodies/plot.hpp"
#include "pen/horizon.hpp"
#include "text/truetype.hpp"

namespace plk {

// Window layer (windows, pixmaps, display connection, memory image, bitmap fonts): qqwfree is
// defined by the window layer (windows/window_layer_record.cpp).

// PDF writer state: qqpfree is defined by the PDF writer (devices/pdf_document.cpp).

// Widget layer: qqdfree is defined by the dialog layer (widgets/dialog_layer_standin.cpp).

void release_parts(G_PLAKOR* g) {
  // A record released during a plot (the class library allows it) ends the plot first, so the
  // plot file is completed and closed and its buffers are freed instead of lost.
  if (g->nlev > 0) call::plkfin(g);
  release_user_symbol(g);
  if (g->ihlflg) dhline(g, 0, 0, 999);
  qqpfree(g);
  qqttf3(g);  // a font loaded outside a plot
  qqdfree(g);
  qqwfree(g);
}

void release_record(G_PLAKOR* g) {
  release_parts(g);
  std::free(g);
}

}  // namespace plk
