// The option record of the utility programs and the small helpers they share: the command-line
// parser, the programs' own device table, output-file naming, colour-table files, printing and
// the message line. Everything here calls only the public routines of the C library.
#pragma once
#include <cstdio>

namespace utl {

// Capacities of the record's texts, without the terminator.
constexpr int kPathLen = 256;
constexpr int kKeyLen = 6;
constexpr int kMessageLen = 80;

struct UtlOptions {
  std::FILE* gfp;
  std::FILE* infp;
  int gifnew;
  int dialog;
  int created;
  int device;
  int bpp;
  int rotate;
  int nostore;
  float scale;
  int fullscreen;
  int win, winx, winy, winw, winh;
  int wsiz, wsizw, wsizh;
  int quiet;
  int imgbits, imgbpl, tiforder, imgw, imgh, imgncol, imgdepth, imgcoff, imgcmode;
  int pngtype, imgcomp, pngfilter, pnginter, tifphoto, bmpplanes, tifrows, tifspp, bmpsize;
  int gdi;
  int hostorder;
  int info;
  int version;
  int delfile;
  int reverse;
  int ftype;
  int pagew, pageh;
  int spage;
  int npage;
  int psimgw, psimgh;
  int tabset;
  int tabidx;
  int ncolors;
  float red[256], green[256], blue[256];
  int movstart, movstep, movcount;
  float movrate;
  char infile[kPathLen + 1];
  char outfile[kPathLen + 1];
  char printer[kPathLen + 1];
  char devkey[kKeyLen + 1];
  char libdev[kKeyLen + 1];
  char prog[kKeyLen + 1];
  char tabname[5];
};

// The program's public file type codes (the library's filtyp) that the utilities steer by.
enum FileType {
  kTypeGkspak = 6, kTypeCgm = 7, kTypeWmf = 8, kTypeHpgl = 9, kTypePostScript = 10, kTypePdf = 11,
  kTypePlaceableWmf = 12, kTypeMovie = 13
};

// Utility device codes (CheckDevice); codes up to 100 are screens.
enum DeviceCode {
  kDevCons = 80, kDevGkspak = 201, kDevCgm = 211, kDevWmf = 221, kDevHpgl = 401, kDevPostScript = 504,
  kDevPdf = 511
};

UtlOptions* SetDefaults(UtlOptions* opt);
int GetByteOrder();
int DeleteBlanks(char* text);
int StringUpper(char* text);
int StringAppend(char* dest, const char* src, int capacity);
int StringCopy(char* dest, const char* src, int capacity);
int StringLength(const char* text);
void SetExtension(char* path, int capacity, const char* ext);
double GetSeconds();
void PrintVersion(const char* prog);
int PrintFile(const char* printer, const char* path);
void SetOutputFile(int device, const char* in, char* out, int capacity);
int ReadColors(const char* path, float* r, float* g, float* b, int max, const char* prog);
int GetValues(const char* text, double* values, int n, const char* prog);
int CheckDevice(const char* key, char* libkey, int capacity, int mode, const char* prog);
// The code of the device table for the keyword, 0 (and no message) when it has none.
int LookupDevice(const char* key, int mode);
void GetHelpString(char* buffer, int capacity, const char* prog, const char* format_word);
int GetListe(char* buffer, int capacity, const char* const* items, int n, const char* sep);
char* GetListItem(const char* list, int k, const char* sep);
void PrintMessage(const char* message, const char* prog);
int GetOptions(UtlOptions* opt, char** argv, int argc);
const char* GetDateString();
const char* GetTimeString();
int GetFileVersion(char* path, int capacity);

// plkini for the plot of the run; false after a message when the library could not start it
// (its own warning comes first): an output file that cannot be created is named with the
// system's reason, anything else (a page too large for memory) is said as such. A screen
// device without a display is refused before plkini.
bool StartPlot(const UtlOptions* opt);
// The same for a plot into the file `path` (setfil given) of a program without the record.
bool StartFilePlot(const char* path, const char* prog);

// The spooler program PrintFile starts ("lpr"); tests point it elsewhere.
void SetSpooler(const char* program);

}  // namespace utl
