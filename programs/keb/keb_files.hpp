// What the two KEB viewers share: their two switches, the data folder of their texts and the
// bounded reading of those texts.
#pragma once
#include <string>
#include <vector>

#include "core/byte_reader.hpp"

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

// How a text file was read: `unusable` is a folder, a device, a file too large or unreadable
// (the reason in `why`).
enum class ReadState { ok, missing, too_many, unusable };

// The lines of a text, each cut to line_len characters and without its newline (and a carriage
// return before it), at most max_lines of them; lines that held only a newline are kept unless
// skip_empty. ok, or too_many when more lines follow.
ReadState SplitLines(plk::ByteReader text, int line_len, int max_lines, bool skip_empty, std::vector<std::string>* out);
// The same for the file at path; for an unusable file *why (when given) says why.
ReadState ReadLines(const std::string& path, int line_len, int max_lines, bool skip_empty,
                    std::vector<std::string>* out, std::string* why = nullptr);
// A text file that the viewer needs but cannot use: its path and the reason, and the end of the
// program with status 1.
[[noreturn]] void RefuseTextFile(const std::string& path, const std::string& why, const char* prog);

// A description or chapter file of the folder into *out: lines of at most 81 characters, at
// most 5000 (a message when there are more); a missing file ends the program with status 1.
void LoadTextFile(const std::string& folder, const std::string& name, const char* prog, std::vector<std::string>* out);

// " " + line 1 + "\n " + line 2 ... from line first on: the item text of a text list.
std::string ListText(const std::vector<std::string>& lines, std::size_t first = 0);

// The help text of a viewer: its own opening lines, the version and the authors.
std::string HelpText(const char* opening);

}  // namespace keb
