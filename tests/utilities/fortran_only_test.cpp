// The routines of the Fortran builds only, through their bodies on a record of the test's own:
// the coordinate checks and their notice (the expected lines were written by gfortran's E12.4),
// the colour of a value on each scale, the hex digits, the environment lookup, the alphabet set
// and the thick-line passes; the quadrilateral of the 3-D box read back from the GKSPAK trace,
// the shoreline record reader and the widget error line.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "axes/axis_plot.hpp"
#include "axes3d/coordinates.hpp"
#include "generated/bodies/fortran_only.hpp"
#include "support/capture.hpp"
#include "support/record.hpp"
#include "text/font_sets.hpp"

namespace {

using plk::real;

TEST(FortranOnly, CoordinateChecksAndTheirNotice) {
  plk::test::OwnRecord r;
  G_PLAKOR* g = r.g;
  g->xmin = -1;
  g->xmax = 1;
  g->ymin = 0;
  g->ymax = 1000;
  struct Case {
    double v;
    int iret;
    const char* number;  // E12.4 of v as gfortran writes it; nullptr: no notice
  };
  const Case xs[] = {{12.345, 1, "  0.1235E+02"},  {-1, 0, nullptr},           {1, 0, nullptr},
                     {9.99995, 1, "  0.1000E+02"}, {-1e150, 1, " -0.1000+151"}, {-1.5, 1, " -0.1500E+01"},
                     {std::numeric_limits<double>::quiet_NaN(), 0, nullptr}};
  g->nchek = 1;
  for (const Case& c : xs) {
    // The single-precision build: no value beyond float, none that rounds otherwise as a float.
    if (sizeof(real) == sizeof(float) && (std::fabs(c.v) > 1e38 || c.v == 9.99995)) continue;
    int iret = -7;
    plk::test::CaptureStdout out;
    plk::ckpktx(g, static_cast<real>(c.v), &iret);
    EXPECT_EQ(iret, c.iret) << c.v;
    EXPECT_EQ(out.text(), c.number ? std::string(" <<<< X-coordinate (") + c.number + ")  out of axis scaling!\n" : "")
        << c.v;
  }
  int iret = -7;
  {
    plk::test::CaptureStdout out;
    plk::ckpkty(g, static_cast<real>(1e-3), &iret);
    plk::ckpkty(g, static_cast<real>(123456789.0), &iret);
    EXPECT_EQ(out.text(), " <<<< Y-coordinate (  0.1235E+09)  out of axis scaling!\n");
  }
  EXPECT_EQ(iret, 1);
  // With point checking off, or messages off, the result alone.
  for (int off : {0, 1}) {
    g->nchek = off ? 1 : 0;
    g->nunit = off ? 0 : 6;
    plk::test::CaptureStdout out;
    plk::ckpktx(g, 5, &iret);
    EXPECT_EQ(iret, 1);
    EXPECT_EQ(out.text(), "");
  }
}

TEST(FortranOnly, ColourOfAValueOnEachScale) {
  plk::test::OwnRecord r;
  G_PLAKOR* g = r.g;
  g->nca = 1;
  g->nce = 254;
  g->ncmin = 0;
  g->ncmax = 255;
  // Linear: z 0..10 over colours 1..254 (factors exact in float, as both builds see them).
  g->za = 0;
  g->ze = 10;
  g->zmin = 0;
  g->zmax = 10;
  g->cdelta = static_cast<real>(25.25);
  EXPECT_EQ(plk::ncolor(g, -1), 0);
  EXPECT_EQ(plk::ncolor(g, 11), 255);
  EXPECT_EQ(plk::ncolor(g, 0), 1);
  EXPECT_EQ(plk::ncolor(g, 5), 127);  // 1 + 126.25, truncated
  EXPECT_EQ(plk::ncolor(g, 10), 253);
  EXPECT_EQ(plk::ncolor(g, std::numeric_limits<real>::quiet_NaN()), 0);
  // Just past the range's ends inside zmin..zmax: the ends themselves.
  g->cdelta = static_cast<real>(25.4375);
  EXPECT_EQ(plk::ncolor(g, 10), 254);  // 1 + 254.375 truncates to nce + 1
  g->za = static_cast<real>(0.05);
  g->cdelta = 10;
  EXPECT_EQ(plk::ncolor(g, 0), 1);  // 1 - 0.5 truncates to nca - 1
  // Logarithmic: za, ze are exponents, zmin..zmax data; the axis type of the record is not read.
  g->za = 0;
  g->ze = 3;
  g->zmin = 1;
  g->zmax = 1000;
  g->cdelta = static_cast<real>(84.0);
  g->ixlg[2] = 0;
  EXPECT_EQ(plk::ncollg(g, 100), 169);
  EXPECT_EQ(plk::ncolor(g, 100), 254);  // linear: far past the range, its end
  EXPECT_EQ(plk::ncollg(g, static_cast<real>(0.5)), 0);
  // A reversed scale exchanges the under and over colours.
  g->za = 3;
  g->ze = 0;
  EXPECT_EQ(plk::ncollg(g, static_cast<real>(0.5)), 255);
  EXPECT_EQ(plk::ncollg(g, 2000), 0);
}

TEST(FortranOnly, HexDigitsOfAColour) {
  struct Case {
    int r, g, b;
    const char* text;
  };
  const Case cases[] = {{255, 128, 0, "ff8000"}, {0, 0, 0, "000000"}, {1, 16, 171, "0110ab"},
                        {-5, 256, 1 << 30, "00ffff"}};  // outside 0..255: the nearest end
  for (const Case& c : cases) {
    char text[8] = "xxxxxxx";
    plk::qqsvg6(c.r, c.g, c.b, text);
    EXPECT_STREQ(text, c.text);
  }
  plk::qqsvg6(1, 2, 3, nullptr);
}

TEST(FortranOnly, EnvironmentWithTheDataFolderFallback) {
  plk::test::OwnRecord r;
  G_PLAKOR* g = r.g;
  char value[257];
  const char* saved = std::getenv("PLAKOR");
  const std::string keep = saved ? saved : "";
  unsetenv("PLAKOR");
  plk::qqgetenv(g, "PLAKOR", value);
  EXPECT_STREQ(value, "/usr/local/plakor");
  setenv("PLAKOR", "", 1);  // empty counts as unset
  std::strcpy(g->cdsenv, "/opt/plk");
  g->idsenv = 1;
  plk::qqgetenv(g, "PLAKOR", value);
  EXPECT_STREQ(value, "/opt/plk");
  setenv("PLAKOR", "/data/here", 1);
  plk::qqgetenv(g, "PLAKOR", value);
  EXPECT_STREQ(value, "/data/here");
  // Another name has no fallback; a long value is held to the 256 characters of the buffer.
  unsetenv("PLK_NOT_SET_ANYWHERE");
  plk::qqgetenv(g, "PLK_NOT_SET_ANYWHERE", value);
  EXPECT_STREQ(value, "");
  setenv("PLK_LONG_VALUE", std::string(400, 'v').c_str(), 1);
  plk::qqgetenv(g, "PLK_LONG_VALUE", value);
  EXPECT_EQ(std::strlen(value), 256u);
  unsetenv("PLK_LONG_VALUE");
  if (saved)
    setenv("PLAKOR", keep.c_str(), 1);
  else
    unsetenv("PLAKOR");
}

TEST(FortranOnly, AlphabetSetOfComplexAndGothic) {
  plk::test::OwnRecord r;
  G_PLAKOR* g = r.g;
  plk::comgot(g);
  EXPECT_EQ(g->ialf, 7);
  EXPECT_EQ(g->nindld, 6);
  const char* names[] = {"lcomro", "lcomgr", "lcmath", "lgital", "lgscri", "lgroma"};
  for (int s = 0; s < 6; ++s) {
    const plk::FontSet* set = plk::find_font_set(names[s]);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(g->ikeypt[s], set->index) << names[s];
    EXPECT_EQ(g->istlen[s], set->nchars) << names[s];
  }
  EXPECT_EQ(g->iopalf[5], 1);  // the gothic roman of slot 6 indexed directly
  EXPECT_EQ(g->iopalf[4], 0);
}

// A quadrilateral given in box coordinates is filled where its corners project: the extent of
// the fill in its colour is that of the corners as abs3pt projects them (box to plot), and a
// corner outside the box (in the mode WORL) or outside the visible volume (EYE, NONE) leaves
// it out.
class QuadrilateralOfTheBox : public plk::test::AxisPlot {
 protected:
  // A new plot after the one that end_plot closed, on a fresh metafile.
  void restart() {
    std::remove("plakor.met");
    quiet_ = std::make_unique<plk::test::CaptureStdout>();
    ::plkini();
    g = plk::qqgglb();
  }
};

TEST_F(QuadrilateralOfTheBox, FilledWhereItsCornersProject) {
  struct Case {
    const char* clip;  // clip3d's keyword
    double u[4][3];    // the corners in user values of the axis system 0..10
    bool drawn;
  };
  const Case cases[] = {
      {"WORL", {{2, 2, 0}, {8, 2, 0}, {8, 8, 0}, {2, 8, 0}}, true},
      {"WORL", {{0, 0, 0}, {10, 0, 10}, {10, 10, 10}, {0, 10, 0}}, true},  // on the box faces
      {"WORL", {{2, 2, 0}, {8, 2, 0}, {8, 8, 0}, {2, 11, 0}}, false},      // one corner beyond y
      // WORL (iclp3d 0) tests the box; EYE and NONE the projected point
      {"NONE", {{2, 2, 0}, {8, 2, 0}, {8, 8, 0}, {2, 11, 0}}, true},
      {"EYE", {{2, 2, 0}, {8, 2, 0}, {8, 8, 0}, {2, 11, 0}}, true},  // beyond the box, still in view
      {"EYE", {{2, 2, 0}, {8, 2, 0}, {8, 8, 0}, {2, 1e6, 0}}, false},   // far behind the eye
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    if (!first) restart();
    first = false;
    ::clip3d(c.clip);
    ::axspos(400, 1800);
    ::axslen(1600, 1400);
    ::nograf();
    ::graf3d(0, 10, 0, 2, 0, 10, 0, 2, 0, 10, 0, 2);
    real bx[4], by[4], bz[4];
    double lo_x = 1e9, hi_x = -1e9, lo_y = 1e9, hi_y = -1e9;
    for (int i = 0; i < 4; ++i) {
      double x, y, z;
      plk::qqpos3(g, c.u[i][0], c.u[i][1], c.u[i][2], &x, &y, &z);
      bx[i] = static_cast<real>(x), by[i] = static_cast<real>(y), bz[i] = static_cast<real>(z);
      real px = 0, py = 0;
      ::abs3pt(bx[i], by[i], bz[i], &px, &py);
      lo_x = std::min(lo_x, double(px)), hi_x = std::max(hi_x, double(px));
      lo_y = std::min(lo_y, double(py)), hi_y = std::max(hi_y, double(py));
    }
    plk::qqsq3d(g, bx, by, bz, 55);
    EXPECT_EQ(g->iflgco, 0);
    const int colour = g->ncolr;
    std::vector<plk::test::TraceEvent> fill;
    bool on = false;
    for (const plk::test::TraceEvent& e : end_plot()) {
      if (e.kind == plk::test::TraceEvent::kColour) on = e.colour == 55;
      if (on && (e.kind == plk::test::TraceEvent::kMove || e.kind == plk::test::TraceEvent::kDraw)) fill.push_back(e);
    }
    if (!c.drawn) {
      EXPECT_TRUE(fill.empty()) << plk::test::describe(fill);
      continue;
    }
    EXPECT_EQ(colour, 55);  // the colour stays set
    ASSERT_FALSE(fill.empty());
    double fx0 = 1e9, fx1 = -1e9, fy0 = 1e9, fy1 = -1e9;
    for (const auto& e : fill) {
      fx0 = std::min(fx0, e.x), fx1 = std::max(fx1, e.x);
      fy0 = std::min(fy0, e.y), fy1 = std::max(fy1, e.y);
    }
    EXPECT_NEAR(fx0, lo_x, 1.6);
    EXPECT_NEAR(fx1, hi_x, 1.6);
    EXPECT_NEAR(fy0, lo_y, 1.6);
    EXPECT_NEAR(fy1, hi_y, 1.6);
  }
}

// The database unit is never open to a caller: the result is 1 and the buffer stays; no count
// asks nothing.
TEST(FortranOnly, ShorelineRecordsOfAClosedUnit) {
  plk::test::OwnRecord r;
  struct Case {
    int n, iret;
  };
  const Case cases[] = {{0, 0}, {-3, 0}, {1, 1}, {5, 1}};
  for (const Case& c : cases) {
    int buf[5] = {11, 12, 13, 14, 15};
    int iret = 0;
    plk::qqggsh(r.g, 16, buf, c.n, &iret);
    EXPECT_EQ(iret, c.iret) << c.n;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(buf[i], 11 + i) << c.n;
  }
}

TEST(FortranOnly, WidgetErrorLineCutsMessageAndName) {
  struct Case {
    std::string message, name, line;
  };
  const std::string m100 = std::string(60, 'a') + std::string(40, 'b');
  const Case cases[] = {
      {"Not enough memory", "wglab", ">>>> Not enough memory! (wglab)\n"},
      {m100, "swgclr", ">>>> " + m100.substr(0, 79) + "! (swgclr)\n"},
      {"Not allowed paramter", "averyverylongname", ">>>> Not allowed paramter! (averyverylo)\n"},
      {"", "", ">>>> ! ()\n"},
  };
  for (const Case& c : cases) {
    plk::test::CaptureStdout out;
    plk::qwgerr(c.message.c_str(), c.name.c_str());
    EXPECT_EQ(out.text(), c.line);
  }
}

}  // namespace
