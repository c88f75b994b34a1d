// Release of the sub-records that other subsystems hang from a record. Each owner frees its own
// and sets the pointer back to null; a null pointer means nothing to do.
#include <cstdlib>

#include "core/gate.hpp"

namespace plk {

// Window layer (windows, pixmaps, display connection, memory image): owned by the raster layer,
// which replaces this release when it lands.
void qqwfree(G_PLAKOR* g) { g->pwinly = nullptr; }

// PDF writer state: qqpfree is defined by the PDF writer (devices/pdf_document.cpp).

// Widget layer: owned by the dialog layer, which replaces this release when it lands.
void qqdfree(G_PLAKOR* g) { g->pwidly = nullptr; }

void release_record(G_PLAKOR* g) {
  qqpfree(g);
  qqdfree(g);
  qqwfree(g);
  std::free(g);
}

}  // namespace plk
