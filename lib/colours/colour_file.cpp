// The colour table file: 256 text lines of red, green and blue fractions, "%10.6f" each, written
// and read without the locale (a point as decimal separator whatever LC_NUMERIC says).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "colours/colour_tables.hpp"
#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "generated/bodies/colour_tables.hpp"
#include "plot/plot_files.hpp"

namespace plk {

namespace {

constexpr int kNameMax = 256;    // characters of the file name field
constexpr int kLineMax = 81;     // characters of a line that are read
constexpr long kLineSkipMax = 4096;  // characters of a line that are passed over at most
constexpr int kFieldWidth = 10;  // "%10.6f"
constexpr int kLineBytes = 3 * kFieldWidth + 1;

// One fraction as "%10.6f" would print it in the C locale. The value passes through single
// precision first, as the file always held single-precision numbers.
bool put_fraction(char* field, real x) {
  char digits[32];
  const auto res = std::to_chars(digits, digits + sizeof digits, static_cast<float>(x), std::chars_format::fixed, 6);
  if (res.ec != std::errc{}) return false;
  const int n = static_cast<int>(res.ptr - digits);
  if (n > kFieldWidth) return false;  // fractions 0..1 always fit
  std::memset(field, ' ', static_cast<std::size_t>(kFieldWidth - n));
  std::memcpy(field + (kFieldWidth - n), digits, static_cast<std::size_t>(n));
  return true;
}

void save_table(G_PLAKOR* g, const char* name) {
  // A longer name would have to be cut, and the cut name may belong to another file.
  if (std::strlen(name) > static_cast<std::size_t>(kNameMax)) {
    warnin(g, 37);
    return;
  }
  qqscpy(g->cvltfl, name, kNameMax);

  char text[256 * kLineBytes];
  for (int i = 0; i < 256; ++i) {
    const int e = g->ivlt[i];
    char* line = text + i * kLineBytes;
    const bool ok = put_fraction(line, static_cast<real>((e >> 16) & 0xFF) / 255) &&
                    put_fraction(line + kFieldWidth, static_cast<real>((e >> 8) & 0xFF) / 255) &&
                    put_fraction(line + 2 * kFieldWidth, static_cast<real>(e & 0xFF) / 255);
    if (!ok) {
      warnin(g, 36);
      return;
    }
    line[3 * kFieldWidth] = '\n';
  }

  // The free name and the file's creation under the mutex, so that two threads never pick the
  // same name; the file is created exclusively and never follows a link someone put there.
  std::FILE* fp = nullptr;
  qqmutex(0);
  const int code = create_new_file(g, g->cvltfl, "w", &fp);
  qqmutex(1);
  if (code != 0) {
    warnin(g, code);  // the text gfilnn stored, or 36 "File error"
    return;
  }
  struct stat st;
  const bool regular = fstat(fileno(fp), &st) == 0 && S_ISREG(st.st_mode);
  const bool written = std::fwrite(text, 1, sizeof text, fp) == sizeof text;
  const bool closed = std::fclose(fp) == 0;
  if (!written || !closed) {
    if (regular) std::remove(g->cvltfl);  // our own half-written file: never left to be loaded later
    warnin(g, 36);
    return;
  }
  g->ivltfl = 1;
}

bool separator(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\r'; }

// A whole token as a number; false for anything else (also for values beyond a double).
bool parse_number(const char* s, const char* end, real* out) {
  if (s < end && *s == '+') ++s;
  double v = 0;
  const auto res = std::from_chars(s, end, v);
  if (res.ec != std::errc{} || res.ptr != end) return false;
  *out = static_cast<real>(static_cast<float>(v));
  return true;
}

// Opens a regular file for reading; null for anything else. A FIFO or a device (/dev/zero)
// could block the open or never end, so the name is opened without blocking and checked first.
std::FILE* open_regular(const char* name) {
  const int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
    close(fd);
    return nullptr;
  }
  std::FILE* fp = fdopen(fd, "r");
  if (!fp) close(fd);
  return fp;
}

void load_table(G_PLAKOR* g, const char* name) {
  std::FILE* fp = open_regular(name);
  if (!fp) {
    warnin(g, 36);
    return;
  }
  char line[kLineMax];
  bool too_long = false;
  for (int i = 0; i < 256; ++i) {
    // One line: its first kLineMax characters count, the rest of it is passed over, so that a
    // long line never shifts the following lines to other entries. A line longer than
    // kLineSkipMax is no colour table line: the reading ends there, so that a huge file without
    // newlines is never read to its end.
    int n = 0, c;
    long length = 0;
    while ((c = std::getc(fp)) != EOF && c != '\n') {
      if (n < kLineMax) line[n++] = static_cast<char>(c);
      if (++length > kLineSkipMax) break;
    }
    if (length > kLineSkipMax) {
      too_long = true;
      break;
    }
    if (length == 0 && c == EOF) break;  // no more lines: the remaining entries keep their values

    const char* tok[3];
    const char* tok_end[3];
    int ntok = 0;
    for (int p = 0; p < n && ntok < 3;) {
      while (p < n && separator(line[p])) ++p;
      if (p == n) break;
      tok[ntok] = line + p;
      while (p < n && !separator(line[p])) ++p;
      tok_end[ntok++] = line + p;
    }
    if (ntok == 3) {  // a line with fewer numbers leaves its entry as it is
      real v[3];
      bool ok = true;
      for (int k = 0; k < 3 && ok; ++k) ok = parse_number(tok[k], tok_end[k], &v[k]);
      if (ok)
        set_entry(g, i, v[0], v[1], v[2]);  // range check, store, table to the device
      else
        warnin(g, 2);
    }
    if (c == EOF) break;
  }
  const bool failed = std::ferror(fp) != 0 || too_long;
  std::fclose(fp);
  if (failed) warnin(g, 36);
}

}  // namespace

// Messages of this routine name it in capitals, "VLTFIL" (set through the routine table).
void vltfil(G_PLAKOR* g, const char* cfl, const char* copt) {
  const int opt = jqqind(g, "SAVE+LOAD", 2, copt ? copt : "");
  if (opt == 0) return;
  if (opt == 1)
    save_table(g, cfl ? cfl : "");
  else
    load_table(g, cfl ? cfl : "");
}

}  // namespace plk
