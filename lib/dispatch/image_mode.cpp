// Image mode (see image_mode.hpp): the picture of a window (captured for the time), of a raster
// device (its memory image) or of a PostScript or PDF page (an RGBA memory image made for the
// time and written into the page as one colour image at the end), and the pixel, row, block and
// raw bitmap routines that work on it.
#include "dispatch/image_mode.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "core/pending_path.hpp"
#include "devices/device_coords.hpp"
#include "devices/device_table.hpp"
#include "devices/line_buffer.hpp"
#include "devices/pdf.hpp"
#include "devices/postscript.hpp"
#include "generated/bodies/image_mode.hpp"
#include "plot/plot_files.hpp"
#include "raster/memory_image.hpp"
#include "windows/window_layer.hpp"

namespace plk {

namespace {

// Alpha blending over a window draws into the window too.
bool on_screen(const G_PLAKOR* g) {
  return device_can(g, Ability::kInWindow) || (g->ialpha == 1 && device_row(g->ndvold).can(Ability::kInWindow));
}

bool active(G_PLAKOR* g) {
  if (g->imgopt == 1) return true;
  warnin(g, 55);
  return false;
}

int pixel_bytes(const G_PLAKOR* g) { return g->imagmd == 1 ? 3 : 1; }

bool inside(const G_PLAKOR* g, std::int64_t x, std::int64_t y) {
  return x >= 0 && y >= 0 && x < g->nwwind && y < g->nhwind;
}

// The part of a row of n pixels from column x that lies inside the picture: the first pixel of
// the data to take, the column it goes to and the count; false when none does.
struct RowCut {
  std::int64_t skip, column, count;
};
bool cut_row(const G_PLAKOR* g, std::int64_t x, std::int64_t n, RowCut* c) {
  if (x >= g->nwwind) return false;
  c->skip = x < 0 ? -x : 0;
  c->column = x < 0 ? 0 : x;
  c->count = n - c->skip;
  if (c->count > g->nwwind - c->column) c->count = g->nwwind - c->column;
  return c->count > 0;
}

void put_row(G_PLAKOR* g, const unsigned char* data, const RowCut& c, int y) {
  const unsigned char* from = data + c.skip * pixel_bytes(g);
  const int x = static_cast<int>(c.column), n = static_cast<int>(c.count), rgb = g->imagmd == 1 ? 1 : 0;
  if (on_screen(g))
    qqwrow(g, from, x, y, n, rgb);
  else
    qqvrow(g, from, x, y, n, rgb);
}

void write_row(G_PLAKOR* g, const unsigned char* data, int x, int y, int n) {
  RowCut c;
  if (!data || y < 0 || y >= g->nhwind || !cut_row(g, x, n, &c)) return;
  put_row(g, data, c, y);
}

void read_rows(G_PLAKOR* g, unsigned char* data, int x, int y, int n, int nrows) {
  if (on_screen(g))
    qqwrdr(g, x, y, n, nrows, data, g->imagmd);
  else
    qqvrdr(g, data, x, y, n, nrows, g->imagmd);
}

void swap_image_size(G_PLAKOR* g) {
  std::swap(g->nwwind, g->nwimgs);
  std::swap(g->nhwind, g->nhimgs);
}

// Where the page image goes, in plot units (y downward): left, bottom, width, height.
struct Target {
  double left, bottom, width, height;
};

Target target_of(const G_PLAKOR* g, int x1, int y1, int x2, int y2) {
  if (g->ipsimg == 1) {
    const double sx = double(g->nxres) / (g->nwwind - 1), sy = double(g->nyres) / (g->nhwind - 1);
    const double left = x1 * sx, right = x2 * sx, top = y1 * sy, bottom = y2 * sy;
    return {left, bottom, right - left + 1, bottom - top + 1};
  }
  if (g->ioimgb == 1)
    return {double(g->nximgb), double(g->nyimgb) + g->nhimgb - 1, double(g->nwimgb), double(g->nhimgb)};
  return {0, double(g->nyres), double(g->nxres) + 1, double(g->nyres) + 1};
}

// Translation, turn and scale of the image in device units (xscf times plot units).
struct Placement {
  double tx, ty, sx, sy;
  bool rotated;
};

Placement placement_of(const G_PLAKOR* g, const Target& t) {
  Placement p{};
  p.rotated = !(g->nyres >= g->nxres || g->ipgmod == 2);
  if (p.rotated) {
    p.tx = g->xscf * t.bottom;
    p.ty = g->xscf * t.left;
  } else {
    p.tx = g->xscf * t.left;
    p.ty = g->xscf * (g->nyres - t.bottom);
  }
  p.sx = g->xscf * t.width;
  p.sy = g->xscf * t.height;
  return p;
}

void pdf_image(G_PLAKOR* g, unsigned char* row, int x1, int y1, int w, int h, const Placement& p) {
  const bool mask = g->itprop != -1;
  if (mask) qqpdf2(g, 1, 0, kPdfImageMask);
  qqpdf2(g, w + 0.5, h + 0.5, kPdfImageBegin);
  for (int k = 0; k < h; ++k) {
    qqvrdr(g, row, x1, y1 + k, w, 1, 1);
    qqpdf7(g, row, 3 * w);
  }
  qqpdf2(g, 0, 0, kPdfImageEnd);
  qqpdf2(g, p.tx, p.ty, kPdfTranslate);
  if (p.rotated) qqpdf2(g, 0, 0, kPdfRotate);
  qqpdf2(g, p.sx, p.sy, kPdfImagePlace);
  if (mask) qqpdf2(g, 0, 0, kPdfImageMask);
}

void ps_words(G_PLAKOR* g, const char* text) { qpsbuf(g, text, static_cast<int>(std::strlen(text))); }
void ps_end_line(G_PLAKOR* g) { qpsbuf(g, nullptr, -1); }

void ps_image(G_PLAKOR* g, unsigned char* row, int x1, int y1, int w, int h, const Placement& p) {
  constexpr double kPoints = 0.1417322835;  // 72/508: device units to points
  drwpsc(g, 0, 0, kPenFlush);
  char buf[160] = "/DeviceRGB setcolorspace gsave";
  qqfcat(buf, p.tx * kPoints, 3, sizeof buf - 1);
  qqfcat(buf, p.ty * kPoints, 3, sizeof buf - 1);
  qqscat(buf, " translate ", sizeof buf - 1);
  if (p.rotated) qqscat(buf, "90 rotate ", sizeof buf - 1);
  qqfcat(buf, p.sx * kPoints, 3, sizeof buf - 1);
  qqfcat(buf, p.sy * kPoints, 3, sizeof buf - 1);
  qqscat(buf, " scale ", sizeof buf - 1);
  ps_words(g, buf);
  ps_end_line(g);
  ps_words(g, "<< ");
  ps_end_line(g);
  if ((g->ipsimg == 1 && g->ipstyp != 1) || g->itprop != -1) {
    ps_words(g, "/ImageType 4 ");
    ps_end_line(g);
    ps_words(g, "/MaskColor [255 255 255] ");
  } else {
    ps_words(g, "/ImageType 1 ");
  }
  ps_end_line(g);
  std::snprintf(buf, sizeof buf, "/Width %d", w);
  ps_words(g, buf);
  ps_end_line(g);
  std::snprintf(buf, sizeof buf, "/Height %d", h);
  ps_words(g, buf);
  ps_end_line(g);
  ps_words(g, "/BitsPerComponent 8 ");
  ps_end_line(g);
  ps_words(g, "/Decode [0 1 0 1 0 1] ");
  ps_end_line(g);
  std::snprintf(buf, sizeof buf, "/ImageMatrix [%d 0 0 %d 0 %d] ", w, -h, h);
  ps_words(g, buf);
  ps_end_line(g);
  ps_words(g, "/DataSource currentfile /ASCIIHexDecode filter ");
  ps_end_line(g);
  ps_words(g, ">> image ");
  ps_end_line(g);
  {
    static constexpr char kHex[] = "0123456789ABCDEF";
    LineOut out(g);
    for (int k = 0; k < h && out.ok(); ++k) {
      qqvrdr(g, row, x1, y1 + k, w, 1, 1);
      for (int i = 0; i < 3 * w; ++i) {
        const char pair[2] = {kHex[row[i] >> 4], kHex[row[i] & 15]};
        out.word(pair, 2);
      }
    }
  }
  ps_end_line(g);
  ps_words(g, "> grestore ");
}

// The page image into the PostScript or PDF output: the drawn part of a z-buffer image, else the
// whole image, at the image box or over the page.
void write_page_image(G_PLAKOR* g) {
  int x1 = 0, y1 = 0, x2 = g->nwwind - 1, y2 = g->nhwind - 1;
  if (g->ipsimg == 1) {
    qqvcrp(g, &x1, &y1, &x2, &y2);
    if (x2 < x1 || y2 < y1) return;  // nothing drawn
  }
  const int w = x2 - x1 + 1, h = y2 - y1 + 1;
  if (w < 1 || h < 1) return;
  auto* row = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(w) * 3));
  if (!row) {
    warnin(g, 53);
    return;
  }
  const Placement p = placement_of(g, target_of(g, x1, y1, x2, y2));
  if (device_can(g, Ability::kPdfImagePath))
    pdf_image(g, row, x1, y1, w, h, p);
  else
    ps_image(g, row, x1, y1, w, h, p);
  std::free(row);
}

// Capture of the window for rimage and wimage outside image mode; false after warning 53.
bool capture_window(G_PLAKOR* g, bool* captured) {
  *captured = false;
  if (g->imgopt == 1) return true;
  int status = 0;
  qqwimg(g, 0, &status);
  if (status != 0) {
    warnin(g, 53);
    return false;
  }
  *captured = true;
  return true;
}

void release_window(G_PLAKOR* g, bool captured) {
  int status = 0;
  if (captured) qqwimg(g, 1, &status);
}

// Pixels are read and written on a window or the memory image only.
bool file_device(G_PLAKOR* g) {
  if (!device_row(g->ndev).pixels()) {
    warnin(g, 40);
    return false;
  }
  return true;
}

}  // namespace

void imgini(G_PLAKOR* g) {
  if (g->imgopt == 1) {
    warnin(g, 54);
    return;
  }
  if (!device_can(g, Ability::kPageImage)) {
    warnin(g, 40);
    return;
  }
  draw_pending_path(g);
  int status = 0;
  if (on_screen(g)) {
    qqwimg(g, 0, &status);
  } else if (device_can(g, Ability::kImageIntoPage)) {
    const bool sized = g->ioimgs == 1 && g->ipsimg == 0;
    if (sized) swap_image_size(g);
    qqvini(g, g->nxres, g->nyres, &g->nwwind, &g->nhwind, 1, g->inoers, 1, &status);
    if (status == 0) {
      qqvvlt(g, g->nclrtb, g->ivlt);
    } else if (sized) {
      swap_image_size(g);  // no image: the window size as it was
    }
  }
  if (status != 0) {
    warnin(g, 53);
    return;
  }
  g->imgopt = 1;
}

void imgfin(G_PLAKOR* g) {
  if (!active(g)) return;
  draw_pending_path(g);
  if (on_screen(g)) {
    int status = 0;
    qqwimg(g, 1, &status);
  } else if (device_can(g, Ability::kImageIntoPage)) {
    write_page_image(g);
    qqvfin(g);
    if (g->ioimgs == 1 && g->ipsimg == 0) swap_image_size(g);
  }
  g->imgopt = 0;
}

void image_mode_row(G_PLAKOR* g, const unsigned char* row, int x, int y, int n) {
  if (g->imgopt == 1) write_row(g, row, x, y, n);
}

void wpixel(G_PLAKOR* g, int x, int y, int colour) {
  if (!active(g)) return;
  if (!on_screen(g)) {
    qqvwpx(g, x, y, colour);
  } else if (inside(g, x, y)) {
    qqwwpx(g, x, y, colour);
  }
}

void wpxrow(G_PLAKOR* g, const void* data, int x, int y, int n) {
  if (!active(g)) return;
  write_row(g, static_cast<const unsigned char*>(data), x, y, n);
}

void wpixls(G_PLAKOR* g, const void* data, int x, int y, int w, int h) {
  if (!active(g) || !data || w < 1 || h < 1) return;
  RowCut c;
  if (!cut_row(g, x, w, &c)) return;
  // Only the data rows whose image rows lie inside the picture: k from first to last.
  const std::int64_t rows = g->nhwind, top = y;
  const bool up = g->imagor == 1;
  std::int64_t first = up ? top - (rows - 1) : -top, last = up ? top : rows - 1 - top;
  if (first < 0) first = 0;
  if (last > std::int64_t{h} - 1) last = std::int64_t{h} - 1;
  const auto* bytes = static_cast<const unsigned char*>(data);
  const std::int64_t stride = std::int64_t{w} * pixel_bytes(g);
  for (std::int64_t k = first; k <= last; ++k)
    put_row(g, bytes + k * stride, c, static_cast<int>(up ? top - k : top + k));
}

void rpixel(G_PLAKOR* g, int x, int y, int* colour) {
  if (!active(g)) return;
  if (!inside(g, x, y)) {
    warnin(g, 58);
    return;
  }
  if (!colour) return;
  if (on_screen(g))
    qqwrpx(g, x, y, colour, g->imagmd);
  else
    qqvrpx(g, x, y, colour, g->imagmd);
}

void rpxrow(G_PLAKOR* g, void* data, int x, int y, int n) {
  if (!active(g) || n < 1) return;
  if (!inside(g, x, y) || !inside(g, std::int64_t{x} + n - 1, y)) {
    warnin(g, 58);
    return;
  }
  if (data) read_rows(g, static_cast<unsigned char*>(data), x, y, n, 1);
}

void rpixls(G_PLAKOR* g, void* data, int x, int y, int w, int h) {
  if (!active(g) || w < 1 || h < 1) return;
  const bool up = g->imagor == 1;
  const std::int64_t last = up ? std::int64_t{y} - h + 1 : std::int64_t{y} + h - 1;
  if (!inside(g, x, y) || !inside(g, std::int64_t{x} + w - 1, last)) {
    warnin(g, 58);
    return;
  }
  if (data) read_rows(g, static_cast<unsigned char*>(data), x, y, w, up ? -h : h);
}

void rimage(G_PLAKOR* g, const char* cfl) {
  if (!file_device(g)) return;
  draw_pending_path(g);
  char name[257];
  qqscpy(name, cfl ? cfl : "", 256);
  std::FILE* f = nullptr;
  qqmutex(0);
  const int refused = create_new_file(g, name, "wb", &f);
  qqmutex(1);
  if (refused != 0) {
    warnin(g, refused);
    return;
  }
  int status = 0;
  if (on_screen(g)) {
    bool captured = false;
    if (!capture_window(g, &captured)) {
      discard_new_file(f, name);
      return;
    }
    qqwfil(g, f, name, 0, &status);
    release_window(g, captured);
  } else {
    qqvfil(g, f, name, 0, &status);
  }
  if (status == 2)
    warnin(g, 53);
  else if (status != 0)
    warnin(g, 36);
  if (std::fclose(f) != 0 && status == 0) warnin(g, 36);
}

void wimage(G_PLAKOR* g, const char* cfl) {
  if (!file_device(g)) return;
  draw_pending_path(g);
  char name[257];
  qqscpy(name, cfl ? cfl : "", 256);
  int status = 0;
  if (on_screen(g)) {
    bool captured = false;
    if (!capture_window(g, &captured)) return;
    qqwfil(g, nullptr, name, 1, &status);
    release_window(g, captured);
  } else {
    qqvfil(g, nullptr, name, 1, &status);
  }
  constexpr int kWarnings[5] = {0, 36, 53, 56, 40};
  if (status != 0) warnin(g, status >= 1 && status <= 4 ? kWarnings[status] : 36);
}

}  // namespace plk
