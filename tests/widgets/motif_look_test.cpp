// The widget font and colours on the test display: the class colours as stored and as the
// server paints the widgets made afterwards (read back with xwd and ImageMagick), one widget's
// colours, the fonts chosen by name (font lists and render tables) with their measures, and the
// Help box of the menu bar.
#include "widgets/dialog_driver.hpp"  // gtest before X11

#include <Xm/MessageB.h>

#include "images/reader_corpus.hpp"

namespace {

using plk::test::printed;
using namespace plk::test::widgets;

class DisplayLook : public plk::test::DisplayTest {};

const char* const kFixed20 = "-misc-fixed-medium-r-normal--20-200-75-75-c-100-iso8859-1";
const char* const kFixed20Unicode = "-misc-fixed-medium-r-normal--20-200-75-75-c-100-iso10646-1";

// How many pixels of the widget's picture are near the colour.
int pixels_near(Window win, plk::test::Rgb colour) {
  plk::test::RgbImage img;
  std::string why;
  if (!plk::test::window_picture(static_cast<int>(win), &img, &why)) {
    ADD_FAILURE() << why;
    return -1;
  }
  int n = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) n += plk::test::near(img.at(x, y), colour, 12);
  return n;
}
int area(Window win) {
  const Box b = geometry(win);
  return b.width * b.height;
}

// The values of swgclr as stored: integers of x * 255 + 0.5, components n * 257, the tolerance
// of 1e-5, the refused values and classes with their lines, before any tree.
TEST_F(DisplayLook, ClassColoursAreStoredAsTheServerAllocatesThem) {
  delglb();
  struct Case {
    double r, g, b;
    const char* cls;
    int index;
    unsigned short red, green, blue;
    const char* line;
  } cases[] = {
      {1, 0, 0, "BACK", 0, 65535, 0, 0, ""},
      {0.5, 0.5, 0.5, "FORE", 1, 32896, 32896, 32896, ""},
      {1.000001, 0, 0.2, "scro", 2, 65535, 0, 51 * 257, ""},
      {0, 0.1, 1, "LTEX", 3, 0, 26 * 257, 65535, ""},
      {0.25, 0.75, 0, "PBAR", 4, 64 * 257, 191 * 257, 0, ""},
      {1.001, 0, 0, "LTEX", 3, 0, 26 * 257, 65535, ">>>> Not allowed parameter! (swgclr)\n"},
      {0, -0.001, 0, "LTEX", 3, 0, 26 * 257, 65535, ">>>> Not allowed parameter! (swgclr)\n"},
      {0, 0, 0, "PINK", 3, 0, 26 * 257, 65535, ">>>> Not allowed parameter PINK! (swgclr)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    EXPECT_EQ(printed([&] { swgclr(c.r, c.g, c.b, c.cls); }), c.line);
    const plk::WidgetColour& stored = layer()->widgetColours[c.index];
    EXPECT_EQ(layer()->colourSet[c.index], 1);
    EXPECT_EQ(stored.red, c.red);
    EXPECT_EQ(stored.green, c.green);
    EXPECT_EQ(stored.blue, c.blue);
  }
  EXPECT_EQ(layer()->started, 0);  // the display opened without a tree
  swgclr(7, 7, 7, "RESE");         // the values are not looked at
  for (int i = 0; i < 5; ++i) EXPECT_EQ(layer()->colourSet[i], 0) << i;
}

// Widgets made after swgclr take the class colours, those made after RESE the toolkit's own;
// swgbgd and swgfgd repaint one widget at once, leave an inactive one alone, and refuse calls
// outside a tree or with a bad id.
TEST_F(DisplayLook, WidgetsShowTheirColours) {
  delglb();
  const plk::test::Rgb red{255, 0, 0}, blue{0, 0, 255}, green{0, 255, 0}, yellow{255, 255, 0};
  const struct {
    const char* what;
    std::function<void()> call;
    const char* line;
  } refused[] = {
      {"background before a tree", [] { swgbgd(1, 0, 0, 1); }, ">>>> No call between wgini and wgfin! (swgbgd)\n"},
      {"foreground before a tree", [] { swgfgd(1, 0, 0, 1); }, ">>>> No call between wgini and wgfin! (swgfgd)\n"},
      {"value out of range", [] { swgfgd(1, 0, 2, 1); }, ">>>> Not allowed parameter! (swgfgd)\n"},
  };
  for (const auto& c : refused) EXPECT_EQ(printed(c.call), c.line) << c.what;
  swgclr(1, 0, 0, "BACK");
  swgclr(1, 1, 0, "FORE");
  const int top = wgini("VERT");
  const int coloured = wglab(top, "WWWWWWWWWWWWWWWW");
  swgclr(0, 1, 0, "LTEX");
  const int field = wgltxt(top, "Field:", "", 50);
  swgclr(0, 0, 0, "RESE");
  const int plain = wglab(top, "plain");
  const int repainted = wglab(top, "repainted");
  const int inactive = wgpbut(top, "inactive");
  const int ok = wgok(top);
  reawgt();
  for (int i = 0; i < 5; ++i) doevnt();  // the widgets draw on their exposes
  EXPECT_GT(pixels_near(window_of(coloured), red), area(window_of(coloured)) / 2);
  EXPECT_GT(pixels_near(window_of(coloured), yellow), 20);  // the letters
  EXPECT_EQ(pixels_near(window_of(plain), red), 0);
  EXPECT_GT(pixels_near(window_of(field), green), area(window_of(field)) / 2);  // LTEX
  EXPECT_GT(pixels_near(window_of(field - 1), red), area(window_of(field - 1)) / 2);  // its label: BACK
  EXPECT_EQ(pixels_near(shell_window(), red) > 0, true);    // the form behind the widgets
  swgbgd(repainted, 0, 0, 1);
  EXPECT_GT(pixels_near(window_of(repainted), blue), area(window_of(repainted)) / 2);
  swgfgd(plain, 0, 1, 0);
  for (int i = 0; i < 5; ++i) doevnt();  // the label redraws on its expose
  EXPECT_GT(pixels_near(window_of(plain), green), 10);
  swgatt(inactive, "INAC", "STAT");
  EXPECT_EQ(printed([&] { swgbgd(inactive, 0, 0, 1); }), "");
  EXPECT_EQ(pixels_near(window_of(inactive), blue), 0);
  EXPECT_EQ(printed([&] { swgbgd(ok + 5, 0, 0, 1); }), ">>>> Not allowed widget ID! (swgbgd)\n");
  sendok();
  wgfin();
}

// swgfnt: STANDARD and named fonts, each measured on ten capital X letters; a font list loaded
// once and found again; a render table for ISO 10646 fonts and back; a name the server does not
// know, before a tree (reported when the next tree applies it) and in one; a long name kept cut.
TEST_F(DisplayLook, FontsAreChosenLoadedOnceAndMeasured) {
  delglb();
  swgfnt("STANDARD", 0);
  EXPECT_EQ(layer()->userFontSet, 0);
  swgfnt("standard", 12);  // an X font name, not the keyword
  EXPECT_EQ(layer()->userFontSet, 1);
  EXPECT_EQ(layer()->fontSize, 12);
  int top = 0;
  EXPECT_EQ(printed([&] { top = wgini("VERT"); }), ">>>> Font cannot be loaded! (standard)\n");
  const int standard_height = layer()->lineHeight;
  EXPECT_GT(standard_height, 0);
  const int small = wglab(top, "standard");
  struct Case {
    const char* name;
    int lineHeight, charWidth, render, fonts;
    const char* tag;
  } cases[] = {
      {kFixed20, 20, 10, 0, 1, "NewFont0"},
      {"STANDARD", standard_height, -1, 0, 1, "StdFont"},
      {kFixed20, 20, 10, 0, 1, "NewFont0"},  // found again, not loaded twice
      {kFixed20Unicode, 20, -1, 1, 1, "NewRend1"},  // measured as 16-bit glyphs: no width asserted
      {"STANDARD", standard_height, -1, 0, 1, "StdFont"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(printed([&] { swgfnt(c.name, 99); }), "");
    EXPECT_EQ(layer()->lineHeight, c.lineHeight);
    if (c.charWidth > 0) {
      EXPECT_EQ(layer()->charWidth, c.charWidth);
    }
    EXPECT_EQ(layer()->renderFont, c.render);
    EXPECT_EQ(layer()->fontCount, c.fonts);
    EXPECT_STREQ(layer()->fontTag, c.tag);
  }
  swgfnt(kFixed20, 0);
  const int large = wglab(top, "fixed");
  swgfnt(kFixed20Unicode, 0);
  swgopt("UTF8", "CODI");
  const int unicode = wglab(top, "\xce\xb1\xce\xb2\xce\xb3 fixed");
  swgopt("ANSI", "CODI");
  // A name the server does not know keeps the font in use.
  swgfnt(kFixed20, 0);
  EXPECT_EQ(printed([] { swgfnt("no-such-font", 0); }), ">>>> Font cannot be loaded! (no-such-font)\n");
  EXPECT_EQ(layer()->lineHeight, 20);
  EXPECT_STREQ(layer()->fontTag, "NewFont0");
  const std::string long_name = "-nosuch-" + std::string(132, 'f');
  EXPECT_EQ(printed([&] { swgfnt(long_name.c_str(), 0); }), ">>>> Font cannot be loaded! (" + long_name + ")\n");
  EXPECT_EQ(std::string(layer()->fontName), long_name.substr(0, 131));
  swgfnt("STANDARD", 0);
  reawgt();
  EXPECT_GT(geometry(window_of(large)).height, geometry(window_of(small)).height);
  EXPECT_EQ(geometry(window_of(unicode)).height, geometry(window_of(large)).height);
  sendok();
  wgfin();
}

// The Help entry of the menu bar shows the help text of swghlp on its lines, titled as the
// level, with a Close button; Close takes it down and the dialog goes on.
TEST_F(DisplayLook, HelpBoxShowsTheHelpText) {
  delglb();
  swghlp("Type a name.|Then press OK.");
  swgtit("With help");
  const int top = wgini("VERT");
  const int field = wgtxt(top, "");
  const int ok = wgok(top);
  reawgt();
  Widget help = XtNameToWidget(static_cast<Widget>(layer()->menuBar[0]), "Help");
  ASSERT_NE(help, nullptr);
  static std::string shown, close_label, title;
  static bool gone;
  static std::atomic<unsigned long> box_window;
  box_window = 0;
  gone = false;
  watch([help] {
    Widget b = XtNameToWidget(help, "*helpbox");
    if (!b || !XtIsManaged(b)) return false;
    shown = compound_text(b, XmNmessageString);
    close_label = compound_text(XmMessageBoxGetChild(b, XmDIALOG_OK_BUTTON), XmNlabelString);
    title = shell_title(XtParent(b));
    box_window = XtWindow(XtParent(b));
    watch([b] {
      if (XtIsManaged(b)) return false;
      gone = true;
      return true;
    });
    return true;
  });
  const Window help_window = XtWindow(help), ok_window = window_of(ok), field_window = window_of(field);
  std::thread user([=, tid = gettid()] {
    plk::test::await_blocked(tid);
    std::system(("xdotool " + click(help_window) + " >/dev/null 2>&1").c_str());
    for (int i = 0; i < 200 && box_window == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    plk::test::await_blocked(tid);
    std::system(("xdotool mousemove --window " + std::to_string(box_window.load()) + " 30 10 key Return >/dev/null 2>&1").c_str());
    for (const std::string& a : {click(field_window), std::string("type named"), click(ok_window)}) {
      plk::test::await_blocked(tid);
      std::system(("xdotool " + a + " >/dev/null 2>&1").c_str());
    }
  });
  wgfin();
  user.join();
  EXPECT_EQ(shown, "Type a name.\nThen press OK.");
  EXPECT_EQ(close_label, "Close");
  EXPECT_EQ(title, "With help");
  EXPECT_TRUE(gone);
  char text[257];
  gwgtxt(field, text);
  EXPECT_STREQ(text, "named");
}

// The picture of swgopt "BACK" (a file of PIL's and one run-length coded by ImageMagick) fills
// the form behind the widgets, tiled from its corner, as PIL decodes the file; the main entry
// owns its pixmap until the level ends, which frees it on the server.
TEST_F(DisplayLook, BackgroundPictureShowsBehindTheWidgets) {
  ASSERT_FALSE(plk::test::ReaderCorpus::folder().empty()) << "the corpus generator failed";
  for (const char* name : {"bmp_rgb24.bmp", "bmp_rle8_magick.bmp"}) {
    SCOPED_TRACE(name);
    delglb();
    const std::string path = plk::test::ReaderCorpus::path(name);
    const std::vector<unsigned char> rgb = plk::test::file_bytes(path + ".rgb");
    int pw = 0, ph = 0;
    for (const plk::test::CorpusFile& f : plk::test::ReaderCorpus::files())
      if (f.name == name) pw = f.width, ph = f.height;
    ASSERT_EQ(rgb.size(), static_cast<std::size_t>(pw) * ph * 3);
    swgopt(path.c_str(), "BACK");
    swgwth(30);
    int top = 0;
    EXPECT_EQ(printed([&] { top = wgini("VERT"); }), "");
    const int label = wglab(top, "On a picture");
    const int ok = wgok(top);
    reawgt();
    for (int i = 0; i < 5; ++i) doevnt();
    const unsigned long pixmap = layer()->widgetTable[top - 1].pixmap;
    EXPECT_NE(pixmap, 0u);
    EXPECT_EQ(layer()->widgetTable[top - 1].ownsPixmap, 1);
    plk::test::RgbImage form;
    std::string why;
    ASSERT_TRUE(plk::test::window_picture(static_cast<int>(window_of(top)), &form, &why)) << why;
    // Every pixel outside the widgets is the picture's pixel at its place modulo the picture.
    const Box a = geometry(window_of(label)), b = geometry(window_of(ok));
    int compared = 0, differing = 0;
    for (int y = 0; y < form.height; ++y)
      for (int x = 0; x < form.width; ++x) {
        const auto inside = [&](const Box& k) { return x >= k.x && x < k.x + k.width && y >= k.y && y < k.y + k.height; };
        if (inside(a) || inside(b)) continue;
        const std::size_t k = 3 * (static_cast<std::size_t>(y % ph) * pw + x % pw);
        ++compared;
        differing += !plk::test::near(form.at(x, y), {rgb[k], rgb[k + 1], rgb[k + 2]}, 0);
      }
    EXPECT_GT(compared, 500);
    EXPECT_EQ(differing, 0);
    sendok();
    wgfin();
    EXPECT_EQ(layer()->widgetTable[top - 1].pixmap, 0u);
    Display* d = plk::test::open_display();
    ASSERT_NE(d, nullptr);
    Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    EXPECT_EQ(XGetGeometry(d, pixmap, &root, &x, &y, &w, &h, &border, &depth), 0);  // freed
    XCloseDisplay(d);
  }
}

// A picture that cannot be read gives the reader's message at wgini and a form without one.
TEST_F(DisplayLook, BadBackgroundFilesLeaveTheFormPlain) {
  const std::string cut = ::testing::TempDir() + std::to_string(getpid()) + "_widget_back_cut.bmp";
  std::vector<unsigned char> runs = plk::test::file_bytes(plk::test::ReaderCorpus::path("bmp_rle8.bmp"));
  runs.resize(runs.size() / 2);
  if (std::FILE* f = std::fopen(cut.c_str(), "wb")) {
    std::fwrite(runs.data(), 1, runs.size(), f);
    std::fclose(f);
  }
  const struct {
    std::string file;
    const char* line;
  } cases[] = {
      {::testing::TempDir() + "no-such-picture.bmp", ">>>> File Error!! (wgini)\n"},
      {plk::test::ReaderCorpus::path("png_rgb8.png"), ">>>> File has not BMP format!! (wgini)\n"},
      {cut, ">>>> Unexpected end of BMP file! (wgini)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    delglb();
    swgfil(0, c.file.c_str());
    int top = 0;
    EXPECT_EQ(printed([&] { top = wgini("VERT"); }), c.line);
    ASSERT_EQ(top, 1);
    wglab(top, "plain");
    reawgt();
    EXPECT_EQ(layer()->widgetTable[0].pixmap, 0u);
    Pixmap background = 0;
    XtVaGetValues(static_cast<Widget>(layer()->widgetHandles[0]), XmNbackgroundPixmap, &background, nullptr);
    EXPECT_EQ(background, static_cast<Pixmap>(XmUNSPECIFIED_PIXMAP));
    sendok();
    wgfin();
  }
}

}  // namespace
