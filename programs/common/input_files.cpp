// The programs' look at their inputs before reading them, and whole files read through the
// checked reader.
#include "common/input_files.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "common/utl_options.hpp"
#include "core/byte_reader.hpp"

namespace utl {

// Tells what lies at a path before anything is read from it, reads whole regular files into memory
// under a size cap, and words the outcome for the user. One InputState runs through it all:
// ReadInput returns early with what CheckInput finds, and ReportInput turns a state into a
// message. The stat call must come before fopen, because opening a named pipe for reading can
// block until a writer appears.
InputState CheckInput(const char* path) {
  if (!path || !path[0]) return InputState::missing;
  struct stat st;
  if (stat(path, &st) != 0) return errno == ENOENT || errno == ENOTDIR ? InputState::missing : InputState::unreadable;
  if (S_ISDIR(st.st_mode)) return InputState::folder;
  if (!S_ISREG(st.st_mode)) return InputState::special;
  std::FILE* fp = std::fopen(path, "rb");
  if (!fp) return InputState::unreadable;
  std::fclose(fp);
  return InputState::ok;
}

// A file of exactly cap bytes is accepted; one byte more gives too_large. *out is emptied first,
// so an early return leaves no old data in it. An empty file counts as ok.
InputState ReadInput(const char* path, std::uint64_t cap, plk::OwnedBuffer<unsigned char>* out) {
  out->clear();
  const InputState state = CheckInput(path);
  if (state != InputState::ok) return state;
  std::FILE* fp = std::fopen(path, "rb");
  if (!fp) return InputState::unreadable;
  plk::ByteFile file;
  InputState result = InputState::unreadable;
  if (file.attach(fp)) {
    if (file.size() > cap) {
      result = InputState::too_large;
    } else if (file.size() == 0) {
      result = InputState::ok;
    } else {
      switch (file.read_new(0, file.size(), cap, out)) {
        case plk::ReadResult::ok: result = InputState::ok; break;
        // Memory running out is reported as the file being too large.
        case plk::ReadResult::no_memory: result = InputState::too_large; break;
        case plk::ReadResult::short_read: result = InputState::unreadable; break;
      }
    }
  }
  std::fclose(fp);
  return result;
}

const char* InputProblem(InputState state) {
  switch (state) {
    case InputState::ok: return "";
    case InputState::missing: return "doesn't exist";
    case InputState::folder: return "is a folder, not a file";
    case InputState::special: return "is not a regular file";
    case InputState::unreadable: return "cannot be read";
    case InputState::too_large: return "is too large";
  }
  return "";
}

void AppendPath(char* line, const char* path, int tail) {
  const int len = StringLength(line), n = StringLength(path);
  const int room = kMessageLen - len - tail;
  // With 80 characters a line, 14 already used and a tail of 15, room is 51: a path of 60 becomes
  // "..." and its last 48 characters.
  if (n <= room) {
    StringAppend(line, path, kMessageLen);
  } else if (room > 3) {
    StringAppend(line, "...", kMessageLen);
    StringAppend(line, path + n - (room - 3), kMessageLen);
  }
}

void ReportInput(const char* head, const char* path, InputState state, const char* prog) {
  char line[kMessageLen + 1];
  StringCopy(line, head, kMessageLen);
  const char* problem = InputProblem(state);
  // The 2 stands for the blank before the problem text and the "!" after it.
  AppendPath(line, path, StringLength(problem) + 2);
  StringAppend(line, " ", kMessageLen);
  StringAppend(line, problem, kMessageLen);
  StringAppend(line, "!", kMessageLen);
  PrintMessage(line, prog);
}

}  // namespace utl
