// The FITS reader on arbitrary bytes: opened from memory, every kind of keyword looked up, the
// data of small HDUs read, and the HDUs selected one after the other.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "core/gate.hpp"
#include "images/fits_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static G_PLAKOR* g = plk::jqqlev(0, 3, "fuzz");
  std::FILE* f = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  if (!f) return 0;
  plk::fits_open(g, f);
  plk::FitsState* s = plk::fits_state(g);
  if (!s) return 0;
  for (int n = 1; n <= 4; ++n) {
    if (n > 1 && plk::fits_select(*s, n) == -1) break;
    char value[81];
    char text[16];
    for (const char* key : {"SIMPLE", "BITPIX", "NAXIS1", "OBJECT", "BSCALE", "XTENSION", "END", "COMMENT"}) {
      if (plk::fits_lookup(*s, key, value) < 0) continue;
      plk::fits_integer(value);
      plk::fits_real(value);
      plk::fits_string(value, text, static_cast<int>(sizeof text));
    }
    const std::uint64_t bytes = plk::fits_data_size(*s);
    if (bytes > 0 && bytes < (1u << 16)) {
      std::vector<unsigned char> buf(bytes);
      s->bytes.read_into(s->data, buf.data(), bytes);
    }
  }
  plk::fits_close(g);
  return 0;
}
