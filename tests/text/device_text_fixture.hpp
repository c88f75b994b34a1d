// A fixture for tests of texts in the output files: a plot on a device into a file, quietly,
// with the text layer's plot start, and readers of what the file and the tools say.
#pragma once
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

namespace plk::test {

class DeviceTextTest : public PlotTest {
 protected:
  static std::string slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The four numbers after a key ("%%HiResBoundingBox:") in a text; empty when it is missing.
  static std::vector<double> numbers_after(const std::string& text, const std::string& key) {
    std::vector<double> v;
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return v;
    std::istringstream in(text.substr(at + key.size()));
    for (double x; v.size() < 4 && in >> x;) v.push_back(x);
    return v;
  }
  // Starts a plot on device into file with the page mode, quietly; angle 0 and the default
  // font.
  void start(const char* device, const std::string& file, const char* page = "NONE") {
    CaptureStdout quiet;
    ::metafl(device);
    ::pagmod(page);
    ::setfil(file.c_str());
    ::filmod("DELETE");
    ::plkini();
    ::angle(0);
    ::plkalf();
  }
  // The line width of a PostScript or EPS file in plot units (its "w cm setlinewidth", in device
  // units); 0 when the file sets none.
  static double ps_line_width(const std::string& file) {
    const std::string ps = slurp(file);
    const std::size_t at = ps.find(" cm setlinewidth");
    if (at == std::string::npos) return 0;
    const std::size_t from = ps.rfind(' ', at - 1);
    return std::stod(ps.substr(from + 1, at - from - 1)) / qqgglb()->xscf;
  }
  // The ink of an EPS page in plot units (width *w, height *h), from Ghostscript's bounding box,
  // less the line width: round caps reach half a line width past the path on every side.
  static void eps_ink(const std::string& file, double* w, double* h) {
    const Run gs = ghostscript("bbox", file);
    ASSERT_EQ(gs.status, 0) << gs.output;
    const std::vector<double> box = numbers_after(gs.output, "%%HiResBoundingBox:");
    ASSERT_EQ(box.size(), 4u) << gs.output;
    const double width = ps_line_width(file);
    ASSERT_GT(width, 0);
    const double pt = 508.0 / 72 / qqgglb()->xscf;  // plot units per point
    *w = (box[2] - box[0]) * pt - width;
    *h = (box[3] - box[1]) * pt - width;
  }
  // The pages NAME.eps, NAME.svg and NAME.pdf rendered by Ghostscript, rsvg and poppler, as
  // occupancy grids of 40 x 28 cells, and how many cells of the other two differ from the EPS
  // page's. Line widths differ between the formats; a text out of place differs in most of
  // its cells.
  struct Renderings {
    Grid eps, svg, pdf;
    int set = 0;               // the EPS page's set cells
    int svg_differ = 0, pdf_differ = 0;
  };
  static Renderings render_alike(const std::string& name) {
    Renderings r;
    EXPECT_EQ(run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pnggray -dEPSFitPage -g1200x848 -o eps.png " + name +
                  ".eps").status, 0);
    EXPECT_EQ(run("rsvg-convert -w 1200 -h 848 -b white -o svg.png " + name + ".svg").status, 0);
    EXPECT_EQ(run("pdftoppm -png -gray -scale-to 1200 -singlefile " + name + ".pdf pdf").status, 0);
    auto grid = [](const std::string& png) {
      GrayImage image;
      std::string why;
      EXPECT_TRUE(read_png(png, &image, &why)) << png << ": " << why;
      return occupancy(image, 40, 28, 200, 4);
    };
    r.eps = grid("eps.png");
    r.svg = grid("svg.png");
    r.pdf = grid("pdf.png");
    auto differ = [](const Grid& a, const Grid& b) {
      int d = 0;
      for (std::size_t i = 0; i < a.cells.size() && i < b.cells.size(); ++i) d += a.cells[i] != b.cells[i];
      return d;
    };
    for (char c : r.eps.cells) r.set += c;
    r.svg_differ = differ(r.eps, r.svg);
    r.pdf_differ = differ(r.eps, r.pdf);
    return r;
  }
  void finish() {
    CaptureStdout quiet;
    ::plkfin();
  }
  static G_PLAKOR* g() { return qqgglb(); }
};

}  // namespace plk::test
