// Which messages the library prints (errmod) and the stream they go to (unit).
#include <cstdint>
#include <cstring>

#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "generated/bodies/message_settings.hpp"

namespace plk {

// The mode is matched even when the item failed, so that both mistakes are reported.
void errmod(G_PLAKOR* g, const char* cstr, const char* cmode) {
  const int item = jqqind(g, "WARN+CHEC+PROT+ALL ", 4, cstr);
  const int mode = item == 3 ? jqqind(g, "OFF +ON  +FILE", 3, cmode) : jqqind(g, "OFF +ON  ", 2, cmode);
  if (item == 0 || mode == 0) return;
  const int v = mode - 1;
  switch (item) {
    case 1:
      g->ierrmd = static_cast<signed char>(v);
      break;
    case 2:
      g->nchek = v;
      break;
    case 3:
      g->iproto = static_cast<signed char>(v);
      break;
    default:
      g->ierrmd = static_cast<signed char>(v);
      g->nchek = v;
      g->iproto = static_cast<signed char>(v);
      break;
  }
}

// A null stream switches messages off; the value 6 switches them on and keeps the stream.
void unit(G_PLAKOR* g, std::FILE* fp) {
  if (!fp) {
    g->nunit = 0;
    return;
  }
  g->nunit = 1;
  if (reinterpret_cast<std::uintptr_t>(fp) != 6) g->punit = fp;
}

}  // namespace plk
