// The PostScript and EPS writer: the files are checked with Ghostscript (syntax, bounding box,
// rendered pixels) and their drawing commands read back token by token.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "devices/device_coords.hpp"
#include "devices/postscript.hpp"
#include "dispatch/dispatch.hpp"
#include "pen/pen_path.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::real;

// Fixture for the page tests: plot() runs one complete plot and returns the file as text, and the
// static helpers turn that text into commands, path lengths or box numbers to compare. name_ keeps
// the name of the latest plot's file, so a test can hand that file to Ghostscript after plot() has
// returned.
class PostScript : public plk::test::PlotTest {
 protected:
  // One plot on `device`; `draw` runs inside it. Returns the file's text.
  template <class Draw>
  std::string plot(const char* device, Draw draw, const char* file = nullptr) {
    {
      plk::test::CaptureStdout quiet;
      metafl(device);
      plkini();
      draw();
      // The name is taken from the open plot, between plkini and plkfin, because a rerun may get a
      // numbered name that the caller cannot know beforehand.
      name_ = plk::qqgglb()->cfil;
      plkfin();
    }
    return read_file(file ? file : name_);
  }
  // The drawing commands after the placement line: "u x y", "d x y", "p", "f r g b", "e ...".
  static std::vector<std::string> commands(const std::string& text) {
    // PostScript puts operands before the operator, so numbers are stacked and an operator takes
    // the whole stack: "0 0 0 f 5.00 cm setlinewidth 0 0 u 19 19 d p" gives "f 0 0 0", "u 0 0", "d
    // 19 19", "p". Text without a placement line gives an empty list.
    std::vector<std::string> out;
    const std::size_t start = text.find(" scale\n");
    if (start == std::string::npos) return out;
    std::istringstream in(text.substr(start + 7));
    std::vector<std::string> stack;
    std::string tok;
    while (in >> tok) {
      if (tok == "u" || tok == "d" || tok == "p" || tok == "f" || tok == "e") {
        std::string c = tok;
        for (const std::string& s : stack) c += " " + s;
        out.push_back(c);
        stack.clear();
      } else if (!tok.empty() && (std::isdigit(static_cast<unsigned char>(tok[0])) || tok[0] == '-')) {
        stack.push_back(tok);
      } else {
        // A word that is not one of the five drawing commands drops the numbers before it;
        // otherwise the 2 of "2 setlinecap" would be taken as an operand of the next command.
        stack.clear();
      }
    }
    return out;
  }
  // Lengths of the stroked paths.
  static std::vector<int> path_lengths(const std::vector<std::string>& cmds) {
    std::vector<int> out;
    // A "u" counts as the first point and each "d" adds one; the length is recorded only at "p",
    // so a path that is never stroked does not appear.
    int n = 0;
    for (const std::string& c : cmds) {
      if (c[0] == 'u') n = 1;
      if (c[0] == 'd') ++n;
      if (c[0] == 'p') out.push_back(n);
    }
    return out;
  }
  // The four numbers of a "%%BoundingBox:" line in a text.
  static std::vector<double> bbox(const std::string& text) {
    const std::size_t at = text.find("%%BoundingBox:");
    std::vector<double> v;
    if (at == std::string::npos) return v;
    std::istringstream in(text.substr(at + 14));
    // Reading stops at the first word that is not a number, such as "(atend)", so the result may
    // be shorter than four; callers check the size before indexing.
    for (double x; v.size() < 4 && in >> x;) v.push_back(x);
    return v;
  }
  std::string name_;
};

TEST_F(PostScript, PostFileIsAcceptedAndARerunTakesTheNextVersion) {
  auto figure = [] {
    line(100, 100, 2800, 2000);
    setclr(0x010000FF);
    line(100, 2000, 2800, 100);
    pagera();
  };
  plot("POST", figure);
  EXPECT_EQ(name_, "plakor.psc");
  plot("POST", figure);
  EXPECT_EQ(name_, "plakor_1.psc");
  for (const char* f : {"plakor.psc", "plakor_1.psc"}) {
    const Run gs = ghostscript("nullpage", f);
    EXPECT_EQ(gs.status, 0) << f << ": " << gs.output;
    // Empty output is required besides status 0, so a message that does not change the exit status
    // fails the test too.
    EXPECT_EQ(gs.output, "") << f;
  }
}

TEST_F(PostScript, HeaderAndTrailerOfTheDefaultPage) {
  const std::vector<std::string> l = lines(plot("POST", [] { line(0, 0, 10, 10); }));
  ASSERT_GT(l.size(), 90u);
  const std::vector<std::string> head(l.begin(), l.begin() + 8);
  // The box is the page in whole points, lower edges rounded down and upper ones up. With
  // 0.1417322835 points a unit, 150 units are 21.26 and become 21, while 150 + 3900 units are
  // 574.02 and become 575.
  EXPECT_EQ(head, (std::vector<std::string>{"%!PS-Adobe-2.0", "%%BoundingBox:  21 28 575 811",
                                            "%%Creator: PLAKOR  11.5 L", "%%CreationDate: 05.03.2024 , 07:08:09",
                                            "%%Pages: (atend)", "%%EndComments", "%%BeginProlog",
                                            "/cm {0.1417322835 mul} def /rgb {255 div} def /lc 1 string def"}));
  std::size_t i = 0;
  while (i < l.size() && l[i] != "%%EndProlog") ++i;
  ASSERT_LT(i + 6, l.size());
  EXPECT_EQ(std::vector<std::string>(l.begin() + i, l.begin() + i + 6),
            (std::vector<std::string>{"%%EndProlog", "%%Page: 1 1", "initgraphics",
                                      "  150 cm   200 cm translate   1.000000  1.000000 scale", "erasepage",
                                      "2 setlinecap 2 setlinejoin"}));
  // The line to (10, 10) ends at 19 19 because 10 * 3900 / 2099 = 18.58 rounds up. The blanks at
  // the line ends belong to the expected text.
  EXPECT_EQ(std::vector<std::string>(l.end() - 4, l.end()),
            (std::vector<std::string>{"0 0 0 f 5.00 cm setlinewidth 0 0 u 19 19 d p gsave showpage grestore ", "%%Trailer ",
                                      "%%Pages: 1 ", "%%EOF "}));
}

TEST_F(PostScript, EachDeviceHasItsHeaderBackgroundAndEnd) {
  struct Case {
    const char* device;
    const char* scrmod;
    const char* first;
    const char* background;  // the line after the placement (or the EPS page lines)
    bool trailer;
  };
  const Case cases[] = {
      {"POST", "AUTO", "%!PS-Adobe-2.0", "erasepage", true},
      {"PSCL", "AUTO", "%!PS-Adobe-2.0", "0 0 3900 5516 0 0 0 e ", true},
      {"PSCL", "REVE", "%!PS-Adobe-2.0", "erasepage", true},
      {"PS", "AUTO", "%!PS-Adobe-2.0", "erasepage", true},
      {"PS", "ERAS", "%!PS-Adobe-2.0", "0 0 3900 5516 0 0 0 e ", true},
      {"EPS", "AUTO", "%!PS-Adobe-3.0 EPSF-3.0", "%%EndProlog", false},
      {"EPS", "ERAS", "%!PS-Adobe-3.0 EPSF-3.0", "%%EndProlog", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device) + " " + c.scrmod);
    {
      plk::test::CaptureStdout quiet;
      // The mode is set again for each row, AUTO included, so that ERAS or REVE from an earlier
      // row cannot carry over.
      scrmod(c.scrmod);
    }
    const std::string text = plot(c.device, [] { line(0, 0, 100, 100); });
    const std::vector<std::string> l = lines(text);
    ASSERT_FALSE(l.empty()) << "no file written";
    EXPECT_EQ(l[0], c.first);
    // Finds the placement line by its ending, since the numbers in front of it depend on the
    // origin and the scale.
    std::size_t i = 0;
    while (i < l.size() && !(l[i].size() > 6 && l[i].compare(l[i].size() - 6, 6, " scale") == 0)) ++i;
    ASSERT_LT(i + 1, l.size());
    EXPECT_EQ(l[i + 1], c.background);
    EXPECT_EQ(text.find("%%Pages: (atend)") != std::string::npos, c.trailer);
    EXPECT_EQ(text.find("%%Trailer") != std::string::npos, c.trailer);
    // The EPS header places the drawing inside the prolog, so there "%%EndProlog" follows the
    // scale line; on the other devices it comes before. The trailer flag tells the two layouts
    // apart.
    EXPECT_EQ(text.find("%%EndProlog") < text.find(" scale\n"), c.trailer);
    if (!c.trailer) {
      EXPECT_EQ(text.substr(text.size() - 25), "gsave showpage grestore \n");
    }
    // In EPS the line after the placement is "%%EndProlog" with or without a background, so the
    // erased background has to be looked for after the page line.
    if (std::string(c.device) == "EPS" && std::string(c.scrmod) == "ERAS") {
      EXPECT_NE(text.find("%%Page: 1 1\n0 0 3900 5516 0 0 0 e \n"), std::string::npos);
    }
    const Run gs = ghostscript("nullpage", name_);
    EXPECT_EQ(gs.status, 0) << gs.output;
  }
}

TEST_F(PostScript, EpsDrawingLiesInsideItsBoundingBox) {
  // The default origin runs first, because the hworig setting stays in force for the plots after
  // it.
  for (const bool origin : {false, true}) {
    SCOPED_TRACE(origin ? "hworig" : "default origin");
    if (origin) {
      plk::test::CaptureStdout quiet;
      hworig(300, 100);
    }
    // A frame just inside the page edges (a line's width reaches half a point past its
    // middle) and both diagonals.
    const std::string text = plot("EPS", [] {
      line(10, 10, 2959, 10);
      line(2959, 10, 2959, 2089);
      line(2959, 2089, 10, 2089);
      line(10, 2089, 10, 10);
      line(10, 10, 2959, 2089);
      line(10, 2089, 2959, 10);
    });
    const std::vector<double> declared = bbox(text);
    ASSERT_EQ(declared.size(), 4u);
    if (origin) {
      EXPECT_EQ(declared[0], 85);  // 600 device units in points
      EXPECT_EQ(declared[1], 28);
      // hworig(300, 100) shows up doubled, as 600 and 200 units; 600 * 0.14173 = 85.04 points
      // gives the left edge of 85 above.
      EXPECT_NE(text.find("\n  600 cm   200 cm translate"), std::string::npos);
    }
    const Run gs = ghostscript("bbox", name_);
    ASSERT_EQ(gs.status, 0) << gs.output;
    const std::vector<double> drawn = bbox(gs.output);
    ASSERT_EQ(drawn.size(), 4u) << gs.output;
    EXPECT_GE(drawn[0], declared[0]);
    EXPECT_GE(drawn[1], declared[1]);
    EXPECT_LE(drawn[2], declared[2]);
    EXPECT_LE(drawn[3], declared[3]);
    // The drawing fills the box: the frame is about 2.6 points inside the page.
    EXPECT_LE(drawn[0] - declared[0], 3);
    EXPECT_LE(drawn[1] - declared[1], 3);
    // The upper sides get half a point more slack because rounding up can add nearly a whole point
    // to the declared box.
    EXPECT_LE(declared[2] - drawn[2], 3.5);
    EXPECT_LE(declared[3] - drawn[3], 3.5);
  }
}

TEST_F(PostScript, PageModeNoneKeepsALandscapePageUnturned) {
  {
    plk::test::CaptureStdout quiet;
    pagmod("NONE");
  }
  const std::string text = plot("POST", [] { line(0, 0, 100, 0); });
  const std::vector<std::string> l = lines(text);
  // The unturned page is 3900 units wide and 2099 * 3900 / 2969 = 2757 high, so its top is (2757 +
  // 200) * 0.14173 = 419.1 points, rounded up to 420.
  EXPECT_EQ(l[1], "%%BoundingBox:  21 28 575 420");
  EXPECT_EQ(l[2], "%%Creator: PLAKOR  11.5 P");
  // x s and (nyres - y) s with s = 3900 / 2969.
  EXPECT_EQ(commands(text), (std::vector<std::string>{"f 0 0 0", "u 0 2757", "d 131 2757", "p"}));
}

TEST_F(PostScript, LongPolylineBecomesPathsOf100And100And52) {
  const std::string text = plot("POST", [] {
    G_PLAKOR* g = plk::qqgglb();
    plk::qqmove(g, 100, 100);
    for (int i = 1; i < 250; ++i) plk::qqdraw(g, static_cast<real>(100 + 10 * i), static_cast<real>(i % 2 ? 200 : 100));
  });
  const std::vector<std::string> cmds = commands(text);
  // The 250 points make 252 path points, since the two cuts each write their joining point twice:
  // points 1 to 100, 100 to 199, then 199 to 250.
  EXPECT_EQ(path_lengths(cmds), (std::vector<int>{100, 100, 52}));
  // Each path starts where the previous one ended.
  std::string last;
  for (const std::string& c : cmds) {
    if (c[0] == 'u' && !last.empty()) {
      EXPECT_EQ(c.substr(2), last.substr(2));
    }
    if (c[0] == 'd') last = c;
  }
  EXPECT_EQ(ghostscript("nullpage", name_).status, 0);
}

// A run of points reaches the path as the same points one by one: rounded as jqqdev rounds a
// point (device_units, several values a step), repeats dropped, paths cut at 100 points, on a
// turned and an unturned page, in long runs and in runs of a few points.
TEST_F(PostScript, ARunOfPointsIsWrittenAsItsPointsOneByOne) {
  std::vector<real> x, y;
  for (int i = 0; i < 260; ++i) {
    x.push_back(static_cast<real>(100 + 3.7 * i + (i % 9 == 0 ? 0.4 : 0)));
    y.push_back(static_cast<real>(i % 13 < 3 ? 500 : 500 + 0.3 * (i % 40) * (i % 40)));
  }
  // Ten points equal to number 49 must vanish in both ways of drawing; in pieces of 3, 4 and 1 the
  // repeats also cross the border between two runs.
  for (int k = 50; k < 60; ++k) x[k] = x[49], y[k] = y[49];  // repeats inside a run
  for (const char* mode : {"LAND", "NONE"}) {
    {
      plk::test::CaptureStdout quiet;
      pagmod(mode);
    }
    // Point 0 is the move, which leaves 259 to draw: one run of 259, 86 runs of 3 and a last one
    // of 1, 64 runs of 4 and a last one of 3, or single points.
    for (const int piece : {260, 3, 4, 1}) {
      SCOPED_TRACE(std::string(mode) + " in runs of " + std::to_string(piece));
      std::string text[2];
      // Way 0 draws point by point and serves as the reference; way 1 passes the same points as
      // runs.
      for (int way = 0; way < 2; ++way) {
        text[way] = plot("POST", [&] {
          G_PLAKOR* g = plk::qqgglb();
          plk::xjdraw(g, x[0], y[0], 3);
          for (int at = 1; at < 260; at += piece) {
            const int n = 260 - at < piece ? 260 - at : piece;
            if (way == 0)
              for (int i = 0; i < n; ++i) plk::xjdraw(g, x[at + i], y[at + i], 2);
            else
              plk::xjdraw_run(g, x.data() + at, y.data() + at, n);
          }
        });
      }
      EXPECT_EQ(commands(text[0]), commands(text[1]));
      // Two empty lists would compare equal, so the count shows that something was drawn; 250 of
      // the 260 points remain once the repeats are gone.
      EXPECT_GT(commands(text[1]).size(), 200u);
    }
  }
  plk::test::CaptureStdout quiet;
  pagmod("LAND");
}

// The rounding of a run of coordinates is jqqdev's of each, to the unit: halves, both edges of
// the int range, NaN and infinities, in every place of a vector step, straight and turned.
TEST(DeviceUnits, ARunRoundsAsEachPointRounds) {
  const double inf = std::numeric_limits<double>::infinity();
  const double odd[] = {0, -0.0, 0.5, -0.5, 0.49999, -1.5, 2147483646.4, 2147483647.0, 2147483647.6,
                        -2147483646.6, -2147483647.5, -3e9, 4e9, std::nan(""), inf, -inf, 1234.4999, 99.5};
  const int kinds = static_cast<int>(sizeof odd / sizeof odd[0]);
  const real s = static_cast<real>(1.8581), off = static_cast<real>(2099);
  for (int n = 0; n <= 11; ++n)
    for (int at = 0; at < kinds; ++at) {
      std::vector<real> v(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) v[i] = static_cast<real>(10.25 * i - 7);
      // Dividing by the scale makes the product land close to the odd value again. The index at %
      // n moves the value through the places: with n = 4, value 6 goes to place 2.
      if (n > 0) v[at % n] = static_cast<real>(odd[at] / 1.8581);
      // One cell more than the run needs, filled with -5, reveals a write past the end, also for
      // the empty run.
      std::vector<int> straight(v.size() + 1, -5), turned(v.size() + 1, -5);
      plk::device_units<false>(v.data(), n, s, off, straight.data());
      plk::device_units<true>(v.data(), n, s, off, turned.data());
      for (int i = 0; i < n; ++i) {
        EXPECT_EQ(straight[i], plk::jqqdev(v[i] * s)) << static_cast<double>(v[i]);
        EXPECT_EQ(turned[i], plk::jqqdev((off - v[i]) * s)) << static_cast<double>(v[i]);
      }
      EXPECT_EQ(straight[n], -5);
      EXPECT_EQ(turned[n], -5);
    }
}

TEST_F(PostScript, DotBecomesAShortHorizontalLine) {
  const std::string text = plot("POST", [] {
    // Both calls name the same point. Its rounded x is 929, and the expected stroke reaches two
    // units to either side, from 927 to 931, so that the dot has a length.
    G_PLAKOR* g = plk::qqgglb();
    plk::qqmove(g, 1000, 500);
    plk::qqdraw(g, 1000, 500);
  });
  // (1000, 500) turned: x = 500 s, y = 1000 s with s = 3900 / 2099.
  EXPECT_EQ(commands(text), (std::vector<std::string>{"f 0 0 0", "u 927 1858", "d 931 1858", "p"}));
}

TEST_F(PostScript, ColourChangeInsideAPolylineGoesOnFromTheFlushedPoint) {
  const std::string text = plot("PSCL", [] {
    G_PLAKOR* g = plk::qqgglb();
    plk::xjdraw(g, 0, 0, 3);
    plk::xjdraw(g, 0, 100, 2);
    plk::qqsclr(g, 0x0100FF00);
    plk::xjdraw(g, 100, 100, 2);
  });
  const std::vector<std::string> cmds = commands(text);
  // Only the last seven commands are compared, as the background and the first colour come before
  // them. The new path must start at 186 0, where the flushed one ended, although no new move was
  // made.
  const std::vector<std::string> tail(cmds.end() - 7, cmds.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"u 0 0", "d 186 0", "p", "f 0 255 0", "u 186 0", "d 186 186", "p"}));
}

TEST_F(PostScript, InformationTextBelongsToOnePlot) {
  {
    plk::test::CaptureStdout out;
    psmeta("%%Title: first", "INFO");
    psmeta("%%Title: second", "info");
    psmeta("%%Title: third", "INF");  // the key must be INFO
    // The rejected third call leaves the stored text alone: the second title, which replaced the
    // first, is the one written below.
    EXPECT_EQ(out.text(), " <<<< Warning 2: Incorrect parameter in psmeta!   (INF)\n");
  }
  std::string text = plot("POST", [] {});
  EXPECT_EQ(text.find("%%Title: first"), std::string::npos);
  EXPECT_NE(text.find("%%CreationDate: 05.03.2024 , 07:08:09\n%%Title: second\n%%Pages: (atend)\n"), std::string::npos);
  // The end of the plot drops the text, so the next plot writes no title.
  EXPECT_EQ(plk::qqgglb()->cpsinf, nullptr);
  text = plot("POST", [] {});
  EXPECT_EQ(text.find("%%Title"), std::string::npos);
}

TEST_F(PostScript, SinglePageModeHasNoPrologFramingOrTrailer) {
  {
    plk::test::CaptureStdout quiet;
    psmode("SING");
  }
  const std::string text = plot("POST", [] { line(0, 0, 100, 100); });
  EXPECT_NE(text.find("%%EndComments\n%%Page: 1 1\n2 setlinecap 2 setlinejoin\n/cm "), std::string::npos);
  EXPECT_EQ(text.find("%%BeginProlog"), std::string::npos);
  EXPECT_EQ(text.find("%%Trailer"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 10), "showpage \n");
  EXPECT_EQ(ghostscript("nullpage", name_).status, 0);
}

TEST_F(PostScript, PsmodeKeepsDocumentModesBeforeThePlot) {
  plk::test::CaptureStdout out;
  psmode("MULT");
  psmode("GREE");  // a character mode: stored at level 0 with warning 3
  G_PLAKOR* g = plk::qqgglb();
  EXPECT_EQ(g->ipsold, 0);
  // ipsold holds the document mode and ipsmod the character mode, so GREE changes the second
  // without touching MULT in the first.
  EXPECT_EQ(g->ipsmod, 1);
  metafl("POST");
  plkini();
  psmode("SING");  // document modes only before plkini
  psmode("both");
  // SING at level 1 is refused with a warning and ipsold stays 0, whereas the character mode is
  // accepted there.
  EXPECT_EQ(g->ipsold, 0);
  EXPECT_EQ(g->ipsmod, 3);
  g->nunit = 0;
  plkfin();
  psmode("SINGLE!");  // the first four characters decide
  EXPECT_EQ(g->ipsold, 1);
  // Exactly two warnings, for GREE at level 0 and SING at level 1, show that the other psmode
  // calls passed without one.
  EXPECT_EQ(out.text(),
            " <<<< Warning 3: Incorrect level in psmode!   ( 0)\n"
            " <<<< Warning 3: Incorrect level in psmode!   ( 1)\n");
}

TEST_F(PostScript, RenderedPageShowsTheLineWhereThePlotPutIt) {
  plot("POST", [] {
    setclr(0x010000FF);
    line(500, 1000, 2500, 1000);  // across the landscape page at a third of its width
  });
  // At 72 dots per inch one pixel is one point, so the paper positions below serve directly as
  // pixel positions.
  ASSERT_EQ(ghostscript("ppmraw", name_, "-r72 -sOutputFile=page.ppm").status, 0);
  const std::string ppm = read_file("page.ppm");
  // The header: "P6", width, height, maximum, each after blanks or comment lines, then one blank.
  std::size_t at = 0;
  // Reads the next header number and moves the shared position at past it, so the calls must
  // follow the order of the fields.
  auto number = [&]() {
    for (;;) {
      while (at < ppm.size() && std::isspace(static_cast<unsigned char>(ppm[at]))) ++at;
      if (at < ppm.size() && ppm[at] == '#') {
        while (at < ppm.size() && ppm[at] != '\n') ++at;
        continue;
      }
      break;
    }
    long v = 0;
    while (at < ppm.size() && std::isdigit(static_cast<unsigned char>(ppm[at]))) v = v * 10 + (ppm[at++] - '0');
    return v;
  };
  ASSERT_EQ(ppm.compare(0, 2, "P6"), 0);
  at = 2;
  const long w = number(), h = number(), maxval = number();
  ASSERT_EQ(maxval, 255);
  ASSERT_TRUE(w > 0 && h > 0 && w < 10000 && h < 10000);
  // Exactly one blank is skipped, since a pixel byte may itself have the value of a blank.
  const std::size_t data = at + 1;
  // Three bytes a pixel must account for the rest of the file; this also keeps the reads in red()
  // inside the buffer.
  ASSERT_EQ(ppm.size(), data + 3u * w * h);
  auto red = [&](int x, int y) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(ppm.data() + data + 3u * (y * w + x));
    return p[0] > 200 && p[1] < 80 && p[2] < 80;
  };
  // Paper x = (1000 s + 150) c = 284.6 points; paper y from (500 s + 200) c to (2500 s + 200) c.
  auto red_near = [&](int y) {
    for (int x = 282; x <= 287; ++x)
      if (red(x, y)) return true;
    return false;
  };
  // Image rows count from the top and paper heights from the bottom, hence h - ypt. The line runs
  // from 160 to 687 points, so these four heights lie on it and the next two beyond its ends.
  for (int ypt : {175, 300, 450, 650}) EXPECT_TRUE(red_near(h - ypt)) << ypt;
  for (int ypt : {120, 720}) EXPECT_FALSE(red_near(h - ypt)) << ypt;
  int reds = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) reds += red(x, y);
  // The line is about 527 points long and under one point wide, which gives one or two pixels a
  // row; the bounds reject a broken line as well as a filled area.
  EXPECT_GT(reds, 500);
  EXPECT_LT(reds, 2000);
}

}  // namespace
