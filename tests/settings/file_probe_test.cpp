// filtyp and filsiz: the kind of a file by its first bytes, and the pixel size of the raster
// images, read from images that ImageMagick writes and from the first bytes of the other formats;
// short and damaged files get a code and no size from beyond their end.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "settings/setting_fixture.hpp"

namespace {

using plk::test::CaptureStdout;

// Probes small files with filtyp and filsiz and compares the returned code and the two sizes with
// a table. The files come either from the convert program or, byte by byte, from write, which
// replaces the same file "probe" for each row. Width and height start at -1 before filsiz, so a
// size it failed to set is told apart from the 0 it must give when there is none. Kinds outside
// the raster codes 1 to 5 must make filsiz return 0, whereas a file that cannot be opened gives -1
// from both.
class FileProbes : public plk::test::SettingTest {
 protected:
  // Binary mode keeps line ends and zero bytes as given. The stream is a temporary that closes at
  // the end of the statement, so the bytes are on file before a probe reads them.
  static void write(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
};

TEST_F(FileProbes, ImagesWrittenByImageMagick) {
  struct Case {
    const char* file;
    const char* options;
    int code, width, height;
  };
  // No image is square, so exchanged width and height would show. The second TIFF has its high
  // byte first, to cover both byte orders.
  const Case cases[] = {
      {"a.png", "-size 7x5 xc:red", 4, 7, 5},
      {"a.gif", "-size 9x4 xc:blue", 2, 9, 4},
      {"a.bmp", "-size 6x3 xc:green", 1, 6, 3},
      {"a.tif", "-size 5x8 xc:white", 3, 5, 8},
      {"b.tif", "-size 11x2 -endian MSB xc:white", 3, 11, 2},
  };
  at_level(1);
  for (const Case& c : cases) {
    const Run made = run(std::string("convert ") + c.options + " " + c.file);
    ASSERT_EQ(made.status, 0) << made.output;
    int w = -1, h = -1;
    EXPECT_EQ(filtyp(c.file), c.code) << c.file;
    EXPECT_EQ(filsiz(c.file, &w, &h), c.code) << c.file;
    EXPECT_EQ(w, c.width) << c.file;
    EXPECT_EQ(h, c.height) << c.file;
  }
}

TEST_F(FileProbes, OtherKindsByTheirFirstBytes) {
  struct Case {
    const char* what;
    std::string bytes;
    int code;
  };
  // The sizes sit at fixed places: 15 + 5 characters come first, then 640 in the next six and 480
  // in the five after them, followed by 60 blanks.
  const std::string bitmap_head = std::string("!Bitmap PLAKOR ") + "     " + "  640 " + "  480" + std::string(60, ' ');
  // Rows with zero bytes pass their length, since a plain literal would end at the first zero and
  // leave the CGM row empty. Code 6 is also what unmatched content gets, as the EMF and empty-line
  // rows show; only a file without any bytes gives 0.
  const Case cases[] = {
      {"raw bitmap", bitmap_head, 5},
      {"GKSPAK", "    29.7    21.0\n", 6},
      {"CGM", std::string("\x00\x20\x05PLAK", 7), 7},
      {"WMF", std::string("\x01\x00\x09\x00\x00\x03\x10\x00", 8), 8},
      {"HPGL", " SP1;PU0,0;\n", 9},
      {"HPGL written with ARIS counts as GKSPAK", "IN;SP1;\n", 6},
      {"PostScript", "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 10 10\n", 10},
      {"PDF", "%PDF-1.4\n", 11},
      {"placeable WMF", std::string("\xD7\xCD\xC6\x9A\x00\x00", 6), 12},
      {"EMF is not recognised", std::string("\x01\x00\x00\x00\x6C\x00\x00\x00", 8), 6},
      {"an empty file", "", 0},
      {"one empty line", "\n", 6},
  };
  at_level(1);
  for (const Case& c : cases) {
    write("probe", c.bytes);
    EXPECT_EQ(filtyp("probe"), c.code) << c.what;
    int w = -1, h = -1;
    // The raw bitmap is the only raster row here, which is why 640 and 480 can be fixed below;
    // another raster row would need sizes of its own.
    const int raster = c.code >= 1 && c.code <= 5 ? c.code : 0;
    EXPECT_EQ(filsiz("probe", &w, &h), raster) << c.what;
    EXPECT_EQ(w, raster ? 640 : 0) << c.what;
    EXPECT_EQ(h, raster ? 480 : 0) << c.what;
  }
}

TEST_F(FileProbes, ShortAndDamagedFiles) {
  struct Case {
    const char* what;
    std::string bytes;
    int code, width, height;
  };
  // A TIFF directory of three entries: photometric 1, no compression, five samples per pixel.
  auto entry = [](int tag, int type, int value) {
    // One 12-byte entry, low byte first: tag in bytes 0 and 1, type in 2, a count of 1 in 4, value
    // in 8 and 9. The width 300 becomes 44 and 1, as 300 = 1 x 256 + 44.
    std::string e(12, '\0');
    e[0] = static_cast<char>(tag & 255);
    e[1] = static_cast<char>(tag >> 8);
    e[2] = static_cast<char>(type);
    e[4] = 1;
    e[8] = static_cast<char>(value & 255);
    e[9] = static_cast<char>(value >> 8);
    return e;
  };
  // The directory starts at byte 8 with the count 5, and the file ends right after the fifth
  // entry, at 8 + 2 + 5 x 12 = 70 bytes.
  const std::string bands = std::string("II\x2A\x00\x08\x00\x00\x00\x05\x00", 10) + entry(256, 3, 300) +
                            entry(257, 4, 200) + entry(259, 3, 1) + entry(262, 3, 1) + entry(277, 3, 5);
  // The cut PNG stops after two of the four width bytes. The TIFF claiming 65535 entries has none,
  // as its 10 bytes end with the count.
  const Case cases[] = {
      {"BM and nothing more", "BM", 1, 0, 0},
      {"a PNG cut inside its header", std::string("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR\x00\x00", 18), 4, 0, 0},
      {"GIF8 alone", "GIF8", 2, 0, 0},
      {"GI without F8", "GIXX", 6, 0, 0},
      {"a TIFF directory beyond the end", std::string("MM\x00\x2A\x7F\xFF\xFF\xFF", 8), 3, 0, 0},
      {"a TIFF directory that claims 65535 entries", std::string("II\x2A\x00\x08\x00\x00\x00\xFF\xFF", 10), 3, 0, 0},
      {"a five-band TIFF", bands, 3, 300, 200},
      {"II without 42", "II\x2B", 6, 0, 0},
      {"a raw bitmap head without sizes", "!Bitmap", 5, 0, 0},
  };
  at_level(1);
  for (const Case& c : cases) {
    write("probe", c.bytes);
    int w = -1, h = -1;
    EXPECT_EQ(filtyp("probe"), c.code) << c.what;
    EXPECT_EQ(filsiz("probe", &w, &h), c.code <= 5 ? c.code : 0) << c.what;
    EXPECT_EQ(w, c.width) << c.what;
    EXPECT_EQ(h, c.height) << c.what;
  }
}

TEST_F(FileProbes, AFileThatCannotBeOpened) {
  at_level(0);
  CaptureStdout out;
  int w = -1, h = -1;
  EXPECT_EQ(filtyp("no such file"), -1);
  EXPECT_EQ(filsiz("no such file", &w, &h), -1);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  // Exactly one warning for each call, under the name of the routine called, and none about the
  // level although this runs at level 0.
  EXPECT_EQ(out.text(),
            " <<<< Warning 36: File error in filtyp!\n"
            " <<<< Warning 36: File error in filsiz!\n");
}

}  // namespace
