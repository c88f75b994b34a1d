// A fixture for tests that plot: a private folder as working directory (and as the data folder,
// so the usage log lands there), a fixed library clock, a fresh process record, and readers of
// the files a plot leaves.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "core/clock.hpp"
#include "devices/private_folder.hpp"
#include "generated/bodies.hpp"
#include "support/capture.hpp"

namespace plk::test {

// 05.03.2024 07:08:09, the time every header and protocol of these tests shows.
inline std::tm fixed_time() {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 7;
  t.tm_min = 8;
  t.tm_sec = 9;
  return t;
}

class PlotTest : public PrivateFolder {
 protected:
  void SetUp() override {
    PrivateFolder::SetUp();
    if (const char* old = std::getenv("PLAKOR")) {
      had_env_ = true;
      old_env_ = old;
    }
    setenv("PLAKOR", dir_.c_str(), 1);
    const std::tm t = fixed_time();
    clock_fix(&t);
  }
  void TearDown() override {
    if (G_PLAKOR* g = qqgglb(); g && g->nlev > 0) {  // a test that failed inside a plot
      CaptureStdout quiet;
      g->nlev = 1;
      plkfin(g);
    }
    clock_fix(nullptr);
    if (had_env_)
      setenv("PLAKOR", old_env_.c_str(), 1);
    else
      unsetenv("PLAKOR");
    PrivateFolder::TearDown();
  }

  // Runs a shell command; its exit status and what it printed (stdout and stderr).
  struct Run {
    int status = -1;
    std::string output;
  };
  static Run run(const std::string& command) {
    Run r;
    std::FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
  }
  // Ghostscript reads the file to the end without complaint.
  static Run ghostscript(const std::string& device, const std::string& file, const std::string& extra = "") {
    return run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=" + device + " " + extra + " '" + file + "'");
  }
  // xmllint validates the file against the SVG 1.0 DTD (Debian w3c-sgml-lib), without the network.
  static Run svg_dtd_check(const std::string& file) {
    return run("xmllint --noout --nonet --dtdvalid "
               "/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-SVG-20010904/svg10.dtd '" + file + "'");
  }
  static std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
      std::size_t nl = text.find('\n', pos);
      if (nl == std::string::npos) nl = text.size();
      out.push_back(text.substr(pos, nl - pos));
      pos = nl + 1;
    }
    return out;
  }

 private:
  bool had_env_ = false;
  std::string old_env_;
};

}  // namespace plk::test
