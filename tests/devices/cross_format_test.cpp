// One fixed figure drawn to EPS, SVG and PDF through the public routines, each file rasterised by
// its own independent tool (Ghostscript, rsvg-convert, pdftoppm) to the same size, and the coarse
// occupancy grids compared with the grid the figure must give. A writer that mirrors, shifts or
// mis-scales the page gives another grid.
#include <gtest/gtest.h>

#include <string>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/occupancy.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::test::Grid;

class CrossFormat : public plk::test::PlotTest {
 protected:
  // Plots the figure on `device` with page mode `mode` into `file`.
  void plot(const char* device, const char* mode, const std::string& file) {
    plk::test::CaptureStdout quiet;
    metafl(device);
    pagmod(mode);
    setfil(file.c_str());
    plkini();
    plk::test::draw_figure();
    plkfin();
  }
  Grid grid_of(const std::string& png) {
    plk::test::GrayImage image;
    std::string why;
    EXPECT_TRUE(plk::test::read_png(png, &image, &why)) << png << ": " << why;
    return plk::test::occupancy(image, image.width > image.height ? plk::test::kFigureCols : plk::test::kFigureRows,
                                image.width > image.height ? plk::test::kFigureRows : plk::test::kFigureCols);
  }
};

TEST_F(CrossFormat, OneFigureGivesTheSameGridInEveryFormat) {
  const Grid want = plk::test::expected_grid();
  for (const char* mode : {"LAND", "NONE"}) {
    const std::string m = mode;
    // EPS: a landscape page is turned onto portrait paper (LAND); Ghostscript shows the paper.
    plot("EPS", mode, "fig_" + m + ".eps");
    const bool turned = m == "LAND";
    const std::string size = turned ? "-g424x600" : "-g600x424";
    const Run gs = run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pnggray -dEPSFitPage " + size + " -o eps_" + m +
                       ".png fig_" + m + ".eps");
    ASSERT_EQ(gs.status, 0) << gs.output;
    const Grid eps = turned ? grid_of("eps_" + m + ".png").unturned() : grid_of("eps_" + m + ".png");
    EXPECT_EQ(eps.text(), want.text()) << "EPS " << m;

    plot("SVG", mode, "fig_" + m + ".svg");
    const Run svg = run("rsvg-convert -w 600 -h 424 -b white -o svg_" + m + ".png fig_" + m + ".svg");
    ASSERT_EQ(svg.status, 0) << svg.output;
    EXPECT_EQ(grid_of("svg_" + m + ".png").text(), want.text()) << "SVG " << m;

    // PDF: a landscape page is a portrait MediaBox turned by /Rotate 90, which pdftoppm applies.
    plot("PDF", mode, "fig_" + m + ".pdf");
    const Run pdf = run("pdftoppm -png -gray -scale-to 600 -singlefile fig_" + m + ".pdf pdf_" + m);
    ASSERT_EQ(pdf.status, 0) << pdf.output;
    EXPECT_EQ(grid_of("pdf_" + m + ".png").text(), want.text()) << "PDF " << m;
  }
}

// HPGL, WMF and IPE: hp2xx, wmf2gd and Ipe's ipetoipe (then pdftoppm) render the files.
TEST_F(CrossFormat, HpglWmfAndIpeGiveTheSameGrid) {
  const Grid want = plk::test::expected_grid();
  for (const char* mode : {"LAND", "NONE"}) {
    const std::string m = mode;
    // HPGL: the plotter range is the page (4 plotter units per plot unit), drawn as a bitmap of
    // 600 x 424 pixels. (The figure's black is table index 0, drawn with pen 1: pen 0 draws nothing.)
    plot("HPGL", mode, "fig_" + m + ".hpg");
    const Run hpgl = run("hp2xx -q -m pbm -x 0 -X 11876 -y 0 -Y 8396 -d 75 -w 203.2 -h 143.5 -f hpgl_" + m +
                         ".pbm fig_" + m + ".hpg");
    ASSERT_EQ(hpgl.status, 0) << hpgl.output << "(Debian package hp2xx)";
    plk::test::GrayImage image;
    std::string why;
    ASSERT_TRUE(plk::test::read_pbm("hpgl_" + m + ".pbm", &image, &why)) << why;
    EXPECT_EQ(plk::test::occupancy(image, plk::test::kFigureCols, plk::test::kFigureRows).text(), want.text())
        << "HPGL " << m;

    {  // libwmf fits its picture to the drawing, not to the page: dots in two corners of the page
       // make the two the same (the positions in the file are checked exactly by the WMF tests).
       // It takes the aspect of the picture from the placeable header.
      plk::test::CaptureStdout quiet;
      metafl("WMF");
      wmfmod("PLAC", "FORM");
      pagmod(mode);
      setfil(("fig_" + m + ".wmf").c_str());
      plkini();
      plk::test::draw_figure();
      line(0, 0, 1, 1);
      line(2968, 2098, 2969, 2099);
      plkfin();
    }
    const Run wmf = run("wmf2gd -t png --maxwidth=600 --maxheight=424 --maxpect -o wmf_" + m + ".png fig_" + m + ".wmf");
    ASSERT_EQ(wmf.status, 0) << wmf.output << "(Debian package libwmf-bin)";
    EXPECT_EQ(grid_of("wmf_" + m + ".png").text(), want.text()) << "WMF " << m;

    plot("IPE", mode, "fig_" + m + ".ipe");
    const Run ipe = run("mkdir -p latex && IPELATEXDIR=\"$PWD/latex\" ipetoipe -pdf fig_" + m + ".ipe ipe_" + m +
                        ".pdf && pdftoppm -png -gray -scale-to-x 600 -scale-to-y 424 -singlefile ipe_" + m + ".pdf ipe_" + m);
    ASSERT_EQ(ipe.status, 0) << ipe.output << "(Debian packages ipe, poppler-utils)";
    EXPECT_EQ(grid_of("ipe_" + m + ".png").text(), want.text()) << "IPE " << m;
  }
}

// The comparison can only catch what the figure shows: no mirror, shift or scale of the page maps
// its grid onto itself.
TEST(CrossFormatFigure, NoSymmetryOrShiftOfThePageKeepsTheGrid) {
  const Grid want = plk::test::expected_grid();
  const int cols = want.cols, rows = want.rows;
  auto moved = [&](auto map) {
    Grid g = plk::test::empty_grid(cols, rows);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        int nc = c, nr = r;
        map(c, r, nc, nr);
        if (want.at(c, r) && nc >= 0 && nc < cols && nr >= 0 && nr < rows) g.set(nc, nr);
      }
    return g;
  };
  EXPECT_NE(moved([&](int c, int, int& nc, int&) { nc = cols - 1 - c; }), want);
  EXPECT_NE(moved([&](int, int r, int&, int& nr) { nr = rows - 1 - r; }), want);
  EXPECT_NE(moved([&](int c, int r, int& nc, int& nr) { nc = cols - 1 - c; nr = rows - 1 - r; }), want);
  for (const int d : {-1, 1}) {
    EXPECT_NE(moved([&](int c, int, int& nc, int&) { nc = c + d; }), want);
    EXPECT_NE(moved([&](int, int r, int&, int& nr) { nr = r + d; }), want);
  }
  for (const double f : {0.9, 1.1}) {
    EXPECT_NE(moved([&](int c, int r, int& nc, int& nr) {
                nc = static_cast<int>((c + 0.5) * f);
                nr = static_cast<int>((r + 0.5) * f);
              }),
              want);
  }
}

}  // namespace
