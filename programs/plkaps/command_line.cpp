// The converter's command line and its run: the switches, the output name beside the current
// folder, never overwriting, and printing.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/utl_options.hpp"
#include "plkaps/aps_settings.hpp"

namespace aps {

namespace {

constexpr const char* kProg = "plkaps";

int rounded(double x) { return static_cast<int>(x + 0.5); }

// A message with a number formatted into it, through PrintMessage.
void message(const char* format, double value) {
  char text[utl::kMessageLen + 1];
  std::snprintf(text, sizeof text, format, value);
  utl::PrintMessage(text, kProg);
}

void message_int(const char* format, int value) {
  char text[utl::kMessageLen + 1];
  std::snprintf(text, sizeof text, format, value);
  utl::PrintMessage(text, kProg);
}

}  // namespace

int CheckFile(const char* path) {
  std::FILE* fp = std::fopen(path, "r");
  if (!fp) return -1;
  char line[82];
  const bool ps = std::fgets(line, sizeof line, fp) && line[0] == '%' && line[1] == '!';
  std::fclose(fp);
  return ps ? 501 : 0;
}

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
    char k[5];
    utl::StringCopy(k, arg, 4);
    utl::StringUpper(k);
    auto is = [&](const char* key) { return std::strncmp(k, key, std::strlen(key)) == 0; };
    auto value = [&](const char* key) { return arg + std::strlen(key); };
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
      const double x = number("-H");
      if (x > 0) s->nheigh = rounded(x * 100), s->iheigh = 1;
      else message("  <<<< Not allowed character size %f\n", x), result = 1;
    } else if (is("-FN")) {
      utl::StringCopy(s->cfont, value("-FN"), 80);
    } else if (is("-F")) {
      const double x = number("-F");
      if (x > 0) s->iform = rounded(x);
      else message("  <<<< Not allowed form %f\n", x), result = 1;
    } else if (is("-SP")) {
      const double x = number("-SP");
      if (x > 0) s->xlinsp = x;
      else message("  <<<< Not allowed parameter %f in sp\n", x), result = 1;
    } else if (is("-LM")) {
      const int v = static_cast<int>(number("-LM") * 100 + 0.5 - 75);
      s->nxoffs = v > 0 ? v : 0;
    } else if (is("-TM")) {
      const int v = static_cast<int>(number("-TM") * 100 + 0.5 - 50);
      s->nyoffs = v > 0 ? v : 0;
    } else if (is("-L")) {
      const double x = number("-L");
      if (x > 0) s->nypag = rounded(x * 100);
      else message("  <<<< Not allowed value %f for -l\n", x), result = 1;
    } else if (is("-W")) {
      const double x = number("-W");
      if (x > 0) s->nxpag = rounded(x * 100);
      else message("  <<<< Not allowed value %f for -w\n", x), result = 1;
    } else if (is("-MC")) {
      const double x = number("-MC");
      if (rounded(x) >= 1) s->nmxcha = rounded(x), s->imxcha = 1;
      else message("  <<<< Not allowed value %f for -mc\n", x), result = 1;
    } else if (is("-ML")) {
      const double x = number("-ML");
      if (x > -0.1) s->nmxrec = rounded(x);
      else message("  <<<< Not allowed value %f for -ml\n", x), result = 1;
    } else if (is("-MP")) {
      const double x = number("-MP");
      if (x > -0.1) s->nmxpag = rounded(x);
      else message("  <<<< Not allowed value %f for -mp\n", x), result = 1;
    } else if (is("-N")) {
      const double x = number("-N");
      if (x > -0.1) s->npages = rounded(x);
      else message("  <<<< Not allowed value %f for -n\n", x), result = 1;
    } else if (is("-S")) {
      const double x = number("-S");
      if (x > -0.1) s->npage1 = rounded(x);
      else message("  <<<< Not allowed value %f for -s\n", x), result = 1;
    } else if (is("-I")) {
      const int d = arg[2] - '0';
      if (d >= 0 && d <= 3) s->icoding = d;
      else message_int("  <<<< Not allowed value %d for -i\n", d), s->icoding = 0, result = 1;
    } else if (is("-E")) {
      const int d = arg[2] ? arg[2] - '0' : -'0';
      if (d >= 1 && d <= 7) {
        s->shifts[d - 1].on = true;
        s->shifts[d - 1].character = arg[3];
      } else {
        message_int("  <<<< Not allowed value %d for -e\n", d), result = 1;
      }
    } else {
      char text[utl::kMessageLen + 1] = "  <<<< Undefined parameter ";
      utl::StringAppend(text, arg, utl::kMessageLen);
      utl::PrintMessage(text, kProg);
      result = 1;
    }
  }
  if (!s->iinp && !version) {
    utl::PrintMessage("<<<< The input file is missing!", kProg);
    result = 1;
  }
  return result;
}

int Plkaps_X(ApsSettings* s) {
  if (!s->iinp) return 1;
  const int type = CheckFile(s->cinp);
  if (type == -1) {
    if (!s->is_widget) {
      char text[utl::kMessageLen + 1] = "  <<<< The file ";
      utl::StringAppend(text, s->cinp, utl::kMessageLen);
      utl::StringAppend(text, " doesn't exist!\n", utl::kMessageLen);
      utl::PrintMessage(text, kProg);
    }
    return 1;
  }
  if (type == 501) {
    utl::PrintFile(s->cqueue, s->cinp);
    return 0;
  }
  if (!s->iout) {
    // The input's name without its folder and from its first dot on, in the current folder.
    const char* name = s->cinp;
    for (const char* p = s->cinp; *p; ++p)
      if (*p == '/' || *p == ']' || *p == '\\') name = p + 1;
    utl::StringCopy(s->cout, name, 256);
    if (char* dot = std::strchr(s->cout, '.')) *dot = '\0';
    utl::StringAppend(s->cout, ".ps", 256);
  }
  if (utl::GetFileVersion(s->cout, 256) != 0) {
    if (!s->is_widget) utl::PrintMessage("Too many file versions", kProg);
    return 2;
  }
  ConvertFile(*s, s->cinp, s->cout);
  if (s->iqueue == 1) utl::PrintFile(s->cqueue, s->cout);
  if (s->iout != 1 && s->iqueue != 0) {
    std::remove(s->cout);
    return 0;
  }
  if (s->is_widget) return 3;
  char text[utl::kMessageLen + 1] = "The PostScript file ";
  utl::StringAppend(text, s->cout, utl::kMessageLen);
  utl::StringAppend(text, " is created!", utl::kMessageLen);
  utl::PrintMessage(text, kProg);
  return 0;
}

}  // namespace aps
