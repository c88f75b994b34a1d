// The legend's layout, measured with the text layer so that sizes equal what legend draws.
#include "curves/legend_layout.hpp"

#include <algorithm>

#include "core/messages.hpp"
#include "text/text_plot.hpp"

namespace plk {

namespace {

// A spacing value: v >= 0 a multiple of the unit, -v plot units; truncated toward zero.
int spacing(real v, real unit) {
  return legend_units(v >= 0 ? static_cast<double>(v) * unit : -static_cast<double>(v));
}

// The characters of line `line` (1-based) up to its first NUL.
int line_chars(const G_PLAKOR* g, const char* cbuf, int line, const char** start) {
  const char* p = cbuf + static_cast<long>(line - 1) * g->nlgmax;
  int n = 0;
  while (n < g->nlgmax && p[n] != '\0') ++n;
  *start = p;
  return n;
}

}  // namespace

int legend_units(double v) {
  if (!(v == v)) return 0;
  return static_cast<int>(std::clamp(v, -static_cast<double>(kLegendUnits), static_cast<double>(kLegendUnits)));
}

int legend_extent(long long v) { return static_cast<int>(std::clamp<long long>(v, -kLegendExtent, kLegendExtent)); }

int qqLineSelected(const G_PLAKOR* g, int i) {
  if (g->nlgsel == -1) return i;
  if (i < 1 || i > g->nlgsel || i > kLegendLines) return 0;
  const int e = g->nrsel[i - 1];
  return e >= 1 && e <= g->nlglin ? e : 0;
}

void qqLineCheck(G_PLAKOR* g) {
  if (g->ilgpat == 1) {
    for (int i = 1; i <= g->nlglin; ++i)
      if (g->clgpat[i - 1] != '1') {
        qqserr(g, "Undefined legend line");
        warni1(g, 149, i);
      }
  } else if (g->nmxleg < g->nlglin) {
    warni1(g, 42, g->nlglin - g->nmxleg);
  }
  for (int i = 0; i < g->nlgsel && i < kLegendLines; ++i)
    if (g->nrsel[i] > g->nlglin) {
      qqserr(g, "Undefined legend line by legsel");
      warni1(g, 149, g->nrsel[i]);
    }
}

int qqLineStringCount(const G_PLAKOR* g, const char* cbuf, int line) {
  if (g->ilgmix != 1) return 1;
  const char* p;
  const int n = line_chars(g, cbuf, line, &p);
  int count = 1;
  for (int i = 0; i < n; ++i)
    if (p[i] == g->csex[3]) ++count;
  return count;
}

void qqLineString(const G_PLAKOR* g, const char* cbuf, int line, int j, char* out) {
  const char* p;
  const int n = line_chars(g, cbuf, line, &p);
  int from = 0, to = n;
  if (g->ilgmix == 1) {
    int part = 1;
    for (int i = 0; i < n; ++i)
      if (p[i] == g->csex[3]) {
        if (part == j) {
          to = i;
          break;
        }
        ++part;
        from = i + 1;
      }
    if (part < j) from = to = 0;
  }
  int len = to - from;
  if (len > kLegendText) len = kLegendText;
  while (len > 0 && p[from + len - 1] == ' ') --len;
  for (int i = 0; i < len; ++i) out[i] = p[from + i];
  out[len] = '\0';
}

LegendSpaces qqGetSpaces(const G_PLAKOR* g) {
  const real h = static_cast<real>(g->nhchar), s = g->xlinsp;
  LegendSpaces sp{};
  sp.patlen = spacing(g->flg1, h);
  bool lines = false;
  for (int i = 1; i <= g->nlglin && !lines; ++i) {
    const int e = qqLineSelected(g, i);
    lines = e >= 1 && e <= kLegendLines && g->nrtyp[e - 1] >= 0;
  }
  if (!lines) sp.patlen /= 2;
  sp.margin = spacing(g->flg2, s * h);
  sp.dist = spacing(g->flg6, h);
  sp.hspace = spacing(g->flg5, h);
  sp.lh = legend_units(static_cast<double>(h) * s);
  sp.ls = spacing(g->flg3, h * s);
  return sp;
}

LegendLayout qqGetLayout(G_PLAKOR* g, const char* cbuf) {
  LegendLayout l;
  for (int i = 1; i <= g->nlglin && i <= kLegendLines; ++i) {
    const int e = qqLineSelected(g, i);
    if (e == 0) continue;
    l.line[l.shown] = i;
    l.entry[l.shown] = e;
    ++l.shown;
  }
  const int c = l.shown;
  if (g->ilgtyp == 1) {
    l.ncols = c, l.nrows = c > 0 ? 1 : 0;
  } else if (g->ilgtyp == 2) {
    const int t = g->nlgtbl >= 1 ? g->nlgtbl : 1;
    l.ncols = t, l.nrows = (c + t - 1) / t;
  } else {
    l.ncols = c > 0 ? 1 : 0, l.nrows = c;
  }
  const bool down = g->ilgtyp == 0 || (g->ilgtyp == 2 && g->ilgdir == 0);
  for (int i = 0; i <= kLegendLines; ++i) l.width[i] = l.texts[i] = 0;
  int col = 1, row = 1;
  char text[kLegendText + 1];
  for (int k = 0; k < c; ++k) {
    l.col[k] = col, l.row[k] = row;
    const int n = qqLineStringCount(g, cbuf, l.line[k]);
    int len = 0;
    for (int j = 1; j <= n; ++j) {
      qqLineString(g, cbuf, l.line[k], j, text);
      const int t = text[0] ? text_length(g, text) : 0;
      if (t > len) len = t;
    }
    if (col <= kLegendLines && len > l.width[col]) l.width[col] = len;
    if (row <= kLegendLines && n > l.texts[row]) l.texts[row] = n;
    if (down) {
      if (++row > l.nrows) row = 1, ++col;
    } else {
      if (++col > l.ncols) col = 1, ++row;
    }
  }
  return l;
}

int legend_title(const G_PLAKOR* g, char* out) {
  int n = 0;
  for (; n < kLegendText && n < static_cast<int>(sizeof g->cleg) - 1 && g->cleg[n]; ++n) out[n] = g->cleg[n];
  while (n > 0 && out[n - 1] == ' ') --n;
  out[n] = '\0';
  return n;
}

namespace {

int title_length(G_PLAKOR* g) {
  char title[kLegendText + 1];
  return legend_title(g, title) > 0 ? text_length(g, title) : 0;
}

// The width from the measured parts: stores nlgmx, sets nlgcen when the title is the wider.
int width_of(G_PLAKOR* g, const LegendLayout& l, const LegendSpaces& sp, int title) {
  long long body = 0;
  for (int c = 1; c <= l.ncols && c <= kLegendLines; ++c) body += l.width[c];
  body += static_cast<long long>(l.ncols) * (sp.patlen + sp.dist) + (l.ncols > 0 ? l.ncols - 1LL : 0) * sp.hspace;
  g->nlgmx = legend_extent(body);
  long long w = body + 2LL * sp.margin;
  if (title > w) {
    g->nlgcen = 1;
    w = title + 2LL * sp.margin;
  }
  if (g->nfra > 0) w += 2LL * g->nfra;
  return legend_extent(w);
}

int height_of(const G_PLAKOR* g, const LegendLayout& l, const LegendSpaces& sp, int title) {
  const double h = g->nhchar, s = g->xlinsp;
  long long height = title > 0 ? legend_units(s * 1.5 * h) : 0;
  for (int r = 1; r <= l.nrows && r <= kLegendLines; ++r)
    height += (r < l.nrows ? sp.lh : g->nhchar) + (l.texts[r] - 1LL) * sp.ls;
  height += 2LL * sp.margin;
  if (g->nfra > 0) height += 2LL * g->nfra;
  return legend_extent(height);
}

}  // namespace

int legend_width(G_PLAKOR* g, const char* cbuf) {
  const LegendLayout l = qqGetLayout(g, cbuf);
  return width_of(g, l, qqGetSpaces(g), title_length(g));
}

int legend_height(G_PLAKOR* g, const char* cbuf) {
  const LegendLayout l = qqGetLayout(g, cbuf);
  return height_of(g, l, qqGetSpaces(g), title_length(g));
}

LegendMeasure measure_legend(G_PLAKOR* g, const char* cbuf) {
  LegendMeasure m;
  m.layout = qqGetLayout(g, cbuf);
  m.spaces = qqGetSpaces(g);
  m.title = title_length(g);
  m.width = width_of(g, m.layout, m.spaces, m.title);
  m.height = height_of(g, m.layout, m.spaces, m.title);
  return m;
}

void qqGetPosition(const G_PLAKOR* g, int ncor, int w, int h, int* x, int* y) {
  if (g->ilgpos != 1) {
    *x = g->nxlgpo, *y = g->nylgpo;
    return;
  }
  const int m = spacing(g->flg2, static_cast<real>(g->nhchar));
  const int left = m - g->nx0, right = g->nxres - w - m - g->nx0 + 2;
  const int top = m - g->ny0, bottom = g->nyres - h - m - g->ny0 + 2;
  const int centre = g->nya - g->nyl / 2 - h / 2 - g->ny0;
  switch (ncor) {
    case 1: *x = left, *y = bottom; break;
    case 2: *x = right, *y = bottom; break;
    case 3: *x = right, *y = top; break;
    case 4: *x = left, *y = top; break;
    case 5: *x = g->nxa + m, *y = g->nya - h - m + 2; break;
    case 6: *x = g->nenx - w - m + 2, *y = g->nya - h - m + 2; break;
    case 7: *x = g->nenx - w - m + 2, *y = g->neny + m; break;
    case 8: *x = g->nxa + m, *y = g->neny + m; break;
    case 9: *x = left, *y = centre; break;
    default: *x = right, *y = centre; break;
  }
}

}  // namespace plk
