// The process-wide table of user binary-file units 0-99 behind openfl ... tellfl (C and Fortran).
// Not locked: a unit is opened, used and closed by one thread at a time.
#pragma once
#include <cstdio>

namespace plk::userfiles {

constexpr int kUnits = 100;

int open_unit(const char* path, int unit, int mode);  // mode 0 "rb", 1 "wb", 2 "ab"; 0, 1 no file, 2 in use
int close_unit(int unit);          // 0 closed, 1 not open, 2 closed but the close failed
int unit_state(int unit);          // 0 closed or no unit, 1 read, 2 write, 3 append
std::FILE* unit_stream(int unit);  // null when closed or no unit

}  // namespace plk::userfiles
