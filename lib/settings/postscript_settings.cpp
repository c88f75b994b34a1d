// Options of the PostScript output: document mode and character mode, the information text of
// the header, and the hardware origin, page and scaling.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/messages.hpp"
#include "devices/plot_cycle.hpp"
#include "generated/bodies/plot.hpp"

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

void hworig(G_PLAKOR* g, int nx, int ny) {
  g->ihwori = 1;
  g->nhwxor = nx;
  g->nhwyor = ny;
}

void hwpage(G_PLAKOR* g, int nw, int nh) {
  if (nw <= 0 || nh <= 0) {
    warnin(g, 2);
    return;
  }
  auto device = [g](int v) {
    const double t = v * static_cast<double>(g->xfcuni) + 0.5;
    return t > 2147483647.0 ? 2147483647 : static_cast<int>(t);
  };
  g->ihwpag = 1;
  g->nhwxpg = device(nw);
  g->nhwypg = device(nh);
}

void hwscal(G_PLAKOR* g, real xfac) {
  if (!(xfac > 0 && xfac <= kMaxScaleFactor)) {  // larger ones overflow the bounding box
    warnin(g, 2);
    return;
  }
  g->xhwscl = xfac;
}

}  // namespace plk
