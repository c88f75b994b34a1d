// kebhlp's work without its window: the index of the KEB routines, their categories, and the
// display text of one routine's description.
#pragma once
#include <string>
#include <vector>

namespace keb {

constexpr int kCategories = 15;  // "No Selection" and the 14 categories
extern const char* const kCategoryNames[kCategories];

struct HelpState {
  std::string folder;                // the "hlp" folder, with its separator
  std::vector<std::string> clist;    // the index lines
  std::string clist2;                // the names shown, joined with "\n"
  std::vector<std::string> cray;     // the description file loaded last
  int loaded = -1;                   // its number
  int reads = 0;                     // description files read so far
};

// Reads the index (kebhlp0.txt); the number of its lines (0 after a message). A missing or
// unusable index ends the program.
int GetContents(HelpState* st);
// True when category k is in the index line's category list (from its 11th character).
bool CheckSelect(const std::string& line, int k);
// The names of category k (0: all) joined with "\n"; empty when none belongs to it.
std::string GetSelection(const HelpState& st, int k);
// Loads the description file of an index line (kept when it is the one loaded last); its
// number of lines, -1 for a file number outside 1..9. A missing file ends the program.
int GetFileText(HelpState* st, const std::string& line);
// The text list's items for the routine name: empty (after a message) when it has none.
std::string DescriptionText(HelpState* st, const std::string& name);
// The same from the lines of its description file.
std::string FormatDescription(const std::vector<std::string>& cray, const std::string& name);

}  // namespace keb
