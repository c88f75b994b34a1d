// Values a hostile caller gives the writers: scale factors and miter limits that would overflow
// the numbers in the files, hardware scalings that fill their fields, and information texts
// that would break the PostScript header. Every file is read by an independent reader.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/plot_fixture.hpp"

namespace {

using plk::real;
const real kInf = std::numeric_limits<real>::infinity();
const real kNaN = std::numeric_limits<real>::quiet_NaN();
const real kHuge = std::numeric_limits<real>::max();

int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// The first word of the text that is how a formatter writes a non-finite number ("inf", "NaN",
// "Infinity" in any case), or "".
std::string non_finite_word(const std::string& text) {
  std::string word;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    if (std::isalpha(static_cast<unsigned char>(c))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      continue;
    }
    if (word == "inf" || word == "nan" || word == "infinity") return word;
    word.clear();
  }
  return "";
}

class HostileOutput : public plk::test::PlotTest {
 protected:
  // One plot on the device with lines, a thick line, a miter limit and a solid fill; returns
  // the name of its file.
  template <class Before>
  std::string plot(const char* device, Before before) {
    plk::test::CaptureStdout quiet;
    filmod("DELETE");
    metafl(device);
    before();
    plkini();
    const std::string name = plk::qqgglb()->cfil;
    line(100, 100, 2800, 2000);
    linwid(40);
    lnmlt(3);
    line(100, 2000, 2800, 100);
    shdpat(16);
    const int x[] = {500, 900, 700}, y[] = {500, 500, 900};
    areaf(x, y, 3);
    plkfin();
    return name;
  }
  static std::string ps_errors(const std::string& file) {
    const Run gs = ghostscript("nullpage", file);
    return gs.status == 0 && gs.output.empty() ? "" : "gs: " + gs.output;
  }
};

TEST_F(HostileOutput, ScaleFactorsThatOverflowThePageAreRefused) {
  G_PLAKOR* g = plk::jqqlev(0, 0, "test");
  for (const real bad : {kHuge, -kHuge, kInf, kNaN, static_cast<real>(1e30), static_cast<real>(10000.5), real{0},
                         real{-1}}) {
    plk::test::CaptureStdout out;
    sclfac(bad);
    hwscal(bad);
    EXPECT_EQ(out.text(), " <<<< Warning 2: Incorrect parameter in sclfac!\n"
                          " <<<< Warning 2: Incorrect parameter in hwscal!\n")
        << bad;
    EXPECT_EQ(g->xsclfc, 1) << bad;
    EXPECT_EQ(g->xhwscl, 1) << bad;
  }
  plk::test::CaptureStdout out;
  sclfac(10000);
  hwscal(10000);
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(g->xsclfc, 10000);
  EXPECT_EQ(g->xhwscl, 10000);
}

// The largest factors accepted, on every file device: no overflowed or unset number reaches a
// file (the sanitizers watch the conversions), and the readers accept what they can read.
TEST_F(HostileOutput, LargestScaleFactorsGiveSoundFilesOnEveryDevice) {
  struct Case {
    const char* device;
    const char* reader;  // "gs", "qpdf", "svg", "xml", "wmf" or "" (none at hand)
    bool text;           // a text format: no NUL byte, no "inf" or "nan"
  };
  const Case cases[] = {{"POST", "gs", true}, {"EPS", "gs", true},  {"PS", "gs", true},   {"PDF", "qpdf", false},
                        {"SVG", "svg", true}, {"IPE", "xml", true}, {"WMF", "wmf", false}, {"EMF", "", false},
                        {"CGM", "", false},   {"GKSP", "", true},   {"HPGL", "", true},   {"JAVA", "", true}};
  for (const char* mode : {"DOWN", "NONE"})
    for (const Case& c : cases) {
      const std::string name = plot(c.device, [mode] {
        sclfac(10000);
        sclmod(mode);
        hwscal(10000);
      });
      const std::string what = std::string(c.device) + " " + mode;
      const std::string file = read_file(name);
      ASSERT_FALSE(file.empty()) << what;
      if (c.text) {
        EXPECT_EQ(file.find('\0'), std::string::npos) << what;
        EXPECT_EQ(non_finite_word(file), "") << what;
      }
      const std::string reader = c.reader;
      if (reader == "gs") {
        EXPECT_EQ(ps_errors(name), "") << what;
      }
      if (reader == "qpdf") {
        const Run r = run("qpdf --check " + name);
        EXPECT_EQ(r.status, 0) << what << ": " << r.output;
      }
      if (reader == "svg") {
        const Run r = svg_dtd_check(name);
        EXPECT_EQ(r.status, 0) << what << ": " << r.output;
      }
      if (reader == "xml") {
        const Run r = run("xmllint --noout " + name);
        EXPECT_EQ(r.status, 0) << what << ": " << r.output;
      }
      if (reader == "wmf") {
        const Run r = run("wmf2svg -o wmf.svg " + name);
        EXPECT_EQ(r.status, 0) << what << ": " << r.output;
      }
    }
}

// The two scaling fields of the placement line keep a blank between them when a value fills its
// field of ten characters.
TEST_F(HostileOutput, HardwareScalingFieldsStaySeparate) {
  struct Case {
    real scale;
    const char* fields;
  };
  for (const Case c : {Case{1, "   1.000000  1.000000 scale"}, Case{100, " 100.000000 100.000000 scale"},
                       Case{10000, " 10000.000000 10000.000000 scale"}}) {
    const std::string name = plot("POST", [&c] { hwscal(c.scale); });
    const std::string text = read_file(name);
    EXPECT_NE(text.find("translate" + std::string(c.fields) + "\n"), std::string::npos) << c.scale;
    EXPECT_EQ(ps_errors(name), "") << c.scale;
  }
}

TEST_F(HostileOutput, MiterLimitsAreBoundedAndNeverBelowOne) {
  // Refused: warning 2, nothing written, the limit kept.
  for (const real bad : {kInf, -kInf, kNaN, kHuge, static_cast<real>(1e30), static_cast<real>(10000.5), real{0.5}}) {
    std::string message, file;
    real before = 0, after = 0;
    {
      plk::test::CaptureStdout quiet;
      metafl("POST");
      plkini();
      file = plk::qqgglb()->cfil;
      G_PLAKOR* g = plk::qqgglb();
      before = g->xlinml;
      plk::test::CaptureStdout out;
      lnmlt(bad);
      message = out.text();
      after = g->xlinml;
      plkfin();
    }
    EXPECT_EQ(after, before) << bad;
    EXPECT_EQ(count_of(read_file(file), "setmiterlimit"), 0) << bad;
    EXPECT_NE(message.find("Warning 2: Incorrect parameter in lnmlt!"), std::string::npos) << bad << message;
  }
  // Accepted limits on the default width (5 device units): the number before "cm" is at least 8,
  // so that the limit in points is at least 1, and Ghostscript takes every one of them.
  struct Case {
    real limit;
    const char* ps;   // PostScript word
    const char* pdf;  // PDF operator
  };
  const Case cases[] = {{1, " 8 cm setmiterlimit", "1.000 M"},
                        {static_cast<real>(1.2), " 8 cm setmiterlimit", "1.000 M"},
                        {static_cast<real>(1.49), " 8 cm setmiterlimit", "1.056 M"},
                        {2, " 10 cm setmiterlimit", "1.417 M"},
                        {10000, " 50000 cm setmiterlimit", "\n7086.61"}};  // 7086.614 (single precision: .615)
  for (const Case& c : cases) {
    for (const char* device : {"POST", "PDF"}) {
      std::string name;
      {
        plk::test::CaptureStdout quiet;
        metafl(device);
        pdfmod("OFF", "COMPRESSION");
        plkini();
        name = plk::qqgglb()->cfil;
        lnmlt(c.limit);
        line(100, 100, 2800, 2000);
        plkfin();
      }
      const std::string text = read_file(name);
      if (device[1] == 'O') {
        EXPECT_NE(text.find(c.ps), std::string::npos) << c.limit << ": " << text.substr(text.size() - 200);
        EXPECT_EQ(ps_errors(name), "") << c.limit;
      } else {
        EXPECT_NE(text.find(c.pdf), std::string::npos) << c.limit;
        const Run r = run("qpdf --check " + name);
        EXPECT_EQ(r.status, 0) << c.limit << ": " << r.output;
      }
    }
  }
}

// The information text of the header is one comment line whatever it holds; PostScript inside
// it stays a comment.
TEST_F(HostileOutput, InformationTextIsOneCommentLine) {
  struct Case {
    std::string text, line;
  };
  const Case cases[] = {
      {"%%Title: as given", "%%Title: as given"},
      {"no comment sign", "%no comment sign"},
      {"two\nlines /showpage {} def", "%two lines /showpage {} def"},
      {"\x01tab\tand\r\x7f", "% tab and  "},
      {"", "%"},
      {std::string(400, 'x'), "%" + std::string(249, 'x')},
  };
  for (const Case& c : cases) {
    const std::string name = plot("POST", [&c] { psmeta(c.text.c_str(), "INFO"); });
    const std::vector<std::string> l = lines(read_file(name));
    ASSERT_GT(l.size(), 6u);
    EXPECT_EQ(l[3].rfind("%%CreationDate:", 0), 0u);
    EXPECT_EQ(l[4], c.line);
    EXPECT_EQ(l[5], "%%Pages: (atend)");
    EXPECT_EQ(ps_errors(name), "") << c.line;
    // The page is still shown: the text's showpage did not become code.
    const Run pages = ghostscript("bbox", name);
    EXPECT_EQ(count_of(pages.output, "%%BoundingBox"), 1) << pages.output;
  }
}

}  // namespace
