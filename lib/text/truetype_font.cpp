// ttfont, the selection of a TrueType font file, and the character layer's call for one
// character of it (its polygons at the character height and its advance).
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/messages.hpp"
#include "generated/bodies/truetype.hpp"
#include "plot/plot_files.hpp"
#include "text/truetype.hpp"

namespace plk {

namespace {

constexpr std::size_t kPathMax = 256;  // characters of a font path
constexpr const char* kSystemFolder = "/usr/X11R6/lib/X11/fonts/truetype/";
constexpr int kTrueTypeFont = 4;       // ipsfnt of a TrueType font

bool regular_file(const std::string& path) {
  struct stat st;
  return path.size() <= kPathMax && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The font file: the name itself, then in the system's TrueType folder, then in the data
// folder's "fonts". A path that would be longer than a font path may be is never tried: cut,
// it would name another file.
bool find_font(G_PLAKOR* g, const char* name, std::string* path) {
  *path = name;
  if (regular_file(*path)) return true;
  *path = std::string(kSystemFolder) + name;
  if (regular_file(*path)) return true;
  char folder[kPathMax + 1];
  if (data_folder(g, folder, sizeof folder) != 0) return false;
  *path = std::string(folder) + "/fonts/" + name;
  return regular_file(*path);
}

void warn_text(G_PLAKOR* g, int code, const std::string& text) {
  qqserr(g, text.c_str());
  warnin(g, code);
}

// The warning of a reading status of qqttf1.
void load_warning(G_PLAKOR* g, int status) {
  if (status == kTtfNoFile)
    warnin(g, 36);
  else if (status == kTtfNoMemory)
    warnin(g, 53);
  else if (status == kTtfNoUnicodeCmap)
    warn_text(g, 183, "No Microsoft encoding found in table cmap");
  else if (status == kTtfNotFormat4)
    warn_text(g, 184, "Format should be 4 in table cmap");
  else if (status > kTtfMissingTable && status <= kTtfMissingTable + kTtfGlyf)
    warn_text(g, 185, std::string("Missing table ") + ttf_table_name(status - kTtfMissingTable));
  else if (status > kTtfBadTableSize && status <= kTtfBadTableSize + kTtfGlyf)
    warn_text(g, 186, std::string("Bad size in table ") + ttf_table_name(status - kTtfBadTableSize));
  else
    warn_text(g, 119, "Read error");
}

// The warning of a decoding status of one character.
void char_warning(G_PLAKOR* g, int status) {
  if (status == kTtfNoMemory)
    warnin(g, 53);
  else if (status == kTtfPointOverflow)
    warn_text(g, 187, "Overflow for contour points");
  else if (status == kTtfNotSimple)
    warn_text(g, 188, "Bad number of contours");
  else if (status == kTtfBadGlyphIndex)
    warn_text(g, 189, "Bad glyph index");
  else
    warn_text(g, 119, "Read error");
}

// A character whose polygons could not be had: nothing to draw, the default advance kept.
void drop_polygons(TtfChar* c) {
  c->xs.clear();
  c->ys.clear();
  c->lengths.clear();
  c->npoints = c->ncontours = 0;
}

}  // namespace

void ttfont(G_PLAKOR* g, const char* cfnt) {
  const char* name = cfnt ? cfnt : "";
  std::string path;
  if (std::strlen(name) > kPathMax || !find_font(g, name, &path)) {
    warnin(g, 36);
    return;
  }
  int status = kTtfOk;
  qqttf1(g, path.c_str(), g->ibytor, &status);
  if (status != kTtfOk) {
    load_warning(g, status);  // the previous font, if any, stays selected and loaded
    return;
  }
  g->ipsfnt = kTrueTypeFont;
}

bool ttf_char(G_PLAKOR* g, int code, int raw, TtfChar* out) {
  *out = TtfChar{};
  const bool fixed = g->itpfix == 1;
  out->advance = fixed ? g->xtpfix * g->xfixfc * g->xtpwth * static_cast<real>(g->nhchar - 1)
                       : static_cast<real>(g->nhchar / 4);
  const auto* f = static_cast<const TtfFont*>(g->pttfst);
  if (!f) return false;
  if (code == 32) return true;

  // Counted first, so that the arrays are allocated once at their exact size.
  int np = 0, nc = 0;
  int st = qqttf2(*f, code, nullptr, nullptr, 0, &np, nullptr, 0, &nc, g->nhchar, raw);
  if (st != kTtfOk) {
    char_warning(g, st);
    return true;
  }
  if (np == 0) return true;
  if (!out->xs.allocate(static_cast<std::uint64_t>(np)) || !out->ys.allocate(static_cast<std::uint64_t>(np)) ||
      !out->lengths.allocate(static_cast<std::uint64_t>(nc))) {
    drop_polygons(out);
    warnin(g, 53);
    return true;
  }
  st = qqttf2(*f, code, out->xs.data(), out->ys.data(), np, &out->npoints, out->lengths.data(), nc,
              &out->ncontours, g->nhchar, raw);
  if (st != kTtfOk) {
    drop_polygons(out);
    char_warning(g, st);
    return true;
  }
  out->xmin = out->xmax = out->xs[0];
  for (int i = 1; i < out->npoints; ++i) {
    if (out->xs[i] < out->xmin) out->xmin = out->xs[i];
    if (out->xs[i] > out->xmax) out->xmax = out->xs[i];
  }
  if (!fixed) out->advance = out->xmax - out->xmin;
  return true;
}

}  // namespace plk
