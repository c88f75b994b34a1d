// Options of the PDF output: compression of the streams and output into a memory buffer. The SVG
// writer has no options of its own.
#include "core/messages.hpp"
#include "generated/bodies/pdf.hpp"

namespace plk {

// The key is tested before the option; a bad one changes nothing.
void pdfmod(G_PLAKOR* g, const char* cmode, const char* ckey) {
  const int key = jqqind(g, "COMP+BUFF", 2, ckey ? ckey : "");
  if (key == 0) return;
  const int on = jqqind(g, "OFF +ON  ", 2, cmode ? cmode : "");
  if (on == 0) return;
  const int bit = key == 1 ? 1 : 2;
  g->ipdfmd = on == 2 ? (g->ipdfmd | bit) : (g->ipdfmd & ~bit);
}

}  // namespace plk
