// Options of the PostScript output with steps of their own: the document and character mode (two
// gates in one routine) and the information text of the header (a text of any length).
#include <cstdlib>
#include <cstring>

#include "core/messages.hpp"
#include "generated/bodies/file_options.hpp"
#include "generated/bodies/text_settings.hpp"

namespace plk {

namespace {
const char* text(const char* s) { return s ? s : ""; }
}  // namespace

// NONE, GREE, ITAL and BOTH are character modes that may be set at any level (the gate of the
// routines allowed anywhere); MULT and SING choose the document form before the plot starts.
void psmode(G_PLAKOR* g, const char* cmode) {
  const int i = jqqind(g, "NONE+GREE+ITAL+BOTH+MULT+SING", 6, text(cmode));
  if (i == 0) return;
  if (i <= 4) {
    if (!gate_any(g, "psmode")) return;
    g->ipsmod = static_cast<signed char>(i - 1);
    return;
  }
  if (!gate_level(g, 0, 0, "psmode")) return;
  g->ipsold = i - 5;
}

void psmeta(G_PLAKOR* g, const char* cstr, const char* copt) {
  if (jqqind(g, "INFO", 1, text(copt)) == 0) return;
  std::free(g->cpsinf);
  g->cpsinf = nullptr;
  g->ipsinf = 0;
  const char* s = text(cstr);
  const std::size_t n = std::strlen(s);
  char* copy = static_cast<char*>(std::malloc(n + 1));
  if (!copy) {
    warnin(g, 53);
    return;
  }
  std::memcpy(copy, s, n + 1);
  g->cpsinf = copy;
  g->ipsinf = 1;
}

}  // namespace plk
