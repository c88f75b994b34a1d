// The KEB viewers' texts on any bytes, split at the first two NUL bytes into an index, a
// description file and the manual's contents: the lines read as the viewers read them, the
// categories and the names of every category, the description of the first names, and the
// labels of the contents with the sections they find. Seeds: fuzz/corpus/keb_lines, made by
// make_program_text_seeds.py.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/byte_reader.hpp"
#include "keb/keb_files.hpp"
#include "keb/keb_help.hpp"
#include "keb/keb_manual.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plk::ByteReader parts[3];
  std::size_t start = 0;
  for (int k = 0; k < 3; ++k) {
    const void* nul = k < 2 && start < size ? std::memchr(data + start, 0, size - start) : nullptr;
    const std::size_t end = nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - data) : size;
    parts[k] = plk::ByteReader(data + start, end - start);
    start = end < size ? end + 1 : size;
  }
  keb::HelpState help;
  keb::SplitLines(parts[0], 255, 2000, true, &help.clist);
  std::vector<std::string> description;
  keb::SplitLines(parts[1], 81, 5000, false, &description);
  for (int k = 0; k < keb::kCategories; ++k) keb::GetSelection(help, k);
  for (std::size_t i = 0; i < help.clist.size() && i < 8; ++i) {
    const std::string& line = help.clist[i];
    keb::CheckSelect(line, static_cast<int>(i));
    keb::FormatDescription(description, line.substr(0, line.find(' ')));
  }
  std::vector<std::string> contents;
  keb::SplitLines(parts[2], 255, 1 << 20, false, &contents);
  keb::ManualState manual;
  keb::SplitContents(contents, &manual);
  for (std::size_t i = 0; i < manual.clist.size() && i < 8; ++i) {
    const std::string& entry = manual.clist[i];
    const std::string label = entry.substr(0, entry.find(' '));
    int chapter = 0, section = 0, paragraph = 0;
    if (keb::GetChapterNumbers(label, &chapter, &section, &paragraph))
      keb::ListText(description, keb::GetTextIndex(label, description));
  }
  return 0;
}
