// A test fixture that works in a private temporary folder and a fresh process record.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/record.hpp"

namespace plk::test {

class PrivateFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getcwd(cwd_, sizeof cwd_), nullptr);
    char tmpl[] = "/tmp/plakor-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  void TearDown() override {
    close_error_file();
    FreshProcessRecord::drop();
    if (chdir(cwd_) == 0) std::system(("chmod -R u+rwx '" + dir_ + "' && rm -rf '" + dir_ + "'").c_str());
  }

  // What the end of a plot does with an open error file: close it, messages back to stdout.
  static void close_error_file() {
    G_PLAKOR* g = qqgglb();
    if (!g || !g->perrfl) return;
    if (g->punit == g->perrfl) g->punit = nullptr;
    std::fclose(g->perrfl);
    g->perrfl = nullptr;
    g->ierrop = 0;
  }
  static void write_file(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }
  static std::string read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static bool exists(const std::string& name) {
    struct stat st;
    return lstat(name.c_str(), &st) == 0;
  }

  std::string dir_;
  char cwd_[4096] = {};
  FreshProcessRecord fresh_;
};

}  // namespace plk::test
