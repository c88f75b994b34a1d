// Slow checks with whole applications: LibreOffice imports the CGM and EMF files of a plot, and
// a Java virtual machine under Xvfb runs the paint method of a Java applet plot on an image.
// Each runs its application in a private folder (its own LibreOffice profile) under a time
// limit of its own besides the one of ctest.
#include <gtest/gtest.h>

#include <string>

#include "plakor_d.h"
#include "support/gkspak_trace.hpp"
#include "support/occupancy.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::test::GrayImage;
using plk::test::Grid;

class Viewers : public plk::test::PlotTest {
 protected:
  // The reference figure on `device`; the file's name.
  std::string plot(const char* device) {
    plk::test::CaptureStdout quiet;
    metafl(device);
    plkini();
    plk::test::draw_figure();
    const std::string name = plk::qqgglb()->cfil;
    plkfin();
    return name;
  }
  // LibreOffice converts the file to PDF, pdftoppm renders the first page; its dark pixels.
  long office_dark_pixels(const std::string& file) {
    const Run r = run("timeout 240 soffice -env:UserInstallation=file://" + dir_ + "/profile --headless " +
                      "--convert-to pdf --outdir out '" + file + "'");
    EXPECT_EQ(r.status, 0) << r.output << "(Debian packages libreoffice-impress, libreoffice-draw)";
    const std::string pdf = "out/" + file.substr(0, file.rfind('.')) + ".pdf";
    if (!exists(pdf)) {
      ADD_FAILURE() << "no PDF from LibreOffice: " << r.output;
      return -1;
    }
    const Run p = run("pdftoppm -r 60 -f 1 -l 1 -png '" + pdf + "' page");
    EXPECT_EQ(p.status, 0) << p.output;
    GrayImage image;
    std::string why;
    if (!plk::test::read_png("page-1.png", &image, &why)) {
      ADD_FAILURE() << why;
      return -1;
    }
    long dark = 0;
    for (const unsigned char v : image.pixels) dark += v < 200;  // hairlines are drawn grey
    return dark;
  }
};

TEST_F(Viewers, LibreOfficeImportsTheCgmFile) {
  const std::string file = plot("CGM");
  EXPECT_GT(office_dark_pixels(file), 100);  // the figure's bars, not a blank page
}

TEST_F(Viewers, LibreOfficeImportsTheEmfFile) {
  const std::string file = plot("EMF");
  EXPECT_GT(office_dark_pixels(file), 100);
}

TEST_F(Viewers, JavaAppletPaintsThePlot) {
  const std::string file = plot("JAVA");
  write_file("PaintHarness.java",
             "import java.awt.*;\n"
             "import java.awt.image.BufferedImage;\n"
             "import java.io.File;\n"
             "import javax.imageio.ImageIO;\n"
             "\n"
             "// Runs the paint method of an applet class on a white image and writes it as PNG.\n"
             "public class PaintHarness {\n"
             "  public static void main(String[] args) throws Exception {\n"
             "    int w = Integer.parseInt(args[1]), h = Integer.parseInt(args[2]);\n"
             "    java.applet.Applet applet =\n"
             "        (java.applet.Applet) Class.forName(args[0]).getDeclaredConstructor().newInstance();\n"
             "    BufferedImage image = new BufferedImage(w, h, BufferedImage.TYPE_INT_RGB);\n"
             "    Graphics2D g = image.createGraphics();\n"
             "    g.setColor(Color.WHITE);\n"
             "    g.fillRect(0, 0, w, h);\n"
             "    applet.paint(g);\n"
             "    g.dispose();\n"
             "    ImageIO.write(image, \"png\", new File(args[3]));\n"
             "  }\n"
             "}\n");
  const Run javac = run("timeout 120 javac -nowarn -Xlint:none -d . '" + file + "' PaintHarness.java");
  ASSERT_EQ(javac.status, 0) << javac.output << "(Debian package default-jdk-headless)";
  const std::string klass = file.substr(0, file.rfind('.'));
  // An applet is a window component: it needs a display, which Xvfb gives.
  const Run java = run("timeout 120 xvfb-run -a java -cp . PaintHarness " + klass + " 853 603 paint.png");
  ASSERT_EQ(java.status, 0) << java.output << "(Debian packages xvfb, xauth)";
  GrayImage image;
  std::string why;
  ASSERT_TRUE(plk::test::read_png("paint.png", &image, &why)) << why;
  // The page fills the window: the grid of the picture is the figure's.
  const Grid grid = plk::test::occupancy(image, plk::test::kFigureCols, plk::test::kFigureRows);
  EXPECT_EQ(grid, plk::test::expected_grid()) << grid.text() << "expected\n" << plk::test::expected_grid().text();
}

// The demo writes every vector format and PNG; the readers of each accept its files.
TEST_F(Viewers, TheDemoFilesAreRead) {
  const Run demo = run(std::string("'") + PLK_DEMO + "'");
  ASSERT_EQ(demo.status, 0) << demo.output;
  for (const char* f : {"plakor.met", "plakor.psc", "plakor.eps", "plakor.svg", "plakor.pdf", "plakor.cgm", "plakor.hpg",
                        "plakor.java", "plakor.wmf", "plakor.emf", "plakor.ipe", "plakor.png", "plakor_areas.png"})
    EXPECT_TRUE(exists(f)) << f;
  for (const char* f : {"plakor.png", "plakor_areas.png"}) {
    const Run png = run(std::string("pngcheck ") + f);
    EXPECT_EQ(png.status, 0) << png.output;
  }
  const Run javac = run("timeout 120 javac -nowarn -Xlint:none plakor.java");
  EXPECT_EQ(javac.status, 0) << javac.output;
  const Run hpgl = run("hp2xx -q -m png -f hpg.png plakor.hpg");
  EXPECT_EQ(hpgl.status, 0) << hpgl.output;
  const Run wmf = run("wmf2svg -o wmf.svg plakor.wmf && xmllint --noout wmf.svg");
  EXPECT_EQ(wmf.status, 0) << wmf.output;
  const Run ipe = run("xmllint --noout plakor.ipe && mkdir -p latex && IPELATEXDIR=\"$PWD/latex\" "
                      "timeout 120 ipetoipe -pdf plakor.ipe ipe.pdf");
  EXPECT_EQ(ipe.status, 0) << ipe.output;
  // The polar, Smith-chart, quick-plot and 3-D pages.
  for (const char* f : {"plakor_polar.psc", "plakor_smith.psc", "plakor_qplcrv.psc", "plakor_axes3d.psc",
                        "plakor_axes3d.eps"}) {
    const Run gs = ghostscript("nullpage", f);
    EXPECT_EQ(gs.status, 0) << f << ": " << gs.output;
  }
  for (const char* f : {"plakor_qplsca.pdf", "plakor_qplpie.pdf", "plakor_axes3d.pdf"}) {
    const Run qpdf = run(std::string("qpdf --check ") + f);
    EXPECT_EQ(qpdf.status, 0) << f << ": " << qpdf.output;
  }
  for (const char* f : {"plakor_qplot.svg", "plakor_qplbar.svg", "plakor_axes3d.svg"}) {
    const Run svg = svg_dtd_check(f);
    EXPECT_EQ(svg.status, 0) << f << ": " << svg.output;
  }
  // The other formats of the page of 3-D axis systems.
  const Run others3d = run("pngcheck plakor_axes3d.png && hp2xx -q -m png -f hpg3d.png plakor_axes3d.hpg && "
                           "wmf2svg -o wmf3d.svg plakor_axes3d.wmf && xmllint --noout wmf3d.svg plakor_axes3d.ipe");
  EXPECT_EQ(others3d.status, 0) << others3d.output;
  EXPECT_TRUE(plk::test::read_gkspak("plakor_axes3d.met").ok());
  for (const char* f : {"plakor_axes3d.cgm", "plakor_axes3d.emf", "plakor_axes3d.java"}) EXPECT_TRUE(exists(f)) << f;
}

}  // namespace
