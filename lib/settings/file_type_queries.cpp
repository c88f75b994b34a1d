// The public file probes: the kind of a plot or image file, and the pixel size of an image.
#include "core/messages.hpp"
#include "generated/bodies/file_options.hpp"
#include "images/file_type.hpp"

namespace plk {

namespace {

// The public code of a file type: 1 BMP, 2 GIF, 3 TIFF, 4 PNG, 5 raw bitmap, 6 GKSPAK, 7 CGM,
// 8 WMF, 9 HPGL, 10 PostScript, 11 PDF, 12 placeable WMF; 0 an empty file.
int public_code(int type) {
  switch (type) {
    case kFileBmp: return 1;
    case kFileGif: return 2;
    case kFileTiff:
    case kFileTiffBands: return 3;
    case kFilePng: return 4;
    case kFileRawBitmap: return 5;
    case kFileGkspak: return 6;
    case kFileCgm: return 7;
    case kFileWmf: return 8;
    case kFileHpgl: return 9;
    case kFilePostScript: return 10;
    case kFilePdf: return 11;
    case kFilePlaceableWmf: return 12;
    default: return 0;
  }
}

}  // namespace

int filtyp(G_PLAKOR* g, const char* cfl) {
  const int type = qqchkfil(g, cfl, nullptr, nullptr);
  if (type == kFileUnreadable) {
    warnin(g, 36);
    return -1;
  }
  return public_code(type);
}

// Raster images only: the code 1 to 5 and the size; any other file 0, with both sizes 0.
int filsiz(G_PLAKOR* g, const char* cfl, int* nw, int* nh) {
  int w = 0, h = 0;
  const int type = qqchkfil(g, cfl, &w, &h);
  const int code = type == kFileUnreadable ? -1 : public_code(type);
  if (type == kFileUnreadable) warnin(g, 36);
  const bool raster = code >= 1 && code <= 5;
  if (nw) *nw = raster ? w : 0;
  if (nh) *nh = raster ? h : 0;
  return raster || code == -1 ? code : 0;
}

}  // namespace plk
