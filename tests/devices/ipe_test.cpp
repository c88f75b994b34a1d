// The IPE writer: the document text, the path buffer it shares with the SVG writer, the label
// escapes, and xmllint and Ipe's own ipetoipe (which runs LaTeX on every label) as readers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "devices/hand_record.hpp"
#include "devices/ipe.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::real;
using plk::test::HandRecord;

class IpeWriter : public plk::test::PlotTest {
 protected:
  // A document written through the entry points (s = 72 / 254: points per plot unit).
  template <class Draw>
  std::string write(Draw draw, int page_mode = 0) {
    {
      HandRecord h(802, "plakor.ipe", 72.0 / 254);
      // Set before the opening call below, because the paper size in the document's layout line
      // depends on it.
      h.g->ipgmod = static_cast<signed char>(page_mode);
      plk::qqipe2(h.g, 0, 0, 1);
      draw(h.g);
      plk::qqipe2(h.g, 0, 0, 999);
      // The closing call with 999 must leave no path buffer behind in the record.
      EXPECT_EQ(h.g->qqipe2.xray, nullptr);
      // Closing comes before read_file, so that text still buffered in the stream has reached the
      // file.
      EXPECT_TRUE(h.close());
    }
    return read_file("plakor.ipe");
  }
  // The point lines of each path element.
  static std::vector<std::vector<std::string>> paths(const std::string& text) {
    std::vector<std::vector<std::string>> out;
    bool in = false;
    for (const std::string& l : lines(text)) {
      // Only paths whose stroke attribute follows the layer directly are collected. Filled shapes
      // name fill first, so `in` stays false and their points are skipped.
      if (l.rfind("<path layer=\"alpha\" stroke=", 0) == 0) {
        out.emplace_back();
        in = true;
      } else if (l == "</path>") {
        in = false;
      } else if (in) {
        out.back().push_back(l);
      }
    }
    return out;
  }
  // Characters 0-255 as labels: every code the character routine can hand over.
  static void every_character(G_PLAKOR* g) {
    g->nhchar = 36;
    g->cosa = 1;
    g->ipsspc = 683;
    for (int c = 0; c < 256; ++c) {
      // The angle cycles through upright, 90 degrees and a slanted one, so that the three forms of
      // label are mixed over the codes. Code 17, for example, stands at x = 110, y = 400, turned
      // by 45 degrees.
      g->nangle = c % 3 == 0 ? 0 : c % 3 == 1 ? 90 : 45;
      plk::qqipe5(g, c, static_cast<real>(100 + 10 * (c % 16)), static_cast<real>(300 + 100 * (c / 16)), 10);
    }
  }
};

TEST_F(IpeWriter, DocumentFraming) {
  const std::string text = write([](G_PLAKOR*) {});
  // The whole text is compared, so an empty plot must write no path element, and the creation time
  // must be the fixed one of the hand-made record.
  EXPECT_EQ(text,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE ipe SYSTEM \"ipe.dtd\">\n"
            "<ipe version=\"70010\" creator=\"Plakor 11.5\">\n"
            "<info created=\"D:20240305070809\" modified=\"D:20240305070809\"/>\n"
            "<preamble>\\usepackage{times,graphicx}</preamble>\n"
            "<ipestyle name=\"basic\">\n"
            "<layout paper=\"842 595\" frame=\"842 595\" origin=\"0 0\"/>\n"
            "</ipestyle>\n"
            "<page>\n"
            "<layer name=\"alpha\"/>\n"
            "<view layers=\"alpha\" active=\"alpha\"/>\n"
            "</page>\n"
            "</ipe>\n");
}

TEST_F(IpeWriter, LongPathsAreSplitAndGoOnFromTheirLastPoint) {
  const std::string text = write([](G_PLAKOR* g) {
    plk::qqipe2(g, 0, 0, 3);
    // With the move before it this makes 151 points. The first path takes points 0 to 99; the
    // second repeats point 99 as its move and adds points 100 to 150, which gives 1 + 51 = 52
    // lines.
    for (int i = 1; i <= 150; ++i) plk::qqipe2(g, static_cast<real>(i), static_cast<real>(i) / 4, 2);
    plk::qqipe2(g, 0, 0, 9);
    plk::qqipe2(g, 7, 8, 2);    // goes on from the end of the path before
    plk::qqipe2(g, 50, 50, 3);  // a move after a move leaves no trace
    plk::qqipe2(g, 60, 60, 3);
  });
  const auto p = paths(text);
  // The move to (60, 60) is still pending when the document ends and must not open a fourth path.
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].size(), 100u);
  EXPECT_EQ(p[1].size(), 52u);
  EXPECT_EQ(p[0].front(), "0.0 0.0 m");
  EXPECT_EQ(p[0].back(), "99.0 24.8 l");  // 24.75 rounds up
  EXPECT_EQ(p[1].front(), "99.0 24.8 m");
  EXPECT_EQ(p[2], (std::vector<std::string>{"150.0 37.5 m", "7.0 8.0 l"}));
  EXPECT_NE(text.find("<path layer=\"alpha\" stroke=\"0 0 0\" pen=\"0.709\">\n"), std::string::npos);
}

TEST_F(IpeWriter, ColourTexts) {
  struct Case {
    int r, g, b;
    const char* text;
  };
  // Each part is divided by 255 and rounded to three decimals, and whole values lose their
  // decimals: 128 / 255 = 0.50196 gives 0.502, 255 gives 1.
  const Case cases[] = {{255, 0, 0, "1 0 0"}, {128, 128, 128, "0.502 0.502 0.502"}, {255, 128, 0, "1 0.502 0"},
                        {1, 254, 0, "0.004 0.996 0"}};
  for (const Case& c : cases) {
    char out[40];
    plk::qqipec(c.r, c.g, c.b, out, sizeof out);
    EXPECT_STREQ(out, c.text);
  }
}

TEST_F(IpeWriter, ColourAndFillEndTheOpenPath) {
  const std::string text = write([](G_PLAKOR* g) {
    plk::ipepnt(g, 100, 200, 3);
    plk::ipepnt(g, 300, 400, 2);
    // The colour change has to write out the open path first, or its points would take the new
    // colour. The next draw then starts a red path with a move to the last point, 85.0 481.6.
    plk::qqipe3(g, 255, 0, 0);
    plk::ipepnt(g, 500, 600, 2);
    // The four numbers are opposite corners, (1, 2) and (3, 4), not a corner and a size; the
    // outline returns to its first corner.
    plk::qqipe4(g, 1, 2, 3, 4, 0, 0, 255);
  });
  const std::string want =
      "<path layer=\"alpha\" stroke=\"0 0 0\" pen=\"0.709\">\n28.3 538.3 m\n85.0 481.6 l\n</path>\n"
      "<path layer=\"alpha\" stroke=\"1 0 0\" pen=\"0.709\">\n85.0 481.6 m\n141.7 424.9 l\n</path>\n"
      "<path layer=\"alpha\" fill=\"0 0 1\">\n1.0 2.0 m\n1.0 4.0 l\n3.0 4.0 l\n3.0 2.0 l\n1.0 2.0 l\n</path>\n";
  EXPECT_NE(text.find(want), std::string::npos) << text;
}

TEST_F(IpeWriter, PolygonsAreFilledAndStrokedInTheCurrentColour) {
  const std::string text = write([](G_PLAKOR* g) {
    plk::qqipe3(g, 0, 0, 255);
    // The origin is added before scaling: vertex (0, 0) becomes (10, 20), which is 2.8 and 595.0 -
    // 5.7 = 589.3. Three vertices give four points, as the first is repeated to close the outline.
    g->nx0 = 10;  // plot units relative to the origin
    g->ny0 = 20;
    const real x[] = {0, 100, 50}, y[] = {0, 0, 100};
    plk::ipe_polygon(g, x, y, 3);
  });
  EXPECT_NE(text.find("<path layer=\"alpha\" fill=\"0 0 1\" stroke=\"0 0 1\">\n2.8 589.3 m\n31.2 589.3 l\n"
                      "17.0 561.0 l\n2.8 589.3 l\n</path>\n"),
            std::string::npos) << text;
}

TEST_F(IpeWriter, LabelTextsAreEscapedForLatexAndXml) {
  struct Case {
    int code;
    const char* text;
  };
  // Two layers of escapes meet here: '&' needs a backslash for LaTeX and then &amp; for XML. Codes
  // above 126 follow the library's own character table, in which 186 still has a character; 187
  // and the control or negative codes tested give a blank.
  const Case cases[] = {
      {'A', "A"},         {'%', "\\%"},        {'&', "\\&amp;"},    {'#', "\\#"},
      {'_', "\\_"},       {'^', "\\textasciicircum"}, {'<', "\\textless"}, {'>', "\\textgreater"},
      {'\\', "\\textbackslash"}, {'~', "\\textasciitilde"}, {'{', "\\{"}, {'$', "\\$"},
      {130, "\xc3\xa4"},  // a-umlaut, in UTF-8
      {127, "\xc3\x84"},  {186, "\xc2\xbf"}, {187, " "}, {255, " "}, {7, " "}, {-5, " "},
  };
  for (const Case& c : cases) {
    // Room for the longest text in the table, the 16 characters of \textasciicircum, and its
    // terminating null.
    char out[24];
    plk::ipe_char_text(c.code, out);
    EXPECT_STREQ(out, c.text) << c.code;
  }
}

TEST_F(IpeWriter, RotatedLabels) {
  const std::string text = write([](G_PLAKOR* g) {
    g->nhchar = 36;
    g->ipsspc = 683;
    g->cosa = 1;
    plk::qqipe5(g, 'x', 100, 200, 20);
    g->nangle = 90;
    g->cosa = 0;
    g->sina = 1;
    // The label before this call carries no stroke attribute; the ones after it name the colour.
    plk::qqipe3(g, 255, 0, 0);
    plk::qqipe5(g, 'y', 100, 200, 20);
    g->nangle = 45;
    plk::qqipe5(g, '%', 100, 200, 20);
  });
  // The size agrees with 36 x 72 / 254 / 0.683 = 14.94. An upright label gets no \rotatebox.
  EXPECT_NE(text.find("<text pos=\"28.3 538.3\" type=\"label\" valign=\"baseline\" size=\"14.9\">x</text>\n"),
            std::string::npos) << text;
  // At 90 degrees the label is also aligned to the right, which the 45 degree label below is not.
  EXPECT_NE(text.find("stroke=\"1 0 0\" size=\"14.9\"\nhalign=\"right\" >\\rotatebox{90}{y}</text>\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("size=\"14.9\"\n>\\rotatebox{45}{\\%}</text>\n"), std::string::npos) << text;
}

TEST_F(IpeWriter, XmllintAndIpeAcceptEveryCharacter) {
  write([](G_PLAKOR* g) {
    plk::qqipe3(g, 0, 128, 255);
    plk::ipepnt(g, 0, 0, 3);
    plk::ipepnt(g, 2969, 2099, 2);
    const real x[] = {100, 200, 150}, y[] = {100, 100, 200};
    plk::ipe_polygon(g, x, y, 3);
    every_character(g);
  });
  // Without a validation option xmllint checks only that the XML is well formed, not that it
  // follows ipe.dtd.
  const Run lint = run("xmllint --noout plakor.ipe");
  EXPECT_EQ(lint.status, 0) << lint.output << "(Debian package libxml2-utils)";
  // LaTeX runs in a folder of this test, not in the one all Ipe runs of the user share.
  const Run ipe = run("mkdir -p latex && IPELATEXDIR=\"$PWD/latex\" ipetoipe -pdf plakor.ipe plakor.pdf");
  // This is the check that LaTeX accepts the escapes; a program that is not installed fails here
  // too, hence the package names in the message.
  EXPECT_EQ(ipe.status, 0) << ipe.output
                           << "(Debian packages ipe, texlive-latex-recommended, texlive-fonts-recommended)";
  EXPECT_EQ(read_file("plakor.pdf").substr(0, 5), "%PDF-");
}

TEST_F(IpeWriter, TurnedPageExchangesThePaperSides) {
  const std::string text = write([](G_PLAKOR* g) {
    plk::ipepnt(g, 100, 200, 3);  // (y s, x s)
    plk::ipepnt(g, 300, 400, 2);
  }, 1);
  // The sides change places and y is no longer turned over: 200 x 72 / 254 = 56.7 comes first,
  // then 28.3.
  EXPECT_NE(text.find("56.7 28.3 m\n113.4 85.0 l\n"), std::string::npos) << text;
  EXPECT_NE(text.find("<layout paper=\"595 842\" frame=\"595 842\" origin=\"0 0\"/>"), std::string::npos);
}

TEST_F(IpeWriter, PlotThroughThePublicRoutines) {
  {
    plk::test::CaptureStdout quiet;
    // No setfil follows, so the plot goes to the device's default name, plakor.ipe.
    metafl("IPE");
    plkini();
    line(100, 200, 1100, 200);
    setclr(0x010000FF);
    line(1100, 200, 1100, 900);
    plkfin();
  }
  const std::string text = read_file("plakor.ipe");
  // The low byte of the colour value is red. The second line starts where the first ended, at 1100
  // x 72 / 254 = 311.8, but must be a path of its own because of the colour.
  EXPECT_NE(text.find("<path layer=\"alpha\" stroke=\"1 0 0\" pen=\"0.709\">\n311.8 538.3 m\n311.8 339.9 l\n</path>\n"),
            std::string::npos) << text;
  // The two closing tags with their newlines are exactly 15 characters, so nothing may follow
  // them.
  EXPECT_EQ(text.substr(text.size() - 15), "</page>\n</ipe>\n");
  const Run lint = run("xmllint --noout plakor.ipe");
  EXPECT_EQ(lint.status, 0) << lint.output;
}

}  // namespace
