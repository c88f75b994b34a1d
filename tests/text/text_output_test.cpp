// Texts in the output files, read by independent tools: Ghostscript's bounding box of a text
// against nlmess and qqgmsg, and a page of every kind of text through Ghostscript, xmllint (with
// the SVG DTD) and qpdf, rendered to the same occupancy grid by each format's own renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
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
#include "text/text_plot.hpp"

namespace {

class TextOutput : public plk::test::DeviceTextTest {};

// A text alone on an EPS page: Ghostscript's box of the ink is the text's length by its height
// (capitals of the complex font fill the text box), turned by the text's angle, widened by the
// line width.
TEST_F(TextOutput, GhostscriptBoundingBoxAgreesWithMeasuring) {
  // Texts whose first and last letters reach the corners of the text box.
  const char* texts[] = {"HEH", "HAMBURG 42 H", "HIGH"};
  int n = 0;
  for (const char* text : texts) {
    for (int h : {20, 57, 130}) {
      for (int a : {0, 30, 90, 135}) {
        SCOPED_TRACE(std::string(text) + " height " + std::to_string(h) + " angle " + std::to_string(a));
        const std::string file = "box" + std::to_string(n++) + ".eps";
        start("EPS", file);
        complx();
        height(h);
        angle(a);
        lncap("ROUND");  // the ink then reaches half a line width past the path everywhere
        G_PLAKOR* g = plk::qqgglb();
        g->itxtjs = 1;  // centred on the page
        g->itxtjv = 1;
        const int len = nlmess(text);
        int th = 0, depth = 0, tl = 0;
        plk::qqgmsg(plk::qqgglb(), text, &th, &depth, &tl);
        EXPECT_EQ(tl, len);
        messag(text, 1484, 1050);
        finish();
        double w = 0, hh = 0;
        ASSERT_NO_FATAL_FAILURE(eps_ink(file, &w, &hh));
        const double s = std::fabs(std::sin(a * M_PI / 180)), c = std::fabs(std::cos(a * M_PI / 180));
        const double ink = th + depth - 1;  // capitals: from the top of the box to the base line
        EXPECT_NEAR(w, len * c + ink * s, 2);
        EXPECT_NEAR(hh, len * s + ink * c, 2);
      }
    }
  }
}

// One page with every kind of text: alignments, a rotated block, slant, national characters in
// UTF-8, exponents and indices, mixed alphabets with instructions, filled and shaded characters,
// background and frame.
void text_page() {
  G_PLAKOR* g = plk::qqgglb();
  complx();
  height(40);
  g->itxtjs = 1;
  messag("Centred", 1484, 100);
  g->itxtjs = 2;
  messag("Right", 2900, 100);
  g->itxtjs = 0;
  for (int a = 0; a < 360; a += 45) {
    angle(a);
    messag("turned", 500, 600);
  }
  angle(0);
  g->xcslp = static_cast<plk::real>(0.4);
  messag("Slanted text", 1100, 300);
  g->xcslp = 0;
  g->icdfnt = 6;
  messag("\xC3\x84rger \xC5\x81\xC3\xB3" "d\xC5\xBA \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 "
         "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1",
         1100, 420);
  g->icdfnt = 0;
  g->nmix = 1;
  messag("E = mc[2$ + x]i,j$", 1100, 560);
  g->nmix = 0;
  g->imixbt = 1;
  g->nalfbt[0] = 2;
  g->ialfbt[0] = '<';
  g->ialfb2[0] = '>';
  g->nalfbt[1] = 7;
  g->ialfbt[1] = '{';
  g->ialfb2[1] = '}';
  messag("Greek <abg> and {P}underlined{L N3}red{NX}", 1100, 700);
  g->imixbt = 0;
  helve();
  height(80);
  g->nshade = 1;
  messag("Filled", 1100, 900);
  g->nshade = 0;
  complx();
  height(40);
  g->itxtbg = 4;
  g->nfrmes = 3;
  messag("Framed", 1100, 1100);
  g->itxtbg = -1;
  g->nfrmes = 0;
}

TEST_F(TextOutput, PageOfTextsPassesTheReadersAndRendersAlike) {
  start("POST", "texts.ps");
  text_page();
  finish();
  const Run gs = ghostscript("nullpage", "texts.ps");
  EXPECT_EQ(gs.status, 0) << gs.output;
  EXPECT_EQ(gs.output, "");

  start("SVG", "texts.svg");
  text_page();
  finish();
  const Run dtd = svg_dtd_check("texts.svg");
  EXPECT_EQ(dtd.status, 0) << dtd.output;

  start("PDF", "texts.pdf");
  text_page();
  finish();
  const Run qpdf = run("qpdf --check texts.pdf");
  EXPECT_EQ(qpdf.status, 0) << qpdf.output;

  start("EPS", "texts.eps");
  text_page();
  finish();
  // The three renderers give the same coarse picture of the page.
  const Renderings r = render_alike("texts");
  EXPECT_GT(r.set, 100);
  EXPECT_LE(r.svg_differ, r.set / 8) << r.eps.text() << "\n" << r.svg.text();
  EXPECT_LE(r.pdf_differ, r.set / 8) << r.eps.text() << "\n" << r.pdf.text();
}

// With a PostScript font active, a new height goes to the PostScript output at once: the font's
// name, its size and "font", or with a width factor a second size and "font2".
TEST_F(TextOutput, HeightSetsThePostScriptFontSize) {
  start("POST", "size.ps");
  G_PLAKOR* g = plk::qqgglb();
  g->ipsfnt = 1;  // as the PostScript font routine leaves it
  std::snprintf(g->cpsf, sizeof g->cpsf, "Times-Roman");
  g->ipsspc = 683;
  const double xscf = g->xscf;
  height(50);
  g->xcwth = static_cast<plk::real>(1.5);
  height(40);
  g->ipsfnt = 0;
  g->xcwth = 1;
  finish();
  std::string ps = slurp("size.ps");
  for (char& c : ps)
    if (c == '\n') c = ' ';  // the output lines break between words
  // The capitals of a font of size s are 0.683 s high: 50 plot units in points, times the device
  // scale, halved as the prolog's font procedure doubles it.
  char want[96];
  std::snprintf(want, sizeof want, "(Times-Roman) %.1f font ", 50 * xscf * 72 / 254 * 1000 / 683 * 0.5);
  EXPECT_NE(ps.find(want), std::string::npos) << want;
  // With the width factor: the size and the size times the factor.
  const std::size_t name = ps.rfind("(Times-Roman) ");
  ASSERT_NE(name, std::string::npos);
  const std::size_t at = ps.find(" font2 ", name);
  ASSERT_NE(at, std::string::npos);
  std::istringstream sizes(ps.substr(name + 14, at - name - 14));
  double s1 = 0, s2 = 0;
  sizes >> s1 >> s2;
  EXPECT_NEAR(s1, 40 * xscf * 72 / 254 * 1000 / 683 * 0.5, 0.051);
  EXPECT_NEAR(s2, 1.5 * s1, 0.11);
  EXPECT_EQ(ghostscript("nullpage", "size.ps").status, 0);
}

}  // namespace
