// plkmov's dialog: the list file, the device, and the rate, step, start and count of images.
#include <cstdlib>
#include <string>

#include "common/dialog_fields.hpp"
#include "common/utl_options.hpp"
#include "plakor.h"
#include "plkmov/movie.hpp"

namespace mov {

namespace {

// The first six characters of each entry are the device keyword padded with blanks, which OkCB
// cuts out; a new entry must keep that column width.
constexpr const char* kDevices[] = {"CONS  (Screen, lower right)", "GL    (OpenGL Window)", "XWI2  (Screen, upper right)",
                                    "XWI3  (Screen, upper left)", "XWI4  (Screen, lower left)", "XWI5  (Screen, center)"};
constexpr int kNumDevices = 6;

// The callbacks receive only a widget number, so the record and the field ids reach them through
// these variables. The record stays the caller's and must outlive the dialog.
utl::UtlOptions* dialog_opt = nullptr;
int id_file = -1, id_list = -1, id_rate = -1, id_step = -1, id_start = -1, id_count = -1;

// Ends the whole process with status 0, so control does not come back to Plkmov_W.
void QuitCB(int) { std::exit(0); }

// The field's text without blanks; false when it is empty.
bool field(int id, char* out) {
  utl::FieldText(id, out, utl::kPathLen);
  return out[0] != '\0';
}

// The cast truncates toward zero: 2.5 gives 3 and 0.4 gives 0, while -0.05 becomes 0.45 and gives
// 0.
int rounded(double x) { return static_cast<int>(x + 0.5); }

// Moves the fields into the record and runs the sequence. Each number is set to its default before
// its field is read, so a field emptied since the last OK does not keep its old value. A refused
// value returns before the run.
void OkCB(int) {
  utl::UtlOptions* opt = dialog_opt;
  opt->created = 0;
  char text[utl::kPathLen + 1];
  utl::FileName(id_file, opt->infile, utl::kPathLen);
  if (!opt->infile[0]) return msgbox("The input file is missing!");
  utl::SetExtension(opt->infile, utl::kPathLen, ".mov");
  const int entry = gwglis(id_list);
  if (entry >= 1 && entry <= kNumDevices) {
    char key[8];
    // "GL    (OpenGL Window)" is cut to "GL" and four blanks, and DeleteBlanks leaves "GL".
    utl::StringCopy(key, kDevices[entry - 1], 6);
    utl::DeleteBlanks(key);
    utl::StringCopy(opt->devkey, key, utl::kKeyLen);
  }
  opt->movrate = 0.0f;
  if (field(id_rate, text)) {
    const double v = std::atof(text);
    // Written as a negated comparison so that NaN, which atof can return, is refused as well.
    // Values from there up to 0.001 become 0, which means no pacing.
    if (!(v > -0.001)) return msgbox("Not allowed value for 'Images per Second'!");
    opt->movrate = v < 0.001 ? 0.0f : static_cast<float>(v);
  }
  opt->movstep = 1;
  if (field(id_step, text)) {
    // Text that is not a number reads as 0 and is refused here, while 0.6 rounds to 1 and passes.
    if (rounded(std::atof(text)) < 1) return msgbox("Not allowed value for 'Step between Images'!");
    opt->movstep = rounded(std::atof(text));
  }
  opt->movstart = 1;
  if (field(id_start, text)) {
    if (rounded(std::atof(text)) < 1) return msgbox("Not allowed value for 'Starting Image'!");
    opt->movstart = rounded(std::atof(text));
  }
  // Zero stands for the rest of the list, as does an entry such as 0.3 that rounds to it.
  opt->movcount = 0;
  if (field(id_count, text)) {
    const double v = std::atof(text);
    if (!(v > -0.1)) return msgbox("Not allowed value for 'Number of Images'!");
    opt->movcount = rounded(v);
  }
  Plkmov_X(opt);
}

}  // namespace

void Plkmov_W(utl::UtlOptions* opt) {
  // Set before wgfin, since OkCB reads it.
  dialog_opt = opt;
  char version[32];
  fcha(getver(), 1, version);
  std::string help = std::string("The program plkmov displays a sequence\nof image files.\n") +
                     "The image names must be stored in a\ndata file (1 line for each filename).\n" +
                     "PNG, TIFF, GIF, BMP and Plakor Image files\nare supported.\n\n" + "Version: " + version +
                     " / Windows, Linux, Unix, MacOS\n \n" + "Written by the Plakor developers;\n" +
                     "see the README of the Plakor sources.\n";
  if (help.size() > 500) help.resize(500);
  char list[501];
  utl::GetListe(list, 500, kDevices, kNumDevices, "|");

  int left = 0, right = 0;
  utl::TwoColumnDialog(opt->prog, help.c_str(), &left, &right);
  wglab(left, "Data File:");
  swgtyp("open", "file");
  id_file = wgfil(left, "Open", opt->infile, "*.mov");
  int w = 0, h = 0;
  gwgsiz(id_file, &w, &h);
  const int id_label = wglab(left, "Device:");
  gwgsiz(id_label, &w, &h);
  swgtyp("vscroll", "list");
  swgiop(4, "list");
  id_list = wglis(left, list, 1);
  wglab(left, " ");
  swgcbk(wgpbut(left, "Quit"), QuitCB);
  // The right column's first field stands level with the device list.
  const int f = static_cast<int>(h * 0.5 / 1.25);
  // Uses h of the "Device:" label: a height of 50 gives f = 20 and a margin of 50 + 60 + 13 = 123.
  swgmrg(h + 3 * f + (2 * f) / 3, "top");
  id_rate = wgltxt(right, "Images per Second", " ", 25);
  // The margin applies to the first field only; left in place it would push the following ones
  // down too.
  swgmrg(0, "top");
  id_step = wgltxt(right, "Step between Images", "1", 25);
  id_start = wgltxt(right, "Sarting Image", "1", 25);
  id_count = wgltxt(right, "Number of Images", " ", 25);
  wglab(right, " ");
  swgcbk(wgpbut(right, "OK"), OkCB);
  wgfin();
}

}  // namespace mov
