// Captures what the library prints to standard output during a scope.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <string>

namespace plk::test {

class CaptureStdout {
 public:
  CaptureStdout() {
    std::fflush(stdout);
    saved_ = dup(fileno(stdout));
    file_ = std::tmpfile();
    dup2(fileno(file_), fileno(stdout));
  }
  ~CaptureStdout() {
    restore();
    if (file_) std::fclose(file_);
  }
  // Everything printed so far; ends the capture.
  std::string text() {
    restore();
    std::string out;
    std::rewind(file_);
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, file_)) > 0) out.append(buf, n);
    return out;
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stdout);
    dup2(saved_, fileno(stdout));
    close(saved_);
    saved_ = -1;
  }
  int saved_ = -1;
  std::FILE* file_ = nullptr;
};

}  // namespace plk::test
