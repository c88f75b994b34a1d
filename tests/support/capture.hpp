// Captures what the library prints to standard output during a scope.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace plk::test {

class CaptureStdout {
 public:
  CaptureStdout() {
    // Without room for the capture file (a full disk) nothing is captured and the test fails
    // with that reason instead of crashing.
    file_ = std::tmpfile();
    if (!file_) {
      ADD_FAILURE() << "no capture file: " << std::strerror(errno);
      return;
    }
    std::fflush(stdout);
    saved_ = dup(fileno(stdout));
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
    if (!file_) return out;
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

// What a table case of calls printed: its message where it names one, else no warning at all.
inline void expect_message_or_none(const std::string& text, const char* message) {
  if (*message)
    EXPECT_NE(text.find(message), std::string::npos) << text;
  else
    EXPECT_EQ(text.find("<<<< Warning"), std::string::npos) << text;
}

}  // namespace plk::test
