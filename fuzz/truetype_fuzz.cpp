// libFuzzer target of the TrueType reader: any bytes as a font file; when they load, the glyphs
// of the first character codes and the first glyph indices go through the outline decoder and
// the flattening, counted and then filled, as the character layer does it.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "text/truetype.hpp"

namespace {

void polygons(const plk::TtfFont& f, int code, int height, int raw) {
  int np = 0, nc = 0;
  if (plk::qqttf2(f, code, nullptr, nullptr, 0, &np, nullptr, 0, &nc, height, raw) != plk::kTtfOk || np == 0) return;
  std::vector<plk::real> xs(static_cast<std::size_t>(np)), ys(xs.size());
  std::vector<int> lengths(static_cast<std::size_t>(nc));
  plk::qqttf2(f, code, xs.data(), ys.data(), np, &np, lengths.data(), nc, &nc, height, raw);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::FILE* fp = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  if (!fp) return 0;
  plk::TtfFont* f = nullptr;
  const int status = plk::ttf_read(fp, 1, &f);
  std::fclose(fp);
  if (status != plk::kTtfOk) return 0;

  for (int code = 32; code < 300; ++code) polygons(*f, code, 20, 0);
  polygons(*f, 0xFFFF, 60, 1);
  const int glyphs = f->glyph_count < 256 ? f->glyph_count + 1 : 256;  // one past the last, too
  for (int g = 0; g < glyphs; ++g) {
    plk::TtfOutline o;
    plk::ttf_outline(*f, g, &o);  // the outline goes with o
  }
  plk::ttf_free(f);
  return 0;
}
