// Files into plots: incfil of the library's GKSPAK and CGM files renders (Ghostscript) like the
// same drawing made on the page directly; pictures land at their box on the raster device,
// blended by their opacity; ldimg, mapimg and wtiff give the pixels of the file; a CGM file that
// ends early is an error of the call, not the end of the program.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "images/file_type.hpp"
#include "images/reader_corpus.hpp"
#include "support/plot_fixture.hpp"
#include "support/rgb_image.hpp"

namespace {

using plk::test::ReaderCorpus;
using plk::test::RgbImage;

std::string colour_text(const plk::test::Rgb& c) {
  return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
}

class FileInclusion : public plk::test::PlotTest {
 protected:
  // The pixels of an image file as ImageMagick decodes them: RGB triples, top row first.
  static std::vector<unsigned char> decode(const std::string& name) {
    const Run r = run("convert '" + name + "' -depth 8 rgb:'" + name + ".rgb'");
    EXPECT_EQ(r.status, 0) << r.output;
    return plk::test::file_bytes(name + ".rgb");
  }
  // Lines in four colours over the page, a filled box and a marker.
  static void drawing() {
    const char* colours[] = {"RED", "GREEN", "BLUE", "FORE"};
    for (int k = 0; k < 4; ++k) {
      color(colours[k]);
      line(100 + 300 * k, 150, 2800 - 200 * k, 1900);
      line(150, 300 + 350 * k, 2850, 250 + 300 * k);
    }
    color("FORE");
    for (int k = 0; k < 8; ++k) line(1500 + 40 * k, 800, 1500 + 40 * k, 1300);
  }
  static void plot_to(const char* device, const char* file, void (*body)()) {
    plk::test::CaptureStdout quiet;
    metafl(device);
    setfil(file);
    if (std::strcmp(device, "EPS") == 0) pagmod("NONE");
    plkini();
    body();
    plkfin();
  }
  // Pixels dark in one picture with no dark pixel within 2 pixels in the other, per thousand.
  static int unmatched(const RgbImage& a, const RgbImage& b) {
    auto dark = [](const RgbImage& i, int x, int y) {
      const plk::test::Rgb c = i.at(x, y);
      return c.r >= 0 && c.r + c.g + c.b < 600;
    };
    int n = 0, total = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        if (!dark(a, x, y)) continue;
        ++total;
        bool found = false;
        for (int dy = -2; dy <= 2 && !found; ++dy)
          for (int dx = -2; dx <= 2 && !found; ++dx) found = dark(b, x + dx, y + dy);
        n += !found;
      }
    return total ? 1000 * n / total : 1000;
  }
};

TEST_F(FileInclusion, MetafilesRenderLikeTheDirectPage) {
  plot_to("GKSP", "picture.gks", drawing);
  plot_to("CGM", "picture.cgm", drawing);
  plot_to("EPS", "direct.eps", drawing);
  plot_to("EPS", "from_gks.eps", [] {
    frame(0);
    incfil("picture.gks");
  });
  plot_to("EPS", "from_cgm.eps", [] {
    frame(0);
    incfil("picture.cgm");
  });
  RgbImage direct, gks, cgm;
  std::string why;
  ASSERT_TRUE(plk::test::render_eps("direct.eps", 2969, 2099, 800, &direct, &why)) << why;
  ASSERT_TRUE(plk::test::render_eps("from_gks.eps", 2969, 2099, 800, &gks, &why)) << why;
  ASSERT_TRUE(plk::test::render_eps("from_cgm.eps", 2969, 2099, 800, &cgm, &why)) << why;
  for (const RgbImage* inc : {&gks, &cgm}) {
    EXPECT_LE(unmatched(direct, *inc), 10) << (inc == &gks ? "GKSPAK" : "CGM");
    EXPECT_LE(unmatched(*inc, direct), 10) << (inc == &gks ? "GKSPAK" : "CGM");
  }
  // The colours come along: the red line's middle is red in all three.
  for (const RgbImage* i : {&direct, &gks, &cgm}) {
    const plk::test::Rgb c = i->at_plot((100 + 2800) / 2.0, (150 + 1900) / 2.0);
    EXPECT_GT(c.r, 150) << colour_text(c);
    EXPECT_LT(c.g, 100) << colour_text(c);
  }
}

TEST_F(FileInclusion, AFileBoxHoldsAndFramesThePicture) {
  plot_to("GKSP", "picture.gks", drawing);
  plot_to("EPS", "boxed.eps", [] {
    filbox(500, 400, 1000, 800);
    incfil("picture.gks");
  });
  RgbImage img;
  std::string why;
  ASSERT_TRUE(plk::test::render_eps("boxed.eps", 2969, 2099, 800, &img, &why)) << why;
  int inside = 0, outside = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const plk::test::Rgb c = img.at(x, y);
      if (c.r + c.g + c.b >= 600) continue;
      const double px = x / img.scale, py = y / img.scale;
      (px >= 490 && px <= 1510 && py >= 390 && py <= 1210 ? inside : outside)++;
    }
  EXPECT_GT(inside, 500);
  EXPECT_EQ(outside, 0);
  EXPECT_TRUE(plk::test::near(img.at_plot(500, 800), {0, 0, 0}, 80)) << "the frame's left edge";
}

// Colour fields: 99 adds 89 to the next one (99 then 10 is colour 90); 99, 99, 87 is colour 0.
// A file without its end code draws what it holds and gives message 122.
TEST_F(FileInclusion, GkspakColourEscapesAndAMissingEndCode) {
  auto write = [](const char* name, const char* fields) {
    std::FILE* f = std::fopen(name, "w");
    std::fprintf(f, "%10.4f%10.4f\n%s\n", 20.0, 10.0, fields);
    std::fclose(f);
  };
  write("colour90.gks", " 0.1000000 0.1000000 3.000000099.000000010.0000000 0.5000000 0.3000000 2.0000000 9.0000000");
  write("colour0.gks", "99.000000099.000000087.0000000 9.0000000");
  write("open.gks", " 0.1000000 0.1000000 3.0000000 0.5000000 0.3000000 2.0000000");
  plk::test::CaptureStdout out;
  metafl("EPS");
  setfil("colours.eps");
  plkini();
  incfil("colour90.gks");
  EXPECT_EQ(plk::qqgglb()->ncolr, 90);
  incfil("colour0.gks");
  EXPECT_EQ(plk::qqgglb()->ncolr, 0);
  incfil("open.gks");
  plkfin();
  EXPECT_NE(out.text().find("Warning 122: The GKSPAK file is not complete! in incfil!"), std::string::npos) << out.text();
}

TEST_F(FileInclusion, ACgmFileThatEndsEarlyIsAnErrorOfTheCall) {
  plot_to("CGM", "picture.cgm", drawing);
  std::string bytes;
  {
    const auto all = plk::test::file_bytes("picture.cgm");
    bytes.assign(all.begin(), all.begin() + static_cast<long>(all.size() / 2));
  }
  std::FILE* f = std::fopen("short.cgm", "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  plk::test::CaptureStdout out;
  metafl("EPS");
  setfil("short.eps");
  plkini();
  incfil("short.cgm");
  line(0, 0, 100, 100);  // the program and the plot go on
  plkfin();
  const std::string text = out.text();
  EXPECT_NE(text.find("Warning 194: Unexpected end of CGM file in incfil!"), std::string::npos) << text;
  EXPECT_EQ(plk::qqgglb()->nlev, 0);
}

// Pictures on the PNG device in RGB: direct drawing at the box's pixel position, opacity
// blended over the white page; and scaled to the box.
TEST_F(FileInclusion, PicturesLandAtTheirBoxOnTheRasterDevice) {
  const std::string rgba = ReaderCorpus::path("png_rgba8.png"), gif = ReaderCorpus::path("gif_plain.gif");
  double xscf = 0;
  {
    plk::test::CaptureStdout quiet;
    metafl("PNG");
    imgfmt("RGB");
    setfil("pictures.png");
    plkini();
    frame(0);
    xscf = plk::qqgglb()->xscf;
    filbox(700, 350, 400, 300);
    incfil(rgba.c_str());
    filbox(100, 1000, 400, 300);
    incfil(gif.c_str());
    filopt("PAGE", "SCAL");
    filbox(1500, 1000, 700, 700);
    incfil(gif.c_str());
    plkfin();
  }
  const auto px = decode("pictures.png");
  ASSERT_EQ(px.size(), 853u * 603u * 3u);
  auto at = [&](int x, int y) { return &px[(static_cast<std::size_t>(y) * 853 + static_cast<std::size_t>(x)) * 3]; };
  const auto ref = plk::test::file_bytes(rgba + ".rgb"), alpha = plk::test::file_bytes(rgba + ".a");
  const unsigned char* page = at(2, 2);  // the page's background, under the transparent parts
  const int x0 = static_cast<int>(700 * xscf + 0.5), y0 = static_cast<int>(350 * xscf + 0.5);
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x) {
      const std::size_t k = static_cast<std::size_t>(y) * 37 + static_cast<std::size_t>(x);
      const double w = alpha[k] / 255.0;
      for (int c = 0; c < 3; ++c)
        ASSERT_EQ(at(x0 + x, y0 + y)[c], static_cast<int>(page[c] * (1 - w) + ref[3 * k + c] * w + 0.5)) << x << " " << y;
    }
  const auto gref = plk::test::file_bytes(gif + ".rgb");
  const int gx = static_cast<int>(100 * xscf + 0.5), gy = static_cast<int>(1000 * xscf + 0.5);
  for (int y = 0; y < 46; y += 5)
    for (int x = 0; x < 74; x += 7)
      for (int c = 0; c < 3; ++c)
        ASSERT_EQ(at(gx + x, gy + y)[c], gref[(static_cast<std::size_t>(y) * 74 + static_cast<std::size_t>(x)) * 3 + c]);
  // Scaled to the box: the corners are the picture's corners.
  const int sx = static_cast<int>(1500 * xscf + 0.5), sy = static_cast<int>(1000 * xscf + 0.5);
  const int sw = static_cast<int>(700 * xscf + 0.5), sh = static_cast<int>(700 * xscf + 0.5);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(at(sx, sy)[c], gref[c]);
    EXPECT_EQ(at(sx + sw - 1, sy + sh - 1)[c], gref[(46 * 74 - 1) * 3 + c]);
  }
}

TEST_F(FileInclusion, LdimgCountsAndArrangements) {
  const std::string png = ReaderCorpus::path("png_rgb8.png");
  const auto ref = plk::test::file_bytes(png + ".rgb");
  const int n = 37 * 23;
  plk::test::CaptureStdout out;
  EXPECT_EQ(ldimg(png.c_str(), nullptr, 0, 0), 3 * n);
  EXPECT_EQ(ldimg(png.c_str(), nullptr, 0, -1), (3 * n + 1) / 2);
  EXPECT_EQ(ldimg(png.c_str(), nullptr, 0, 2), n);
  std::vector<short> a(3 * n);
  ASSERT_EQ(ldimg(png.c_str(), a.data(), 3 * n, 0), 3 * n);
  for (int k = 0; k < n; ++k)
    for (int c = 0; c < 3; ++c) ASSERT_EQ(a[k + c * n], ref[3 * k + c]);
  ASSERT_EQ(ldimg(png.c_str(), a.data(), n, 3), n);
  for (int k = 0; k < n; ++k) ASSERT_EQ(a[k], ref[3 * k + 2]);
  ASSERT_EQ(ldimg(png.c_str(), a.data(), 3 * n, -1), (3 * n + 1) / 2);
  EXPECT_EQ(std::memcmp(a.data(), ref.data(), ref.size()), 0);
  EXPECT_EQ(ldimg(png.c_str(), a.data(), n - 1, 1), 0);
  const std::string bands = ReaderCorpus::path("bands_le.tif");
  EXPECT_EQ(ldimg(bands.c_str(), nullptr, 0, 0), 5 * n);
  std::FILE* f = std::fopen("text.gks", "w");
  std::fputs("   29.6900   20.9900\n", f);
  std::fclose(f);
  EXPECT_EQ(ldimg("text.gks", a.data(), 3 * n, 0), 0);
  const std::string text = out.text();
  EXPECT_NE(text.find("Warning 123: Not enough space in array in ldimg!"), std::string::npos) << text;
  EXPECT_NE(text.find("Warning 56: Incorrect file format in ldimg!"), std::string::npos) << text;
}

// An upright grid of one box per pixel, and a turned one of two triangles per pixel: the cell
// of picture pixel (i, j) is centred at user (e + a i + c j, f + b i + d j).
TEST_F(FileInclusion, MapimgFillsOneCellPerPixel) {
  const std::string gif = ReaderCorpus::path("gif_small_table.gif");
  const auto ref = plk::test::file_bytes(gif + ".rgb");
  for (const double turn : {0.0, 1e-4}) {
    SCOPED_TRACE(turn);
    std::vector<std::array<int, 2>> centres;
    {
      plk::test::CaptureStdout out;
      metafl("PNG");
      imgfmt("RGB");
      setfil("map.png");
      plkini();
      graf(0, 37, 0, 5, 0, 23, 0, 5);
      mapimg(gif.c_str(), 1, static_cast<plk::real>(turn), 0, 1, 0.5, 0.5);
      for (int j = 0; j < 23; ++j)
        for (int i = 0; i < 37; ++i) {
          const double xp = nxposn(static_cast<plk::real>(0.5 + i)) * plk::qqgglb()->xscf;
          const double yp = nyposn(static_cast<plk::real>(0.5 + j + turn * i)) * plk::qqgglb()->xscf;
          centres.push_back({static_cast<int>(xp), static_cast<int>(yp)});
        }
      mapimg("missing.gif", 1, 0, 0, 1, 0, 0);
      endgrf();
      plkfin();
      EXPECT_NE(out.text().find("Warning 36: File error in mapimg!"), std::string::npos);
    }
    const auto px = decode("map.png");
    ASSERT_EQ(px.size(), 853u * 603u * 3u);
    for (int k = 0; k < 37 * 23; k += 3) {
      const unsigned char* p = &px[(static_cast<std::size_t>(centres[k][1]) * 853 + static_cast<std::size_t>(centres[k][0])) * 3];
      for (int c = 0; c < 3; ++c) ASSERT_EQ(p[c], ref[3 * static_cast<std::size_t>(k) + c]) << "pixel " << k % 37 << ", " << k / 37;
    }
  }
}

TEST_F(FileInclusion, WtiffRedrawsAnRtiffFileAtItsOrigin) {
  auto boxes = [] {
    for (int k = 0; k < 6; ++k) {
      color(k % 2 ? "RED" : "BLUE");
      for (int y = 0; y < 60; y += 2) line(100 + 300 * k, 200 + y, 350 + 300 * k, 200 + y);
    }
  };
  {
    plk::test::CaptureStdout quiet;
    metafl("PNG");
    setfil("first.png");
    plkini();
    boxes();
    rtiff("snap.tif");
    plkfin();
    metafl("PNG");
    setfil("second.png");
    plkini();
    wtiff("snap.tif");
    plkfin();
  }
  EXPECT_EQ(decode("first.png"), decode("second.png"));
}

// Without a plane, warning 34; on a plane (set here by hand as grfini leaves it: a view matrix
// that keeps x and y, so the plane point Q lands at (xcen3 + Qx, ycen3 - Qy)), each picture pixel
// sets the one device pixel its projection hits.
TEST_F(FileInclusion, GrfimgProjectsEachPixelOntoThePlane) {
  const std::string png = ReaderCorpus::path("png_rgb8.png");
  const auto ref = plk::test::file_bytes(png + ".rgb");
  double xscf = 0;
  {
    plk::test::CaptureStdout out;
    metafl("PNG");
    imgfmt("RGB");
    setfil("plane.png");
    plkini();
    grfimg(png.c_str());
    EXPECT_NE(out.text().find("Warning 34: No call to grfini before in grfimg!"), std::string::npos);
    G_PLAKOR* g = plk::qqgglb();
    xscf = g->xscf;
    const int saved = g->igrfit;
    g->igrfit = 1;
    for (int k = 0; k < 16; ++k) g->xtrmat[k] = k % 5 == 0 ? 1 : 0;
    g->xlmin3 = 1;
    g->xcen3 = 1000;
    g->ycen3 = 600;
    const plk::real a[3] = {0, 0, 0}, u[3] = {36 * 4, 0, 0}, v[3] = {0, -22 * 4, 0};
    for (int k = 0; k < 3; ++k) g->avek[k] = a[k], g->udir[k] = u[k], g->vdir[k] = v[k];
    grfimg(png.c_str());
    g->igrfit = saved;
    plkfin();
  }
  const auto px = decode("plane.png");
  ASSERT_EQ(px.size(), 853u * 603u * 3u);
  for (int j = 0; j < 23; j += 2)
    for (int i = 0; i < 37; i += 3) {
      const int x = static_cast<int>((1000 + 4 * i) * xscf + 0.5), y = static_cast<int>((600 + 4 * j) * xscf + 0.5);
      for (int c = 0; c < 3; ++c)
        ASSERT_EQ(px[(static_cast<std::size_t>(y) * 853 + static_cast<std::size_t>(x)) * 3 + c],
                  ref[(static_cast<std::size_t>(j) * 37 + static_cast<std::size_t>(i)) * 3 + c])
            << i << " " << j;
    }
}

}  // namespace
