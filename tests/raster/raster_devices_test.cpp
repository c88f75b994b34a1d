// The raster devices from plkini to plkfin: every device writes its file, each file passes its
// independent reader (pngcheck, ImageMagick, netpbm, tiffinfo, gifsicle), and pixel probes of the
// decoded pictures find the line, the filled area and the symbol where the plot put them, in the
// colours it gave, in every colour mode. A file that cannot be written is warning 36, an image
// that does not fit is warning 53.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "dispatch/dispatch.hpp"
#include "images/raster_files.hpp"
#include "images/raw_bitmap.hpp"
#include "raster/memory_image.hpp"

namespace {

using plk::real;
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

// Points handed to the memory image in runs (xjdraw_run: a block rounded at a time) give the
// pixels of the same points one by one (xjdraw), on a landscape and a turned page: the files are
// the same bytes.
TEST_F(RasterDevices, ARunOfPointsGivesThePixelsOfItsPointsOneByOne) {
  std::vector<real> x, y;
  for (int i = 0; i < 3000; ++i) {
    x.push_back(static_cast<real>(150 + 0.8 * i));
    y.push_back(static_cast<real>(1000 + 700 * std::sin(i / 97.0) + (i % 7 == 0 ? 0.49 : 0)));
  }
  for (const char* mode : {"LAND", "PORT"}) {
    SCOPED_TRACE(mode);
    std::string bytes[2];
    for (int way = 0; way < 2; ++way) {
      const std::string file = std::string("run_") + mode + (way ? "_b.ppm" : "_a.ppm");
      {
        plk::test::CaptureStdout quiet;
        metafl("PPM");
        pagmod(mode);
        setfil(file.c_str());
        plkini();
        G_PLAKOR* g = plk::qqgglb();
        plk::xjdraw(g, x[0], y[0], 3);
        if (way == 0)
          for (std::size_t i = 1; i < x.size(); ++i) plk::xjdraw(g, x[i], y[i], 2);
        else
          for (std::size_t at = 1; at < x.size(); at += 250)
            plk::xjdraw_run(g, x.data() + at, y.data() + at, static_cast<int>(std::min<std::size_t>(250, x.size() - at)));
        plkfin();
      }
      bytes[way] = read_file(file);
    }
    EXPECT_GT(bytes[0].size(), 1000u);
    EXPECT_TRUE(bytes[0] == bytes[1]);
  }
  plk::test::CaptureStdout quiet;
  pagmod("LAND");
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

// A window size whose image its file could not hold, or beyond the memory image's bound, is
// refused at plkini before the image takes its memory: warning 53, no plot, no file. Sizes that
// the format holds still plot, and PIL decodes their files.
TEST_F(RasterDevices, AnImageThatDoesNotFitIsRefusedAtTheStart) {
  struct Case {
    const char* device;
    int format;  // imgfmt: 0 colour index, 1 RGB
    int w, h;
    bool fits;
  };
  const Case cases[] = {
      {"PNG", 0, 100000, 100000, false},    // one IDAT chunk below 2^31 bytes
      {"PNG", 1, 30000, 30000, false},
      {"PNG", 0, 100000, 3, true},
      {"BMP", 0, 70000, 70000, false},      // a 32-bit file size
      {"BMP", 0, 70000, 2, true},
      {"TIFF", 1, 40000, 40000, false},     // 32-bit offsets
      {"GIF", 0, 65536, 2, false},          // 16-bit sizes
      {"GIF", 0, 65535, 2, true},
      {"IMAG", 0, 100000, 2, false},        // five digits in the header
      {"IMAG", 0, 99999, 2, true},
      {"PPM", 0, 40000, 40000, false},      // an RGBA image above 4 GiB
      {"VIRT", 0, 100000, 100000, false},   // no file: the memory image's bound alone
      {"VIRT", 1, 2, 100000, true},
      {"PNG", 0, 2000000000, 2000000000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device) + " " + std::to_string(c.w) + " x " + std::to_string(c.h));
    G_PLAKOR* g = plk::jqqlev(0, 0, "test");
    int level = 0;
    std::string text;
    {
      plk::test::CaptureStdout out;
      metafl(c.device);
      imgfmt(c.format == 1 ? "RGB" : "INDEX");
      filmod("DELETE");
      setfil("hostile.img");
      winsiz(c.w, c.h);
      plkini();
      level = g->nlev;
      if (level == 1) {
        line(0, 0, 2000, 2000);
        plkfin();
      }
      text = out.text();
    }
    EXPECT_EQ(level, c.fits ? 1 : 0) << text;
    const std::string device = c.device;
    if (!c.fits) {
      EXPECT_NE(text.find("Warning 53: Not enough memory in plkini!"), std::string::npos) << text;
      EXPECT_FALSE(exists("hostile.img"));
    } else if (device == "IMAG") {
      EXPECT_TRUE(exists("hostile.img"));
    } else if (device != "VIRT") {
      // PIL decodes the whole file (ImageMagick's policy refuses sides above 16384 pixels).
      const Run r = run("/usr/bin/python3 -c \"from PIL import Image; i = Image.open('hostile.img'); i.load(); "
                        "print(*i.size, end='')\"");
      EXPECT_EQ(r.output, std::to_string(c.w) + " " + std::to_string(c.h));
    }
    std::remove("hostile.img");
  }
}

// A file that its writer cannot complete at plkfin (the file size limit of the process reached)
// is warning 36 and is removed: no empty or cut image stays behind.
TEST_F(RasterDevices, AnImageFileThatCannotBeCompletedIsRemoved) {
  void (*old)(int) = std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  for (const char* device : {"PNG", "TIFF", "BMP", "GIF", "PPM", "IMAG"}) {
    SCOPED_TRACE(device);
    std::string text;
    {
      plk::test::CaptureStdout out;
      metafl(device);
      filmod("DELETE");
      setfil("cut.img");
      plkini();
      line(0, 0, 2000, 2000);
      rlimit small = before;
      small.rlim_cur = 100;  // bytes
      const int limited = setrlimit(RLIMIT_FSIZE, &small);
      plkfin();
      setrlimit(RLIMIT_FSIZE, &before);
      text = out.text();
      ASSERT_EQ(limited, 0);
    }
    EXPECT_NE(text.find("Warning 36"), std::string::npos) << text;
    EXPECT_FALSE(exists("cut.img"));
  }
  std::signal(SIGXFSZ, old);
}

}  // namespace
