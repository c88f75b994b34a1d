// The layout of a legend: which entry each legend line shows, the cells of the vertical,
// horizontal and table layouts, the spaces in plot units, the texts of a line, the size and the
// position of the whole legend.
#pragma once
#include "core/gate.hpp"

namespace plk {

constexpr int kLegendLines = 80;
constexpr int kLegendText = 256;  // the longest text of a legend line that is drawn or measured

// A length of the legend from a real (a spacing times the character height): truncated toward
// zero and held within -kLegendUnits .. kLegendUnits (NaN 0). Sums of the lengths of a legend's
// rows and columns are held within -kLegendExtent .. kLegendExtent; so any spacing setting,
// however large, gives positions that stay far inside an int.
constexpr int kLegendUnits = 1000000;
constexpr int kLegendExtent = 100000000;
int legend_units(double v);
int legend_extent(long long v);

// The entry that legend line i (1-based) shows, or 0.
int qqLineSelected(const G_PLAKOR* g, int i);
// Warnings 149 and 42 for lines without entries; the legend is drawn anyway.
void qqLineCheck(G_PLAKOR* g);

// The spaces of a legend in plot units.
struct LegendSpaces {
  int patlen, margin, dist, hspace, lh, ls;
};
LegendSpaces qqGetSpaces(const G_PLAKOR* g);

// Every shown line in its cell (1-based column and row) with its entry, the widths of the
// columns and the text counts of the rows.
struct LegendLayout {
  int ncols = 0, nrows = 0, shown = 0;
  int line[kLegendLines], entry[kLegendLines], col[kLegendLines], row[kLegendLines];
  int width[kLegendLines + 1];   // by column
  int texts[kLegendLines + 1];   // by row: the largest text count of its lines
};
LegendLayout qqGetLayout(G_PLAKOR* g, const char* cbuf);

// Number of texts of legend line `line` and text j (1-based) of it, cut to kLegendText
// characters, without trailing blanks, into out (kLegendText + 1 characters).
int qqLineStringCount(const G_PLAKOR* g, const char* cbuf, int line);
void qqLineString(const G_PLAKOR* g, const char* cbuf, int line, int j, char* out);

// The legend title without trailing blanks into out (kLegendText + 1 characters); its characters.
int legend_title(const G_PLAKOR* g, char* out);

// Width and height in plot units; the width also stores nlgmx and may set nlgcen.
int legend_width(G_PLAKOR* g, const char* cbuf);
int legend_height(G_PLAKOR* g, const char* cbuf);

// A legend measured once for drawing it: its layout, spaces, the title's length in plot units (0
// without a title) and its size, as legend_width and legend_height give it (nlgmx stored, nlgcen
// perhaps set).
struct LegendMeasure {
  LegendLayout layout;
  LegendSpaces spaces;
  int title, width, height;
};
LegendMeasure measure_legend(G_PLAKOR* g, const char* cbuf);

// The upper left corner of a legend of size w x h: the explicit position, or corner ncor.
void qqGetPosition(const G_PLAKOR* g, int ncor, int w, int h, int* x, int* y);

}  // namespace plk
