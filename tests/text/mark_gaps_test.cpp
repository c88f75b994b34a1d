// The dots of i and j, the umlauts and the parts of ; : ! ? stay apart from their letters on
// the rendered page: in every font at heights 20 to 36, on PostScript and PDF rendered by
// Ghostscript at 300 dpi and in the memory image at 300 dpi. Each glyph stands alone in a cell,
// and its rows of ink must form two runs with a blank row between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "core/gate.hpp"
#include "pen/pen_path.hpp"
#include "raster/memory_image.hpp"
#include "raster/memory_pixels.hpp"
#include "raster/window_layer_record.hpp"
#include "support/capture.hpp"
#include "support/occupancy.hpp"
#include "support/plot_fixture.hpp"
#include "support/postscript_page.hpp"

namespace {

using plk::test::GrayImage;

// The glyphs in UTF-8, each of two parts stacked one over the other.
const char* const kGlyphs[] = {"i", "j", "\xC3\xA4", "\xC3\xB6", "\xC3\xBC", ";", ":", "!", "?"};
constexpr int kNGlyphs = sizeof kGlyphs / sizeof kGlyphs[0];
constexpr int kLowest = 20, kHighest = 36;

struct Font {
  const char* name;
  void (*select)();
};
const Font kFonts[] = {{"plkalf", plkalf}, {"complx", complx}, {"simplx", simplx}, {"duplx", duplx},
                       {"triplx", triplx}, {"gothic", gothic}, {"helve", helve},   {"helves", helves},
                       {"helvet", helvet}, {"serif", serif}};
constexpr int kNFonts = sizeof kFonts / sizeof kFonts[0];

// Two fonts to a page, side by side: a row per height, a cell of 150 x 115 units per glyph.
int cell_x(int side, int glyph) { return 80 + side * 1450 + glyph * 150; }
int cell_y(int h) { return 80 + (h - kLowest) * 115; }

void draw_fonts(int first) {
  chacod("UTF8");
  for (int side = 0; side < 2 && first + side < kNFonts; ++side) {
    kFonts[first + side].select();
    for (int h = kLowest; h <= kHighest; ++h) {
      height(h);
      for (int c = 0; c < kNGlyphs; ++c) messag(kGlyphs[c], cell_x(side, c), cell_y(h));
    }
  }
}

// A page in pixels: the ink test of a pixel and the pixel of a plot point.
struct Picture {
  std::function<bool(int, int)> ink;
  std::function<void(double, double, int*, int*)> pixel;
  int width = 0, height = 0;
};

// The runs of rows with ink in the pixels of a cell of plot units.
int ink_runs(const Picture& p, double x1, double y1, double x2, double y2) {
  int c1, r1, c2, r2;
  p.pixel(x1, y1, &c1, &r1);
  p.pixel(x2, y2, &c2, &r2);
  int runs = 0;
  bool before = false;
  for (int r = std::max(r1, 0); r <= std::min(r2, p.height - 1); ++r) {
    bool any = false;
    for (int c = std::max(c1, 0); c <= std::min(c2, p.width - 1) && !any; ++c) any = p.ink(c, r);
    if (any && !before) ++runs;
    before = any;
  }
  return runs;
}

// The glyphs of the page whose ink does not come in two runs, as "font height glyph (runs)".
std::vector<std::string> closed_glyphs(const Picture& p, int first) {
  std::vector<std::string> out;
  for (int side = 0; side < 2 && first + side < kNFonts; ++side) {
    for (int h = kLowest; h <= kHighest; ++h) {
      for (int c = 0; c < kNGlyphs; ++c) {
        // The gothic set has no umlauts: they are blanks.
        if (std::string(kFonts[first + side].name) == "gothic" && c >= 2 && c <= 4) continue;
        const double x = cell_x(side, c), y = cell_y(h);
        const int runs = ink_runs(p, x - 40, y - 30, x + 110, y + 75);
        if (runs != 2)
          out.push_back(std::string(kFonts[first + side].name) + " " + std::to_string(h) + " " + kGlyphs[c] + " (" +
                        std::to_string(runs) + ")");
      }
    }
  }
  return out;
}

class MarkGaps : public plk::test::PlotTest {
 protected:
  // Ghostscript renders a file to a grey PNG at 300 dpi.
  bool ghostscript_page(const std::string& file, GrayImage* out, std::string* why) {
    const std::string png = file + ".png";
    const Run r = run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pnggray -r300 -sOutputFile='" + png + "' '" + file + "'");
    if (r.status != 0) return *why = "gs: " + r.output, false;
    return plk::test::read_png(png, out, why);
  }
  std::string plot_file(const char* device, int first) {
    plk::test::CaptureStdout quiet;
    metafl(device);
    plkini();
    draw_fonts(first);
    const std::string name = plk::qqgglb()->cfil;
    plkfin();
    return name;
  }
};

TEST_F(MarkGaps, PartsStayApartOnPostScript) {
  for (int first = 0; first < kNFonts; first += 2) {
    plk::test::PostScriptPage page;
    std::string why;
    ASSERT_TRUE(page.plot([first] { draw_fonts(first); }, 300, &why)) << why;
    Picture p{[&](int c, int r) { return page.image.at(c, r) < 128; },
              [&](double x, double y, int* c, int* r) { page.pixel(x, y, c, r); }, page.image.width,
              page.image.height};
    EXPECT_EQ(closed_glyphs(p, first), std::vector<std::string>{});
  }
}

TEST_F(MarkGaps, PartsStayApartOnPdf) {
  for (int first = 0; first < kNFonts; first += 2) {
    const std::string file = plot_file("PDF", first);
    GrayImage image;
    std::string why;
    ASSERT_TRUE(ghostscript_page(file, &image, &why)) << why;
    // The page is the plot's, scaled to the paper.
    const double k = static_cast<double>(image.width) / 2969;
    Picture p{[&](int c, int r) { return image.at(c, r) < 128; },
              [k](double x, double y, int* c, int* r) {
                *c = static_cast<int>(x * k);
                *r = static_cast<int>(y * k);
              },
              image.width, image.height};
    EXPECT_EQ(closed_glyphs(p, first), std::vector<std::string>{});
  }
}

TEST_F(MarkGaps, PartsStayApartInTheMemoryImage) {
  for (int first = 0; first < kNFonts; first += 2) {
    {
      plk::test::CaptureStdout quiet;
      metafl("VIRT");
      winsiz(3507, 2480);  // the page of 296.9 mm at 300 dpi
      plkini();
      draw_fonts(first);
    }
    G_PLAKOR* g = plk::qqgglb();
    plk::WindowLayer* wl = plk::window_layer(g);
    ASSERT_NE(wl, nullptr);
    plk::qqstrk(g);  // the last character's strokes, still in the pen path
    plk::qqFlushBuffer(wl, 0);
    const int bytes = wl->irgba ? 4 : 1;
    const std::vector<unsigned char> paper(plk::pixel_at(wl, 0, 0), plk::pixel_at(wl, 0, 0) + bytes);
    const double k = static_cast<double>(wl->nwidth) / 2969;
    Picture p{[&](int c, int r) {
                const unsigned char* q = plk::pixel_at(wl, c, r);
                return !std::equal(paper.begin(), paper.end(), q);
              },
              [k](double x, double y, int* c, int* r) {
                *c = static_cast<int>(x * k);
                *r = static_cast<int>(y * k);
              },
              wl->nwidth, wl->nheight};
    EXPECT_EQ(closed_glyphs(p, first), std::vector<std::string>{});
    plk::test::CaptureStdout quiet;
    plkfin();
  }
}

}  // namespace
