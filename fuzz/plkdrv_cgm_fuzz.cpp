// plkdrv's cgm reader on arbitrary bytes (plkdrv_fuzz_run.hpp). Seeds: fuzz/corpus/plkdrv_cgm,
// made by make_plkdrv_seeds.py.
#include "plkdrv/cgm_reader.hpp"
#include "plkdrv_fuzz_run.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz_plkdrv_reader(data, size, utl::kTypeCgm,
                            [](auto* opt, auto bytes, int pass, auto& canvas) { return drv::ProcessCGMFile(opt, bytes, pass, canvas); });
}
