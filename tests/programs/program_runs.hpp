// The programs' tests run the built programs as a user does: a command line in a folder of
// its own, its output and exit status, and a stand-in print spooler that writes down its
// arguments.
#pragma once
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace progtest {

struct Result {
  int status;
  std::string out;
};

// A new folder of the test's own, removed with everything in it when the test program ends.
inline std::string temp_dir() {
  static std::vector<std::string> made;
  static const bool cleanup = [] {
    std::atexit([] {
      for (const std::string& d : made) std::filesystem::remove_all(d);
    });
    return true;
  }();
  (void)cleanup;
  char dir[] = "/tmp/programs_testXXXXXX";
  made.push_back(mkdtemp(dir));
  return made.back();
}

inline bool exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

inline std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// A shell command line of the test's own, its output (with the errors) and exit status.
inline Result shell(const std::string& cmd) {
  Result r;
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) r.out += buf;
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// The program with the arguments in the folder; PATH may lead to a stand-in spooler first.
inline Result run(const char* program, const std::string& dir, const std::vector<std::string>& args,
                  const std::string& path_first = "") {
  std::string cmd = "cd '" + dir + "' && ";
  if (!path_first.empty()) cmd += "PATH='" + path_first + "':\"$PATH\" ";
  cmd += std::string("'") + program + "'";
  for (const std::string& a : args) cmd += " '" + a + "'";
  return shell(cmd);
}

// A spooler "lpr" in dir/bin that writes its arguments, one a line, into dir/lpr.args.
inline std::string fake_spooler(const std::string& dir) {
  const std::string bin = dir + "/bin";
  mkdir(bin.c_str(), 0755);
  std::ofstream f(bin + "/lpr");
  f << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" << dir << "/lpr.args'\n";
  f.close();
  chmod((bin + "/lpr").c_str(), 0755);
  return bin;
}

}  // namespace progtest
