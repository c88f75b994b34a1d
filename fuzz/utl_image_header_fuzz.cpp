// The utilities' image header reader on any bytes: the first byte picks the format (BMP, GIF,
// TIFF, PNG, raw bitmap), the rest is the file, read through an in-memory stream.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "common/image_files.hpp"
#include "common/utl_options.hpp"
#include "core/byte_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static utl::UtlOptions opt;
  std::memset(&opt, 0, sizeof opt);
  utl::SetDefaults(&opt);
  std::strcpy(opt.prog, "fuzz");
  opt.ftype = 1 + data[0] % 5;
  ++data, --size;
  if (size == 0) return 0;
  std::FILE* fp = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  if (!fp) return 0;
  plk::ByteFile file;
  if (file.attach(fp)) {
    utl::ReadImageHeader(&opt, file);
    char text[501];
    utl::FileInfoText(&opt, (data[0] & 1) != 0, text, 500);
  }
  std::fclose(fp);
  return 0;
}
