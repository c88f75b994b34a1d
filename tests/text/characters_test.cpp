// The character layer: which back end draws a character, the partial-slot mapping, the script
// slot's gap, fixed width, mixed alphabets, and filled characters, small and too large.
#include "text/characters.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "devices/device_numbers.hpp"
#include "pen/pen_path.hpp"
#include "text/font_registration.hpp"
#include "text/text_codes.hpp"
#include "text/text_fixture.hpp"

namespace {

using namespace plk::test::text;

class Characters : public plk::test::TextPlotTest {};

// The partial-slot mapping: the index a code of each slot draws, and whether from the standard slot.
TEST_F(Characters, PartialSlotMapping) {
  struct Case {
    int font, slot, code;
    int index;     // index drawn
    int standard;  // 1: from the standard slot
  };
  const Case cases[] = {
      // Greek, mathematics, script: letters own, the rest standard; upper codes own.
      {3, 2, 'A', 2, 0},   {3, 2, 'z', 53, 0},  {3, 2, '1', 18, 1},  {3, 2, 127, 54, 0}, {3, 2, 147, 74, 0},
      {3, 5, 'a', 28, 0},  {3, 5, '[', 60, 1},  {3, 5, 133, 60, 0},  {3, 3, 'Q', 18, 0}, {3, 3, 160, 87, 0},
      {3, 3, 163, 32, 1},  {3, 3, '+', 12, 1},
      // Cyrillic: its own signs and letters, "?" above 126.
      {3, 6, '$', 2, 0},   {3, 6, '&', 4, 0},   {3, 6, '<', 5, 0},   {3, 6, '>', 7, 0},  {3, 6, 'A', 8, 0},
      {3, 6, '^', 37, 0},  {3, 6, 'a', 38, 0},  {3, 6, '~', 67, 0},  {3, 6, '!', 2, 1},  {3, 6, '_', 64, 1},
      {3, 6, 130, 32, 1},
      // The complex font's italic: small letters and three more own.
      {3, 4, 'a', 2, 0},   {3, 4, 'z', 27, 0},  {3, 4, 130, 28, 0},  {3, 4, 132, 30, 0}, {3, 4, 'A', 34, 1},
      {3, 4, 133, 102, 1},
      // The gothic font's italic: letters own, "?" above 126.
      {7, 4, 'B', 3, 0},   {7, 4, 'b', 29, 0},  {7, 4, 128, 32, 1},  {7, 4, '5', 22, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.font) + "/" + std::to_string(c.slot) + "/" + std::to_string(c.code));
    plk::register_font(g, c.font);
    g->nalf = c.slot;
    int k = c.code - 31, standard = -1;
    plk::gcspec(g, &k, &standard);
    EXPECT_EQ(k, c.index);
    EXPECT_EQ(standard, c.standard);
  }
  // The standard slot is complete: nothing changes.
  g->nalf = 1;
  int k = 100, standard = -1;
  plk::gcspec(g, &k, &standard);
  EXPECT_EQ(k, 100);
  EXPECT_EQ(standard, 0);
  end_plot();
}

TEST_F(Characters, BackEnds) {
  struct Case {
    int ndev, ipsfnt, ipsmod, imgopt, igrfit, slot;
    int back;
  };
  using plk::kPsFont;
  using plk::kStrokes;
  using plk::kPost;
  using plk::kSvg;
  using plk::kWindow;
  using plk::kWmf;
  const Case cases[] = {
      {kPost, 0, 0, 0, 0, 1, kStrokes},           {kPost, 1, 0, 0, 0, 1, kPsFont},
      {kPost, 1, 0, 0, 1, 1, kStrokes},           {kPost, 1, 1, 0, 0, 2, kPsFont},
      {kPost, 1, 2, 0, 0, 2, kStrokes},           {kPost, 1, 2, 0, 0, 4, kPsFont},
      {kPost, 1, 3, 0, 0, 4, kPsFont},            {kPost, 1, 3, 0, 0, 5, kStrokes},
      {kWindow, 2, 0, 0, 0, 1, plk::kSystemFont}, {kWindow, 2, 0, 1, 0, 1, kStrokes},
      {kWindow, 2, 0, 0, 0, 2, kStrokes},         {kWmf, 2, 0, 0, 0, 1, plk::kSystemFont},
      {kWmf, 2, 0, 0, 0, 3, kStrokes},            {kSvg, 3, 0, 0, 0, 1, plk::kBitmapFont},
      {kSvg, 4, 0, 0, 0, 1, plk::kTrueTypeFont},  {kSvg, 4, 0, 0, 0, 6, kStrokes},
  };
  const int ndev = g->ndev;
  for (const Case& c : cases) {
    g->ndev = c.ndev;
    g->ipsfnt = c.ipsfnt;
    g->ipsmod = static_cast<decltype(g->ipsmod)>(c.ipsmod);
    g->imgopt = c.imgopt;
    g->igrfit = c.igrfit;
    EXPECT_EQ(plk::text_backend(g, c.slot), c.back) << c.ndev << " " << c.ipsfnt << " " << c.ipsmod << " " << c.slot;
  }
  g->ndev = ndev;
  g->ipsfnt = 0;
  g->ipsmod = 0;
  g->imgopt = 0;
  g->igrfit = 0;
  // The Symbol font has the Greek letters in its own order.
  EXPECT_EQ(plk::qqgreek('C'), 'G');
  EXPECT_EQ(plk::qqgreek('g'), 'c');
  EXPECT_EQ(plk::qqgreek('Y'), 'U');
  EXPECT_EQ(plk::qqgreek('u'), 'y');
  EXPECT_EQ(plk::qqgreek('A'), 'A');
  end_plot();
}

// A coding that moves a character into another slot does so for that character only.
TEST_F(Characters, CodingSlotLastsOneCharacter) {
  plk::complx(g);
  g->icdfnt = plk::kCodeIso5;
  g->nalf = 1;
  g->xalf = g->yalf = 500;
  g->inoplt = 1;
  plk::alfcha(g, 0xB0);  // А, drawn from the Cyrillic slot
  EXPECT_EQ(g->iswopt, 6);
  EXPECT_EQ(g->nalf, 1);
  plk::alfcha(g, 'A');
  EXPECT_EQ(g->iswopt, 1);
  g->inoplt = 0;
  end_plot();
}

// The script slot: a borrowed character after one of the slot's own letters gets a gap; a
// borrowed blank does not and takes the gap away from what follows it.
TEST_F(Characters, ScriptGapBeforeBorrowedCharacters) {
  plk::complx(g);
  g->nbasbt = 5;
  const int joined = nlmess("ab1"), spaced = nlmess("ab 1");
  g->nbasbt = 1;
  const double blank = 9 * 35 / 20.0;  // nblksp x xfalf of the standard slot at height 36
  EXPECT_NEAR(joined - spaced, -blank, 1.0);
  end_plot();
}

// Fixed width: a narrow character is centred in its cell, and the pen moves a whole cell on.
TEST_F(Characters, FixedWidthCentresInTheCell) {
  plk::complx(g);
  g->ifixsp = 1;
  g->xfixsp = 1;
  g->xcspc = static_cast<plk::real>(0.1);  // the spacing of fixed width: 0.1 x 36
  messag("i", 300, 300);
  g->xcspc = 0;
  const double cell = 1.0 * 1.4 * 35;
  EXPECT_NEAR(g->xalf - g->xbas, cell + 3.6, 1e-3);
  const Extent e = extent(end_plot_pen());
  EXPECT_NEAR((e.x0 + e.x1) / 2, 300 + cell / 2, 1.0);
}

// Mixed alphabets: the characters between a start and an end character come from the entry's slot.
TEST_F(Characters, MixedAlphabetSegmentsDrawInTheirSlot) {
  plk::complx(g);
  g->imixbt = 1;
  g->nalfbt[1] = 2;
  g->ialfbt[1] = '<';
  g->ialfb2[1] = '>';
  messag("a<ab>c", 300, 300);
  g->imixbt = 0;
  messag("a", 300, 700);
  g->nbasbt = 2;
  messag("ab", 999, 999);
  g->nbasbt = 1;
  messag("c", 999, 999);
  const std::vector<TraceEvent> ev = end_plot_pen();
  std::vector<TraceEvent> mixed, parts;
  for (TraceEvent t : ev) {
    if (t.y < 500) mixed.push_back(t);
    if (t.y > 500) {
      t.y -= 400;
      parts.push_back(t);
    }
  }
  EXPECT_FALSE(mixed.empty());
  EXPECT_EQ(plk::test::describe(mixed), plk::test::describe(parts));
}

// A filled character collects its contours into one polygon: two contours of p and q points
// give p + q + 1 points; with character shading on, the polygon is hatched inside the outline.
TEST_F(Characters, FilledCharactersAreHatchedInsideTheirOutline) {
  plk::helve(g);
  height(80);
  messag("A", 300, 300);
  g->nshade = 1;
  messag("A", 300, 600);
  g->nshade = 0;
  const std::vector<TraceEvent> ev = end_plot_pen();
  Extent outline, hatched;
  for (const TraceEvent& t : ev) (t.y < 450 ? outline : hatched).add(t.x, t.y - (t.y < 450 ? 0 : 300));
  EXPECT_GT(hatched.points, outline.points + 40);  // the hatch lines
  EXPECT_NEAR(hatched.x0, outline.x0, 0.6);
  EXPECT_NEAR(hatched.x1, outline.x1, 0.6);
  EXPECT_NEAR(hatched.y0, outline.y0, 0.6);
  EXPECT_NEAR(hatched.y1, outline.y1, 0.6);
}

TEST_F(Characters, ContoursOfAFilledCharacterFormOnePolygon) {
  plk::helve(g);
  g->xalf = 300;
  g->yalf = 300;
  plk::salfpa(g, 1);
  int collected = 0;
  plk::shdcon(g, 0, 9, 0, 0, g->xfalf, g->yfalf, &collected);
  EXPECT_EQ(collected, 9);
  const plk::real last_x = g->xshdwk[8], last_y = g->yshdwk[8];
  plk::shdcon(g, 9, 4, 0, 0, g->xfalf, g->yfalf, &collected);
  EXPECT_EQ(collected, 9 + 4 + 1);
  EXPECT_EQ(g->xshdwk[13], last_x);  // back to where the first contour ended
  EXPECT_EQ(g->yshdwk[13], last_y);
  plk::qqstrk(g);
  end_plot();
}

// A filled character of more points than the fill arrays hold is drawn as its outline only, and
// nothing beyond the arrays is written.
TEST_F(Characters, FilledCharacterBeyondTheFillArraysStaysAnOutline) {
  // Three square-ish contours of 80 points each in a set of two tables, as character "!".
  static int16_t xs[240], ys[240];
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < 80; ++i) {
      const double a = 2 * M_PI * i / 79;
      xs[c * 80 + i] = static_cast<int16_t>(60 + c * 40 + std::lround(30 * std::cos(a)));
      ys[c * 80 + i] = static_cast<int16_t>(100 + std::lround(30 * std::sin(a)));
    }
  static const int16_t index[] = {7, 80, 1, 80, 81, 80, 161};
  plk::lcinit(g, 11);
  for (int s = 0; s < 6; ++s) plk::lcsets(g, xs, ys, -240, index, 7, 2);
  g->nshade = 1;
  const auto before = std::vector<char>(reinterpret_cast<const char*>(g->ipkalf),
                                        reinterpret_cast<const char*>(g->ipkalf) + sizeof g->ipkalf);
  messag("!", 300, 300);
  const auto after = std::vector<char>(reinterpret_cast<const char*>(g->ipkalf),
                                       reinterpret_cast<const char*>(g->ipkalf) + sizeof g->ipkalf);
  EXPECT_EQ(before, after);
  g->nshade = 0;
  const std::vector<TraceEvent> ev = end_plot_pen();
  int moves = 0;
  for (const TraceEvent& t : ev) moves += t.kind == TraceEvent::kMove;
  EXPECT_EQ(moves, 3);  // the three outlines, no hatch lines
}

// Device-font characters inside a contour plot's clip circle are drawn, those outside are not;
// without the circle every character is.
TEST_F(Characters, ClipCircleOfDeviceFontCharacters) {
  g->xmit = 1000;
  g->ymit = 1000;
  g->rad = 100;
  angle(0);
  g->iclphw = 0;
  EXPECT_EQ(plk::jqqhwc(g, 5000, 5000, 10, 10), 0);
  g->iclphw = 1;
  EXPECT_EQ(plk::jqqhwc(g, 990, 1010, 10, 10), 0);  // cell centre (1000, 1000)
  EXPECT_EQ(plk::jqqhwc(g, 1085, 1010, 10, 10), 0);  // centre 95 from the middle
  EXPECT_EQ(plk::jqqhwc(g, 1095, 1010, 10, 10), 1);  // 105
  angle(90);  // the cell turns with the text: its centre lies up and left of the pen
  EXPECT_EQ(plk::jqqhwc(g, 1010, 1010, 10, 10), 0);  // centre (1000, 1000)
  EXPECT_EQ(plk::jqqhwc(g, 1010, 1120, 10, 10), 1);  // centre (1000, 1110)
  g->iclphw = 0;
  angle(0);
  end_plot();
}

}  // namespace
