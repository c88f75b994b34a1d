// The BDF reader on arbitrary bytes: the font parsed, every glyph's width looked up as the
// character layer does, and a few characters drawn, turned and upright, into a small memory image
// through the bitmap walk (rows, offsets and hexadecimal digits from the file).
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "core/gate.hpp"
#include "raster/memory_image.hpp"
#include "text/bdf_font.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static G_PLAKOR* g = [] {
    G_PLAKOR* r = plk::jqqlev(0, 3, "fuzz");
    int w = 16, h = 16, status = 0;
    plk::qqvini(r, 100, 100, &w, &h, 1, 0, 0, &status);
    r->ndev = 604;
    return r;
  }();
  plk::BdfFont* font = nullptr;
  if (plk::bdf_parse(data, size, &font) != 0) return 0;
  plk::WindowLayer* wl = plk::window_layer(g);
  wl->pbdfcur = font;
  for (int c : {32, 65, 127, 200, 264}) {
    const plk::BdfGlyph* gl = plk::bdf_glyph(font, c);
    if (gl) (void)gl->dwx;
    plk::qqbdf2(g, c, 4, 12, 0, 604);
    plk::qqbdf2(g, c, 8, 8, 90, 604);
    plk::qqbdf2(g, c, 8, 8, 30, 604);
  }
  wl->pbdfcur = nullptr;
  plk::bdf_free(font);
  return 0;
}
