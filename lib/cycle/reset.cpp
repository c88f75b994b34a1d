// The plot defaults. The plain defaults and the fields of each reset keyword are columns of the
// field table (generated/reset_defaults.inc); written here are only the steps that do more than
// store a value: the line pattern, the colour table, the setters that send their state to the
// device (character height, text angle, shading pattern, window options, line width, default
// font), the cyclic slots, the release of the PostScript information text and of the user
// symbol, and the clipping.
#include "cycle/reset.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>

#include "axes/axis_system.hpp"
#include "colours/colour_tables.hpp"
#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "devices/device_table.hpp"
#include "dispatch/device_ops.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/attributes.hpp"
#include "generated/bodies/fonts.hpp"
#include "generated/bodies/line_width.hpp"
#include "generated/bodies/text.hpp"
#include "pen/hatch_fill.hpp"
#include "pen/pen_path.hpp"
#include "pen/symbols.hpp"
#include "windows/window_layer.hpp"

namespace plk {

namespace {

inline int u(const G_PLAKOR* g, int n) { return jqquni(g, n); }

// A keyword whose fields the table gives, and the function that puts them back.
struct FieldKeyword {
  const char key[5];
  void (*put)(G_PLAKOR*);
};

#include "generated/reset_defaults.inc"

void clip_window(G_PLAKOR* g) { qqhwclp(g, 0, 0, g->nxres, g->nyres, 1); }  // devices that clip themselves follow

void clip_again(G_PLAKOR* g) {
  if (g->iclipp == 2) {  // clipping held at the axis system: set it again with clipping on
    g->iclipp = 0;
    sclpax(g, 1);
    sclpax(g, 0);
    g->iclipp = 2;
  }
}

// The default height through height, which tells an active device font at once.
void character_height(G_PLAKOR* g) {
  qqstrk(g);
  height(g, u(g, 36));
}

void foreground(G_PLAKOR* g) { qqsclr(g, g->nfgclr); }

void free_psinfo(G_PLAKOR* g) {
  std::free(g->cpsinf);  // a text left without its flag is freed as well
  g->cpsinf = nullptr;
  g->ipsinf = 0;
}

void flush_pen(G_PLAKOR* g) { qqstrk(g); }

// A keyword with steps of its own: `before` runs before its table fields are put back (a flush,
// so that pending lines keep the old setting; a setter), `after` once they are (what reads them).
struct StepKeyword {
  const char key[5];
  void (*before)(G_PLAKOR*);
  void (*after)(G_PLAKOR*);
};

constexpr StepKeyword kStepKeywords[] = {
    {"ALL", [](G_PLAKOR* g) { resall(g); }, nullptr},
    {"ANGL", [](G_PLAKOR* g) { angle(g, 0); }, nullptr},
    {"CLPB", nullptr, clip_window},
    {"CLPM", nullptr, clip_again},
    {"CLPW", nullptr, clip_window},
    {"CLRC", reset_cyclic_colours, nullptr},
    {"COLO", foreground, nullptr},
    {"COLR", [](G_PLAKOR* g) {
       g->nca = (g->ncmin < g->ncmax ? g->ncmin : g->ncmax) + 1;
       g->nce = (g->ncmin > g->ncmax ? g->ncmin : g->ncmax) - 1;
     }, nullptr},
    {"HEIG", character_height, nullptr},
    {"LINC", reset_cyclic_types, nullptr},
    {"NOCL", nullptr, clip_again},
    {"NOHI", flush_pen, nullptr},
    {"PATC", reset_cyclic_patterns, nullptr},
    {"PSME", free_psinfo, nullptr},
    {"SETC", foreground, nullptr},
    {"SHDP", [](G_PLAKOR* g) { qqshdpat(g, 0); }, nullptr},
    {"SHIE", flush_pen, nullptr},
    {"SHLS", flush_pen, nullptr},
};

template <class T, std::size_t N>
constexpr bool sorted(const T (&a)[N]) {
  for (std::size_t i = 1; i < N; ++i)
    if (std::string_view(a[i - 1].key) >= std::string_view(a[i].key)) return false;
  return true;
}
static_assert(sorted(kFieldKeywords) && sorted(kStepKeywords), "keywords in alphabetical order");

// Every keyword once, from both tables.
constexpr std::size_t kKeywordCount = [] {
  std::size_t n = std::size(kFieldKeywords);
  for (const StepKeyword& s : kStepKeywords) {
    bool both = false;
    for (const FieldKeyword& f : kFieldKeywords) both = both || std::string_view(f.key) == s.key;
    n += both ? 0 : 1;
  }
  return n;
}();
static_assert(kKeywordCount == 133);

constexpr auto kKeywords = [] {
  std::array<std::string_view, kKeywordCount> all{};
  std::size_t i = 0, j = 0, n = 0;
  const std::size_t nf = std::size(kFieldKeywords), ns = std::size(kStepKeywords);
  while (i < nf || j < ns) {
    const std::string_view f = i < nf ? kFieldKeywords[i].key : "~";
    const std::string_view s = j < ns ? kStepKeywords[j].key : "~";
    all[n++] = f < s ? f : s;
    i += f <= s ? 1 : 0;
    j += s <= f ? 1 : 0;
  }
  return all;
}();

// A keyword of a table, found by halving (both are in alphabetical order).
template <class T, std::size_t N>
const T* find(const T (&a)[N], std::string_view k) {
  const T* e = std::lower_bound(std::begin(a), std::end(a), k,
                                [](const T& x, std::string_view v) { return std::string_view(x.key) < v; });
  return e != std::end(a) && std::string_view(e->key) == k ? e : nullptr;
}

}  // namespace

int reset_keyword_count() { return static_cast<int>(kKeywordCount); }
const char* reset_keyword(int k) {
  return k >= 0 && k < reset_keyword_count() ? kKeywords[static_cast<std::size_t>(k)].data() : "";
}

void reset_cyclic_types(G_PLAKOR* g) {
  for (int k = 0; k < 30; ++k) g->nctyp[k] = k % 8;
}
void reset_cyclic_colours(G_PLAKOR* g) {
  for (int k = 0; k < 30; ++k) g->ncclr[k] = g->nrclrd[k % 8];
}
void reset_cyclic_patterns(G_PLAKOR* g) {
  for (int k = 0; k < 30; ++k) g->ncpat[k] = k % 18;
}

void resatt() {
  G_PLAKOR* g = qqgglb();
  if (g) restart_attribute_cycle(g);
}

void reset(G_PLAKOR* g, const char* key) {
  // The first four characters in upper case; a shorter keyword matches only its own length.
  char k[5] = {};
  for (int i = 0; i < 4 && key && key[i]; ++i) k[i] = upper_ascii(key[i]);
  const FieldKeyword* fields = find(kFieldKeywords, k);
  const StepKeyword* steps = find(kStepKeywords, k);
  if (!fields && !steps) {
    warnc1(g, 2, key ? key : "");
    return;
  }
  if (steps && steps->before) steps->before(g);
  if (fields) fields->put(g);
  if (steps && steps->after) steps->after(g);
}

void resall(G_PLAKOR* g) {
  // A solid line; the current colour.
  qqstrk(g);
  g->nmrk = 1;
  for (auto& e : g->nmray) e = 0;
  g->nmray[0] = 1;
  g->nmrind = 1;
  g->nmidxc = 1;
  g->nstrt = 0;
  g->ncolr = 0;

  // The colour table of the device and its foreground. The metafiles carry no colour until the
  // plot sets one (their readers start with the foreground); the PostScript page starts black,
  // so the foreground is written there, and the windows and raster images draw in it.
  load_colour_table(g, device_can(g, Ability::kGreyScale) ? kTabRGrey : kTabRain);
  shwvlt(g);
  if (device_can(g, Ability::kStartsInForeground))
    qqsclr(g, g->nfgclr);
  else
    g->ncolr = g->nfgclr;

  // Every field that a plot starts from a plain value (the default column of the field table).
  put_plain_defaults(g);

  // The height through its setter, the angle, the cycling of curve attributes and its slots,
  // the shading pattern.
  character_height(g);
  angle(g, 0);
  restart_attribute_cycle(g);
  reset_cyclic_types(g);
  reset_cyclic_colours(g);
  reset_cyclic_patterns(g);
  qqshdpat(g, 0);

  // The PostScript information text belongs to the header just written.
  free_psinfo(g);
  // The user symbol belongs to the plot that defined it: the number the defaults give it is 0,
  // and symbol 0 of a new plot is the square, not the last plot's outline.
  release_user_symbol(g);

  window_option(g, kWinReset, 0);
  call::linwid(g, 1);
  // The default stroke alphabet with its slots registered: a font chosen in the previous plot
  // does not stay.
  plkalf(g);
}

}  // namespace plk
