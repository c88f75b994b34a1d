// The utilities' option record, command-line parser, device table, file naming and messages.
#include "common/utl_options.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "common/input_files.hpp"
#include "plakor.h"

// Turns a utility's command line into a UtlOptions record and carries out the steps that depend on
// it. A program calls SetDefaults first, then GetOptions, which overwrites the defaults argument
// by argument. CheckDevice maps the device keyword to a code, SetOutputFile picks an extension by
// that code, and StartPlot reads the finished record to open the plot. Text passes through
// StringCopy and StringAppend, whose capacities leave out the terminator, and errors are told
// through PrintMessage while the caller gets a result to act on.
extern char** environ;

namespace utl {

namespace {

struct DeviceEntry {
  const char* key;
  int code;
};

// The programs' own device table, matched exactly in this order; the metafiles follow only
// where the caller allows them.
constexpr DeviceEntry kDevices[] = {
    {"CONS", 80}, {"XWIN", 75}, {"XWI1", 75}, {"XWI2", 76}, {"XWI3", 77}, {"XWI4", 78},
    {"XWI5", 79}, {"GL", 81},   {"TIFF", 601}, {"IMAG", 602}, {"PNG", 604}, {"BMP", 606},
    {"GIF", 607}, {"PPM", 605}, {"PS", 504},  {"PDF", 511}};
constexpr DeviceEntry kMetafiles[] = {{"GKSP", 201}, {"CGM", 211}, {"HPGL", 401}, {"WMF", 221}};

// GetOptions stores the position in this list as tabidx, so reordering it changes what tabidx
// means. It compares the first four characters of an argument: "rrain" gives RRAI and index 4.
constexpr const char* kTableNames[] = {"SMAL", "RAIN", "SPEC", "GREY", "RRAI", "RSPE", "RGRE", "VGA"};

const char* g_spooler = "lpr";

// Integer part of a value + 0.5, the rounding of every number the utilities take.
int rounded(double x) { return static_cast<int>(x + 0.5); }

// message + text, bounded to the message buffer, through PrintMessage.
void print_joined(const char* message, const char* text, const char* prog) {
  char line[kMessageLen + 1];
  StringCopy(line, message, kMessageLen);
  StringAppend(line, text, kMessageLen);
  PrintMessage(line, prog);
}

bool readable(const char* path) {
  std::FILE* fp = std::fopen(path, "rb");
  if (!fp) return false;
  std::fclose(fp);
  return true;
}

// Start of the name after the last "/" (0 when there is none).
int name_start(const char* path) {
  // The result is also the index where the name begins: "a.b/pic" gives 4, so a search for a dot
  // from there skips the one in the folder name.
  const char* slash = std::strrchr(path, '/');
  return slash ? static_cast<int>(slash - path) + 1 : 0;
}

}  // namespace

// This clears prog as well, so a program's name has to be set after the call. Fields not assigned
// here, such as device and the window sizes, keep what they held; win and wsiz tell whether the
// sizes count.
UtlOptions* SetDefaults(UtlOptions* opt) {
  opt->dialog = 0;
  opt->created = 0;
  opt->win = 0;
  opt->info = 0;
  opt->version = 0;
  opt->delfile = 0;
  opt->reverse = 0;
  opt->quiet = 0;
  opt->gifnew = 1;
  opt->ftype = 0;
  opt->infile[0] = opt->outfile[0] = opt->printer[0] = '\0';
  opt->devkey[0] = opt->libdev[0] = opt->prog[0] = '\0';
  opt->tabset = 0;
  opt->tabidx = 1;
  opt->ncolors = 0;
  opt->spage = 1;
  opt->npage = 0;
  opt->movstart = 1;
  opt->movstep = 1;
  opt->movcount = 0;
  opt->movrate = 0.0f;
  std::strcpy(opt->tabname, "RRAI");
  opt->rotate = 0;
  opt->nostore = 0;
  opt->scale = 1.0f;
  opt->fullscreen = 0;
  opt->wsiz = 0;
  return opt;
}

// Gives 1 when the low byte of a number is stored first (little-endian), else 0. Copying the byte
// with memcpy looks at the storage without an aliasing problem.
int GetByteOrder() {
  const unsigned short one = 1;
  unsigned char first;
  std::memcpy(&first, &one, 1);
  return first == 1 ? 1 : 0;
}

int DeleteBlanks(char* text) {
  int n = 0;
  // Works in place: n never gets ahead of p, so no character is overwritten before it is read.
  // Tabs stay.
  for (const char* p = text; *p; ++p)
    if (*p != ' ' && *p != '\n') text[n++] = *p;
  text[n] = '\0';
  return n;
}

int StringUpper(char* text) {
  // Only the letters a to z change, whatever the locale; bytes of accented characters stay as they
  // are.
  for (char* p = text; *p; ++p)
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
  return 0;
}

// The buffer needs capacity + 1 bytes, since the terminator may land at dest[capacity]. What does
// not fit is dropped without a sign, and the new length is returned. A dest already at or over the
// capacity stays unchanged.
int StringAppend(char* dest, const char* src, int capacity) {
  int n = static_cast<int>(std::strlen(dest));
  while (n < capacity && *src) dest[n++] = *src++;
  dest[n] = '\0';
  return n;
}

// Like StringAppend, this needs room for capacity + 1 bytes. A capacity below the source length
// takes a prefix, which is how GetOptions gets the first four characters of an argument.
int StringCopy(char* dest, const char* src, int capacity) {
  int n = 0;
  while (n < capacity && src[n]) {
    dest[n] = src[n];
    ++n;
  }
  dest[n] = '\0';
  return n;
}

int StringLength(const char* text) { return static_cast<int>(std::strlen(text)); }

void SetExtension(char* path, int capacity, const char* ext) {
  // The dot is sought in the name alone: "run.1/plot" still gets the extension, "run/plot.x" does
  // not. ext must bring its own dot.
  if (!std::strchr(path + name_start(path), '.')) StringAppend(path, ext, capacity);
}

// This is processor time used by the program, not elapsed time, so waiting does not advance it.
// POSIX fixes clock at 1000000 ticks a second.
double GetSeconds() { return static_cast<double>(std::clock()) / 1000000.0; }

void PrintVersion(const char* prog) {
  const char* border = "    +--------------------------------------------------------+";
  std::printf("\n%s\n", border);
  // The fixed text and the version take 50 columns, so the right border lines up with the 56 of
  // the box for a program name of six characters, the longest that the record's prog holds.
  std::printf("    |  %s, Version %4.1f, The program is written by:      |\n", prog, getver());
  std::printf("    |%56s|\n", "");
  std::printf("    |  %-54s|\n", "The Plakor developers,");
  std::printf("    |  %-54s|\n", "see the README of the Plakor sources.");
  std::printf("%s\n\n", border);
}

// Only the pointer is kept, so the string must live as long as PrintFile may be called.
void SetSpooler(const char* program) { g_spooler = program; }

// An empty printer leaves out the -P argument, and the spooler then chooses its own default. The
// call waits for the spooler to end, so the file is not touched by the caller while the spooler
// runs.
int PrintFile(const char* printer, const char* path) {
  // The spooler gets the printer and the file as arguments of their own; no shell reads them.
  char option[kPathLen + 3];
  char* argv[5];
  int n = 0;
  argv[n++] = const_cast<char*>(g_spooler);
  if (printer[0]) {
    StringCopy(option, "-P", 2);
    StringAppend(option, printer, kPathLen + 2);
    argv[n++] = option;
  }
  argv[n++] = const_cast<char*>(path);
  argv[n] = nullptr;
  // Flushes every open output stream, so that text still buffered for the file is on disk before
  // the spooler reads it.
  std::fflush(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, g_spooler, nullptr, nullptr, argv, environ) != 0) return 0;
  int status = 0;
  // A signal can interrupt the wait before the child has ended; only then is it repeated.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return 0;
}

void SetOutputFile(int device, const char* in, char* out, int capacity) {
  StringCopy(out, in, capacity);
  // Only a dot of the file's own name starts its extension; a dot of a folder name stays.
  char* dot = std::strrchr(out + name_start(out), '.');
  if (dot) *dot = '\0';
  const char* ext = ".tmp";
  // PDF has to be tested before the range, since its code 511 also lies between 501 and 600 and
  // would get ".ps". Codes without a case here, such as a screen's 80, keep ".tmp".
  if (device == kDevPdf) ext = ".pdf";
  else if (device > 500 && device <= 600) ext = ".ps";
  else if (device == 601) ext = ".tif";
  else if (device == 602) ext = ".img";
  else if (device == 604) ext = ".png";
  else if (device == 605) ext = ".ppm";
  else if (device == 606) ext = ".bmp";
  else if (device == 607) ext = ".gif";
  StringAppend(out, ext, capacity);
}

// Returns the number of triples read, -1 when the file cannot be opened, or -2 when it holds more
// than max. Reading stops quietly at the first text that is not three numbers, and the values are
// not checked against a range. With -2 the arrays are already filled up to max.
int ReadColors(const char* path, float* r, float* g, float* b, int max, const char*) {
  std::FILE* fp = std::fopen(path, "r");
  if (!fp) return -1;
  int n = 0;
  float x, y, z;
  while (std::fscanf(fp, "%f %f %f", &x, &y, &z) == 3) {
    if (n >= max) {
      n = -2;
      break;
    }
    r[n] = x;
    g[n] = y;
    b[n] = z;
    ++n;
  }
  std::fclose(fp);
  return n;
}

// Splits at commas: "10,20,300,200" with n = 4 gives those four values. Fewer than n - 1 commas is
// an error, with the values before the gap already stored, so GetOptions reads into a local array
// first. Text after the last wanted value is ignored, and a part that is no number counts as 0.
int GetValues(const char* text, double* values, int n, const char* prog) {
  char buf[kMessageLen + 1];
  StringCopy(buf, text, kMessageLen);
  const char* p = buf;
  for (int i = 0; i < n; ++i) {
    const char* comma = std::strchr(p, ',');
    if (!comma && i < n - 1) {
      print_joined(" <<<< Syntax error in ", buf, prog);
      return 1;
    }
    values[i] = std::atof(p);
    if (comma) p = comma + 1;
  }
  return 0;
}

// The comparison is exact and in capitals, which is why GetOptions raises the device keyword
// first. PSC1 is a second name for PS. Mode 1 leaves the metafiles out; any other mode includes
// them.
int LookupDevice(const char* key, int mode) {
  if (std::strcmp(key, "PSC1") == 0) return kDevPostScript;
  for (const DeviceEntry& d : kDevices)
    if (std::strcmp(key, d.key) == 0) return d.code;
  if (mode != 1)
    for (const DeviceEntry& d : kMetafiles)
      if (std::strcmp(key, d.key) == 0) return d.code;
  return 0;
}

int CheckDevice(const char* key, char* libkey, int capacity, int mode, const char* prog) {
  if (const int code = LookupDevice(key, mode); code != 0) {
    // The library is given PS for PSC1; other keys pass through as they are. libkey is written
    // only when the device is known.
    StringCopy(libkey, std::strcmp(key, "PSC1") == 0 ? "PS" : key, capacity);
    return code;
  }
  char line[kMessageLen + 1];
  StringCopy(line, "<<<< The device ", kMessageLen);
  StringAppend(line, key, kMessageLen);
  StringAppend(line, " is not defined!\n", kMessageLen);
  PrintMessage(line, prog);
  return 0;
}

// buffer must hold capacity + 1 bytes; a longer text is cut at the capacity. The version is
// formatted with one decimal into its own small buffer before the pieces are joined.
void GetHelpString(char* buffer, int capacity, const char* prog, const char* format_word) {
  char version[32];
  fcha(getver(), 1, version);
  buffer[0] = '\0';
  const char* pieces[] = {"The program ", prog, " displays or converts\n", format_word, " files.\n\n",
                          "Version: ", version, " / Windows, Linux, Unix, MacOS\n \n",
                          "Written by the Plakor developers;\n", "see the README of the Plakor sources.\n"};
  for (const char* piece : pieces) StringAppend(buffer, piece, capacity);
}

// The separator goes only between items, so "GIF" and "PNG" with ", " give "GIF, PNG". The result
// is n even when the text was cut to the capacity.
int GetListe(char* buffer, int capacity, const char* const* items, int n, const char* sep) {
  buffer[0] = '\0';
  for (int i = 0; i < n; ++i) {
    if (i > 0) StringAppend(buffer, sep, capacity);
    StringAppend(buffer, items[i], capacity);
  }
  return n;
}

// Items count from 1 and only the first character of sep separates them: item 2 of "a,b,c" is "b".
// The text returned comes from malloc and belongs to the caller, who must free it. An index
// outside the list gives a message and null.
char* GetListItem(const char* list, int k, const char* sep) {
  const char s = sep[0];
  const char* start = list;
  int index = 1;
  // Each separator passed raises index by one, so the loop stops right after separator k - 1, at
  // the start of the item, or at the end of the list when there are too few.
  for (; index < k && *start; ++start)
    if (*start == s) ++index;
  if (k < 1 || index != k) {
    PrintMessage("<<<< Not allowed index", "GetListItem");
    return nullptr;
  }
  const char* end = start;
  while (*end && *end != s) ++end;
  const std::size_t n = static_cast<std::size_t>(end - start);
  char* item = static_cast<char*>(std::malloc(n + 1));
  if (!item) {
    PrintMessage("<<<< Not enough memory", "GetListItem");
    return nullptr;
  }
  std::memcpy(item, start, n);
  item[n] = '\0';
  return item;
}

void PrintMessage(const char* message, const char* prog) { std::printf("%s (%s)\n", message, prog); }

// Returns 1 if any argument was bad, but goes on through the rest, so one run reports all the
// mistakes. ftype must be set before the call, as it decides what -I means. CONS is the device
// unless a second free argument names another.
int GetOptions(UtlOptions* opt, char** argv, int argc) {
  StringCopy(opt->devkey, "CONS", kKeyLen);
  if (argc < 2) return 0;
  int result = 0;
  int free_args = 0;
  const char* prog = opt->prog;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    // Keywords are matched on this upper-case copy of the first four characters, while values are
    // taken from arg itself, so paths keep their case.
    char k[5];
    StringCopy(k, arg, 4);
    upstr(k);
    auto begins = [&](const char* key) { return std::strncmp(k, key, std::strlen(key)) == 0; };
    double v[4];
    if (begins("W=")) {
      if (GetValues(arg + 2, v, 4, prog) != 0) {
        result = 1;
      } else {
        opt->win = 1;
        opt->winx = rounded(v[0]);
        opt->winy = rounded(v[1]);
        opt->winw = rounded(v[2]);
        opt->winh = rounded(v[3]);
      }
    } else if (begins("WS=")) {
      if (GetValues(arg + 3, v, 2, prog) != 0) {
        result = 1;
      } else {
        opt->wsiz = 1;
        opt->wsizw = rounded(v[0]);
        opt->wsizh = rounded(v[1]);
      }
    } else if (begins("S=")) {
      const float f = static_cast<float>(std::atof(arg + 2));
      if (f > 0) opt->scale = f;
      else PrintMessage("<<<< Bad scaling factor!", prog), result = 1;
    } else if (begins("SP=")) {
      const float f = static_cast<float>(std::atof(arg + 3));
      // The second test refuses values that round to page 0: 0.4 is rejected, 0.5 becomes page 1.
      if (f > 0 && rounded(f) >= 1) opt->spage = rounded(f);
      else PrintMessage("<<<< Not allowed starting page!", prog), result = 1;
    } else if (begins("N=")) {
      const float f = static_cast<float>(std::atof(arg + 2));
      if (f > -0.001f) opt->npage = rounded(f);
      else PrintMessage("<<<< Bad number of pages!", prog), result = 1;
    } else if (begins("V=")) {
      // The colours go straight into the record, but ncolors is set only on success, so after a
      // failure the old count stays.
      const int n = ReadColors(arg + 2, opt->red, opt->green, opt->blue, 256, prog);
      if (n == -1) PrintMessage("  <<<< The color tabe file does not exist!", prog), result = 1;
      else if (n == -2) PrintMessage("  <<<< Too many entries in color table file!", prog), result = 1;
      else opt->ncolors = n;
    } else if (begins("-I")) {
      if (opt->ftype == kTypeMovie) {
        const double x = std::atof(arg + 2);
        // For a movie, "-I3" sets the step to 3. The limit of 0.9 lets a value such as 0.95
        // through, which rounds to 1, and stops a bare "-I", which reads as 0.
        if (x > 0.9) opt->movstep = rounded(x);
        else PrintMessage("  <<<< Bad value for movie step!", prog), result = 1;
      } else {
        opt->info = 1;
      }
    } else if (begins("-S")) {
      const double x = std::atof(arg + 2);
      if (x > 0.9) opt->movstart = rounded(x);
      else PrintMessage("  <<<< Bad value for movie start!", prog), result = 1;
    } else if (begins("-BS")) {
      opt->nostore = 0;
    } else if (begins("-NB")) {
      // This test must stay ahead of "-N", which would otherwise match "-NB" and read it as a
      // movie count of 0.
      opt->nostore = 1;
    } else if (begins("DEL")) {
      opt->delfile = 1;
    } else if (begins("KEE")) {
      opt->delfile = 0;
    } else if (begins("REV")) {
      opt->reverse = 1;
    } else if (begins("ROT")) {
      opt->rotate = 1;
    } else if (begins("NOR")) {
      opt->rotate = 2;
    } else if (begins("FUL")) {
      opt->fullscreen = 1;
    } else if (begins("-N")) {
      const double x = std::atof(arg + 2);
      if (x > -0.1) opt->movcount = rounded(x);
      else PrintMessage("  <<<< Bad value for movie count!", prog), result = 1;
    } else if (begins("-V")) {
      opt->version = 1;
    } else if (begins("-Q")) {
      opt->quiet = 1;
    } else if (begins("F=")) {
      StringCopy(opt->outfile, arg + 2, kPathLen);
    } else if (begins("P=")) {
      StringCopy(opt->printer, arg + 2, kPathLen);
    } else {
      // What matched no keyword is a colour table name, or else a free argument: the first is the
      // input file, the second the device, and a third is an error.
      int table = -1;
      for (int t = 0; t < 8; ++t)
        if (std::strcmp(k, kTableNames[t]) == 0 && (t < 7 || std::strlen(arg) == 3)) table = t;
      if (table >= 0) {
        opt->tabset = 1;
        opt->tabidx = table;
        StringCopy(opt->tabname, kTableNames[table], 4);
      } else if (free_args == 0) {
        StringCopy(opt->infile, arg, kPathLen);
        ++free_args;
      } else if (free_args == 1) {
        StringCopy(opt->devkey, arg, kKeyLen);
        StringUpper(opt->devkey);
        ++free_args;
      } else {
        PrintMessage("<<<< Syntax error in the command line!", prog);
        result = 1;
      }
    }
  }
  return result;
}

namespace {

// After plkini refused a plot whose output is the file `path`: true after the message when the
// file cannot be created (named with the system's reason); false when it could be, and another
// reason holds. A new file is made and taken away again at once for the test.
bool report_uncreatable(const char* path, const char* prog) {
  // O_EXCL makes the test fail on a file that is already there, so an existing output is never
  // opened or removed. errno is saved at once because later calls may change it.
  const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL, 0644);
  const int why = errno;
  if (fd >= 0) {
    close(fd);
    unlink(path);
    return false;
  }
  if (why == EEXIST) return false;
  const char* reason = std::strerror(why);
  char line[kMessageLen + 1] = "<<<< The file ";
  // 21 is the length of " cannot be created: " plus the "!", so the system's reason still fits
  // after a shortened path.
  AppendPath(line, path, 21 + StringLength(reason));
  StringAppend(line, " cannot be created: ", kMessageLen);
  StringAppend(line, reason, kMessageLen);
  StringAppend(line, "!", kMessageLen);
  PrintMessage(line, prog);
  return true;
}

}  // namespace

bool StartPlot(const UtlOptions* opt) {
  // Without a display the library would take CONS for its GKSPAK file: a screen is refused.
  const int device = opt->device != 0 ? opt->device : LookupDevice(opt->libdev, 2);
  if (device > 0 && device <= 100 && std::strcmp(getdsp(), "NONE") == 0) {
    char line[kMessageLen + 1] = "<<<< No window on ";
    StringAppend(line, opt->libdev, kMessageLen);
    StringAppend(line, ": no display can be opened (DISPLAY)!", kMessageLen);
    PrintMessage(line, opt->prog);
    return false;
  }
  plkini();
  // A level other than 0 shows that plkini has started the plot; at 0 the rest only looks for the
  // reason to report.
  if (getlev() != 0) return true;
  const bool file = opt->device > 100 && opt->outfile[0];
  if (file && report_uncreatable(opt->outfile, opt->prog)) return false;
  char line[kMessageLen + 1];
  if (file) {
    StringCopy(line, "<<<< No plot for ", kMessageLen);
    // Of the 46 characters kept free, the size message takes 28 for its fixed words, leaving 18
    // for the two numbers; the other ending needs 34.
    AppendPath(line, opt->outfile, 46);
  } else {
    StringCopy(line, "<<<< No plot on ", kMessageLen);
    StringAppend(line, opt->libdev, kMessageLen);
  }
  if (opt->wsiz) {
    char size[48];
    std::snprintf(size, sizeof size, ": the size %d x %d is too large!", opt->wsizw, opt->wsizh);
    StringAppend(line, size, kMessageLen);
  } else {
    StringAppend(line, ": the library refused to start it!", kMessageLen);
  }
  PrintMessage(line, opt->prog);
  return false;
}

// The caller must have chosen the device and the file name in the library already; path serves
// only for the messages. The 34 is the exact length of the ending added below.
bool StartFilePlot(const char* path, const char* prog) {
  plkini();
  if (getlev() != 0) return true;
  if (report_uncreatable(path, prog)) return false;
  char line[kMessageLen + 1] = "<<<< No plot for ";
  AppendPath(line, path, 34);
  StringAppend(line, ": the library refused to start it!", kMessageLen);
  PrintMessage(line, prog);
  return false;
}

// The text lies in a static buffer that the next call overwrites. GetTimeString has a buffer of
// its own, so a date and a time can be used together.
const char* GetDateString() {
  static char date[16];
  const std::time_t now = std::time(nullptr);
  std::tm t;
  localtime_r(&now, &t);
  std::snprintf(date, sizeof date, "%02d.%02d.%4d", t.tm_mday % 100, (t.tm_mon + 1) % 100, (t.tm_year + 1900) % 10000);
  return date;
}

const char* GetTimeString() {
  static char time_text[16];
  const std::time_t now = std::time(nullptr);
  std::tm t;
  localtime_r(&now, &t);
  std::snprintf(time_text, sizeof time_text, "%02d:%02d:%02d", t.tm_hour % 100, t.tm_min % 100, t.tm_sec % 100);
  return time_text;
}

// Changes path only when that file can already be opened, to the first numbered name that cannot.
// Returns 1, with path unchanged, once 9999 numbers are used up.
int GetFileVersion(char* path, int capacity) {
  if (!readable(path)) return 0;
  const int start = name_start(path);
  const char* dot = std::strrchr(path + start, '.');
  const int base_len = dot ? static_cast<int>(dot - path) : StringLength(path);
  const char* ext = dot ? dot : "";
  for (int n = 1; n <= 9999; ++n) {
    const int digits = n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : 4;
    int keep = base_len - start;
    // Holds the name before its extension to eight characters, the underscore and number included:
    // "longfilename.png" becomes "longfi_1.png", and from 10 on "longf_10.png". A short "plot.png"
    // simply becomes "plot_1.png".
    if (keep > 7 - digits) keep = 7 - digits;
    char candidate[kPathLen + 1];
    char number[8];
    std::snprintf(number, sizeof number, "_%d", n);
    StringCopy(candidate, path, start + keep < kPathLen ? start + keep : kPathLen);
    StringAppend(candidate, number, kPathLen);
    StringAppend(candidate, ext, kPathLen);
    if (!readable(candidate)) {
      StringCopy(path, candidate, capacity);
      return 0;
    }
  }
  PrintMessage("Too many file versions", "plkdrv");
  return 1;
}

}  // namespace utl
