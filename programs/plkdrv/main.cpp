// plkdrv: replays a plot file of the library (GKSPAK, CGM, WMF, HPGL, its PostScript) on any
// of its devices, or rewrites its PostScript at another scale or page range.
#include <cstring>

#include "common/utl_options.hpp"
#include "plkdrv/driver.hpp"

namespace {
utl::UtlOptions opt;
}

int main(int argc, char** argv) {
  utl::SetDefaults(&opt);
  opt.ftype = utl::kTypeGkspak;
  std::strcpy(opt.prog, "plkdev");
  opt.hostorder = utl::GetByteOrder();
  if (argc < 2) {
    opt.dialog = 1;
    drv::Plkdrv_W(&opt);
    // A window closed before any OK runs the options as they stand (and says what is missing);
    // a file already replayed at OK is not replayed a second time.
    if (drv::DialogRuns() == 0) {
      if (opt.gdi) drv::Plkgdi_X(&opt);
      else drv::Plkdrv_X(&opt);
    }
    return 0;
  }
  if (utl::GetOptions(&opt, argv, argc) != 0) return 1;
  // The status says whether the run did its job (the batch flow's result).
  if (std::strcmp(opt.devkey, "PRT1") == 0) {
    opt.gdi = 1;
    return drv::Plkgdi_X(&opt);
  }
  return drv::Plkdrv_X(&opt);
}
