// The one place where the library tells plot and image files apart by their first bytes.
#pragma once
#include "core/gate.hpp"

namespace plk {

// File type codes of qqchkfil.
enum FileType {
  kFileUnreadable = -1,
  kFileEmpty = 0,
  kFileGkspak = 1,
  kFileCgm = 2,
  kFileBmp = 3,
  kFileGif = 4,
  kFileWmf = 5,
  kFileHpgl = 6,
  kFilePostScript = 7,
  kFilePng = 8,
  kFileTiff = 9,
  kFileTiffBands = 10,  // five grey uncompressed samples per pixel
  kFileRawBitmap = 11,
  kFilePdf = 12,
  kFilePlaceableWmf = 13,
};

// The type of the file at path; width and height in pixels for the raster images (BMP, GIF,
// PNG, TIFF, raw bitmap), else 0. Any readable file gets a code; a size field that lies beyond
// the end of the file gives 0.
int qqchkfil(G_PLAKOR* g, const char* path, int* width, int* height);

}  // namespace plk
