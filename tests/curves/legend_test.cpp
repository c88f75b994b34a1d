// Legends: the layouts and positions read back from the SVG texts of whole plots, the warnings of
// the legend routines, and the sizes that the spacing settings, titles and mixed lines give.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "curves/curve_plot.hpp"
#include "curves/legend_layout.hpp"
#include "support/plot_fixture.hpp"
#include "support/text_match.hpp"

namespace {

using plk::real;
using plk::test::TraceEvent;

// A word of an SVG text: its characters in order along one base line, and where it starts.
struct Word {
  std::string text;
  double x, y;
};

// The SVG writer puts each character of a device font into a <text> element of its own; the
// characters on one base line that follow each other closely make a word.
std::vector<Word> svg_words(const std::string& svg, double gap) {
  std::vector<Word> out;
  const char* element = R"re(<text x="([-0-9.]+)" y="([-0-9.]+)"[^>]*>([^<]*)</text>)re";
  double last_x = -1e9, last_y = -1e9;
  for (const plk::test::Groups& m : plk::test::regex_all(svg, element)) {
    const double x = std::stod(m[1]), y = std::stod(m[2]);
    const std::string& c = m[3];
    if (!out.empty() && std::fabs(y - last_y) < 0.5 && x > last_x && x - last_x < gap)
      out.back().text += c;
    else
      out.push_back({c, x, y});
    last_x = x, last_y = y;
  }
  return out;
}

class LegendPlot : public plk::test::PlotTest {
 protected:
  // A plot to SVG with three curves and a legend of three lines in the Helvetica font; returns
  // the words of the file in plot units.
  // `before` runs before legini, `after` after it.
  std::vector<Word> plot(int ncor, const std::function<void()>& before = nullptr,
                         const std::function<void()>& after = nullptr, int lines = 3) {
    {
      plk::test::CaptureStdout quiet;
      ::metafl("SVG");
      ::setfil("legend.svg");
      ::filmod("DELETE");
      ::plkini();
    }
    plk::test::CaptureStdout out;
    g = plk::qqgglb();
    ::psfont("Helvetica");
    ::height(30);
    ::axspos(500, 1700);
    ::axslen(1400, 1000);
    if (before) before();
    ::legini(cbuf, lines, 20);
    if (after) after();
    ::graf(0, 10, 0, 2, 0, 10, 0, 2);
    const real x[] = {1, 5, 9}, y1[] = {1, 5, 2}, y2[] = {2, 6, 3}, y3[] = {3, 7, 4};
    ::incmrk(1);
    ::curve(x, y1, 3);
    ::curve(x, y2, 3);
    ::curve(x, y3, 3);
    const char* names[] = {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"};
    for (int i = 0; i < lines; ++i) ::leglin(cbuf, names[i], i + 1);
    width_ = ::nxlegn(cbuf), height_ = ::nylegn(cbuf);
    spaces_ = plk::qqGetSpaces(g);
    corner(ncor);
    ::legend(cbuf, ncor);
    const double scale = g->xscf;
    ::endgrf();
    ::plkfin();
    printed_ = out.text();
    std::FILE* f = std::fopen("legend.svg", "rb");
    std::string svg;
    if (f) {
      char buf[65536];
      std::size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) svg.append(buf, n);
      std::fclose(f);
    }
    EXPECT_EQ(svg_dtd_check("legend.svg").status, 0);
    std::vector<Word> words = svg_words(svg, 40 * scale);
    for (Word& w : words) w.x /= scale, w.y /= scale;
    return words;
  }
  // The upper left corner of the legend at corner ncor, from the page and axis-system geometry.
  void corner(int ncor) {
    const int m = static_cast<int>(g->nhchar * g->flg2), w = width_, h = height_;
    const int right = g->nxres - w - m + 2, bottom = g->nyres - h - m + 2;
    const int centre = g->nya - g->nyl / 2 - h / 2;
    const int xs[] = {m, right, right, m, g->nxa + m, g->nenx - w - m + 2, g->nenx - w - m + 2, g->nxa + m, m, right};
    const int ys[] = {bottom, bottom, m, m, g->nya - h - m + 2, g->nya - h - m + 2, g->neny + m, g->neny + m, centre, centre};
    x_ = xs[ncor - 1], y_ = ys[ncor - 1];
  }
  const Word* find(const std::vector<Word>& words, const std::string& text) {
    for (const Word& w : words)
      if (w.text == text) return &w;
    ADD_FAILURE() << "no word " << text;
    return nullptr;
  }

  G_PLAKOR* g = nullptr;
  char cbuf[3 * 20 + 40 * 20] = {};
  int width_ = 0, height_ = 0, x_ = 0, y_ = 0;
  plk::LegendSpaces spaces_{};
  std::string printed_;

  // The first text starts after the margin, the sample and the distance, in the first row below
  // the title; its base line lies inside that row.
  void expect_first(const std::vector<Word>& words, const char* name) {
    const Word* w = find(words, name);
    if (!w) return;
    EXPECT_NEAR(w->x, x_ + spaces_.margin + spaces_.patlen + spaces_.dist, 1.5);
    const double top = y_ + spaces_.margin + static_cast<int>(1.5 * g->nhchar * g->xlinsp);
    EXPECT_GE(w->y, top);
    EXPECT_LE(w->y, top + g->nhchar + 1);
  }
};

struct Layout {
  const char* name;
  std::function<void()> before, after;
  int lines;
  // Words that share a row (same base line, left to right) and a column (same start, top down).
  std::vector<std::vector<const char*>> rows, columns;
};

// Every layout in every corner: the first line where the corner puts it, the others in their
// cells.
TEST_F(LegendPlot, LayoutsInEveryCorner) {
  const std::vector<Layout> layouts = {
      {"vertical", nullptr, nullptr, 3, {}, {{"Alpha", "Beta", "Gamma"}}},
      {"horizontal", [] { ::legtyp("HORI"); }, nullptr, 3, {{"Alpha", "Beta", "Gamma"}}, {}},
      {"table along the rows", [] { ::legtyp("TABL"); }, [] { ::legtbl(2, "HORI"); }, 5,
       {{"Alpha", "Beta"}, {"Gamma", "Delta"}}, {{"Alpha", "Gamma", "Epsilon"}, {"Beta", "Delta"}}},
      {"table down the columns", [] { ::legtyp("TABL"); }, [] { ::legtbl(2, "VERT"); }, 5,
       {{"Alpha", "Delta"}, {"Beta", "Epsilon"}}, {{"Alpha", "Beta", "Gamma"}, {"Delta", "Epsilon"}}},
  };
  for (const Layout& l : layouts)
    for (int ncor = 1; ncor <= 10; ++ncor) {
      SCOPED_TRACE(std::string(l.name) + ", corner " + std::to_string(ncor));
      const std::vector<Word> words = plot(ncor, l.before, l.after, l.lines);
      expect_first(words, "Alpha");
      for (const auto& row : l.rows)
        for (std::size_t i = 1; i < row.size(); ++i) {
          const Word* a = find(words, row[i - 1]);
          const Word* b = find(words, row[i]);
          if (!a || !b) continue;
          EXPECT_NEAR(a->y, b->y, 0.5) << row[i];
          EXPECT_GT(b->x - a->x, spaces_.patlen + spaces_.dist + spaces_.hspace) << row[i];
        }
      for (const auto& column : l.columns)
        for (std::size_t i = 1; i < column.size(); ++i) {
          const Word* a = find(words, column[i - 1]);
          const Word* b = find(words, column[i]);
          if (!a || !b) continue;
          EXPECT_NEAR(a->x, b->x, 1.5) << column[i];
          EXPECT_NEAR(b->y - a->y, spaces_.lh, 1.0) << column[i];
        }
      if (const Word* title = find(words, "Legende")) {
        EXPECT_GT(title->x, x_);
        EXPECT_LT(title->x + 100, x_ + width_);
      }
      const bool short_of_curves = l.lines > 3;
      EXPECT_EQ(printed_.find("Warning 42: More legend lines than calls to curve in legend!") != std::string::npos,
                short_of_curves)
          << printed_;
    }
}

}  // namespace

namespace {

class Legend : public plk::test::CurvePlot {
 protected:
  void curves(int count, int incm = 1) {
    plk::call::incmrk(g, incm);
    const real x[] = {1, 5, 9}, y[] = {1, 5, 2};
    for (int i = 0; i < count; ++i) plk::call::curve(g, x, y, 3);
  }
  std::string said() {
    pen();
    return printed_;
  }
  char cbuf[80 * 20] = {};
};

// Refused calls and the warnings of incomplete legends.
TEST_F(Legend, Warnings) {
  struct Case {
    const char* name;
    std::function<void()> run;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {"legend before legini", [this] { plk::call::legend(g, cbuf, 7); },
       {"Warning 15: No call to legini before in legend!"}},
      {"leglin and nxlegn before legini",
       [this] {
         plk::call::leglin(g, cbuf, "A", 1);
         EXPECT_EQ(plk::call::nxlegn(g, cbuf), 0);
       },
       {"Warning 15: No call to legini before in leglin!", "Warning 15: No call to legini before in nxlegn!"}},
      {"bad sizes",
       [this] {
         plk::call::legini(g, cbuf, 81, 10);
         plk::call::legini(g, cbuf, 1, 257);
         EXPECT_EQ(g->ilgopt, 0);
       },
       {"Warning 2: Incorrect parameter in legini!"}},
      {"too long a line",
       [this] {
         plk::call::legini(g, cbuf, 2, 5);
         plk::call::leglin(g, cbuf, "Too long", 2);
         plk::call::leglin(g, cbuf, "Fits      ", 1);  // trailing blanks do not count
         plk::call::leglin(g, cbuf, "X", 3);
         EXPECT_EQ(std::string(cbuf, 10), std::string("Fits      "));
       },
       {"Warning 16: Too long string for legend line in leglin!", "Warning 2: Incorrect parameter in leglin!"}},
      {"bad corner",
       [this] {
         curves(1);
         plk::call::legini(g, cbuf, 1, 10);
         plk::call::legend(g, cbuf, 11);
       },
       {"Warning 2: Incorrect parameter in legend!"}},
      {"more lines than curves",
       [this] {
         curves(3);
         plk::call::legini(g, cbuf, 4, 20);
         plk::call::legend(g, cbuf, 7);
       },
       {"Warning 42: More legend lines than calls to curve in legend!", "( 1)"}},
      {"a line legpat left undefined",
       [this] {
         plk::call::legini(g, cbuf, 2, 20);
         plk::call::legpat(g, 0, 1, 3, -1, -1, 1);
         curves(2);
         plk::call::legend(g, cbuf, 7);
       },
       {"Warning 149: Undefined legend line in legend!", "( 2)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart_plot();
    open();
    c.run();
    const std::string text = said();
    for (const std::string& m : c.messages) EXPECT_NE(text.find(m), std::string::npos) << m << "\n" << text;
  }
}

TEST_F(Legend, IniClearsTheBuffer) {
  std::memset(cbuf, 'x', sizeof cbuf);
  plk::call::legini(g, cbuf, 3, 4);
  EXPECT_EQ(cbuf[0], '\0');
  EXPECT_EQ(std::string(cbuf + 1, 11), std::string(11, ' '));
  EXPECT_EQ(cbuf[12], 'x');  // nothing beyond the 3 x 4 characters
  end_plot();
}

// The spacing settings, the title and mixed lines in the legend's size.
TEST_F(Legend, SizesFollowTheSettings) {
  open();
  curves(2, -1);  // symbols only: half a sample
  plk::call::legini(g, cbuf, 2, 20);
  plk::call::leglin(g, cbuf, "One", 1);
  plk::call::leglin(g, cbuf, "Two", 2);
  const int h = g->nhchar;
  EXPECT_EQ(plk::qqGetSpaces(g).patlen, static_cast<int>(4.0 * h) / 2);
  plk::call::legval(g, -30, "PATT");
  EXPECT_EQ(plk::qqGetSpaces(g).patlen, 15);
  plk::call::legtit(g, "");
  const int plain = plk::call::nylegn(g, cbuf);
  plk::call::mixleg(g);
  plk::call::leglin(g, cbuf, "One/Two", 1);
  // A second text in the last row: ls more.
  plk::call::leglin(g, cbuf, "Three/Four", 2);
  EXPECT_EQ(plk::call::nylegn(g, cbuf) - plain, 2 * plk::qqGetSpaces(g).ls);
  // A title wider than the body: the legend takes the title's width and centres the body.
  EXPECT_EQ(g->nlgcen, 0);
  plk::call::legtit(g, "A title much wider than the two lines below it");
  const int w = plk::call::nxlegn(g, cbuf);
  EXPECT_EQ(g->nlgcen, 1);
  EXPECT_GT(w, g->nlgmx + 2 * plk::qqGetSpaces(g).margin);
  end_plot();
}

// Each legend line shows its sample: a line of the sample length with the symbol in its middle,
// half a character height below the row's top.
TEST_F(Legend, SamplesShowLineAndSymbol) {
  open();
  plk::call::legini(g, cbuf, 3, 20);
  plk::call::marker(g, 3);
  curves(3);
  plk::call::leglin(g, cbuf, "Alpha", 1);
  plk::call::leglin(g, cbuf, "Beta", 2);
  plk::call::leglin(g, cbuf, "Gamma", 3);
  const plk::LegendSpaces sp = plk::qqGetSpaces(g);
  EXPECT_EQ(sp.patlen, 4 * g->nhchar);
  plk::call::legend(g, cbuf, 7);
  EXPECT_EQ(g->nsym, 3 + 3);  // the symbol after three sets, unchanged by the legend
  const std::vector<TraceEvent> ev = pen();
  int samples = 0;
  for (std::size_t i = 1; i < ev.size(); ++i)
    if (ev[i].kind == TraceEvent::kDraw && ev[i - 1].kind == TraceEvent::kMove &&
        std::fabs(ev[i].y - ev[i - 1].y) < 0.6 && std::fabs(ev[i].x - ev[i - 1].x - sp.patlen) < 1.1)
      ++samples;
  EXPECT_EQ(samples, 3);
}

}  // namespace
