// Numbered warnings: the warning table, the warning line, counting and the argument checks.
#include "core/messages.hpp"

#include <climits>
#include <cstring>

#include "core/number_text.hpp"

namespace plk {

namespace {

// Entry 0 and every number without an entry print a single blank.
const char* const kWarnings[] = {
    " ",
    "Negative parameter",
    "Incorrect parameter",
    "Incorrect level",
    "X coordinate out of page",
    "Y coordinate out of page",
    "Same tick number as in a call before",
    "First radius greater than second radius",
    "Start angle greater/equal end angle",
    "Step equal zero",
    "Begin and end of scaling are equal",
    "Axis length < 2",
    "Startlabel out of scaling",
    "Linear scaling must be used",
    "Linear interpolation must be used",
    "No call to legini before",
    "Too long string for legend line",
    "Not enough store for the legend buffer",
    "Incorrect character after the eushft operator",
    "The basealphabet cannot be used",
    "No metafile",
    "The routine must be called after plkfin",
    "The metafile is deleted before",
    "Non positive minimum for log scaling (set to 0.1)",
    "Non positive maximum for log scaling (set to 1.0)",
    "Minimum equal maximum (added -1 and +1)",
    "Too many intersections",
    "Non positive values for log scaling",
    "Number of bars unequal number of main ticks",
    "Sum of data is zero",
    "Incorrect number of points",
    "Incorrect number of points for spline interpolation",
    "No increasing x coordinates for spline interpolation",
    "Incorrect viewpoint",
    "No call to grfini before",
    "Confusion of graf3d and graf3",
    "File error",
    "Incorrect filename",
    "Singular matrix",
    "Too many pages for CGM file (max. length 327 cm)",
    "File format and output device are incompatible",
    "Incorrect device for HPGL file",
    "More legend lines than calls to curve",
    "Instruction code: incorrect parameter",
    "Instruction code: incorrect tabulator index",
    "Instruction code: no integer value",
    "Instruction code: unknown command",
    "Blanking buffer overflow",
    "No call to psfont",
    "Fileformat is not PostScript",
    "Incorrect sign for step",
    "Non positive parameter",
    "Hiddenline overflow",
    "Not enough memory",
    "No call to imgfin",
    "No call to imgini",
    "Incorrect file format",
    "Control characters must be different",
    "Array is out of screen",
};
// Entry 0 is counted too, so the table's own codes run from 1 to kWarningCount - 1, that is 58.
constexpr int kWarningCount = sizeof(kWarnings) / sizeof(kWarnings[0]);
static_assert(kWarningCount == 59);

// Characters a message line holds without its zero byte, hence the buffers of kLineMax + 1. qqscat
// stops at this length, so long texts are cut rather than overrunning the line.
constexpr int kLineMax = 132;

// Fortran builds print the number in a four-column field (I4), C builds after one blank.
void put_number(const G_PLAKOR* g, char* line, int code, int width) {
  // With width 4, code 7 becomes "   7" in the Fortran form and " 7" in the C form. The width only
  // pads: a five-digit code is printed whole.
  char num[16];
  if (policy(g).fortran_format) {
    qqicha(code, num, sizeof num, width, 0);
  } else {
    num[0] = ' ';
    qqicha(code, num + 1, sizeof num - 1, 0, 0);
  }
  qqscat(line, num, kLineMax);
}

// Holds at INT_MAX, because incrementing past it would be undefined for a signed int.
void count(G_PLAKOR* g) {
  if (g->nplerr < INT_MAX) ++g->nplerr;
}

// The common head " <<<< Warning N: text in routine!"; false when output is off.
bool start_line(G_PLAKOR* g, char* line, int code) {
  // Counting comes before the output test, so nplerr also includes warnings that are not printed.
  count(g);
  if (g->nunit == 0 || g->ierrmd == 0) return false;
  // Reached only when the message will be printed; a silenced warning leaves the error file alone.
  kErrorFile.open(g);
  // The caller's buffer is uninitialised and qqscat appends at the existing zero byte, so the line
  // must be made empty first.
  line[0] = '\0';
  qqscat(line, " <<<< Warning", kLineMax);
  put_number(g, line, code, 4);
  qqscat(line, ": ", kLineMax);
  qqscat(line, errmes(g, code), kLineMax);
  qqscat(line, " in ", kLineMax);
  qqscat(line, g->crout, kLineMax);
  qqscat(line, "!", kLineMax);
  return true;
}

}  // namespace

// Codes below 1 and from 59 to 100 give the blank entry. Above 100 the result points into g->cerr
// itself, so qqserr has to set the text before the warning is raised, and a later qqserr changes
// what the pointer shows.
const char* errmes(const G_PLAKOR* g, int code) {
  if (code >= 1 && code < kWarningCount) return kWarnings[code];
  if (code > 100) return g->cerr;
  return kWarnings[0];
}

// Keeps at most 80 characters plus the zero byte; a null text empties the buffer.
void qqserr(G_PLAKOR* g, const char* text) { qqscpy(g->cerr, text ? text : "", 80); }

// Adds no line end, so callers finish the line with one themselves. Without a stream in punit the
// text goes to stdout.
void qqprint(G_PLAKOR* g, const char* line) {
  if (!line) return;
  std::FILE* out = g->punit ? g->punit : stdout;
  std::fputs(line, out);
}

void warni1(G_PLAKOR* g, int code, int value) {
  char line[kLineMax + 1];
  if (!start_line(g, line, code)) return;
  qqscat(line, "   (", kLineMax);
  char num[16];
  // Four columns hold -999 to 9999, anything else gets eight: 12345 is padded to "   12345", and a
  // longer number is still written in full.
  if (policy(g).fortran_format) {
    qqicha(value, num, sizeof num, value >= -999 && value <= 9999 ? 4 : 8, 0);
  } else {
    num[0] = ' ';
    qqicha(value, num + 1, sizeof num - 1, 0, 0);
  }
  qqscat(line, num, kLineMax);
  qqscat(line, ")\n", kLineMax);
  qqprint(g, line);
}

// A null text leaves the parentheses empty.
void warnc1(G_PLAKOR* g, int code, const char* text) {
  char line[kLineMax + 1];
  if (!start_line(g, line, code)) return;
  qqscat(line, "   (", kLineMax);
  qqscat(line, text ? text : "", kLineMax);
  qqscat(line, ")\n", kLineMax);
  qqprint(g, line);
}

// A code of 0 or more is counted and can be silenced by nunit or ierrmd. A negative code is
// neither counted nor numbered and ignores ierrmd, so only nunit == 0 suppresses it.
void qqerror(G_PLAKOR* g, int code, const char* text) {
  char line[kLineMax + 1];
  if (code >= 0) {
    count(g);
    if (g->nunit == 0 || g->ierrmd == 0) return;
    kErrorFile.open(g);
    line[0] = '\0';
    qqscat(line, " <<<< Warning", kLineMax);
    put_number(g, line, code, 4);
    qqscat(line, ": ", kLineMax);
  } else {
    if (g->nunit == 0) return;
    kErrorFile.open(g);
    line[0] = '\0';
    qqscat(line, " <<<< ", kLineMax);
  }
  qqscat(line, text ? text : "", kLineMax);
  qqscat(line, " in ", kLineMax);
  qqscat(line, g->crout, kLineMax);
  qqscat(line, "!\n", kLineMax);
  qqprint(g, line);
}

void warnin(G_PLAKOR* g, int code) { qqerror(g, code, errmes(g, code)); }

// A max below min means no upper limit: with min 1 and max 0, the value 7 passes and 0 draws the
// warning.
int jqqval(G_PLAKOR* g, int value, int min, int max) {
  if (value >= min && (max < min || value <= max)) return 0;
  warni1(g, 2, value);
  return 1;
}

// An empty list is valid even when the pointer is null. The scan ends at the first bad value, so
// one call raises at most one warning.
int jqqlst(G_PLAKOR* g, const int* values, int n, int min) {
  if (n > 0 && !values) {
    warnin(g, 2);
    return 1;
  }
  for (int i = 0; i < n; ++i)
    if (values[i] < min) {
      warni1(g, 2, values[i]);
      return 1;
    }
  return 0;
}

char upper_ascii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Both loops share i, so blanks start where the key ended: "ab" becomes "AB" and two blanks, and a
// null key four blanks.
void qqkey4(const char* key, char out[5]) {
  int i = 0;
  for (; key && i < 4 && key[i]; ++i) out[i] = upper_ascii(key[i]);
  for (; i < 4; ++i) out[i] = ' ';
  out[4] = '\0';
}

// Entries are four characters wide and start every five, the fifth being a separator that is not
// compared. In "FULL+TICK" with n = 2, key "tick" folds to "TICK", matches at offset 5 and returns
// 2.
int jqqind(G_PLAKOR* g, const char* list, int n, const char* key) {
  char k[5];
  qqkey4(key, k);
  const std::size_t len = list ? std::strlen(list) : 0;
  for (int e = 0; e < n; ++e) {
    const std::size_t at = static_cast<std::size_t>(e) * 5;
    if (at + 4 > len) break;  // an entry cut short by the end of the list never matches
    bool same = true;
    for (int i = 0; i < 4 && same; ++i) same = upper_ascii(list[at + i]) == k[i];
    if (same) return e + 1;
  }
  // Shows the key as the caller passed it, not the folded form in k.
  warnc1(g, 2, key);
  return 0;
}

}  // namespace plk
