// The converter's command line and its run: the switches, the output name beside the current
// folder, never overwriting, and printing.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/input_files.hpp"
#include "common/utl_options.hpp"
#include "core/byte_reader.hpp"
#include "plakor.h"
#include "plkaps/aps_settings.hpp"

namespace aps {

namespace {

// Turns the command line into ApsSettings and carries out one conversion with them.
// GetApsParameters checks the values and turns lengths given in cm into plot units. Plkaps_X then
// reads the input whole, sends a PostScript input straight to the printer, or has ConvertFile lay
// out a text under a free output name and prints the result if a queue was given. The dialog calls
// Plkaps_X too, and is_widget decides whether a message goes to the command line, into a box, or
// is left to the caller through the return code.
constexpr const char* kProg = "plkaps";
// A text larger than this (some 13,000 pages of 80 columns) is refused before a page is made.
constexpr std::uint64_t kTextCap = std::uint64_t{64} << 20;

// Adding a half and cutting off rounds correctly from zero up, and a value just below zero, such
// as -0.05, still becomes 0. Callers check the range first, because converting a double outside
// the int range is undefined.
int rounded(double x) { return static_cast<int>(x + 0.5); }

// A refused value: the switch's message (its "%s" the value as typed; for a value left empty,
// as when it was written apart from its switch, a word on where it goes).
void refused(const char* format, const char* key, const char* text) {
  char shown[utl::kMessageLen + 1];
  if (*text) {
    utl::StringCopy(shown, text, 24);
  } else {
    utl::StringCopy(shown, "'' (the value goes right after ", utl::kMessageLen);
    utl::StringAppend(shown, key, utl::kMessageLen);
    utl::StringAppend(shown, ")", utl::kMessageLen);
  }
  // The buffer is twice the message length, so the format with the value put in is first written
  // out and then cut to kMessageLen.
  char line[2 * utl::kMessageLen + 1];
  std::snprintf(line, sizeof line, format, shown);
  line[utl::kMessageLen] = '\0';
  utl::PrintMessage(line, kProg);
}

// In the range low < x <= high (NaN never is).
bool within(double x, double low, double high) { return x > low && x <= high; }

// A text: no NUL byte (a program, an image or /dev/zero's bytes hold them; a text never does).
bool plain_text(plk::ByteReader bytes) {
  // An empty input counts as text. Its size is tested first, so memchr is not called for it.
  return bytes.size() == 0 || std::memchr(bytes.take(bytes.size()), '\0', bytes.size()) == nullptr;
}

// An input that is no text to lay out: its name and the reason, on the command line or in a box.
void refuse_input(const ApsSettings& s, const char* reason) {
  char line[utl::kMessageLen + 1];
  utl::StringCopy(line, s.is_widget ? "The input file " : "  <<<< The file ", utl::kMessageLen);
  // The 2 stands for the blank before the reason and the exclamation mark after it, which are
  // appended next.
  utl::AppendPath(line, s.cinp, utl::StringLength(reason) + 2);
  utl::StringAppend(line, " ", utl::kMessageLen);
  utl::StringAppend(line, reason, utl::kMessageLen);
  utl::StringAppend(line, "!", utl::kMessageLen);
  if (s.is_widget) msgbox(line);
  else utl::PrintMessage(line, kProg);
}

}  // namespace

int CheckFile(const char* path) {
  // The kind of the input is settled before fopen, so a path that is no regular file is not opened
  // here.
  switch (utl::CheckInput(path)) {
    case utl::InputState::ok: break;
    case utl::InputState::missing:
    case utl::InputState::unreadable: return -1;
    default: return -2;
  }
  std::FILE* fp = std::fopen(path, "r");
  if (!fp) return -1;
  char line[82];
  // On an empty file fgets gives null and the array, still unset, is not looked at.
  const bool ps = std::fgets(line, sizeof line, fp) && line[0] == '%' && line[1] == '!';
  std::fclose(fp);
  return ps ? 501 : 0;
}

// Goes through all the arguments even after an error, so one run reports every refused one. A
// refused number leaves the setting as it was, except for -I, which falls back to 0. Switches may
// be typed in either case, with the value directly behind the key.
int GetApsParameters(ApsSettings* s, char** argv, int argc) {
  std::strcpy(s->cfont, "Courier");
  int result = 0;
  int files = 0;
  bool version = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (arg[0] != '-') {
      if (files == 0) {
        utl::StringCopy(s->cinp, arg, 256);
        s->iinp = 1;
      } else if (files == 1) {
        utl::StringCopy(s->cout, arg, 256);
        s->iout = 1;
      } else {
        utl::PrintMessage("<<<< Too many files in the command line!", kProg);
        result = 1;
      }
      ++files;
      continue;
    }
    // The first four characters are enough, as the longest key has three. Keys are compared as
    // prefixes, so a longer key must be tested before a shorter one that begins it: -FN before -F,
    // -SP before -S, -LM before -L, and -NB, -NH, -NL and -NT before -N.
    char k[5];
    utl::StringCopy(k, arg, 4);
    utl::StringUpper(k);
    auto is = [&](const char* key) { return std::strncmp(k, key, std::strlen(key)) == 0; };
    auto value = [&](const char* key) { return arg + std::strlen(key); };
    // atof gives 0 when no number is found. Switches whose range starts above 0 therefore refuse
    // an empty value, while margins and counts take it as 0.
    auto number = [&](const char* key) { return std::atof(value(key)); };
    if (is("-P")) {
      utl::StringCopy(s->cqueue, value("-P"), 256);
      s->iqueue = 1;
    } else if (is("-D")) {
      s->idouble = 1;
    } else if (is("-NB")) {
      s->iborder = 0;
    } else if (is("-NH")) {
      s->iheader = 0;
    } else if (is("-NL")) {
    } else if (is("-NT")) {
      s->itime = 0;
    } else if (is("-V")) {
      version = true;
    } else if (is("-H")) {
      // The size is typed in cm and kept in units of 0.1 mm: 0.22 becomes 22. iheigh records that
      // the user chose it.
      const double x = number("-H");
      if (within(x, 0, kMaxCm)) s->nheigh = rounded(x * 100), s->iheigh = 1;
      else refused("  <<<< Not allowed character size %s\n", "-H", value("-H")), result = 1;
    } else if (is("-FN")) {
      utl::StringCopy(s->cfont, value("-FN"), 80);
    } else if (is("-F")) {
      // Pages to a sheet: 1, 2 or 4; the layout takes any other number as 1.
      const double x = number("-F");
      if (within(x, 0, kMaxCount)) s->iform = rounded(x);
      else refused("  <<<< Not allowed form %s\n", "-F", value("-F")), result = 1;
    } else if (is("-SP")) {
      const double x = number("-SP");
      if (within(x, 0, kMaxSpacing)) s->xlinsp = x;
      else refused("  <<<< Not allowed parameter %s in sp\n", "-SP", value("-SP")), result = 1;
    } else if (is("-LM") || is("-TM")) {
      const bool left = is("-LM");
      const double x = number(left ? "-LM" : "-TM");
      if (within(x, -kMaxCm, kMaxCm)) {
        // The typed margin is measured from the paper's edge in cm, and 75 or 50 units of it are
        // taken off. For -lm1.75 this is 175.5 - 75 = 100.5, cut to 100; for -tm1 it is 100.5 - 50
        // = 50.5, cut to 50. Both are the defaults in ApsSettings. Smaller margins stop at 0.
        const int v = static_cast<int>(x * 100 + 0.5 - (left ? 75 : 50));
        (left ? s->nxoffs : s->nyoffs) = v > 0 ? v : 0;
      } else {
        refused(left ? "  <<<< Not allowed value %s for -lm\n" : "  <<<< Not allowed value %s for -tm\n",
                left ? "-LM" : "-TM", value(left ? "-LM" : "-TM")), result = 1;
      }
    } else if (is("-L")) {
      const double x = number("-L");
      if (within(x, 0, kMaxCm)) s->nypag = rounded(x * 100);
      else refused("  <<<< Not allowed value %s for -l\n", "-L", value("-L")), result = 1;
    } else if (is("-W")) {
      const double x = number("-W");
      if (within(x, 0, kMaxCm)) s->nxpag = rounded(x * 100);
      else refused("  <<<< Not allowed value %s for -w\n", "-W", value("-W")), result = 1;
    } else if (is("-MC")) {
      const double x = number("-MC");
      // The range test alone would let 0.3 through, which rounds to 0 characters, so the rounded
      // value must be at least 1 as well.
      if (within(x, 0, kMaxCount) && rounded(x) >= 1) s->nmxcha = rounded(x), s->imxcha = 1;
      else refused("  <<<< Not allowed value %s for -mc\n", "-MC", value("-MC")), result = 1;
    } else if (is("-ML") || is("-MP") || is("-N") || is("-S")) {
      // Counts of lines and pages: 0 and more.
      struct Count {
        const char* key;
        const char* format;
        int ApsSettings::*field;
      };
      static constexpr Count kCounts[] = {{"-ML", "  <<<< Not allowed value %s for -ml\n", &ApsSettings::nmxrec},
                                          {"-MP", "  <<<< Not allowed value %s for -mp\n", &ApsSettings::nmxpag},
                                          {"-N", "  <<<< Not allowed value %s for -n\n", &ApsSettings::npages},
                                          {"-S", "  <<<< Not allowed value %s for -s\n", &ApsSettings::npage1}};
      for (const Count& c : kCounts) {
        if (!is(c.key)) continue;
        const double x = number(c.key);
        // The lower bound of -0.1 lets 0 pass although the range excludes its low end, and -1 is
        // refused.
        if (within(x, -0.1, kMaxCount)) s->*c.field = rounded(x);
        else refused(c.format, c.key, value(c.key)), result = 1;
        break;
      }
    } else if (is("-I")) {
      const int d = arg[2] ? arg[2] - '0' : -1;
      if (d >= 0 && d <= 3) s->icoding = d;
      else refused("  <<<< Not allowed value %s for -i\n", "-I", value("-I")), s->icoding = 0, result = 1;
    } else if (is("-E")) {
      const int d = arg[2] ? arg[2] - '0' : -1;
      if (d >= 1 && d <= 7) {
        s->shifts[d - 1].on = true;
        // The character stands right behind the digit: -e2# gives '#' to entry 1, FRENCH. Since
        // arg[2] is a digit here, arg[3] is at worst the string's end.
        s->shifts[d - 1].character = arg[3];
      } else {
        const char digit[2] = {arg[2], '\0'};
        refused("  <<<< Not allowed value %s for -e\n", "-E", digit), result = 1;
      }
    } else {
      char text[utl::kMessageLen + 1] = "  <<<< Undefined parameter ";
      utl::StringAppend(text, arg, utl::kMessageLen);
      utl::PrintMessage(text, kProg);
      result = 1;
    }
  }
  // Asking for the version needs no input file.
  if (!s->iinp && !version) {
    utl::PrintMessage("<<<< The input file is missing!", kProg);
    result = 1;
  }
  return result;
}

int Plkaps_X(ApsSettings* s) {
  if (!s->iinp) return 1;
  // The text is read whole, through the checked reader: a regular file of at most kTextCap bytes.
  plk::OwnedBuffer<unsigned char> text;
  const utl::InputState state = utl::ReadInput(s->cinp, kTextCap, &text);
  if (state == utl::InputState::missing || state == utl::InputState::unreadable) {
    // The dialog shows its own box for code 1, so a message here would be a second one.
    if (!s->is_widget) {
      char line[utl::kMessageLen + 1] = "  <<<< The file ";
      utl::AppendPath(line, s->cinp, 17);
      utl::StringAppend(line, " doesn't exist!\n", utl::kMessageLen);
      utl::PrintMessage(line, kProg);
    }
    return 1;
  }
  const plk::ByteReader bytes(text.data(), text.size());
  // The state is tested first, so the search for a NUL byte runs just on contents that were read
  // in full. Such a byte gives "is no text file"; other refusals take their reason from the state.
  if (state != utl::InputState::ok || !plain_text(bytes)) {
    refuse_input(*s, state == utl::InputState::ok ? "is no text file" : utl::InputProblem(state));
    return 4;
  }
  // The first two bytes "%!" mark PostScript. It is passed to the printer unchanged, and no output
  // file is made.
  if (text.size() >= 2 && text[0] == '%' && text[1] == '!') {
    utl::PrintFile(s->cqueue, s->cinp);
    return 0;
  }
  // docs/report.v2.txt becomes report.ps. iout stays 0 although cout is filled, so the next run
  // from the dialog derives the name again from its own input.
  if (!s->iout) {
    // The input's name without its folder and from its first dot on, in the current folder.
    const char* name = s->cinp;
    for (const char* p = s->cinp; *p; ++p)
      if (*p == '/' || *p == ']' || *p == '\\') name = p + 1;
    utl::StringCopy(s->cout, name, 256);
    if (char* dot = std::strchr(s->cout, '.')) *dot = '\0';
    utl::StringAppend(s->cout, ".ps", 256);
  }
  // This has to come before ConvertFile, which writes to the name left in cout.
  if (utl::GetFileVersion(s->cout, 256) != 0) {
    if (!s->is_widget) utl::PrintMessage("Too many file versions", kProg);
    return 2;
  }
  if (ConvertFile(*s, bytes, s->cout) != 0) return 5;
  if (s->iqueue == 1) utl::PrintFile(s->cqueue, s->cout);
  // With a queue and no output name given, the file served just for printing and is removed. It
  // must therefore come after PrintFile. A file the user named is kept, printed or not.
  if (s->iout != 1 && s->iqueue != 0) {
    std::remove(s->cout);
    return 0;
  }
  if (s->is_widget) return 3;
  char line[utl::kMessageLen + 1] = "The PostScript file ";
  utl::StringAppend(line, s->cout, utl::kMessageLen);
  utl::StringAppend(line, " is created!", utl::kMessageLen);
  utl::PrintMessage(line, kProg);
  return 0;
}

}  // namespace aps
