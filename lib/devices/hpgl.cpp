// The HPGL writer. The HPGL device and the other pen plotters share it; the HPGL device turns the
// page by the page mode, the others (the paper sizes) by the page shape.
#include "devices/hpgl.hpp"

#include <cstdio>

#include "core/number_out.hpp"
#include "devices/device_coords.hpp"
#include "devices/device_table.hpp"
#include "devices/line_buffer.hpp"
#include "plot/plot_files.hpp"

namespace plk {

namespace {

// Text written straight to the plot file, before the line buffer holds anything.
void direct(G_PLAKOR* g, const char* text) {
  flush_lines(g);
  if (g->nub && std::fputs(text, g->nub) == EOF) g->nuberr = 1;
}

// "PD" or "PU", then x, ",", y and ";", without blanks.
void command(G_PLAKOR* g, const char* op, int x, int y) {
  char buf[32] = {op[0], op[1]};
  char* p = numout::integer(buf + 2, x);
  *p++ = ',';
  p = numout::integer(p, y);
  *p++ = ';';
  qqsbuf(g, buf, static_cast<int>(p - buf));
}

}  // namespace

void hpgini(G_PLAKOR* g) {
  if (g->ihpgpl == 1) direct(g, "IN;SP1;LT;PU;\n");
  direct(g, " SP1;\n");
}

void hpgpnt(G_PLAKOR* g, real x, real y, int pen) {
  const real s = g->xscf;
  const real xr = static_cast<real>(g->nxres), yr = static_cast<real>(g->nyres);
  real dx, dy;
  // The plotter turns the page by the page mode, a paper size by the page's shape.
  const bool paper = device_row(g->ndev).paper_long > 0;
  const bool upright = !paper ? g->ipgmod != 1 : g->nxres > g->nyres;
  if (upright) {
    dx = x * s;
    dy = (yr - y) * s;
  } else if (!paper) {
    dx = y * s;
    dy = x * s;
  } else {
    dx = (yr - y) * s;
    dy = (xr - x) * s;
  }
  command(g, pen == 2 ? "PD" : "PU", jqqdev(dx), jqqdev(dy));
}

void hpgclr(G_PLAKOR* g, int index) {
  // SP0 puts the pen away: every line after it would be lost, so colour 0 takes pen 1.
  char buf[24] = {'S', 'P'};
  char* p = numout::integer(buf + 2, index == 0 ? 1 : index);
  *p++ = ';';
  qqsbuf(g, buf, static_cast<int>(p - buf));
}

void hpgfin(G_PLAKOR* g) { qqsbuf(g, "PU0,0;", 6); }

}  // namespace plk
