// The image files of tests/images/make_reader_corpus.py, made once per test program in a private
// folder by PIL, ImageMagick and tiffcp, with PIL's decoding of each beside it.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace plk::test {

struct CorpusFile {
  std::string name, kind, info;
  int width = 0, height = 0;
  bool alpha = false;
};

inline std::vector<unsigned char> file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ReaderCorpus {
 public:
  // The folder with the files, made on first use; empty when the generator failed.
  static const std::string& folder() {
    static const std::string dir = make();
    return dir;
  }
  static std::vector<CorpusFile> files() {
    std::vector<CorpusFile> out;
    std::ifstream in(folder() + "/manifest.txt");
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream s(line);
      CorpusFile f;
      int a = 0;
      s >> f.name >> f.kind >> f.width >> f.height >> a >> f.info;
      f.alpha = a != 0;
      if (!f.name.empty()) out.push_back(f);
    }
    return out;
  }
  static std::string path(const std::string& name) { return folder() + "/" + name; }

 private:
  static std::string make() {
    char tmpl[] = "/tmp/plakor_reader_corpus_XXXXXX";
    if (!mkdtemp(tmpl)) return "";
    const std::string dir = tmpl;
    const std::string cmd = "/usr/bin/python3 " PLK_TEST_SOURCE "/images/make_reader_corpus.py " + dir + " 2>&1";
    if (std::system(cmd.c_str()) != 0) return "";
    // The folder goes when the test program ends.
    static const std::string keep = dir;
    std::atexit([] { std::system(("rm -rf '" + keep + "'").c_str()); });
    return dir;
  }
};

}  // namespace plk::test
