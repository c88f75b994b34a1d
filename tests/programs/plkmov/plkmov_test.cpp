// plkmov: which images of the list are drawn (read back from a PDF page with poppler's
// pdfimages), its messages, and the pacing, which sleeps instead of spinning.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/utl_options.hpp"
#include "plkmov/movie.hpp"
#include "program_runs.hpp"

namespace {

using progtest::run;
using progtest::shell;

// Four one-colour pictures, a PostScript file, and the list files of the cases.
std::string movie_folder() {
  const std::string dir = progtest::temp_dir();
  shell("cd '" + dir + "' && for c in red lime blue yellow; do convert -size 40x30 xc:$c $c.png; done && "
        "convert red.png red.gif && echo '%!PS-Adobe-3.0' > notes.ps");
  std::ofstream(dir + "/list.mov") << "red.png\n\nli me.png\n   \nblue.png\nyellow.png\n";
  shell("cd '" + dir + "' && head -c 100 blue.png > cut.png && mkdir folder.mov");
  std::ofstream(dir + "/mixed.mov") << "red.png\nnotes.ps\nmissing.png\ncut.png\nred.gif\n";
  std::ofstream(dir + "/first_cut.mov") << "cut.png\nred.png\n";
  std::ofstream(dir + "/first_missing.mov") << "none.png\nred.png\n";
  std::ofstream(dir + "/first_ps.mov") << "notes.ps\nred.png\n";
  std::ofstream(dir + "/empty.mov") << "\n  \n";
  return dir;
}

// The colours of the images on the PDF page, in their order.
std::string images_of(const std::string& pdf) {
  const std::string dir = progtest::temp_dir();
  shell("pdfimages -png '" + pdf + "' '" + dir + "/img'");
  return shell("cd '" + dir + "' && for f in $(ls img-*.png 2>/dev/null | sort); do convert $f -format '%[pixel:p{0,0}] ' info:; done").out;
}

TEST(Plkmov, SequencesAndMessages) {
  const std::string dir = movie_folder();
  struct Case {
    std::vector<std::string> args;
    std::string printed;
    std::string images;  // the colours drawn, "-" when no plot is made
    int status;
  };
  const std::string r = "srgb(255,0,0) ", g = "srgb(0,255,0) ", b = "srgb(0,0,255) ", y = "srgb(255,255,0) ";
  const Case cases[] = {
      // Blank lines and blanks inside names are passed over: "li me.png" names lime.png.
      {{"list.mov", "PDF"}, "", r + g + b + y, 0},
      {{"list.mov", "PDF", "-I2"}, "", r + b, 0},
      {{"list.mov", "PDF", "-S2", "-N5"}, "", g + b + y, 0},
      {{"list.mov", "PDF", "-S3", "-N1"}, "", b, 0},
      // Images that fail are skipped and counted; the others are drawn, and the run ends with 1.
      {{"mixed.mov", "PDF"},
       "1 files could not be opened! (plkmov)\n1 image files with a bad file format! (plkmov)\n"
       "1 image files end inside their data! (plkmov)\n",
       r + r, 1},
      {{"first_missing.mov", "PDF"}, " <<<< Can't open file none.png (plkmov)\n", "-", 1},
      {{"first_ps.mov", "PDF"}, " <<<< Not supported file format in notes.ps (plkmov)\n", "-", 1},
      {{"first_cut.mov", "PDF"}, " <<<< The file cut.png ends inside its image data! (plkmov)\n", "-", 1},
      {{"empty.mov", "PDF"}, " <<<< No image file is named in empty.mov (plkmov)\n", "-", 1},
      {{"none.mov", "PDF"}, " >>>> File error in none.mov (plkmov)\n", "-", 1},
      {{"folder.mov", "PDF"}, " >>>> The list file folder.mov is a folder, not a file! (plkmov)\n", "-", 1},
      // The list's name is taken as it stands on the command line.
      {{"list", "PDF"}, " >>>> File error in list (plkmov)\n", "-", 1},
      {{"-I0", "list.mov"}, "  <<<< Bad value for movie step! (plkmov)\n", "-", 1},
      {{"-S0", "list.mov"}, "  <<<< Bad value for movie start! (plkmov)\n", "-", 1},
      {{"PDF"}, "", "-", 1},  // the device word alone is the list file's name
      {{"F=x"}, " <<<< The input file is missing! (plkmov)\n", "-", 1},
  };
  for (const Case& c : cases) {
    std::remove((dir + "/plakor.pdf").c_str());
    const progtest::Result res = run(PLKMOV, dir, c.args);
    std::string line = "plkmov";
    for (const std::string& a : c.args) line += " " + a;
    SCOPED_TRACE(line);
    EXPECT_EQ(res.status, c.status);
    if (c.args[0] == "PDF") {
      EXPECT_NE(res.out.find(" >>>> File error in PDF (plkmov)"), std::string::npos) << res.out;
      continue;
    }
    EXPECT_EQ(res.out, c.printed);
    if (c.images == "-") EXPECT_FALSE(progtest::exists(dir + "/plakor.pdf"));
    else EXPECT_EQ(images_of(dir + "/plakor.pdf"), c.images);
  }
}

// At 20 images a second six images take six periods of the wall clock, and the processor
// mostly sleeps meanwhile (a busy wait would use it all the time).
TEST(Plkmov, PacedOnTheWallClockWithoutSpinning) {
  const std::string dir = movie_folder();
  std::ofstream(dir + "/six.mov") << "red.png\nlime.png\nblue.png\nyellow.png\nred.png\nlime.png\n";
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  utl::UtlOptions opt;
  std::memset(&opt, 0, sizeof opt);
  utl::SetDefaults(&opt);
  opt.ftype = utl::kTypeMovie;
  std::strcpy(opt.prog, "plkmov");
  std::strcpy(opt.infile, "six.mov");
  std::strcpy(opt.devkey, "PDF");
  opt.movrate = 20.0f;
  const auto wall0 = std::chrono::steady_clock::now();
  const std::clock_t cpu0 = std::clock();
  const int result = mov::ProcessMovieFile(&opt);
  const double cpu = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  ASSERT_EQ(chdir(old), 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(mov::ImagesDrawn(), 6);
  EXPECT_GE(wall, 0.29);
  EXPECT_LT(cpu, 0.5 * wall) << "wall " << wall << " s, processor " << cpu << " s";
}

}  // namespace
