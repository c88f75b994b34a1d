// The device fonts: selection of a standard PostScript font with its widths (psfont), of a
// system font through the window layer (x11fnt, winfnt), and the output of one character of
// either (pschar, pdf_font_char, qqchar).
#include "text/device_fonts.hpp"

#include <cmath>
#include <cstring>

#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "devices/pdf.hpp"
#include "devices/postscript.hpp"
#include "dispatch/device_ops.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/fonts.hpp"
#include "pen/pen_path.hpp"
#include "text/bdf_font.hpp"
#include "text/fontdata/ps_widths.hpp"
#include "windows/window_layer.hpp"

namespace plk {

// A selection loads the complex stroke font and sets ipsfnt, the kind in use, only after the
// device font is accepted, so a failure after the strokes are loaded leaves them active. psfont
// fills the width table ipslen from the width records, x11fnt hands it to the window layer, and
// winfnt only translates a name for x11fnt. The character routines start at the pen, turn their
// offsets with sina and cosa, and scale by xscf last. reload_device_font repeats a selection from
// the names kept in cpsf and cpsmod. The row number in this table is stored as npsfnt, so the rows
// must keep their order.
const PsFontEntry kPsFonts[kPsFontCount] = {
    {"Times-Roman", 1, 683},
    {"Times-Bold", 2, 676},
    {"Times-Italic", 3, 683},
    {"Times-BoldItalic", 4, 699},
    {"Helvetica", 5, 718},
    {"Helvetica-Bold", 6, 718},
    {"Helvetica-Oblique", 5, 718},
    {"Helvetica-BoldOblique", 6, 718},
    {"Helvetica-Narrow", 7, 718},
    {"Helvetica-Narrow-Bold", 8, 718},
    {"Helvetica-Narrow-Oblique", 7, 718},
    {"Helvetica-Narrow-BoldOblique", 8, 718},
    {"NewCenturySchlbk-Roman", 9, 737},
    {"NewCenturySchlbk-Italic", 10, 737},
    {"NewCenturySchlbk-Bold", 11, 737},
    {"NewCenturySchlbk-BoldItalic", 12, 737},
    {"ZapfChancery-MediumItalic", 13, 748},
    {"ZapfDingbats", 14, 685},
    {"Courier", 0, 629},
    {"Courier-Bold", 0, 626},
    {"Courier-Oblique", 0, 629},
    {"Courier-BoldOblique", 0, 626},
    {"AvantGarde-Book", 15, 740},
    {"AvantGarde-Demi", 16, 740},
    {"AvantGarde-BookOblique", 15, 740},
    {"AvantGarde-DemiOblique", 16, 740},
    {"Bookman-Light", 22, 717},
    {"Bookman-LightItalic", 23, 717},
    {"Bookman-Demi", 24, 725},
    {"Bookman-DemiItalic", 25, 732},
    {"Palatino-Roman", 17, 726},
    {"Palatino-Italic", 18, 733},
    {"Palatino-Bold", 19, 720},
    {"Palatino-BoldItalic", 20, 726},
    {"Symbol", 21, 685},
};

namespace {

constexpr int kFixedWidth = 84;
// Added only to the name recorded in cpsf, after define_font has received the plain name; no row
// of kPsFonts carries it.
constexpr const char* kGermanSuffix = "-German";

// The base letters whose widths the codes 134-186 take (accented letters take their base
// letter's width).
constexpr char kNationalBases[] = "AOAaoaNnCcEIeiAEIOUaeiouAEIOUaeiouAEIOUaeiouAaOoYyy!?";
// One letter for each of the 53 codes; the subtraction leaves out the string's closing zero byte.
static_assert(sizeof kNationalBases - 1 == 186 - 134 + 1);

// ipslen starts at code 32, so 'A' (65) is element 33. A code below 32 would index in front of the
// array.
inline short& width_of(G_PLAKOR* g, int code) { return g->ipslen[code - 32]; }

void load_widths(G_PLAKOR* g, int record) {
  // Codes that get no width below then read as 0 and not as the width left by the previous font.
  for (short& w : g->ipslen) w = 0;
  if (record == 0) {
    for (int c = 32; c <= 187; ++c) width_of(g, c) = kFixedWidth;
    return;
  }
  // Records count from 1 because 0 stands for the fixed-pitch fonts, hence the step back by one.
  const uint16_t* words = fontdata::ps_width_records[record - 1];
  // Each word packs two widths, the high byte first: word 0 holds codes 32 and 33, and 'A',
  // element 33, is the low byte of word 16.
  for (int i = 0; i < 2 * fontdata::kPsWidthWords; ++i) {
    const uint16_t w = words[i / 2];
    g->ipslen[i] = static_cast<short>(i % 2 == 0 ? w >> 8 : w & 0xff);
  }
  // Has to follow the unpacking, since it reads the base letters' widths: code 134 takes 'A' and
  // code 140 takes 'N'.
  for (int c = 134; c <= 186; ++c) width_of(g, c) = width_of(g, kNationalBases[c - 134]);
  // Codes 136 and 139 are wider than one letter, so they replace what the loop gave them. The
  // division is in integers: with A 73 and E 60 wide, code 136 becomes 36 + 60 = 96.
  width_of(g, 136) = static_cast<short>(width_of(g, 'A') / 2 + width_of(g, 'E'));
  width_of(g, 139) = static_cast<short>(width_of(g, 'a') * 2 / 3 + width_of(g, 'e'));
  // The loop ends at 186, so 187 gets its width only here: a C of 67 gives 335 / 4 = 83.
  width_of(g, 187) = static_cast<short>(width_of(g, 'C') * 5 / 4);
}

// The first n characters of a name, trailing blanks removed, a-z upper-cased.
void upper_name(const char* name, int n, char* out) {
  int len = 0;
  // Stops at n characters or at the end of the name, whichever comes first, so out needs room for
  // n + 1 bytes.
  for (; len < n && name[len]; ++len) {
    const char c = name[len];
    out[len] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  while (len > 0 && out[len - 1] == ' ') --len;
  out[len] = '\0';
}

// Row of the font in kPsFonts, or -1. Case and trailing blanks do not matter, leading blanks do.
// The longest name in the table has 28 characters, so cutting the request at 30 loses no match.
int find_ps_font(const char* name) {
  char wanted[32], entry[40];
  upper_name(name, 30, wanted);
  for (int i = 0; i < kPsFontCount; ++i) {
    upper_name(kPsFonts[i].name, 39, entry);
    if (std::strcmp(wanted, entry) == 0) return i;
  }
  return -1;
}

// Both halves of an X11 font name, for the standard names "STAN...".
bool is_standard(const char* name) {
  char head[5];
  upper_name(name, 4, head);
  return std::strcmp(head, "STAN") == 0;
}

}  // namespace

// A font of one device kind draws only on the devices of that kind (a font left selected when the
// device changed falls back to the strokes); bitmap fonts draw into the memory image of the
// raster devices.
bool device_font_drawn(const G_PLAKOR* g, int back) {
  const DeviceRow& device = device_row(g->ndev);
  if (back == 1) return device.ps_fonts > 0;
  if (back == 2) return device.can(Ability::kInWindow);
  if (back == 3) return device.can(Ability::kMemoryImage);
  return false;
}

// A device without PostScript fonts, or a font beyond its range, is refused before anything
// changes, and the font selected before stays. An unknown name only warns and goes on with row 0,
// Times-Roman.
void psfont(G_PLAKOR* g, const char* cfont) {
  const char* name = cfont ? cfont : "";
  const int usable = device_row(g->ndev).ps_fonts;
  if (usable == 0) {
    warnin(g, 49);
    return;
  }
  int index = find_ps_font(name);
  // With 4 usable fonts, Helvetica (row 4) is refused here, while -1 for an unknown name passes on
  // to the replacement below.
  if (index >= usable) {  // a device that knows only the first fonts (IPE: the four Times fonts)
    warnin(g, 49);
    return;
  }
  if (index < 0) {
    qqserr(g, "Not a standard PostScript font");
    warnc1(g, 192, name);
    index = 0;
  }
  const PsFontEntry& f = kPsFonts[index];
  call::complx(g);  // what the device font cannot draw falls back to the complex strokes
  qqscpy(g->cpsf, f.name, sizeof g->cpsf - 1);
  g->npsfnt = index;
  g->ipsspc = f.capital_height;
  load_widths(g, f.widths);
  const auto define = device_ops(g).define_font;
  if (define && g->inoplt != 1) {
    // Dividing by the capital height makes the capitals of different fonts equally high. With
    // nhchar 36 and xscf 1, Times-Roman (683) gets size 7.47 and Helvetica (718) gets 7.11.
    const double size = g->nhchar * static_cast<double>(g->xscf) * 72 / 508 * 1000 / f.capital_height;
    define(g, f.name, size, g->xcwth);
    qqscat(g->cpsf, kGermanSuffix, sizeof g->cpsf - 1);
  }
  // Comes last because selecting the complex strokes sets ipsfnt back to 0.
  g->ipsfnt = 1;
}

namespace {

// The cell of a character of advance w: the fixed pitch when it is on.
double char_cell(const G_PLAKOR* g, double w) {
  // At fixed pitch the character's own width plays no part: factors 1, 1.4 and 1 with nhchar 36
  // give a cell of 1.4 * 35 = 49.
  if (g->itpfix == 1) return static_cast<double>(g->xtpfix) * g->xfixfc * g->xtpwth * (g->nhchar - 1.0);
  return w;
}

// A point of the character in page coordinates (y upward, a landscape page turned) and its angle.
struct PagePlace {
  double x, y;
  int angle;
};
// Upright pages, and ipgmod 2, only flip y: with nyres 2970, y 100 becomes 2870. Otherwise the
// axes change places, (500, 100) becoming (100, 500), and the text turns by 90 degrees with them.
PagePlace page_place(const G_PLAKOR* g, double px, double py) {
  int angle = g->nangle;
  if (g->nyres >= g->nxres || g->ipgmod == 2) {
    py = g->nyres - py;
  } else {
    const double t = px;
    px = py;
    py = t;
    angle += 90;
  }
  return {px, py, angle};
}

}  // namespace

void pschar(G_PLAKOR* g, int code, real x, real y, real w) {
  const double s = g->sina, c = g->cosa;
  // Shift at right angles to the text line; at angle 0 it is taken from y, which moves the
  // character up the page.
  const double e = static_cast<double>(g->xtpoff) + g->xtpbas;
  const double cell = char_cell(g, w);
  // PostScript places the character by its centre.
  const PagePlace p = page_place(g, x + c * cell / 2 - s * e, y - s * cell / 2 - c * e);
  // Scaling waits until the page is turned, because nyres is in the same unscaled units as the
  // pen.
  const double k = g->xscf;
  psc_char(g, code, std::trunc(p.x * k + 0.5), std::trunc(p.y * k + 0.5), p.angle);
}

void pdf_font_char(G_PLAKOR* g, int code, real x, real y, real w) {
  const double s = g->sina, c = g->cosa;
  const double e = static_cast<double>(g->xtpoff) + g->xtpbas;
  const double adv = w;
  const double cell = char_cell(g, adv);
  qqstrk(g);
  // PDF places it by its left edge, in the middle of a fixed-pitch cell.
  const double m = g->itpfix == 1 ? (cell - adv) / 2 : 0;
  const PagePlace p = page_place(g, x - s * e + c * m, y - c * e - s * m);
  const double k = g->xscf;
  const double a = p.angle * 3.14159265358979323846 / 180;
  // The first six values are in the order of a PDF text matrix, two rows of rotation and then the
  // position; 90 degrees gives 0, 1, -1, 0. The character width factor travels as the seventh.
  const real matrix[7] = {static_cast<real>(std::cos(a)), static_cast<real>(std::sin(a)),
                          static_cast<real>(-std::sin(a)), static_cast<real>(std::cos(a)),
                          static_cast<real>(p.x * k), static_cast<real>(p.y * k), g->xcwth};
  // Without a recorded capital height that of Times-Roman is used, which also keeps the division
  // below from meeting zero.
  const int cap = g->ipsspc > 0 ? g->ipsspc : 683;
  const double size = std::trunc(k * 10 * g->nhchar * 1000 / cap + 0.5);
  // The limit is applied before the cast, since converting a double beyond the int range is
  // undefined.
  qqpdf5(g, code, matrix, p.angle, g->npsfnt, size > 2e9 ? 2000000000 : static_cast<int>(size));
}

void qqchar(G_PLAKOR* g, int code, real x, real y, real w) {
  const double s = g->sina, c = g->cosa;
  const double e = static_cast<double>(g->xtpoff) + g->xtpbas;
  double cell = w, b = 0;
  if (g->itpfix == 1) {
    cell = static_cast<double>(g->xtpfix) * g->xfixfc * g->xtpwth * (g->nhchar - 1.0);
    // Half of the space left over goes in front of the character. It is negative for a character
    // wider than its cell, which then sticks out equally on both sides.
    b = (cell - w) / 2;
  }
  double px = x - s * e + c * b, py = y - c * e - s * b;
  // Turns the page while y still runs downward, unlike page_place: with nxres 2970, (500, 100)
  // becomes (100, 2470).
  if (g->ipgmod == 1) {
    const double t = px;
    px = py;
    py = g->nxres - t;
  }
  auto pixel = [](double v) {
    const double r = std::trunc(v + 0.5);
    return r > 2e9 ? 2000000000 : r < -2e9 ? -2000000000 : static_cast<int>(r);
  };
  const int ix = pixel(px * g->xscf), iy = pixel(py * g->xscf);
  if (g->ipsfnt == 3) {  // a bitmap font draws into the memory image
    qqbdf2(g, code, ix, iy, g->nangle, g->ndev);
    return;
  }
  // Taking off 0.5 cancels the rounding in pixel, so a positive cell is cut to whole units: 35.9
  // is passed as 35.
  qqwcha(g, code, ix, iy, g->icdfnt, pixel(cell - 0.5));
}

int jqqcln(G_PLAKOR* g, int code) { return qqwcln(g, code, g->icdfnt); }

void x11fnt(G_PLAKOR* g, const char* cfnt, const char* copt) {
  char routine[sizeof g->crout];
  // crout is kept across the nested font selection, so whatever that writes there is gone before
  // the messages below.
  std::memcpy(routine, g->crout, sizeof routine);
  call::complx(g);
  std::memcpy(g->crout, routine, sizeof routine);
  // Tested after the strokes are selected: on a device without a window the call warns and leaves
  // the complex font active.
  if (!device_can(g, Ability::kInWindow)) {
    qqserr(g, "Bad output device for X11 fonts");
    warnin(g, 154);
    return;
  }
  const char* given1 = cfnt ? cfnt : "";
  const char* given2 = copt ? copt : "";
  // Small scales get a larger factor: nhchar 36 gives 12 at xscf 0.25 (12.6 cut) and 21 at 0.5
  // (21.6 cut).
  const double f = g->xscf < 0.3 ? 1.4 : 1.2;
  const double px = std::trunc(static_cast<double>(g->xscf) * g->nhchar * f);
  const int size = px > 1e6 ? 1000000 : px < 0 ? 0 : static_cast<int>(px);
  const bool standard = is_standard(given1);
  char first[sizeof g->cpsf], second[sizeof g->cpsmod];
  qqscpy(first, standard ? "-*-Times-Bold-R-Normal-" : given1, sizeof first - 1);
  if (is_standard(given2)) {
    qqscpy(second, "-*-*-*-*-iso8859-1", sizeof second - 1);
    const int cd = g->icdfnt;
    // Only the last digit of the encoding name changes with icdfnt: 4 selects iso8859-5, 7 selects
    // iso8859-7, and values not listed keep iso8859-1.
    second[std::strlen(second) - 1] = cd == 2 ? '2' : cd == 3 ? '3' : cd == 4 ? '5' : cd == 7 ? '7' : '1';
  } else {
    qqscpy(second, given2, sizeof second - 1);
  }
  int status = qqwfnt(g, first, second, size, g->nangle, g->ipslen, g->icdfnt);
  // A second family is tried only for the standard request; a font the caller named is never
  // replaced by another.
  if (status == 1 && standard) {
    qqscpy(first, "-Adobe-Utopia-Bold-R-Normal-", sizeof first - 1);
    status = qqwfnt(g, first, second, size, g->nangle, g->ipslen, g->icdfnt);
  }
  if (status == 1) {
    char text[sizeof g->cerr];
    qqscpy(text, first, sizeof text - 1);
    qqscat(text, " could not be loaded", sizeof text - 1);
    qqserr(g, text);
    warnin(g, 155);
    return;
  }
  if (status != 0) {
    qqserr(g, "Syntax error in X11 font");
    warnin(g, 156);
    return;
  }
  g->ipsfnt = 2;
  std::memcpy(g->cpsf, first, sizeof g->cpsf);
  // The option is kept as given, so a reload expands "STAN" again for the icdfnt of that moment,
  // while cpsf holds the font name that really loaded.
  qqscpy(g->cpsmod, given2, sizeof g->cpsmod - 1);
}

void winfnt(G_PLAKOR* g, const char* cfnt) {
  struct WindowsFont {
    const char* name;
    const char* x11;
  };
  static constexpr WindowsFont kFonts[] = {
      {"COURIER NEW", "-monotype-courier new-medium-r-normal-"},
      {"COURIER NEW BOLD", "-monotype-courier new-bold-r-normal-"},
      {"COURIER NEW ITALIC", "-monotype-courier new-medium-i-normal-"},
      {"COURIER NEW BOLD ITALIC", "-monotype-courier new-bold-i-normal-"},
      {"TIMES NEW ROMAN", "-monotype-times new roman-medium-r-normal-"},
      {"TIMES NEW ROMAN BOLD", "-monotype-times new roman-bold-r-normal-"},
      {"TIMES NEW ROMAN ITALIC", "-monotype-times new roman-medium-i-normal-"},
      {"TIMES NEW ROMAN BOLD ITALIC", "-monotype-times new roman-bold-i-normal-"},
      {"ARIAL", "-monotype-arial-medium-r-normal-"},
      {"ARIAL BOLD", "-monotype-arial-bold-r-normal-"},
      {"ARIAL ITALIC", "-monotype-arial-medium-i-normal-"},
      {"ARIAL BOLD ITALIC", "-monotype-arial-bold-i-normal-"},
  };
  if (!device_can(g, Ability::kInWindow)) {
    qqserr(g, "Window fonts cannot be used");
    warnin(g, 153);
    return;
  }
  char name[81];
  // Case and trailing blanks are dropped, so "Arial Bold " finds "ARIAL BOLD".
  upper_name(cfnt ? cfnt : "", 80, name);
  for (const WindowsFont& f : kFonts) {
    if (std::strcmp(name, f.name) != 0) continue;
    call::x11fnt(g, f.x11, "STAN");
    return;
  }
  qqserr(g, "Not allowed Windows font!");
  warnin(g, 153);
}

void reload_device_font(G_PLAKOR* g) {
  if (g->ipsfnt == 3) {  // a bitmap font is read for one height: the file of the new height
    char name[sizeof g->cpsf];
    qqscpy(name, g->cpsf, sizeof name - 1);
    call::bmpfnt(g, name);
    return;
  }
  if (g->ipsfnt != 2) return;
  // x11fnt writes both fields itself, so it gets copies; given cpsmod directly, it would copy the
  // field onto itself.
  char first[sizeof g->cpsf], second[sizeof g->cpsmod];
  std::memcpy(first, g->cpsf, sizeof first);
  std::memcpy(second, g->cpsmod, sizeof second);
  first[sizeof first - 1] = second[sizeof second - 1] = '\0';
  call::x11fnt(g, first, second);
}

}  // namespace plk
