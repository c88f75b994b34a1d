// The nine built-in colour tables, the named colours and colour roles that follow the device,
// and the routines that set and read single entries.
#include "colours/colour_tables.hpp"

#include <utility>

#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "core/numeric.hpp"
#include "devices/device_table.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/colour_tables.hpp"

namespace plk {

namespace {

constexpr int pack(int r, int g, int b) { return (r << 16) | (g << 8) | b; }

// num / den rounded to the nearest integer, halves up (num >= 0, den > 0).
constexpr int round_ratio(long long num, long long den) { return static_cast<int>((2 * num + den) / (2 * den)); }

// The rainbow: black at 0, white at 255, and between these rows each component runs linearly,
// rounded to the nearest integer.
struct RainRow {
  int i, r, g, b;
};
constexpr RainRow kRainRows[] = {{1, 34, 0, 68},     {5, 51, 0, 102},    {13, 51, 0, 170},   {18, 34, 0, 204},
                                 {22, 34, 0, 238},   {26, 17, 0, 255},   {30, 0, 0, 255},    {96, 0, 255, 255},
                                 {117, 0, 255, 170}, {130, 0, 255, 68},  {138, 0, 255, 0},   {146, 68, 255, 0},
                                 {192, 255, 255, 0}, {254, 255, 0, 0}};

constexpr int rain_entry(int i) {
  if (i == 0) return 0x000000;
  if (i == 255) return 0xFFFFFF;
  int s = 0;
  while (kRainRows[s + 1].i < i) ++s;
  const RainRow& a = kRainRows[s];
  const RainRow& b = kRainRows[s + 1];
  const int len = b.i - a.i, k = i - a.i;
  auto lerp = [&](int x, int y) { return round_ratio(static_cast<long long>(x) * len + (y - x) * k, len); };
  return pack(lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b));
}

// The spectrum: black at 0, white at 255; entries 1-254 are saturated colours of full value whose
// hue falls from 300 degrees (magenta) to 0 (red). The hue is piecewise linear through 240, 180,
// 120 and 60 degrees at entries 52, 102, 153 and 204, so that these entries are exactly blue,
// cyan, green and yellow (a single straight hue line cannot meet both ends and these four).
// Each piece lies in one hue sector, where one component runs linearly between 0 and 255 while
// the others stay at 0 or 255; it is rounded as hsvrgb's result would be (times 255, plus 0.5,
// truncated), here in exact integer arithmetic.
constexpr int kSpecAnchor[] = {1, 52, 102, 153, 204, 254};

constexpr int spec_entry(int i) {
  if (i == 0) return 0x000000;
  if (i == 255) return 0xFFFFFF;
  int s = 0;
  while (kSpecAnchor[s + 1] < i) ++s;
  const int len = kSpecAnchor[s + 1] - kSpecAnchor[s], k = i - kSpecAnchor[s];
  const int up = round_ratio(255LL * k, len);  // rising from 0 to 255 along the piece
  const int down = 255 - up;
  switch (s) {
    case 0: return pack(down, 0, 255);   // magenta to blue
    case 1: return pack(0, up, 255);     // blue to cyan
    case 2: return pack(0, 255, down);   // cyan to green
    case 3: return pack(up, 255, 0);     // green to yellow
    default: return pack(255, down, 0);  // yellow to red
  }
}

// Temperature: black through red, orange and yellow to white. Components are round(x) = x + 0.5
// truncated of 255/150 i, 255/135 (i - 120) and 255/65 (i - 190), computed exactly.
constexpr int temp_entry(int i) {
  const int r = i < 150 ? round_ratio(255LL * i, 150) : 255;
  const int g = i < 120 ? 0 : round_ratio(255LL * (i - 120), 135);
  const int b = i < 190 ? 0 : round_ratio(255LL * (i - 190), 65);
  return pack(r, g, b);
}

struct Table {
  int e[256];
};
template <int (*F)(int)>
constexpr Table make_table() {
  Table t{};
  for (int i = 0; i < 256; ++i) t.e[i] = F(i);
  return t;
}
constexpr Table kRain = make_table<rain_entry>();
constexpr Table kSpec = make_table<spec_entry>();
constexpr Table kTemp = make_table<temp_entry>();

static_assert(kSpec.e[52] == 0x0000FF && kSpec.e[102] == 0x00FFFF && kSpec.e[153] == 0x00FF00 &&
              kSpec.e[204] == 0xFFFF00 && kSpec.e[1] == 0xFF00FF && kSpec.e[254] == 0xFF0000);
static_assert(kRain.e[1] == 0x220044 && kRain.e[96] == 0x00FFFF && kRain.e[192] == 0xFFFF00 && kRain.e[254] == 0xFF0000);
static_assert(kTemp.e[255] == 0xFFFFFF && kTemp.e[0] == 0);

constexpr int kSmall[9] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF8000, 0x00FFFF, 0xFF00FF};
constexpr int kVga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                          0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Named colours WHITE, RED, GREEN, YELLOW, BLUE, ORANGE, CYAN, MAGENTA, BLACK (explicit values).
constexpr int kNamedStandard[9] = {0x01FFFFFF, 0x010000FF, 0x0100FF00, 0x0100FFFF, 0x01FF0000,
                                   0x010080FF, 0x01FFFF00, 0x01FF00FF, 0x01000000};
constexpr int kNamedGrey[9] = {0x01FFFFFF, 0x01E6E6E6, 0x01B9B9B9, 0x01969696, 0x015F5F5F,
                               0x01D7D7D7, 0x01AFAFAF, 0x016E6E6E, 0x01000000};

const char* const kTableKeys = "SMAL+RAIN+SPEC+GREY+RRAI+RSPE+RGRE+VGA +TEMP";
// getvlt's names; TEMP has no short name of its own and is reported as "TEMP".
const char* const kTableNames[kTableCount] = {"SMALL", "RAIN", "SPEC", "GREY", "RRAIN", "RSPEC", "RGREY", "VGA", "TEMP"};

bool reversed_table(int id) { return id == kTabRRain || id == kTabRSpec || id == kTabRGrey; }

// A fraction inside [-eps, 1 + eps]; NaN is outside.
bool fraction_ok(const G_PLAKOR* g, real x) { return x >= -g->eps && x <= 1 + g->eps; }

}  // namespace

void builtin_table(int id, int out[256]) {
  for (int i = 0; i < 256; ++i) out[i] = -1;
  switch (id) {
    case kTabSmall:
      for (int i = 0; i < 9; ++i) out[i] = kSmall[i];
      break;
    case kTabVga:
      for (int i = 0; i < 16; ++i) out[i] = kVga[i];
      break;
    case kTabRain:
    case kTabRRain:
      for (int i = 0; i < 256; ++i) out[i] = kRain.e[i];
      break;
    case kTabSpec:
    case kTabRSpec:
      for (int i = 0; i < 256; ++i) out[i] = kSpec.e[i];
      break;
    case kTabGrey:
    case kTabRGrey:
      for (int i = 0; i < 256; ++i) out[i] = i * 0x010101;
      break;
    case kTabTemp:
      for (int i = 0; i < 256; ++i) out[i] = kTemp.e[i];
      break;
    default:
      return;
  }
  if (reversed_table(id))
    for (int i = 0; i < 128; ++i) std::swap(out[i], out[255 - i]);
}

void load_colour_table(G_PLAKOR* g, int id) {
  const DeviceRow& device = device_row(g->ndev);
  if (device.can(Ability::kSmallTable)) id = kTabSmall;  // these plotters know only the small table
  if (id < 0 || id >= kTableCount) return;
  g->nclrtb = id;

  const bool paper = device.can(Ability::kWhitePaper);
  const bool grey = id == kTabGrey || id == kTabRGrey;
  const bool reversed = reversed_table(id);
  const bool ramp = id == kTabRain || id == kTabSpec || id == kTabGrey || id == kTabTemp;

  // Named colours, then WHITE and BLACK made visible on the device's background.
  int* named = g->nrclrd;
  for (int i = 0; i < 9; ++i) named[i] = grey ? kNamedGrey[i] : kNamedStandard[i];
  int& white = named[0];
  int& black = named[8];
  if (id == kTabSmall || grey) black = white;
  if (id == kTabSmall && paper) white = black = kExplicitBlack;
  if (ramp && device.can(Ability::kRampWhiteIsBlack)) white = kExplicitBlack;
  if (reversed) {
    if (paper)
      white = black = kExplicitBlack;
    else if (g->ndepth <= 8)
      std::swap(white, black);
  }
  if (id == kTabVga && paper) {
    white = kExplicitBlack;
    black = kExplicitWhite;
  }

  // Entries, unless myvlt stored a table before the plot started: that one is kept once.
  if (g->imyvlt == 1) {
    g->imyvlt = 0;
  } else {
    int t[256];
    builtin_table(id, t);
    for (int i = 0; i < 256; ++i)
      if (t[i] >= 0) g->ivlt[i] = t[i];
    if (id == kTabSmall && paper) std::swap(g->ivlt[0], g->ivlt[1]);  // white paper, black pen
    if (id == kTabVga && paper) std::swap(g->ivlt[0], g->ivlt[15]);
  }

  // Roles: foreground, background, the colour range and the colours below and above it.
  g->nfgclr = 255;
  g->nbgclr = 0;
  g->ncmin = 0;
  g->ncmax = 255;
  int top = 255;
  if (device.can(Ability::kRampsOnWhite) && ramp) {
    g->nfgclr = 0;
    g->nbgclr = 255;
  } else if (id == kTabSmall) {
    g->ncmax = 9;
    g->nfgclr = 1;
    top = 9;
  } else if (id == kTabVga) {
    g->ncmax = 15;
    g->nfgclr = 15;
    top = 15;
  } else if (reversed && g->ndepth > 8 && !device.can(Ability::kReversedKeepsRoles)) {
    g->nfgclr = 0;
    g->nbgclr = 255;
  }
  g->nca = 1;
  g->nce = top - 1;

  // Reverse screen mode: dark drawing on a light background on the devices with a background.
  if (g->inoers == 2 && device.can(Ability::kBackground)) {
    const int k = id == kTabSmall ? 1 : (id == kTabVga ? 15 : 255);
    std::swap(g->ivlt[0], g->ivlt[k]);
    std::swap(g->ncmin, g->ncmax);
    if (id == kTabSmall || grey)
      white = black = kExplicitBlack;
    else
      std::swap(white, black);
  }

  // The cyclic colours follow the named colours; BLACK is not among them.
  for (int j = 0; j < 30; ++j) g->ncclr[j] = named[j % 8];
}

void setvlt(G_PLAKOR* g, const char* ctab) {
  const int key = jqqind(g, kTableKeys, kTableCount, ctab ? ctab : "");
  if (key == 0) return;
  load_colour_table(g, key - 1);
  shwvlt(g);
  qqsclr(g, g->nfgclr);
}

void myvlt(G_PLAKOR* g, const plk_real* xr, const plk_real* xg, const plk_real* xb, int n) {
  if (jqqval(g, n, 1, 256) != 0) return;
  if (!xr || !xg || !xb) {
    warnin(g, 2);
    return;
  }
  for (int i = 0; i < n; ++i)
    if (!fraction_ok(g, xr[i]) || !fraction_ok(g, xg[i]) || !fraction_ok(g, xb[i])) {
      warnin(g, 2);
      return;
    }
  for (int i = 0; i < n; ++i)
    g->ivlt[i] = pack(nintqq(255 * xr[i]), nintqq(255 * xg[i]), nintqq(255 * xb[i]));
  if (g->nlev == 0)
    g->imyvlt = 1;  // kept by the table set at the next plot start
  else
    shwvlt(g);
}

bool set_entry(G_PLAKOR* g, int index, real red, real green, real blue) {
  if (jqqval(g, index, 0, 255) != 0) return false;
  if (!fraction_ok(g, red) || !fraction_ok(g, green) || !fraction_ok(g, blue)) {
    warnin(g, 2);
    return false;
  }
  auto byte = [](real x) { return static_cast<int>(255 * x + static_cast<real>(0.5)); };
  g->ivlt[index] = pack(byte(red), byte(green), byte(blue));
  if (device_can(g, Ability::kLivePalette)) shwvlt(g);
  return true;
}

void setind(G_PLAKOR* g, int index, plk_real xr, plk_real xg, plk_real xb) { set_entry(g, index, xr, xg, xb); }

void getind(G_PLAKOR* g, int icol, plk_real* xr, plk_real* xg, plk_real* xb) {
  if (!is_explicit_colour(icol) && jqqval(g, icol, 0, 255) != 0) return;
  if (!xr || !xg || !xb) {
    warnin(g, 2);
    return;
  }
  qqgrgb(g, icol, xr, xg, xb);
}

const char* getvlt(G_PLAKOR* g) {
  const int id = g->nclrtb;
  qqscpy(g->cvltnm, id >= 0 && id < kTableCount ? kTableNames[id] : "", 7);
  return g->cvltnm;
}

}  // namespace plk
