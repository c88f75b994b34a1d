// The marker symbols and the user symbol, drawn to PostScript and rendered by Ghostscript; and
// the symbol routines' checks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "pen/pen_path.hpp"
#include "pen/symbols.hpp"
#include "support/occupancy.hpp"
#include "support/plot_fixture.hpp"
#include "support/postscript_page.hpp"

namespace {

using plk::real;
using plk::test::GrayImage;

constexpr int kSize = 200;  // symbol size, plot units
constexpr double kDpi = 72;

// Centre of symbol n in the 6 x 4 sheet; the user symbol (number 30) sits right of it.
void centre(int n, int* x, int* y) {
  if (n == 30) {
    *x = 2750;
    *y = 400;
    return;
  }
  *x = 450 + 400 * (n % 6);
  *y = 400 + 400 * (n / 6);
}

class Symbols : public plk::test::PlotTest {
 protected:
  // The sheet of symbols 0-23 and a filled user arrow, rendered at kDpi and turned back to the
  // plot's orientation.
  GrayImage sheet(std::string* text) {
    std::string name;
    {
      plk::test::CaptureStdout quiet;
      metafl("POST");
      plkini();
      hsymbl(kSize);
      for (int n = 0; n < 24; ++n) {
        int x, y;
        centre(n, &x, &y);
        symbol(n, x, y);
      }
      const real ax[7] = {-1, 0.2f, 0.2f, 1, 0.2f, 0.2f, -1};
      const real ay[7] = {0.3f, 0.3f, 0.9f, 0, -0.9f, -0.3f, -0.3f};
      mysymb(ax, ay, 7, 30, 1);
      int x, y;
      centre(30, &x, &y);
      symbol(30, x, y);
      name = plk::qqgglb()->cfil;
      scale_ = plk::qqgglb()->xscf;
      plk::release_user_symbol(plk::qqgglb());
      plkfin();
    }
    *text = read_file(name);
    const Run r = ghostscript("pnggray", name, "-r72 -sOutputFile=symbols.png");
    EXPECT_EQ(r.status, 0) << r.output;
    GrayImage page, turned;
    std::string why;
    EXPECT_TRUE(plk::test::read_png("symbols.png", &page, &why)) << why;
    turned = plk::test::unturn(page);
    if (const char* keep = std::getenv("PLK_KEEP_SYMBOLS")) std::rename("symbols.png", keep);
    return turned;
  }
  // Dark pixels in the square of half-size h around the plot point (x, y): the default page
  // places the plot 7.5 mm from the left and 10 mm from the bottom of the sheet, scaled by the
  // device factor (PostScript units of 0.05 mm per plot unit).
  int ink(const GrayImage& im, double x, double y, double h) const {
    const double k = scale_ * 0.05 * kDpi / 25.4, px = kDpi / 25.4;
    const double ox = 10 * px, oy = 7.5 * px;
    int n = 0;
    for (int r = static_cast<int>(oy + (y - h) * k); r <= static_cast<int>(oy + (y + h) * k); ++r)
      for (int c = static_cast<int>(ox + (x - h) * k); c <= static_cast<int>(ox + (x + h) * k); ++c)
        if (r >= 0 && c >= 0 && r < im.height && c < im.width && im.at(c, r) < 128) ++n;
    return n;
  }
  double scale_ = 0;
};

TEST_F(Symbols, EachSymbolInItsCellAndFilledOnesHoldMoreInk) {
  std::string text;
  const GrayImage im = sheet(&text);
  ASSERT_GT(im.width, 0);
  int total = 0;
  for (int i = 0; i < im.width * im.height; ++i) total += im.pixels[i] < 128;
  std::vector<int> own(31, 0);
  int inside = 0;
  for (int n : {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                16, 17, 18, 19, 20, 21, 22, 23, 30}) {
    int x, y;
    centre(n, &x, &y);
    own[n] = ink(im, x, y, kSize / 2 + 8);  // the symbol and half a line width
    inside += own[n];
    EXPECT_GT(own[n], 40) << "symbol " << n;
  }
  EXPECT_EQ(inside, total) << "ink outside the symbols' cells";
  struct Twin {
    int filled, outline;
  };
  for (const Twin t : {Twin{16, 0}, Twin{17, 1}, Twin{18, 2}, Twin{19, 5}, Twin{20, 6}, Twin{21, 15}, Twin{23, 22}})
    EXPECT_GT(own[t.filled], 3 * own[t.outline]) << t.filled << " against " << t.outline;
  // The filled user arrow: its shaft is solid, the space above it is not.
  EXPECT_GT(ink(im, 2750 - 50, 400, 10), 20);
  EXPECT_EQ(ink(im, 2750 - 50, 400 - 80, 10), 0);
  // Eight symbols are filled natively.
  std::size_t fills = 0;
  for (std::size_t at = text.find("eofill"); at != std::string::npos; at = text.find("eofill", at + 1)) ++fills;
  EXPECT_EQ(fills, 8u);
}

TEST_F(Symbols, SymbolRoutinesCheckTheirArguments) {
  plk::test::CaptureStdout out;
  metafl("POST");
  plkini();
  G_PLAKOR* g = plk::qqgglb();
  const real x[3] = {0, 1, -1}, y[3] = {1, -1, -1};
  mysymb(x, y, 0, 30, 0);
  mysymb(x, y, 3, -1, 0);
  mysymb(x, y, 3, 30, 2);
  EXPECT_EQ(g->nsypts, 0);
  const real wide[3] = {0, 1.5f, -1};
  mysymb(wide, y, 3, 30, 0);  // warning 108, stored all the same
  EXPECT_EQ(g->nsypts, 3);
  EXPECT_EQ(g->nmysym, 30);
  mysymb(x, y, 3, 40, 1);  // replaces the first (the sanitizer sees a leak otherwise)
  EXPECT_EQ(g->nmysym, 40);
  EXPECT_EQ(g->isyflg, 1);
  hsymbl(0);
  EXPECT_NE(g->nhsym, 0);
  symbol(24, 100, 100);   // warning 2
  symbol(40, 100, 100);   // the user symbol's number is accepted
  symbol(3, 5000, 100);   // drawn, with warning 193
  plk::release_user_symbol(g);
  plkfin();
  const std::string s = out.text();
  EXPECT_NE(s.find("108"), std::string::npos) << s;
  EXPECT_NE(s.find("values out of range"), std::string::npos) << s;
  EXPECT_NE(s.find("(5000/100) out of page"), std::string::npos) << s;
}

// Screens and the memory image draw plain catalogue symbols with their own routines; the OpenGL
// window strokes the circles (15, 21) and half circles (22, 23) and fills 21 and 23 itself, and
// rotated, replaced or shielded symbols are strokes everywhere. The plot's vector counter tells
// the strokes of the pen path from the window's own symbols. Each case runs inside a PostScript
// plot with the device number switched for it.
TEST_F(Symbols, ScreensAndTheMemoryImageDrawTheirOwnSymbols) {
  struct Case {
    const char* name;
    int device, symbol;
    real rotation;
    bool strokes;
    bool shield = false;
  };
  const Case cases[] = {
      {"window", 1, 21, 0, false},          {"memory image", 601, 16, 0, false},
      {"OpenGL square", 81, 16, 0, false},  {"OpenGL circle", 81, 15, 0, true},
      {"OpenGL filled circle", 81, 21, 0, true}, {"OpenGL half circle", 81, 22, 0, true},
      {"OpenGL filled half circle", 81, 23, 0, true},
      {"rotated", 1, 3, 30, true},          {"rotated by 0.0005 degrees", 601, 3, 0.0005f, false},
      {"user symbol", 1, 30, 0, true},      {"file device", 801, 16, 0, true},
      {"shielded region elsewhere", 601, 16, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int counted = -1;
    {
      plk::test::CaptureStdout quiet;
      metafl("POST");
      plkini();
      hsymbl(kSize);
      symrot(c.rotation);
      const real ax[3] = {-1, 1, 0}, ay[3] = {-1, -1, 1};
      mysymb(ax, ay, 3, 30, 0);
      if (c.shield) shlrct(2000, 1500, 100, 100, 0);
      G_PLAKOR* g = plk::qqgglb();
      const int device = g->ndev;
      g->ndev = c.device;
      const int before = g->nplvec;
      symbol(c.symbol, 1000, 1000);
      plk::qqstrk(g);
      counted = g->nplvec - before;
      g->ndev = device;
      plk::release_user_symbol(g);
      plkfin();
    }
    if (c.strokes)
      EXPECT_GT(counted, 0);
    else
      EXPECT_EQ(counted, 0);
  }
}

// The user symbol belongs to the plot that defined it: in the next plot symbol 0 (the number the
// plot start gives the user symbol) and the markers of qplsca are the square, hollow, not the
// last plot's filled arrow.
TEST_F(Symbols, SymbolZeroOfTheNextPlotIsTheSquare) {
  const real ax[7] = {-1, 0.2f, 0.2f, 1, 0.2f, 0.2f, -1};
  const real ay[7] = {0.3f, 0.3f, 0.9f, 0, -0.9f, -0.3f, -0.3f};
  auto plot_with_arrow = [&] {
    plk::test::CaptureStdout quiet;
    metafl("POST");
    plkini();
    mysymb(ax, ay, 7, 30, 1);
    symbol(30, 500, 500);
    plkfin();
  };
  // symbol 0 at (1000, 1000), rendered: ink on the square's corners, none inside.
  plot_with_arrow();
  plk::test::PostScriptPage page;
  std::string why;
  ASSERT_TRUE(page.plot(
      [] {
        hsymbl(kSize);
        symbol(0, 1000, 1000);
      },
      kDpi, &why))
      << why;
  for (const int dx : {-1, 1})
    for (const int dy : {-1, 1}) EXPECT_GT(page.ink(1000 + dx * kSize / 2, 1000 + dy * kSize / 2, 6), 0) << dx << dy;
  EXPECT_EQ(page.ink(1000, 1000, kSize / 4), 0);
  // The scatter plot of the quick plots fills nothing: its squares are outlines.
  plot_with_arrow();
  std::string name;
  {
    plk::test::CaptureStdout quiet;
    const real x[5] = {1, 2, 3, 4, 5}, y[5] = {2, 4, 1, 5, 3};
    metafl("POST");
    plkini();
    name = plk::qqgglb()->cfil;
    qplsca(x, y, 5);
  }
  const std::string text = read_file(name);
  ASSERT_NE(text.find("showpage"), std::string::npos);
  EXPECT_EQ(text.find("eofill"), std::string::npos);
}

}  // namespace
