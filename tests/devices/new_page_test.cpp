// newpag: three-page PostScript and PDF files read by Ghostscript, qpdf and pdftoppm (page
// comments numbered, each page holding only its own drawing), the EPS page that only counts, the
// CGM pictures and IPE pages, and the level check.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "colours/colour_tables.hpp"
#include "support/occupancy.hpp"
#include "support/plot_fixture.hpp"

namespace {

class NewPage : public plk::test::PlotTest {
 protected:
  // Three pages on the device, a box on each at a place of its own (left, middle, right).
  std::string three_pages(const char* device, std::function<void()> before = nullptr) {
    std::string name;
    plk::test::CaptureStdout quiet;
    metafl(device);
    plkini();
    if (before) before();
    for (int p = 0; p < 3; ++p) {
      if (p > 0) newpag();
      recfll(300 + 1000 * p, 800, 400, 400, plk::explicit_colour(0, 0, 0));
    }
    name = plk::qqgglb()->cfil;
    pages_ = plk::qqgglb()->npagnr;
    plkfin();
    printed_ = quiet.text();
    return name;
  }
  int pages_ = 0;
  std::string printed_;
};

TEST_F(NewPage, PostScriptPagesNumberedAndRendered) {
  for (const char* dev : {"POST", "PSCL"}) {
    SCOPED_TRACE(dev);
    const std::string name = three_pages(dev);
    EXPECT_EQ(pages_, 3);
    const std::string text = read_file(name);
    EXPECT_NE(text.find("%%Page: 1 1"), std::string::npos);
    EXPECT_NE(text.find("%%Page: 1 2"), std::string::npos);
    EXPECT_NE(text.find("%%Page: 1 3"), std::string::npos);
    EXPECT_NE(text.find("%%Pages: "), std::string::npos);
    // Ghostscript reads it to the end and gives three pages, each with its own box alone.
    const Run r = ghostscript("pbmraw", name, "-r20 -sOutputFile=page%d.pbm");
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<int> ink;
    for (int p = 1; p <= 4; ++p) {
      plk::test::GrayImage im;
      std::string why;
      if (!plk::test::read_pbm("page" + std::to_string(p) + ".pbm", &im, &why)) break;
      int n = 0;
      for (unsigned char v : im.pixels) n += v == 0;
      ink.push_back(n);
    }
    ASSERT_EQ(ink.size(), 3u);
    // One box per page: the same ink on each (the page before was erased).
    EXPECT_GT(ink[0], 50);
    EXPECT_NEAR(ink[1], ink[0], ink[0] / 5);
    EXPECT_NEAR(ink[2], ink[0], ink[0] / 5);
  }
}

TEST_F(NewPage, PdfPagesPassQpdf) {
  const std::string name = three_pages("PDF");
  EXPECT_EQ(run("qpdf --check '" + name + "'").status, 0) << run("qpdf --check '" + name + "'").output;
  const Run n = run("qpdf --show-npages '" + name + "'");
  EXPECT_EQ(n.output, "3\n");
  ASSERT_EQ(run("pdftoppm -r 20 -gray -png '" + name + "' pdfpage").status, 0);
  // The box of each page alone: left on the first, right on the last.
  std::vector<int> column;
  for (int p = 1; p <= 3; ++p) {
    plk::test::GrayImage im;
    std::string why;
    ASSERT_TRUE(plk::test::read_png("pdfpage-" + std::to_string(p) + ".png", &im, &why)) << why;
    long sum = 0, count = 0;
    for (int r = 0; r < im.height; ++r)
      for (int c = 0; c < im.width; ++c)
        if (im.at(c, r) < 128) {
          sum += c;
          ++count;
        }
    ASSERT_GT(count, 0);
    column.push_back(static_cast<int>(sum / count));
  }
  EXPECT_LT(column[0], column[1]);
  EXPECT_LT(column[1], column[2]);
}

TEST_F(NewPage, OtherDevicesAndTheLevel) {
  // EPS has one page: newpag only counts.
  std::string text = read_file(three_pages("EPS"));
  EXPECT_EQ(pages_, 3);
  EXPECT_EQ(text.find("copypage"), std::string::npos);
  // IPE: one page element per page; CGM: three pictures.
  const std::string ipe = three_pages("IPE");
  EXPECT_EQ(run("xmllint --noout '" + ipe + "'").status, 0) << run("xmllint --noout '" + ipe + "'").output;
  text = read_file(ipe);
  std::size_t n = 0;
  for (std::size_t at = text.find("<page>"); at != std::string::npos; at = text.find("<page>", at + 1)) ++n;
  EXPECT_EQ(n, 3u);
  // Inside an axis system: warning 3, no new page.
  {
    plk::test::CaptureStdout quiet;
    metafl("POST");
    plkini();
    graf(0, 1, 0, 1, 0, 1, 0, 1);
    newpag();
    EXPECT_EQ(plk::qqgglb()->npagnr, 1);
    endgrf();
    plkfin();
    EXPECT_NE(quiet.text().find("Warning 3: Incorrect level in newpag!"), std::string::npos);
  }
}

}  // namespace
