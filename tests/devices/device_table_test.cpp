// Device selection: every keyword of the table, the window keywords and the file extensions.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "dispatch/device_ops.hpp"
#include "plot/plot_files.hpp"
#include "support/capture.hpp"
#include "support/plot_fixture.hpp"
#include "support/record.hpp"

namespace {

// The keyword table as the device selection states it: 36 keywords with their device numbers in
// three columns, searched column by column (first column top to bottom, then the second, then the
// third).
constexpr const char* kKeywordColumns[12][3] = {
    {"GKSP 201", "XWI2 73", "JAVA 701"}, {"CGM  211", "XWI3 74", "WMF  221"}, {"HPGL 401", "XWI4 75", "EMF  231"},
    {"HPA4 402", "XWI5 76", "PPM  605"}, {"HPA3 403", "XWI6 77", "PDF  511"}, {"HPA2 404", "XWI7 78", "EPS  503"},
    {"HPA1 405", "XWI8 79", "BMP  606"}, {"CONS 101", "XWND 80", "PS   504"}, {"POST 501", "TIFF 601", "SVG  801"},
    {"PSCL 502", "IMAG 602", "IPE  802"}, {"XWIN 72", "VIRT 603", "GIF  607"}, {"XWI1 72", "PNG  604", "GL   81"},
};

struct DeviceCase {
  std::string keyword;
  int ndev;
  std::string cmeta;
};

TEST(Metafl, EveryKeyword) {
  std::vector<DeviceCase> cases;
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 12; ++row) {
      const std::string entry = kKeywordColumns[row][col];
      const std::string key = entry.substr(0, 4);
      int number = std::stoi(entry.substr(5));
      // CONS is resolved at once: a window with a display, else the GKSPAK file (no display here).
      if (number == 101) number = 201;
      cases.push_back({key, number, key});
    }
  // Lower case, longer keywords, the metafile window keywords.
  cases.push_back({"post", 501, "POST"});
  cases.push_back({"PostScript", 501, "POST"});
  cases.push_back({"svg file", 801, "SVG "});
  cases.push_back({"MET1", 80, "MET1"});
  cases.push_back({"MET5", 80, "MET5"});
  cases.push_back({"met9", 80, "MET9"});
  for (const DeviceCase& c : cases) {
    std::string keyword = c.keyword;
    while (!keyword.empty() && keyword.back() == ' ') keyword.pop_back();
    plk::test::FreshProcessRecord fresh;
    plk::test::CaptureStdout out;
    metafl(keyword.c_str());
    G_PLAKOR* g = plk::qqgglb();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->ndev, c.ndev) << keyword;
    EXPECT_EQ(std::string(g->cmeta), c.cmeta) << keyword;
    EXPECT_EQ(g->imetfl, 1) << keyword;
    EXPECT_EQ(out.text(), "") << keyword;
  }
}

TEST(Metafl, WrongKeywordKeepsTheDevice) {
  const char* const wrong[] = {"MET0", "MET:", "XYZ", "", "P S", "XWI9", "GL2"};
  for (const char* k : wrong) {
    plk::test::FreshProcessRecord fresh;
    metafl("PDF");
    G_PLAKOR* g = plk::qqgglb();
    std::FILE* stream = std::tmpfile();
    g->punit = stream;  // metafl moves messages back to standard output first
    g->nunit = 0;
    plk::test::CaptureStdout out;
    metafl(k);
    EXPECT_EQ(out.text(), std::string(" <<<< Warning 2: Incorrect parameter in metafl!   (") + k + ")\n");
    EXPECT_EQ(g->ndev, 511) << k;
    EXPECT_STREQ(g->cmeta, "PDF ") << k;
    EXPECT_EQ(g->nunit, 6);
    EXPECT_EQ(g->punit, nullptr);
    std::fclose(stream);
  }
}

TEST(Metafl, OnlyAtLevelZero) {
  plk::test::FreshProcessRecord fresh;
  metafl("POST");
  G_PLAKOR* g = plk::qqgglb();
  g->nlev = 1;
  plk::test::CaptureStdout out;
  metafl("SVG");
  EXPECT_EQ(out.text(), " <<<< Warning 3: Incorrect level in metafl!   ( 1)\n");
  EXPECT_EQ(g->ndev, 501);
  g->nlev = 0;
}

class PlotFileNames : public plk::test::PlotTest {};

// The default plot-file name of every file device, and what an independent reader (libmagic's
// file) takes the file for: the extension names the format the writer wrote.
TEST_F(PlotFileNames, EveryFileDeviceNamesItsFormat) {
  struct Case {
    const char* keyword;
    const char* file;
    const char* format;  // in the answer of file(1)
  };
  const Case cases[] = {
      {"GKSP", "plakor.met", "ASCII text"},         {"CGM", "plakor.cgm", "Computer Graphics Metafile"},
      {"HPGL", "plakor.hpg", "ASCII text"},         {"HPA3", "plakor.hpg", "ASCII text"},
      {"POST", "plakor.psc", "PostScript"},         {"PSCL", "plakor.psc", "PostScript"},
      {"EPS", "plakor.eps", "type EPS"},            {"PS", "plakor.ps", "PostScript"},
      {"PDF", "plakor.pdf", "PDF document"},        {"SVG", "plakor.svg", "SVG"},
      {"IPE", "plakor.ipe", "XML"},                 {"WMF", "plakor.wmf", "Windows metafile"},
      {"EMF", "plakor.emf", "Enhanced Metafile"},   {"JAVA", "plakor.java", "Java source"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    {
      plk::test::CaptureStdout quiet;
      filmod("DELETE");
      metafl(c.keyword);
      plkini();
      line(100, 100, 2000, 1500);
      plkfin();
    }
    ASSERT_TRUE(exists(c.file));
    const Run kind = run(std::string("file -b '") + c.file + "'");
    EXPECT_EQ(kind.status, 0);
    EXPECT_NE(kind.output.find(c.format), std::string::npos) << kind.output;
    std::remove(c.file);
  }
}

// Devices without a file of their own have no extension: three blanks.
TEST(Qqgfxt, DevicesWithoutAFile) {
  for (const int ndev : {80, 72, 81, 603, 0, 406}) {
    char ext[8];
    std::memset(ext, '#', sizeof ext);
    EXPECT_EQ(plk::qqgfxt(ndev, ext, 7), 3) << ndev;
    EXPECT_STREQ(ext, "   ") << ndev;
  }
  char ext[8];
  EXPECT_EQ(plk::qqgfxt(701, ext, 7), 4);  // the one extension of four characters
  char small[3];
  EXPECT_EQ(plk::qqgfxt(701, small, 2), 2);  // at most len characters and the terminator
  EXPECT_STREQ(small, "ja");
}

// Every int has one row, the one whose range holds it: the index of the numbers 0-1023 and the
// rows below and above it.
TEST(DeviceTable, EveryNumberFindsTheRowThatHoldsIt) {
  std::vector<int> numbers = {INT_MIN, INT_MIN + 1, -1000, 1023, 1024, 1025, 100000, INT_MAX - 1, INT_MAX};
  for (int n = -5; n <= 1100; ++n) numbers.push_back(n);
  for (const int n : numbers) {
    const plk::DeviceRow& row = plk::device_row(n);
    EXPECT_LE(row.first, n);
    EXPECT_GE(row.last, n);
  }
}

// What a row says it can do, its family can: the operations that its abilities need exist.
TEST(DeviceTable, AbilitiesHaveTheirOperations) {
  using plk::Ability;
  using plk::DeviceFamily;
  for (const plk::DeviceRow& row : plk::device_rows::kRows) {
    SCOPED_TRACE(row.first);
    const plk::DeviceOps& ops = plk::device_ops(row.first);
    EXPECT_EQ(row.can(Ability::kInWindow), row.family == DeviceFamily::kWindowLayer);
    EXPECT_EQ(row.can(Ability::kMemoryImage), row.family == DeviceFamily::kMemoryImage);
    if (row.can(Ability::kPages)) {
      EXPECT_NE(ops.new_page, nullptr);
    }
    if (row.ps_fonts > 0) {
      EXPECT_NE(ops.font_char, nullptr);
    }
    if (row.pixels()) {
      EXPECT_NE(ops.fill, nullptr);
    }
    if (row.keyword[0] && row.can(Ability::kPlotFile)) {
      EXPECT_NE(ops.start, nullptr);
      EXPECT_NE(ops.finish, nullptr);
      EXPECT_NE(ops.box, nullptr);
    }
    if (row.family == DeviceFamily::kMemoryImage && row.image_file == 0) {
      EXPECT_TRUE(row.can(Ability::kWriterOwnsFile) || !row.keyword[0]);
    }
  }
}

// The window keywords XWI1 ... XWI8 are the slots 1-8; XWIN, XWND, the metafile windows and
// the OpenGL window use slot 1.
TEST(DeviceTable, WindowSlots) {
  const struct {
    const char* keyword;
    int slot;
  } cases[] = {{"XWIN", 1}, {"XWI1", 1}, {"XWI2", 2}, {"XWI5", 5}, {"XWI8", 8}, {"XWND", 1}, {"MET3", 1}};
  for (const auto& c : cases) {
    plk::test::FreshProcessRecord fresh;
    metafl(c.keyword);
    EXPECT_EQ(plk::device_row(plk::qqgglb()->ndev).slot, c.slot) << c.keyword;
  }
}

}  // namespace
