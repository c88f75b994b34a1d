// The device fonts: psfont's selection, widths and warnings; the 35 standard fonts through
// Ghostscript (txtwrite gives the texts back, national characters included), pdffonts and
// pdftotext, and rsvg-convert; the character lines of a landscape page; the system fonts' names
// and warnings without a display.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "devices/postscript.hpp"
#include "text/device_fonts.hpp"
#include "text/device_text_fixture.hpp"
#include "windows/window_layer.hpp"

namespace {

// The 35 standard PostScript fonts in the order whose index (npsfnt) the files use, with their
// capital heights in thousandths of the size.
struct StandardFont {
  const char* name;
  int capital_height;
};
constexpr StandardFont kStandard35[] = {
    {"Times-Roman", 683},
    {"Times-Bold", 676},
    {"Times-Italic", 683},
    {"Times-BoldItalic", 699},
    {"Helvetica", 718},
    {"Helvetica-Bold", 718},
    {"Helvetica-Oblique", 718},
    {"Helvetica-BoldOblique", 718},
    {"Helvetica-Narrow", 718},
    {"Helvetica-Narrow-Bold", 718},
    {"Helvetica-Narrow-Oblique", 718},
    {"Helvetica-Narrow-BoldOblique", 718},
    {"NewCenturySchlbk-Roman", 737},
    {"NewCenturySchlbk-Italic", 737},
    {"NewCenturySchlbk-Bold", 737},
    {"NewCenturySchlbk-BoldItalic", 737},
    {"ZapfChancery-MediumItalic", 748},
    {"ZapfDingbats", 685},
    {"Courier", 629},
    {"Courier-Bold", 626},
    {"Courier-Oblique", 629},
    {"Courier-BoldOblique", 626},
    {"AvantGarde-Book", 740},
    {"AvantGarde-Demi", 740},
    {"AvantGarde-BookOblique", 740},
    {"AvantGarde-DemiOblique", 740},
    {"Bookman-Light", 717},
    {"Bookman-LightItalic", 717},
    {"Bookman-Demi", 725},
    {"Bookman-DemiItalic", 732},
    {"Palatino-Roman", 726},
    {"Palatino-Italic", 733},
    {"Palatino-Bold", 720},
    {"Palatino-BoldItalic", 726},
    {"Symbol", 685},
};
constexpr int kStandardCount = static_cast<int>(std::size(kStandard35));
static_assert(kStandardCount == 35);

class DeviceFonts : public plk::test::DeviceTextTest {
 protected:
  static int width(int code) { return g()->ipslen[code - 32]; }
};

// The name is found case-insensitively and without trailing blanks; an unknown name warns and
// takes Times-Roman; the widths are unpacked from the font's record.
TEST_F(DeviceFonts, SelectionAndWidths) {
  start("PDF", "select.pdf");
  struct Case {
    const char* name;
    int index;
    bool warns;
  };
  const Case cases[] = {{"times-roman", 0, false},       {"Helvetica-Bold   ", 5, false},
                        {"SYMBOL", 34, false},           {"Times", 0, true},
                        {"Palatino-BoldItalic", 33, false}, {"ZapfChancery-MediumItalic", 16, false}};
  for (const Case& c : cases) {
    plk::test::CaptureStdout out;
    g()->npsfnt = -1;
    psfont(c.name);
    const std::string said = out.text();
    EXPECT_EQ(g()->npsfnt, c.index) << c.name;
    EXPECT_EQ(g()->ipsfnt, 1) << c.name;
    EXPECT_STREQ(g()->cpsf, kStandard35[c.index].name) << c.name;  // nothing appended on PDF
    EXPECT_EQ(said.find("Warning 192: Not a standard PostScript font") != std::string::npos, c.warns) << said;
  }
  psfont("Times-Roman");
  EXPECT_EQ(g()->ipsspc, 683);
  EXPECT_EQ(width(' '), 35);
  EXPECT_EQ(width('A'), 102);
  EXPECT_EQ(width('M'), 125);
  EXPECT_EQ(width('W'), 133);
  EXPECT_EQ(width('a'), 62);
  EXPECT_EQ(width(135), width('O'));  // accented letters take their base letter's width
  EXPECT_EQ(width(136), 102 / 2 + width('E'));
  EXPECT_EQ(width(139), 62 * 2 / 3 + width('e'));
  EXPECT_EQ(width(187), width('C') * 5 / 4);
  psfont("Helvetica");
  EXPECT_EQ(width('A'), 94);
  psfont("Courier");
  for (int c = 32; c <= 187; ++c) ASSERT_EQ(width(c), 84) << c;
  finish();
}

// Each standard font by its name: its index, its name and its capital height; and widths of
// the other families from the AFM metrics of the URW base 35 fonts (fonts-urw-base35), the
// advance WX in thousandths times 9/64, rounded.
TEST_F(DeviceFonts, EveryStandardFontAndWidthsOfItsMetrics) {
  start("PDF", "standard.pdf");
  for (int i = 0; i < kStandardCount; ++i) {
    plk::test::CaptureStdout out;
    g()->npsfnt = -1;
    psfont(kStandard35[i].name);
    EXPECT_EQ(out.text(), "") << kStandard35[i].name;
    EXPECT_EQ(g()->npsfnt, i) << kStandard35[i].name;
    EXPECT_STREQ(g()->cpsf, kStandard35[i].name);
    EXPECT_EQ(g()->ipsspc, kStandard35[i].capital_height) << kStandard35[i].name;
  }
  struct Width {
    const char* font;
    int code;
    int width;
  };
  const Width widths[] = {
      {"Helvetica-Bold", 'W', 133},               // NimbusSans-Bold W, WX 944
      {"Helvetica-BoldOblique", 'W', 133},        // the same record
      {"Helvetica-Narrow", 'm', 96},              // NimbusSansNarrow-Regular m, WX 683
      {"NewCenturySchlbk-BoldItalic", 'Q', 117},  // C059-BdIta Q, WX 833
      {"ZapfChancery-MediumItalic", 'A', 87},     // Z003-MediumItalic A, WX 620
      {"AvantGarde-Demi", 'O', 118},              // URWGothic-Demi O, WX 840
      {"Bookman-LightItalic", 'w', 124},          // URWBookman-LightItalic w, WX 880
      {"Palatino-Italic", 'f', 39},               // P052-Italic f, WX 278
      {"Times-BoldItalic", 'g', 70},              // NimbusRoman-BoldItalic g, WX 500
      {"Symbol", 'a', 89},                        // StandardSymbolsPS alpha on code 97, WX 631
      {"ZapfDingbats", 'k', 110},                 // D050000L a70 on code 107, WX 785
  };
  for (const Width& w : widths) {
    psfont(w.font);
    EXPECT_EQ(width(w.code), w.width) << w.font << " " << static_cast<char>(w.code);
  }
  finish();
}

// A plot starts with the text angle 0 in force: a text right after plkini and a font advances
// along the page, in a device font as in the strokes.
TEST_F(DeviceFonts, TextsRightAfterThePlotStart) {
  {
    plk::test::CaptureStdout quiet;
    metafl("POST");
    setfil("start.ps");
    filmod("DELETE");
    plkini();
  }
  complx();
  EXPECT_GT(nlmess("HHHH"), 3 * nlmess("H"));
  psfont("Helvetica");
  EXPECT_GT(nlmess("HHHH"), 3 * nlmess("H"));
  finish();
}

TEST_F(DeviceFonts, DevicesThatRefuse) {
  {
    start("GKSL", "refuse.gks");
    plk::test::CaptureStdout out;
    psfont("Times-Roman");
    EXPECT_NE(out.text().find("Warning 49: Fileformat is not PostScript in psfont"), std::string::npos);
    EXPECT_EQ(g()->ipsfnt, 0);
    finish();
  }
  start("IPE", "refuse.ipe");
  {
    plk::test::CaptureStdout out;
    psfont("Helvetica");
    EXPECT_NE(out.text().find("Warning 49"), std::string::npos);
    EXPECT_EQ(g()->ipsfnt, 0);
  }
  {
    plk::test::CaptureStdout out;
    psfont("Times-Bold");
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(g()->ipsfnt, 1);
    EXPECT_EQ(g()->npsfnt, 1);
  }
  finish();
}

// Every standard font in PostScript and PDF: Ghostscript reads the files without error and gives
// each text back, the national characters included; pdffonts lists every font.
TEST_F(DeviceFonts, AllFontsReadBack) {
  const char* text = "Gr\xC3\xBC\xC3\x9F""e \xC3\x84rger \xC3\xB6 Caf\xC3\xA9 (x\\y)";  // UTF-8
  const char* want = "Gr\xC3\xBC\xC3\x9F""e \xC3\x84rger \xC3\xB6 Caf\xC3\xA9 (x\\y)";
  for (const char* device : {"POST", "PDF"}) {
    const bool pdf = std::strcmp(device, "PDF") == 0;
    const std::string file = pdf ? "fonts.pdf" : "fonts.ps";
    start(device, file);
    setvlt("SMALL");
    plk::test::CaptureStdout quiet;
    g()->icdfnt = 6;  // UTF-8 texts (the coding setter is not built yet)
    height(30);
    for (int i = 0; i < kStandardCount; ++i) {
      psfont(kStandard35[i].name);
      // Symbol and ZapfDingbats have no Latin letters: their lines only need to draw.
      messag(i == 17 || i == 34 ? "abc" : text, 100, 60 + 55 * i);
    }
    finish();
    const Run gs = ghostscript("txtwrite", file, "-sOutputFile=-");
    ASSERT_EQ(gs.status, 0) << device << gs.output;
    EXPECT_EQ(gs.output.find("Error"), std::string::npos) << gs.output;
    std::size_t lines = 0, at = 0;
    while ((at = gs.output.find(want, at)) != std::string::npos) ++lines, ++at;
    EXPECT_EQ(lines, static_cast<std::size_t>(kStandardCount - 2)) << device << "\n" << gs.output;
    if (!pdf) continue;
    const Run fonts = run("pdffonts fonts.pdf");
    ASSERT_EQ(fonts.status, 0) << fonts.output;
    for (const StandardFont& f : kStandard35)
      EXPECT_NE(fonts.output.find(f.name), std::string::npos) << f.name;
    const Run txt = run("pdftotext -layout fonts.pdf -");
    ASSERT_EQ(txt.status, 0);
    EXPECT_NE(txt.output.find(want), std::string::npos) << txt.output;
  }
}

// SVG texts name the family, weight and style of their font, and rsvg-convert renders them.
TEST_F(DeviceFonts, SvgFamilies) {
  start("SVG", "fonts.svg");
  height(40);
  const char* names[] = {"Times-Roman", "Helvetica-Bold", "Courier-Oblique"};
  for (int i = 0; i < 3; ++i) {
    psfont(names[i]);
    messag("A<&>", 100, 100 + 80 * i);
  }
  finish();
  const std::string svg = slurp("fonts.svg");
  for (const char* want : {"font-family=\"Times\"", "font-family=\"Helvetica\" font-weight=\"bold\"",
                           "font-family=\"Courier\" font-weight=\"normal\" font-style=\"oblique\"", "&lt;", "&amp;"})
    EXPECT_NE(svg.find(want), std::string::npos) << want << "\n" << svg;
  EXPECT_EQ(svg.find("<&"), std::string::npos);
  const Run r = run("rsvg-convert -o fonts.png fonts.svg");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(svg_dtd_check("fonts.svg").status, 0);
}

// The PostScript font definition and the character lines: portrait keeps the angle, a landscape
// page turns it by 90.
TEST_F(DeviceFonts, PostScriptLines) {
  start("POST", "portrait.ps", "NONE");
  height(36);
  psfont("Times-Roman");
  messag("A", 1000, 1000);
  finish();
  auto joined = [](const std::string& s) {  // the line buffer breaks lines at 80 characters
    std::string out;
    for (char c : s)
      if (c != '\n') out += c;
    return out;
  };
  const std::string portrait = joined(slurp("portrait.ps"));
  EXPECT_NE(portrait.find("(Times-Roman) (Times-Roman-German) GermanVec ReEncodeSmall (Times-Roman-German) "),
            std::string::npos)
      << portrait.substr(portrait.size() > 400 ? portrait.size() - 400 : 0);
  EXPECT_NE(portrait.find(" font 65 "), std::string::npos);
  EXPECT_NE(portrait.find(" 0 c "), std::string::npos);
  start("POST", "landscape.ps", "LAND");
  psfont("Helvetica");
  messag("A", 1000, 1000);
  finish();
  const std::string landscape = joined(slurp("landscape.ps"));
  const std::size_t c = landscape.find(" 90 c ");
  EXPECT_NE(c, std::string::npos) << landscape.substr(landscape.size() > 600 ? landscape.size() - 600 : 0);
  for (const char* f : {"portrait.ps", "landscape.ps"}) EXPECT_EQ(ghostscript("nullpage", f).status, 0) << f;
}

// Strings in PostScript output cannot be ended early by the text they hold.
TEST(PostScriptStrings, EscapedForTheirFormat) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {{"Times-Roman", "(Times-Roman)"},
                        {"a) show (b", "(a\\) show \\(b)"},
                        {"back\\slash", "(back\\\\slash)"},
                        {"line\nend\xE9", "(line\\012end\\351)"},
                        {"", "()"}};
  for (const Case& c : cases) {
    char buf[64] = "";
    plk::psc_string(c.in, buf, sizeof buf);
    EXPECT_STREQ(buf, c.out) << c.in;
  }
  char small[8] = "";
  plk::psc_string("a(b(c(d", small, sizeof small);  // cut at a whole escape, still closed
  EXPECT_STREQ(small, "(a\\(b)");
}

// Without a display no system font loads; the warnings name x11fnt, and the complex strokes
// are selected by then.
TEST_F(DeviceFonts, SystemFontsWithoutDisplay) {
  start("POST", "x11.ps");
  {
    plk::test::CaptureStdout out;
    psfont("Helvetica");
    x11fnt("STANDARD", "stan");
    EXPECT_NE(out.text().find("Warning 154: Bad output device for X11 fonts in x11fnt"), std::string::npos)
        << out.text();
    EXPECT_EQ(g()->ipsfnt, 0);
  }
  {
    plk::test::CaptureStdout out;
    winfnt("Arial");
    EXPECT_NE(out.text().find("Warning 153: Window fonts cannot be used in winfnt"), std::string::npos);
  }
  // As if on a screen.
  const int device = g()->ndev;
  g()->ndev = 71;
  struct Case {
    const char* name;
    const char* said;
  };
  const Case cases[] = {
      {"COURIER NEW BOLD", "Warning 155: -monotype-courier new-bold-r-normal- could not be loaded in x11fnt"},
      {"arial   ", "Warning 155: -monotype-arial-medium-r-normal- could not be loaded in x11fnt"},
      {"Helvetica", "Warning 153: Not allowed Windows font! in winfnt"},
  };
  for (const Case& c : cases) {
    plk::test::CaptureStdout out;
    winfnt(c.name);
    EXPECT_NE(out.text().find(c.said), std::string::npos) << out.text();
  }
  {
    plk::test::CaptureStdout out;
    x11fnt("STAN", "STAN");  // the standard font, then its fallback
    EXPECT_NE(out.text().find("Warning 155: -Adobe-Utopia-Bold-R-Normal- could not be loaded in x11fnt"),
              std::string::npos)
        << out.text();
  }
  {
    plk::test::CaptureStdout out;
    x11fnt("-a-b-c-d", "-*-*-*-*-iso8859-1");
    EXPECT_NE(out.text().find("Warning 156: Syntax error in X11 font in x11fnt"), std::string::npos) << out.text();
  }
  g()->ndev = device;
  finish();
}

TEST(X11Names, HalvesAreChecked) {
  struct Case {
    const char* first;
    const char* second;
    bool ok;
  };
  const Case cases[] = {{"-*-Times-Bold-R-Normal-", "-*-*-*-*-iso8859-1", true},
                        {"-*-Times-Bold-R-Normal", "-*-*-*-*-iso8859-1", false},   // no closing hyphen
                        {"*-Times-Bold-R-Normal--", "-*-*-*-*-iso8859-1", false},  // no leading hyphen
                        {"-*-Times-Bold-R-Normal-", "-*-*-*-iso8859-1", false},    // five hyphens
                        {"-*-Times-Bold-R-Normal-", "-*-*-*-*-iso8859-1-", false},  // seven
                        {"", "", false}};
  for (const Case& c : cases) EXPECT_EQ(plk::x11_name_halves_valid(c.first, c.second), c.ok) << c.first << " " << c.second;
}

}  // namespace
