// The SVG writer through its entry points on a record prepared by hand: header, paths, groups,
// colours, widths, rectangles, polygons and characters. Every document written is checked against
// the SVG 1.0 DTD by xmllint and rendered by rsvg-convert.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "devices/hand_record.hpp"
#include "devices/svg.hpp"
#include "support/occupancy.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::real;
using plk::test::HandRecord;

// Writes small SVG documents through the entry points and compares their text exactly, then has
// two outside programs read each one. write() makes a whole document and body() cuts the header
// off it, so a test can compare just what its drawing produced. The record is passed to the
// drawing as a plain pointer, and a test sets up a case by changing its fields between calls.
class SvgWriter : public plk::test::PlotTest {
 protected:
  // One document through the entry points (page 853 x 603 device units); returns its text after
  // both independent readers accepted it.
  template <class Draw>
  std::string write(Draw draw, double xscf = 0.25, const std::string& name = "test.svg") {
    {
      // The inner block ends the record's life before the readers start, and h.close() comes ahead
      // of that so that a failed write is reported here and not as a broken document.
      HandRecord h(801, name, xscf);
      // Mode 1 starts the document and mode 999 ends it; everything a test draws must fall between
      // the two. The size passed is the last device coordinate, so 852 x 602 gives a page of 853 x
      // 603.
      plk::qqsvg2(h.g, 852, 602, 1);
      draw(h.g);
      plk::qqsvg2(h.g, 0, 0, 999);
      EXPECT_TRUE(h.close());
    }
    accepted(name);
    return read_file(name);
  }
  // The document without its header: what the drawing wrote, up to "</svg>".
  template <class Draw>
  std::string body(Draw draw) {
    // The header's last tag is the first place where ">" is followed by an empty line, so ">\n\n"
    // marks its end. An empty drawing gives an empty string, because "</svg>" then starts right at
    // start + 3.
    const std::string text = write(draw);
    const std::size_t start = text.find(">\n\n");
    const std::size_t end = text.rfind("</svg>\n");
    // Text that cannot be cut is returned with a prefix, so the caller's comparison fails and
    // shows what was written.
    if (start == std::string::npos || end == std::string::npos) return "no document: " + text;
    return text.substr(start + 3, end - start - 3);
  }
  // Leaves the rendering in name + ".png", which the pixel tests below read back. Both checks are
  // EXPECTs, so a document refused by the DTD is still rendered and the caller goes on.
  void accepted(const std::string& name) {
    const Run dtd = svg_dtd_check(name);
    EXPECT_EQ(dtd.status, 0) << dtd.output << read_file(name);
    const Run svg = run("rsvg-convert -b white -o '" + name + ".png' '" + name + "'");
    EXPECT_EQ(svg.status, 0) << svg.output;
  }
  static int count(const std::string& text, const std::string& what) {
    int n = 0;
    // The search goes on one character after the last match, not after its end, so overlapping
    // matches would count too.
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
  }
};

// One step of a drawing, so that a whole path fits in a table row. Width takes its value from x,
// and for a flush the coordinates do not become a point of the path.
struct Op {
  double x, y;
  int mode;  // 2 draw, 3 move, 6 width, 9 flush, -1 colour (x = red)
};

// Mode -1 belongs to this table and not to the writer: it is turned into a colour call with green
// and blue at zero. The other modes go through unchanged.
void apply(G_PLAKOR* g, const std::vector<Op>& ops) {
  for (const Op& o : ops) {
    if (o.mode == -1)
      plk::qqsvg3(g, static_cast<int>(o.x), 0, 0);
    else
      plk::qqsvg2(g, static_cast<real>(o.x), static_cast<real>(o.y), o.mode);
  }
}

// The whole document is compared, date line included, so this depends on the hand-made record
// supplying a fixed time.
TEST_F(SvgWriter, HeaderNamesThePageAndTheDocumentEnds) {
  EXPECT_EQ(write([](G_PLAKOR*) {}),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"no\"?>\n"
            "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 20010904//EN\"\n"
            "  \"http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd\">\n"
            "<!-- Created by PLAKOR (https://plakor.org)\n"
            "Version: 11.5\n"
            "Date   : 05.03.2024 07:08:09\n"
            "-->\n"
            "<svg width=\"853\" height=\"603\"\n"
            "  xmlns=\"http://www.w3.org/2000/svg\"\n"
            "  xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n"
            "\n"
            "</svg>\n");
  // The header receives the page in device units minus one: 2968 s gives trunc(2968 s + 1.5).
  for (const double s : {0.25, 0.2868, 1.0}) {
    // For s = 0.25 the width is trunc(742 + 1.5) = 743, and for s = 0.2868 it is trunc(851.22 +
    // 1.5) = 852.
    HandRecord h(801, "size.svg", s);
    plk::qqsvg2(h.g, static_cast<real>(2968 * s), static_cast<real>(2098 * s), 1);
    plk::qqsvg2(h.g, 0, 0, 999);
    ASSERT_TRUE(h.close());
    // The product is cast to real before 1.5 is added, so the expected width starts from the same
    // rounded number that the writer received.
    const std::string want = "<svg width=\"" + std::to_string(static_cast<int>(static_cast<real>(2968 * s) + 1.5)) + "\"";
    EXPECT_NE(read_file("size.svg").find(want), std::string::npos) << s;
  }
}

TEST_F(SvgWriter, PathsBecomeLinesAndPolylinesInOneLineGroup) {
  const std::string group = "<g fill=\"none\" stroke=\"#000000\" stroke-width=\"1.000\">\n";
  struct Case {
    const char* what;
    std::vector<Op> ops;
    std::string body;
  };
  // Two points give a line element and more give a polyline with five points to a text row. In the
  // last case -0.004 must come out as 0.00 without a sign, and -1.005 as -1.00 because the nearest
  // binary number lies just below 1.005 in size.
  const Case cases[] = {
      {"move and one draw", {{1, 2, 3}, {3, 4.5, 2}},
       group + "<line x1=\"1.00\" y1=\"2.00\" x2=\"3.00\" y2=\"4.50\"/>\n</g>\n"},
      {"move and four draws", {{0, 0, 3}, {1, 0, 2}, {2, 0, 2}, {3, 0, 2}, {4, 0, 2}},
       group + "<polyline points=\"\n 0.00, 0.00 1.00, 0.00 2.00, 0.00 3.00, 0.00 4.00, 0.00\"/>\n</g>\n"},
      {"six points break after the fifth", {{0, 0, 3}, {1, 0, 2}, {2, 0, 2}, {3, 0, 2}, {4, 0, 2}, {5, 0, 2}},
       group + "<polyline points=\"\n 0.00, 0.00 1.00, 0.00 2.00, 0.00 3.00, 0.00 4.00, 0.00\n 5.00, 0.00\"/>\n</g>\n"},
      {"two paths share the group", {{0, 0, 3}, {1, 1, 2}, {5, 5, 3}, {6, 6, 2}},
       group + "<line x1=\"0.00\" y1=\"0.00\" x2=\"1.00\" y2=\"1.00\"/>\n" +
           "<line x1=\"5.00\" y1=\"5.00\" x2=\"6.00\" y2=\"6.00\"/>\n</g>\n"},
      {"a lone move draws nothing", {{7, 7, 3}}, ""},
      {"a flushed path goes on from its last point", {{0, 0, 3}, {1, 0, 2}, {0, 0, 9}, {2, 0, 2}},
       group + "<line x1=\"0.00\" y1=\"0.00\" x2=\"1.00\" y2=\"0.00\"/>\n" +
           "<line x1=\"1.00\" y1=\"0.00\" x2=\"2.00\" y2=\"0.00\"/>\n</g>\n"},
      {"negative and rounded numbers", {{-0.004, -1.005, 3}, {-2.5, 3.999, 2}},
       group + "<line x1=\"0.00\" y1=\"-1.00\" x2=\"-2.50\" y2=\"4.00\"/>\n</g>\n"},
  };
  // Each case gets a document of its own, so no open path, group or colour is carried from one
  // case to the next.
  for (const Case& c : cases) EXPECT_EQ(body([&](G_PLAKOR* g) { apply(g, c.ops); }), c.body) << c.what;
}

TEST_F(SvgWriter, LongPathsAreSplitIntoPolylinesThatShareAPoint) {
  const std::string text = write([](G_PLAKOR* g) {
    plk::qqsvg2(g, 0, 0, 3);
    // Points 0 to 149 make 150 in all. The first element takes 0 to 99, and the second repeats 99
    // and runs to 149, which is 51 points.
    for (int i = 1; i < 150; ++i) plk::qqsvg2(g, static_cast<real>(i), static_cast<real>(i % 7), 2);
  });
  // An ASSERT, because the cuts below need a second element to exist.
  ASSERT_EQ(count(text, "<polyline"), 2);
  const std::size_t second = text.find("<polyline", text.find("<polyline") + 1);
  const std::string first_part = text.substr(0, second);
  const std::string second_part = text.substr(second);
  // Each point holds one ", " and the header holds none, so counting that text counts points.
  EXPECT_EQ(count(first_part, ", "), 100);
  EXPECT_EQ(count(second_part, ", "), 51);
  // The first point of the second element is the last of the first.
  EXPECT_NE(first_part.find(" 99.00, 1.00\"/>"), std::string::npos);
  // Position 0 means that the second element opens with the shared point: 99 % 7 = 1, then 100 % 7
  // = 2.
  EXPECT_EQ(second_part.find("<polyline points=\"\n 99.00, 1.00 100.00, 2.00"), 0u);
}

TEST_F(SvgWriter, ColourAndWidthChangesEndThePathAndOpenANewGroup) {
  const std::string b = body([](G_PLAKOR* g) {
    // No move follows the colour or the width change, so the path must go on from the last point:
    // the red line starts at 10 and the wide one at 20.
    apply(g, {{0, 0, 3}, {10, 0, 2}, {255, 0, -1}, {20, 0, 2}, {2.5, 0, 6}, {30, 0, 2}});
  });
  EXPECT_EQ(b,
            "<g fill=\"none\" stroke=\"#000000\" stroke-width=\"1.000\">\n"
            "<line x1=\"0.00\" y1=\"0.00\" x2=\"10.00\" y2=\"0.00\"/>\n"
            "</g>\n"
            "<g fill=\"none\" stroke=\"#ff0000\" stroke-width=\"1.000\">\n"
            "<line x1=\"10.00\" y1=\"0.00\" x2=\"20.00\" y2=\"0.00\"/>\n"
            "</g>\n"
            "<g fill=\"none\" stroke=\"#ff0000\" stroke-width=\"2.500\">\n"
            "<line x1=\"20.00\" y1=\"0.00\" x2=\"30.00\" y2=\"0.00\"/>\n"
            "</g>\n");
}

TEST_F(SvgWriter, RectanglesAndPolygonsKeepTheDrawingOrder) {
  const std::string b = body([](G_PLAKOR* g) {
    apply(g, {{0, 0, 3}, {10, 10, 2}});
    // The pending line has to be written before the box, or the box would end up beneath it. A box
    // carries its own fill, so it can stay inside the open line group.
    plk::qqsvg4(g, 5, 6, 7.5, 8, 1, 2, 255);
    plk::qqsvg4(g, 50, 60, -10, -20, 0, 0, 0);  // the same box from its other corner
    // The colour fields are set directly instead of through qqsvg3, and the polygon is expected in
    // the same group with these values as its fill: 0x12, 0x34, 0x56 give #123456.
    g->icsvg[0] = 0x12;
    g->icsvg[1] = 0x34;
    g->icsvg[2] = 0x56;
    std::vector<real> x, y;
    // Twelve points show the row break after every fifth: rows of five, five and two.
    for (int i = 0; i < 12; ++i) {
      x.push_back(static_cast<real>(i));
      y.push_back(static_cast<real>(i % 2));
    }
    plk::svg_polygon(g, x.data(), y.data(), 12);
  });
  EXPECT_EQ(b,
            "<g fill=\"none\" stroke=\"#000000\" stroke-width=\"1.000\">\n"
            "<line x1=\"0.00\" y1=\"0.00\" x2=\"10.00\" y2=\"10.00\"/>\n"
            "<rect x=\"5.00\" y=\"6.00\" width=\"7.50\" height=\"8.00\"\n fill=\"#0102ff\" stroke=\"none\"/>\n"
            "<rect x=\"40.00\" y=\"40.00\" width=\"10.00\" height=\"20.00\"\n fill=\"#000000\" stroke=\"none\"/>\n"
            "<polygon fill=\"#123456\" fill-rule=\"evenodd\" points=\"\n"
            " 0.00, 0.00 1.00, 1.00 2.00, 0.00 3.00, 1.00 4.00, 0.00\n"
            " 5.00, 1.00 6.00, 0.00 7.00, 1.00 8.00, 0.00 9.00, 1.00\n"
            " 10.00, 0.00 11.00, 1.00\"/>\n"
            "</g>\n");
}

TEST(SvgCharacters, ControlMarkupAndNationalCharacters) {
  struct Case {
    int code;
    const char* text;
  };
  // The bytes of the national characters are ISO-8859-1, the encoding that the header declares. A
  // quotation mark needs no escape, since the result is element text and not an attribute value.
  const Case cases[] = {
      {'A', "A"}, {' ', " "}, {'"', "\""}, {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'~', "~"},
      {0, " "}, {7, " "}, {10, " "}, {31, " "}, {-3, " "},                  // XML forbids them
      {127, "\xC4"}, {133, "\xDF"}, {140, "\xD1"}, {185, "\xA1"}, {186, "\xBF"},  // national
      {187, " "}, {255, " "}, {100000, " "},
  };
  for (const Case& c : cases) {
    char out[8];
    // The returned length bounds the string, so the test does not count on a terminating zero. The
    // longest result here, "&amp;", takes five bytes.
    const int n = plk::svg_char_text(c.code, out);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), c.text) << c.code;
  }
}

TEST_F(SvgWriter, CharactersOpenTextGroupsOfTheirFont) {
  const std::string b = body([](G_PLAKOR* g) {
    g->nhchar = 36;  // font size trunc(36 x 22 x 0.25 / 15 + 0.5) = 13
    g->npsfnt = 5;
    g->cosa = 1;
    apply(g, {{0, 0, 3}, {4, 0, 2}});
    // Plot units are scaled by 0.25, so (100, 200) becomes (25, 50). The next character has the
    // same font and size and therefore shares the group.
    plk::qqsvg5(g, '<', 100, 200, 10);
    plk::qqsvg5(g, 133, 140, 200, 10);
    g->npsfnt = 20;
    // The angle, its sine and its cosine are separate fields, and a record filled by hand must
    // change them together. An angle of 90 is written as rotate="-90".
    g->nangle = 90;
    g->sina = 1;
    g->cosa = 0;
    g->xtpbas = 8;  // the anchor moves against the baseline offset: x - 8 in plot units
    // Code 7 still writes a text element, holding a blank. Its anchor is (100 - 8) x 0.25 = 23.
    plk::qqsvg5(g, 7, 100, 200, 10);
    g->nangle = 0;
    g->sina = 0;
    g->cosa = 1;
    g->xtpbas = 0;
    g->itpfix = 1;  // centred in a cell of (11 - 1) x 1 x 1 x 1 = 10 units: f = (10 - 4) / 2
    g->xtpfix = g->xfixfc = g->xtpwth = 1;
    // The size falls to trunc(11 x 22 x 0.25 / 15 + 0.5) = 4. The centring shift f = 3 puts the
    // character at (100 + 3) x 0.25 = 25.75.
    g->nhchar = 11;
    plk::qqsvg1(g, 0);  // what the height routine does: the next character opens a new group
    plk::qqsvg5(g, '&', 100, 200, 4);
  });
  EXPECT_EQ(b,
            "<g fill=\"none\" stroke=\"#000000\" stroke-width=\"1.000\">\n"
            "<line x1=\"0.00\" y1=\"0.00\" x2=\"4.00\" y2=\"0.00\"/>\n"
            "</g>\n"
            "<g font-family=\"Helvetica\" font-weight=\"bold\" font-style=\"normal\"\n"
            "font-size=\"13\" stroke=\"none\" fill=\"#000000\">\n"
            "<text x=\"25.00\" y=\"50.00\">&lt;</text>\n"
            "<text x=\"35.00\" y=\"50.00\">\xDF</text>\n"
            "</g>\n"
            "<g font-family=\"Courier\" font-weight=\"normal\" font-style=\"oblique\"\n"
            "font-size=\"13\" stroke=\"none\" fill=\"#000000\">\n"
            "<text x=\"23.00\" y=\"50.00\" rotate=\"-90\"> </text>\n"
            "</g>\n"
            "<g font-family=\"Courier\" font-weight=\"normal\" font-style=\"oblique\"\n"
            "font-size=\"4\" stroke=\"none\" fill=\"#000000\">\n"
            "<text x=\"25.75\" y=\"50.00\">&amp;</text>\n"
            "</g>\n");
}

TEST_F(SvgWriter, FontNumbersGiveFamilyWeightAndStyle) {
  struct Case {
    int font;
    const char* attributes;
  };
  // Numbers 12, 34 and -1 must fall back to upright Times of normal weight and not fail. Each text
  // runs from the family to the style, so a wrong weight in between is noticed too.
  const Case cases[] = {
      {0, "\"Times\" font-weight=\"normal\" font-style=\"normal\""},
      {1, "\"Times\" font-weight=\"bold\" font-style=\"normal\""},
      {2, "\"Times\" font-weight=\"normal\" font-style=\"italic\""},
      {3, "\"Times\" font-weight=\"bold\" font-style=\"italic\""},
      {4, "\"Helvetica\" font-weight=\"normal\" font-style=\"normal\""},
      {7, "\"Helvetica\" font-weight=\"bold\" font-style=\"oblique\""},
      {9, "\"Helvetica\" font-weight=\"bold\" font-style=\"normal\""},
      {10, "\"Helvetica\" font-weight=\"normal\" font-style=\"oblique\""},
      {18, "\"Courier\" font-weight=\"normal\" font-style=\"normal\""},
      {21, "\"Courier\" font-weight=\"bold\" font-style=\"oblique\""},
      {12, "\"Times\" font-weight=\"normal\" font-style=\"normal\""},
      {34, "\"Times\" font-weight=\"normal\" font-style=\"normal\""},
      {-1, "\"Times\" font-weight=\"normal\" font-style=\"normal\""},
  };
  for (const Case& c : cases) {
    const std::string b = body([&](G_PLAKOR* g) {
      g->npsfnt = c.font;
      plk::qqsvg5(g, 'x', 0, 0, 1);
    });
    EXPECT_NE(b.find(std::string("<g font-family=") + c.attributes), std::string::npos) << c.font << "\n" << b;
  }
}

TEST_F(SvgWriter, NumbersIgnoreTheLocale) {
  // This locale writes a decimal comma, which would turn 1.50 into 1,50 and spoil the coordinates.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale";
  const std::string b = body([](G_PLAKOR* g) { apply(g, {{1.5, 2.25, 3}, {3.75, 4.5, 2}, {0.5, 0, 6}, {5, 5, 2}}); });
  // The locale belongs to the whole process, so it is put back before the checks and before any
  // later test.
  std::setlocale(LC_ALL, "C");
  EXPECT_NE(b.find("x1=\"1.50\" y1=\"2.25\" x2=\"3.75\" y2=\"4.50\""), std::string::npos) << b;
  EXPECT_NE(b.find("stroke-width=\"0.500\""), std::string::npos) << b;
}

TEST_F(SvgWriter, RsvgRendersTheElementsWhereTheyWereWritten) {
  write([](G_PLAKOR* g) {
    plk::qqsvg4(g, 100, 50, 200, 100, 0, 0, 0);  // a black box in the upper left quarter
    plk::qqsvg3(g, 0, 0, 0);
    plk::qqsvg2(g, 600, 400, 3);  // a black cross in the lower right quarter
    plk::qqsvg2(g, 800, 400, 2);
    plk::qqsvg2(g, 700, 350, 3);
    plk::qqsvg2(g, 700, 450, 2);
    g->nhchar = 60;
    g->cosa = 1;
    // The scale of 0.25 applies to characters but not to the boxes and lines above, which are
    // given in device units: (400, 2000) lands at (100, 500).
    plk::qqsvg5(g, 'W', 400, 2000, 20);  // a character low on the left
  }, 0.25, "render.svg");
  plk::test::GrayImage image;
  std::string why;
  ASSERT_TRUE(plk::test::read_png("render.svg.png", &image, &why)) << why;
  ASSERT_EQ(image.width, 853);
  ASSERT_EQ(image.height, 603);
  EXPECT_LT(image.at(200, 100), 50);   // inside the box
  EXPECT_GT(image.at(350, 100), 200);  // right of it
  // A line one unit wide, centred on a whole coordinate, covers half of each neighbouring pixel
  // and comes out grey. The limit is therefore looser than for the solid box.
  EXPECT_LT(image.at(700, 400), 200);  // the crossing
  EXPECT_GT(image.at(650, 350), 200);
  const plk::test::Grid grid = plk::test::occupancy(image, 4, 4);
  // A cell is about 213 x 151 pixels, so (100, 500) falls in column 0, row 3.
  EXPECT_TRUE(grid.at(0, 3)) << grid.text();  // the character near (100, 500)
}

TEST_F(SvgWriter, WriteErrorsMarkThePlotFile) {
  HandRecord h(801, "", 0.25);
  // Every write to this device fails as if the disk were full.
  h.g->nub = std::fopen("/dev/full", "w");
  ASSERT_NE(h.g->nub, nullptr);
  // Without a buffer the error shows at the first write instead of at a later flush. The call has
  // to come before anything is written to the stream.
  std::setvbuf(h.g->nub, nullptr, _IONBF, 0);
  plk::qqsvg2(h.g, 852, 602, 1);
  EXPECT_EQ(h.g->nuberr, 1);
  // The document is ended even after the error, and close() must still report the failure.
  plk::qqsvg2(h.g, 0, 0, 999);
  EXPECT_FALSE(h.close());
  h.g->nuberr = 0;
}

// ---- through the public routines --------------------------------------------------------------

class SvgPlot : public SvgWriter {
 protected:
  // One plot on the SVG device; `draw` runs inside it. Returns the file's text (both readers
  // accepted it).
  template <class Draw>
  std::string plot(Draw draw) {
    {
      // Standard output is captured for the length of the plot alone; the block ends before the
      // checks, so their messages are seen.
      plk::test::CaptureStdout quiet;
      metafl("SVG");
      plkini();
      draw();
      plkfin();
    }
    EXPECT_TRUE(exists("plakor.svg"));
    accepted("plakor.svg");
    return read_file("plakor.svg");
  }
};

TEST_F(SvgPlot, LinesAndColoursOfAPlot) {
  const std::string text = plot([] {
    // Red is the lowest byte of the value and blue the third, so 0x0000FF gives #ff0000 and
    // 0xFF0000 gives #0000ff.
    setclr(0x010000FF);  // explicit red
    line(0, 0, 2969, 2099);
    setclr(0x01FF0000);  // explicit blue
    line(0, 2099, 2969, 0);
  });
  // The default page in the default window: s = min(852 / 2969, 602 / 2099).
  EXPECT_NE(text.find("<svg width=\"853\" height=\"603\""), std::string::npos);
  EXPECT_EQ(text.find("<rect"), std::string::npos);  // AUTO leaves the page unfilled
  // Read after plkfin, from the record that the plot leaves behind. The height decides here: 602 /
  // 2099 = 0.28680 is just below 852 / 2969 = 0.28697.
  const double s = plk::qqgglb()->xscf;
  EXPECT_NEAR(s, 602.0 / 2099, 1e-6);
  char red[160], blue[160];
  std::snprintf(red, sizeof red, "stroke=\"#ff0000\" stroke-width=\"1.000\">\n<line x1=\"0.00\" y1=\"0.00\" x2=\"%.2f\" y2=\"%.2f\"/>",
                2969 * s, 2099 * s);
  std::snprintf(blue, sizeof blue, "stroke=\"#0000ff\" stroke-width=\"1.000\">\n<line x1=\"0.00\" y1=\"%.2f\" x2=\"%.2f\" y2=\"0.00\"/>",
                2099 * s, 2969 * s);
  EXPECT_NE(text.find(red), std::string::npos) << red << "\n" << text;
  EXPECT_NE(text.find(blue), std::string::npos) << blue << "\n" << text;
  // The last 12 characters are both closing tags with their line ends, 5 + 7, so the open group
  // must be closed before the document.
  EXPECT_EQ(text.substr(text.size() - 12), "</g>\n</svg>\n");
}

TEST_F(SvgPlot, ErasedPagesGetABackgroundAndTurnedPagesExchangeTheAxes) {
  {
    plk::test::CaptureStdout quiet;
    // Both modes are set before plot() reaches plkini, so they are in force when the page is
    // opened.
    scrmod("ERAS");
    pagmod("PORT");
  }
  const std::string text = plot([] {
    // White, so that the line would show on the black background.
    setclr(0x01FFFFFF);
    line(100, 200, 300, 200);
  });
  EXPECT_NE(text.find("<rect x=\"0.00\" y=\"0.00\" width=\"853.00\" height=\"603.00\"\n fill=\"#000000\""), std::string::npos)
      << text;
  // PORT: (x, y) -> (s y, s (2969 - x)) with s = min(852 / 2099, 602 / 2969) in the same window.
  const G_PLAKOR* g = plk::qqgglb();
  // With s = 602 / 2969 = 0.20276 the point (100, 200) goes to (40.55, 581.72) and (300, 200) to
  // (40.55, 541.17): a level line becomes an upright one.
  const double s = g->xscf;
  char want[96];
  std::snprintf(want, sizeof want, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"/>", 200 * s, 2869 * s, 200 * s,
                2669 * s);
  EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
}

// The background box covers the whole page: rendered by rsvg over white, the last column and the
// last row of pixels are as black as the rest (a box of the page size minus one leaves them white).
TEST_F(SvgPlot, TheBackgroundCoversTheLastColumnAndRow) {
  {
    plk::test::CaptureStdout quiet;
    scrmod("ERAS");
  }
  // Nothing is drawn, so dark pixels at the edge can come from the background alone.
  plot([] {});
  plk::test::GrayImage page;
  std::string why;
  ASSERT_TRUE(plk::test::read_png("plakor.svg.png", &page, &why)) << why;
  ASSERT_EQ(page.width, 853);
  ASSERT_EQ(page.height, 603);
  int light = 0;
  // Each comparison adds 0 or 1. The corner pixel is counted by both loops, which does no harm
  // because the sum must be zero.
  for (int y = 0; y < page.height; ++y) light += page.at(page.width - 1, y) > 64;
  for (int x = 0; x < page.width; ++x) light += page.at(x, page.height - 1) > 64;
  EXPECT_EQ(light, 0);
}

}  // namespace
