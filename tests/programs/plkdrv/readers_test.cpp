// The plot-file readers on small files written by hand: what each draws, the page it measures,
// and a clean end with a message on short and corrupt input.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "common/utl_options.hpp"
#include "plkdrv/cgm_reader.hpp"
#include "plkdrv/gkspak_reader.hpp"
#include "plkdrv/hpgl_reader.hpp"
#include "plkdrv/postscript_replay.hpp"
#include "plkdrv/wmf_reader.hpp"
#include "recording_canvas.hpp"

namespace {

using drvtest::RecordingCanvas;
using Bytes = std::vector<unsigned char>;

utl::UtlOptions options(int device = utl::kDevPostScript, int ftype = utl::kTypeGkspak) {
  utl::UtlOptions opt;
  std::memset(&opt, 0, sizeof opt);
  utl::SetDefaults(&opt);
  std::strcpy(opt.prog, "plkdev");
  opt.device = device;
  opt.ftype = ftype;
  opt.bpp = 24;
  return opt;
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

struct Replayed {
  int pass1, pass2;
  int pagew, pageh;
  std::string log, out;
};

// Both passes of a reader on the bytes, as the driver runs them.
template <class Reader>
Replayed replay(Reader reader, utl::UtlOptions opt, const Bytes& bytes) {
  RecordingCanvas canvas;
  const plk::ByteReader r(bytes.data(), bytes.size());
  testing::internal::CaptureStdout();
  Replayed run;
  run.pass1 = reader(&opt, r, 1, canvas);
  run.pagew = opt.pagew;
  run.pageh = opt.pageh;
  run.pass2 = reader(&opt, r, 2, canvas);
  run.out = testing::internal::GetCapturedStdout();
  run.log = canvas.log;
  return run;
}

auto gks = [](auto* o, auto b, int p, auto& c) { return drv::ProcessGKSFile(o, b, p, c); };
auto cgm = [](auto* o, auto b, int p, auto& c) { return drv::ProcessCGMFile(o, b, p, c); };
auto hpgl = [](auto* o, auto b, int p, auto& c) { return drv::ProcessHPGLFile(o, b, p, c); };
auto wmf = [](auto* o, auto b, int p, auto& c) { return drv::ProcessWMFFile(o, b, p, c); };
auto ps = [](auto* o, auto b, int p, auto& c) { return drv::ProcessPSFile(o, b, p, c); };

// A GKSPAK file: the page line, then the fields eight to a line.
Bytes gkspak(const std::vector<std::string>& fields, const char* page = "      29.7      21.0") {
  std::string s = std::string(page) + "\n";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    s += fields[i];
    if (i % 8 == 7 || i + 1 == fields.size()) s += "\n";
  }
  return text(s);
}

TEST(PlotFileReaders, GkspakPagePensAndColours) {
  const Replayed r = replay(gks, options(), gkspak({" 0.1000000", " 0.2000000", " 3.0000000", " 0.3000000", " 0.0500000",
                                               " 2.0000000", "99.0000000", "99.0000000", "87.0000000", "14.0000000",
                                               " 9.0000000"}));
  EXPECT_EQ(r.pass1, 0);
  EXPECT_EQ(r.pagew, 2970);
  EXPECT_EQ(r.pageh, 2100);
  EXPECT_EQ(r.pass2, 0);
  // Every coordinate is scaled by the larger page side; y counts from the bottom.
  EXPECT_EQ(r.log, "move 297 1506\ndraw 891 1951.5\ncolour 0\ncolour 5\n");

  // The end code missing: what was drawn stays, with the message.
  const Replayed cut = replay(gks, options(), gkspak({" 0.1000000", " 0.2000000", " 3.0000000"}));
  EXPECT_EQ(cut.pass2, 1);
  EXPECT_NE(cut.out.find("<<<< The GKSPAK file is not complete! (plkdrv)"), std::string::npos);
  const Replayed none = replay(gks, options(), Bytes{});
  EXPECT_EQ(none.pass1, 1);
  EXPECT_NE(none.out.find("<<<< READ-Error in GKSPAK file! (plkdev)"), std::string::npos);
}

TEST(PlotFileReaders, GkspakColourExchange) {
  struct Case {
    int device, tabidx, bpp;
    const char* log;
  };
  const Case cases[] = {{utl::kDevCgm, 1, 24, "colour 0\n"},      // CGM output
                        {utl::kDevPostScript, 4, 24, "colour 0\n"},  // a reversed table on true colour
                        {utl::kDevCgm, 4, 24, "colour 255\n"},   // both: no exchange
                        {utl::kDevPostScript, 4, 8, "colour 255\n"},
                        {utl::kDevWmf, 2, 8, "colour 0\n"}};
  for (const Case& c : cases) {
    utl::UtlOptions opt = options(c.device);
    opt.tabidx = c.tabidx;
    opt.bpp = c.bpp;
    // 255 is written as two escapes and 86 (89 + 89 + 86 - 9).
    const Replayed r = replay(gks, opt, gkspak({"99.0000000", "99.0000000", "86.0000000", " 9.0000000"}));
    EXPECT_EQ(r.log, c.log) << c.device << " " << c.tabidx << " " << c.bpp;
  }
}

// A CGM command word with its parameters, in the library's short form.
void command(Bytes& b, int cls, int id, const std::vector<std::uint16_t>& words) {
  const std::uint16_t head = static_cast<std::uint16_t>(cls << 12 | id << 5 | (words.size() * 2));
  b.push_back(head >> 8), b.push_back(head & 0xFF);
  for (std::uint16_t w : words) b.push_back(w >> 8), b.push_back(w & 0xFF);
}

// Padded to whole 80-byte records, as the library writes.
Bytes records(Bytes b) {
  while (b.size() % 80) b.push_back(0);
  return b;
}

TEST(PlotFileReaders, CgmPolylinesColoursAndBackground) {
  Bytes b;
  command(b, 4, 1, {1, 100, 21, 40, 41, 100});  // indexed: (v + 32767) / 2
  command(b, 5, 4, {0x0300});
  command(b, 0, 2, {});
  const Replayed r = replay(cgm, options(utl::kDevWmf), records(b));
  EXPECT_EQ(r.pagew, static_cast<int>(16404 + 1.5));
  EXPECT_EQ(r.pageh, static_cast<int>(16433.5 + 1.5));
  EXPECT_EQ(r.log, "move 16384 0\ndraw 16394 30\ndraw 16404 0\ncolour 3\n");

  Bytes d;
  command(d, 2, 2, {1});
  command(d, 2, 7, {0x0000, 0x0000});    // a black background: painted white
  command(d, 4, 1, {0, 0, 20, 30});       // direct: v / 2
  command(d, 5, 4, {0xFFFF, 0xFF00});     // white lines become black on a black page
  command(d, 5, 4, {0x1020, 0x3000});
  command(d, 0, 2, {});
  const Replayed screen = replay(cgm, options(75), records(d));
  EXPECT_EQ(screen.pagew, 11);
  EXPECT_EQ(screen.pageh, 16);
  EXPECT_EQ(screen.log, "page 33554431\nmove 0 15\ndraw 10 0\ncolour 16777216\ncolour 19931152\n");
  // On white paper the file's colours stay.
  const Replayed paper = replay(cgm, options(utl::kDevPostScript), records(d));
  EXPECT_NE(paper.log.find("colour 33554431\n"), std::string::npos);
  EXPECT_EQ(paper.log.find("page"), std::string::npos);
}

// The library writes each picture's VDC extent, its page in VDC units (plot units x 2): the
// page is that extent, and y is turned against its top, not against the highest line drawn.
TEST(PlotFileReaders, CgmPageFromTheVdcExtent) {
  // Direct colours, the extent with its corners, one line.
  auto file = [](std::uint16_t y0, std::uint16_t y1) {
    Bytes b;
    command(b, 2, 2, {1});
    command(b, 2, 6, {0, y0, 5938, y1});
    command(b, 4, 1, {200, 400, 1000, 2000});
    command(b, 0, 2, {});
    return records(b);
  };
  const Replayed r = replay(cgm, options(), file(0, 4198));
  EXPECT_EQ(r.pagew, 2969);
  EXPECT_EQ(r.pageh, 2099);
  EXPECT_EQ(r.log, "move 100 1899\ndraw 500 1099\n");
  // An empty or turned extent is passed over: the page is that of the lines.
  const Replayed turned = replay(cgm, options(), file(4198, 0));
  EXPECT_EQ(turned.pagew, 501);
  EXPECT_EQ(turned.pageh, 1001);
  EXPECT_EQ(turned.log, "move 100 800\ndraw 500 0\n");
}

TEST(PlotFileReaders, CgmShortAndCorruptFilesEndCleanly) {
  Bytes b;
  command(b, 4, 1, {1, 100, 21, 40, 41, 100});
  command(b, 0, 2, {});
  struct Case {
    const char* name;
    Bytes bytes;
  };
  Bytes long_form = {0x40, 0x3F, 0x7F, 0xFF, 0x00, 0x01};  // a polyline claiming 32767 bytes
  const Case cases[] = {
      {"no end", Bytes(b.begin(), b.begin() + 10)},
      {"short last record", Bytes(b.begin(), b.end() - 1)},
      {"empty", Bytes{}},
      {"long form past the end", long_form},
      {"one byte", Bytes{0x40}},
  };
  for (const Case& c : cases) {
    const Replayed r = replay(cgm, options(), c.bytes);
    EXPECT_EQ(r.pass2, 1) << c.name;
    EXPECT_NE(r.out.find(">>>> Unexpected end of CGM file! (plkdev)"), std::string::npos) << c.name;
  }
  // A last record cut short after END METAFILE is read to its end.
  const Replayed whole = replay(cgm, options(), b);
  EXPECT_EQ(whole.pass2, 0);
}

TEST(PlotFileReaders, HpglCommands) {
  const Replayed r = replay(hpgl, options(), text("SP1;PU100,200;\nPD400,200;"));
  EXPECT_EQ(r.pagew, 101);
  EXPECT_EQ(r.pageh, 51);
  EXPECT_EQ(r.log, "colour 1\nmove 25 0\ndraw 100 0\n");
  // Numbers of more digits than any plotter's stay bounded; a long command keeps 20 characters (the
  // move loses its y); an unknown one is reported once, by the pass that measures the page.
  const Replayed big = replay(hpgl, options(utl::kDevCgm),
                         text("SP0;PU99999999999999999999999,1;PD1234567890123,4;PD12345678901234567890;XX;"));
  EXPECT_EQ(big.pagew, static_cast<int>(1000000000.0f / 4 + 1.5f));
  EXPECT_NE(big.log.find("colour 255\n"), std::string::npos);
  EXPECT_NE(big.log.find("move 2.5e+08 1\ndraw 2.5e+08 0\ndraw 2.5e+08 1\n"), std::string::npos) << big.log;
  std::size_t unknown = 0;
  for (std::size_t at = 0; (at = big.out.find("<<<< Unknown command XX in HPGL file! (plkdrv)", at)) != std::string::npos; ++at)
    ++unknown;
  EXPECT_EQ(unknown, 1u);
  // Many unknown commands: the first ten named, the rest counted in one line at the end.
  std::string many = "SP1;PU0,0;";
  for (int i = 0; i < 25; ++i) many += "XY1,2;";
  const Replayed lots = replay(hpgl, options(), text(many));
  std::string want;
  for (int i = 0; i < 10; ++i) want += "<<<< Unknown command XY in HPGL file! (plkdrv)\n";
  want += "<<<< 25 unknown commands in HPGL file (10 named)! (plkdrv)\n";
  EXPECT_EQ(lots.out, want);
}

// A WMF record: size in words, function, parameter words.
void record(Bytes& b, std::uint16_t function, const std::vector<std::uint16_t>& words) {
  const std::uint32_t size = 3 + static_cast<std::uint32_t>(words.size());
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(size >> (8 * i)));
  b.push_back(function & 0xFF), b.push_back(function >> 8);
  for (std::uint16_t w : words) b.push_back(w & 0xFF), b.push_back(w >> 8);
}

Bytes wmf_header(int objects) {
  Bytes b = {1, 0, 9, 0, 0, 3, 0, 0, 0, 0, static_cast<unsigned char>(objects), 0, 0, 0, 0, 0, 0, 0};
  return b;
}

TEST(PlotFileReaders, WmfObjectsBlitsAndText) {
  Bytes b = wmf_header(2);
  record(b, 0x020C, {11906, 16840});
  record(b, 0x02FA, {0, 0, 0, 0x0000, 0x0000});   // a black pen
  record(b, 0x012D, {0});
  record(b, 0x02FA, {0, 0, 0, 0x00FF, 0x0000});   // a red pen, made but not yet selected
  record(b, 0x012D, {0});                           // the first colour stays
  record(b, 0x01F0, {0});
  record(b, 0x012D, {0});                           // deleted: takes the red one now
  record(b, 0x012D, {9});                           // beyond the table: ignored
  record(b, 0x02FC, {0, 0xFF00, 0});               // a green brush
  record(b, 0x012D, {1});
  record(b, 0x061D, {0, 0, 50, 100, 0, 0});
  record(b, 0x0214, {1440, 2880});
  record(b, 0x0213, {0, 1440});
  record(b, 0x0521, {2, 'A' | 'B' << 8, 1440, 1440});
  record(b, 0, {});
  const Replayed r = replay(wmf, options(75, utl::kTypeWmf), b);
  EXPECT_EQ(r.pagew, 2970);
  EXPECT_EQ(r.pageh, 2100);
  EXPECT_EQ(r.pass2, 0);
  // The black pen is white on a window's black page.
  EXPECT_EQ(r.log,
            "colour 33554431\ncolour 33554431\ncolour 16777471\nrect 0 0 18 10 16842496\n"
            "move 508 254\ndraw 254 0\ntext A 254 262\n");
  // With REV, or on CGM output, black stays black.
  utl::UtlOptions rev = options(75, utl::kTypeWmf);
  rev.reverse = 1;
  EXPECT_EQ(replay(wmf, rev, b).log.find("colour 16777216\n"), 0u);
  EXPECT_EQ(replay(wmf, options(utl::kDevCgm, utl::kTypeWmf), b).log.find("colour 16777216\n"), 0u);
}

TEST(PlotFileReaders, WmfCorruptRecordsEndCleanly) {
  struct Case {
    const char* name;
    std::vector<unsigned char> tail;
  };
  const Case cases[] = {
      {"record size 0", {0, 0, 0, 0, 0x13, 0x02}},
      {"record size 2", {2, 0, 0, 0, 0x13, 0x02}},
      {"size past the end", {0xFF, 0xFF, 0, 0, 0x24, 0x03, 4, 0}},
      {"no end record", {4, 0, 0, 0, 0x13, 0x02, 0, 0}},
  };
  for (const Case& c : cases) {
    Bytes b = wmf_header(1);
    b.insert(b.end(), c.tail.begin(), c.tail.end());
    const Replayed r = replay(wmf, options(75, utl::kTypeWmf), b);
    EXPECT_EQ(r.pass2, 1) << c.name;
    EXPECT_NE(r.out.find(" WMF file"), std::string::npos) << c.name << r.out;
    EXPECT_NE(r.out.find(" (plkdev)"), std::string::npos) << c.name << r.out;
  }
  // A polygon whose count runs past its record draws nothing.
  Bytes b = wmf_header(1);
  record(b, 0x0324, {200, 1, 2, 3, 4});
  record(b, 0, {});
  EXPECT_EQ(replay(wmf, options(75, utl::kTypeWmf), b).log, "");
  EXPECT_EQ(replay(wmf, options(75, utl::kTypeWmf), Bytes{1, 0, 9}).pass2, 1);
}

std::string ps_file(const std::string& body, const char* orientation = " L") {
  return std::string("%!PS-Adobe-2.0\n%%BoundingBox:  0 0 595 842\n%%Creator: PLAKOR  11.5") + orientation +
         "\n%%CreationDate: 01.01.2027 , 12:00:00\n  150 cm   200 cm translate  1.000000  1.000000 scale\n" + body;
}

TEST(PlotFileReaders, PostScriptPageAndOperators) {
  const Replayed r = replay(ps, options(75, utl::kTypePostScript),
                       text(ps_file("/Helvetica-Oblique 8.5 font\n255 0 0 f\n10 20 u 30 40 d p\n65 100 200 90 c\n")));
  EXPECT_EQ(r.pass1, 0);
  EXPECT_EQ(r.pagew, 2970);
  EXPECT_EQ(r.pageh, 2099);
  EXPECT_NE(r.log.find("height 17\n"), std::string::npos);
  EXPECT_NE(r.log.find("bmpfnt helve\nbasalf Italic\n"), std::string::npos);
  EXPECT_NE(r.log.find("revscr\nerase\ncolour 16777471\nmove 10 5\ndraw 20 15\n"), std::string::npos);
  EXPECT_NE(r.log.find("text A "), std::string::npos);

  // Portrait: y is flipped against the page height of pass 1.
  const Replayed p = replay(ps, options(75, utl::kTypePostScript), text(ps_file("0 0 0 f\n10 20 u 30 40 d p\n", " P")));
  EXPECT_EQ(p.pagew, 2099);
  EXPECT_NE(p.log.find("setvlt rgrey\nerase\ncolour 16777216\nmove 5 2960\ndraw 15 2950\n"), std::string::npos) << p.log;

  // A file the library did not write is refused in pass 1 and replays nothing of its own.
  const Replayed foreign = replay(ps, options(75, utl::kTypePostScript), text("%!PS\n%%BoundingBox: 0 0 10 10\n%%Creator: x\n"));
  EXPECT_EQ(foreign.pass1, 1);
  EXPECT_NE(foreign.out.find("<<<< The PostScript file is not created by PLAKOR! (plkdrv)"), std::string::npos);
}

TEST(PlotFileReaders, PostScriptPageRange) {
  const std::string body = "1 1 u 2 2 d p\ncopypage\n3 3 u 4 4 d p\ncopypage\n5 5 u 6 6 d p\n";
  struct Case {
    int spage, npage;
    const char* log;
  };
  const Case cases[] = {{1, 0, "move 1 1\ndraw 1 1\nnewpag\nmove 2 2\ndraw 2 2\nnewpag\nmove 3 3\ndraw 3 3\n"},
                        {2, 0, "move 2 2\ndraw 2 2\nnewpag\nmove 3 3\ndraw 3 3\n"},
                        {2, 1, "move 2 2\ndraw 2 2\n"},
                        {1, 2, "move 1 1\ndraw 1 1\nnewpag\nmove 2 2\ndraw 2 2\n"}};
  for (const Case& c : cases) {
    utl::UtlOptions opt = options(75, utl::kTypePostScript);
    opt.spage = c.spage;
    opt.npage = c.npage;
    EXPECT_EQ(replay(ps, opt, text(ps_file(body))).log, c.log) << c.spage << " " << c.npage;
  }
  // Numbers of any length, words of any length and lines of any length end cleanly.
  const std::string hostile = std::string(5000, '9') + " " + std::string(300, 'x') + " u " +
                              std::string(200, '1') + ".5 font\n" + std::string(60, '7') + " d p eofill\n";
  const Replayed h = replay(ps, options(75, utl::kTypePostScript), text(ps_file(hostile)));
  EXPECT_EQ(h.pass2, 0);
}

// Pictures in PostScript: grey and colour data after "image" and "colorimage", their size from
// the scale line with "[" or from the library's own image dictionaries, drawn row by row from
// the top left; colours get entries of their own (white 255, black 0) until the table is full.
TEST(PlotFileReaders, PostScriptImages) {
  struct Case {
    std::string body;
    std::string log;  // the replay's calls from the picture's table or start on
  };
  const Case cases[] = {
      {"x x x 3 2 8 [3 0 0 -2 0 2] scale\nimage\n00FF80\n102030\nFFFF\n",
       "setvlt rgrey\nimgini\nrow 0: 0 255 128\nrow 1: 16 32 48\n"},
      // A row that ends inside a line goes on with the next line; reading stops after the last row.
      {"x x x 2 2 [2 0 0 -2 0 2] scale\nimage\n0102\n0304FF\n10 20 u 30 40 d p\n",
       "setvlt rgrey\nimgini\nrow 0: 1 2\nrow 1: 3 4\n"},
      {"a b c 2 2 [ scale\ncolorimage\nFFFFFF000000FF0000\nFF0000\n",
       "imgini\nrow 0: 255 0\nsetind 1 1.000 0.000 0.000\nrow 1: 1 1\n"},
      {"/DeviceRGB setcolorspace\n<<\n/ImageType 1\n/Width 2\n/Height 1\n>> image\n00FF00FFFFFF\n",
       "imgini\nsetind 1 0.000 1.000 0.000\nrow 0: 1 255\n"},
      // No size: nothing is drawn, and the replay ends at the operator.
      {"image\n00FF\n10 20 u 30 40 d p\n", ""},
  };
  for (const Case& c : cases) {
    const Replayed r = replay(ps, options(602, utl::kTypePostScript), text(ps_file(c.body)));
    EXPECT_EQ(r.pass2, 0);
    std::size_t from = r.log.find("setvlt rgrey");
    if (from == std::string::npos) from = r.log.find("imgini");
    EXPECT_EQ(from == std::string::npos ? "" : r.log.substr(from), c.log) << c.body;
  }
  // More than 254 colours: the later ones take entry 0.
  std::string many = "a b c 300 1 [ scale\ncolorimage\n";
  for (int i = 0; i < 300; ++i) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X01", i % 256, i / 256);
    many += hex;
    if (i % 13 == 12) many += "\n";
  }
  many += "\n";
  const Replayed r = replay(ps, options(602, utl::kTypePostScript), text(ps_file(many)));
  const std::size_t row = r.log.find("row 0:");
  ASSERT_NE(row, std::string::npos);
  std::istringstream values(r.log.substr(row + 6));
  std::vector<int> got;
  for (int v; values >> v;) got.push_back(v);
  ASSERT_EQ(got.size(), 300u);
  EXPECT_EQ(got[0], 1);
  EXPECT_EQ(got[253], 254);
  EXPECT_EQ(got[254], 0);
  EXPECT_EQ(got[299], 0);
}

}  // namespace
