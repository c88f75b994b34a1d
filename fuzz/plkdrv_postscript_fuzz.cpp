// plkdrv's postscript reader on arbitrary bytes (plkdrv_fuzz_run.hpp). Seeds: fuzz/corpus/plkdrv_postscript,
// made by make_plkdrv_seeds.py.
#include "plkdrv/postscript_replay.hpp"
#include "plkdrv_fuzz_run.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz_plkdrv_reader(data, size, utl::kTypePostScript,
                            [](auto* opt, auto bytes, int pass, auto& canvas) { return drv::ProcessPSFile(opt, bytes, pass, canvas); });
}
