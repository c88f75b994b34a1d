// The metafile inclusion readers on arbitrary bytes, as a GKSPAK file and as a CGM file, drawn
// into a box of a plot on the memory image.
#include <cstddef>
#include <cstdint>

#include "core/gate.hpp"
#include "generated/bodies.hpp"
#include "pictures/image_loading.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static G_PLAKOR* g = [] {
    G_PLAKOR* r = plk::jqqlev(0, 3, "fuzz");
    plk::metafl(r, "VIRT");
    plk::plkini(r);
    return r;
  }();
  const plk::ByteReader bytes(data, size);
  plk::include_gkspak(g, bytes, 100, 50, 800, 600);
  plk::include_cgm(g, bytes, 100, 50, 800, 600);
  return 0;
}
