// plkaps' init file on any bytes: every line read into the dialog's texts and settings, the
// refused ones with their messages (swallowed here). Seeds: fuzz/corpus/plkaps_init_file, made
// by make_program_text_seeds.py.
#include <cstdint>

#include "core/byte_reader.hpp"
#include "plkaps/init_file.hpp"

namespace {
void swallow(const char*) {}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  aps::DialogTexts t;
  aps::ApsSettings s;
  aps::SetApsDefaults(&t, &s);
  aps::ReadOptionLines(plk::ByteReader(data, size), &t, &s, swallow);
  return 0;
}
