// The raster devices from plkini to plkfin: every device writes its file, each file passes its
// independent reader (pngcheck, ImageMagick, netpbm, tiffinfo, gifsicle), and pixel probes of the
// decoded pictures find the line, the filled area and the symbol where the plot put them, in the
// colours it gave, in every colour mode. A file that cannot be written is warning 36, an image
// that does not fit is warning 53.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "images/raster_files.hpp"
#include "images/raw_bitmap.hpp"
#include "raster/memory_image.hpp"

namespace {

using plk::test::Rgb;

class RasterDevices : public plk::test::RasterFileTest {
 protected:
  struct Picture {
    Rgb background, line, area, symbol;
    double scale;  // plot units to pixels
    int width, height;
  };
  // The figure: a horizontal line, a filled rectangle and a filled square symbol, in table
  // indexes (format 0) or explicit colours (format 1); `mode` is the screen mode of scrmod.
  Picture plot(const char* device, const std::string& file, int format, const char* mode = "ERASE") {
    plk::test::CaptureStdout quiet;
    G_PLAKOR* g = plk::jqqlev(0, 0, "test");
    g->imagfm = format;
    metafl(device);
    scrmod(mode);
    setfil(file.c_str());
    plkini();
    const bool rgb = format == 1 || std::string(device) == "PPM";
    const int colours[3] = {rgb ? 0x01000000 | 30 | 200 << 8 | 40 << 16 : 50,
                            rgb ? 0x01000000 | 250 | 120 << 8 | 5 << 16 : 200,
                            rgb ? 0x01000000 | 10 | 20 << 8 | 240 << 16 : 120};
    setclr(colours[0]);
    line(300, 1500, 2600, 1500);
    setclr(colours[1]);
    shdpat(16);
    const int ax[4] = {1800, 2400, 2400, 1800}, ay[4] = {300, 300, 800, 800};
    areaf(ax, ay, 4);
    setclr(colours[2]);
    hsymbl(200);
    symbol(16, 700, 600);
    Picture p;
    p.scale = g->xscf;
    p.width = g->nwwind;
    p.height = g->nhwind;
    auto colour = [g](int c) {
      if ((static_cast<unsigned>(c) >> 24) == 1)
        return Rgb{static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8), static_cast<unsigned char>(c >> 16)};
      const int e = g->ivlt[c];
      return Rgb{static_cast<unsigned char>(e >> 16), static_cast<unsigned char>(e >> 8), static_cast<unsigned char>(e)};
    };
    p.line = colour(colours[0]);
    p.area = colour(colours[1]);
    p.symbol = colour(colours[2]);
    const bool white = g->inoers == 2 && rgb;
    p.background = white ? Rgb{255, 255, 255} : rgb ? Rgb{0, 0, 0} : colour(0);
    plkfin();
    return p;
  }
  static void probe(const std::string& file, const Picture& p) {
    const std::vector<unsigned char> px = decode(file);
    ASSERT_EQ(px.size(), static_cast<std::size_t>(p.width) * p.height * 3) << file;
    auto at = [&](double x, double y) {
      const int ix = static_cast<int>(x * p.scale + 0.5), iy = static_cast<int>(y * p.scale + 0.5);
      const unsigned char* q = &px[(static_cast<std::size_t>(iy) * p.width + ix) * 3];
      return Rgb{q[0], q[1], q[2]};
    };
    EXPECT_EQ(at(1000, 1500), p.line) << file << ": the line";
    EXPECT_EQ(at(1000, 1540), p.background) << file << ": beside the line";
    EXPECT_EQ(at(2100, 550), p.area) << file << ": the area";
    EXPECT_EQ(at(700, 600), p.symbol) << file << ": the symbol";
    EXPECT_EQ(at(1400, 400), p.background) << file << ": the background";
  }
};

TEST_F(RasterDevices, EveryDeviceWritesAFileItsReaderAcceptsInEveryColourMode) {
  struct Case {
    const char* device;
    const char* ext;
    std::string check;  // the independent reader's command, with {} for the file
    const char* expect; // in its output
  };
  const Case cases[] = {
      {"PNG", "png", "pngcheck -v {}", "No errors detected"},
      {"TIFF", "tif", "tiffinfo -D {}", "Image Width: 853 Image Length: 603"},
      {"BMP", "bmp", "identify -format '%m %w %h' {}", "BMP3 853 603"},
      {"GIF", "gif", "gifsicle --info {}", "logical screen 853x603"},
      {"PPM", "ppm", "pamfile {}", "PPM raw, 853 by 603  maxval 255"},
  };
  for (const Case& c : cases)
    for (int format : {0, 1}) {
      const std::string file = std::string("fig-") + std::to_string(format) + "." + c.ext;
      SCOPED_TRACE(file);
      const Picture p = plot(c.device, file, format);
      EXPECT_EQ(p.width, 853);
      std::string command = c.check;
      command.replace(command.find("{}"), 2, "'" + file + "'");
      const Run r = run(command);
      EXPECT_EQ(r.status, 0) << r.output;
      EXPECT_NE(r.output.find(c.expect), std::string::npos) << r.output;
      probe(file, p);
    }
  // An unfilled page of an RGB image is white; the PNG keeps it.
  const Picture white = plot("PNG", "white.png", 1, "REVERS");
  EXPECT_EQ(white.background, (Rgb{255, 255, 255}));
  probe("white.png", white);
}

TEST_F(RasterDevices, TheRawBitmapDeviceWritesTheImageAsItIsHeld) {
  for (int format : {0, 1}) {
    const std::string file = "fig-" + std::to_string(format) + ".img";
    const Picture p = plot("IMAG", file, format);
    const std::string bytes = read_file(file);
    int fields[9];
    ASSERT_EQ(plk::qqReadImageHeader(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), fields), 0);
    EXPECT_EQ(bytes.substr(15, 5), "VIRT ");
    EXPECT_EQ(fields[plk::kRawWidth], 853);
    EXPECT_EQ(fields[plk::kRawHeight], 603);
    EXPECT_EQ(fields[plk::kRawBitsPerPixel], format ? 24 : 8);
    EXPECT_EQ(bytes.size(), 80u + 603u * (format ? 3 * 853 : 853));
    const std::size_t row = format ? 3 * 853 : 853;
    const int ix = static_cast<int>(2100 * p.scale + 0.5), iy = static_cast<int>(550 * p.scale + 0.5);
    const unsigned char* q = reinterpret_cast<const unsigned char*>(bytes.data()) + 80 + iy * row;
    if (format)
      EXPECT_EQ((Rgb{q[3 * ix], q[3 * ix + 1], q[3 * ix + 2]}), p.area);
    else
      EXPECT_EQ(q[ix], 200);
  }
}

TEST_F(RasterDevices, AFullDeviceIsOneFileErrorInEveryFormat) {
  for (const char* device : {"PNG", "TIFF", "BMP", "GIF", "PPM", "IMAG"}) {
    SCOPED_TRACE(device);
    plk::test::CaptureStdout out;
    metafl(device);
    setfil("/dev/full");
    plkini();
    line(0, 0, 2000, 2000);
    plkfin();
    const std::string text = out.text();
    std::size_t n = 0;
    for (std::size_t at = text.find("Warning 36"); at != std::string::npos; at = text.find("Warning 36", at + 1)) ++n;
    EXPECT_EQ(n, 1u) << text;
  }
}

TEST_F(RasterDevices, AnImageThatDoesNotFitIsWarning53) {
  plk::test::CaptureStdout out;
  G_PLAKOR* g = plk::jqqlev(0, 0, "test");
  metafl("PNG");
  g->iwind = 2;  // a window size of 2 x 10^9 pixels squared
  g->nwusrw = 2000000000;
  g->nhusrw = 2000000000;
  plkini();
  const std::string text = out.text();
  EXPECT_NE(text.find("Warning 53"), std::string::npos) << text;
  EXPECT_EQ(g->nlev, 0);
  EXPECT_FALSE(exists("plakor.png"));
}

}  // namespace
