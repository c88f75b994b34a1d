// What every window layer shares of the system fonts: the check of the two halves of an X
// logical font description, which tells a malformed name from a font that cannot be loaded.
#include <cstddef>

#include "windows/window_layer.hpp"

namespace plk {

bool x11_name_halves_valid(const char* first, const char* second) {
  auto ok = [](const char* s, bool ends) {
    if (!s || s[0] != '-') return false;
    int hyphens = 0;
    std::size_t n = 0;
    for (; s[n]; ++n) hyphens += s[n] == '-';
    return hyphens == 6 && (!ends || s[n - 1] == '-');
  };
  return ok(first, true) && ok(second, false);
}

}  // namespace plk
