// Settings that act on the output inside a plot: the page fill (seen in the pixels Ghostscript
// renders), the exchange of background and foreground, the device font by device, and the
// transparency bracket with its messages.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "settings/setting_fixture.hpp"
#include "settings/settings_support.hpp"

namespace {

using plk::test::CaptureStdout;

class OutputSettings : public plk::test::SettingTest {};

// The colour of the pixel in the middle of a binary PPM.
struct Rgb {
  int r, g, b;
};
Rgb middle_pixel(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  auto token = [&in] {  // the next header word, past comment lines
    std::string t;
    while (in >> t && t[0] == '#') std::getline(in, t);
    return t;
  };
  const std::string magic = token();
  const int w = std::atoi(token().c_str()), h = std::atoi(token().c_str());
  token();
  in.get();
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t at = (static_cast<std::size_t>(h / 2) * w + w / 2) * 3;
  if (magic != "P6" || data.size() < at + 3) return {-1, -1, -1};
  auto u = [&](std::size_t i) { return static_cast<unsigned char>(data[i]); };
  return {u(at), u(at + 1), u(at + 2)};
}

TEST_F(OutputSettings, PagfllFillsTheWholePage) {
  at_level(0);
  {
    CaptureStdout quiet;
    metafl("POST");
    setfil("fill.ps");
    ::plkini();
    origin(500, 300);  // the page, not the origin, decides the box
    color("RED");
    const int current = plk::qqgglb()->ncolr;
    pagfll(0x01FF0000);  // explicit blue
    EXPECT_EQ(plk::qqgglb()->ncolr, current);
    ::plkfin();
  }
  const Run r = ghostscript("ppmraw", "fill.ps", "-r20 -sOutputFile=fill.ppm");
  ASSERT_EQ(r.status, 0) << r.output;
  const Rgb p = middle_pixel("fill.ppm");
  EXPECT_LT(p.r, 30);
  EXPECT_LT(p.g, 30);
  EXPECT_GT(p.b, 220);
}

TEST_F(OutputSettings, PagfllChecksItsColourAndLevel) {
  at_level(1);
  {
    CaptureStdout out;
    pagfll(-1);
    EXPECT_EQ(out.text(), " <<<< Warning 2: Incorrect parameter in pagfll!   ( -1)\n");
  }
  at_level(0);
  CaptureStdout out;
  pagfll(3);
  EXPECT_EQ(out.text(), " <<<< Warning 3: Incorrect level in pagfll!   ( 0)\n");
}

TEST_F(OutputSettings, RevscrExchangesTheForegroundAndTwiceRestores) {
  struct Case {
    const char* table;
    int other;
  };
  const Case cases[] = {{"SMALL", 1}, {"VGA", 15}, {"RAIN", 255}};
  for (const Case& c : cases) {
    G_PLAKOR* g = at_level(1);
    CaptureStdout quiet;
    setvlt(c.table);
    const int first = g->ivlt[0], other = g->ivlt[c.other];
    auto before = plk::test::snapshot();
    revscr();
    EXPECT_EQ(g->ivlt[0], other) << c.table;
    EXPECT_EQ(g->ivlt[c.other], first) << c.table;
    revscr();
    EXPECT_EQ(plk::test::changed_fields(*before, *g), "") << c.table;
  }
}

TEST_F(OutputSettings, HwfontChoosesByDevice) {
  struct Case {
    int device, option;
    int kind;          // ipsfnt afterwards
    const char* font;  // cpsf afterwards, for a device font
  };
  // Without a display no system font loads: those requests warn and leave the complex strokes.
  const Case cases[] = {
      {201, 0, 0, nullptr},                // GKSPAK: the complex stroke font
      {501, 0, 1, "Times-Roman-German"},   // PostScript: the font re-encoded in the file
      {511, 1, 1, "Times-Roman"},          // PDF
      {801, 0, 1, "Times-Roman"},          // SVG
      {80, 1, 0, nullptr},                 // a window with system fonts (none load)
      {80, 2, 0, nullptr},                 // a window with X11 fonts (none load)
      {80, 3, 0, nullptr},
      {80, 0, 0, nullptr},                 // no device fonts: as a device without them
      {221, 1, 9, nullptr},                // WMF: winfnt refuses devices above 100, changing nothing
      {231, 2, 0, nullptr},                // EMF: only system fonts
  };
  for (const Case& c : cases) {
    G_PLAKOR* g = at_level(1);
    const int device = g->ndev;
    g->ndev = c.device;
    g->ihwcop = static_cast<signed char>(c.option);
    g->ipsfnt = 9;
    CaptureStdout out;
    hwfont();
    const bool warns = (c.device == 80 && (c.option == 1 || c.option == 2)) || (c.device == 221 && c.option == 1);
    EXPECT_EQ(out.text().find("Warning") != std::string::npos, warns) << c.device << "/" << c.option;
    EXPECT_EQ(g->ipsfnt, c.kind) << c.device << "/" << c.option;
    if (c.font) {
      EXPECT_STREQ(g->cpsf, c.font) << c.device << "/" << c.option;
    }
    g->ndev = device;
  }
}

TEST_F(OutputSettings, TheTransparencyBracket) {
  G_PLAKOR* g = at_level(1);
  {
    CaptureStdout out;
    tprini();  // GKSPAK
    tprval(0.5f);
    EXPECT_EQ(out.text(),
              " <<<< Warning 169: Output format must be a raster format in tprini!\n"
              " <<<< Warning 169: Output format must be a raster format in tprval!\n");
  }
  const int device = g->ndev;
  g->ndev = 604;  // a raster file
  g->ndepth = 8;
  {
    CaptureStdout out;
    tprini();
    EXPECT_EQ(out.text(), " <<<< Warning 170: Output format must be in RGB mode in tprini!\n");
  }
  g->ndepth = 24;
  {
    CaptureStdout out;
    tprfin();
    tprini();
    tprini();
    EXPECT_EQ(g->ialpha, 1);
    tprfin();
    EXPECT_EQ(g->ialpha, 0);
    EXPECT_EQ(out.text(),
              " <<<< Warning 174: Transparency is not in use in tprfin!\n"
              " <<<< Warning 171: Transparency is already in use in tprini!\n");
  }
  {
    CaptureStdout out;
    g->imgopt = 1;
    tprini();
    EXPECT_EQ(out.text(), " <<<< Warning 172: Routine cannot be used between IMGINI and IMGFIN in tprini!\n");
    g->izbfop = 1;  // with the z-buffer running, image mode takes the bracket
    tprini();
    EXPECT_EQ(g->ialpha, 1);
    tprfin();
    g->imgopt = 0;
    g->izbfop = 0;
  }
  struct Value {
    float opacity;
    int stored;
  };
  for (const Value v : {Value{1.0f, 255}, Value{0.5f, 128}, Value{0.0f, 0}}) {
    CaptureStdout out;
    tprval(v.opacity);
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(g->nalpha, v.stored);
  }
  {
    CaptureStdout out;
    tprval(1.01f);
    tprval(-0.5f);
    EXPECT_EQ(out.text(),
              " <<<< Warning 2: Incorrect parameter in tprval!   ( 258)\n"
              " <<<< Warning 2: Incorrect parameter in tprval!   ( -127)\n");
    EXPECT_EQ(g->nalpha, 0);
  }
  g->ndev = device;
}

TEST_F(OutputSettings, TprmodPassesTheBackgroundModeEvenOnAWrongMode) {
  G_PLAKOR* g = at_level(1);
  CaptureStdout out;
  tprmod("NOOPAQUE", "BACKGROUND");
  EXPECT_EQ(g->itprbg, 1);
  tprmod("CLEAR", "BACK");
  EXPECT_EQ(g->itprbg, 1);
  EXPECT_EQ(out.text(), " <<<< Warning 2: Incorrect parameter in tprmod!   (CLEAR)\n");
}

}  // namespace
