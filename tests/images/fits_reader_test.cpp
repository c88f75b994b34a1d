// The FITS reader against astropy: files written by astropy.io.fits (every BITPIX, BSCALE and
// BZERO, several HDUs with a binary table whose heap makes PCOUNT > 0, random groups with
// GCOUNT > 1) read to the HDUs, keywords and data bytes astropy reads from them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/gate.hpp"
#include "generated/bodies/fits.hpp"
#include "images/reader_corpus.hpp"
#include "support/capture.hpp"

namespace {

// Has a Python script write a folder of FITS files with a list of what astropy reads from them,
// then replays that list against the reader. The folder is made on the first call and shared by
// both tests through a static; an empty name means that it could not be made. The first test walks
// the list line by line, the second provokes errors on one known file and looks for their messages
// in the captured output. The reader keeps its open file and current HDU between calls, so
// opening, selecting and querying must come in that order.
std::string fits_folder() {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/plakor_fits_corpus_XXXXXX";
    if (!mkdtemp(tmpl)) return std::string();
    const std::string cmd = std::string("/usr/bin/python3 " PLK_TEST_SOURCE "/images/make_fits_corpus.py ") + tmpl + " 2>/dev/null";
    // The folder goes when the test program ends.
    static const std::string keep = tmpl;
    // The handler can use keep without a capture because it is static. Being registered after keep
    // was constructed, it runs before keep is destroyed.
    std::atexit([] { std::system(("rm -rf '" + keep + "'").c_str()); });
    return std::system(cmd.c_str()) == 0 ? std::string(tmpl) : std::string();
  }();
  return dir;
}

// astropy's string, as the card holds it: doubled quotes, blanks after the text.
std::string card_string(const std::string& s) {
  std::string out;
  // A quote inside the text is written twice, so O'Neil is compared as O''Neil.
  for (char c : s) out += c == '\'' ? "''" : std::string(1, c);
  return out;
}
std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

TEST(FitsReader, FilesOfAstropyReadToItsHdusKeywordsAndData) {
  const std::string dir = fits_folder();
  ASSERT_FALSE(dir.empty()) << "the FITS generator failed (python3-astropy)";
  G_PLAKOR* g = plk::jqqlev(0, 3, "test");
  std::ifstream in(dir + "/expected.txt");
  std::string line, file;
  int hdus = 0, files = 0;
  long size = 0;
  plk::test::CaptureStdout quiet;
  // Must run before file and hdus take the next file's values, since it asks for the HDU after the
  // last one listed. On the first file line the name is still empty and nothing is closed.
  auto close_file = [&] {
    if (file.empty()) return;
    EXPECT_EQ(plk::fitshdu(g, hdus + 1), -1) << file << ": no HDU after the last";
    plk::fitscls(g);
  };
  // The first word of a line says what it describes. The HDU number and data size read from an hdu
  // line stay in force for the data and key lines after it.
  while (std::getline(in, line)) {
    std::istringstream s(line);
    std::string what;
    s >> what;
    if (what == "file") {
      close_file();
      s >> file;
      ++files;
      hdus = 0;
      EXPECT_EQ(plk::fitsopn(g, (dir + "/" + file).c_str()), 0) << file;
    } else if (what == "hdu") {
      int n, ext;
      s >> n >> ext >> size;
      hdus = n;
      EXPECT_EQ(plk::fitshdu(g, n), ext) << file << " HDU " << n;
      // With no buffer the call returns the size of the data in bytes.
      EXPECT_EQ(plk::fitsimg(g, nullptr, 0), size) << file << " HDU " << n;
    } else if (what == "data") {
      std::string name;
      s >> name;
      const auto want = plk::test::file_bytes(dir + "/" + name);
      // The 0xEE filling makes bytes the reader leaves unwritten show up as differences. The extra
      // byte keeps the buffer non-empty and is cut off before the comparison.
      std::vector<unsigned char> got(want.size() + 1, 0xEE);
      if (size > 0) {
        EXPECT_EQ(plk::fitsimg(g, got.data(), static_cast<int>(got.size())), size);
      }
      got.resize(want.size());
      EXPECT_EQ(got, want) << file << " HDU " << hdus;
    } else if (what == "key") {
      std::string key, type, value;
      s >> key >> type;
      // Takes the rest of the line, so that string values keep their inner blanks; just the one
      // separating blank is removed.
      std::getline(s, value);
      if (!value.empty() && value[0] == ' ') value.erase(0, 1);
      SCOPED_TRACE(file + " HDU " + std::to_string(hdus) + " " + key);
      if (type == "int") {
        EXPECT_EQ(plk::fitstyp(g, key.c_str()), 0);
        EXPECT_EQ(plk::fitsval(g, key.c_str()), std::stol(value));
      } else if (type == "real") {
        EXPECT_EQ(plk::fitstyp(g, key.c_str()), 1);
        // The tolerance is relative, so an expected zero has to be met exactly.
        EXPECT_NEAR(plk::fitsflt(g, key.c_str()), std::stod(value), 1e-6 * std::fabs(std::stod(value)));
      } else if (type == "bool") {
        EXPECT_EQ(plk::fitstyp(g, key.c_str()), value == "1" ? 4 : 5);
        EXPECT_EQ(plk::fitsval(g, key.c_str()), std::stoi(value));
      } else {
        // Type 2 is an empty string and 3 one with text, as 4 and 5 above tell true from false.
        EXPECT_EQ(plk::fitstyp(g, key.c_str()), value.empty() ? 2 : 3);
        // The starting text makes an untouched buffer fail even where an empty string is expected.
        char buf[81] = "x";
        plk::fitsstr(g, key.c_str(), buf, sizeof buf);
        EXPECT_EQ(trimmed(buf), card_string(value));
      }
    }
  }
  // The last file has no file line after it to trigger its closing.
  close_file();
  // Without this an empty list would pass, as the loop would have checked nothing.
  EXPECT_GE(files, 9);
}

TEST(FitsReader, ErrorsOfTheKeywordAndDataRoutines) {
  const std::string dir = fits_folder();
  ASSERT_FALSE(dir.empty());
  G_PLAKOR* g = plk::jqqlev(0, 3, "test");
  plk::test::CaptureStdout out;
  plk::fitscls(g);  // no open file
  ASSERT_EQ(plk::fitsopn(g, (dir + "/bitpix_int16.fits").c_str()), 0);
  EXPECT_EQ(plk::fitsval(g, "NAXIS1"), 7);
  EXPECT_EQ(plk::fitsval(g, "naxis1"), -1) << "the case of a keyword is kept";
  EXPECT_EQ(plk::fitsval(g, "SIMPLE"), 1);
  EXPECT_EQ(plk::fitsflt(g, "SIMPLE"), -1) << "a logical is no real";
  EXPECT_EQ(plk::fitstyp(g, "COMMENT"), 9) << "a card without \"= \"";
  char four[4];
  // Four bytes hold three characters and the terminating null, so the text is cut to "M 3".
  plk::fitsstr(g, "OBJECT", four, 4);
  EXPECT_STREQ(four, "M 3");
  // The image is 7 by 5 values of two bytes, hence 70.
  EXPECT_EQ(plk::fitsimg(g, four, 4), -1) << "70 bytes do not fit in 4";
  EXPECT_EQ(plk::fitshdu(g, 2), -1);
  EXPECT_EQ(plk::fitsval(g, "NAXIS2"), 5) << "a failed selection keeps the current HDU";
  plk::fitscls(g);
  EXPECT_EQ(plk::fitsopn(g, (dir + "/none.fits").c_str()), -1);
  const std::string text = out.text();
  // Each message is searched for in the whole output, so neither its position nor its count
  // matters.
  for (const char* message : {"Warning 199: No open FITS file", "Warning 200: Keyword is not defined in FITS file",
                              "Warning 203: Keyword does not match type in FITS file",
                              "Warning 204: String does not fit into buffer",
                              "Warning 201: Not enough space in array for FITS image", "Warning 201: No HDU in FITS file",
                              "Warning 195: Open error in FITS file"})
    EXPECT_NE(text.find(message), std::string::npos) << message << "\n" << text;
}

}  // namespace
