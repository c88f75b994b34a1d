// Preparing an alphabet slot for the character layer: the scales from font units to plot units,
// the spacing after a character and the slot's tables; with a PostScript font that stands in for
// the Greek or italic slot, the switch to the Symbol font or the italic variant and back.
#include <cstring>

#include "text/characters.hpp"
#include "text/device_fonts.hpp"

namespace plk {

namespace {

// The italic variants of the standard PostScript fonts; the others have none.
struct ItalicVariant {
  const char* font;
  const char* italic;
};
constexpr ItalicVariant kItalicVariants[] = {
    {"Times-Roman", "Times-Italic"},
    {"Times-Bold", "Times-BoldItalic"},
    {"Helvetica", "Helvetica-Oblique"},
    {"Helvetica-Bold", "Helvetica-BoldOblique"},
    {"Helvetica-Narrow", "Helvetica-Narrow-Oblique"},
    {"Helvetica-Narrow-Bold", "Helvetica-Narrow-BoldOblique"},
    {"NewCenturySchlbk-Roman", "NewCenturySchlbk-Italic"},
    {"NewCenturySchlbk-Bold", "NewCenturySchlbk-BoldItalic"},
    {"Courier", "Courier-Oblique"},
    {"Courier-Bold", "Courier-BoldOblique"},
    {"AvantGarde-Book", "AvantGarde-BookOblique"},
    {"AvantGarde-Demi", "AvantGarde-DemiOblique"},
    {"Bookman-Light", "Bookman-LightItalic"},
    {"Bookman-Demi", "Bookman-DemiItalic"},
    {"Palatino-Roman", "Palatino-Italic"},
    {"Palatino-Bold", "Palatino-BoldItalic"},
};

const char* italic_variant(const char* font) {
  for (const ItalicVariant& v : kItalicVariants)
    if (std::strcmp(v.font, font) == 0) return v.italic;
  return nullptr;
}

}  // namespace

void salfpa(G_PLAKOR* g, int s) {
  if (s < 1 || s > 6 || g->iswopt == s) return;
  if (g->ipsfnt == 1 && g->ipsmod != 0 && device_font_drawn(g, 1)) {
    if (s == 2 && g->ipsmod != 2) {
      g->ipsorg = 1;
      psfont(g, "Symbol");
    } else if (s == 4 && g->ipsmod != 1) {
      // The text's font (cpsorg, kept at the start of the text) chooses the variant.
      if (const char* v = italic_variant(g->cpsorg)) psfont(g, v);
      g->ipsorg = 1;
    } else if (s == 1 && g->ipsorg == 1) {
      psfont(g, g->cpsorg);
      g->ipsorg = 0;
    }
  }
  const int i = s - 1;
  const double h = g->nhchar - 1.0;
  g->xfalf = static_cast<real>(g->npxalf[i] > 0 ? h * g->xtpwth / g->npxalf[i] : 0);
  g->yfalf = static_cast<real>(g->npyalf[i] > 0 ? h / g->npyalf[i] : 0);
  g->xspc = static_cast<real>(g->itpfix == 1 ? g->nhchar * static_cast<double>(g->xtpspc)
                                             : g->nhchar * (static_cast<double>(g->xfspc[i]) + g->xtpspc));
  g->ixal = g->ixalpt[i];
  g->iyal = g->iyalpt[i];
  g->ikey = g->ikeypt[i];
  g->ipkcur = g->ipkalf[i];
  g->nst = g->istalf[i];
  g->iist = 0;
  g->iswopt = s;
}

}  // namespace plk
