// The string routines upstr and trmlen, which the keyword and file-name code relies on.
#include <cstring>

#include "core/messages.hpp"
#include "generated/bodies/files.hpp"

namespace plk {

// Letters a-z become upper case in place; every other byte (including those above 127) stays.
void upstr(char* s) {
  if (!s) return;
  for (; *s; ++s) *s = upper_ascii(*s);
}

// Length without trailing blanks (code 32 only).
int trmlen(const char* s) {
  if (!s) return 0;
  std::size_t n = std::strlen(s);
  while (n > 0 && s[n - 1] == ' ') --n;
  return n > 0x7fffffff ? 0x7fffffff : static_cast<int>(n);
}

}  // namespace plk
