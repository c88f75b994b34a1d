// The KEB manual viewer's contents, labels and chapter text.
#include "keb/keb_manual.hpp"

#include <cstdio>
#include <cstdlib>

#include "common/utl_options.hpp"
#include "keb/keb_files.hpp"

namespace keb {

namespace {

constexpr const char* kProg = "kebman";
// Counts entries kept, not lines read; SplitContents applies it after passing over the empty
// lines.
constexpr int kContentsLines = 500;
constexpr int kContentsLineLen = 255;
constexpr int kAnyLines = 1 << 22;  // the contents' empty lines are passed over, not counted
constexpr std::size_t kLabelLen = 80;

void message(const std::string& text) { utl::PrintMessage(text.c_str(), kProg); }

}  // namespace

// Reads with skip_empty false because SplitContents finds the two heading lines by position;
// dropping empty lines earlier could shift them.
int GetContents(ManualState* st) {
  const std::string path = st->folder + "kebman0.txt";
  std::vector<std::string> lines;
  std::string why;
  switch (ReadLines(path, kContentsLineLen, kAnyLines, false, &lines, &why)) {
    case ReadState::missing:
      // Without its contents the viewer has nothing to show: a failed start.
      std::printf(" <<<< Cannot find file %s!\n", path.c_str());
      std::exit(1);
    case ReadState::unusable: RefuseTextFile(path, why, kProg);
    default: break;
  }
  SplitContents(lines, st);
  if (st->clist.empty()) message("<<<< The contents " + path + " hold no entry!");
  return static_cast<int>(st->clist.size());
}

void SplitContents(const std::vector<std::string>& lines, ManualState* st) {
  st->clist.clear();
  // Starts behind the two heading lines; a file with two lines or fewer gives no entries.
  for (std::size_t i = 2; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    // Reached only when another entry follows the 500th, so exactly 500 pass without a message.
    if (static_cast<int>(st->clist.size()) == kContentsLines) {
      std::printf(" <<<< Too many records in contents.txt!\n");
      break;
    }
    st->clist.push_back(lines[i]);
  }
}

// A label has up to three numbers separated by dots, with A standing for 10 and B for 11: "A.1.4"
// gives 10, 1, 4 and "3.2" gives 3, 2, 0. The three results are written only on success.
bool GetChapterNumbers(const std::string& label, int* chapter, int* section, int* paragraph) {
  const std::string text = label.substr(0, kLabelLen);
  int numbers[3] = {0, 0, 0};
  int count = 0;
  long current = 0;
  bool open = false;  // a number has begun since the last '.'
  bool overflow = false;
  // Stores the current number and resets the scan for the next one; false means that a fourth
  // number was found.
  auto close = [&]() {
    if (count == 3) return false;
    numbers[count++] = overflow ? -1 : static_cast<int>(current);
    current = 0;
    open = false;
    overflow = false;
    return true;
  };
  for (char c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == '\n' || c == '\r') break;
    if (c >= '0' && c <= '9') {
      current = current * 10 + (c - '0');
      // The flag stays set until the number is closed and stored as -1, which the check after the
      // loop refuses as a paragraph that does not exist.
      if (current > 0x7fffffff) overflow = true, current = 0;
      open = true;
    } else if (c == 'A' || c == 'B') {
      current = c == 'A' ? 10 : 11;
      open = true;
    } else if (c == '.') {
      if (!close()) {
        message(">>>> Syntax error in " + text);
        return false;
      }
    } else {
      message(">>>> Syntax error in " + text);
      return false;
    }
  }
  // The last number has no dot after it and is closed here. After a trailing dot, as in "3.",
  // nothing is open and no extra number is added.
  if (open && !close()) {
    message(">>>> Syntax error in " + text);
    return false;
  }
  if (numbers[0] < 0 || numbers[1] < 0 || numbers[2] < 0) {
    message(">>>> Paragraph " + text + " doesn't exist!");
    return false;
  }
  *chapter = numbers[0];
  *section = numbers[1];
  *paragraph = numbers[2];
  return true;
}

int GetChapterText(ManualState* st, int c) {
  // A negative c loads nothing and reports the size of the chapter already held.
  if (c == st->loaded || c < 0) return static_cast<int>(st->cray.size());
  ++st->reads;
  LoadTextFile(st->folder, "kebman" + std::to_string(c) + ".txt", kProg, &st->cray);
  // As LoadTextFile returns only with a text in cray, loaded always names the chapter that is
  // held.
  st->loaded = c;
  return static_cast<int>(st->cray.size());
}

std::size_t GetTextIndex(const std::string& label, const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].compare(0, label.size(), label) == 0) return i;
  return 0;
}

// Takes the label from the contents entry, checks its numbers, loads the chapter and lists it from
// the section's line to the chapter's end.
std::string SectionText(ManualState* st, int k) {
  if (k < 1 || k > static_cast<int>(st->clist.size())) return {};
  const std::string& entry = st->clist[static_cast<std::size_t>(k - 1)];
  // The label ends at the first blank; an entry without one is taken whole.
  const std::string label = entry.substr(0, entry.find(' '));
  int chapter = 0, section = 0, paragraph = 0;
  if (!GetChapterNumbers(label, &chapter, &section, &paragraph)) return {};
  // Only chapters 1 to 11 have files; the contents itself is file 0.
  if (chapter < 1 || chapter > kChapters) {
    message(">>>> Paragraph " + label + " doesn't exist!");
    return {};
  }
  GetChapterText(st, chapter);
  const std::size_t start = section != 0 || paragraph != 0 ? GetTextIndex(label, st->cray) : 0;
  return ListText(st->cray, start);
}

}  // namespace keb
