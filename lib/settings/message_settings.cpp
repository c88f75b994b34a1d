// Where and which messages the library prints.
#include <cstdint>
#include <cstring>

#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "generated/bodies/clipping.hpp"
#include "generated/bodies/files.hpp"

namespace plk {

void errdev(G_PLAKOR* g, const char* cdev) {
  const int i = jqqind(g, "CONS+FILE+APPE", 3, cdev);
  if (i != 0) g->ierrdv = static_cast<signed char>(i - 1);
}

void errfil(G_PLAKOR* g, const char* cfl) {
  if (!cfl || std::strlen(cfl) > 256) {  // a cut name would be another file
    warnc1(g, 37, cfl);
    return;
  }
  qqscpy(g->cerrfl, cfl, 256);
  g->ierrfl = 1;
}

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

// Curve points are no longer checked against the axis scaling.
void nochek(G_PLAKOR* g) { g->nchek = 0; }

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
