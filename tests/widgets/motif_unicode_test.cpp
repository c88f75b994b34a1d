// Widget fonts of the ISO 10646 kind on the test display: a dialog of every kind of widget shows
// its texts in such a font as it does in the standard font of the same face (its Latin-1 glyphs
// are the same), characters beyond Latin-1 show ink, text typed into a field comes back in
// UTF-8, and the stand-alone dialogs show their texts too.
#include "widgets/dialog_driver.hpp"  // gtest before X11

#include <Xm/List.h>
#include <Xm/MessageB.h>
#include <Xm/SelectioB.h>

#include "widgets/widget_toolkit.hpp"

#include <algorithm>
#include <clocale>
#include <map>
#include <memory>

namespace {

using plk::test::printed;
using namespace plk::test::widgets;

class DisplayUnicode : public plk::test::DisplayTest {};

// The standard font is this face in Latin-1; the same face in ISO 10646 has the same glyphs.
const char* const kUnicodeHelvetica = "-adobe-helvetica-bold-r-normal--14-100-100-100-p-82-iso10646-1";
const char* const kUnicodeFixed = "-misc-fixed-medium-r-normal--13-120-75-75-c-80-iso10646-1";

plk::test::RgbImage picture(Window win) {
  plk::test::RgbImage img;
  std::string why;
  if (!plk::test::window_picture(static_cast<int>(win), &img, &why)) ADD_FAILURE() << why;
  return img;
}

// Pixels that are not the picture's most common colour (its background): the ink of the texts,
// frames and shadows.
int ink(const plk::test::RgbImage& img) {
  std::map<int, int> count;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const plk::test::Rgb c = img.at(x, y);
      ++count[c.r << 16 | c.g << 8 | c.b];
    }
  int most = 0;
  for (const auto& [colour, n] : count) most = n > most ? n : most;
  return img.width * img.height - most;
}

// The text's ink: the dark pixels of a picture within their bounding box, a row of 0 and 1 per
// line, leaving out the left columns where an insertion cursor stands, the lines across the
// whole picture (a table's grid) and the empty rows between lines of text (their spacing follows
// the font's whole height).
std::vector<std::string> text_ink(const plk::test::RgbImage& img) {
  std::vector<std::vector<bool>> dark(img.height, std::vector<bool>(img.width));
  std::vector<int> inRow(img.height), inColumn(img.width);
  for (int y = 0; y < img.height; ++y)
    for (int x = 12; x < img.width; ++x) {
      const plk::test::Rgb c = img.at(x, y);
      dark[y][x] = c.r < 80 && c.g < 80 && c.b < 80;
      inRow[y] += dark[y][x];
      inColumn[x] += dark[y][x];
    }
  auto ink_at = [&](int x, int y) {
    return dark[y][x] && inRow[y] < 9 * (img.width - 12) / 10 && inColumn[x] < 9 * img.height / 10;
  };
  int x0 = img.width, x1 = -1, y0 = img.height, y1 = -1;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (ink_at(x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  std::vector<std::string> rows;
  for (int y = y0; y <= y1; ++y) {
    std::string row;
    for (int x = x0; x <= x1; ++x) row += ink_at(x, y) ? '1' : '0';
    if (row.find('1') != std::string::npos) rows.push_back(row);
  }
  return rows;
}

// A dialog with a widget of every kind that shows a text, in the font given, with Latin-1 texts
// in the ANSI coding; the pictures of their windows by name.
std::map<std::string, plk::test::RgbImage> every_kind(const char* font) {
  delglb();
  swgfnt(font, 14);
  swgwth(32);
  const int top = wgini("VERT");
  std::map<std::string, int> ids;
  ids["label"] = wglab(top, "Label Gr\xf6\xdf" "e");
  ids["toggle"] = wgbut(top, "Toggle \xc4rger", 1);
  ids["push button"] = wgpbut(top, "Push \xe9t\xe9");
  ids["text field"] = wgtxt(top, "Text gro\xdf");
  const int labelled = wgltxt(top, "Lab \xf6l", "Field \xfc", 50);
  ids["labelled field"] = labelled;
  ids["its label"] = labelled - 1;
  const int lines = wgstxt(top, 2, 3);
  swgtxt(lines, "Line \xe4\xf6\xfc");
  ids["scrolled text"] = lines;
  ids["list"] = wglis(top, "Item \xc5|Item \xd8", 1);
  ids["dropping list"] = wgdlis(top, "Drop \xe7" "a|Drop \xf1o", 2);
  ids["radio box"] = wgbox(top, "Box \xe0|Box \xe8", 1);
  ids["file field"] = wgfil(top, "File", "/tmp/gr\xf6\xdf" "e.dat", "*.dat");
  ids["scale"] = wgscl(top, "Scale \xb5m", 0, 10, 5, 1);
  swgopt("LABE", "PBAR");
  const int bar = wgpbar(top, 0, 100, 10);
  ids["table"] = wgtbl(top, 1, 2);
  swgtbs(ids["table"], "Cell \xe6", 1, 1, "VALU");
  swgtbi(ids["table"], 71, 1, 2, "VALU");
  ids["OK button"] = wgok(top);
  reawgt();
  swgval(bar, 50);
  for (int i = 0; i < 8; ++i) doevnt();
  std::map<std::string, plk::test::RgbImage> shots;
  for (const auto& [name, id] : ids) shots[name] = picture(window_of(id));
  shots["progress bar"] = picture(window_of(bar));
  sendok();
  wgfin();
  return shots;
}

// Before the render table was used by every kind and its texts went over as UTF-8, labels and
// buttons of such a font showed empty boxes and lists the standard font.
TEST_F(DisplayUnicode, EveryKindShowsItsTextAsTheStandardFontDoes) {
  const auto standard = every_kind("STANDARD");
  const auto unicode = every_kind(kUnicodeHelvetica);
  EXPECT_EQ(layer()->renderFont, 1);
  ASSERT_EQ(standard.size(), unicode.size());
  for (const auto& [name, img] : unicode) {
    SCOPED_TRACE(name);
    const plk::test::RgbImage& same = standard.at(name);
    EXPECT_GT(ink(img), 40);
    // The bar's percentage is drawn in the server's font under a render table.
    if (name == "progress bar") continue;
    // The same glyphs in the same places (the fields' frames follow the fonts' heights).
    const std::vector<std::string> got = text_ink(img), want = text_ink(same);
    EXPECT_FALSE(got.empty());
    EXPECT_EQ(got, want);
  }
}

// Characters beyond Latin-1 in UTF-8: a label and a list show ink where the standard font has
// no glyph for them, and a field typed into comes back as UTF-8 (a field of the C locale holds
// the Latin-1 characters of the font).
TEST_F(DisplayUnicode, TypedTextComesBackAsUtf8) {
  delglb();
  swgfnt(kUnicodeFixed, 13);
  swgopt("UTF8", "CODI");
  const int top = wgini("VERT");
  const int omega = wglab(top, "\xce\xa9\xce\xa9\xce\xa9\xce\xa9");
  const int blank = wglab(top, " ");
  const int field = wgtxt(top, "\xce\xa9=");
  const int ok = wgok(top);
  reawgt();
  for (int i = 0; i < 5; ++i) doevnt();
  EXPECT_GT(ink(picture(window_of(omega))), ink(picture(window_of(blank))) + 20);
  // One key at a time: xdotool maps a key for each character beyond the keyboard's.
  std::thread t = act({click(window_of(field)), "key End", "type Gr", "key odiaeresis", "key ssharp", "type e",
                       click(window_of(ok))});
  wgfin();
  t.join();
  char text[257];
  gwgtxt(field, text);
  // The field of a single-byte locale shows the first 256 characters of the font: the Omega that
  // it was given became a blank there.
  EXPECT_STREQ(text, plk::tk_fields_utf8() ? "\xce\xa9=Gr\xc3\xb6\xc3\x9f" "e" : " =Gr\xc3\xb6\xc3\x9f" "e");
}

// With the character type of a UTF-8 locale (a program's setlocale) the toolkit's fields hold
// UTF-8 too: what is typed beyond Latin-1 comes back as it was typed.
TEST_F(DisplayUnicode, FieldsOfAUtf8LocaleKeepEveryCharacter) {
  delglb();
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale";
  swgfnt(kUnicodeFixed, 13);
  swgopt("UTF8", "CODI");
  const int top = wgini("VERT");
  const int field = wgtxt(top, "\xce\xa9=");
  const int ok = wgok(top);
  reawgt();
  std::thread t = act({click(window_of(field)), "key End", "key Greek_alpha", "key Greek_beta", "type ' Gr'",
                       "key odiaeresis", "key ssharp", "type e", click(window_of(ok))});
  wgfin();
  t.join();
  char text[257];
  gwgtxt(field, text);
  EXPECT_STREQ(text, "\xce\xa9=\xce\xb1\xce\xb2 Gr\xc3\xb6\xc3\x9f" "e");
  delglb();
  std::setlocale(LC_CTYPE, saved.c_str());
}

// The parts of the stand-alone dialog shown while `show` runs (its box named `box`), taken from
// the box's window once it waits: the window and the places of the children `parts` picks.
std::vector<plk::test::RgbImage> dialog_parts(const char* box, std::function<std::vector<Widget>(Widget)> parts,
                                              std::function<void()> show) {
  auto where = std::make_shared<std::vector<Box>>();
  auto win = std::make_shared<std::atomic<unsigned long>>(0);
  const std::string name = box;
  watch([=] {
    Widget b = shown_box(name.c_str());
    if (!b) return false;
    for (Widget part : parts(b)) {
      Position x = 0, y = 0;
      XtTranslateCoords(part, 0, 0, &x, &y);
      Position bx = 0, by = 0;
      XtTranslateCoords(b, 0, 0, &bx, &by);
      Dimension w = 0, h = 0;
      XtVaGetValues(part, XmNwidth, &w, XmNheight, &h, nullptr);
      where->push_back({x - bx, y - by, w, h});
    }
    *win = XtWindow(b);
    return true;
  });
  auto shot = std::make_shared<plk::test::RgbImage>();
  std::thread user([=, tid = gettid()] {
    for (int i = 0; i < 400 && *win == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (*win == 0) return;
    plk::test::await_blocked(tid);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the box has drawn itself
    *shot = picture(*win);
    std::system(("xdotool mousemove --window " + std::to_string(win->load()) + " 30 10 key Return >/dev/null 2>&1").c_str());
  });
  show();
  user.join();
  std::vector<plk::test::RgbImage> out;
  for (const Box& b : *where) {
    plk::test::RgbImage part;
    part.width = b.width;
    part.height = b.height;
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x) {
        const plk::test::Rgb c = shot->at(b.x + x, b.y + y);
        part.pixels.insert(part.pixels.end(), {static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g),
                                               static_cast<unsigned char>(c.b)});
      }
    out.push_back(part);
  }
  return out;
}

// The message, its button, the entries of the list dialog and its label in an ISO 10646 font
// show as in the standard font of the face; the font chosen before the toolkit runs is the one
// the texts are made for.
TEST_F(DisplayUnicode, StandAloneDialogsShowTheirTexts) {
  const auto message = [](Widget b) {
    return std::vector<Widget>{XmMessageBoxGetChild(b, XmDIALOG_MESSAGE_LABEL), XmMessageBoxGetChild(b, XmDIALOG_OK_BUTTON)};
  };
  // The list is shown without its selection, whose bar would follow the rows' heights.
  const auto list = [](Widget b) {
    Widget entries = XmSelectionBoxGetChild(b, XmDIALOG_LIST);
    XmListDeselectAllItems(entries);
    return std::vector<Widget>{entries, XmSelectionBoxGetChild(b, XmDIALOG_SELECTION_LABEL)};
  };
  std::vector<std::vector<plk::test::RgbImage>> shots[2];
  for (int k = 0; k < 2; ++k) {
    delglb();
    swgfnt(k == 0 ? "STANDARD" : kUnicodeHelvetica, 14);
    shots[k].push_back(dialog_parts("Message", message, [] { dwgmsg("Gr\xf6\xdf" "e|\xc4rger"); }));
    shots[k].push_back(dialog_parts("List", list, [] { dwglis("W\xe4hle", "Gr\xfcn|Bl\xe4u", 1); }));
    EXPECT_EQ(layer()->renderFont, k);
  }
  for (std::size_t d = 0; d < 2; ++d)
    for (std::size_t p = 0; p < shots[0][d].size() && p < shots[1][d].size(); ++p) {
      SCOPED_TRACE("dialog " + std::to_string(d) + ", part " + std::to_string(p));
      const std::vector<std::string> got = text_ink(shots[1][d][p]), want = text_ink(shots[0][d][p]);
      EXPECT_FALSE(got.empty());
      EXPECT_EQ(got, want);
    }
  EXPECT_EQ(shots[1][0].size(), 2u);
  EXPECT_EQ(shots[1][1].size(), 2u);
}

}  // namespace
