// Generates the twelve logo pictures of data/vek (the pictures of veklogo) with the library
// itself: each picture is a plot on the GIF device, the page fitted to the picture, holding the
// emblem and the library's name in DejaVu Sans (read by the library's own TrueType reader);
// the TEXT kind adds a line below. The GIF files come from the library's GIF writer.
//
//   plakor_logogen OUTPUT_FOLDER [FONT_FILE]
//
// FONT_FILE defaults to Debian's DejaVu Sans. The files are committed; the build does not run
// this.
#include <cstdio>
#include <string>

#include "core/gate.hpp"
#include "generated/bodies.hpp"

namespace {

struct Logo {
  int size;
  bool text;  // the kind TEXT: a second line
  int w, h;   // the box of veklogo in plot units; the picture has twice as many pixels
};

constexpr Logo kLogos[] = {{100, false, 100, 40}, {125, false, 124, 52}, {150, false, 149, 65},
                           {175, false, 176, 76}, {200, false, 200, 100}, {300, false, 300, 130},
                           {100, true, 100, 58},  {125, true, 124, 71},  {150, true, 148, 82},
                           {175, true, 176, 96},  {200, true, 200, 120}, {300, true, 300, 170}};

// Plot units per pixel: the page is this many times the picture.
constexpr int kUnits = 10;

// Sets the largest character height up to `most` at which text is at most `width` long.
int fitted_height(G_PLAKOR* g, const char* text, int most, int width) {
  plk::call::height(g, 100);
  const int len = plk::call::nlmess(g, text);
  int h = len > 0 ? 100 * width / len : most;
  if (h > most) h = most;
  plk::call::height(g, h);
  return h;
}

bool write_logo(const Logo& l, const std::string& folder, const std::string& font) {
  const std::string name = folder + "/logo" + std::to_string(l.size) + (l.text ? "t" : "") + ".gif";
  const int pw = 2 * l.w, ph = 2 * l.h;  // pixels
  G_PLAKOR* g = plk::jqqlev(0, 0, "logogen");
  plk::call::metafl(g, "GIF");
  plk::call::setfil(g, name.c_str());
  plk::call::filmod(g, "DELETE");
  plk::call::scrmod(g, "REVERSE");  // black on white
  plk::call::winsiz(g, pw, ph);
  plk::call::page(g, pw * kUnits, ph * kUnits);
  plk::call::plkini(g);
  if (g->nlev != 1) return false;
  plk::call::errmod(g, "PROTOCOL", "OFF");
  // The name line fills the upper part, the emblem stands at its left as high as the line box.
  const int line = ph * kUnits * (l.text ? 40 : 58) / 58;  // the height of the name line
  const int margin = line / 8;
  const int side = line - 2 * margin;
  plk::call::qltsiz(g, side);
  plk::call::qltpos(g, margin, margin);
  plk::call::qeltpl(g, 1);
  plk::call::ttfont(g, font.c_str());
  if (g->ipsfnt != 4) return false;
  plk::call::shdcha(g);
  // The name as high as three fifths of the emblem, or lower where the page is too narrow.
  const int x = side + 3 * margin;
  const int name_h = fitted_height(g, "Plakor", side * 3 / 5, pw * kUnits - x - margin);
  plk::call::messag(g, "Plakor", x, margin + (side - name_h) / 2);
  if (l.text) {
    const char* second = "scientific plotting";
    const int h = fitted_height(g, second, (ph * kUnits - line) * 3 / 5, pw * kUnits - 2 * margin);
    plk::call::messag(g, second, margin, line + (ph * kUnits - line - h) / 2);
  }
  plk::call::plkfin(g);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: plakor_logogen OUTPUT_FOLDER [FONT_FILE]\n");
    return 2;
  }
  const std::string font = argc > 2 ? argv[2] : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  for (const Logo& l : kLogos) {
    if (!write_logo(l, argv[1], font)) {
      std::fprintf(stderr, "plakor_logogen: logo %d%s failed\n", l.size, l.text ? "t" : "");
      return 1;
    }
  }
  return 0;
}
