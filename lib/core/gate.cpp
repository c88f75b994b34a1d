// The level gate every public routine passes, and the first-time defaults of a new record.
#include "core/gate.hpp"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/messages.hpp"
#include "core/numeric.hpp"

namespace plk {

namespace {
constexpr FrontPolicy kPolicies[] = {
    /* C       */ {false, true, false, false, true, false},
    /* C++     */ {false, true, true, false, false, false},
    /* Fortran */ {true, false, false, true, true, true},
};

bool host_little_endian() {
  const std::uint32_t one = 1;
  unsigned char first;
  std::memcpy(&first, &one, 1);
  return first == 1;
}

#include "generated/first_defaults.inc"
}  // namespace

const FrontPolicy& policy(const G_PLAKOR* g) {
  const int f = g->ifront;
  return kPolicies[(f >= 0 && f <= 2) ? f : 0];
}

[[noreturn]] void die(const char* message) {
  std::fputs(message, stdout);
  std::fflush(stdout);
  std::exit(1);  // a failure: never report it as success
}

G_PLAKOR* new_record() { return static_cast<G_PLAKOR*>(std::calloc(1, sizeof(G_PLAKOR))); }

void first_defaults(G_PLAKOR* g, Front front) {
  g->ifront = front;  // before the values of the table, some of which depend on it
  put_first_defaults(g);
}

static void copy_name(G_PLAKOR* g, const char* name) {
  const bool upper = policy(g).upper_names;
  int i = 0;
  for (; i < 8 && name[i]; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    g->crout[i] = upper ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
  }
  g->crout[i] = '\0';
}

bool gate_level(G_PLAKOR* g, int lo, int hi, const char* name) {
  copy_name(g, name);
  if (g->nlev >= lo && g->nlev <= hi) return true;
  if (g->nlev == 0 && policy(g).unit_on_at_level0) g->nunit = 6;
  warni1(g, 3, g->nlev);
  return false;
}

bool gate_any(G_PLAKOR* g, const char* name) {
  if (policy(g).any_refuses) return gate_level(g, 1, 3, name);
  copy_name(g, name);
  if (g->nlev < 1 || g->nlev > 3) warni1(g, 3, g->nlev);
  return true;
}

int jqqlevel(G_PLAKOR* g, int minlev, int maxlev, const char* name) {
  copy_name(g, name);
  if (g->nlev >= minlev && g->nlev <= maxlev) return 0;
  if (g->nlev == 0) g->nunit = 6;
  warni1(g, 3, g->nlev);
  return 1;
}

G_PLAKOR* jqqlev(int minlev, int maxlev, const char* name) {
  int io = 0;
  G_PLAKOR* g = qqsglb(0, &io);
  if (io == 0) first_defaults(g, FRONT_C);
  return gate_level(g, minlev, maxlev, name) ? g : nullptr;
}

G_PLAKOR* chkini(const char* name) {
  G_PLAKOR* g = qqgglb();
  if (g) {
    gate_any(g, name);
    return g;
  }
  jqqlev(1, 3, name);  // creates the record; the new level 0 gives warning 3
  return qqgglb();
}

}  // namespace plk
