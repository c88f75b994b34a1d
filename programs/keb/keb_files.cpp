// The KEB viewers' switches, text folder and line reading.
#include "keb/keb_files.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/input_files.hpp"
#include "common/line_reader.hpp"
#include "common/utl_options.hpp"
#include "core/byte_reader.hpp"
#include "core/owned_buffer.hpp"
#include "plakor.h"

namespace keb {

namespace {
// A text of the viewers larger than this is no text of theirs.
constexpr std::uint64_t kTextFileCap = std::uint64_t{64} << 20;
// Limits the base folder only; the sub-folder is added after the cut, so the result may be longer.
constexpr std::size_t kFolderLen = 256;
}  // namespace

// An undefined parameter does not stop the loop, so one call reports all of them and then returns
// 1.
int GetParameters(char** argv, int argc, const char* prog, Switches* sw) {
  int result = 0;
  for (int i = 1; i < argc; ++i) {
    // Holds the first four characters and the terminator, so the upper-casing leaves argv
    // untouched.
    char key[5];
    utl::StringCopy(key, argv[i], 4);
    utl::StringUpper(key);
    // Only two characters are compared, so "-v", "-V" and "-version" all count as this switch.
    if (std::strncmp(key, "-V", 2) == 0) {
      sw->ivers = 1;
    } else if (std::strncmp(key, "-S", 2) == 0) {
      sw->ismall = 1;
    } else {
      const std::string line = std::string("<<<< Undefined parameter ") + argv[i];
      utl::PrintMessage(line.c_str(), prog);
      result = 1;
    }
  }
  return result;
}

std::string TextFolder(const char* sub) {
  const char* env = std::getenv("PLAKOR");
  // An empty PLAKOR is treated like an unset one.
  std::string folder = env && *env ? env : PLK_DATA_FOLDER;
  if (folder.size() > kFolderLen) folder.resize(kFolderLen);
  if (folder.find('[') != std::string::npos) {
    // The last seven characters, closing bracket included, give way to the sub-folder:
    // "D:[PLK.FILES]" with "hlp" becomes "D:[PLK.hlp]". A name of seven characters or fewer is
    // dropped whole.
    folder.resize(folder.size() > 7 ? folder.size() - 7 : 0);
    return folder + "." + sub + "]";
  }
  return folder + "/" + sub + "/";
}

ReadState SplitLines(plk::ByteReader text, int line_len, int max_lines, bool skip_empty, std::vector<std::string>* out) {
  out->clear();
  utl::LineReader lines(text);
  // One more than line_len, for the terminator.
  std::vector<char> line(static_cast<std::size_t>(line_len) + 1);
  while (lines.next(line.data(), line_len)) {
    std::size_t n = std::strlen(line.data());
    // The carriage return goes before the empty test, so a line holding only "\r" also counts as
    // empty.
    if (n > 0 && line[n - 1] == '\r') line[--n] = '\0';
    if (skip_empty && n == 0) continue;
    // Tested before the line is added: exactly max_lines lines are still ok, and one more gives
    // too_many with the first max_lines kept in *out. Skipped empty lines do not count.
    if (static_cast<int>(out->size()) >= max_lines) return ReadState::too_many;
    out->emplace_back(line.data(), n);
  }
  return ReadState::ok;
}

ReadState ReadLines(const std::string& path, int line_len, int max_lines, bool skip_empty,
                    std::vector<std::string>* out, std::string* why) {
  // Cleared before reading, so a missing or unusable file leaves no lines of an earlier one
  // behind.
  out->clear();
  plk::OwnedBuffer<unsigned char> bytes;
  const utl::InputState state = utl::ReadInput(path.c_str(), kTextFileCap, &bytes);
  // Kept apart from unusable because the callers word this case themselves and need no reason.
  if (state == utl::InputState::missing) return ReadState::missing;
  if (state != utl::InputState::ok) {
    if (why) *why = utl::InputProblem(state);
    return ReadState::unusable;
  }
  return SplitLines(plk::ByteReader(bytes.data(), bytes.size()), line_len, max_lines, skip_empty, out);
}

void RefuseTextFile(const std::string& path, const std::string& why, const char* prog) {
  utl::PrintMessage(("<<<< The file " + path + " " + why + "!").c_str(), prog);
  std::exit(1);
}

// When this returns, *out holds the text, possibly cut at 5000 lines; the missing and unusable
// cases end the program instead.
void LoadTextFile(const std::string& folder, const std::string& name, const char* prog, std::vector<std::string>* out) {
  constexpr int kTextLineLen = 81;
  constexpr int kTextLines = 5000;
  const std::string path = folder + name;
  std::string why;
  switch (ReadLines(path, kTextLineLen, kTextLines, false, out, &why)) {
    case ReadState::missing:
      utl::PrintMessage(("<<<< Cannot find file " + path).c_str(), prog);
      std::exit(1);
    // Needs no break, because RefuseTextFile does not return.
    case ReadState::unusable: RefuseTextFile(path, why, prog);
    case ReadState::too_many: utl::PrintMessage(("<<<< Too many records in " + name).c_str(), prog); break;
    case ReadState::ok: break;
  }
}

std::string ListText(const std::vector<std::string>& lines, std::size_t first) {
  std::string text;
  // Each line gets a leading blank, so an empty line still makes an item: "a", "", "b" becomes "
  // a\n \n b". A first beyond the end gives an empty string.
  for (std::size_t i = first; i < lines.size(); ++i) {
    if (i > first) text += '\n';
    text += ' ';
    text += lines[i];
  }
  return text;
}

std::string HelpText(const char* opening) {
  char version[32];
  fcha(getver(), 1, version);
  std::string text = std::string(opening) + "Version: " + version + " / Windows, Linux, Unix, MacOS\n \n" +
                     "Written by the Plakor developers;\n" + "see the README of the Plakor sources.\n";
  // The cut takes the end of the text, so a long opening costs the closing lines, not its own
  // start.
  if (text.size() > 500) text.resize(500);
  return text;
}

}  // namespace keb
