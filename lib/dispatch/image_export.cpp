// The image export routines: the current raster of a screen or raster device saved while the
// plot is open, as a file in one of eight formats (expimg and the single-format routines) or as
// a PNG in the caller's memory (rbfpng).
#include <cstdio>

#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "core/pending_path.hpp"
#include "devices/device_table.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/image_export.hpp"
#include "images/image_writers.hpp"
#include "plot/plot_files.hpp"
#include "raster/memory_image.hpp"
#include "windows/window_layer.hpp"

namespace plk {

namespace {

// The export formats of expimg and their image file codes.
constexpr const char* kFormats = "TIFF+IMAG+PDF +PNG +PPM +BMP +GIF +PS  ";
constexpr int kFormatCodes[8] = {1, 2, 9, 4, 5, 6, 7, 8};

// Only a screen or a raster device has a raster to save.
bool has_raster(G_PLAKOR* g) {
  if (device_row(g->ndev).pixels()) return true;
  warnin(g, 40);
  return false;
}

// Names and creates the file under the library mutex (the existing-file rule of plot files),
// writes the raster into it and closes it; a failed write or close is warning 36.
void export_file(G_PLAKOR* g, const char* cfl, int code) {
  char name[257];
  qqscpy(name, cfl ? cfl : "", 256);
  std::FILE* f = nullptr;
  qqmutex(0);
  const int refused = create_new_file(g, name, code == 8 ? "w" : "wb", &f);
  qqmutex(1);
  if (refused != 0) {
    warnin(g, refused);
    return;
  }
  const int warned = qqrfil(g, f, name, code);
  if (std::fclose(f) != 0 && warned == 0) warnin(g, 36);
}

void export_one(G_PLAKOR* g, const char* cfl, int code) {
  if (has_raster(g)) export_file(g, cfl, code);
}

}  // namespace

void expimg(G_PLAKOR* g, const char* cfl, const char* cfmt) {
  if (!has_raster(g)) return;
  const int k = jqqind(g, kFormats, 8, cfmt ? cfmt : "");
  if (k == 0) return;
  export_file(g, cfl, kFormatCodes[k - 1]);
}

void rtiff(G_PLAKOR* g, const char* cfl) { export_one(g, cfl, 1); }
void rpng(G_PLAKOR* g, const char* cfl) { export_one(g, cfl, 4); }
void rppm(G_PLAKOR* g, const char* cfl) { export_one(g, cfl, 5); }
void rbmp(G_PLAKOR* g, const char* cfl) { export_one(g, cfl, 6); }
void rgif(G_PLAKOR* g, const char* cfl) { export_one(g, cfl, 7); }

int rbfpng(G_PLAKOR* g, void* cbuf, int nmax) {
  if (!has_raster(g)) return 0;
  if (jqqval(g, nmax, 0, -1) != 0) return 0;
  std::int64_t r = -2;
  {
    const RasterCapture raster(g);
    if (!raster.ok()) return 0;
    RasterImage img;
    bool have = false;
    if (raster.window()) {
      have = window_raster(g, &img);
    } else if (WindowLayer* wl = window_layer(g); wl && wl->pixmem) {
      qqFlushBuffer(wl, 0);
      img = memory_raster(wl);
      have = true;
    }
    if (have && (cbuf || nmax == 0))
      r = qqppng_buffer(img, image_file_options(g, 4), static_cast<unsigned char*>(cbuf), nmax);
    else if (have)
      r = 0;  // no buffer to write into
  }  // the window is given back before any message
  if (r == 0) {
    qqerror(g, 125, "Buffer too small for PNG file");
    return 0;
  }
  if (r == -2) {
    warnin(g, 53);
    return 0;
  }
  if (r < 0) {
    qqerror(g, 126, "ZLIB error");
    return 0;
  }
  return static_cast<int>(r);
}

}  // namespace plk
