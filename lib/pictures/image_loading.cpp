// Raster files into arrays and plots: ldimg (the pixels into the caller's array), mapimg (an
// image as a grid of cells under an affine pixel-to-user transform) and grfimg (an image
// projected onto the open plane of a three-dimensional box), and the one report of a reader's
// result that these and the file inclusion give.
#include <cmath>
#include <cstring>

#include "axes/axis_system.hpp"
#include "axes/transform.hpp"
#include "core/messages.hpp"
#include "devices/device_table.hpp"
#include "dispatch/image_mode.hpp"
#include "generated/bodies/image_files.hpp"
#include "images/file_type.hpp"
#include "images/image_readers.hpp"
#include "maps/polygon_clip.hpp"
#include "pen/areas.hpp"
#include "pictures/image_loading.hpp"
#include "raster/memory_image.hpp"
#include "render3d/shaded_fills.hpp"

namespace plk {

void report_reader_result(G_PLAKOR* g, int result, bool inclusion) {
  switch (result) {
    case kReadOk:
      return;
    case kReadOpenFailed:
      warnin(g, 36);
      return;
    case kReadNoMemory:
      warnin(g, 53);
      return;
    case kReadMalformed:
      qqerror(g, 123, inclusion ? "clipping window is outside of image" : "Syntax error in image file");
      return;
    case kReadTiffFeature:
      qqerror(g, 123, "Not supported TIFF feature");
      return;
    default:
      qqerror(g, 123, "Syntax error in image file");
      return;
  }
}

namespace {

bool is_raster_file(int type) {
  return type == kFileBmp || type == kFileGif || type == kFilePng || type == kFileTiff || type == kFileTiffBands;
}

// The explicit colour value of a stored pixel.
int pixel_colour(const unsigned char* p) { return 0x01000000 | p[0] | p[1] << 8 | p[2] << 16; }

// The picture of a raster file in the image store for mapimg and grfimg: its type checked
// (warnings 36 and 56), read with the window size as clip size; false after a warning.
bool store_picture(G_PLAKOR* g, const char* path) {
  const int type = qqchkfil(g, path, nullptr, nullptr);
  if (type == kFileUnreadable) {
    warnin(g, 36);
    return false;
  }
  if (!is_raster_file(type)) {
    warnin(g, 56);
    return false;
  }
  ReaderTarget t;
  t.clipw = g->nwwind;
  t.cliph = g->nhwind;
  const int r = read_image(g, type, path, t);
  report_reader_result(g, r, false);
  return r == kReadOk && image_store(g);
}

}  // namespace

int ldimg(G_PLAKOR* g, const char* cfl, short* iray, int nmax, int nc) {
  if (jqqval(g, nmax, 0, -1) != 0) return 0;
  int w = 0, h = 0;
  const int type = qqchkfil(g, cfl, &w, &h);
  if (type == kFileUnreadable) {
    warnin(g, 36);
    return 0;
  }
  const bool bands = type == kFileTiffBands;
  if (jqqval(g, nc, -1, bands ? 5 : 3) != 0) return 0;
  if (!bands && type != kFileBmp && type != kFileGif && type != kFilePng && type != kFileTiff) {
    warnin(g, 56);
    return 0;
  }
  if (w < 1 || h < 1) {
    report_reader_result(g, kReadMalformed, false);
    return 0;
  }
  const std::int64_t pixels = static_cast<std::int64_t>(w) * h;
  const std::int64_t need = nc == 0 ? (bands ? 5 : 3) * pixels : nc == -1 ? (3 * pixels + 1) / 2 : pixels;
  if (need > 0x7FFFFFFF) {
    warnin(g, 53);
    return 0;
  }
  if (nmax == 0) return static_cast<int>(need);
  if (nmax < need) {
    qqerror(g, 123, "Not enough space in array");
    return 0;
  }
  if (!iray) {
    warnin(g, 2);
    return 0;
  }
  if (bands) {
    const int r = qqpltif(cfl, reinterpret_cast<std::int16_t*>(iray), nmax, nc);
    report_reader_result(g, r < 0 ? r : kReadOk, false);
    return r < 0 ? 0 : r;
  }
  // The reader writes each row straight into the array, in its arrangement.
  advise_large_block(iray, static_cast<std::uint64_t>(need) * sizeof(short));
  ReaderTarget t;
  t.clipw = w;
  t.cliph = h;
  t.array = reinterpret_cast<std::int16_t*>(iray);
  t.channels = nc;
  g->pimgst = nullptr;  // as after a store read and emptied (a store still held is not freed)
  const int r = read_image(g, type, cfl, t);
  if (r != kReadOk) {
    report_reader_result(g, r, false);
    return 0;
  }
  return static_cast<int>(need);
}

void mapimg(G_PLAKOR* g, const char* cfl, real a, real b, real c, real d, real e, real f) {
  if (!store_picture(g, cfl)) return;
  const ImageStore& s = *image_store(g);
  const bool map = g->iprojt >= 10 && g->iprojt <= 19;
  if (!map) sclpax(g, 0);
  const bool upright = std::fabs(b) <= g->eps && std::fabs(c) <= g->eps && g->iprojt < 10;
  const bool horizon = g->iprojt >= 30 && g->iprojt <= 39 && g->iaxfrm == 1;
  // P(s, t) = (e + a s + c t, f + b s + d t): the centre of pixel (i, j) is P(i, j).
  auto user = [&](double si, double tj, real* x, real* y) {
    *x = static_cast<real>(e + a * si + c * tj);
    *y = static_cast<real>(f + b * si + d * tj);
  };
  for (int j = 0; j < s.imghgt; ++j)
    for (int i = 0; i < s.imgwid; ++i) {
      const std::size_t at = static_cast<std::size_t>(j) * static_cast<std::size_t>(s.imgwid) + static_cast<std::size_t>(i);
      const int colour = pixel_colour(s.imgrgb + 3 * at);
      real ux[2], uy[2];
      user(i - 0.5, j - 0.5, &ux[0], &uy[0]);
      user(i + 0.5, j + 0.5, &ux[1], &uy[1]);
      if (!upright) {
        if (horizon && qqchkazi(g, ux, uy, 2) == 1) continue;
        if (map && qqchkmap(ux, uy, 2, g->xa, g->xe, g->ya, g->ye) == 1) continue;
      }
      real x1, y1, x2, y2;
      qqpos2(g, ux[0], uy[0], &x1, &y1);
      qqpos2(g, ux[1], uy[1], &x2, &y2);
      if (upright) {
        dbox(g, std::fmin(x1, x2), std::fmin(y1, y2), std::fmax(x1, x2), std::fmax(y1, y2), colour);
        continue;
      }
      const real tx1[3] = {x1, x2, x2}, ty1[3] = {y1, y1, y2};
      const real tx2[3] = {x1, x1, x2}, ty2[3] = {y1, y2, y2};
      qqftri(g, tx1, ty1, colour);
      qqftri(g, tx2, ty2, colour);
    }
  if (!map) sclpax(g, 1);
  qqpgrow(g, nullptr, 0, 0, -1);
}

void grfimg(G_PLAKOR* g, const char* cfl) {
  if (g->igrfit != 1) {
    warnin(g, 34);
    return;
  }
  if (!device_row(g->ndev).pixels()) {
    warnin(g, 40);
    return;
  }
  if (!store_picture(g, cfl)) return;
  imgini(g);
  const ImageStore& s = *image_store(g);
  const real* m = g->xtrmat;
  auto dot = [](const real* row, const double q[3]) { return row[0] * q[0] + row[1] * q[1] + row[2] * q[2] + row[3]; };
  // A picture one pixel wide or high lies along the plane's first edge.
  const double du = s.imgwid > 1 ? 1.0 / (s.imgwid - 1) : 0.0, dv = s.imghgt > 1 ? 1.0 / (s.imghgt - 1) : 0.0;
  for (int j = 0; j < s.imghgt; ++j)
    for (int i = 0; i < s.imgwid; ++i) {
      const double u = i * du, v = j * dv;
      double q[3];
      for (int k = 0; k < 3; ++k) q[k] = g->avek[k] + u * g->udir[k] + v * g->vdir[k];
      const double w = dot(m + 12, q);
      const double px = g->xlmin3 * dot(m, q) / w + g->xcen3 + g->nx0;
      const double py = -g->xlmin3 * dot(m + 4, q) / w + g->ycen3 + g->ny0;
      const double dx = g->ipgmod == 1 ? py * g->xscf + 0.5 : px * g->xscf + 0.5;
      const double dy = g->ipgmod == 1 ? (g->nxres - px) * g->xscf + 0.5 : py * g->xscf + 0.5;
      if (!(std::fabs(dx) < 1e9 && std::fabs(dy) < 1e9)) continue;  // behind the eye, or not a number
      const std::size_t at = static_cast<std::size_t>(j) * static_cast<std::size_t>(s.imgwid) + static_cast<std::size_t>(i);
      if (device_can(g, Ability::kMemoryImage)) qqvwpx(g, static_cast<int>(dx), static_cast<int>(dy), pixel_colour(s.imgrgb + 3 * at));
    }
  imgfin(g);
  qqpgrow(g, nullptr, 0, 0, -1);
}

}  // namespace plk
