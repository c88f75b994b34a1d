// plkdrv's gkspak reader on arbitrary bytes: both passes, as the driver runs them, onto a canvas
// that takes every call. Seeds: fuzz/corpus/plkdrv_gkspak, made by make_plkdrv_seeds.py.
#include <cstdint>
#include <cstring>

#include "common/utl_options.hpp"
#include "plkdrv/canvas.hpp"
#include "plkdrv/gkspak_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static utl::UtlOptions opt;
  std::memset(&opt, 0, sizeof opt);
  utl::SetDefaults(&opt);
  std::strcpy(opt.prog, "fuzz");
  opt.ftype = utl::kTypeGkspak;
  // The first byte picks the output device and the placeable WMF variant.
  static const int kDevices[] = {75, utl::kDevPostScript, utl::kDevCgm, utl::kDevWmf, 601};
  if (size > 0) {
    opt.device = kDevices[data[0] % 5];
    if (data[0] & 0x80 && opt.ftype == utl::kTypeWmf) opt.ftype = utl::kTypePlaceableWmf;
    opt.spage = 1 + (data[0] >> 4 & 3);
    opt.npage = data[0] >> 6 & 1;
    ++data, --size;
  }
  const plk::ByteReader bytes(data, size);
  drv::NullCanvas canvas;
  drv::ProcessGKSFile(&opt, bytes, 1, canvas);
  drv::ProcessGKSFile(&opt, bytes, 2, canvas);
  return 0;
}
