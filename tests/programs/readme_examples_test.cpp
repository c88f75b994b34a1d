// The README's example of each program, run as it stands there: its command lines are read from
// the README, run in a folder holding a plot file of the library's (the demo's plakor.met), and
// the message each line's comment names must be printed. The lines that open a window run on the
// test display, and end as a user ends them.
#include <filesystem>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "display_runs.hpp"
#include "plakor.h"
#include "program_runs.hpp"

namespace {

struct Example {
  std::string command;
  std::string message;  // the comment, when it quotes a message ("" else)
};

// The lines of the shell block after the README's sentence that introduces the examples.
std::vector<Example> readme_examples() {
  std::ifstream in(std::string(PLK_TEST_SOURCE) + "/../README.md");
  std::string line;
  while (std::getline(in, line) && line.rfind("One example each,", 0) != 0) {
  }
  while (std::getline(in, line) && line != "```sh") {
  }
  std::vector<Example> found;
  while (std::getline(in, line) && line != "```") {
    Example e;
    const std::size_t hash = line.find(" # ");
    e.command = line.substr(0, hash);
    while (!e.command.empty() && e.command.back() == ' ') e.command.pop_back();
    if (hash != std::string::npos && line.back() == ')') e.message = line.substr(hash + 3);
    found.push_back(e);
  }
  return found;
}

bool opens_window(const Example& e) {
  return e.command.find("plkmov ") != std::string::npos || e.command.rfind("kebhlp", 0) == 0 ||
         e.command.rfind("kebman", 0) == 0;
}

// A folder with plakor.met, a GKSPAK file of the library like the demo's graph.
std::string example_folder() {
  const std::string dir = progtest::temp_dir();
  metafl("GKSP");
  setfil((dir + "/plakor.met").c_str());
  plkini();
  errmod("all", "off");
  const float x[] = {0, 1, 2, 3}, y[] = {0, 2, 1, 3};
  graf(0.f, 3.f, 0.f, 1.f, 0.f, 3.f, 0.f, 1.f);
  titlin("A graph", 1);
  title();
  curve(x, y, 4);
  plkfin();
  return dir;
}

// A data folder in DIR whose subfolders are links to the source tree's (maps, fonts, help texts),
// so that the programs find their data and write their usage log there, not into the source tree.
std::string data_folder_in(const std::string& dir) {
  const std::filesystem::path data = std::filesystem::path(dir) / "data";
  if (!std::filesystem::exists(data)) {
    std::filesystem::create_directory(data);
    for (const auto& entry : std::filesystem::directory_iterator(PLK_DATA_SOURCE))
      if (entry.is_directory()) std::filesystem::create_directory_symlink(entry.path(), data / entry.path().filename());
  }
  return data.string();
}

// The command in the folder, the programs found on the search path as installed ones are.
std::string in_folder(const std::string& dir, const std::string& command) {
  return "cd '" + dir + "' && export PATH='" + PROGRAMS_DIR + "':\"$PATH\" PLAKOR='" + data_folder_in(dir) +
         "'; " + command;
}

TEST(ReadmeExamples, EveryProgramHasOneAndItRuns) {
  const std::vector<Example> examples = readme_examples();
  std::string programs;
  for (const Example& e : examples) programs += e.command + "\n";
  for (const char* p : {"plkdrv ", "plkaps ", "plkgif ", "plkpng ", "plktif ", "plkbmp ", "plkimg ", "plkmov ",
                        "kebhlp", "kebman"})
    EXPECT_NE(programs.find(p), std::string::npos) << p << " has no example:\n" << programs;
  const std::string dir = example_folder();
  for (const Example& e : examples) {
    if (opens_window(e)) continue;
    SCOPED_TRACE(e.command);
    const progtest::Result r = progtest::shell(in_folder(dir, e.command));
    EXPECT_EQ(r.status, 0) << r.out;
    if (!e.message.empty()) {
      EXPECT_NE(r.out.find(e.message), std::string::npos) << r.out;
    }
  }
  // What the lines made, read by others' readers.
  EXPECT_EQ(progtest::shell("identify -format '%m %w %h' '" + dir + "/graph.bmp'").out,
            progtest::shell("identify -format 'BMP3 %w %h' '" + dir + "/graph.png'").out);
  EXPECT_EQ(progtest::shell("identify -format '%m %w %h' '" + dir + "/part.tif'").out, "TIFF 400 300");
  EXPECT_EQ(progtest::shell("qpdf --check '" + dir + "/part.pdf' > /dev/null && echo ok").out, "ok\n");
  EXPECT_EQ(progtest::shell("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=nullpage '" + dir + "/notes.ps' && echo ok").out,
            "ok\n");
}

// The windows of the examples: plkmov's waits for a click of mouse button 3 and ends with 0;
// the KEB viewers show theirs until it is closed.
TEST(DisplayReadmeExamples, WindowsOfTheExamples) {
  if (!progtest::use_test_display()) GTEST_SKIP() << "no test display";
  const std::string dir = example_folder();
  ASSERT_EQ(progtest::shell(in_folder(dir, "plkdrv plakor.met PNG F=graph.png && plkpng graph.png GIF")).status, 0);
  for (const Example& e : readme_examples()) {
    if (!opens_window(e)) continue;
    SCOPED_TRACE(e.command);
    const bool film = e.command.find("plkmov") != std::string::npos;
    // A viewer runs in the shell's place, so that ending the run ends the viewer.
    progtest::Background run(in_folder(dir, film ? e.command + "; echo \"status $?\"" : "exec " + e.command),
                             dir + "/out");
    const char* title = film ? "PLAKOR [0-9] / Click MB2 or MB3 to continue ..." : e.command.substr(0, 6) == "kebhlp" ? "KEBHLP" : "KEBMAN";
    const progtest::Point o = progtest::window_origin(title);
    ASSERT_GE(o.x, 0) << run.output();
    if (film) {
      progtest::shell("xdotool mousemove " + std::to_string(o.x + 5) + " " + std::to_string(o.y + 5) + " click 3");
      EXPECT_TRUE(run.ended(10)) << run.output();
      EXPECT_EQ(run.output(), "status 0\n");
    } else {
      EXPECT_FALSE(run.ended(1)) << run.output();
      run.stop();
    }
  }
}

}  // namespace
