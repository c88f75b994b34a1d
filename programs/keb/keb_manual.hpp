// kebman's work without its window: the manual's contents, the section labels and the text of
// a chapter from a section on.
#pragma once
#include <string>
#include <vector>

namespace keb {

constexpr int kChapters = 11;

struct ManualState {
  std::string folder;               // the "man" folder, with its separator
  std::vector<std::string> clist;   // the contents entries
  std::vector<std::string> cray;    // the chapter loaded last
  int loaded = -1;                  // its number
  int reads = 0;                    // chapter files read so far
};

// Reads the contents (kebman0.txt, after its two heading lines); the number of entries (0
// after a message). A missing or unusable contents file ends the program with status 1.
int GetContents(ManualState* st);
// The entries of the contents' lines (the two heading lines and empty lines passed over).
void SplitContents(const std::vector<std::string>& lines, ManualState* st);
// Splits a label such as 3.2 or A.1.4 into its numbers (0 where absent); false after a message.
bool GetChapterNumbers(const std::string& label, int* chapter, int* section, int* paragraph);
// Loads chapter c (kept when it is the one loaded last); its number of lines. A missing
// chapter file ends the program with status 1.
int GetChapterText(ManualState* st, int c);
// The index of the first line that begins with the label, 0 when none does.
std::size_t GetTextIndex(const std::string& label, const std::vector<std::string>& lines);
// The text list's items for contents entry k (from 1); empty when the text stays as it is.
std::string SectionText(ManualState* st, int k);

}  // namespace keb
