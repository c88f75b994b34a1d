// newpag: the next page of the plot file on every device that has pages (PostScript, PDF, CGM
// pictures, IPE pages); the screens and the console are erased; the other files only count it.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "devices/cgm.hpp"
#include "devices/device_numbers.hpp"
#include "devices/device_ops.hpp"
#include "devices/dispatch.hpp"
#include "devices/ipe.hpp"
#include "devices/pdf.hpp"
#include "devices/postscript.hpp"
#include "generated/bodies/figures.hpp"
#include "generated/bodies/plot.hpp"
#include "pen/pen_path.hpp"
#include "windows/window_layer.hpp"

namespace plk {

namespace {

// The new page in colour 0 unless the plot runs in reverse mode (the device's own erase).
void fill_page(G_PLAKOR* g) { call::recfll(g, 0, 0, g->nxres + 1, g->nyres + 1, 0); }

}  // namespace

void newpag(G_PLAKOR* g) {
  qqstrk(g);
  ++g->npagnr;
  const int d = g->ndev;
  if (is_screen(d) || is_console(d)) {
    if (is_screen(d) && g->iwinmd != 2 && g->iwinmd != 3) qqwnpg(g);  // the page is shown until the user goes on
    call::erase(g);
  } else if (d == kCgm) {
    inicgm(g, 2);
  } else if (d == kPost || d == kPscl || d == kPs) {
    g->iflgco = 1;
    const bool erase = d == kPost || g->inoers == 2;
    psc_page_break(g, erase);
    if (!erase) fill_page(g);
    psc_line_state(g);
    g->iflgco = 0;
    qqsclr(g, g->ncolr);
  } else if (d == kPdf) {
    g->iflgco = 1;
    pdfpnt(g, 0, 0, kPdfNewPage);
    if (g->inoers != 2) fill_page(g);
    pdf_line_end(g, g->ilinjn, false);
    pdf_line_end(g, g->ilincp, true);
    pdf_line_width(g, page_line_width(g));
    g->iflgco = 0;
    qqsclr(g, g->ncolr);
  } else if (d == kIpe) {
    ipe_new_page(g);
  }
}

}  // namespace plk
