// What every fuzz target of plkdrv's readers does: the option record of a run, both passes of
// the reader on the bytes, as the driver runs them, onto a canvas that takes every call.
#pragma once
#include <cstdint>
#include <cstring>

#include "common/utl_options.hpp"
#include "core/byte_reader.hpp"
#include "plkdrv/canvas.hpp"

template <class Reader>
int fuzz_plkdrv_reader(const std::uint8_t* data, std::size_t size, int ftype, Reader reader) {
  static utl::UtlOptions opt;
  std::memset(&opt, 0, sizeof opt);
  utl::SetDefaults(&opt);
  std::strcpy(opt.prog, "fuzz");
  opt.ftype = ftype;
  // The first byte picks the output device, the page range and the placeable WMF variant.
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
  reader(&opt, bytes, 1, canvas);
  reader(&opt, bytes, 2, canvas);
  return 0;
}
