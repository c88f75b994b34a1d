// The memory image as files: a raw bitmap file, written from the image and read back into it,
// and a rectangle of the image (or of the captured window) as an image file. The raw bitmap read
// is outside data: every number of its header is checked against the file's size before a row is
// read, a short file keeps the rows read so far, and nothing is read past a row.
#include <algorithm>
#include <cstring>

#include "core/byte_reader.hpp"
#include "core/owned_buffer.hpp"
#include "images/image_sink.hpp"
#include "images/raw_bitmap.hpp"
#include "raster/memory_image.hpp"
#include "raster/memory_pixels.hpp"

namespace plk {

namespace {

void convert_indices(unsigned char* p, std::int64_t n, unsigned base, int code) {
  if (code != 0 && code != 3) return;
  for (std::int64_t i = 0; i < n; ++i) p[i] = raw_bitmap_index(p[i], base, code);
}

}  // namespace

int qqWriteImage(WindowLayer* wl, std::FILE* stream) {
  if (!wl || !wl->pixmem) return 2;
  qqFlushBuffer(wl, 0);
  ImageSink out(stream);
  return write_raw_bitmap(memory_raster(wl), out);
}

int read_raw_bitmap(WindowLayer* wl, std::FILE* file) {
  if (!wl || !wl->pixmem) return 2;
  qqFlushBuffer(wl, 0);
  ByteFile in;
  if (!in.attach(file)) return 1;
  int f[9];
  if (qqReadImageHeader(in, f) != 0) return 3;
  const int bpp = f[kRawBitsPerPixel];
  if (bpp != 8 && bpp != 24 && bpp != 32) return 3;
  const std::int64_t fw = f[kRawWidth], fh = f[kRawHeight], rowbytes = f[kRawRowBytes];
  // A row must hold its pixels, and the file must hold at least one row.
  if (fw < 1 || fh < 1 || rowbytes < fw * (bpp / 8)) return 3;
  const std::uint64_t data = in.size() - kRawBitmapHeader;
  const std::int64_t rows_in_file = static_cast<std::int64_t>(data / static_cast<std::uint64_t>(rowbytes));
  const int code = f[kRawCode];
  const auto base = static_cast<unsigned>(f[kRawBase]);
  auto row_at = [](std::int64_t i, std::int64_t rb) { return static_cast<std::uint64_t>(kRawBitmapHeader + i * rb); };

  const bool index_image = !wl->irgba;
  if (rowbytes == wl->nrowbytes && fh == wl->nheight && bpp == 8 && index_image) {
    // The whole image in one piece.
    const std::int64_t rows = rows_in_file < fh ? rows_in_file : fh;
    if (rows > 0 && in.read_into(kRawBitmapHeader, wl->pixels, static_cast<std::uint64_t>(rows * rowbytes)) != ReadResult::ok)
      return 3;
    convert_indices(wl->pixels, rows * rowbytes, base, code);
    return rows < fh ? 3 : 0;
  }

  const std::int64_t rows = fh < wl->nheight ? fh : wl->nheight;
  const int n = static_cast<int>(fw < wl->nwidth ? fw : wl->nwidth);
  if (rows_in_file < 1) return 3;  // not even one row: nothing is allocated for it
  OwnedBuffer<unsigned char> row, rgb;
  if (!row.allocate(static_cast<std::uint64_t>(rowbytes))) return 2;
  const bool direct = ((index_image && bpp == 8) || (!index_image && bpp == 24)) && wl->nrowbytes >= rowbytes;
  if (!direct && bpp == 32 && !rgb.allocate(3 * static_cast<std::uint64_t>(n))) return 2;
  for (std::int64_t i = 0; i < rows; ++i) {
    if (i >= rows_in_file ||
        in.read_into(row_at(i, rowbytes), row.data(), static_cast<std::uint64_t>(rowbytes)) != ReadResult::ok)
      return 3;
    const int y = static_cast<int>(i);
    if (direct) {
      unsigned char* p = pixel_at(wl, 0, y);
      if (bpp == 8) {
        std::memcpy(p, row.data(), static_cast<std::size_t>(n));
        convert_indices(p, n, base, code);
      } else {
        for (int k = 0; k < n; ++k, p += 4) {
          p[0] = row[3 * k];
          p[1] = row[3 * k + 1];
          p[2] = row[3 * k + 2];
          p[3] = wl->ivalpha;
        }
      }
    } else if (bpp == 24) {
      qqDrawRow(wl, row.data(), 0, y, n, 1);
    } else if (bpp == 32) {
      // Codes without a 32-bit layout are read as red, green, blue and a fourth byte.
      qqGetRowRGB(row.data(), rgb.data(), n, code >= 4 && code <= 7 ? code : 6);
      qqDrawRow(wl, rgb.data(), 0, y, n, 1);
    } else {
      convert_indices(row.data(), n, base, code);
      qqDrawRow(wl, row.data(), 0, y, n, 0);
    }
  }
  return 0;
}

int qqReadImage(WindowLayer* wl, const char* filename) {
  std::FILE* f = filename ? std::fopen(filename, "rb") : nullptr;
  if (!f) return 1;
  const int r = read_raw_bitmap(wl, f);
  std::fclose(f);
  return r;
}

void qqvfil(G_PLAKOR* g, std::FILE* stream, const char* name, int mode, int* status) {
  *status = 0;
  WindowLayer* wl = window_layer(g);
  *status = mode == 0 ? qqWriteImage(wl, stream) : qqReadImage(wl, name);
}

}  // namespace plk
