// plkdrv's dialog: the plot file, the device, the conversion file, the rotation, the printer,
// the colour table, the scale and the toggles; each OK replays the file once.
#include <cstdlib>
#include <cstring>

#include "common/dialog_fields.hpp"
#include "common/utl_options.hpp"
#include "plakor.h"
#include "plkdrv/driver.hpp"

namespace drv {

namespace {

// The entries as they are shown; a keyword is the first six characters without blanks.
constexpr const char* kDevices[] = {
    "CONS  (Full screen)",    "XWIN  (Samll Window)",    "GL    (OpenGL Window)",   "GKSP  (File Conversion",
    "CGM   (File Conversion", "PS    (File Conversion)", "PDF   (File Conversion)", "HPGL  (File Conversion",
    "WMF   (File Conversion", "IMAG  (File Conversion)", "PNG   (File Conversion)", "BMP   (File Conversion)",
    "GIF   (File Conversion)", "TIFF  (File Conversion)", "PPM   (File Conversion)", "PSC1  (PostScript Printer"};
// Order matters here: OkCB takes the 1-based list entry less 2 as tabidx, so RAINBOW, entry 3,
// gives 1.
constexpr const char* kTables[] = {"Default", "SMALL", "RAINBOW", "SPECTRUM", "GREY", "RRAIN", "RSPEC", "RGREY", "VGA"};

// Plkdrv_W sets this before the widgets exist, because a callback receives nothing but a widget
// id.
utl::UtlOptions* dopt = nullptr;
int id_file, id_list1, id_out, id_box, id_printer, id_list2, id_scl, id_del, id_rev, id_back;
int runs = 0;

void QuitCB(int) { std::exit(0); }

void OkCB(int) {
  utl::UtlOptions* opt = dopt;
  utl::FileName(id_file, opt->infile, utl::kPathLen);
  if (!opt->infile[0]) return msgbox("The input file is missing!");
  utl::SetExtension(opt->infile, utl::kPathLen, ".met");
  const int entry = gwglis(id_list1);
  char key[8] = "";
  // List entries count from 1. For "PS    (File Conversion)" the six characters "PS    " are
  // taken, and removing the blanks leaves "PS".
  if (entry >= 1 && entry <= 16) utl::StringCopy(key, kDevices[entry - 1], 6);
  utl::DeleteBlanks(key);
  utl::StringCopy(opt->devkey, key, utl::kKeyLen);
  opt->gdi = std::strcmp(opt->devkey, "PRT1") == 0;
  // Read again on each OK, since a run stores the name it really used in opt->outfile.
  utl::FieldText(id_out, opt->outfile, utl::kPathLen);
  utl::FieldText(id_printer, opt->printer, utl::kPathLen);
  opt->scale = 1.0f;
  char scale[utl::kPathLen + 1];
  utl::FieldText(id_scl, scale, utl::kPathLen);
  if (scale[0]) {
    const double v = std::atof(scale);
    // atof gives 0 for text that is no number, so such text is refused along with zero and
    // negative values; the run still goes on, with the scale of 1.0 set above.
    if (v > 0) opt->scale = static_cast<float>(v);
    else msgbox("Bad value for scaling factor!");
  }
  const int table = gwglis(id_list2);
  if (table <= 1) {
    utl::StringCopy(opt->tabname, "RRAI", 4);
    opt->tabidx = 1;
  } else {
    char name[5];
    utl::StringCopy(name, kTables[table - 1], 4);
    utl::StringCopy(opt->tabname, name, 4);
    opt->tabidx = table - 2;
    opt->tabset = 1;
  }
  // Box entries 1, 2 and 3 become 0, 1 and 2, which ProcessDrvFile turns into the page modes
  // "land", "port" and "none".
  opt->rotate = gwgbox(id_box) - 1;
  opt->delfile = gwgbut(id_del);
  opt->reverse = gwgbut(id_rev);
  // The button says whether to keep a backing store, the option says the opposite, hence the
  // inversion.
  opt->nostore = 1 - gwgbut(id_back);
  if (std::strcmp(opt->devkey, "PSC1") == 0 && !opt->printer[0]) return msgbox("The printer name is missing!");
  // Counted once the checks have passed and before the replay, so a run that fails later counts
  // too.
  ++runs;
  if (opt->gdi) Plkgdi_X(opt);
  else Plkdrv_X(opt);
}

}  // namespace

int DialogRuns() { return runs; }

int Plkdrv_W(utl::UtlOptions* opt) {
  dopt = opt;
  char help[501];
  utl::GetHelpString(help, 500, opt->prog, "plotfile");
  char devices[501], tables[101];
  // The counts 16 and 9 must follow the sizes of kDevices and kTables, as must the range check in
  // OkCB.
  utl::GetListe(devices, 500, kDevices, 16, "|");
  utl::GetListe(tables, 100, kTables, 9, "|");

  int left = 0, right = 0;
  utl::TwoColumnDialog(opt->prog, help, &left, &right);
  wglab(left, "Plotfile:");
  id_file = wgfil(left, "Open", opt->infile, "*.met");
  wglab(left, "Device:");
  swgtyp("vscroll", "list");
  id_list1 = wglis(left, devices, 1);
  wglab(left, "Conversion File:");
  id_out = wgtxt(left, opt->outfile);
  id_box = wgbox(left, "AUTOMATIC|ROTATE|NOROTATE", 1);
  swgcbk(wgpbut(left, "Quit"), QuitCB);

  wglab(right, "PostScript Printer Name:");
  id_printer = wgtxt(right, opt->printer);
  wglab(right, "Colour Table:");
  id_list2 = wglis(right, tables, 1);
  wglab(right, " ");
  id_scl = wgltxt(right, "Scaling Factor", "1.0", 30);
  swgjus("left", "button");
  id_del = wgbut(right, "Delete", 0);
  id_rev = wgbut(right, "Reverse", 0);
  id_back = wgbut(right, "Backing Store", 1);
  swgjus("center", "button");
  swgcbk(wgpbut(right, "OK"), OkCB);
  // The callbacks run inside this call, so the widget ids they read must all be assigned before
  // it.
  wgfin();
  return 0;
}

}  // namespace drv
