// Writes a fixed set of plots to every device, so that two builds of the library can be
// compared byte for byte (tools/check-identical.sh). Each plot goes to its own file in the
// current folder, named after the device, the page variant and the scene; what the library
// prints goes to standard output, which the script keeps too. The library clock is fixed, so
// the date and time in the file headers do not differ between runs.
//
// Built against the static library of one precision (the C interface plus the clock, which is
// internal and hidden only from the shared libraries).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "identity_frame.hpp"

// The box and frame primitives, which no public routine of these plots reaches.
struct G_PLAKOR;
namespace plk {
G_PLAKOR* qqgglb();
void dbox(G_PLAKOR* g, real x1, real y1, real x2, real y2, int colour);
void dframe(G_PLAKOR* g, int x, int y, int w, int h, int t, real angle);
}  // namespace plk

namespace {

using identity::rgb;

// Lines in every predefined style, user patterns with dash colours, and lines cut by the
// page border.
void scene_lines() {
  for (int t = 0; t < 8; ++t) {
    lintyp(t);
    setclr(30 * t + 10);
    line(100, 100 + 60 * t, 2800, 200 + 60 * t);
  }
  const int pattern[4] = {40, 10, 5, 10};
  myline(pattern, 4);
  const int colours[3] = {rgb(200, 0, 0), rgb(0, 160, 0), rgb(0, 0, 220)};
  linclr(colours, 3);
  for (int i = 0; i < 12; ++i) line(200 + 200 * i, 700, 300 + 180 * i, 1900);
  linclr(colours, 0);
  solid();
  line(-500, -300, 3500, 2500);  // through the page, both ends outside
  dash();
  line(1484, 1050, 6000, 1050);
  solid();
  color("RED");
  line(100, 2000, 2800, 2000);
  color("FORE");
}

// Widths through the software outlines and the device widths, with every cap and join.
void scene_widths() {
  const char* caps[3] = {"CUT", "ROUND", "LONG"};
  const char* joins[3] = {"SHARP", "ROUND", "TRUNC"};
  for (int i = 0; i < 3; ++i) {
    lncap(caps[i]);
    lnjoin(joins[i]);
    for (int k = 0; k < 3; ++k) {
      const int w = k == 0 ? 1 : k == 1 ? 5 : 20;
      linwid(w);
      const int x = 200 + 900 * i, y = 300 + 500 * k;
      line(x, y, x + 300, y + 200);
      line(x + 300, y + 200, x + 600, y);
    }
  }
  penwid(static_cast<real>(0.5));
  line(200, 1800, 2700, 1700);
  penwid(static_cast<real>(2.5));
  line(200, 1900, 2700, 1800);
  lnmlt(static_cast<real>(3));
  linwid(12);
  line(1400, 1900, 1500, 1400);
  line(1500, 1400, 1600, 1900);
  hwmode("OFF", "LINE");
  linwid(9);
  line(300, 2000, 2600, 2050);
  hwmode("ON", "LINE");
  linwid(1);
}

// A clip window, the page border, no clipping, and a wide line cut by the window.
void scene_clip() {
  clpwin(300, 300, 1400, 1200);
  for (int i = 0; i < 20; ++i) line(100 + 140 * i, 100, 2900 - 140 * i, 2000);
  linwid(15);
  line(300, 1000, 2700, 1100);
  linwid(1);
  const int px[5] = {300, 2600, 2000, 900, 400}, py[5] = {300, 500, 1800, 1900, 1200};
  shdpat(16);
  setclr(rgb(0, 120, 200));
  areaf(px, py, 5);
  clpbor("PAGE");
  setclr(rgb(0, 0, 0));
  line(0, 0, 2968, 2098);
  noclip();
  line(-100, 50, 3100, 60);
}

// Shielded rectangles (plain, rotated, with frames) that the lines go around.
void scene_shields() {
  shlrec(600, 500, 700, 400);
  shlrct(1700, 700, 600, 300, static_cast<real>(30));
  frmbar(3);
  shlrec(1200, 1300, 500, 300);
  for (int i = 0; i < 30; ++i) line(100, 100 + 65 * i, 2850, 180 + 60 * i);
  shield("MESS", "VIS");
  shlres(1);
  dash();
  for (int i = 0; i < 10; ++i) line(100 + 280 * i, 100, 150 + 270 * i, 2000);
  shlres(2);
  solid();
}

// Filled areas: every shading pattern, the native solid fill and its software form, crossed
// hatches, a user pattern, and areas that leave the clip window.
void scene_fills() {
  for (int i = 0; i < 18; ++i) {
    const int x = 120 + (i % 9) * 310, y = 120 + (i / 9) * 330;
    const int px[4] = {x, x + 250, x + 250, x}, py[4] = {y, y, y + 250, y + 250};
    setclr(i < 9 ? rgb(0, 0, 0) : 40 + 10 * i);
    shdpat(i);
    areaf(px, py, 4);
  }
  const int tx[6] = {200, 900, 1300, 1100, 600, 150}, ty[6] = {900, 800, 1200, 1700, 1800, 1300};
  shdpat(16);
  setclr(rgb(220, 100, 0));
  areaf(tx, ty, 6);
  hwmode("OFF", "SHAD");
  const int ux[6] = {1500, 2200, 2600, 2400, 1900, 1450};
  areaf(ux, ty, 6);
  hwmode("ON", "SHAD");
  mypat(45, 2, 4, 1);
  setclr(rgb(0, 0, 180));
  const int vx[4] = {2500, 3200, 3100, 2450}, vy[4] = {1500, 1550, 2300, 2200};
  areaf(vx, vy, 4);
  noarln();
  shdpat(7);
  const int wx[3] = {300, 1200, 700}, wy[3] = {1850, 1900, 2050};
  areaf(wx, wy, 3);
  shdpat(0);
}

// Marker symbols in sizes, angles and colours, and a filled user symbol.
void scene_symbols() {
  for (int i = 0; i < 24; ++i) {
    hsymbl(40 + 10 * (i % 6));
    setclr(i < 12 ? rgb(0, 0, 0) : rgb(0, 90, 200));
    symbol(i, 150 + (i % 12) * 230, 300 + (i / 12) * 300);
  }
  symrot(static_cast<real>(25));
  for (int i = 0; i < 24; ++i) symbol(i, 150 + (i % 12) * 230, 1000 + (i / 12) * 300);
  symrot(0);
  const real ax[7] = {-1.0f, 0.2f, 0.2f, 1.0f, 0.2f, 0.2f, -1.0f};
  const real ay[7] = {0.3f, 0.3f, 0.9f, 0.0f, -0.9f, -0.3f, -0.3f};
  mysymb(ax, ay, 7, 30, 1);
  hsymbl(150);
  setclr(rgb(200, 0, 0));
  symbol(30, 1400, 1800);
  mysymb(ax, ay, 7, 31, 0);
  symbol(31, 1800, 1800);
}

// Colours: the tables, table entries, a user table and explicit colours.
void scene_colours() {
  const char* tables[5] = {"SMALL", "GREY", "RRAIN", "VGA", "TEMP"};
  shdpat(16);
  for (int t = 0; t < 5; ++t) {
    setvlt(tables[t]);
    for (int i = 0; i < 32; ++i) {
      const int x = 100 + i * 85, y = 100 + t * 300;
      const int px[4] = {x, x + 80, x + 80, x}, py[4] = {y, y, y + 250, y + 250};
      setclr(i * 8);
      areaf(px, py, 4);
    }
  }
  setvlt("RAIN");
  setind(5, static_cast<real>(0.25), static_cast<real>(0.5), static_cast<real>(0.75));
  setclr(5);
  line(100, 1700, 2800, 1750);
  real r[4] = {0, 1, 0.5f, 0.2f}, gr[4] = {0, 0.2f, 1, 0.4f}, b[4] = {0, 0.6f, 0, 1};
  myvlt(r, gr, b, 4);
  for (int i = 0; i < 4; ++i) {
    setclr(i);
    line(100 + 600 * i, 1850, 600 + 600 * i, 2000);
  }
  setclr(rgb(12, 34, 56));
  line(100, 2050, 2800, 2050);
}

// Filled boxes (clipped to the clip window, degenerate ones too) and frames in and out.
void scene_boxes() {
  G_PLAKOR* g = plk::qqgglb();
  for (int i = 0; i < 10; ++i)
    plk::dbox(g, static_cast<real>(100 + 250 * i), static_cast<real>(100 + 40 * i), static_cast<real>(300 + 250 * i),
              static_cast<real>(500 + 60 * i), i % 2 ? rgb(20 * i, 100, 200 - 15 * i) : 16 * i + 3);
  plk::dbox(g, 500, 1200, 500, 1400, rgb(0, 0, 0));  // no width
  plk::dbox(g, 700, 1300, 900, 1300, rgb(0, 0, 0));  // no height
  plk::dbox(g, -300, 1500, 3500, 1700, rgb(90, 90, 90));  // wider than the page
  clpwin(1000, 1000, 800, 600);
  plk::dbox(g, 800, 900, 1400, 1400, rgb(250, 0, 0));
  clpbor("PAGE");
  noclip();
  plk::dframe(g, 200, 1800, 600, 200, 5, 0);
  plk::dframe(g, 1000, 1800, 600, 200, -4, 0);
  plk::dframe(g, 1800, 1750, 500, 200, 3, static_cast<real>(20));
}

// The name of the plot being drawn, for the files a scene writes besides the plot file.
std::string g_plot;

// Texts in the device's own font and in the strokes: formulas with brackets, a font that some
// devices do not have, shaded characters, fonts of other devices, the emblem, and what the
// device answers about its pixels.
void scene_text() {
  hwfont();
  height(40);
  messag("Device font (\xa9 1990) 0123", 100, 150);
  texmod("ON");
  messag("$\\left( \\frac{a}{b+1} \\right) \\left\\{ x^2_i \\right\\} \\left[ \\sqrt{y} \\right] \\copyright$", 100,
         350);
  texmod("OFF");
  psfont("Helvetica-Bold");
  messag("Helvetica {[()]}", 100, 600);
  x11fnt("STAN", "STAN");
  winfnt("Arial");
  bmpfnt("SIMPLEX");
  messag("Bitmap font", 100, 800);
  helve();
  shdcha();
  height(80);
  messag("Shaded", 100, 1000);
  ttfont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  messag("TrueType", 1200, 1000);
  complx();
  qeltpl(1);
  std::printf("pixels %d %d\n", nxpixl(1000, 700), nypixl(1000, 700));
  veklogo(2000, 1500, 100, "NOTE");
}

// Figures and colour plots: sectors, hatched areas of every density, the axis background,
// cells, smooth quadrilaterals and shaded contours, the reversed screen, a changed table entry,
// the image routines and a new page.
void scene_figures() {
  sector(500, 500, 100, 300, static_cast<real>(10), static_cast<real>(250), 40);
  pie(1300, 500, 300, static_cast<real>(30), static_cast<real>(200));
  for (int i = 0; i < 18; ++i) {
    const int x = 1800 + (i % 6) * 180, y = 200 + (i / 6) * 180;
    const int px[4] = {x, x + 150, x + 150, x}, py[4] = {y, y, y + 150, y + 150};
    shdpat(i);
    areaf(px, py, 4);
  }
  shdpat(16);
  real xs[10], ys[10], zm[100], xq[12], yq[12], zq[12];
  for (int i = 0; i < 10; ++i) xs[i] = ys[i] = static_cast<real>(i);
  for (int i = 0; i < 100; ++i) zm[i] = static_cast<real>(0.5 + 0.5 * std::sin(0.3 * i));
  for (int i = 0; i < 12; ++i) {
    xq[i] = static_cast<real>(1 + (i % 4) + (i / 4 == 1 ? 0.5 : 0));
    yq[i] = static_cast<real>(1 + 2 * (i / 4));
    zq[i] = static_cast<real>(i / 12.0);
  }
  axspos(300, 2000);
  axslen(1000, 800);
  graf3(0, 9, 0, 3, 0, 9, 0, 3, 0, 1, 0, static_cast<real>(0.25));
  crvmat(zm, 10, 10, 2, 2);
  shdmod("SMOO", "SURF");
  crvqdr(xq, yq, zq, 12);
  shdmod("PIXE", "CURV");
  curve3(xs, ys, zm, 10);
  endgrf();
  axspos(1700, 2000);
  graf(0, 9, 0, 3, 0, 9, 0, 3);
  axsers();
  const real levels[4] = {0.2f, 0.4f, 0.6f, 0.8f};
  conshd(xs, 10, ys, 10, zm, levels, 4);
  endgrf();
  revscr();
  setind(3, static_cast<real>(0.1), static_cast<real>(0.2), static_cast<real>(0.3));
  tprini();
  tprfin();
  pdfmrk("Mark", "CHAP");
  rpng((g_plot + "_export.png").c_str());
  sendbf();
  newpag();
  sector(500, 500, 0, 200, static_cast<real>(0), static_cast<real>(90), 200);
  erase();
}

using identity::Scene;
using identity::Variant;

const Scene kScenes[] = {{"lines", scene_lines},     {"widths", scene_widths},   {"clip", scene_clip},
                         {"shields", scene_shields}, {"fills", scene_fills},     {"symbols", scene_symbols},
                         {"colours", scene_colours}, {"boxes", scene_boxes},     {"text", scene_text},
                         {"figures", scene_figures}};

// Page variants: the default landscape page, the page turned by pagmod, a portrait page, the
// turn switched off, and a reversed background.
const Variant kVariants[] = {
    {"land", [] {}},
    {"port", [] { pagmod("PORT"); }},
    {"da4p", [] { setpag("DA4P"); }},
    {"none", [] { pagmod("NONE"); }},
    {"reve", [] { scrmod("REVERS"); }},
};

// PDFU is the PDF device with its streams uncompressed. The raster devices and the window draw
// into a small image (the window layer without a display leaves no file of the window).
const char* const kDevices[] = {"GKSP", "CGM", "HPGL", "HPA4", "POST", "PSCL", "EPS", "PS", "PDF",  "PDFU",
                                "SVG",  "IPE", "WMF",  "EMF",  "JAVA", "TIFF", "IMAG", "PNG", "PPM", "BMP",
                                "GIF",  "VIRT", "XWIN"};
bool raster_device(const char* dev) {
  for (const char* r : {"TIFF", "IMAG", "PNG", "PPM", "BMP", "GIF", "VIRT", "XWIN"})
    if (std::strcmp(dev, r) == 0) return true;
  return false;
}

}  // namespace

int main() {
  identity::fix_clock();
  plklog("none");
  for (const char* dev : kDevices) {
    for (const Variant& v : kVariants) {
      for (const Scene& s : kScenes) {
        std::string name = std::string(dev) + "_" + v.name + "_" + s.name;
        if (std::strcmp(dev, "JAVA") == 0) name = "J" + std::string(v.name) + s.name;
        std::printf("== %s\n", name.c_str());
        std::fflush(stdout);
        g_plot = name;
        identity::start_case(dev, v, raster_device(dev), 424, 300, name);
        s.draw();
        plkfin();
        delglb();  // every plot starts from a new record
      }
    }
  }
  // Two plots on one record: the settings kept across plots, and the versioned file names.
  filmod("COUNT");
  for (int k = 0; k < 2; ++k) {
    metafl("POST");
    plkini();
    scene_lines();
    plkfin();
  }
  metafl("CGM");
  cgmver(4);
  setfil("cgm_v4");
  plkini();
  scene_fills();
  plkfin();
  return 0;
}
