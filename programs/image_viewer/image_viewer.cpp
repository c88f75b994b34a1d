// The image viewers' run and dialog: one source for the four format builds and the raw bitmap.
#include "image_viewer/image_viewer.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/dialog_fields.hpp"
#include "common/image_files.hpp"
#include "plakor.h"

namespace viewer {

namespace {

// Type code 5 is the raw bitmap's row in kBuilds. That build has its own message words, gets no
// printer or clipping fields in the dialog, and is refused PostScript and PDF in ViewerRun.
bool raw_build(const Build& b) { return b.ftype == 5; }

// The raw row's word is "IMG", which serves the help text; its messages say "image" instead.
std::string format_word(const Build& b) { return raw_build(b) ? "image" : b.word; }

void say(const std::string& text, const utl::UtlOptions& opt) { utl::PrintMessage(text.c_str(), opt.prog); }

// The dialog's state: the option record, the build and the widgets read at OK.
struct Dialog {
  // Both pointers are set by ViewerDialog before it creates a widget, so the callbacks can use
  // them unchecked.
  utl::UtlOptions* opt = nullptr;
  const Build* build = nullptr;
  // An id stays -1 when the build's dialog has no such widget: the raw bitmap never gets
  // id_printer or id_win, and OkCB reads those only for the other builds.
  int id_file = -1, id_list = -1, id_out = -1, id_info = -1, id_printer = -1;
  int id_win[4] = {-1, -1, -1, -1};
};
// The callbacks receive nothing but an int, so the state they need is kept at file scope.
Dialog dlg;

void QuitCB(int) { std::exit(0); }

// Checks the input first, then copies the fields into the option record and hands it to ViewerRun.
// Each problem found here returns with a message box before any conversion starts.
void OkCB(int) {
  utl::UtlOptions* opt = dlg.opt;
  const Build& b = *dlg.build;
  const std::string word = raw_build(b) ? "image" : b.word;
  // ViewerRun sets created to 1 but never clears it, so a flag left by an earlier OK would
  // announce a file that this run did not make.
  opt->created = 0;
  utl::FileName(dlg.id_file, opt->infile, utl::kPathLen);
  if (!opt->infile[0]) return msgbox(("The " + word + " file is missing!").c_str());
  utl::SetExtension(opt->infile, utl::kPathLen, b.extension);
  switch (utl::GetFileInfo(opt)) {
    case utl::kInfoOk: break;
    case utl::kInfoMissing: return msgbox(("The " + word + " file does not exist!").c_str());
    case utl::kInfoWrongFormat:
      return msgbox(raw_build(b) ? "The file format is not Bitmap!" : ("The file format is not " + word + "!").c_str());
    case utl::kInfoCutHeader: return msgbox(("The " + word + " file ends inside its header!").c_str());
    case utl::kInfoCutData: return msgbox(("The " + word + " file ends inside its image data!").c_str());
    default: return msgbox(("The " + word + " file is no regular file!").c_str());
  }
  // The info button replaces the conversion: with it set, the callback returns before the device,
  // output and clipping fields are read.
  opt->info = gwgbut(dlg.id_info);
  if (opt->info) {
    utl::PrintFileInfoW(opt);
    return;
  }
  // List entries count from 1 and the device array from 0: in plkbmp entry 3 is devices[2], "PS".
  // An entry outside the list leaves devkey as it was.
  const int entry = gwglis(dlg.id_list);
  if (entry >= 1 && entry <= b.ndevices) utl::StringCopy(opt->devkey, b.devices[entry - 1], utl::kKeyLen);
  utl::FieldText(dlg.id_out, opt->outfile, utl::kPathLen);
  if (!raw_build(b)) {
    utl::FieldText(dlg.id_printer, opt->printer, utl::kPathLen);
    // ViewerRun passes this name to PrintFile for PSC1, so an empty one is refused before the
    // image is processed.
    if (std::strcmp(opt->devkey, "PSC1") == 0 && !opt->printer[0]) return msgbox("The printer name is missing!");
    // Cleared at each OK, so that emptying all four fields turns clipping off again.
    opt->win = 0;
    char field[4][utl::kPathLen + 1];
    for (int i = 0; i < 4; ++i) utl::FieldText(dlg.id_win[i], field[i], utl::kPathLen);
    // One filled field is enough to turn clipping on. The blank ones take their start values: with
    // only Width set to 600 the window is 0, 0, 600, 1280.
    if (field[0][0] || field[1][0] || field[2][0] || field[3][0]) {
      opt->win = 1;
      // The order must match the field names in ViewerDialog: X-Origin, Y-Origin, Width, Height.
      int* target[4] = {&opt->winx, &opt->winy, &opt->winw, &opt->winh};
      const int start[4] = {0, 0, 1280, 1280};
      // Adding 0.5 before the cast rounds a positive entry to the nearest integer, so 12.6 becomes
      // 13. Text without a number gives 0, not the start value.
      for (int i = 0; i < 4; ++i)
        *target[i] = field[i][0] ? static_cast<int>(std::atof(field[i]) + 0.5) : start[i];
    }
  }
  // The return value is not needed here: created tells whether there is a file to announce.
  ViewerRun(opt, b);
  if (opt->created) {
    const std::string text = std::string("The ") + opt->devkey + " file \n\n" + opt->outfile + "\n\n" + " is created!";
    msgbox(text.c_str());
  }
}

}  // namespace

// Called with the command line's options from main and with the dialog's from OkCB. The steps
// build on each other: the file is checked before the device, the device is known before an output
// name is made from it, and the input is deleted only at the end.
int ViewerRun(utl::UtlOptions* opt, const Build& b) {
  const std::string word = format_word(b);
  if (!opt->infile[0]) {
    // Asking for the version alone, without a file, counts as success.
    if (opt->version) {
      utl::PrintVersion(opt->prog);
      return 0;
    }
    say((raw_build(b) ? " <<<< The " : "<<<< The ") + word + " file is missing!", *opt);
    return 1;
  }
  utl::SetExtension(opt->infile, utl::kPathLen, b.extension);
  const int header = utl::GetFileInfo(opt);
  // A header read from a file cut short is still shown; the file is refused all the same.
  if (opt->info && !opt->dialog && (header == utl::kInfoOk || header == utl::kInfoCutData)) utl::PrintFileInfo(opt);
  if (header != utl::kInfoOk) {
    const std::string wrong = std::string("<<<< The fileformat is not ") + (raw_build(b) ? "Bitmap" : b.word) + "!";
    utl::ReportFileInfo(opt, header, wrong.c_str());
    return 1;
  }
  // On the command line an info request is complete here, so it needs no valid device and makes no
  // output.
  if (opt->info && !opt->dialog) return 0;
  opt->device = utl::CheckDevice(opt->devkey, opt->libdev, utl::kKeyLen, 1, opt->prog);
  // The raw bitmap is drawn by the library's image routine, which serves the screens and the
  // raster files only: PostScript and PDF (PS, PSC1, PDF) are refused here, before any file is made.
  if (raw_build(b) && (opt->device == utl::kDevPostScript || opt->device == utl::kDevPdf)) {
    std::string line = std::string("<<<< The device ") + opt->devkey + " is not defined!\n";
    say(line, *opt);
    // Zero sends the refused device into the same exit as an unknown one, which still prints the
    // version if it was asked for.
    opt->device = 0;
  }
  if (opt->device == 0) {
    if (opt->version) utl::PrintVersion(opt->prog);
    return 1;
  }
  // A name already in outfile is kept; only an empty one is derived from the device and the input
  // name.
  if (!opt->outfile[0]) utl::SetOutputFile(opt->device, opt->infile, opt->outfile, utl::kPathLen);
  if (utl::ProcessImageFile(opt) != 0) return 1;
  if (!raw_build(b) && std::strcmp(opt->devkey, "PSC1") == 0) {
    utl::PrintFile(opt->printer, opt->outfile);  // the PostScript file is kept
  } else if (opt->device > 100) {
    // In the dialog the message is left to OkCB, which shows it in a box once it sees this flag.
    if (opt->dialog) opt->created = 1;
    else say(std::string("The ") + opt->devkey + " file " + opt->outfile + " is created!", *opt);
  }
  // Every failure has returned by now, so the input is removed only after ProcessImageFile has
  // succeeded.
  if (opt->delfile) std::remove(opt->infile);
  if (opt->version) utl::PrintVersion(opt->prog);
  return 0;
}

// Only pointers to opt and b are kept for the callbacks, so both must outlive the dialog; main
// passes its static record and a row of kBuilds.
void ViewerDialog(utl::UtlOptions* opt, const Build& b) {
  dlg.opt = opt;
  dlg.build = &b;
  char help[501];
  utl::GetHelpString(help, 500, opt->prog, raw_build(b) ? "IMG" : b.word);
  // Ten rows match the size of Build::devices, so ndevices must not exceed 10.
  char entries[10][32];
  const char* items[10];
  for (int i = 0; i < b.ndevices; ++i) {
    // Keys are padded to six characters so that the descriptions line up. The longest entry, "PSC1
    // (PostScript Printer)", has 26 characters and fits in 32 bytes.
    std::snprintf(entries[i], sizeof entries[i], "%-6s%s", b.devices[i], device_description(b.devices[i]));
    // items points into entries and copies nothing, so entries must stay unchanged until GetListe
    // has joined the list.
    items[i] = entries[i];
  }
  char list[501];
  utl::GetListe(list, 500, items, b.ndevices, "|");

  int left = 0, right = 0;
  utl::TwoColumnDialog(opt->prog, help, &left, &right);
  wglab(left, raw_build(b) ? "Image File:" : (std::string(b.word) + " File:").c_str());
  swgtyp("open", "file");
  dlg.id_file = wgfil(left, "Open", opt->infile, b.pattern);
  wglab(left, "Device:");
  swgtyp("vscroll", "list");
  dlg.id_list = wglis(left, list, 1);
  // The two branches differ in layout and in widgets: the raw bitmap's has neither printer name
  // nor clipping window, and OkCB makes the same distinction when reading.
  if (raw_build(b)) {
    wglab(right, "Conversion File:");
    dlg.id_out = wgtxt(right, opt->outfile);
    wglab(right, " ");
    swgjus("left", "button");
    dlg.id_info = wgbut(right, "Info about Image File", opt->info);
    swgjus("center", "button");
    wglab(right, " ");
    wglab(right, " ");
    swgcbk(wgpbut(right, "Quit"), QuitCB);
    swgcbk(wgpbut(right, "OK"), OkCB);
  } else {
    wglab(left, "Conversion File:");
    dlg.id_out = wgtxt(left, opt->outfile);
    swgjus("left", "button");
    dlg.id_info = wgbut(left, (std::string("Info about ") + b.word + " file").c_str(), opt->info);
    swgjus("center", "button");
    wglab(right, "PostScript Printer Name:");
    dlg.id_printer = wgtxt(right, opt->printer);
    wglab(right, " ");
    wglab(right, "Clipping Window:");
    const char* names[4] = {"X-Origin:", "Y-Origin:", "Width:", "Height:"};
    for (int i = 0; i < 4; ++i) dlg.id_win[i] = wgltxt(right, names[i], "", 30);
    wglab(right, " ");
    swgcbk(wgpbut(right, "Quit"), QuitCB);
    swgcbk(wgpbut(right, "OK"), OkCB);
  }
  wgfin();
}

}  // namespace viewer
