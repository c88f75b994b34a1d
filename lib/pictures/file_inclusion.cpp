// Files into the plot: incfil (a GKSPAK or CGM metafile through the metafile readers, a BMP,
// GIF, PNG or TIFF picture through image mode, in the box of filbox or the whole page), its
// picture worker qqincfil, and wtiff (a TIFF file of the library's TIFF writer back into the
// plot, row by row).
#include <cstring>

#include "core/byte_reader.hpp"
#include "core/messages.hpp"
#include "devices/device_table.hpp"
#include "dispatch/image_mode.hpp"
#include "generated/bodies/colour_tables.hpp"
#include "generated/bodies/image_files.hpp"
#include "images/file_type.hpp"
#include "images/image_readers.hpp"
#include "pen/areas.hpp"
#include "pictures/image_loading.hpp"
#include "raster/memory_image.hpp"

namespace plk {

namespace {

bool is_picture(int type) {
  return type == kFileBmp || type == kFileGif || type == kFilePng || type == kFileTiff || type == kFileTiffBands;
}


int to_pixel(double v) { return static_cast<int>(v + 0.5); }

}  // namespace

int qqincfil(G_PLAKOR* g, const char* path, int type, int x, int y, int w, int h, int imgw, int imgh) {
  const int saved_mode = g->imagmd, saved_box = g->ioimgb, saved_size = g->ioimgs;
  const int box[4] = {g->nximgb, g->nyimgb, g->nwimgb, g->nhimgb}, size[2] = {g->nwimgs, g->nhimgs};
  g->imagmd = 1;
  g->ioimgb = 1;
  g->nximgb = x;
  g->nyimgb = y;
  g->nwimgb = w;
  g->nhimgb = h;
  g->ioimgs = 1;
  g->nwimgs = imgw;
  g->nhimgs = imgh;
  const bool page = device_can(g, Ability::kImageIntoPage);
  const bool portrait = g->ipgmod == 1;
  int px = 0, py = 0;
  if (!page) {
    px = to_pixel((portrait ? y : x) * g->xscf);
    py = to_pixel((portrait ? g->nxres - x : y) * g->xscf);
  }
  imgini(g);
  int result = kReadOk;
  if (!device_takes_rows(g, g->ndev)) {
    // No picture to draw into (image mode could not start here): nothing is placed.
  } else if (page || (g->iflscl == 0 && g->iflwin == 0)) {
    ReaderTarget t;
    t.device = g->ndev;
    t.clipw = g->nwwind;
    t.cliph = g->nhwind;
    t.x = px;
    t.y = py;
    result = read_image(g, type, path, t);
    if (result == kReadOk && g->iflwin == 1) {
      int status = 0;
      qqvwin(g, g->nxflwn, g->nyflwn, g->nwflwn, g->nhflwn, &status);
      if (status == 0) {
        g->nwwind = g->nwflwn;
        g->nhwind = g->nhflwn;
      }
      result = status;
    }
  } else {
    ReaderTarget t;
    t.clipw = g->nwwind;
    t.cliph = g->nhwind;
    result = read_image(g, type, path, t);
    if (result == kReadOk && g->iflwin == 1) result = qqpiwin(g, g->nxflwn, g->nyflwn, g->nwflwn, g->nhflwn);
    if (result == kReadOk) {
      const ImageStore* s = image_store(g);
      if (g->iflscl == 2) {
        result = qqpiscl(g, g->ndev, g->nwwind, g->nhwind, 0, 0);
      } else if (g->iflscl == 1) {
        const int sw = to_pixel((portrait ? h : w) * g->xscf), sh = to_pixel((portrait ? w : h) * g->xscf);
        result = qqpiscl(g, g->ndev, sw, sh, px, py);
      } else {
        result = qqpiscl(g, g->ndev, s->imgwid, s->imghgt, 0, 0);
      }
    }
    store_release(g);  // a crop that failed leaves the store
  }
  if (result != kReadOk) {
    std::strcpy(g->crout, "incfil");
    report_reader_result(g, result, true);
  }
  imgfin(g);
  g->imagmd = saved_mode;
  g->ioimgb = saved_box;
  g->nximgb = box[0];
  g->nyimgb = box[1];
  g->nwimgb = box[2];
  g->nhimgb = box[3];
  g->ioimgs = saved_size;
  g->nwimgs = size[0];
  g->nhimgs = size[1];
  return result;
}

void incfil(G_PLAKOR* g, const char* cfl) {
  int iw = 0, ih = 0;
  const int type = qqchkfil(g, cfl, &iw, &ih);
  if (type == kFileUnreadable) {
    warnin(g, 36);
    return;
  }
  const bool picture = is_picture(type);
  if (!picture && type != kFileGkspak && type != kFileCgm) {
    warnin(g, 56);
    return;
  }
  if (picture && !device_can(g, Ability::kPictures)) {
    warnin(g, 40);
    return;
  }
  const bool boxed = g->imfbox == 1;
  const int x = boxed ? g->nxmf : 0, y = boxed ? g->nymf : 0;
  const int w = boxed ? g->nwmf : g->nxres + 1, h = boxed ? g->nhmf : g->nyres + 1;
  if (type == kFileGkspak) {
    const int r = qqincgks(g, cfl, x, y, w, h);
    if (r == -1) warnin(g, 36);
    if (r == -2) qqerror(g, 122, "The GKSPAK file is not complete!");
    if (r == -3) warnin(g, 56);
    if (r != 0) return;
  } else if (type == kFileCgm) {
    const int r = qqinccgm(g, cfl, x, y, w, h);
    if (r == -1) warnin(g, 36);
    // A file that ends early is an error of this call; the program goes on.
    if (r == -3) qqerror(g, 194, "Unexpected end of CGM file");
    if (r != 0) return;
  } else {
    qqincfil(g, cfl, type, x, y, w, h, iw, ih);
  }
  if (g->nfra != 0 && !(picture && g->iflscl == 2 && !device_can(g, Ability::kImageIntoPage)))
    dframe(g, x, y, w, h, g->nfra, 0);
}

void wtiff(G_PLAKOR* g, const char* cfl) {
  if (!device_can(g, Ability::kPictures)) {
    warnin(g, 40);
    return;
  }
  OwnedBuffer<unsigned char> data;
  if (load_image_file(cfl, &data) != kReadOk) {
    warnin(g, 36);
    return;
  }
  ByteReader in(data.data(), data.size());
  const unsigned char* head = in.take(4);
  int width = 0, height = 0;
  bool rgb = false;
  int entries = 0;
  bool ok = head && head[0] == 'I' && in.seek(8);
  if (ok) {
    entries = in.u16le();
    ok = entries == 10 || entries == 11 || entries == 13 || entries == 14;
  }
  for (int e = 0; ok && e < entries; ++e) {
    const int tag = in.u16le(), type = in.u16le();
    in.skip(4);
    std::uint32_t value = in.u32le();
    if (type == 3) value &= 0xFFFF;  // a SHORT is the first 16 bits of the value field
    if (tag == 256) width = static_cast<int>(value & 0xFFFF);
    if (tag == 257) height = static_cast<int>(value & 0xFFFF);
    if (tag == 262) rgb = value == 2;
  }
  ok = ok && !(rgb && (entries == 11 || entries == 14)) && in.u32le() == 0 && in.ok();
  // The strip offsets and byte counts, the two resolutions, then the bits per sample (RGB) or
  // the colour map (palette).
  ok = ok && width > 0 && height > 0 && in.skip(8 * static_cast<std::uint64_t>(height)) &&
       (entries == 11 || in.skip(16));
  if (ok && rgb) {
    ok = in.skip(6);
  } else if (ok) {
    real map[3][256];
    for (int c = 0; c < 3; ++c)
      for (int i = 0; i < 256; ++i) map[c][i] = static_cast<real>(in.u16le() / 65535.0);
    ok = in.ok();
    if (ok) call::myvlt(g, map[0], map[1], map[2], 256);
  }
  if (!ok) {
    warnin(g, 56);
    return;
  }
  const int bpp = rgb ? 3 : 1;
  const int saved_mode = g->imagmd;
  if (rgb) g->imagmd = 1;
  imgini(g);
  int first_row = 0, rows = height, first_col = 0, cols = width;
  if (g->ioptif == 1) {
    first_row = g->nytiff;
    rows = (height < g->nytiff + g->nhtiff ? height : g->nytiff + g->nhtiff) - first_row;
    first_col = g->nxtiff;
    cols = first_col + g->nwtiff > width ? width - first_col : g->nwtiff;
  }
  for (int i = 0; i < first_row + rows; ++i) {
    const unsigned char* row = in.take(static_cast<std::uint64_t>(width) * bpp);
    if (!row) {
      warnin(g, 56);  // the file ends before its rows
      break;
    }
    if (i >= first_row && cols > 0 && first_col < width)
      image_mode_row(g, row + static_cast<std::size_t>(first_col) * bpp, g->nx0tif, g->ny0tif + i - first_row, cols);
  }
  imgfin(g);
  g->imagmd = saved_mode;
}

}  // namespace plk
