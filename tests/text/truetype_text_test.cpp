// TrueType texts on the devices: DejaVu Sans drawn through the text layer, read back by
// independent tools. Ghostscript's box of a text's ink against the measured length and the
// character height; a page of TrueType texts through Ghostscript, xmllint and qpdf, rendered
// alike by each format's renderer; the shading of characters, which fills a glyph's contours
// together so that its counters stay open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/occupancy.hpp"
#include "support/plot_fixture.hpp"
#include "text/device_text_fixture.hpp"

namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TrueTypeText : public plk::test::DeviceTextTest {
 protected:
  void load_dejavu() {
    plk::test::CaptureStdout out;
    ttfont(kDejaVu);
    ASSERT_EQ(out.text(), "");
    ASSERT_EQ(g()->ipsfnt, 4);
  }
  // A rendered EPS page as grey pixels, one pixel per plot unit times `scale`.
  plk::test::GrayImage render(const std::string& file, double scale) {
    plk::test::GrayImage image;
    const int w = static_cast<int>(2969 * scale), h = static_cast<int>(2099 * scale);
    const Run r = run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pnggray -dEPSFitPage -g" + std::to_string(w) + "x" +
                      std::to_string(h) + " -o page.png '" + file + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    std::string why;
    EXPECT_TRUE(plk::test::read_png("page.png", &image, &why)) << why;
    return image;
  }
};

// The ink of a TrueType text of flat letters runs from the pen to the end of the measured length (each glyph's
// advance is its own width), and "A" is exactly as high as the character height: Ghostscript's
// box of the ink, less the line width, is the length by the height, upright or turned by a
// right angle.
TEST_F(TrueTypeText, InkBoxIsTheMeasuredLengthByTheHeight) {
  int n = 0;
  for (const char* text : {"A", "AVA", "HALT"}) {
    for (int h : {30, 80, 200}) {
      for (int a : {0, 90, 180}) {
        SCOPED_TRACE(std::string(text) + " height " + std::to_string(h) + " angle " + std::to_string(a));
        const std::string file = "tt" + std::to_string(n++) + ".eps";
        start("EPS", file);
        load_dejavu();
        height(h);
        angle(a);
        lncap("ROUND");
        g()->itxtjs = 1;  // centred on the page
        g()->itxtjv = 1;
        const int len = nlmess(text);
        messag(text, 1484, 1050);
        finish();
        double w = 0, hh = 0;
        ASSERT_NO_FATAL_FAILURE(eps_ink(file, &w, &hh));
        const double s = std::fabs(std::sin(a * M_PI / 180)), c = std::fabs(std::cos(a * M_PI / 180));
        EXPECT_NEAR(w, len * c + h * s, 2);
        EXPECT_NEAR(hh, len * s + h * c, 2);
      }
    }
  }
}

// One page of TrueType texts: plain, turned, national characters in UTF-8, exponents and
// indices, digits, shaded and outlined characters.
void truetype_page() {
  G_PLAKOR* g = plk::qqgglb();
  height(60);
  messag("DejaVu Sans through the sfnt reader", 200, 150);
  for (int a = 0; a < 360; a += 60) {
    angle(a);
    messag("turned", 600, 800);
  }
  angle(0);
  g->icdfnt = 6;
  messag("\xC3\x84rger \xC3\x9F \xC3\xA9t\xC3\xA9 \xC5\x81\xC3\xB3" "d\xC5\xBA \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0",
         1200, 400);
  g->icdfnt = 0;
  messag("E = mc[2$ + x]i$", 1200, 600);
  messag("Zahl 1234567890", 1200, 800);
  shdcha();
  height(150);
  messag("Shaded", 1200, 1100);
  g->nshade = 0;
  messag("Outline", 1200, 1500);
}

TEST_F(TrueTypeText, PageOfTrueTypeTextsPassesTheReadersAndRendersAlike) {
  const struct {
    const char* device;
    const char* file;
  } pages[] = {{"POST", "tt.ps"}, {"SVG", "tt.svg"}, {"PDF", "tt.pdf"}, {"EPS", "tt.eps"}};
  for (const auto& page : pages) {
    start(page.device, page.file);
    load_dejavu();
    truetype_page();
    finish();
  }
  const Run gs = ghostscript("nullpage", "tt.ps");
  EXPECT_EQ(gs.status, 0) << gs.output;
  EXPECT_EQ(gs.output, "");
  const Run dtd = svg_dtd_check("tt.svg");
  EXPECT_EQ(dtd.status, 0) << dtd.output;
  const Run qpdf = run("qpdf --check tt.pdf");
  EXPECT_EQ(qpdf.status, 0) << qpdf.output;

  const Renderings r = render_alike("tt");
  EXPECT_GT(r.set, 100);
  EXPECT_LE(r.svg_differ, r.set / 8) << r.eps.text() << "\n" << r.svg.text();
  EXPECT_LE(r.pdf_differ, r.set / 8) << r.eps.text() << "\n" << r.pdf.text();
}

// An "O" 600 plot units high: outlined, its stroke is ink only at its two edges; shaded, the ring
// between the contours is ink throughout while the counter inside stays open.
TEST_F(TrueTypeText, ShadingFillsTheRingAndLeavesTheCounterOpen) {
  for (bool shaded : {false, true}) {
    SCOPED_TRACE(shaded);
    const std::string file = shaded ? "o1.eps" : "o0.eps";
    start("EPS", file);
    load_dejavu();
    height(600);
    if (shaded) shdcha();
    messag("O", 1000, 600);
    finish();
    const plk::test::GrayImage img = render(file, 0.5);
    // The box of the ink, found in the picture.
    int x0 = img.width, x1 = -1, y0 = img.height, y1 = -1;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (img.at(x, y) < 128) {
          x0 = std::min(x0, x), x1 = std::max(x1, x);
          y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    ASSERT_GT(x1 - x0, 150);  // about 0.85 x 600 plot units at half a pixel each
    const int my = (y0 + y1) / 2, w = x1 - x0;
    // DejaVu's stroke is about a sixth of the ink's width: its middle lies 8 % in from the edge.
    EXPECT_EQ(img.at(x0 + w * 8 / 100, my) < 128, shaded);
    EXPECT_EQ(img.at(x1 - w * 8 / 100, my) < 128, shaded);
    EXPECT_GT(img.at(x0 + w / 2, my), 200);  // the counter
    EXPECT_LT(img.at(x0, my), 128);          // the outline
  }
}

// With the TrueType selection in force but no font held (a font loaded outside the plot is
// freed with it), texts fall back to the stroke fonts: they are drawn and measured.
TEST_F(TrueTypeText, WithoutAFontTheStrokesDraw) {
  start("EPS", "none.eps");
  g()->ipsfnt = 4;
  ASSERT_EQ(g()->pttfst, nullptr);
  height(50);
  const int len = nlmess("HH");
  EXPECT_GT(len, 50);
  messag("HH", 1000, 1000);
  finish();
  const Run gs = ghostscript("bbox", "none.eps");
  const std::vector<double> box = numbers_after(gs.output, "%%HiResBoundingBox:");
  ASSERT_EQ(box.size(), 4u) << gs.output;
  EXPECT_GT(box[2] - box[0], 10);
}

}  // namespace
