// The KEB help viewer's index, categories and description display.
#include "keb/keb_help.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/utl_options.hpp"
#include "keb/keb_files.hpp"

namespace keb {

// The position is the category number used in the index lines, so the order must not change
// without them. A new name also needs a larger kCategories.
const char* const kCategoryNames[kCategories] = {
    "No Selection", "KEB Statements", "KEB Commands", "Quickplots", "Datafile Functions",
    "Input/Output Functions", "Mathematical Functions", "Type Conversion Functions",
    "Complex Functions", "Array Functions", "Variable and Parameter Functions",
    "Memory Allocating Functions", "String Functions", "System Functions", "Time Functions"};

namespace {

constexpr const char* kProg = "kebhlp";
constexpr int kIndexLines = 2000;
constexpr int kIndexLineLen = 255;
// Counts all displayed lines, including the heading and the blank lines that FormatDescription
// inserts.
constexpr int kDisplayLines = 300;
constexpr std::size_t kDisplayWidth = 66;

void message(const std::string& text) { utl::PrintMessage(text.c_str(), kProg); }

// Without a blank, find gives npos and the whole line is the word.
std::string first_word(const std::string& line) { return line.substr(0, line.find(' ')); }

// A line shorter than head simply compares unequal, so empty lines need no check.
bool begins(const std::string& line, const char* head) {
  return line.compare(0, std::strlen(head), head) == 0;
}

// The description file's number: the integer after the first word, 0 when there is none.
int file_number(const std::string& line) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string::npos) return 0;
  // atoi skips the blanks and stops at the first character that is no digit: "CURVE  4  1,12"
  // gives 4.
  return std::atoi(line.c_str() + blank);
}

}  // namespace

// An index that is too long is used with its first 2000 lines. An empty one returns 0, on which
// kebhlp's main ends with status 1.
int GetContents(HelpState* st) {
  const std::string path = st->folder + "kebhlp0.txt";
  std::string why;
  switch (ReadLines(path, kIndexLineLen, kIndexLines, true, &st->clist, &why)) {
    case ReadState::missing:
      message("<<<< Cannot find file kebhlp0.txt");
      std::exit(1);
    case ReadState::unusable: RefuseTextFile(path, why, kProg);
    case ReadState::too_many: message("<<<< Too many records in kebhlp0.txt!"); break;
    case ReadState::ok: break;
  }
  if (st->clist.empty()) message("<<<< The index " + path + " names no routine!");
  return static_cast<int>(st->clist.size());
}

// For "ABCDEF 2  3,12" the list starts at the 3: category 12 is found, but 1 is not, since whole
// numbers are compared.
bool CheckSelect(const std::string& line, int k) {
  // Digits make a number, a comma ends it, every other character is passed over.
  long number = 0;
  bool digits = false;
  // The step to i == size supplies a final comma, which closes the last number. A line shorter
  // than 10 characters never enters the loop and belongs to no category.
  for (std::size_t i = 10; i <= line.size(); ++i) {
    const char c = i < line.size() ? line[i] : ',';
    if (c >= '0' && c <= '9') {
      // Growth stops at nine digits, so a long run of digits cannot overflow.
      if (number < 100000000) number = number * 10 + (c - '0');
      digits = true;
    } else if (c == ',') {
      // digits keeps an empty place between two commas from counting as the number 0.
      if (digits && number == k) return true;
      number = 0;
      digits = false;
    }
  }
  return false;
}

// Names keep the order of the index, and k = 0 skips the category test so that every line
// contributes.
std::string GetSelection(const HelpState& st, int k) {
  std::string names;
  for (const std::string& line : st.clist) {
    if (k > 0 && !CheckSelect(line, k)) continue;
    if (!names.empty()) names += '\n';
    names += first_word(line.substr(0, 80));
  }
  return names;
}

int GetFileText(HelpState* st, const std::string& line) {
  const int n = file_number(line);
  // Zero, the result for a line without a number, is refused here too; kebhlp0.txt is the index
  // and no description file.
  if (n < 1 || n > 9) return -1;
  if (n == st->loaded) return static_cast<int>(st->cray.size());
  ++st->reads;
  LoadTextFile(st->folder, "kebhlp" + std::to_string(n) + ".txt", kProg, &st->cray);
  // Set only after the load has returned. LoadTextFile ends the program on a file it cannot use,
  // so loaded and cray stay in step.
  st->loaded = n;
  return static_cast<int>(st->cray.size());
}

// Goes from the name to its index line, from there to the description file, and leaves the layout
// to FormatDescription. If a name occurs twice in the index, the first line decides the file.
std::string DescriptionText(HelpState* st, const std::string& name) {
  const std::string* entry = nullptr;
  for (const std::string& line : st->clist)
    if (first_word(line) == name) {
      entry = &line;
      break;
    }
  if (!entry) {
    message(">>>> Cannot find routine");
    return {};
  }
  if (GetFileText(st, *entry) < 0) {
    message(">>>> No description file for " + name);
    return {};
  }
  return FormatDescription(st->cray, name);
}

std::string FormatDescription(const std::vector<std::string>& cray, const std::string& name) {
  const std::string head = "Name: " + name;
  std::size_t at = 0;
  // After the name the line must end or have a blank, so a search for PLOT passes over "Name:
  // PLOTXY".
  while (at < cray.size() && !(begins(cray[at], head.c_str()) &&
                               (cray[at].size() == head.size() || cray[at][head.size()] == ' ')))
    ++at;
  if (at == cray.size()) {
    message(">>>> Cannot find routine");
    return {};
  }
  std::vector<std::string> shown = {std::string(28, ' ') + name, " "};
  bool call_form = false;
  // Returns false once 300 lines are held. The two heading lines count, which leaves 298 for the
  // description and its inserted blank lines.
  auto add = [&](const std::string& text) {
    if (static_cast<int>(shown.size()) >= kDisplayLines) return false;
    shown.push_back(text.substr(0, kDisplayWidth));
    return true;
  };
  bool room = true;
  for (std::size_t i = at + 1; room && i < cray.size(); ++i) {
    const std::string& l = cray[i];
    // The next routine's heading ends this description.
    if (begins(l, "Name:")) break;
    if (begins(l, "The call is:") || begins(l, "         or:")) {
      room = add(" ") && add(l);
      call_form = true;
    } else if (begins(l, "Note")) {
      room = add(" ") && add(l);
    } else {
      // The first line after a call form that is not indented gets a blank line before it;
      // indented lines stay attached to the call.
      if (call_form && !begins(l, " ")) {
        room = add(" ");
        call_form = false;
      }
      room = room && add(l);
    }
  }
  // The lines collected so far are still shown after this message.
  if (!room) message(">>>> Too many text lines!");
  return ListText(shown);
}

}  // namespace keb
