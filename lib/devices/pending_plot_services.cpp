// Stand-ins for the end-of-plot services of subsystems that are not part of the library yet. None
// of their work can be active, so each only clears its own state; the subsystems replace them.
#include "devices/plot_services.hpp"

namespace plk {

void qqzzbf(G_PLAKOR* g, int, int* status) {
  g->izbfop = 0;
  if (status) *status = 0;
}
void qqalpha(G_PLAKOR* g, int mode) {
  if (mode == 1) ++g->ialpha;
  if (mode == 2 && g->ialpha > 0) --g->ialpha;
}
void qqply2(G_PLAKOR* g, const char*, const char*, int, int* status) {
  g->iplyop = 0;
  if (status) *status = 0;
}
void imgfin(G_PLAKOR* g) { g->imgopt = 0; }

}  // namespace plk
