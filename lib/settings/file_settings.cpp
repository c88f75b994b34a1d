// The data folder of the library (plkenv), by hand for its keyword NONE beside a free name.
#include <cstring>

#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "generated/bodies/file_options.hpp"

namespace plk {

namespace {
constexpr std::size_t kNameField = 256;

// A name longer than its field is refused: cut short it would name another file.
bool fits(G_PLAKOR* g, const char* name) {
  if (name && std::strlen(name) <= kNameField) return true;
  warnc1(g, 37, name);
  return false;
}
}  // namespace

void plkenv(G_PLAKOR* g, const char* cstr) {
  char key[5];
  qqkey4(cstr, key);
  if (std::strcmp(key, "NONE") == 0) {
    g->idsenv = 0;
    return;
  }
  if (!fits(g, cstr)) return;
  qqscpy(g->cdsenv, cstr, kNameField);
  g->idsenv = 1;
}

}  // namespace plk
