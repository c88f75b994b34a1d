// What the programs find at a path they are to read: every input is looked at before a reader
// opens it, so that a folder, a device such as /dev/zero or a named pipe is refused with its
// reason instead of being read as an empty file or for ever; and the whole of a regular file
// in memory through the checked reader.
#pragma once
#include <cstdint>

#include "core/owned_buffer.hpp"

namespace utl {

enum class InputState {
  ok,          // a regular file that can be opened for reading
  missing,     // nothing at the path
  folder,      // a folder
  special,     // a device, a pipe, a socket: no file of a known size
  unreadable,  // there, but it cannot be opened for reading
  too_large    // larger than the reader takes
};

// What lies at the path (never opens a pipe or a device).
InputState CheckInput(const char* path);
// The whole regular file at the path, at most cap bytes, into *out (empty for an empty file).
InputState ReadInput(const char* path, std::uint64_t cap, plk::OwnedBuffer<unsigned char>* out);
// The reason in the words of a message: "doesn't exist", "is a folder", ...; "" for ok.
const char* InputProblem(InputState state);
// Appends the path to a message line, its end kept when it is longer than the room that the
// line's length and `tail` characters still to come leave.
void AppendPath(char* line, const char* path, int tail);
// head + path + " " + problem + "!" through PrintMessage (bounded to a message line).
void ReportInput(const char* head, const char* path, InputState state, const char* prog);

}  // namespace utl
