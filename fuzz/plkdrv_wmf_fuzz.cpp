// plkdrv's wmf reader on arbitrary bytes (plkdrv_fuzz_run.hpp). Seeds: fuzz/corpus/plkdrv_wmf,
// made by make_plkdrv_seeds.py.
#include "plkdrv/wmf_reader.hpp"
#include "plkdrv_fuzz_run.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz_plkdrv_reader(data, size, utl::kTypeWmf,
                            [](auto* opt, auto bytes, int pass, auto& canvas) { return drv::ProcessWMFFile(opt, bytes, pass, canvas); });
}
