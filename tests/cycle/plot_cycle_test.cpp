// The plot cycle: the device factor and page of every device, failed starts, the end of the plot
// with its file errors, error file and protocol, the usage log, the page settings, files that
// do not depend on the locale, a plot drawn twice, and plots in eight threads at once.
#include <gtest/gtest.h>
#include <clocale>
#include <dirent.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "core/messages.hpp"
#include "cycle/plot_cycle.hpp"
#include "plot/date_texts.hpp"
#include "plot/plot_protocol.hpp"
#include "plot/usage_log.hpp"
#include "settings/settings_support.hpp"
#include "support/gkspak_trace.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::real;

// Fixture for the whole cycle from plkini to plkfin. Several tests compare the complete folder
// listing, so a temporary or surplus file fails them as surely as a missing one.
class PlotCycle : public plk::test::PlotTest {
 protected:
  // Names in the working folder.
  std::set<std::string> files() const {
    // The set removes the dependence on readdir's order. Names that begin with a dot are skipped,
    // which drops the entries for the folder itself and its parent; a folder that cannot be opened
    // gives an empty set.
    std::set<std::string> out;
    if (DIR* d = opendir(".")) {
      while (dirent* e = readdir(d))
        if (e->d_name[0] != '.') out.insert(e->d_name);
      closedir(d);
    }
    return out;
  }
};

// ---- device factor, depth and page ----------------------------------------------------------

struct DeviceCase {
  const char* what;
  const char* device;
  std::function<void()> settings;  // level-0 calls before plkini
  // The highest page coordinates, one less than the page size: a page of 2970 x 2100 gives 2969
  // and 2099.
  int nxres, nyres;
  // Device units per plot unit. CGM has 2.0, and sclfac(1.5) raises it to 3.0; for GKSP it is one
  // over the longer side, so that the long side of the page maps to 1 in portrait and landscape
  // alike.
  double xscf;
  int depth;
  const char* file;  // the plot file, or "" when the device makes none here
};

TEST_F(PlotCycle, DeviceFactorDepthAndPagePerDevice) {
  const double a4 = 3900.0 / 2099;  // the PostScript paper over the A4 page, its short side
  const double window = 602.0 / 2099;  // 853 x 603 pixels over the landscape page
  // The factor follows the side that limits the page. POST fits the short side 2099 into 3900
  // units, about 1.86; with pagmod NONE the long side 2969 takes that place, about 1.31. For PSCL,
  // twice the 800 of hwpage is shared by 2969 units, about 0.54. The cap of 4.0 holds for HPA1
  // until sclmod FULL lifts it to 21360 / 2099, about 10.2.
  const DeviceCase cases[] = {
      {"GKSPAK", "GKSP", [] {}, 2969, 2099, 1.0 / 2969, 8, "plakor.met"},
      {"GKSPAK in inches", "GKSP", [] { units("INCH"); }, 1169, 826, 1.0 / 1169, 8, "plakor.met"},
      {"GKSPAK portrait", "GKSP", [] { setpag("DA4P"); }, 2099, 2969, 1.0 / 2969, 8, "plakor.met"},
      {"GKSPAK USA A", "GKSP", [] { setpag("USAL"); }, 2789, 2159, 1.0 / 2789, 8, "plakor.met"},
      {"POST", "POST", [] {}, 2969, 2099, a4, 24, "plakor.psc"},
      {"POST capped by sclfac", "POST", [] { sclfac(0.5); }, 2969, 2099, 1.0, 24, "plakor.psc"},
      {"POST portrait page", "POST", [] { setpag("DA4P"); }, 2099, 2969, a4, 24, "plakor.psc"},
      {"POST unturned page", "POST", [] { pagmod("NONE"); }, 2969, 2099, 3900.0 / 2969, 24, "plakor.psc"},
      {"PSCL hardware page", "PSCL", [] { hwpage(1000, 800); }, 2969, 2099, 1600.0 / 2969, 24, "plakor.psc"},
      {"EPS", "EPS", [] {}, 2969, 2099, a4, 24, "plakor.eps"},
      {"PS", "PS", [] {}, 2969, 2099, a4, 24, "plakor.ps"},
      {"CGM", "CGM", [] {}, 2969, 2099, 2.0, 24, "plakor.cgm"},
      {"CGM scaled", "CGM", [] { sclfac(1.5); }, 2969, 2099, 3.0, 24, "plakor.cgm"},
      {"HPGL", "HPGL", [] {}, 2969, 2099, 4.0, 8, "plakor.hpg"},
      {"HPA4", "HPA4", [] {}, 2969, 2099, 7600.0 / 2099, 8, "plakor.hpg"},
      {"HPA1 capped", "HPA1", [] {}, 2969, 2099, 4.0, 8, "plakor.hpg"},
      {"HPA1 full", "HPA1", [] { sclmod("FULL"); }, 2969, 2099, 21360.0 / 2099, 8, "plakor.hpg"},
      {"PDF", "PDF", [] {}, 2969, 2099, 3900.0 * 36 / 254 / 2099, 24, ""},
      {"EMF", "EMF", [] {}, 2969, 2099, window, 24, ""},
      {"SVG", "SVG", [] {}, 2969, 2099, window, 24, "plakor.svg"},
      {"IPE", "IPE", [] {}, 2969, 2099, 72.0 / 254, 24, "plakor.ipe"},
  };
  for (const DeviceCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row must start from the defaults; the inches of the second row, for example, would
    // otherwise change the page of the third.
    plk::test::FreshProcessRecord::drop();
    // Several rows write the same name, such as plakor.psc. A file left by an earlier row would
    // satisfy the check after plkfin even if this row made none.
    for (const std::string& f : files()) std::remove(f.c_str());
    {
      plk::test::CaptureStdout quiet;
      metafl(c.device);
      c.settings();
      plkini();
    }
    G_PLAKOR* g = plk::qqgglb();
    ASSERT_EQ(g->nlev, 1);
    EXPECT_EQ(g->nxres, c.nxres);
    EXPECT_EQ(g->nyres, c.nyres);
    // The tolerance is relative because the factors run from about 0.0003 to 10; a fixed one would
    // be meaningless at one end or too strict for single precision at the other.
    EXPECT_NEAR(g->xscf, c.xscf, c.xscf * 2e-6);
    EXPECT_EQ(g->ndepth, c.depth);
    EXPECT_EQ(g->ihwcop, 2);
    if (*c.file) {
      EXPECT_STREQ(g->cfil, c.file);
    }
    {
      plk::test::CaptureStdout quiet;
      plkfin();
    }
    // The record outlives its plot and can still be read after plkfin, which must bring it back to
    // level 0 and leave no pointer to the ended plot; nub is the stream of the plot file.
    EXPECT_EQ(g->nlev, 0);
    EXPECT_EQ(g->cbuff, nullptr);
    EXPECT_EQ(g->nub, nullptr);
    if (*c.file) {
      EXPECT_EQ(files().count(c.file), 1u);
    }
  }
}

TEST_F(PlotCycle, PageDefaultsFollowThePage) {
  struct Case {
    std::function<void()> settings;
    int nxres, nyres, nxldef, nyldef, nxadef, nyadef;
  };
  // The axis lengths are two thirds of the page: 2970 gives 1980 and 2100 gives 1400. Across the
  // page the axis system is centred, (2969 - 1980) / 2 = 494 with the half cut off. Its origin
  // lies 300 units above the lower edge, 2099 - 300 = 1799, or 118 units when the page is in
  // inches, 827 - 118 = 709.
  const Case cases[] = {
      {[] {}, 2969, 2099, 1980, 1400, 494, 1799},
      {[] { page(2970, 2100); }, 2969, 2099, 1980, 1400, 494, 1799},
      {[] { units("INCH"), page(1170, 828); }, 1169, 827, 780, 552, 194, 709},
      {[] { setpag("da4p"); }, 2099, 2969, 1400, 1980, 349, 2669},
  };
  for (const Case& c : cases) {
    plk::test::FreshProcessRecord::drop();
    plk::test::CaptureStdout quiet;
    c.settings();
    plkini();
    G_PLAKOR* g = plk::qqgglb();
    EXPECT_EQ(g->nxres, c.nxres);
    EXPECT_EQ(g->nyres, c.nyres);
    EXPECT_EQ(g->nxldef, c.nxldef);
    EXPECT_EQ(g->nyldef, c.nyldef);
    EXPECT_EQ(g->nxadef, c.nxadef);
    EXPECT_EQ(g->nyadef, c.nyadef);
    EXPECT_EQ(g->npagnr, 1);
    EXPECT_EQ(g->nuclip, c.nxres);  // the reset's clip window is the page
    EXPECT_EQ(g->nvclip, c.nyres);
    plkfin();
  }
}

// ---- page settings -------------------------------------------------------------------------

struct SettingCase {
  const char* what;
  std::function<void()> call;
  // Gets the record after the call. Rows for refused calls return true here, since the empty field
  // list already proves that nothing was stored.
  std::function<bool(const G_PLAKOR*)> stored;
  // Compared as one string, so a side effect on a further field fails the row, and so does a
  // different order of names. A field set to the value it already had is not listed: page(2970,
  // 2100) names cpage alone because its size is the default one.
  const char* fields;  // every field the call changes
  const char* printed;
};

TEST_F(PlotCycle, PageSettingsStoreTheirValuesOrWarn) {
  // Some rows fix the arithmetic. page(11, 21) in inches first takes off one and then converts, so
  // 11 becomes 10 x 2.54; hwpage(10, 20) rounds to whole units, 25.4 to 25 and 50.8 to 51. In the
  // sclfac row the factor also undoes the FULL set just before, so isclmd ends where it began and
  // is not listed. NaN must be refused like 0, although an ordering comparison with it is false.
  const SettingCase cases[] = {
      {"setpag DA4P", [] { setpag("DA4P"); },
       [](auto g) { return g->xcmres == 2099 && g->ycmres == 2969 && std::string(g->cpage) == "DA4P" && g->ndev == 201; },
       "ndev xcmres ycmres cmeta cpage", ""},
      {"setpag usel", [] { setpag("usel"); }, [](auto g) { return g->xcmres == 11179 && g->ycmres == 8639; },
       "ndev xcmres ycmres cmeta cpage", ""},
      {"setpag DA5L", [] { setpag("DA5L"); }, [](auto) { return true; }, "",
       " <<<< Warning 2: Incorrect parameter in setpag!   (DA5L)\n"},
      {"page", [] { page(2970, 2100); },
       [](auto g) { return g->xcmres == 2969 && g->ycmres == 2099 && std::string(g->cpage) == "PAGE"; }, "cpage", ""},
      {"page in inches", [] { units("INCH"), page(11, 21); },
       [](auto g) { return g->xcmres == static_cast<real>(10 * 2.54f) && g->ycmres == static_cast<real>(20 * 2.54f); },
       "xfcuni xcmres ycmres cpage", ""},
      {"page 0", [] { page(0, 5); }, [](auto) { return true; }, "", " <<<< Warning 2: Incorrect parameter in page!\n"},
      {"units POIN", [] { units("poin"); }, [](auto g) { return g->xfcuni == static_cast<real>(0.3527778f); }, "xfcuni", ""},
      {"units TWIP", [] { units("TWIP"); }, [](auto g) { return g->xfcuni == static_cast<real>(0.1763889f); }, "xfcuni", ""},
      {"sclfac", [] { sclmod("FULL"), sclfac(2); }, [](auto g) { return g->xsclfc == 2 && g->isclmd == 0; }, "xsclfc", ""},
      {"sclfac 0", [] { sclfac(0); }, [](auto) { return true; }, "", " <<<< Warning 2: Incorrect parameter in sclfac!\n"},
      {"sclfac NaN", [] { sclfac(std::nan("")); }, [](auto) { return true; }, "",
       " <<<< Warning 2: Incorrect parameter in sclfac!\n"},
      {"sclmod NONE", [] { sclmod("NONE"); }, [](auto g) { return g->isclmd == 2; }, "isclmd", ""},
      {"pagmod MOVI", [] { pagmod("MOVI"); }, [](auto g) { return g->ipgmod == 1; }, "ipgmod", ""},
      {"pagmod NONE", [] { pagmod("NONE"); }, [](auto g) { return g->ipgmod == 2; }, "ipgmod", ""},
      {"scrmod NORE", [] { scrmod("REVE"), scrmod("NORE"); }, [](auto g) { return g->iscrmd == 0; }, "iscrmd", ""},
      {"scrmod NOER", [] { scrmod("NOERASE"); }, [](auto g) { return g->iscrmd == 1; }, "iscrmd", ""},
      {"hworig", [] { hworig(-5, 7); }, [](auto g) { return g->ihwori == 1 && g->nhwxor == -5 && g->nhwyor == 7; },
       "nhwxor nhwyor ihwori", ""},
      {"hwpage in inches", [] { units("INCH"), hwpage(10, 20); },
       [](auto g) { return g->ihwpag == 1 && g->nhwxpg == 25 && g->nhwypg == 51; }, "xfcuni ihwpag nhwxpg nhwypg", ""},
      {"hwpage 0", [] { hwpage(10, 0); }, [](auto) { return true; }, "", " <<<< Warning 2: Incorrect parameter in hwpage!\n"},
      {"hwscal", [] { hwscal(0.5); }, [](auto g) { return g->xhwscl == static_cast<real>(0.5); }, "xhwscl", ""},
      {"hwscal -1", [] { hwscal(-1); }, [](auto) { return true; }, "", " <<<< Warning 2: Incorrect parameter in hwscal!\n"},
  };
  for (const SettingCase& c : cases) {
    SCOPED_TRACE(c.what);
    plk::test::FreshProcessRecord::drop();
    plk::jqqlev(0, 0, "test");  // a new record: no device chosen yet
    // The copy is taken once the new record exists, so that the defaults filled in at its creation
    // do not count as changes made by the call.
    const auto before = plk::test::snapshot();
    plk::test::CaptureStdout out;
    c.call();
    EXPECT_EQ(out.text(), c.printed);
    EXPECT_TRUE(c.stored(plk::qqgglb()));
    EXPECT_EQ(plk::test::changed_fields(*before, *plk::qqgglb()), c.fields);
  }
}

TEST_F(PlotCycle, PageOriginIsAPlotSetting) {
  plk::test::CaptureStdout out;
  pagorg("BOTT");  // level 0: refused
  plkini();
  G_PLAKOR* g = plk::qqgglb();
  EXPECT_EQ(g->ipgorg, 0);
  // Keywords are accepted in lower case and written out in full. The unknown SIDE further down
  // draws a warning instead.
  pagorg("bottom");
  EXPECT_EQ(g->ipgorg, 1);
  pagorg("top");
  EXPECT_EQ(g->ipgorg, 0);
  pagorg("SIDE");
  plkfin();
  const std::string text = out.text();
  // The refusal at level 0 happens before anything else is printed, hence position 0. The other
  // warning is only searched for, as the text also holds the protocol box of plkfin.
  EXPECT_EQ(text.find(" <<<< Warning 3: Incorrect level in pagorg!   ( 0)\n"), 0u);
  EXPECT_NE(text.find(" <<<< Warning 2: Incorrect parameter in pagorg!   (SIDE)\n"), std::string::npos);
}

// ---- failed starts ---------------------------------------------------------------------------

TEST_F(PlotCycle, RefusedPlotFileLeavesLevelZeroAndNothingOpen) {
  struct Case {
    const char* mode;
    bool directory;  // what is at plakor.met
    const char* warning;
  };
  // BREA gives up when the name is taken and must leave the old file as it was. DELE wants to
  // remove what is there, and a directory under that name makes this fail.
  const Case cases[] = {
      {"BREA", false, " <<<< Warning 169: Plotfile does exist in plkini!\n"},
      {"DELE", true, " <<<< Warning 168: Plotfile cannot be deleted in plkini!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    plk::test::FreshProcessRecord::drop();
    // The first case leaves a plain file behind, on which the mkdir of the second would fail; the
    // recursive form also removes a directory from an earlier run.
    std::system("rm -rf plakor.met");
    if (c.directory)
      ASSERT_EQ(mkdir("plakor.met", 0755), 0);
    else
      write_file("plakor.met", "old");
    plk::test::CaptureStdout out;
    filmod(c.mode);
    plkini();
    G_PLAKOR* g = plk::qqgglb();
    // The whole output is compared, so a refused start prints its one warning and nothing more. No
    // plkfin follows, because the level is still 0.
    EXPECT_EQ(out.text(), c.warning);
    EXPECT_EQ(g->nlev, 0);
    EXPECT_EQ(g->cbuff, nullptr);
    EXPECT_EQ(g->nub, nullptr);
    EXPECT_EQ(g->nplerr, 1);
    if (!c.directory) {
      EXPECT_EQ(read_file("plakor.met"), "old");
    }
  }
}

TEST_F(PlotCycle, DevicesWithoutDisplayOrImageDoNotStart) {
  plk::test::CaptureStdout out;
#ifdef PLK_WINDOWS_HEADLESS
  metafl("XWIN");  // the X11 layer ends the program instead (tests/windows)
  plkini();
  EXPECT_EQ(plk::qqgglb()->nlev, 0);
  const char* display = " <<<< X-Window display cannot be opened!\n";
#else
  const char* display = "";
#endif
  metafl("TIFF");
  G_PLAKOR* g = plk::qqgglb();
  g->iwind = 2;  // an image of 2 x 10^9 pixels squared does not fit in memory
  // Each side alone fits in a 32-bit int, whose limit is 2147483647, but the product of 4 x 10^18
  // does not. The size must therefore be worked out in a wider type for the lack of memory to be
  // noticed.
  g->nwusrw = 2000000000;
  g->nhusrw = 2000000000;
  plkini();
  EXPECT_EQ(plk::qqgglb()->nlev, 0);
  EXPECT_EQ(plk::qqgglb()->nub, nullptr);
  EXPECT_EQ(plk::qqgglb()->cbuff, nullptr);
  EXPECT_EQ(out.text(), std::string(display) + " <<<< Warning 53: Not enough memory in plkini!\n");
  EXPECT_EQ(files().count("plakor.tif"), 0u);  // the image file made for the plot is gone again
}

TEST_F(PlotCycle, LevelsOfStartAndEnd) {
  plk::test::CaptureStdout out;
  plkfin();  // no plot open
  plkini();
  plkini();  // refused: the open plot goes on
  G_PLAKOR* g = plk::qqgglb();
  EXPECT_EQ(g->nlev, 1);
  line(0, 0, 100, 100);
  // With nunit at 0 plkfin prints no protocol box, which leaves just the two level warnings in the
  // output.
  g->nunit = 0;
  plkfin();
  EXPECT_EQ(g->nlev, 0);
  EXPECT_EQ(g->isymfl, 1);
  EXPECT_EQ(out.text(),
            " <<<< Warning 3: Incorrect level in plkfin!   ( 0)\n"
            " <<<< Warning 3: Incorrect level in plkini!   ( 1)\n");
  EXPECT_TRUE(plk::test::read_gkspak("plakor.met").ok());
  std::set<std::string> left = files();
  // The usage log is written once per process, so whether it appears here depends on the tests
  // that ran before. Erasing a name that is not in the set does nothing.
  left.erase("plakor.log");
  EXPECT_EQ(left, (std::set<std::string>{"plakor.met"}));
}

TEST_F(PlotCycle, UserFileNameIsTheBaseOfEveryPlot) {
  std::vector<std::string> names;
  {
    plk::test::CaptureStdout quiet;
    setfil("figure.met");
    for (int i = 0; i < 3; ++i) {
      plkini();
      names.push_back(plk::qqgglb()->cfil);
      plkfin();
    }
  }
  // The number goes before the extension and is counted from the name given to setfil, not from
  // the last name used; otherwise the third plot would be figure_1_1.met or the like.
  EXPECT_EQ(names, (std::vector<std::string>{"figure.met", "figure_1.met", "figure_2.met"}));
}

// ---- end of the plot: file errors, error file, protocol ----------------------------------------

TEST_F(PlotCycle, WriteErrorsOfThePlotFileAreReportedAtTheEnd) {
  struct Case {
    const char* device;
    int lines;  // enough lines to make the stream write while drawing, or only at its close
  };
  for (const Case c : {Case{"GKSP", 1}, Case{"GKSP", 2000}, Case{"POST", 1}, Case{"POST", 2000}}) {
    SCOPED_TRACE(std::string(c.device) + " " + std::to_string(c.lines));
    plk::test::FreshProcessRecord::drop();
    plk::test::CaptureStdout out;
    metafl(c.device);
    plkini();
    G_PLAKOR* g = plk::qqgglb();
    // Passing a null stream to fclose is undefined, so the test has to stop here if the plot file
    // is not open.
    ASSERT_NE(g->nub, nullptr);
    std::fclose(g->nub);  // the plot file lands on a full disk
    // On Linux this device accepts an open but fails each write that reaches it for lack of space.
    // A single line stays in the stream's buffer until the flush at the close, while 2000 lines
    // overflow the buffer during drawing.
    g->nub = std::fopen("/dev/full", "w");
    ASSERT_NE(g->nub, nullptr);
    for (int i = 0; i < c.lines; ++i) line(i % 2900, 0, 2900 - i % 2900, 2000);
    plkfin();
    const std::string text = out.text();
    // Position 0 puts the warning ahead of the protocol box, and the box already counts it. The
    // stream must thus be closed and checked before the box is printed, and many failed writes
    // still make one warning.
    EXPECT_EQ(text.find(" <<<< Warning 36: File error in plkfin!\n"), 0u) << text;
    EXPECT_NE(text.find("Warnings: 1 "), std::string::npos);
    EXPECT_EQ(g->nub, nullptr);
    EXPECT_EQ(g->nuberr, 0);
  }
}

TEST_F(PlotCycle, ProtocolBox) {
  plk::test::CaptureStdout out;
  metafl("POST");
  plkini();
  line(0, 0, 10, 10);
  line(10, 10, 20, 10);
  setclr(-1);  // one warning
  G_PLAKOR* g = plk::qqgglb();
  // Set by hand to bring up the NaN line, which the box has only when the count is not zero; the
  // boxes of the next test go without it. The literal date and time below need a clock that is
  // fixed for the tests.
  g->nnans = 3;
  plkfin();
  EXPECT_EQ(out.text(),
            " <<<< Warning 2: Incorrect parameter in setclr!   ( -1)\n"
            "\n"
            " <<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<\n"
            " <<                END OF PLAKOR / VERSION 11.5.2                <<\n"
            " <<  Date    : 05.03.2024  Time    : 07:08:09  Pageformat: DA4L  <<\n"
            " <<  Vectors : 2           Warnings: 1         Fileformat: POST  <<\n"
            " <<  NaN     : 3                                                 <<\n"
            " <<  Metafile: plakor.psc                                        <<\n"
            " <<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<\n"
            "\n");
}

TEST_F(PlotCycle, ProtocolFileLinesByMode) {
  struct Case {
    // The ones digit asks for the line of the plot file, the tens digit for that of the error
    // file, and 11 for both. With 0 the Metafile line still appears, but without a name.
    int m;
    std::vector<std::string> files;
  };
  const std::string meta = " <<  Metafile: plakor.met                                        <<";
  const std::string none = " <<  Metafile:                                                   <<";
  const std::string err = " <<  Err-file: " + std::string(48, 'e') + "  <<";
  const Case cases[] = {{0, {none}}, {1, {meta}}, {10, {err}}, {11, {meta, err}}};
  plk::test::CaptureStdout quiet;
  plkini();
  G_PLAKOR* g = plk::qqgglb();
  std::string long_name(200, 'e');
  std::snprintf(g->cerrfl, sizeof g->cerrfl, "%s", long_name.c_str());  // cut to 48 in the box
  for (const Case& c : cases) {
    plk::test::CaptureStdout out;
    plk::dprcol(g, c.m);
    const std::vector<std::string> l = lines(out.text());
    // The box has seven lines besides the file lines: a blank line, the border, three lines of
    // text, the closing border and a blank line. The file lines therefore start at index 5 and end
    // two before the last. The count is asserted because the iterators below would run out of
    // range on a shorter text.
    ASSERT_EQ(l.size(), 7 + c.files.size()) << c.m;
    EXPECT_EQ(std::vector<std::string>(l.begin() + 5, l.end() - 2), c.files) << c.m;
    // The width holds for the cut name too: 15 characters up to the name, 48 of the name and 4 to
    // close make 67.
    for (std::size_t i = 1; i + 1 < l.size(); ++i) EXPECT_EQ(l[i].size(), 67u) << c.m << ": " << l[i];
  }
  g->iproto = 0;  // protocol off
  {
    plk::test::CaptureStdout out;
    plk::dprcol(g, 1);
    EXPECT_EQ(out.text(), "");
  }
  plkfin();
}

TEST_F(PlotCycle, ErrorFileIsClosedAtTheEndAndNeverReused) {
  plk::test::CaptureStdout out;
  errdev("FILE");
  plkini();
  G_PLAKOR* g = plk::qqgglb();
  setclr(-2);  // a warning opens the error file
  ASSERT_NE(g->perrfl, nullptr);
  // Sends the protocol box to the error file as well, so the file must hold the warning first and
  // the box after it.
  errmod("PROT", "FILE");
  plkfin();
  EXPECT_EQ(g->perrfl, nullptr);
  EXPECT_EQ(g->punit, nullptr);
  EXPECT_EQ(g->ierrop, 0);
  EXPECT_EQ(g->nunit, 6);
  const std::string first = read_file("plakor.err");
  EXPECT_EQ(first.find(" <<<< Warning 2: Incorrect parameter in setclr!   ( -2)\n"), 0u);
  EXPECT_NE(first.find(" <<  Metafile: plakor.met"), std::string::npos);
  EXPECT_NE(first.find(" <<  Err-file: plakor.err"), std::string::npos);

  // The next plot starts without an error file: its protocol goes to standard output (the
  // closed stream of the first plot is never written to), and a warning opens a new file.
  plkini();
  EXPECT_EQ(g->punit, nullptr);
  plkfin();
  // The errdev setting outlasts a plot, the errmod one does not. The warning of this third plot
  // therefore opens plakor_1.err, while its box goes to standard output and names that file.
  plkini();
  setclr(-3);
  plkfin();
  EXPECT_EQ(g->perrfl, nullptr);
  const std::string text = out.text();
  EXPECT_NE(text.find(" <<  Metafile: plakor_1.met"), std::string::npos);
  EXPECT_NE(text.find(" <<  Err-file: plakor_1.err"), std::string::npos);
  EXPECT_EQ(read_file("plakor_1.err").find(" <<<< Warning 2: Incorrect parameter in setclr!   ( -3)\n"), 0u);
  // The first error file must not have grown while the two later plots ran.
  EXPECT_EQ(read_file("plakor.err"), first);
}

TEST_F(PlotCycle, ProtocolIntoAnErrorFileThatWasNotOpen) {
  plk::test::CaptureStdout out;
  errdev("FILE");
  plkini();
  errmod("PROT", "FILE");
  plkfin();
  EXPECT_EQ(out.text(), "");
  const std::string box = read_file("plakor.err");
  EXPECT_NE(box.find(" <<  Metafile: plakor.met "), std::string::npos);
  // The box lists an error file only if one was already open. Here plkfin opens it just to hold
  // the box, so the box does not name the file it stands in.
  EXPECT_EQ(box.find("Err-file"), std::string::npos);
  EXPECT_EQ(plk::qqgglb()->perrfl, nullptr);
}

// ---- usage log -----------------------------------------------------------------------------------

class UsageLog : public PlotCycle {
 protected:
  void SetUp() override {
    PlotCycle::SetUp();
    // The log is written once per process, and earlier tests may have used that up. Arming it
    // again lets the first plot of this test write its line.
    plk::rearm_usage_log();
    const char* old = std::getenv("LOGNAME");
    had_ = old != nullptr;
    // The text is copied before setenv, which may invalidate the pointer from getenv. The flag
    // had_ keeps a variable that was not set apart from an empty one, so that TearDown can remove
    // it again.
    if (old) old_ = old;
    setenv("LOGNAME", "tester", 1);
  }
  void TearDown() override {
    if (had_)
      setenv("LOGNAME", old_.c_str(), 1);
    else
      unsetenv("LOGNAME");
    plk::rearm_usage_log();
    PlotCycle::TearDown();
  }
  bool had_ = false;
  std::string old_;
};

TEST_F(UsageLog, OneLinePerProcess) {
  plk::test::CaptureStdout quiet;
  for (int i = 0; i < 3; ++i) {
    plkini();
    plkfin();
  }
  // Neither the second and third plot nor this direct call may add to the line that the first plot
  // wrote.
  plklog("c");
  EXPECT_EQ(read_file("plakor.log"), "tester       05.03.2024  07:08:09 11.5  c\n");
}

TEST_F(UsageLog, NoneSwitchesTheLogOff) {
  plk::test::CaptureStdout quiet;
  plklog("none");
  plkini();
  plkfin();
  EXPECT_FALSE(exists("plakor.log"));
}

TEST_F(UsageLog, ClassRecordsWriteNone) {
  plk::test::CaptureStdout quiet;
  // The test owns this record: it has to fill in the defaults before plkini(g) and release the
  // record after plkfin(g).
  G_PLAKOR* g = plk::new_record();
  plk::first_defaults(g, plk::FRONT_CPP);
  plk::plkini(g);
  EXPECT_EQ(g->nlev, 1);
  plk::plkfin(g);
  plk::release_record(g);
  EXPECT_TRUE(exists("plakor.met"));
  EXPECT_FALSE(exists("plakor.log"));
}

TEST_F(UsageLog, AFailedOpenTriesAgainLater) {
  plk::test::CaptureStdout quiet;
  setenv("PLAKOR", (dir_ + "/missing").c_str(), 1);
  plkini();
  plkfin();
  setenv("PLAKOR", dir_.c_str(), 1);
  plkini();
  plkfin();
  // The first plot finds no folder for its log and must not use up the one line of the process.
  // The second plot writes it, and nothing is added later for the first.
  EXPECT_EQ(lines(read_file("plakor.log")).size(), 1u);
}

// ---- a plot repeated ----------------------------------------------------------------------------

// The same plot drawn twice, one after the other, gives the same page: nothing a plot leaves in
// the record (such as the direction of the last tick, which every second tick reverses) reaches
// the next one. Each case has an odd number of ticks, so that the second plot would start them
// the other way round.
struct RepeatedPlot {
  const char* name;
  // The lambdas of the table capture nothing and so convert to this plain pointer. Each one opens
  // an axis system and closes it again with endgrf, which brings the plot back to the level where
  // plkfin is called.
  void (*draw)();
};

const RepeatedPlot kRepeatedPlots[] = {
    {"graf3d", [] {
       ::axspos(400, 1700);
       ::axis3d(2, 2, 2);
       ::graf3d(0, 10, 0, 2, 0, 10, 0, 2, 0, 4, 0, 1);
       ::endgrf();
     }},
    {"graf", [] {
       ::axspos(400, 1700);
       ::axslen(1800, 1200);
       ::graf(0, 10, 0, 2, 0, 10, 0, 2);
       ::xaxis(0, 4, 0, 1, 1200, "X", 0, 400, 1900);
       ::endgrf();
     }},
    {"grafp", [] {
       ::axspos(600, 1800);
       ::axslen(1400, 1400);
       ::grafp(10, 0, 2, 0, 45);
       ::endgrf();
     }},
};

TEST_F(PlotCycle, ARepeatedPlotGivesTheSamePage) {
  for (const char* device : {"SVG", "POST"}) {
    for (const RepeatedPlot& c : kRepeatedPlots) {
      SCOPED_TRACE(std::string(device) + " " + c.name);
      std::string page[2];
      // The record is deliberately kept between the two rounds, as leftovers in it are what the
      // test looks for. With filmod DELE both rounds write the same name; a numbered second file
      // would leave the first to be read twice, and the comparison would always succeed.
      for (int k = 0; k < 2; ++k) {
        {
          plk::test::CaptureStdout quiet;
          ::metafl(device);
          ::setfil("repeated.out");
          ::filmod("DELE");
          ::plkini();
          ::ticks(1, "XYZ");
          c.draw();
          ::plkfin();
        }
        page[k] = read_file("repeated.out");
        // Two missing or empty files would also be equal, so a minimum size is required first.
        ASSERT_GT(page[k].size(), 100u);
        const Run check = std::string(device) == "SVG" ? svg_dtd_check("repeated.out")
                                                       : ghostscript("nullpage", "repeated.out");
        EXPECT_EQ(check.status, 0) << check.output;
      }
      // Comparing inside EXPECT_TRUE keeps a failure to the short message, where EXPECT_EQ would
      // print both files.
      EXPECT_TRUE(page[0] == page[1]) << "the second plot differs from the first";
    }
  }
}

// ---- numbers in files and the locale ---------------------------------------------------------------

TEST_F(PlotCycle, FilesDoNotDependOnTheNumericLocale) {
  // Copied at once, because later calls of setlocale may overwrite the string behind the returned
  // pointer.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the locale de_DE.UTF-8 (Debian package locales-all)";
  // Without a decimal comma in force the rest of the test would pass and prove nothing.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  {
    plk::test::CaptureStdout out;
    plkini();
    line(100, 100, 2000, 1500);
    plkfin();
    metafl("POST");
    plkini();
    line(100, 100, 2000, 1500);
    plkfin();
    const std::string box = out.text();
    EXPECT_NE(box.find("VERSION 11.5.2"), std::string::npos);
  }
  // Restored before the files are read back, so that the parsing of their numbers does not depend
  // on the foreign locale.
  std::setlocale(LC_ALL, saved.c_str());
  const std::string met = read_file("plakor.met");
  // Two fields of ten characters and the line end make 21. They hold the page in centimetres, 29.7
  // x 21.0, with decimal points.
  EXPECT_EQ(met.substr(0, 21), "      29.7      21.0\n");
  const plk::test::GkspakTrace t = plk::test::parse_gkspak(met);
  EXPECT_TRUE(t.ok()) << t.error;
  const std::string ps = read_file("plakor.psc");
  EXPECT_NE(ps.find("%%Creator: PLAKOR  11.5 L\n"), std::string::npos);
  EXPECT_NE(ps.find("translate   1.000000  1.000000 scale\n"), std::string::npos);
  // PostScript does not read 1,000000 as a number, so a comma that the text checks missed would
  // stop the interpreter with an error.
  const Run gs = ghostscript("nullpage", "plakor.psc");
  EXPECT_EQ(gs.status, 0) << gs.output;
}

// ---- eight threads ----------------------------------------------------------------------------------

class ThreadPlot : public PlotCycle {};

TEST_F(ThreadPlot, EightThreadsWithDefaultNamesGetDistinctFiles) {
  plk::test::CaptureStdout quiet;
  // The expected listing includes plakor.log, which would be missing if an earlier test in this
  // process had already written the line.
  plk::rearm_usage_log();
  thrini(8);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([t] {
      plkini();
      for (int i = 0; i < 50; ++i) line(10 * t, 10 * i, 2000, 1000 + 10 * t);
      // The colour marks the thread: t + 1 gives the values 1 to 8, and they identify the plots
      // once the files are read back.
      setclr(t + 1);
      pagera();
      plkfin();
    });
  // All threads must have ended their plots before thrfin is called and the files are examined.
  for (std::thread& th : threads) th.join();
  thrfin();
  // Which thread gets which name depends on timing, so only the set of names is fixed: one without
  // a number and seven numbered from 1 to 7.
  std::set<std::string> want{"plakor.met", "plakor.log"};
  for (int i = 1; i < 8; ++i) want.insert("plakor_" + std::to_string(i) + ".met");
  EXPECT_EQ(files(), want);
  std::set<int> colours;
  for (const std::string& f : want) {
    if (f == "plakor.log") continue;
    const plk::test::GkspakTrace tr = plk::test::read_gkspak(f);
    ASSERT_TRUE(tr.ok()) << f << ": " << tr.error;
    // Each of the 50 lines gives a move and a draw, then come one event for the colour, five from
    // pagera and one at the end, 107 in all. Index 100 is thus the colour event.
    ASSERT_EQ(tr.events.size(), 50u * 2 + 1 + 5 + 1) << f;
    colours.insert(tr.events[100].colour);
  }
  EXPECT_EQ(colours.size(), 8u);  // every file holds the plot of one thread
  // Eight starts at once must still leave a single line, so the once-per-process rule has to hold
  // across threads.
  EXPECT_EQ(lines(read_file("plakor.log")).size(), 1u);
}

}  // namespace
