// The text converter's dialog defaults and its init file: one switch a line, '!' comments.
#include "plkaps/init_file.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/input_files.hpp"
#include "common/line_reader.hpp"
#include "common/utl_options.hpp"
#include "core/byte_reader.hpp"
#include "core/owned_buffer.hpp"

namespace aps {

// Supplies the dialog's starting values and keeps them between runs in plkaps.ini in the home
// folder. SetApsDefaults comes first, then ReadOptions checks the file and hands its bytes to
// ReadOptionLines, which changes just what the file names. SaveOptions writes the same switches
// that ReadOptionLines understands, so a change to one needs the matching change in the other.
// Numbers travel as text and are checked at the dialog's OK. The position of a name in this table
// is the font number ifont.
const char* const kFontNames[kFonts] = {
    "Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique", "Times-Roman", "Times-Bold",
    "Times-Italic", "Times-BoldItalic", "Helvetica", "Helvetica-Bold", "Helvetica-Oblique",
    "Helvetica-BoldOblique", "Helvetica-Narrow", "Helvetica-Narrow-Bold", "Helvetica-Narrow-Oblique",
    "Helvetica-Narrow-BoldOblique", "NewCenturySchlbk-Roman", "NewCenturySchlbk-Italic", "NewCenturySchlbk-Bold",
    "NewCenturySchlbk-BoldItalic", "AvantGarde-Book", "AvantGarde-Demi", "AvantGarde-BookOblique",
    "AvantGarde-DemiOblique", "Bookman-Light", "Bookman-LightItalic", "Bookman-Demi", "Bookman-DemiItalic",
    "Palatino-Roman", "Palatino-Italic", "Palatino-Bold", "Palatino-BoldItalic"};
// The position is the coding number, as stored in icoding and written behind -i.
const char* const kCodingNames[4] = {"ASCII 7 Bit", "ISO Latin 1", "ISO German", "PLAKOR"};

namespace {

constexpr std::uint64_t kInitFileCap = std::uint64_t{1} << 20;
constexpr int kPathCapacity = 256;

// Cuts to 12 characters, the same limit read_widgets uses for these fields, so out needs room for
// 13.
void copy12(char* out, const char* in) { utl::StringCopy(out, in, 12); }

std::string number_text(int n) { return std::to_string(n); }

}  // namespace

// Sets the texts to the same values as the numbers in ApsSettings: "18.2" cm is 1820 units, "27.5"
// is 2750. The input file, the queue and the double-sided flag are not touched, so they outlast a
// reset.
void SetApsDefaults(DialogTexts* t, ApsSettings* s) {
  copy12(t->cpage1, "1");
  copy12(t->cpages, "");
  copy12(t->cmxpage, "100");
  copy12(t->clines, "");
  copy12(t->cmxchar, "80");
  copy12(t->csize, "0.22");
  copy12(t->clinspc, "1.82");
  copy12(t->cleft, "1.75");
  copy12(t->ctop, "1.00");
  copy12(t->cwidth, "18.2");
  copy12(t->clength, "27.5");
  std::strcpy(t->shift[0], "~");
  for (int i = 1; i < 7; ++i) t->shift[i][0] = '\0';
  t->iformat = 1;
  t->ifont = 0;
  s->iborder = s->iheader = s->itime = 1;
  s->icoding = 0;
  utl::StringCopy(s->cfont, "Courier", 80);
}

// An empty result means that there is no init file to use. Without HOME this happens silently; a
// path that is too long is reported through message.
std::string InitFilePath(void (*message)(const char*)) {
  const char* home = std::getenv("HOME");
  if (!home) return {};
  const std::string path = std::string(home) + "/plkaps.ini";
  if (path.size() > static_cast<std::size_t>(kPathCapacity)) {
    message("The path of the init file plkaps.ini is too long; it is not read!");
    return {};
  }
  return path;
}

void ReadOptions(const std::string& path, DialogTexts* t, ApsSettings* s, void (*message)(const char*)) {
  if (path.empty()) return;
  plk::OwnedBuffer<unsigned char> bytes;
  const utl::InputState state = utl::ReadInput(path.c_str(), kInitFileCap, &bytes);
  // Having no init file is the normal first start, so it brings no message.
  if (state == utl::InputState::missing) return;
  if (state != utl::InputState::ok) {
    // Something else stands there: the dialog starts from its defaults, and says why.
    message(("The init file " + path + " " + utl::InputProblem(state) + "; it is not read!").c_str());
    return;
  }
  ReadOptionLines(plk::ByteReader(bytes.data(), bytes.size()), t, s, message);
}

// Takes one switch or file name a line. A bad line is reported and the reading goes on; when a
// switch appears twice, the later line wins.
void ReadOptionLines(plk::ByteReader text, DialogTexts* t, ApsSettings* s, void (*message)(const char*)) {
  utl::LineReader lines(text);
  char line[256];
  int names = 0;
  bool size_given = false;
  while (lines.next(line, 255)) {
    if (line[0] == '!') continue;
    utl::DeleteBlanks(line);
    // A file with Windows line ends can leave a carriage return here, which would otherwise become
    // part of a name or value.
    if (const std::size_t n = std::strlen(line); n > 0 && line[n - 1] == '\r') line[n - 1] = '\0';
    if (!line[0]) continue;
    if (line[0] != '-') {
      // The first line without a dash is the input file. A second one is passed over in silence,
      // and from the third on an error is reported.
      if (names == 0) utl::StringCopy(s->cinp, line, 256);
      else if (names >= 2) message("  <<<< Syntax error in plkaps.ini!");
      ++names;
      continue;
    }
    char key[5];
    // Keys are matched by prefix as on the command line, so -FN must stay before -F, -SP before
    // -S, -LM before -L, and the two-letter -N switches before -N.
    utl::StringCopy(key, line, 4);
    utl::StringUpper(key);
    auto is = [&](const char* k) { return std::strncmp(key, k, std::strlen(k)) == 0; };
    const char* v2 = line + 2;
    // The value behind a two-letter key such as -LM. When the line ends after one letter, v3 stays
    // on the terminator instead of pointing past it.
    const char* v3 = line[2] ? line + 3 : line + 2;
    if (is("-P")) utl::StringCopy(s->cqueue, v2, 256);
    else if (is("-D")) s->idouble = 1;
    else if (is("-NB")) s->iborder = 0;
    else if (is("-NH")) s->iheader = 0;
    else if (is("-NT")) s->itime = 0;
    else if (is("-H")) copy12(t->csize, v2), size_given = true;
    else if (is("-FN")) {
      utl::StringCopy(s->cfont, v3, 80);
      // A font that is not in the table leaves ifont as it was, and the dialog's list then decides
      // the font.
      for (int i = 0; i < kFonts; ++i)
        if (std::strcmp(s->cfont, kFontNames[i]) == 0) t->ifont = i;
    } else if (is("-F")) {
      // The page-format box has three entries: 1, 2 and 4 pages to a sheet.
      const double x = std::atof(v2);
      // Out of range becomes 0, and 0, 3 and 5 are all refused below. So 2.4 is taken as 2, while
      // 3 brings the message.
      const int n = x > 0 && x < 5 ? static_cast<int>(x + 0.5) : 0;
      if (n == 1 || n == 2 || n == 4) {
        s->iform = n;
        t->iformat = n == 4 ? 3 : n;
      } else {
        message(("<<<< Not allowed form " + std::string(v2).substr(0, 12) + " in plkaps.ini!").c_str());
      }
    } else if (is("-SP")) copy12(t->clinspc, v3);
    else if (is("-LM")) copy12(t->cleft, v3);
    else if (is("-TM")) copy12(t->ctop, v3);
    else if (is("-W")) copy12(t->cwidth, v2);
    else if (is("-L")) copy12(t->clength, v2);
    else if (is("-ML")) copy12(t->clines, v3);
    else if (is("-MC")) copy12(t->cmxchar, v3);
    else if (is("-MP")) copy12(t->cmxpage, v3);
    else if (is("-N")) copy12(t->cpages, v2);
    else if (is("-S")) copy12(t->cpage1, v2);
    else if (is("-I")) {
      const int d = line[2] - '0';
      if (d >= 0 && d <= 3) s->icoding = d;
      else message(("<<<< Not allowed coding " + number_text(d) + " in plkaps.ini!").c_str()), s->icoding = 0;
    } else if (is("-E")) {
      const int d = line[2] - '0';
      if (d >= 1 && d <= 7) {
        // line[2] is a digit from 1 to 7 here, so line[3] exists; for "-e1" alone it is the
        // terminator and clears the field.
        t->shift[d - 1][0] = line[2] ? line[3] : '\0';
        t->shift[d - 1][1] = '\0';
      } else {
        message(("<<< Not allowed alphabet " + number_text(d) + " in plkaps.ini!").c_str());
      }
    } else {
      message((std::string("<<<< Undefined parameter ") + line + " in plkaps.ini!").c_str());
    }
  }
  // Done after the loop, because -h may stand before or after -F. The sizes are those OkCB expects
  // for the format, so an unset size still counts as the default there.
  if (!size_given && t->iformat == 2) copy12(t->csize, "0.17");
  if (!size_given && t->iformat == 3) copy12(t->csize, "0.15");
}

// Opening with "w" empties an existing file at once. The text is then built in memory and written
// in one go. A message comes just when the file cannot be opened; a failed write shows in the
// result alone.
bool SaveOptions(const std::string& path, const DialogTexts& t, const ApsSettings& s, void (*message)(const char*)) {
  std::FILE* fp = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
  if (!fp) {
    message(("Cannot create file " + path).c_str());
    return false;
  }
  std::string out = "! This is the init file of the program plkaps. It can\n"
                    "! be used to change the default values in plkaps.\n"
                    "! Use one line for an option and '!' for comments.\n!\n";
  // The name stands alone on its line, without a switch. If it is empty, the line is blank and is
  // skipped when read.
  out += std::string("! Input file\n") + s.cinp;
  out += std::string("\n! Printer port\n-P") + s.cqueue;
  out += std::string("\n! Font\n-FN") + s.cfont;
  out += "\n! Character coding\n-i" + number_text(s.icoding);
  out += t.iformat == 3 ? "\n! Page format\n-F4" : t.iformat == 2 ? "\n! Page format\n-F2" : "\n! Page format\n-F1";
  // These flags are on by default and have no switch to turn them on, so a line is written just
  // when they are off.
  if (!s.iborder) out += "\n! No page border\n-nB";
  if (!s.itime) out += "\n! No date and time\n-nT";
  if (!s.iheader) out += "\n! No page header\n-nH";
  if (s.idouble) out += "\n! Double-Sided Printer\n-d";
  const std::pair<const char*, const char*> fields[] = {
      {"\n! First page number\n-s", t.cpage1},   {"\n! Number of pages\n-n", t.cpages},
      {"\n! Max. number of pages\n-mp", t.cmxpage}, {"\n! Linespace\n-sp", t.clinspc},
      {"\n! Number of rows\n-ml", t.clines},     {"\n! Charactersize\n-h", t.csize},
      {"\n! Max. characters per line\n-mc", t.cmxchar}, {"\n! Left margin\n-lm", t.cleft},
      {"\n! Top margin\n-tm", t.ctop},           {"\n! Page width\n-w", t.cwidth},
      {"\n! Page length\n-l", t.clength}};
  for (const auto& [head, value] : fields) out += std::string(head) + value;
  for (int i = 0; i < 7; ++i) {
    // The German character starts as "~", so it is written when it differs from that, even when
    // empty: the line "-e1" clears it again at the next start. The others start empty and are
    // written when set.
    const bool write = i == 0 ? t.shift[0][0] != '~' : t.shift[i][0] != '\0';
    if (write) out += "\n! Shift character\n-e" + number_text(i + 1) + t.shift[i];
  }
  const bool ok = std::fwrite(out.data(), 1, out.size(), fp) == out.size();
  // fclose stands first so that the file is closed even after a failed write. Its result counts
  // too, as buffered data may fail to reach the disk just then.
  return std::fclose(fp) == 0 && ok;
}

}  // namespace aps
