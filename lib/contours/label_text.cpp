// The label text of contour lines (see the header).
#include "contours/label_text.hpp"

#include <cmath>

#include "axes/label_text.hpp"
#include "generated/bodies/text.hpp"
#include "text/text_plot.hpp"

namespace plk::contours {

namespace {

// An ndezcr of -2 takes the count from the level itself. Measuring and writing both ask here, so
// their decimals agree.
int label_decimals(const G_PLAKOR* g, double zlev) {
  return g->ndezcr == -2 ? jqqdig(static_cast<real>(zlev)) : g->ndezcr;
}

}  // namespace

double label_text_length(G_PLAKOR* g, double zlev) {
  // Must test the same mode as write_label_text, or the gap would be measured for another text.
  if (g->nlincr == 2) return text_length(g, g->conlb);
  return nlnumb(g, static_cast<real>(zlev), label_decimals(g, zlev));
}

void write_label_text(G_PLAKOR* g, double zlev, double x, double y, double degrees) {
  // Halves round away from zero: 22.5 gives 23, -22.5 gives -23.
  angle(g, static_cast<int>(std::lround(degrees)));
  const int ix = static_cast<int>(x), iy = static_cast<int>(y);
  if (g->nlincr == 2) qqmess(g, g->conlb, ix, iy);
  else dnumqq(g, static_cast<real>(zlev), label_decimals(g, zlev), ix, iy);
}

}  // namespace plk::contours
