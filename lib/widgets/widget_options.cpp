// The options of the widgets made afterwards: kinds (swgtyp), justification (swgjus), keyword
// options (swgopt), integer options (swgiop), the item separator, the menu entries, the help
// text, the window title and the dialog mode. Each option is a row of a table: its name, its
// keywords and the byte of the record it sets.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "generated/bodies.hpp"
#include "widgets/widget_layer.hpp"

namespace plk {

namespace {

using Field = std::uint8_t WidgetLayer::*;

// A keyword's place in the joined list is its stored value: the setters keep jwgind's position
// less one, so reordering a list changes what the bytes mean to their readers. The count has to
// match the list.
struct KeywordOption {
  const char* name;      // three characters for the kinds, four for the options
  const char* keywords;  // the "+"-joined keywords
  int count;
  Field field;           // null: checked only
};

// VERT for SCA is second in its list, so scaleType becomes 1, the value wgscl takes for a vertical
// scale.
constexpr KeywordOption kKinds[] = {
    {"LIS", "AUTO+SCRO+NOSC+VSCR", 4, &WidgetLayer::listType},
    {"BOX", "VERT+HORI+GRID", 3, &WidgetLayer::boxType},
    {"SCA", "HORI+VERT", 2, &WidgetLayer::scaleType},
    {"DRA", "NOSC+SCRO", 2, &WidgetLayer::drawType},
    {"PBA", "HORI+VERT", 2, &WidgetLayer::pbarType},
    {"TAB", "AUTO+SCRO+NOSC", 3, &WidgetLayer::tableType},
    {"MAI", "NOSC+SCRO+RESI+NORE", 4, nullptr},  // two fields, below
    {"FIL", "OPEN+SAVE", 2, &WidgetLayer::fileType},
    {"SEP", "HORI+VERT", 2, &WidgetLayer::sepType},
    {"POP", "MENU+STRI", 2, &WidgetLayer::popType},
    {"TEX", "EDIT+NOED+PASS", 3, &WidgetLayer::textType},
};

// Similar lists differ in order: COLU is 1 for HEAD but 3 for BORD. Among the rows without a
// field, swgopt handles BACK, PBAR and MAIN itself and drops MASK, DWGF and DIAL once the keyword
// is checked.
constexpr KeywordOption kOptions[] = {
    {"POSI", "STAN+CENT", 2, &WidgetLayer::centreOption},
    {"FILE", "NOFI+FIEL", 2, &WidgetLayer::fileField},
    {"BACK", "", 0, nullptr},
    {"MASK", "STAN+USER", 2, nullptr},
    {"DWGF", "STAN+TOP ", 2, nullptr},
    {"DIAL", "STAN+TOP ", 2, nullptr},
    {"CALL", "RETU+CHAN+BOTH", 3, &WidgetLayer::callMode},
    {"CLOS", "QUIT+OK  ", 2, &WidgetLayer::closeMode},
    {"SCRO", "BUTT+TRAC+END ", 3, &WidgetLayer::scrollMode},
    {"PBAR", "NOSM+SMOO+NOBA+BACK+NOFR+FRAM+NOLA+LABE", 8, nullptr},
    {"EDIT", "OFF +ON  ", 2, &WidgetLayer::tableEdit},
    {"FRAM", "OFF +ON  ", 2, &WidgetLayer::frameOption},
    {"HEAD", "NONE+COLU+ROWS+BOTH", 4, &WidgetLayer::tableHeader},
    {"BORD", "NONE+BOTH+ROWS+COLU", 4, &WidgetLayer::tableBorder},
    {"VERI", "NONE+INTE+FLOA+DFLO+EFLO+DIGI+ALPH+NALP+EMAI+TIME+DATE+PHON+HEXA+OCTA", 14, &WidgetLayer::verifyMode},
    {"SEPA", "STAN+SING+DOUB+DASH+DDAS", 5, &WidgetLayer::sepStyle},
    {"SLID", "VALU+NOVA", 2, &WidgetLayer::sliderValue},
    {"CODI", "ANSI+UTF8+RUSS+GREE", 4, &WidgetLayer::coding},
    {"MAIN", "FULL", 1, nullptr},
};

// The option whose name equals the first `n` characters of `name`, a-z upper-cased; null after
// the message when none does.
template <std::size_t N>
const KeywordOption* find_option(const KeywordOption (&table)[N], const char* name, int n, const char* routine) {
  // Room for the longest name, four characters, and its end.
  char key[5] = {};
  int k = 0;
  // A null or too short name leaves k below n and goes straight to the message. Further characters
  // are ignored, so "scales" finds SCA.
  for (; name && k < n && name[k]; ++k) key[k] = name[k] >= 'a' && name[k] <= 'z' ? static_cast<char>(name[k] - 32) : name[k];
  if (k == n)
    for (const KeywordOption& o : table)
      if (std::strncmp(o.name, key, static_cast<std::size_t>(n)) == 0) return &o;
  // A long name is cut to what fits in 80 characters.
  char message[81];
  std::snprintf(message, sizeof message, "Not allowed parameter %s", name ? name : "");
  qqShowError(message, routine);
  return nullptr;
}

// The converted text is a temporary that is freed here after the copy. It is read in the coding in
// force now, so CODI has to be set before the text is given.
void store_units(std::uint16_t* dst, int n, WidgetLayer* w, const char* text) {
  std::uint16_t* units = qqGetUnicode(w, text, w->coding);
  qqCopyUnicode(dst, units, n);
  std::free(units);
}

}  // namespace

// Name and keyword are both checked before the record is fetched, so a refused call changes no
// option.
void swgtyp(G_PLAKOR* g, const char* ctype, const char* cclass) {
  const KeywordOption* o = find_option(kKinds, cclass, 3, "swgtyp");
  if (!o) return;
  // This changes just the spelling of the routine's name that is handed to jwgind.
  const bool upper = std::strcmp(o->name, "TAB") == 0 || std::strcmp(o->name, "MAI") == 0;
  const int v = jwgind(o->keywords, o->count, ctype, upper ? "SWGTYP" : "swgtyp");
  if (v == 0) return;
  WidgetLayer* w = qqInitWidgets(g, "swgtyp");
  if (!w) return;
  // MAI has no field of its own: NOSC and SCRO set mainScroll to 0 and 1, RESI and NORE set
  // mainFixed to 0 and 1.
  if (o->field) w->*(o->field) = static_cast<std::uint8_t>(v - 1);
  else if (v <= 2) w->mainScroll = static_cast<std::uint8_t>(v - 1);
  else w->mainFixed = static_cast<std::uint8_t>(v - 3);
}

// Stores 0 for left, 1 for centre and 2 for right, in the field of the class named.
void swgjus(G_PLAKOR* g, const char* cjus, const char* cclass) {
  const int v = jwgind("LEFT+CENT+RIGH", 3, cjus, "swgjus");
  if (v == 0) return;
  const int c = jwgind("LABE+BUTT+TABL", 3, cclass, "swgjus");
  if (c == 0) return;
  WidgetLayer* w = qqInitWidgets(g, "swgjus");
  if (!w) return;
  (c == 1 ? w->labelJust : c == 2 ? w->buttonJust : w->tableJust) = static_cast<std::uint8_t>(v - 1);
}

void swgopt(G_PLAKOR* g, const char* cval, const char* copt) {
  const KeywordOption* o = find_option(kOptions, copt, 4, "swgopt");
  if (!o) return;
  // BACK has to leave before the keyword check, because its value is a file name and its list is
  // empty.
  if (std::strcmp(o->name, "BACK") == 0) {
    WidgetLayer* w = qqInitWidgets(g, "swgopt");
    if (!w) return;
    // A name longer than the field is cut and still ended; a null one is stored as empty, and the
    // image counts as set either way.
    std::snprintf(w->backImageFile, sizeof w->backImageFile, "%s", cval ? cval : "");
    w->backImageSet = 1;
    return;
  }
  const int v = jwgind(o->keywords, o->count, cval, "swgopt");
  if (v == 0 || (!o->field && std::strcmp(o->name, "PBAR") != 0 && std::strcmp(o->name, "MAIN") != 0)) return;
  // FULL is turned into a window of the current screen size at once; nothing is kept for later.
  if (std::strcmp(o->name, "MAIN") == 0) {
    int width = 0, height = 0;
    call::getscr(g, &width, &height);
    swgwin(g, 0, 0, width, height);
    return;
  }
  WidgetLayer* w = qqInitWidgets(g, "swgopt");
  if (!w) return;
  if (o->field) {
    w->*(o->field) = static_cast<std::uint8_t>(v - 1);
    return;
  }
  // The first keyword of a pair turns its field off, the second on: BACK is fourth, so p is 3 and
  // pbarBack becomes 1, while NOLA gives p 6 and pbarLabel 0.
  const int p = v - 1;  // PBAR: pairs of keywords, one field each
  (p < 2 ? w->pbarSmooth : p < 4 ? w->pbarBack : p < 6 ? w->pbarFrame : w->pbarLabel) = static_cast<std::uint8_t>(p % 2);
}

void swgiop(G_PLAKOR* g, int nopt, const char* copt) {
  const int v = jwgind("LIST+TABL+DLIS+VMAR+HMAR", 5, copt, "swgiop");
  if (v == 0) return;
  WidgetLayer* w = qqInitWidgets(g, "swgiop");
  if (!w) return;
  // The pointers stand in the order of the keyword list above and must be changed together with
  // it.
  std::int32_t* fields[] = {&w->listRows, &w->tableRows, &w->dropWidth, &w->vMargin, &w->hMargin};
  *fields[v - 1] = nopt;
}

void swgmix(G_PLAKOR* g, const char* cstr, const char* copt) {
  if (jwgind("SEP ", 1, copt, "swgmix") == 0) return;
  // A byte above 127 becomes negative, as in qqGetAlternateKey; a null or empty string gives 0.
  const int ch = static_cast<signed char>(cstr ? cstr[0] : 0);
  // Set before the record is fetched, so this copy of the separator is kept even if that fails.
  g->nwgmix = ch;
  WidgetLayer* w = qqInitWidgets(g, "swgmix");
  if (w) w->itemSeparator = ch;
}

void swgpop(G_PLAKOR* g, const char* copt) {
  const int v = jwgind("NOOK+NOQU+NOHE+OK  +QUIT+HELP", 6, copt, "swgpop");
  if (v == 0) return;
  WidgetLayer* w = qqInitWidgets(g, "swgpop");
  if (!w) return;
  // The list holds three "off" keywords and then the same three "on": QUIT is fifth, so 4 % 3
  // picks menuQuit and sets 1, and NOQU, second, picks it and sets 0.
  std::uint8_t* entries[] = {&w->menuOk, &w->menuQuit, &w->menuHelp};
  *entries[(v - 1) % 3] = v > 3 ? 1 : 0;
}

void swghlp(G_PLAKOR* g, const char* cstr) {
  WidgetLayer* w = qqInitWidgets(g, "swghlp");
  if (!w) return;
  // The record owns the help text, so a second call releases the first one's.
  std::free(w->helpText);
  w->helpText = qqGetUnicode(w, cstr, w->coding);
  // Uses the separator in force now; a later swgmix does not change a text already stored.
  qqSetNewline(w->helpText, w->itemSeparator);
  // The help box shows at most the toolkit's longest text (cut when it is shown).
  if (cstr && std::strlen(cstr) > kMaxShownBytes) qqShowError("Too long text", "swghlp");
}

void swgtit(G_PLAKOR* g, const char* cstr) {
  WidgetLayer* w = qqInitWidgets(g, "swgtit");
  if (!w) return;
  store_units(w->mainTitle, 132, w, cstr);
  w->titleSet = 1;
}

// Writes to the plot record alone and does not fetch the widget record; an unknown keyword leaves
// the mode as it was.
void swgmod(G_PLAKOR* g, const char* copt) {
  const int v = jwgind("AUTO+XWIN+ASCI", 3, copt, "swgmod");
  if (v > 0) g->iwgmod = v - 1;
}

}  // namespace plk
