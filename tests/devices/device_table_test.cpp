// Device selection: every keyword of the table, the window keywords and the file extensions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "devices/plot_files.hpp"
#include "support/capture.hpp"
#include "support/record.hpp"

namespace {

struct DeviceCase {
  const char* keyword;
  int ndev;
  const char* cmeta;
};

TEST(Metafl, EveryKeyword) {
  const DeviceCase cases[] = {
      {"GKSP", 201, "GKSP"}, {"CGM", 211, "CGM "},  {"HPGL", 401, "HPGL"}, {"HPA4", 402, "HPA4"},
      {"HPA3", 403, "HPA3"}, {"HPA2", 404, "HPA2"}, {"HPA1", 405, "HPA1"}, {"CONS", 201, "CONS"},
      {"POST", 501, "POST"}, {"PSCL", 502, "PSCL"}, {"XWIN", 72, "XWIN"},  {"XWI1", 72, "XWI1"},
      {"XWI2", 73, "XWI2"},  {"XWI3", 74, "XWI3"},  {"XWI4", 75, "XWI4"},  {"XWI5", 76, "XWI5"},
      {"XWI6", 77, "XWI6"},  {"XWI7", 78, "XWI7"},  {"XWI8", 79, "XWI8"},  {"XWND", 80, "XWND"},
      {"TIFF", 601, "TIFF"}, {"IMAG", 602, "IMAG"}, {"VIRT", 603, "VIRT"}, {"PNG", 604, "PNG "},
      {"JAVA", 701, "JAVA"}, {"WMF", 221, "WMF "},  {"EMF", 231, "EMF "},  {"PPM", 605, "PPM "},
      {"PDF", 511, "PDF "},  {"EPS", 503, "EPS "},  {"BMP", 606, "BMP "},  {"PS", 504, "PS  "},
      {"SVG", 801, "SVG "},  {"IPE", 802, "IPE "},  {"GIF", 607, "GIF "},  {"GL", 81, "GL  "},
      // lower case, longer keywords, the metafile window keywords
      {"post", 501, "POST"}, {"PostScript", 501, "POST"}, {"svg file", 801, "SVG "},
      {"MET1", 80, "MET1"},  {"MET5", 80, "MET5"},        {"met9", 80, "MET9"},
  };
  for (const DeviceCase& c : cases) {
    plk::test::FreshProcessRecord fresh;
    plk::test::CaptureStdout out;
    metafl(c.keyword);
    G_PLAKOR* g = plk::qqgglb();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->ndev, c.ndev) << c.keyword;
    EXPECT_STREQ(g->cmeta, c.cmeta) << c.keyword;
    EXPECT_EQ(g->imetfl, 1) << c.keyword;
    EXPECT_EQ(out.text(), "") << c.keyword;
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

struct ExtCase {
  int ndev;
  const char* ext;
};

TEST(Qqgfxt, Extensions) {
  const ExtCase cases[] = {
      {201, "met"}, {211, "cgm"}, {401, "hpg"}, {403, "hpg"}, {405, "hpg"}, {501, "psc"}, {502, "psc"},
      {503, "eps"}, {504, "ps"},  {511, "pdf"}, {601, "tif"}, {602, "img"}, {603, "   "}, {604, "png"},
      {605, "ppm"}, {606, "bmp"}, {607, "gif"}, {221, "wmf"}, {231, "emf"}, {701, "java"}, {801, "svg"},
      {802, "ipe"}, {80, "   "},  {72, "   "},  {0, "   "},   {406, "   "},
  };
  for (const ExtCase& c : cases) {
    char ext[8];
    std::memset(ext, '#', sizeof ext);
    EXPECT_EQ(plk::qqgfxt(c.ndev, ext, 7), static_cast<int>(std::strlen(c.ext))) << c.ndev;
    EXPECT_STREQ(ext, c.ext) << c.ndev;
  }
  char small[3];
  EXPECT_EQ(plk::qqgfxt(701, small, 2), 2);  // at most len characters and the terminator
  EXPECT_STREQ(small, "ja");
}

}  // namespace
