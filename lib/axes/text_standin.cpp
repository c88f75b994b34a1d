// Stand-in for the text layer (see text_standin.hpp).
#include "axes/text_standin.hpp"

namespace plk {

int nlmess(G_PLAKOR*, const char*) { return 0; }
void qqgmsg(G_PLAKOR* g, const char*, int* height, int* depth, int* length) {
  *height = g->nhchar;
  *depth = 0;
  *length = 0;
}
void dtext(G_PLAKOR*, const char*, int, int, int, int) {}
void height(G_PLAKOR* g, int n) { g->nhchar = n; }

}  // namespace plk
