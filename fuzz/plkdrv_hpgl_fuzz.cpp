// plkdrv's hpgl reader on arbitrary bytes (plkdrv_fuzz_run.hpp). Seeds: fuzz/corpus/plkdrv_hpgl,
// made by make_plkdrv_seeds.py.
#include "plkdrv/hpgl_reader.hpp"
#include "plkdrv_fuzz_run.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz_plkdrv_reader(data, size, utl::kTypeHpgl,
                            [](auto* opt, auto bytes, int pass, auto& canvas) { return drv::ProcessHPGLFile(opt, bytes, pass, canvas); });
}
