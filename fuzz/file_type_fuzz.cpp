// libFuzzer target of the file-type probe: any bytes as a file, read through the probe's own
// path; it must classify every input without reading outside it.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/gate.hpp"
#include "images/file_type.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int fd = memfd_create("probe", 0);
  static char path[64];
  if (fd < 0) return 0;
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  int w = 0, h = 0;
  const int type = plk::qqchkfil(nullptr, path, &w, &h);
  if (type < plk::kFileUnreadable || type > plk::kFilePlaceableWmf) __builtin_trap();
  return 0;
}
