// Line widths, caps, joins and miter limits sent to SVG and PDF files: the stroke width and the
// graphics-state operators as written, the files checked by xmllint against the SVG 1.0 DTD and by
// qpdf, and thick lines measured across in the pages that rsvg-convert and pdftoppm render.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/occupancy.hpp"
#include "support/plot_fixture.hpp"

namespace {

class WidthOutput : public plk::test::PlotTest {
 protected:
  // One plot on the device; `draw` runs inside it.
  template <class Draw>
  void plot(const char* device, Draw draw) {
    plk::test::CaptureStdout quiet;
    metafl(device);
    plkini();
    draw();
    plkfin();
  }
  // The rendered page's dark pixels (darker than mid-grey) in the pixel column at the fraction
  // fx of the width.
  static int dark_in_column(const std::string& png, double fx) {
    plk::test::GrayImage img;
    std::string why;
    EXPECT_TRUE(plk::test::read_png(png, &img, &why)) << why;
    if (img.width == 0) return -1;
    const int x = static_cast<int>(fx * img.width);
    int n = 0;
    for (int y = 0; y < img.height; ++y) n += img.at(x, y) < 128;
    return n;
  }
  // The first page's content of a PDF file, decoded by qpdf after its check found nothing wrong.
  std::string content(const std::string& name) {
    const Run check = run("qpdf --check " + name);
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find("No syntax or stream encoding errors found"), std::string::npos) << check.output;
    const Run qdf = run("qpdf --qdf --normalize-content=n --object-streams=disable " + name + " qdf.pdf");
    EXPECT_EQ(qdf.status, 0) << qdf.output;
    const std::string text = read_file("qdf.pdf");
    const std::size_t page = text.find("%% Contents for page 1");
    if (page == std::string::npos) return "no page: " + text;
    const std::size_t start = text.find("stream\n", page) + 7;
    return text.substr(start, text.find("endstream\n", start) - start);
  }
  // The stroke widths of the line groups of an SVG document, in order.
  static std::vector<std::string> stroke_widths(const std::string& svg) {
    std::vector<std::string> out;
    const std::string mark = "stroke-width=\"";
    for (std::size_t p = svg.find(mark); p != std::string::npos; p = svg.find(mark, p + 1)) {
      const std::size_t end = svg.find('"', p + mark.size());
      if (svg.compare(end, 9, "\">\n<line ") == 0) out.push_back(svg.substr(p + mark.size(), end - p - mark.size()));
    }
    return out;
  }
  // Two lines across the left and the right half of the page, thin (linwid 1) and then thick.
  static void thin_and_thick(int thick) {
    setclr(0x01000000);  // explicit black
    line(100, 1000, 1400, 1000);
    linwid(thick);
    line(1600, 1000, 2869, 1000);
  }
};

TEST_F(WidthOutput, SvgStrokeWidths) {
  plot("SVG", [] {
    thin_and_thick(10);
    penwid(2.5);
    line(100, 1500, 2869, 1500);
    hwmode("OFF", "LINE");  // the device widths off: the thinnest stroke
    line(100, 1800, 2869, 1800);
  });
  const std::string text = read_file("plakor.svg");
  EXPECT_EQ(stroke_widths(text), (std::vector<std::string>{"1.000", "10.000", "2.500", "1.000"})) << text;
  const Run dtd = svg_dtd_check("plakor.svg");
  EXPECT_EQ(dtd.status, 0) << dtd.output;
  const Run png = run("rsvg-convert -b white -o svg.png plakor.svg");
  ASSERT_EQ(png.status, 0) << png.output;
  // The page is 853 pixels wide: the thin line is one pixel across, the thick one ten.
  const int thin = dark_in_column("svg.png", 750.0 / 2969), thick = dark_in_column("svg.png", 2200.0 / 2969);
  EXPECT_LE(thin, 5) << thin;  // crosses the 2.5 and 1 lines below as well
  EXPECT_GE(thick - thin, 8) << thin << " " << thick;
}

TEST_F(WidthOutput, PdfGraphicsStateOperators) {
  // Widths in points: twice the width in plot units (at least 5) in units of 1/508 inch.
  plot("PDF", [] {
    linwid(10);        // 20 units
    penwid(0.5);       // 5 x 0.5 units
    lncap("ROUND");    // 1
    lnjoin("SHARP");   // 0, then the miter limit of the width (5 units) times 2
    penwid(3);         // 6 units; a sharp join repeats the miter limit (6 x 2)
    linwid(4);         // 8 units; linwid repeats no miter limit in PDF
    lnmlt(3);          // 8 x 3
    lnjoin("TRUNC");   // 2
    lncap("CUT");      // 0
    hwmode("OFF", "LINE");  // the width sent again at its thinnest: 5 units
  });
  const std::string page = content("plakor.pdf");
  const std::string want =
      "2.835 w\n0.354 w\n1 J\n0 j\n1.417 M\n0.850 w\n1.701 M\n1.134 w\n3.402 M\n2 j\n0 J\n0.709 w\n";
  EXPECT_NE(page.find(want), std::string::npos) << page;
}

TEST_F(WidthOutput, PdfThickLines) {
  plot("PDF", [] { thin_and_thick(10); });
  const std::string page = content("plakor.pdf");
  const std::size_t wide = page.find("2.835 w\n");
  EXPECT_NE(wide, std::string::npos) << page;
  EXPECT_NE(page.find(" l\nS\n", wide), std::string::npos) << page;  // the thick line follows it
  const Run png = run("pdftoppm -r 288 -gray -png -singlefile plakor.pdf pdf");
  ASSERT_EQ(png.status, 0) << png.output;
  // 288 dpi: 0.709 points are 2.8 pixels, 2.835 points 11.3.
  const int thin = dark_in_column("pdf.png", 750.0 / 2969), thick = dark_in_column("pdf.png", 2200.0 / 2969);
  EXPECT_GE(thin, 2) << thin;
  EXPECT_LE(thin, 4) << thin;
  EXPECT_GE(thick, 10) << thick;
  EXPECT_LE(thick, 13) << thick;
}

TEST_F(WidthOutput, IpePathsKeepTheWidthTheyWereDrawnWith) {
  double s = 0;
  plot("IPE", [&s] {
    thin_and_thick(10);
    s = plk::qqgglb()->xscf;
  });
  const std::string text = read_file("plakor.ipe");
  std::vector<std::string> pens;
  for (std::size_t p = text.find(" pen=\""); p != std::string::npos; p = text.find(" pen=\"", p + 1))
    pens.push_back(text.substr(p + 6, text.find('"', p + 6) - p - 6));
  // The thinnest pen is 2.5 plot units; a width of n units is n x xscf points.
  char thin[32], thick[32];
  std::snprintf(thin, sizeof thin, "%.3f", 2.5 * s);
  std::snprintf(thick, sizeof thick, "%.3f", 10 * s);
  EXPECT_EQ(pens, (std::vector<std::string>{thin, thick})) << text;
}

}  // namespace
