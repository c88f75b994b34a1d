// The image of the z-buffer on PostScript and PDF pages: the same plot (a smooth colour plot and
// two planes that cut through each other) as a PNG page and as EPS and PDF pages rendered by
// Ghostscript and pdftoppm shows the same pixels; qpdf accepts the PDF; and the image's
// PostScript dictionary and PDF mask follow the transparency and the kind of picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "core/gate.hpp"
#include "support/capture.hpp"
#include "support/plot_fixture.hpp"
#include "support/rgb_image.hpp"
#include "support/unit_square_plot.hpp"

namespace {

using plk::real;

constexpr int kPageW = 2970, kPageH = 2100, kPixelsW = 1485;

class PageImage : public plk::test::PlotTest {
 protected:
  static std::string slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A white page of kPageW x kPageH plot units, not turned; PNG pages are kPixelsW pixels wide,
  // and PostScript and PDF pages render their z-buffer at that same resolution.
  static void open(const char* device, const std::string& file) {
    ::metafl(device);
    ::setfil(file.c_str());
    ::scrmod("REVE");
    ::imgfmt("RGB");
    ::pagmod("NONE");
    ::winsiz(kPixelsW, kPixelsW * kPageH / kPageW);
    ::plkini();
    const G_PLAKOR* g = plk::qqgglb();
    const double points = std::string(device) == "PDF" ? 1.0 : 72.0 / 508.0;
    ::zbfscl(kPixelsW / (g->xscf * kPageW * points));
  }
  // Left: a smooth colour plot whose colour runs with x (crvqdr). Right: a red horizontal
  // triangle and a blue one tilted through it, through the z-buffer; the page positions of a
  // point of each on either side of their cut go to planes_at.
  static inline real planes_at[2][2];
  static void scene() {
    ::axspos(300, 1800);
    ::axslen(1000, 1400);
    ::shdmod("SMOOTH", "SURFACE");
    ::graf3(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1);
    const real qx[4] = {0, 1, 1, 0}, qy[4] = {0, 0, 1, 1}, qz[4] = {0, 1, 1, 0};
    ::crvqdr(qx, qy, qz, 4);
    ::endgrf();
    ::axspos(1600, 1800);
    ::axslen(1200, 1400);
    ::view3d(0, -6, 20, "ABS");
    ::graf3d(-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1);
    EXPECT_EQ(::zbfini(), 0);
    const real ax[3] = {-1, 1, 0}, ay[3] = {-1, -1, 1}, az[3] = {0, 0, 0}, bz[3] = {-0.5, 0.5, 0};
    const int red[3] = {::intrgb(1, 0, 0), ::intrgb(1, 0, 0), ::intrgb(1, 0, 0)};
    const int blue[3] = {::intrgb(0, 0, 1), ::intrgb(0, 0, 1), ::intrgb(0, 0, 1)};
    ::zbftri(ax, ay, az, red);
    ::zbftri(ax, ay, bz, blue);
    ::rel3pt(-0.4, -0.5, 0, &planes_at[0][0], &planes_at[0][1]);
    ::rel3pt(0.4, -0.5, 0.2, &planes_at[1][0], &planes_at[1][1]);
    ::zbffin();
  }
  static void plot(const char* device, const std::string& file, const std::function<void()>& body) {
    open(device, file);
    body();
    ::plkfin();
  }
};

TEST_F(PageImage, PostScriptAndPdfPagesShowThePixelsOfThePng) {
  plot("PNG", "scene.png", scene);
  plot("EPS", "scene.eps", scene);
  plot("PDF", "scene.pdf", scene);
  const Run check = run("qpdf --check scene.pdf");
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_EQ(ghostscript("nullpage", "scene.eps").status, 0);

  plk::test::RgbImage png, eps, pdf;
  std::string why;
  ASSERT_TRUE(plk::test::read_png_with_pil("scene.png", kPageW, &png, &why)) << why;
  ASSERT_TRUE(plk::test::render_eps("scene.eps", kPageW, kPageH, kPixelsW, &eps, &why)) << why;
  ASSERT_TRUE(plk::test::render_pdf("scene.pdf", kPageW, kPageH, kPixelsW, &pdf, &why)) << why;
  struct Page {
    const char* name;
    const plk::test::RgbImage* img;
  };
  for (const Page& p : {Page{"EPS", &eps}, Page{"PDF", &pdf}}) {
    SCOPED_TRACE(p.name);
    // Every probe of a grid over both pictures, a few pixels inside their edges; the images
    // are resampled by the renderers, hence the tolerance.
    int probes = 0, off = 0;
    std::string first;
    for (double x = 320; x <= 1280; x += 16)
      for (double y = 420; y <= 1780; y += 16, ++probes) {
        const plk::test::Rgb a = png.at_plot(x, y), b = p.img->at_plot(x, y);
        if (!plk::test::near(a, b, 10) && off++ == 0)
          first = std::to_string(x) + "," + std::to_string(y);
      }
    EXPECT_EQ(off, 0) << off << " of " << probes << " probes differ, first at " << first;
    // The planes: red in front on the left of their cut, blue on the right (as on the PNG).
    const plk::test::Rgb want[2] = {{255, 0, 0}, {0, 0, 255}};
    for (int k = 0; k < 2; ++k) {
      const plk::test::Rgb a = png.at_plot(planes_at[k][0], planes_at[k][1]);
      const plk::test::Rgb b = p.img->at_plot(planes_at[k][0], planes_at[k][1]);
      EXPECT_TRUE(plk::test::near(a, want[k], 10)) << k << ": " << plk::test::rgb_text(a);
      EXPECT_TRUE(plk::test::near(b, want[k], 10)) << k << ": " << plk::test::rgb_text(b);
    }
    // A true gradient: many colours along a row of the colour plot, not a few flat steps.
    std::set<int> colours;
    for (int x = 320; x <= 1280; x += 2) {
      const plk::test::Rgb c = p.img->at_plot(x, 1100);
      colours.insert(c.r * 65536 + c.g * 256 + c.b);
    }
    EXPECT_GT(colours.size(), 150u);
  }
}

// The image's dictionary on PostScript and its mask on PDF: on PostScript a z-buffer image is
// masked (white shows the page), the colour plot's image is not unless imgtpr asks; on PDF every
// z-buffer image is masked; a z-buffer with nothing drawn writes no image.
TEST_F(PageImage, ImageKindAndMask) {
  const auto zbuffer = [] {
    ::graf3d(-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1);
    ::zbfini();
    const real x[3] = {-1, 1, 0}, y[3] = {-1, -1, 1}, z[3] = {0, 0, 0};
    const int c[3] = {::intrgb(1, 0, 0), ::intrgb(0, 1, 0), ::intrgb(0, 0, 1)};
    ::zbftri(x, y, z, c);
    ::zbffin();
  };
  const auto colour_plot = [](bool masked) {
    return [masked] {
      if (masked) ::imgtpr(0);
      ::shdmod("SMOOTH", "SURFACE");
      ::graf3(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1);
      const real qx[4] = {0, 1, 1, 0}, qy[4] = {0, 0, 1, 1}, qz[4] = {0, 1, 0.5, 0.2};
      ::crvqdr(qx, qy, qz, 4);
    };
  };
  const auto empty = [] {
    ::graf3d(-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1);
    ::zbfini();
    ::zbffin();
  };
  struct Case {
    const char* what;
    std::function<void()> body;
    int images;   // images in the page
    bool masked;  // /ImageType 4 and the white mask colour; on PDF a /Mask entry
  };
  const Case cases[] = {
      {"z-buffer", zbuffer, 1, true},
      {"colour plot", colour_plot(false), 1, false},
      {"colour plot with imgtpr", colour_plot(true), 1, true},
      {"nothing drawn", empty, 0, false},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string ps = "kind" + std::to_string(k) + ".eps", pdf = "kind" + std::to_string(k) + ".pdf";
    ++k;
    plot("EPS", ps, c.body);
    plot("PDF", pdf, c.body);
    const std::string text = slurp(ps);
    std::size_t n = 0;
    for (std::size_t at = text.find(">> image"); at != std::string::npos; at = text.find(">> image", at + 1)) ++n;
    EXPECT_EQ(n, static_cast<std::size_t>(c.images));
    EXPECT_EQ(text.find("/ImageType 4 \n/MaskColor [255 255 255] ") != std::string::npos, c.masked && c.images > 0);
    EXPECT_EQ(text.find("/ImageType 1 ") != std::string::npos, !c.masked && c.images > 0);
    EXPECT_EQ(ghostscript("nullpage", ps).status, 0);
    const Run check = run("qpdf --check " + pdf);
    EXPECT_EQ(check.status, 0) << check.output;
    const Run objects = run("qpdf --qdf --object-streams=disable " + pdf + " -");
    std::size_t images = 0;
    for (std::size_t at = objects.output.find("/Subtype /Image"); at != std::string::npos;
         at = objects.output.find("/Subtype /Image", at + 1))
      ++images;
    EXPECT_EQ(images, static_cast<std::size_t>(c.images));
    // Every z-buffer image of a PDF page carries the white mask.
    EXPECT_EQ(objects.output.find("/Mask") != std::string::npos, c.images > 0);
  }
}

}  // namespace
