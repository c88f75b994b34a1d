// Level-0 options of the plot file and the data folder.
#include <cstring>

#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "generated/bodies/files.hpp"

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

void setfil(G_PLAKOR* g, const char* cfl) {
  if (!fits(g, cfl)) return;
  qqscpy(g->cfil, cfl, kNameField);
  g->nfil = 1;
}

void filmod(G_PLAKOR* g, const char* cmod) {
  const int i = jqqind(g, "COUN+DELE+BREA+VERS", 4, cmod);
  if (i != 0) g->iflmod = static_cast<signed char>(i - 1);
}

void filopt(G_PLAKOR* g, const char* cval, const char* copt) {
  const int key = jqqind(g, "SEPA+NUMB+DIGI+SCAL", 4, copt);
  int v = 0;
  switch (key) {
    case 1:
      if ((v = jqqind(g, "UNDE+HYPH+NONE", 3, cval)) != 0) g->iflsep = static_cast<signed char>(v - 1);
      break;
    case 2:
      if ((v = jqqind(g, "SHOR+LONG", 2, cval)) != 0) g->iflnum = static_cast<signed char>(v - 1);
      break;
    case 3:
      if ((v = jqqind(g, "2   +3   +4   +5   +6   ", 5, cval)) != 0) g->ifldig = static_cast<signed char>(v + 1);
      break;
    case 4:  // ON is stored as PAGE
      if ((v = jqqind(g, "OFF +PAGE+VIEW+ON  ", 4, cval)) != 0) g->iflscl = static_cast<signed char>(v == 4 ? 1 : v - 1);
      break;
    default:
      break;
  }
}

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
