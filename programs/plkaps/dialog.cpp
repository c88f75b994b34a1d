// plkaps' dialog: every setting in three columns, the init file read first and written on
// request, and a conversion at each OK.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/dialog_fields.hpp"
#include "common/utl_options.hpp"
#include "plakor.h"
#include "plkaps/dialog.hpp"
#include "plkaps/init_file.hpp"

namespace aps {

namespace {

// Shows the settings as widgets and converts whenever OK is pressed. Plkaps_W fills the texts and
// settings from the defaults, then from the init file, and builds the widgets from them. From then
// on the callbacks do the work: read_widgets brings the typed values back, OkCB checks them and
// calls Plkaps_X, SaveCB writes the init file and ResetCB restores defaults. Callbacks receive
// just a widget id, so settings, texts and ids live at file level, and ds must be set before a
// callback can run.
ApsSettings* ds = nullptr;
DialogTexts dt;
// Empty when there is no usable path. ReadOptions then does nothing, and SaveOptions reports that
// it cannot create the file.
std::string ini_path;
int id_file, id_font, id_page1, id_pages, id_mxpage, id_lines, id_mxchar, id_double, id_queue, id_coding;
int id_size, id_linspc, id_left, id_top, id_width, id_length, id_format, id_border, id_time, id_header;
int id_shift[7];

void box(const char* text) { msgbox(text); }
// Before the dialog's tree exists a message needs a box of its own.
void standalone_box(const char* text) { dwgmsg(text); }

int rounded(double x) { return static_cast<int>(x + 0.5); }
bool within(double x, double low, double high) { return x > low && x <= high; }

// The dialog's current values into the texts and the settings' flags and lists.
void read_widgets() {
  utl::FileName(id_file, ds->cinp, 256);
  utl::FieldText(id_queue, ds->cqueue, 256);
  // The two arrays are matched by position, so a new field needs the same place in both, here and
  // in write_widgets, and the loops' count of 11 has to follow.
  char* texts[] = {dt.cpage1, dt.cpages, dt.cmxpage, dt.clines, dt.cmxchar, dt.csize,
                   dt.clinspc, dt.cleft, dt.ctop, dt.cwidth, dt.clength};
  const int ids[] = {id_page1, id_pages, id_mxpage, id_lines, id_mxchar, id_size,
                     id_linspc, id_left, id_top, id_width, id_length};
  for (int i = 0; i < 11; ++i) utl::FieldText(ids[i], texts[i], 12);
  for (int i = 0; i < 7; ++i) utl::FieldText(id_shift[i], dt.shift[i], 4);
  ds->idouble = gwgbut(id_double);
  ds->iborder = gwgbut(id_border);
  ds->iheader = gwgbut(id_header);
  ds->itime = gwgbut(id_time);
  const int font = gwglis(id_font);
  // List entries count from 1 and the font table from 0. A selection outside the table falls back
  // to entry 0, Courier.
  dt.ifont = font >= 1 && font <= kFonts ? font - 1 : 0;
  utl::StringCopy(ds->cfont, kFontNames[dt.ifont], 80);
  const int coding = gwglis(id_coding);
  // Entries 1 to 4 become the coding numbers 0 to 3, the digits that the -i switch takes.
  ds->icoding = coding >= 1 && coding <= 4 ? coding - 1 : 0;
  dt.iformat = gwgbox(id_format);
}

// The way back from read_widgets, with list positions counted from 1 again. The input file's field
// is not written, so a reset keeps the chosen file.
void write_widgets() {
  swgtxt(id_queue, ds->cqueue);
  const char* texts[] = {dt.cpage1, dt.cpages, dt.cmxpage, dt.clines, dt.cmxchar, dt.csize,
                         dt.clinspc, dt.cleft, dt.ctop, dt.cwidth, dt.clength};
  const int ids[] = {id_page1, id_pages, id_mxpage, id_lines, id_mxchar, id_size,
                     id_linspc, id_left, id_top, id_width, id_length};
  for (int i = 0; i < 11; ++i) swgtxt(ids[i], texts[i]);
  swgbut(id_double, ds->idouble);
  swgbut(id_border, ds->iborder);
  swgbut(id_header, ds->iheader);
  swgbut(id_time, ds->itime);
  swglis(id_font, dt.ifont + 1);
  swglis(id_coding, ds->icoding + 1);
  swgbox(id_format, dt.iformat);
  for (int i = 0; i < 7; ++i) swgtxt(id_shift[i], dt.shift[i]);
}

// Ends the whole program from inside the callback, so Plkaps_W does not return and unsaved values
// are lost.
void QuitCB(int) { std::exit(0); }
void SaveCB(int) {
  // Values are saved as typed, without the checks of OkCB, so a wrong one is reported at the next
  // OK and not here.
  read_widgets();
  SaveOptions(ini_path, dt, *ds, box);
}
void ResetCB(int) {
  SetApsDefaults(&dt, ds);
  write_widgets();
}

// Checks the fields one after the other and stops at the first bad one with a box. Settings stored
// before that point stay, but do no harm to a later try, since the next OK reads the fields again
// and starts from the top. The dialog stays open afterwards, so several files can be converted in
// a row.
void OkCB(int) {
  ApsSettings* s = ds;
  read_widgets();
  if (!s->cinp[0]) {
    s->iinp = 0;
    return box("The input file is missing!");
  }
  s->iinp = 1;
  s->iqueue = s->cqueue[0] ? 1 : 0;
  double v = std::atof(dt.cpage1);
  // The bound of 0.9 lets 1 pass and refuses 0, which is also what atof gives for an empty field.
  // A starting page is therefore required, as is the maximum of pages below.
  if (!within(v, 0.9, kMaxCount)) return box("Not allowed value for 'Starting Page'!");
  s->npage1 = rounded(v);
  // An empty field means 0, so that is set first and replaced just when something was typed. The
  // lines per page work the same way.
  s->npages = 0;
  if (dt.cpages[0]) {
    v = std::atof(dt.cpages);
    if (!within(v, -0.1, kMaxCount)) return box("Not allowed value for 'Number of Pages'!");
    s->npages = rounded(v);
  }
  v = std::atof(dt.cmxpage);
  if (!within(v, 0.9, kMaxCount)) return box("Not allowed value for 'Max. Pages'!");
  s->nmxpag = rounded(v);
  s->nmxrec = 0;
  if (dt.clines[0]) {
    v = std::atof(dt.clines);
    if (!within(v, -0.1, kMaxCount)) return box("Not allowed value for 'Lines per Page'!");
    s->nmxrec = rounded(v);
  }
  // Turns a margin in cm into an offset in plot units, 75 less than the margin and at least 0.
  // 1.75 gives 100 and 1.00 gives 25, the same as the values passed for an empty field. The result
  // is false when the number is out of range, and out is then left alone.
  auto offset = [](const char* text, int empty, int* out) {
    const double cm = std::atof(text);
    if (!text[0]) *out = empty;
    else if (!within(cm, -kMaxCm, kMaxCm)) return false;
    else *out = std::max(0, static_cast<int>(cm * 100 + 0.5 - 75));
    return true;
  };
  if (!offset(dt.cleft, 100, &s->nxoffs)) return box("Not allowed value for 'Left Margin'!");
  if (!offset(dt.ctop, 25, &s->nyoffs)) return box("Not allowed value for 'Top Margin'!");
  s->nxpag = 1820;
  if (dt.cwidth[0]) {
    v = std::atof(dt.cwidth);
    if (!within(v, 0, kMaxCm)) return box("Not allowed value for 'Page Width'!");
    s->nxpag = rounded(v * 100);
  }
  s->nypag = 2750;
  if (dt.clength[0]) {
    v = std::atof(dt.clength);
    if (!within(v, 0, kMaxCm)) return box("Not allowed value for 'Page Length'!");
    s->nypag = rounded(v * 100);
  }
  s->xlinsp = 1.82;
  if (dt.clinspc[0] && std::strcmp(dt.clinspc, "1.82") != 0) {
    v = std::atof(dt.clinspc);
    if (!within(v, 0, kMaxSpacing)) return box("Not allowed value in 'Line Spacing'!");
    s->xlinsp = v;
  }
  // The third box entry means four pages to a sheet, so the entry number cannot be used directly.
  s->iform = dt.iformat == 3 ? 4 : dt.iformat == 2 ? 2 : 1;
  // The default depends on the page format, and imxcha is set just for a text that differs from
  // it. With four pages, "64" leaves the flag at 0, while "80" sets it. Texts are compared, not
  // numbers, so "80.0" counts as the user's own value.
  const char* chars_default = s->iform == 4 ? "64" : "80";
  s->imxcha = 0;
  if (dt.cmxchar[0] && std::strcmp(dt.cmxchar, chars_default) != 0) {
    v = std::atof(dt.cmxchar);
    const int n = within(v, 0, kMaxCount) ? rounded(v) : 0;
    if (n < 1) return box("Not allowed value for 'Char. per Line'!");
    s->nmxcha = n;
    s->imxcha = 1;
  }
  // Same rule as for the characters per line: under four pages "0.15" leaves iheigh at 0, while
  // "0.22" stores 22 and sets the flag.
  const char* size_default = s->iform == 4 ? "0.15" : s->iform == 2 ? "0.17" : "0.22";
  s->iheigh = 0;
  if (dt.csize[0] && std::strcmp(dt.csize, size_default) != 0) {
    v = std::atof(dt.csize);
    if (!within(v, 0, kMaxCm)) return box("Not allowed value for 'Character Size'!");
    s->nheigh = rounded(v * 100);
    s->iheigh = 1;
  }
  // Shift characters are taken over just for coding 3, PLAKOR in kCodingNames, and of each field
  // just the first character counts.
  if (s->icoding == 3)
    for (int i = 0; i < 7; ++i)
      if (dt.shift[i][0]) s->shifts[i].on = true, s->shifts[i].character = dt.shift[i][0];
  // Code 4 needs no box here, because Plkaps_X has already shown one with the reason. After 0 the
  // text was sent to the printer and nothing is left to announce.
  switch (Plkaps_X(s)) {
    case 1: return box("The input file does not exist!");
    case 2: return box("Too many file versions!");
    case 3: return box(("The PostScript file\n\n" + std::string(s->cout) + "\n\n" + " is created!").c_str());
    case 5: return box(("The PostScript file\n\n" + std::string(s->cout) + "\n\n" + " cannot be created!").c_str());
    default: break;
  }
}

}  // namespace

// The order matters: defaults first, then the init file over them, then the widgets, which take
// their starting values from the result. An input file or queue already in the settings is
// cleared, so just the init file can preset them.
void Plkaps_W(ApsSettings* s) {
  ds = s;
  s->is_widget = 1;
  s->cinp[0] = s->cqueue[0] = '\0';
  SetApsDefaults(&dt, s);
  ini_path = InitFilePath(standalone_box);
  ReadOptions(ini_path, &dt, s, standalone_box);
  char version[32];
  fcha(getver(), 1, version);
  std::string help = std::string("The program plkaps converts ASCII\nto PostScript. \n \n") + "Version: " + version +
                     " / Windows, Linux, Unix, MacOS\n \n" + "Written by the Plakor developers;\n" +
                     "see the README of the Plakor sources.\n";
  if (help.size() > 500) help.resize(500);
  char fonts[801], codings[201];
  utl::GetListe(fonts, 800, kFontNames, kFonts, "|");
  utl::GetListe(codings, 200, kCodingNames, 4, "|");

  swgtit("plkaps");
  swghlp(help.c_str());
  swgpop("nook");
  const int main_id = wgini("hori");
  swgwth(32);
  const int c1 = wgbas(main_id, "vert");
  swgwth(32);
  const int c2 = wgbas(main_id, "vert");
  swgwth(20);
  const int c3 = wgbas(main_id, "vert");

  wglab(c1, "Input File:");
  swgtyp("open", "file");
  id_file = wgfil(c1, "Open", s->cinp, "*.txt");
  const int options = wgpop(main_id, "Options");
  swgcbk(wgapp(options, "Save Options"), SaveCB);
  swgcbk(wgapp(options, "Reset Defaults"), ResetCB);
  swgiop(4, "list");
  swgtyp("vscroll", "list");
  wglab(c1, "Font:");
  // Positions count from 1 in the list, hence the added 1.
  id_font = wglis(c1, fonts, dt.ifont + 1);
  swgjus("left", "button");
  wglab(c1, "Pages:");
  id_page1 = wgltxt(c1, "Starting Page:", dt.cpage1, 20);
  id_pages = wgltxt(c1, "Number of Pages:", dt.cpages, 20);
  wglab(c1, " ");
  wglab(c1, "Limits:");
  id_mxpage = wgltxt(c1, "Max. Pages:", dt.cmxpage, 20);
  id_lines = wgltxt(c1, "Lines per Page:", dt.clines, 20);
  id_mxchar = wgltxt(c1, "Char. per Line:", dt.cmxchar, 20);
  id_double = wgbut(c1, "Double-Sided PostScript Printer", s->idouble);
  swgspc(4.0f, 1.0f);
  wglab(c1, " ");
  swgcbk(wgpbut(c1, "Quit"), QuitCB);
  swgspc(4.0f, 0.5f);

  wglab(c2, "PostScript Printer:");
  id_queue = wgtxt(c2, s->cqueue);
  wglab(c2, "Character Coding:");
  id_coding = wglis(c2, codings, s->icoding + 1);
  wglab(c2, "Metrics:");
  id_size = wgltxt(c2, "Character Size:", dt.csize, 20);
  id_linspc = wgltxt(c2, "Line Spacing:", dt.clinspc, 20);
  wglab(c2, " ");
  wglab(c2, "Margins and Page Size:");
  id_left = wgltxt(c2, "Left Margin:", dt.cleft, 20);
  id_top = wgltxt(c2, "Top Margin:", dt.ctop, 20);
  id_width = wgltxt(c2, "Page Width:", dt.cwidth, 20);
  id_length = wgltxt(c2, "Page Length:", dt.clength, 20);
  wglab(c2, " ");
  swgcbk(wgpbut(c2, "OK"), OkCB);

  wglab(c3, "Page Format:");
  // The order of the entries fixes the meaning of iformat: 1, 2 and 3 for one, two and four pages.
  id_format = wgbox(c3, "Single Page|Two Pages|Four Pages", dt.iformat);
  wglab(c3, " ");
  wglab(c3, "Page Options:");
  id_border = wgbut(c3, "Page Border", s->iborder);
  id_time = wgbut(c3, "Date, Time", s->itime);
  id_header = wgbut(c3, "Page Header", s->iheader);
  wglab(c3, " ");
  wglab(c3, "Shift Characters:");
  // The labels follow the order of ApsSettings::shifts, as field i supplies the character of entry
  // i.
  const char* shifts[7] = {"German:", "French:", "Danish:", "Spanish:", "Acute:", "Grave:", "Circum:"};
  for (int i = 0; i < 7; ++i) id_shift[i] = wgltxt(c3, shifts[i], dt.shift[i], 20);
  // The callbacks work while this call runs, so the settings passed in must live until it returns.
  wgfin();
}

}  // namespace aps
