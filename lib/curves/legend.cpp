// Legends: legini prepares the caller's buffer, leglin stores a line, nxlegn and nylegn measure,
// legend draws the samples of the recorded entries beside their texts.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/messages.hpp"
#include "curves/legend_layout.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/attributes.hpp"
#include "generated/bodies/curve_settings.hpp"
#include "generated/bodies/curves.hpp"
#include "generated/bodies/line_width.hpp"
#include "generated/bodies/lines.hpp"
#include "pen/areas.hpp"
#include "pen/hatch_fill.hpp"
#include "pen/line_style.hpp"
#include "pen/pen_path.hpp"
#include "pen/symbols.hpp"
#include "text/text_plot.hpp"

namespace plk {

namespace {

bool initialised(G_PLAKOR* g) {
  if (g->ilgopt == 1) return true;
  warnin(g, 15);
  return false;
}

// The line sample: the entry's style, dashes, dash colours and width, nrthk parallel strokes.
void qqDrawLine(G_PLAKOR* g, int x, int y, int patlen, int e) {
  const int i = e - 1;
  if (g->nrtyp[i] < 0) return;
  g->ityp = g->nrtyp[i];
  const int* dashes = g->nrlin + 11 * i;
  const int* colours = g->nrlinc + 11 * i;
  if (dashes[0] >= 1 && dashes[0] <= 10) call::myline(g, dashes + 1, dashes[0]);
  if (colours[0] >= 0 && colours[0] <= 10) call::linclr(g, colours + 1, colours[0]);
  const int width = g->nlinwd;
  const int want = std::abs(g->nrwid[i]);
  if (want != width && want >= 1) call::linwid(g, want);
  const real ym = static_cast<real>(y + g->nhchar / 2);
  for (int k = 1; k <= g->nrthk[i] && k <= 10000; ++k) {
    const int q = k % 2 == 0 ? k / 2 : -(k / 2);
    g->xoff = static_cast<real>(q);
    inityp(g);
    strtqq(g, static_cast<real>(x), ym);
    connqq(g, static_cast<real>(x + patlen), ym);
  }
  g->xoff = 0;
  if (g->nlinwd != width) call::linwid(g, width);
}

void qqDrawSymbol(G_PLAKOR* g, int x, int y, int patlen, int e) {
  const int i = e - 1;
  if (g->nrsym[i] < 0 || g->nhsym <= 0) return;
  const int colour = g->ncolr;
  if (g->nrcsym[i] != -1) qqsclr(g, g->nrcsym[i]);
  dsymbl(g, g->nrsym[i], x + patlen / 2, y + g->nhchar / 2);
  if (g->nrcsym[i] != -1) qqsclr(g, colour);
}

void qqDrawPattern(G_PLAKOR* g, int x, int y, int patlen, int e) {
  qqshdpat(g, g->nrpat[e - 1]);
  call::lintyp(g, 0);
  const int bottom = y + g->nhchar - 1;
  const int px[4] = {x, x + patlen, x + patlen, x};
  const int py[4] = {y, y, bottom, bottom};
  call::areaf(g, px, py, 4);
}

// The rectangle filled in the background colour.
void background(G_PLAKOR* g, int x, int y, int w, int h) {
  const int colour = g->ncolr, nshd = g->nshd;
  qqshdpat(g, 16);
  qqsclr(g, g->ilgbgd);
  real px[4] = {static_cast<real>(x), static_cast<real>(x + w), static_cast<real>(x + w), static_cast<real>(x)};
  real py[4] = {static_cast<real>(y), static_cast<real>(y), static_cast<real>(y + h), static_cast<real>(y + h)};
  dareaf(g, px, py, 4);
  qqshdpat(g, nshd);
  qqsclr(g, colour);
}

void shield_rectangle(G_PLAKOR* g, int x, int y, int w, int h) {
  g->iblopt = 5;
  call::shlrec(g, x, y, w, h);
  g->iblopt = 0;
}

}  // namespace

void legini(G_PLAKOR* g, char* cbuf, int nlin, int nmax) {
  if (jqqval(g, nlin, 1, kLegendLines) || jqqval(g, nmax, 1, 256)) return;
  if (!cbuf) {
    warnin(g, 2);
    return;
  }
  std::memset(cbuf, ' ', static_cast<std::size_t>(nlin) * static_cast<std::size_t>(nmax));
  cbuf[0] = '\0';
  g->nlglin = nlin;
  g->nlgmax = nmax;
  g->ilgopt = 1;
  g->nlgmx = g->nwleg = g->nhleg = 0;
  g->flg1 = static_cast<real>(4.0);
  g->flg2 = static_cast<real>(0.5);
  g->flg3 = static_cast<real>(1.0);
  g->flg4 = static_cast<real>(0.8);
  g->flg5 = static_cast<real>(2.0);
  g->flg6 = static_cast<real>(1.0);
  g->ilgpos = 1;
  std::memset(g->cleg, 0, sizeof g->cleg);
  std::memcpy(g->cleg, "Legende", 7);
  std::memset(g->clgpat, ' ', sizeof g->clgpat - 1);
  g->clgpat[sizeof g->clgpat - 1] = '\0';
  g->ilgpat = 0;
  g->nlgcen = 0;
  g->nlgtbl = 3;
  g->ilgdir = 0;
}

void leglin(G_PLAKOR* g, char* cbuf, const char* cstr, int ilin) {
  if (!initialised(g) || jqqval(g, ilin, 1, g->nlglin)) return;
  if (!cbuf || !cstr) {
    warnin(g, 2);
    return;
  }
  int len = static_cast<int>(std::strlen(cstr));
  while (len > 0 && cstr[len - 1] == ' ') --len;
  if (len > g->nlgmax) {
    warnc1(g, 16, cstr);
    return;
  }
  char* line = cbuf + static_cast<long>(ilin - 1) * g->nlgmax;
  std::memcpy(line, cstr, static_cast<std::size_t>(len));
  std::memset(line + len, ' ', static_cast<std::size_t>(g->nlgmax - len));
  const int lines = g->nlglin;
  g->nlglin = ilin;
  const LegendMeasure m = measure_legend(g, cbuf);
  g->nlglin = lines;
  if (m.width > g->nwleg) g->nwleg = m.width;
  if (m.height > g->nhleg) g->nhleg = m.height;
}

int nxlegn(G_PLAKOR* g, const char* cbuf) {
  if (!initialised(g)) return 0;
  if (!cbuf) {
    warnin(g, 2);
    return 0;
  }
  return legend_width(g, cbuf);
}

int nylegn(G_PLAKOR* g, const char* cbuf) {
  if (!initialised(g)) return 0;
  if (!cbuf) {
    warnin(g, 2);
    return 0;
  }
  return legend_height(g, cbuf);
}

void legend(G_PLAKOR* g, const char* cbuf, int ncor) {
  if (!initialised(g)) return;
  if (g->ilgpos == 1 && jqqval(g, ncor, 1, 10)) return;
  if (!cbuf) {
    warnin(g, 2);
    return;
  }
  g->iflgco = 1;
  const bool samples = std::abs(g->flg1) > static_cast<real>(0.001);
  qqLineCheck(g);
  const LegendMeasure m = measure_legend(g, cbuf);
  const LegendLayout& l = m.layout;
  const LegendSpaces& sp = m.spaces;
  const int w = m.width, h = m.height;
  int x, y;
  qqGetPosition(g, ncor, w, h, &x, &y);
  const bool shielded = g->iblaut[4] == 1;
  if (shielded) call::shield(g, "LEGEND", "DELETE");

  const int f = g->nfra;
  int rx = x, ry = y, rw = w, rh = h;
  if (f > 0) rx = x + f - 1, ry = y + f - 1, rw = w - 2 * f, rh = h - 2 * f;
  if (g->ilgbgd != -1) background(g, rx, ry, rw, rh);
  if (f != 0) dframe(g, rx, ry, rw, rh, f, 0);

  const int hc = g->nhchar;
  const real s = g->xlinsp;
  const int inset = f > 0 ? f : 0;
  int y0 = y + sp.margin + inset;
  char text[kLegendText + 1];
  if (m.title > 0) {
    legend_title(g, text);
    dtext(g, text, x + (w - m.title) / 2, y0, 0, hc);
    y0 += legend_units(static_cast<double>(s) * 1.5 * hc);
  }
  const int x0 = g->nlgcen == 1
                     ? x + (w - legend_extent(legend_units((static_cast<double>(g->flg1) + 1) * hc) + static_cast<long long>(g->nlgmx))) / 2
                     : x + sp.margin + inset;

  // The cell positions: columns advance by their width, the sample and the spaces; rows by the
  // row height and the extra text lines of the row.
  int colx[kLegendLines + 2], rowy[kLegendLines + 2];
  colx[1] = 0;
  for (int c = 1; c <= l.ncols && c <= kLegendLines; ++c)
    colx[c + 1] = legend_extent(static_cast<long long>(colx[c]) + l.width[c] + sp.patlen + sp.dist + sp.hspace);
  rowy[1] = 0;
  for (int r = 1; r <= l.nrows && r <= kLegendLines; ++r)
    rowy[r + 1] = legend_extent(static_cast<long long>(rowy[r]) + sp.lh + (l.texts[r] - 1LL) * sp.ls);

  const int colour = g->ncolr, nhsym = g->nhsym, ityp = g->ityp, nshd = g->nshd;
  const int nmrk = g->nmrk, nmrkc = g->nmrkc;
  int nmray[10], nmrayc[10];
  std::memcpy(nmray, g->nmray, sizeof nmray);
  std::memcpy(nmrayc, g->nmrayc, sizeof nmrayc);
  if (samples) {
    g->nhsym = legend_units(static_cast<double>(hc) * g->flg4);
    for (int k = 0; k < l.shown; ++k) {
      const int e = l.entry[k];
      if (g->ilgpat == 1 && g->clgpat[e - 1] != '1') continue;
      const int xc = x0 + colx[l.col[k]], yc = y0 + rowy[l.row[k]];
      qqsclr(g, g->nrclr[e - 1]);
      if (g->nrpat[e - 1] == -1) {
        qqDrawLine(g, xc, yc, sp.patlen, e);
        qqDrawSymbol(g, xc, yc, sp.patlen, e);
      } else {
        qqDrawPattern(g, xc, yc, sp.patlen, e);
      }
    }
    if (g->ncolr != colour) qqsclr(g, colour);
    g->ityp = ityp;
    if (nmrk >= 1 && nmrk <= 10) call::myline(g, nmray, nmrk);
    if (nmrkc >= 0 && nmrkc <= 10) call::linclr(g, nmrayc, nmrkc);
    if (g->nshd != nshd) qqshdpat(g, nshd);
    g->nhsym = nhsym;
  }
  gate_level(g, 2, 3, "legend");

  const int tx = x0 + sp.patlen + sp.dist;
  for (int k = 0; k < l.shown; ++k) {
    const int e = l.entry[k];
    if (g->ilgclr == 1) qqsclr(g, g->nrclr[e - 1]);
    const int xc = tx + colx[l.col[k]], yc = y0 + rowy[l.row[k]];
    const int n = qqLineStringCount(g, cbuf, l.line[k]);
    for (int j = 1; j <= n; ++j) {
      qqLineString(g, cbuf, l.line[k], j, text);
      if (text[0]) dtext(g, text, xc, yc + (j - 1) * sp.ls, 0, hc);
    }
  }
  if (g->ilgclr == 1 && g->ncolr != colour) qqsclr(g, colour);

  if (shielded) shield_rectangle(g, rx, ry, rw, rh);
  g->iflgco = 0;
}

}  // namespace plk
