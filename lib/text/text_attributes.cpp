// The character height and the text angle. Both are followed by an active device font at once:
// a PostScript font gets its new size in the PostScript output, a system or bitmap font is
// loaded again at the new height (system fonts also at the new angle).
#include <cmath>

#include "core/messages.hpp"
#include "dispatch/device_ops.hpp"
#include "generated/bodies/text.hpp"
#include "text/device_fonts.hpp"

namespace plk {

void height(G_PLAKOR* g, int n) {
  if (jqqval(g, n, 1, 10000)) return;
  g->nhchar = n;
  g->iswopt = 0;  // the scales of the alphabet slots follow the height
  switch (g->ipsfnt) {
    case 1:
      if (g->inoplt == 0) device_text_size(g);
      break;
    case 2:
    case 3:
      reload_device_font(g);
      break;
    default:
      break;
  }
}

void angle(G_PLAKOR* g, int n) {
  g->nangle = n;
  const double a = static_cast<double>(n) * g->fpi;
  g->sina = static_cast<real>(std::sin(a));
  g->cosa = static_cast<real>(std::cos(a));
  if (g->ipsfnt == 2) reload_device_font(g);  // system fonts are turned when they are loaded
}

}  // namespace plk
