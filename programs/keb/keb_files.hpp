// What the two KEB viewers share: their two switches, the data folder of their texts and the
// bounded reading of those texts.
#pragma once
#include <string>
#include <vector>

namespace keb {

// -V and -S, compared on their first letters; anything else is refused with a message.
struct Switches {
  int ivers = 0;
  int ismall = 0;
};
int GetParameters(char** argv, int argc, const char* prog, Switches* sw);

// The texts' folder: "PLAKOR" (else the installed data folder) and the sub-folder sub ("hlp",
// "man"), with a separator at its end; a folder name with '[' takes the sub-folder in its brackets.
std::string TextFolder(const char* sub);

// How a text file was read.
enum class ReadState { ok, missing, too_many };

// The lines of a file, each cut to line_len characters and without its newline, at most
// max_lines of them; lines that held only a newline are kept unless skip_empty.
ReadState ReadLines(const std::string& path, int line_len, int max_lines, bool skip_empty,
                    std::vector<std::string>* out);

// A description or chapter file of the folder into *out: lines of at most 81 characters, at
// most 5000 (a message when there are more); a missing file ends the program with status 1.
void LoadTextFile(const std::string& folder, const std::string& name, const char* prog, std::vector<std::string>* out);

// " " + line 1 + "\n " + line 2 ... from line first on: the item text of a text list.
std::string ListText(const std::vector<std::string>& lines, std::size_t first = 0);

// The help text of a viewer: its own opening lines, the version and the authors.
std::string HelpText(const char* opening);

}  // namespace keb
