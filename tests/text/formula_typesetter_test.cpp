// The formula typesetter: levels and offsets, a page of formulas through Ghostscript, the
// measured extents against Ghostscript's bounding box, the errors and their messages (a formula
// with an error draws nothing), and the limits of the operator and fraction records.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "text/device_text_fixture.hpp"
#include "text/formula_typesetter.hpp"
#include "text/text_plot.hpp"

namespace {

class Formulas : public plk::test::DeviceTextTest {
 protected:
  // A plot in formula mode (the setter comes with the settings) in the complex font.
  void start(const char* device, const std::string& file) {
    DeviceTextTest::start(device, file);
    complx();
    g()->itexop = 1;
  }
};

TEST_F(Formulas, LevelsAndOffsets) {
  start("EPS", "levels.eps");
  G_PLAKOR* r = g();
  height(40);
  r->nhgtbs = 40;
  r->ihgtal = 1;
  r->ihgtmd = 0;
  r->xtexwk = 0;
  plk::qqheight(r, 1);
  EXPECT_EQ(r->ihgtal, 2);
  EXPECT_EQ(r->nhchar, 24);  // trunc(40 x 0.6 x 1 + 0.5)
  plk::qqshift(r, 1);
  EXPECT_NEAR(r->xtexwk, 1.1 * 24, 1e-4);
  r->ihgtmd = 1;  // inside an index or a denominator exponents rise less
  r->xtexwk = 0;
  plk::qqshift(r, 1);
  EXPECT_NEAR(r->xtexwk, 0.9 * 24, 1e-4);
  plk::qqheight(r, 1);  // level 3
  EXPECT_EQ(r->nhchar, 20);
  plk::qqshgt2(r, 1);
  EXPECT_EQ(r->nhchar, 40);
  plk::qqheight(r, 3);  // a numerator at text level keeps the height
  EXPECT_EQ(r->ihgtal, 2);
  EXPECT_EQ(r->nhchar, 24);
  finish();
}

// Scripts of one base start at the same pen; the pen continues after the wider one.
TEST_F(Formulas, ScriptsShareTheirStart) {
  start("EPS", "scripts.eps");
  height(40);
  const int base = nlmess("$H^{HH}$");
  EXPECT_GT(base, nlmess("$H$"));
  EXPECT_EQ(nlmess("$H^{HH}_{HH}$"), base);
  EXPECT_EQ(nlmess("$H_{H}^{HH}$"), base);
  EXPECT_EQ(nlmess("H^2"), nlmess("H^2"));
  EXPECT_GT(nlmess("H^2"), nlmess("$H^2$"));  // outside math mode the "^" is a character
  // Limits above and below an operator leave the pen at its end; beside it they widen it.
  const int op = nlmess("$\\int$");
  EXPECT_EQ(nlmess("$\\int\\limits_{H}^{H}$"), op);
  EXPECT_GT(nlmess("$\\int\\nolimits_{H}^{H}$"), op);
  // The choice stays for the rest of the formula.
  EXPECT_EQ(nlmess("$\\int\\nolimits_{H}^{H}\\int_{H}^{H}$"),
            nlmess("$\\int\\nolimits_{H}^{H}\\int\\nolimits_{H}^{H}$"));
  EXPECT_GT(nlmess("$\\int\\nolimits_{H}^{H}\\int_{H}^{H}$"), nlmess("$\\int\\nolimits_{H}^{H}\\int\\limits_{H}^{H}$"));
  finish();
}

// Each error gives its message under messag, and the formula draws nothing.
TEST_F(Formulas, ErrorsGiveTheirMessagesAndDrawNothing) {
  std::string many_fractions = "$";
  for (int i = 0; i < 21; ++i) many_fractions += "\\frac{a}{b}";
  std::string many_brackets = "$";
  for (int i = 0; i < 21; ++i) many_brackets += "\\left(";  // open brackets at the end are no error
  std::string nested_roots = "$", nested_groups = "$";
  for (int i = 0; i < 9; ++i) nested_roots += "\\sqrt{";
  for (int i = 0; i < 9; ++i) nested_groups += "{";
  struct Case {
    std::string text;
    const char* said;
  };
  const Case cases[] = {
      {nested_roots + "x", "Warning 136: Too many nested roots in messag!"},
      {"$\\frac a{b}$", "Warning 137: Syntax error for fractions in messag!"},
      {many_fractions + "$", "Warning 138: Too many fractions in messag!"},
      {"$\\overline x$", "Warning 139: Syntax error for overstrike in messag!"},
      {"$\\hat x$", "Warning 139: Syntax error for hat in messag!"},
      {"$\\tilde x$", "Warning 139: Syntax error for tilde in messag!"},
      {"$\\dot x$", "Warning 139: Syntax error for dot in messag!"},
      {"$\\vec x$", "Warning 140: Syntax error for vec in messag!"},
      {"$\\underline x$", "Warning 141: Syntax error for understrike in messag!"},
      {"$\\alphabeta$", "Warning 142: Unknown TeX command in messag!"},
      {"$x^{a^{b^{c^{d^{e^{f^{g^{h^i}}}}}}}}$", "Warning 143: Too many nested exponents/indices in messag!"},
      {"$x^2^3$", "Warning 144: Syntax error for Indices/Exponents in messag!"},
      {"$x_2_3$", "Warning 144: Syntax error for Indices/Exponents in messag!"},
      {"$x^2_3^4$", "Warning 144: Syntax error for Indices/Exponents in messag!"},
      {"$\\sqrt[{x}]$", "Warning 145: Syntax error - missing root in messag!"},
      {nested_groups + "x", "Warning 146: Too many nested parenthesis in messag!"},
      {"$x}$", "Warning 147: Unbalanced parenthesis in messag!"},
      {"$\\frac{a}$", "Warning 148: Missing denominator for fractions in messag!"},
      {"$\\left+ x \\right)$", "Warning 176: Not allowed bracket symbol in messag!"},
      {"$\\big x$", "Warning 176: Not allowed bracket symbol in messag!"},
      {"$x \\right)$", "Warning 176: Missing left bracket symbol in messag!"},
      {many_brackets + "$", "Warning 177: Too many brackets in messag!"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string file = "error" + std::to_string(n++) + ".eps";
    start("EPS", file);
    height(40);
    {
      plk::test::CaptureStdout out;
      EXPECT_EQ(nlmess(c.text.c_str()), 0);
      EXPECT_NE(out.text().find(c.said), std::string::npos) << out.text();
    }
    {
      plk::test::CaptureStdout out;
      messag(c.text.c_str(), 1000, 1000);
      EXPECT_NE(out.text().find(c.said), std::string::npos) << out.text();
    }
    finish();
    const Run gs = ghostscript("bbox", file);
    ASSERT_EQ(gs.status, 0) << gs.output;
    EXPECT_EQ(numbers_after(gs.output, "%%BoundingBox:"), (std::vector<double>{0, 0, 0, 0})) << gs.output;
  }
}

// The formulas a user writes: each is measured with qqgmsg and drawn alone on an EPS page;
// Ghostscript's box of the ink lies inside the measured box and fills most of it.
const char* const kFormulas[] = {
    "$H^{2}$",
    "$E = mc^2$",
    "$H_{i}^{2} + H_{jk}$",
    "$\\frac{H}{H+1}$",
    "$\\frac{\\frac{H}{2}}{H}$",
    "$\\sqrt{H}$",
    "$\\sqrt[3]{H+1}$",
    "$\\sum\\limits_{i=1}^{N} H_i$",
    "$\\int\\limits_{0}^{1} H dx$",
    "$\\sum\\nolimits_{i=1}^{N} H$",
    "$\\lim_{H \\to 0} H$",
    "$\\left( \\frac{H}{B} \\right)$",
    "$\\big( H \\big)$",
    "$\\overline{HB} + \\underline{Hg} + \\vec{H}$",
    "$\\hat{H} \\tilde{H} \\dot{H}$",
    "$\\alpha + \\beta = \\Gamma \\cdot \\pi$",
    "$H \\leq B \\neq \\infty$",
    "$\\sin H + \\log H$",
    "$\\rm H \\it H \\cal H$",
    "$\\Large H \\small H$",
    "$\\red H \\blue H$",
    "$H \\quad H \\, H \\! H$",
    "$\\copyright \\diameter$",
};

TEST_F(Formulas, ExtentsAgreeWithGhostscript) {
  int n = 0;
  for (const char* text : kFormulas) {
    SCOPED_TRACE(text);
    const std::string file = "formula" + std::to_string(n++) + ".eps";
    start("EPS", file);
    height(60);
    const double xscf = g()->xscf;
    int th = 0, depth = 0, len = 0;
    {
      plk::test::CaptureStdout out;
      plk::qqgmsg(g(), text, &th, &depth, &len);
      EXPECT_EQ(out.text(), "");
    }
    ASSERT_GT(len, 0);
    messag(text, 400, 1000);
    finish();
    const Run gs = ghostscript("bbox", file);
    ASSERT_EQ(gs.status, 0) << gs.output;
    const std::vector<double> box = numbers_after(gs.output, "%%HiResBoundingBox:");
    ASSERT_EQ(box.size(), 4u) << gs.output;
    const double pt = 508.0 / 72 / xscf;  // plot units per point
    const double w = (box[2] - box[0]) * pt, hh = (box[3] - box[1]) * pt;
    // The measure is of character boxes: strokes reach beyond them by the line width, and
    // descenders, Greek letters and the brackets (drawn larger than their box) below the base line.
    EXPECT_LE(w, len + 0.4 * 60);  // italic letters lean past their box
    EXPECT_GE(w, 0.6 * len);
    EXPECT_LE(hh, th + depth + 0.75 * 60) << th << " " << depth;
    EXPECT_GE(hh, 0.6 * (th + depth)) << th << " " << depth;
  }
}

// A page of formulas in PostScript and PDF, read by Ghostscript and qpdf; rendered for a look.
TEST_F(Formulas, PageOfFormulas) {
  for (const char* device : {"POST", "PDF"}) {
    const std::string file = std::string("formulas.") + (device[1] == 'D' ? "pdf" : "ps");
    start(device, file);
    height(36);
    int y = 80;
    for (const char* text : kFormulas) {
      messag(text, 200, y);
      y += 85;
    }
    psfont("Times-Roman");
    messag("$\\left( \\frac{a}{b} \\right)^2 = \\sum\\limits_{i=1}^{n} x_i$", 1600, 200);
    finish();
    const Run gs = ghostscript("png16m", file, "-r40 -sOutputFile=" + file + ".png");
    EXPECT_EQ(gs.status, 0) << gs.output;
    EXPECT_EQ(gs.output.find("Error"), std::string::npos) << gs.output;
  }
  EXPECT_EQ(run("qpdf --check formulas.pdf").status, 0);
}

// The operator records hold 20 operators with limits above and below: later operators take
// their limits beside them, and the formula is drawn.
TEST_F(Formulas, MoreOperatorsThanLimitRecords) {
  start("EPS", "operators.eps");
  height(30);
  std::string twenty = "$", more = "$";
  for (int i = 0; i < 20; ++i) twenty += "\\sum_i^n";  // limits above and below by default
  more = twenty;
  for (int i = 0; i < 5; ++i) more += "\\sum_i^n";
  const std::string beside = "$\\sum\\nolimits_i^n$";
  plk::test::CaptureStdout out;
  const int l20 = nlmess((twenty + "$").c_str());
  const int l25 = nlmess((more + "$").c_str());
  const int one = nlmess(beside.c_str());
  EXPECT_GT(l20, 0);
  EXPECT_GT(l25, l20 + 4 * one);  // the five later operators set beside
  messag((more + "$").c_str(), 100, 500);
  EXPECT_EQ(out.text(), "");
  finish();
  EXPECT_EQ(ghostscript("nullpage", "operators.eps").status, 0);
}

}  // namespace

namespace {

// Texts made of formula pieces in random order, measured and drawn: whatever they hold, a
// formula either is refused with a warning (nothing drawn, length 0) or set, and nothing reads
// or writes outside its stacks and records.
TEST_F(Formulas, RandomTextsAreSetOrRefused) {
  static const char* const kPieces[] = {
      "$", "^", "_", "{", "}", "[", "]", "x", "H", " ", "+", "=", "(", ")", "\\frac", "\\sqrt", "\\sum",
      "\\int", "\\lim", "\\limits", "\\nolimits", "\\left(", "\\right)", "\\left.", "\\right.", "\\big(",
      "\\overline", "\\vec", "\\hat", "\\underline", "\\alpha", "\\cdot", "\\not", "\\it", "\\Large",
      "\\red", "\\sin", "\\S", "\\quad", "\\!", "\\", "\\copyright", "\\diameter", "\\unknown"};
  start("EPS", "random.eps");
  height(30);
  unsigned state = 12345;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7fff;
  };
  int refused = 0, set = 0;
  for (int i = 0; i < 1500; ++i) {
    std::string text;
    const int n = 1 + static_cast<int>(next() % 40);
    for (int k = 0; k < n; ++k) text += kPieces[next() % (sizeof kPieces / sizeof kPieces[0])];
    if (text.size() > 250) text.resize(250);
    plk::test::CaptureStdout out;
    const int len = nlmess(text.c_str());
    const bool warned = out.text().find("in messag!") != std::string::npos;
    EXPECT_TRUE(warned ? len == 0 : len >= 0) << text;
    (warned ? refused : set) += 1;
    messag(text.c_str(), 200, 1000);
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(set, 0);
  finish();
  EXPECT_EQ(ghostscript("nullpage", "random.eps").status, 0);
}

}  // namespace
