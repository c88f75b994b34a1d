// The image viewers: their command lines (conversion, information, printing, deleting, the
// refusals and their messages) and the image headers they read, on files made by ImageMagick
// and by hand.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "common/image_files.hpp"
#include "common/utl_options.hpp"
#include "program_runs.hpp"

namespace {

using progtest::exists;
using progtest::run;
using progtest::shell;
using progtest::temp_dir;

std::string program(const char* name) { return std::string(PROGRAMS_DIR) + "/" + name; }

void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

std::string size_of(const std::string& path) { return shell("identify -format '%w %h' '" + path + "[0]'").out; }

// A folder with a.gif, b.png, c.bmp (640 x 480) and a JPEG a.jpg, made by ImageMagick.
std::string picture_folder() {
  const std::string dir = temp_dir();
  shell("cd '" + dir + "' && convert -size 640x480 plasma:fractal -seed 3 a.gif && convert a.gif b.png && "
        "convert a.gif c.bmp && convert a.gif a.jpg && convert a.gif -type TrueColor t.tif");
  return dir;
}

TEST(ImageViewers, CommandLinesAndTheirMessages) {
  const std::string dir = picture_folder();
  const std::string spooler = progtest::fake_spooler(dir);
  struct Case {
    const char* program;
    std::vector<std::string> args;
    std::string printed;   // the whole output, or its start when it ends in "..."
    const char* written;   // a file that must exist afterwards ("" for none)
    const char* size;      // its size by identify
    int status;
  };
  const Case cases[] = {
      {"plkgif", {"a.gif", "PNG"}, "The PNG file a.png is created! (plkgif)\n", "a.png", "640 480", 0},
      // No extension: the format's own is added; a file of another format is refused.
      {"plkgif", {"a", "TIFF", "F=from_a.tif"}, "The TIFF file from_a.tif is created! (plkgif)\n", "from_a.tif", "640 480", 0},
      // A run that does not do its job says why and ends with status 1.
      {"plkgif", {"a.jpg", "PNG"}, "<<<< The fileformat is not GIF! (plkgif)\n", "", "", 1},
      {"plkpng", {"b.png", "CGM"}, "<<<< The device CGM is not defined!\n (plkpng)\n", "", "", 1},
      {"plkbmp", {"none.bmp", "PNG"}, " <<<< none.bmp doesn't exist! (plkbmp)\n", "", "", 1},
      {"plktif", {"F=x.png"}, "<<<< The TIFF file is missing! (plktif)\n", "", "", 1},
      {"plkimg", {"F=x.png"}, " <<<< The image file is missing! (plkimg)\n", "", "", 1},
      {"plkimg", {"b.png", "PNG"}, "<<<< The fileformat is not Bitmap! (plkimg)\n", "", "", 1},
      {"plkpng", {"-v"}, "\n    +---...", "", "", 0},
      {"plkpng", {"b.png", "PNG", "extra"}, "<<<< Syntax error in the command line! (plkpng)\n", "", "", 1},
      // The clipping window is cut to the image: 40 x 80 pixels from (600, 400).
      {"plkpng", {"b.png", "BMP", "W=600,400,100,100", "F=part.bmp"}, "The BMP file part.bmp is created! (plkpng)\n",
       "part.bmp", "40 80", 0},
      {"plkbmp", {"c.bmp", "GIF", "W=10,20,300,200"}, "The GIF file c.gif is created! (plkbmp)\n", "c.gif", "300 200", 0},
      // The information only: nothing is drawn.
      {"plkgif", {"-I", "a.gif", "PNG", "F=none.png"},
       "Image Width       : 640\nImage Height      : 480\nNumber of Colors  : 256\n", "", "", 0},
      {"plktif", {"t.tif", "-i"}, "Image Width       : 640\nImage Height      : 480\nBits per Sample   : 8, 8, 8\n...", "", "", 0},
  };
  for (const Case& c : cases) {
    const progtest::Result r = run(program(c.program).c_str(), dir, c.args, spooler);
    std::string line = c.program;
    for (const std::string& a : c.args) line += " " + a;
    SCOPED_TRACE(line);
    EXPECT_EQ(r.status, c.status);
    const std::string want = c.printed;
    if (want.size() > 3 && want.compare(want.size() - 3, 3, "...") == 0)
      EXPECT_EQ(r.out.substr(0, want.size() - 3), want.substr(0, want.size() - 3)) << r.out;
    else
      EXPECT_EQ(r.out, want);
    if (*c.written) {
      EXPECT_EQ(size_of(dir + "/" + c.written), c.size);
    }
  }
  EXPECT_FALSE(exists(dir + "/none.png"));
  EXPECT_FALSE(exists(dir + "/a.jpg.png"));
}

TEST(ImageViewers, PrintingAndDeleting) {
  const std::string dir = picture_folder();
  const std::string spooler = progtest::fake_spooler(dir);
  // PSC1 prints the PostScript file a.ps on the printer and keeps it, without a message.
  progtest::Result r = run(program("plkgif").c_str(), dir, {"a.gif", "PSC1", "P=lp1"}, spooler);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(progtest::slurp(dir + "/lpr.args"), "-Plp1\na.ps\n");
  EXPECT_EQ(shell("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=nullpage '" + dir + "/a.ps'").status, 0);
  // DEL removes the input after the output is written; a refused run keeps it.
  r = run(program("plkpng").c_str(), dir, {"b.png", "CGM", "DEL"}, spooler);
  EXPECT_TRUE(exists(dir + "/b.png"));
  r = run(program("plkpng").c_str(), dir, {"b.png", "GIF", "DEL"}, spooler);
  EXPECT_EQ(r.out, "The GIF file b.gif is created! (plkpng)\n");
  EXPECT_FALSE(exists(dir + "/b.png"));
  EXPECT_EQ(size_of(dir + "/b.gif"), "640 480");
}

// Files cut short, as a broken download leaves them: each viewer says where its file ends and
// makes no output; the whole file converts. A GIF without its trailer byte keeps its picture.
TEST(ImageViewers, FilesCutShortAreRefused) {
  const std::string dir = picture_folder();
  ASSERT_EQ(shell("cd '" + dir + "' && /usr/bin/python3 -c \"from PIL import Image; "
                  "Image.open('b.png').convert('RGB').save('p.tif')\"").status, 0);  // strips after the directory
  ASSERT_EQ(run(program("plkpng").c_str(), dir, {"b.png", "IMAG", "F=r.img"}).status, 0);
  struct Case {
    const char* program;
    const char* source;
    long keep;  // bytes kept: n > 0 the first n, n <= 0 all but the last -n
    const char* message;  // "" for a file that converts
  };
  const char* data = "ends inside its image data!";
  const Case cases[] = {
      {"plkgif", "a.gif", 0, ""},     {"plkgif", "a.gif", -1, ""},        {"plkgif", "a.gif", -100, data},
      {"plkgif", "a.gif", 20, data},  {"plkgif", "a.gif", 10, "ends inside its header!"},
      {"plkpng", "b.png", 0, ""},     {"plkpng", "b.png", -12, data},     {"plkpng", "b.png", 2000, data},
      {"plkbmp", "c.bmp", 0, ""},     {"plkbmp", "c.bmp", -1, data},      {"plkbmp", "c.bmp", 100, data},
      {"plktif", "p.tif", 0, ""},     {"plktif", "p.tif", 5000, data},    {"plktif", "t.tif", -250, "ends inside its header!"},
      {"plkimg", "r.img", 0, ""},     {"plkimg", "r.img", -1, data},      {"plkimg", "r.img", 81, data},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string whole = progtest::slurp(dir + "/" + c.source);
    const std::size_t keep = c.keep > 0 ? static_cast<std::size_t>(c.keep) : whole.size() - static_cast<std::size_t>(-c.keep);
    const std::string ext = std::strrchr(c.source, '.');
    const std::string cut = "cut" + std::to_string(++n) + ext, out = "out" + std::to_string(n) + ".png";
    std::ofstream(dir + "/" + cut, std::ios::binary) << whole.substr(0, keep);
    const progtest::Result r = run(program(c.program).c_str(), dir, {cut, "PNG", "F=" + out});
    SCOPED_TRACE(std::string(c.program) + " " + c.source + " keeping " + std::to_string(keep));
    if (!c.message[0]) {
      EXPECT_EQ(r.status, 0) << r.out;
      EXPECT_EQ(size_of(dir + "/" + out), "640 480");  // every source is of that size
    } else {
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.out, " <<<< The file " + cut + " " + c.message + " (" + c.program + ")\n");
      EXPECT_FALSE(exists(dir + "/" + out));
    }
  }
}

// The headers of hand-made files: what each format's fields give.
struct Header {
  int ftype;
  std::vector<unsigned char> bytes;
  int result;
  std::string info;      // the printed lines, "" to leave unchecked
  std::string message;   // what reading printed
};

std::vector<unsigned char> gif(const char* version, unsigned char flags) {
  std::vector<unsigned char> b = {'G', 'I', 'F'};
  b.insert(b.end(), version, version + 3);
  b.insert(b.end(), {0x80, 0x02, 0xE0, 0x01, flags, 0, 0});
  return b;
}

// A TIFF of one directory with the entries (tag, type, value) in the byte order asked for.
std::vector<unsigned char> tiff(bool big, const std::vector<std::array<int, 3>>& entries) {
  std::vector<unsigned char> b;
  auto u16 = [&](int v) {
    if (big) b.insert(b.end(), {static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)});
    else b.insert(b.end(), {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)});
  };
  auto u32 = [&](unsigned v) {
    if (big) u16(static_cast<int>(v >> 16)), u16(static_cast<int>(v & 0xffff));
    else u16(static_cast<int>(v & 0xffff)), u16(static_cast<int>(v >> 16));
  };
  if (big) b.insert(b.end(), {'M', 'M', 0, '*'});
  else b.insert(b.end(), {'I', 'I', '*', 0});
  u32(8);
  u16(static_cast<int>(entries.size()));
  for (const auto& [tag, type, value] : entries) {
    u16(tag);
    u16(type);
    u32(1);
    if (type == 3) u16(value), u16(0);
    else u32(static_cast<unsigned>(value));
  }
  u32(0);
  return b;
}

std::vector<unsigned char> raw_bitmap(int mode) {
  char head[81];
  std::snprintf(head, sizeof head, "%-20s%5d %5d %5d %5d %5d %5d %5d %5d %5d %-6s", "!Bitmap PLAKOR X11", 320, 200, 8,
                320, 8, 0, 0, mode, 16, "");
  return std::vector<unsigned char>(head, head + 80);
}

TEST(ImageViewers, HeadersOfEachFormat) {
  const std::vector<Header> cases = {
      // Headers alone: their fields are read, and the files end before their image data.
      {2, gif("89a", 0xF7), 4, "Image Width       : 640\nImage Height      : 480\nNumber of Colors  : 256\n", ""},
      {2, gif("90a", 0x82), 4, "Image Width       : 640\nImage Height      : 480\nNumber of Colors  : 8\n",
       " <<<< Fileversion of GIF file is not 87a! (plkgif)\n"},
      {2, {'G', 'I', 'X', '8', '9', 'a'}, 2, "", ""},
      // A big-endian TIFF: 16-bit tags as SHORT, the width as a LONG.
      {3, tiff(true, {{256, 4, 70000}, {257, 3, 300}, {258, 3, 8}, {259, 3, 5}, {262, 3, 1}, {277, 3, 1}, {278, 3, 16}}), 0,
       "Image Width       : 70000\nImage Height      : 300\nBits per Sample   : 8\nCompression       : 5\n"
       "Photometric       : 1\nSamples per Pixel : 1\nRows per Stripe   : 16\n\n", ""},
      {3, tiff(false, {{256, 3, 10}, {257, 3, 20}, {262, 3, 2}, {277, 3, 3}}), 0,
       "Image Width       : 10\nImage Height      : 20\nBits per Sample   : 8, 8, 8\nCompression       : 0\n"
       "Photometric       : 2\nSamples per Pixel : 3\nRows per Stripe   : 0\n\n", ""},
      {3, {'M', 'M', 0, '*', 0, 0, 0x10, 0}, 3, "", ""},
      {3, {'I', 'I', 0, '*'}, 2, "", ""},
      {4, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 1, 0, 0, 0, 0, 2, 16, 6, 0, 0, 1},
       4, "Image Width       : 256\nImage Height      : 2\nBits per Sample   : 16\nCompression       : 0\n"
          "Color Type        : 6\nFilter            : 0\nInterlace         : 1\n\n", ""},
      {4, {0x89, 'P', 'N', 'G', '\r'}, 2, "", ""},
      {1, {'B', 'M'}, 3, "", ""},
      {5, raw_bitmap(0), 4, "Image Width     : 320\nImage Height    : 200\nBytes per line  : 320\nColour bits     : 8\n"
                            "Colour mode     : 0 (129 colours)\nColour offset   : 16\n", ""},
      {5, raw_bitmap(1), 4, "", ""},
      {5, {'!', 'B', 'i', 't'}, 2, "", ""},
  };
  const char* progs[] = {"", "plkbmp", "plkgif", "plktif", "plkpng", "plkimg"};
  const std::string dir = temp_dir();
  for (const Header& c : cases) {
    utl::UtlOptions opt;
    std::memset(&opt, 0, sizeof opt);
    utl::SetDefaults(&opt);
    opt.ftype = c.ftype;
    std::strcpy(opt.prog, progs[c.ftype]);
    const std::string path = dir + "/header";
    write_bytes(path, c.bytes);
    std::strcpy(opt.infile, path.c_str());
    SCOPED_TRACE(std::string(progs[c.ftype]) + " case " + std::to_string(&c - cases.data()));
    testing::internal::CaptureStdout();
    EXPECT_EQ(utl::GetFileInfo(&opt), c.result);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message);
    if (!c.info.empty()) {
      testing::internal::CaptureStdout();
      utl::PrintFileInfo(&opt);
      EXPECT_EQ(testing::internal::GetCapturedStdout(), c.info);
    }
  }
  // A GIF that ends inside its header is reported like any other (it no longer ends the program).
  utl::UtlOptions opt;
  std::memset(&opt, 0, sizeof opt);
  utl::SetDefaults(&opt);
  opt.ftype = 2;
  write_bytes(dir + "/short.gif", {'G', 'I', 'F', '8', '9', 'a', 1});
  std::strcpy(opt.infile, (dir + "/short.gif").c_str());
  EXPECT_EQ(utl::GetFileInfo(&opt), utl::kInfoCutHeader);
  std::strcpy(opt.infile, (dir + "/none.gif").c_str());
  EXPECT_EQ(utl::GetFileInfo(&opt), utl::kInfoMissing);
  std::strcpy(opt.infile, dir.c_str());
  EXPECT_EQ(utl::GetFileInfo(&opt), utl::kInfoNoFile);
}

TEST(ImageViewers, HexDigits) {
  const std::pair<const char*, int> cases[] = {{"FF", 255}, {"ff", 255}, {"Ff", 255}, {"G1", 1}, {"1G", 16}, {"00", 0}, {"a0", 160}};
  for (const auto& [text, value] : cases) EXPECT_EQ(utl::GetIntFromHex(text), value) << text;
}

}  // namespace
