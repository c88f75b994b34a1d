/* The demo: on every vector device (GKSPAK plakor.met, PostScript plakor.psc, EPS plakor.eps,
   SVG plakor.svg, PDF plakor.pdf, CGM plakor.cgm, HPGL plakor.hpg, Java applet plakor.java, WMF
   plakor.wmf, EMF plakor.emf, Ipe plakor.ipe) and as a PNG image (plakor.png) a graph: a linear
   axis system with a title, three curves with symbols and a legend; then logarithmic, crossed,
   time and date axis systems: on a second page where the file has pages (PostScript, PDF, CGM,
   Ipe), else in a second plot (plakor_axes.<extension>) on the vector devices; then the fan of
   coloured rays and a wave
   (plakor_lines.psc), a page of filled areas, patterns, symbols and a colour table in PostScript
   (plakor_areas.psc) and as a PNG image (plakor_areas.png), and a page of texts in PostScript,
   PDF and SVG (plakor_text.psc, plakor_text.pdf, plakor_text.svg), a page of the standard
   PostScript fonts and formulas (plakor_fonts.psc), map pages with their grids in colour
   PostScript (plakor_maps*.psc), a page of world maps with shaded continents and countries
   (plakor_world.psc), a page of a vector field, its streamlines and a line-integral convolution
   image (plakor_fields.psc, plakor_fields.png), a page of shaded contours, labelled contour
   lines and a colour plot with its colour bar on every vector device and as a PNG image
   (plakor_contours.<extension>), a page of bar graphs, error bars, candlesticks and pies on
   every vector device (plakor_bars.<extension>), a page of 3-D axis systems in the four label
   modes with their boxes, grid planes and 3-D curves on every vector device and as a PNG image
   (plakor_axes3d.<extension>), a page of solids, tubes, 3-D symbols, a field of 3-D arrows,
   3-D streamlines and 3-D bars as a z-buffered PNG image and a depth-sorted PDF
   (plakor_objects3d.png, plakor_objects3d.pdf); then polar axis systems (plakor_polar.psc),
   a page of surfaces (plakor_surfaces.psc, plakor_surfaces.pdf, plakor_surfaces.png),
   impedance and admittance Smith charts (plakor_smith.psc) and the quick plots
   (plakor_qplot.svg, plakor_qplsca.pdf, plakor_qplcrv.psc, plakor_qplbar.svg, plakor_qplpie.pdf,
   plakor_qplsur.svg). */
#include <math.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "plakor.h"

/* Explicit colours: 0x01BBGGRR. */
#define RGB(r, g, b) (0x01000000 + (r) + 256 * (g) + 65536 * (b))

/* A graph: a linear axis system with names and a two-line title, the first line underlined,
   three curves with symbols (a damped sine, a damped cosine and a spline through a few
   measurements), and a legend in the upper right corner of the axis system, above the curves. */
static void linear_page(void) {
  static const float xm[7] = {5.0f, 20.0f, 35.0f, 50.0f, 65.0f, 80.0f, 95.0f};
  static const float ym[7] = {0.55f, -0.35f, 0.7f, -0.6f, 0.25f, 0.85f, -0.2f};
  static float x[101], y1[101], y2[101];
  char cbuf[3 * 32];
  int i;
  for (i = 0; i <= 100; ++i) {
    x[i] = (float)i;
    y1[i] = (float)(exp(-i / 60.0) * sin(i / 8.0));
    y2[i] = (float)(exp(-i / 60.0) * cos(i / 8.0));
  }
  name("Time in seconds", "X");
  name("Amplitude", "Y");
  labdig(-1, "X");
  labdig(1, "Y");
  ticks(5, "XY");
  titlin("A linear axis system with three curves", -1);
  titlin("0 to 100 in steps of 10, -1.5 to 1.5 in steps of 0.5", 3);
  legini(cbuf, 3, 32);
  graf(0.0, 100.0, 0.0, 10.0, -1.5, 1.5, -1.5, 0.5); /* room above the curves for the legend */
  title();
  chncrv("BOTH");
  clrcyc(2, RGB(210, 0, 0)); /* colours that plain PostScript keeps, where named ones turn pale grey */
  clrcyc(3, RGB(0, 150, 0));
  hsymbl(18);
  incmrk(10);
  marker(15);
  curve(x, y1, 101);
  curve(x, y2, 101);
  polcrv("SPLI");
  incmrk(1);
  curve(xm, ym, 7);
  polcrv("LINE");
  incmrk(0);
  leglin(cbuf, "exp(-t/60) sin(t/8)", 1);
  leglin(cbuf, "exp(-t/60) cos(t/8)", 2);
  leglin(cbuf, "measurements (spline)", 3);
  legtit("Curves");
  legend(cbuf, 7);
  endgrf();
}

/* Four axis systems on one page, each with a curve: a logarithmic one (the gain of a low-pass
   filter), crossed axes through the origin (a cubic), a time axis of a day with a step of six
   hours (a load curve) and a date axis of 400 days with German month names, scaled
   automatically (monthly readings with symbols). */
static void axes_page(void) {
  enum { N = 81, D = 14 };
  static float f[N], gain[N], x[N], y[N], t[N], load[N], day[D], reading[D];
  static const float days[2] = {40.0f, 440.0f};
  int i;
  for (i = 0; i < N; ++i) {
    f[i] = (float)pow(10.0, 4.0 * i / (N - 1));
    gain[i] = (float)(100.0 / sqrt(1.0 + pow(f[i] / 50.0, 2.0)));
    x[i] = (float)(-5.0 + 10.0 * i / (N - 1));
    y[i] = (float)(0.04 * x[i] * x[i] * x[i] - x[i]); /* past the labels beside the axes */
    t[i] = (float)(86400.0 * i / (N - 1));
    load[i] = (float)(55.0 - 30.0 * cos(2 * 3.14159265358979 * (t[i] / 86400.0 - 0.1)) + 8.0 * sin(t[i] / 5000.0));
  }
  for (i = 0; i < D; ++i) {
    day[i] = (float)(45 + 30 * i);
    reading[i] = (float)(5.0 + 3.0 * sin(i / 2.0) + 0.4 * cos(3.0 * i));
  }
  chncrv("NONE"); /* on a second page the first page's curve settings still hold */
  polcrv("LINE");
  incmrk(0);
  hname(30);
  axslen(1100, 620);

  axspos(250, 900);
  scale("LOG", "XY");
  labels("LOG", "XY");
  labdig(-1, "XY");
  name("Frequency", "X");
  name("Gain", "Y");
  titlin("Logarithmic axes", 4);
  graf(0.0, 4.0, 0.0, 1.0, -1.0, 2.0, -1.0, 1.0);
  title();
  setclr(RGB(0, 0, 200)); /* colours given as RGB: plain PostScript keeps them */
  curve(f, gain, N);
  color("FORE");
  endgrf();
  scale("LIN", "XY");
  labels("FLOA", "XY");

  axspos(1650, 900);
  axstyp("CROS");
  name("x", "X");
  name("y", "Y");
  titlin("Crossed axes", 4);
  graf(-5.0, 5.0, -4.0, 2.0, -3.0, 3.0, -3.0, 1.0); /* no label beside the origin */
  title();
  setclr(RGB(200, 0, 0));
  curve(x, y, N);
  color("FORE");
  endgrf();
  axstyp("RECT");

  axspos(250, 1850);
  labels("TIME", "X");
  timopt();
  name("Time of day", "X");
  name("Load", "Y");
  labdig(-1, "Y");
  titlin("A time axis", 4);
  graf(0.0, 86400.0, 0.0, 21600.0, 0.0, 100.0, 0.0, 25.0);
  title();
  setclr(RGB(0, 140, 0));
  curve(t, load, N);
  color("FORE");
  endgrf();

  axspos(1650, 1850);
  basdat(1, 1, 2026);
  labels("DATE", "X");
  labmod("LANG", "GERM", "X");
  labmod("YEAR", "SHORT", "X");
  labmod("DAY", "NONE", "X");
  labmod("MONTH", "NAME", "X");
  labmod("SEP", " ", "X");
  setscl(days, 2, "X");
  name("Datum", "X");
  name("Messwert", "Y");
  titlin("A date axis", 4);
  graf(0.0, 0.0, 0.0, 0.0, 0.0, 10.0, 0.0, 2.0);
  title();
  setclr(RGB(170, 0, 170));
  hsymbl(20);
  marker(21);
  incmrk(1);
  curve(day, reading, D);
  incmrk(0);
  color("FORE");
  endgrf();
}

/* A page title centred at the top, in the default font. */
static void page_title(const char* text) {
  height(40);
  messag(text, (2969 - nlmess(text)) / 2, 50);
  height(28);
}

/* A text centred below the point (x, y). */
static void label_below(const char* text, int x, int y) { messag(text, x - nlmess(text) / 2, y); }

/* The line page (plakor_lines.psc): lines in plot coordinates. A fan of coloured rays from the
   centre of the page, five line widths on the left, the eight line styles on the right, and a
   wave across the page drawn as 300 short lines. */
static void figure(void) {
  static const int colours[] = {RGB(220, 0, 0), RGB(0, 150, 0), RGB(0, 0, 220), RGB(230, 120, 0), RGB(180, 0, 180)};
  static const int widths[5] = {1, 4, 8, 12, 16};
  const double pi = 3.14159265358979;
  char text[32];
  int i;
  /* A frame just inside the page (a line drawn on the page edge would reach half its width
     past the page, and past the bounding box of the EPS file). */
  line(20, 20, 2949, 20);
  line(2949, 20, 2949, 2079);
  line(2949, 2079, 20, 2079);
  line(20, 2079, 20, 20);
  page_title("Lines: colours, widths and styles");
  /* The fan: 24 rays from the centre of the page. */
  for (i = 0; i < 24; ++i) {
    const double a = 2 * pi * i / 24;
    setclr(colours[i % 5]);
    line(1484, 950, 1484 + (int)(640 * cos(a)), 950 + (int)(640 * sin(a)));
  }
  setclr(RGB(0, 0, 0));
  /* Line widths (linwid) and line styles (lintyp), each with its name above it. */
  for (i = 0; i < 5; ++i) {
    const int y = 420 + 230 * i;
    snprintf(text, sizeof text, "linwid %d", widths[i]);
    messag(text, 150, y - 70);
    linwid(widths[i]);
    line(150, y, 650, y);
    linwid(1);
  }
  for (i = 0; i < 8; ++i) {
    const int y = 360 + 160 * i;
    snprintf(text, sizeof text, "lintyp %d", i);
    messag(text, 2330, y - 60);
    lintyp(i);
    line(2330, y, 2830, y);
  }
  lintyp(0);
  /* A wave across the page, drawn as 300 short lines. */
  for (i = 0; i < 300; ++i) {
    const int x1 = 100 + i * 9, x2 = 100 + (i + 1) * 9;
    line(x1, 1880 - (int)(120 * sin(x1 / 150.0)), x2, 1880 - (int)(120 * sin(x2 / 150.0)));
  }
}

/* The area page (plakor_areas.psc, plakor_areas.png): the 18 shading patterns, the 24 marker
   symbols and a filled user symbol, each with its number, and the RAIN colour table as 64
   stripes. */
static void areas_page(void) {
  static const float arrow_x[7] = {-1.0f, 0.2f, 0.2f, 1.0f, 0.2f, 0.2f, -1.0f};
  static const float arrow_y[7] = {0.3f, 0.3f, 0.9f, 0.0f, -0.9f, -0.3f, -0.3f};
  char text[32];
  int i;
  page_title("Areas: shading patterns, marker symbols and a colour table");
  for (i = 0; i < 18; ++i) { /* the patterns in two rows of nine squares, outlined */
    const int x = 150 + (i % 9) * 300, y = 150 + (i / 9) * 330;
    const int px[4] = {x, x + 240, x + 240, x}, py[4] = {y, y, y + 240, y + 240};
    setclr(RGB(0, 0, 0));
    shdpat(i);
    areaf(px, py, 4);
    rectan(x, y, 240, 240);
    snprintf(text, sizeof text, "shdpat %d", i);
    label_below(text, x + 120, y + 255);
  }
  shdpat(0);
  hsymbl(120);
  for (i = 0; i < 24; ++i) {
    const int x = 200 + (i % 12) * 220, y = 920 + (i / 12) * 240;
    setclr(i < 16 ? RGB(0, 0, 0) : RGB(0, 0, 200));
    symbol(i, x, y);
    setclr(RGB(0, 0, 0));
    snprintf(text, sizeof text, "%d", i);
    label_below(text, x, y + 80);
  }
  mysymb(arrow_x, arrow_y, 7, 30, 1);
  setclr(RGB(200, 0, 0));
  symbol(30, 2800, 1160);
  setclr(RGB(0, 0, 0));
  label_below("mysymb", 2800, 1240);
  setvlt("RAIN");
  shdpat(16);
  for (i = 0; i < 64; ++i) { /* every fourth entry of the table */
    const int x = 150 + i * 41;
    const int px[4] = {x, x + 41, x + 41, x}, py[4] = {1500, 1500, 1860, 1860};
    setclr(i * 4);
    areaf(px, py, 4);
  }
  setclr(RGB(0, 0, 0));
  label_below("setvlt(\"RAIN\"): every fourth of the 256 colours", 1484, 1890);
}

/* A small cross at a point, to show where an aligned text was placed. */
static void mark_point(int x, int y) {
  line(x - 12, y, x + 12, y);
  line(x, y - 12, x, y + 12);
}

/* A caption at the left of a row of the text page; the row's texts follow in the complex font
   (which holds every national character) at the height h. */
static void caption(const char* text, int y, int h) {
  simplx();
  height(24);
  setclr(RGB(90, 90, 90));
  txtjus("LEFT");
  txtjus("TOP");
  messag(text, 60, y);
  setclr(RGB(0, 0, 0));
  complx();
  height(h);
}

/* The text page (plakor_text.psc, .pdf, .svg): every alignment at its point, a fan of turned
   texts and a turned block, national characters in UTF-8, exponents and indices, mixed
   alphabets with instructions, slanted, filled and shaded characters, a background with a frame,
   and numbers. */
static void text_page(void) {
  static const char* const hor[3] = {"LEFT", "CENT", "RIGH"};
  static const char* const ver[3] = {"TOP", "MIDD", "BOTT"};
  char text[16];
  int i, j;
  linwid(2);
  setclr(RGB(0, 0, 0));
  page_title("Texts: alignment, angles, national characters, alphabets and fonts");
  /* Alignment: the nine combinations, each at its cross. */
  caption("txtjus", 180, 34);
  for (i = 0; i < 3; ++i) {
    for (j = 0; j < 3; ++j) {
      const int x = 450 + 550 * i, y = 220 + 170 * j;
      setclr(RGB(220, 0, 0));
      mark_point(x, y);
      setclr(RGB(0, 0, 0));
      txtjus(hor[i]);
      txtjus(ver[j]);
      snprintf(text, sizeof text, "%s %s", hor[i], ver[j]);
      messag(text, x, y);
    }
  }
  txtjus("LEFT");
  txtjus("TOP");
  /* A fan of turned texts around one point, and a block of three lines turned by 20 degrees. */
  height(26);
  txtjus("MIDD");
  for (i = 0; i < 12; ++i) { /* each text starts on a circle around the point */
    const double a = 30 * i * 3.14159265358979 / 180;
    snprintf(text, sizeof text, "%d deg", 30 * i);
    setclr(i % 2 ? RGB(0, 0, 200) : RGB(0, 120, 0));
    angle(30 * i);
    messag(text, 1950 + (int)(110 * cos(a)), 420 - (int)(110 * sin(a)));
  }
  txtjus("TOP");
  setclr(RGB(0, 0, 0));
  height(30);
  angle(20);
  {
    static const char* const block[3] = {"A block of three lines,", "turned by 20 degrees", "about its first corner."};
    const double s = sin(20 * 3.14159265358979 / 180), c = cos(20 * 3.14159265358979 / 180);
    for (i = 0; i < 3; ++i) /* each line 1.5 heights further across the text direction */
      messag(block[i], 2300 + (int)(i * 45 * s), 500 + (int)(i * 45 * c));
  }
  angle(0);
  /* National characters in UTF-8. */
  caption("chacod UTF8", 840, 40);
  chacod("UTF8");
  messag("\xC3\x84rger \xC3\xBC" "ber \xC3\x96l, Stra\xC3\x9F" "e; \xC3\xA9t\xC3\xA9, gar\xC3\xA7on, ma\xC3\xB1" "ana; "
         "\xC5\x81\xC3\xB3" "d\xC5\xBA, P\xC5\x99\xC3\xAD" "li\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88",
         450, 840);
  messag("\xC4\x9E\xC3\xBCne\xC5\x9F, \xC4\xB1\xC5\x9F\xC4\xB1k; \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0, \xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0; "
         "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 \xCE\xB1\xCE\xB2\xCE\xB3\xCE\xB4 \xCE\xA3\xCE\xA6\xCE\xA8 \xC2\xA9",
         450, 920);
  chacod("STAN");
  /* Exponents and indices with the control characters. */
  caption("mixalf", 1040, 40);
  mixalf();
  messag("E = mc[2$,   x]n+1$ = x]n$ + h]i,j$[2$,   e[i[2$$", 450, 1040);
  /* Mixed alphabets: Greek between < and >, instructions between { and }. */
  caption("smxalf", 1150, 40);
  smxalf("GREE", "<", ">", 1);
  smxalf("INST", "{", "}", 2);
  messag("Greek <abcdpqw> in text; {U0.5}raised{UX} and {D0.5}lowered{DX}; {P}underlined{L}", 450, 1150);
  messag("{N50}coloured{NX}; {H1.5}big{HX}; {K}fixed width{KX}; {S3} a symbol", 450, 1230);
  /* Slanted characters. */
  caption("chaang", 1340, 40);
  chaang(20);
  messag("Slanted by 20 degrees", 450, 1340);
  chaang(0);
  reset("SMXA");
  reset("MIXA");
  /* Filled fonts: outline only, then filled. */
  caption("helve / shdcha", 1490, 100);
  helve();
  messag("Outline", 450, 1460);
  shdcha();
  setclr(RGB(0, 0, 200));
  messag("Filled", 1050, 1460);
  serif();
  setclr(RGB(160, 0, 0));
  messag("Serif", 1550, 1460);
  helvet();
  setclr(RGB(0, 120, 0));
  messag("Helvet", 2000, 1460);
  reset("SHDC");
  setclr(RGB(0, 0, 0));
  /* A background and a frame share one box. */
  caption("txtbgd / frmess", 1680, 50);
  txtbgd(RGB(255, 230, 120));
  frmess(3);
  messag("A text on a background, in a frame", 450, 1680);
  txtbgd(-1);
  frmess(0);
  /* Numbers. */
  caption("number", 1840, 40);
  number(3.14159265, 4, 450, 1840);
  number(-1234.5, 1, 800, 1840);
  number(42.0, -1, 1150, 1840);
  txtjus("RIGH");
  number(2.5e-3, 5, 2800, 1840);
  txtjus("LEFT");
  /* Nothing outside the page: the frame of the page. */
  setclr(RGB(0, 0, 0));
  line(20, 20, 2949, 20);
  line(2949, 20, 2949, 2079);
  line(2949, 2079, 20, 2079);
  line(20, 2079, 20, 20);
}

/* The fourth page (plakor_fonts.psc): a label in each of the 35 standard PostScript fonts under
   a title, and formulas in the complex stroke font and in Times-Roman. */
static void fonts_page(void) {
  static const char* const fonts[] = {
      "Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic", "Helvetica", "Helvetica-Bold",
      "Helvetica-Oblique", "Helvetica-BoldOblique", "Helvetica-Narrow", "Helvetica-Narrow-Bold",
      "Helvetica-Narrow-Oblique", "Helvetica-Narrow-BoldOblique", "NewCenturySchlbk-Roman",
      "NewCenturySchlbk-Italic", "NewCenturySchlbk-Bold", "NewCenturySchlbk-BoldItalic",
      "ZapfChancery-MediumItalic", "ZapfDingbats", "Courier", "Courier-Bold", "Courier-Oblique",
      "Courier-BoldOblique", "AvantGarde-Book", "AvantGarde-Demi", "AvantGarde-BookOblique",
      "AvantGarde-DemiOblique", "Bookman-Light", "Bookman-LightItalic", "Bookman-Demi",
      "Bookman-DemiItalic", "Palatino-Roman", "Palatino-Italic", "Palatino-Bold", "Palatino-BoldItalic",
      "Symbol"};
  static const char* const formulas[] = {
      "$E = mc^2$", "$\\frac{a+b}{\\sqrt{x^2 + y^2}}$", "$\\sum\\limits_{i=1}^{n} x_i^2$",
      "$\\int\\limits_{0}^{\\infty} e^{-\\alpha t} dt = \\frac{1}{\\alpha}$",
      "$\\left( \\frac{\\partial f}{\\partial x} \\right)^2 \\leq \\hat{u} \\cdot \\vec{v}$"};
  char label[120];
  int i;
  height(56);
  psfont("Helvetica-Bold");
  messag("The 35 standard PostScript fonts, and formulas", 150, 50);
  height(30);
  for (i = 0; i < 35; ++i) {
    const int x = i < 18 ? 150 : 1550, y = 170 + (i % 18) * 64;
    /* The symbol fonts hold no letters: their names are written in Helvetica. */
    const int symbols = strcmp(fonts[i], "Symbol") == 0 || strcmp(fonts[i], "ZapfDingbats") == 0;
    int at = x;
    snprintf(label, sizeof label, "%s: ", fonts[i]);
    if (symbols) {
      psfont("Helvetica");
      messag(label, x, y);
      at += nlmess(label) + 12; /* the measured length leaves out the closing blank */
      label[0] = 0;
    }
    psfont(fonts[i]);
    strncat(label, "Axis 1 (x) = 42", sizeof label - strlen(label) - 1);
    messag(label, at, y);
  }
  /* Formulas: in the complex stroke font on the left, in Times-Roman on the right, each in a
     row of its own height. */
  texmod("ON");
  height(32);
  for (i = 0; i < 5; ++i) {
    complx();
    messag(formulas[i], 150, 1380 + 140 * i);
    psfont("Times-Roman");
    messag(formulas[i], 1550, 1380 + 140 * i);
  }
  texmod("OFF");
}

/* A map page in colour PostScript on a white page: a geographic axis system in one projection
   with the coastlines, a light blue grid (two parallels per latitude label step) and a red route
   along great circles, under a title. plakor_maps.psc is the globe seen from above Europe
   (orthographic); a Hammer world map, a conformal conic map of Europe and a Mercator world map
   follow as plots of their own (plakor_maps_hamm.psc, _conf, _merc). Latitude labels start at
   yor, so that no label stands at a pole, where the labels of both sides would meet. The axis
   system is nx by ny plot units, centred across the page. */
static void map_page(const char* map_folder, const char* projection, const char* what, const char* file, int nx,
                     int ny, double xa, double xe, double xstp, double ya, double ye, double yor, double ystp) {
  static const float route_lon[3] = {8.7f, -74.0f, -122.4f}, route_lat[3] = {50.0f, 40.7f, 37.8f};
  setfil(file);
  scrmod("REVERS");
  plkini();
  if (map_folder) mapdir(map_folder);
  height(30);
  axspos((2969 - nx) / 2, 1800);
  axslen(nx, ny); /* room beside the map for the labels at its widest parallels */
  projct(projection);
  mappol(15, 45);
  maplab("BOTH", "LATI");
  mapopt("AUTO", "XAXI"); /* rectangular maps get an X axis as wide as the map */
  labdig(-1, "XY");
  titlin(what, 4);
  grafmp(xa, xe, xa, xstp, ya, ye, yor, ystp);
  setclr(RGB(150, 180, 235));
  gridmp(1, 2);
  setclr(RGB(60, 60, 60));
  world();
  /* A flight from Frankfurt by New York to San Francisco along great circles. */
  mapmod("GREA");
  setclr(RGB(210, 0, 0));
  linwid(4);
  curvmp(route_lon, route_lat, 3);
  linwid(1);
  color("FORE");
  title();
  endgrf();
  plkfin();
  scrmod("AUTO");
}

/* The world map page (plakor_world.psc): three geographic axis systems on one page, each with
   its title. A cylindrical world map with the sea, the land, the borders and a grid; a conformal
   conic map of Europe with its countries filled and their borders; the globe seen from above
   the Atlantic with the shaded continents and their coastlines. The map data come from the
   folder named on the command line (data/map in the source tree), else from the data folder. */
static void world_page(const char* map_folder) {
  /* Region 0 is every country; colour -1 the current one. */
  static const int all_countries[1] = {0}, solid[1] = {16}, current[1] = {-1};
  setfil("plakor_world.psc");
  scrmod("REVERS"); /* a white page, as on paper */
  plkini();
  if (map_folder) mapdir(map_folder);
  height(28);
  labdig(-1, "XY");
  page_title("World maps: the sea, the land, the borders and the countries");
  height(28);

  axspos(250, 1000);
  axslen(1500, 750);
  projct("CYLI");
  titlin("Cylindrical projection", 4);
  grafmp(-180, 180, -180, 60, -90, 90, -90, 30);
  setclr(RGB(150, 190, 240));
  shdmap("SEA");
  setclr(RGB(150, 210, 120));
  shdmap("LAND");
  setclr(RGB(70, 70, 70));
  mapopt("BOTH", "WORLD");
  world();
  setclr(RGB(120, 120, 120));
  gridmp(1, 1);
  color("FORE");
  title();
  endgrf();

  axspos(2020, 1000);
  axslen(750, 750);
  projct("CONF");
  vkytit(30); /* the title above the ticks of the top edge */
  titlin("Conformal conic: Europe", 4);
  grafmp(-10, 40, -10, 10, 35, 70, 35, 5);
  setclr(RGB(245, 225, 140));
  shdeur(all_countries, solid, current, 1);
  setclr(RGB(70, 70, 70));
  mapopt("BOTH", "WORLD");
  world();
  color("FORE");
  title();
  endgrf();

  vkytit(0);
  axspos(1100, 1990);
  axslen(750, 750);
  projct("ORTH");
  mappol(-30, 30);
  titlin("Orthographic: the globe above the Atlantic", 4);
  grafmp(-180, 180, -180, 30, -90, 90, -90, 30);
  setclr(RGB(150, 210, 240));
  shdmap("SEA");
  setclr(RGB(230, 160, 80));
  shdpat(16); /* the continents are filled in the current pattern */
  shdmap("ALL");
  setclr(RGB(70, 70, 70));
  mapopt("COAS", "WORLD");
  world();
  setclr(RGB(120, 120, 120));
  gridmp(1, 1);
  color("FORE");
  title();
  endgrf();
  plkfin();
  scrmod("AUTO");
}

/* The contour page (plakor_contours.<extension>): the shaded bands of a smooth field with its
   labelled contour lines over them, and a colour plot of the same field in the axis system with
   colour bar beside it. */
static void contours_page(void) {
  enum { N = 61, LEVELS = 11 };
  static float x[N], y[N], z[N * N], lev[LEVELS];
  int i, j;
  for (i = 0; i < N; ++i) x[i] = y[i] = (float)i / (N - 1);
  for (i = 0; i < N; ++i)
    for (j = 0; j < N; ++j)
      z[i * N + j] = (float)(sin(6.0 * x[i]) * cos(5.0 * y[j]) + x[i] * y[j]);
  for (i = 0; i < LEVELS; ++i) lev[i] = -1.0f + 0.25f * i;
  setvlt("RAIN");
  page_title("Contours: shaded bands with their lines, and a colour plot");
  hname(30);
  height(28);
  axslen(1050, 1400); /* as high as the colour bar */

  axspos(200, 1750);
  name("x", "X");
  name("y", "Y");
  titlin("Shaded contours and contour lines", 4);
  graf(0.0, 1.0, 0.0, 0.2, 0.0, 1.0, 0.0, 0.2);
  conshd(x, N, y, N, z, lev, LEVELS);
  color("FORE");
  labels("FLOAT", "CONTUR");
  labdig(2, "CONTUR");
  height(22);
  for (i = 0; i < LEVELS; ++i) contur(x, N, y, N, z, lev[i]);
  height(28);
  title();
  endgrf();

  axspos(1480, 1750);
  name("Value", "Z");
  titlin("A colour plot with its colour bar", 4);
  autres(N, N);
  graf3(0.0, 1.0, 0.0, 0.2, 0.0, 1.0, 0.0, 0.2, -1.5, 2.0, -1.5, 0.5);
  crvmat(z, N, N, 1, 1);
  title();
  endgrf();
}

/* The 3-D page (plakor_axes3d.<extension>): four three-dimensional axis systems seen from four
   eyes, one in each label mode (STAN on planes of the box, HORI, PARA, OTHE along box edges),
   each with its box, grid planes behind the data and a 3-D curve drawn with strt3d and conn3d:
   a helix, a trefoil knot, a spiral on a logarithmic Z axis in a parallel projection, and a
   Lissajous figure that leaves the box and is cut at its faces. */
static void axes3d_curve(int kind) {
  int i;
  for (i = 0; i <= 400; ++i) {
    const double t = 2 * 3.14159265358979 * i / 400;
    float x, y, z, bx, by, bz;
    switch (kind) {
      case 0: x = (float)(5 + 4 * cos(3 * t)), y = (float)(5 + 4 * sin(3 * t)), z = (float)(10 * i / 400.0); break;
      case 1:
        x = (float)(5 + 1.6 * (sin(t) + 2 * sin(2 * t))), y = (float)(5 + 1.6 * (cos(t) - 2 * cos(2 * t)));
        z = (float)(5 - 4 * sin(3 * t));
        break;
      case 2: x = (float)(5 + 4 * cos(4 * t) * i / 400), y = (float)(5 + 4 * sin(4 * t) * i / 400), z = (float)pow(10.0, 3.0 * i / 400); break;
      default: x = (float)(5 + 6 * sin(2 * t)), y = (float)(5 + 6 * sin(3 * t)), z = (float)(5 + 4 * cos(5 * t)); break;
    }
    pos3pt(x, y, z, &bx, &by, &bz);
    if (i == 0)
      strt3d(bx, by, bz);
    else
      conn3d(bx, by, bz);
  }
}

static void axes3d_page(void) {
  static const struct {
    const char *mode, *caption;
    float eye[3];
    int x, y;
  } systems[] = {{"STAN", "Labels on planes of the box (STAN)", {4, -5, 4}, 150, 950},
                 {"HORI", "Horizontal labels (HORI)", {5, 4, 3}, 1600, 950},
                 {"PARA", "Labels along the axes, parallel projection (PARA)", {-4, 5, 4}, 150, 1990},
                 {"OTHE", "Labels along the ticks (OTHE), a curve cut at the box", {-5, -4, 2}, 1600, 1990}};
  static const int colours[] = {RGB(200, 0, 0), RGB(0, 120, 0), RGB(0, 0, 200), RGB(160, 0, 160)};
  int i;
  setvlt("VGA"); /* greys and dark colours for the explicit colours of the raster image */
  hname(32);
  height(26);
  labdig(-1, "XYZ");
  name("X-axis", "X");
  name("Y-axis", "Y");
  name("Z-axis", "Z");
  for (i = 0; i < 4; ++i) {
    axspos(systems[i].x, systems[i].y);
    axslen(1200, 800);
    labl3d(systems[i].mode);
    view3d(systems[i].eye[0], systems[i].eye[1], systems[i].eye[2], "ABS");
    scale(i == 2 ? "LOG" : "LIN", "Z");
    proj3d(i == 2 ? "ORTH" : "PERS");
    if (i == 2)
      graf3d(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 3.0f, 0.0f, 1.0f);
    else
      graf3d(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 10.0f, 0.0f, 2.0f);
    setclr(RGB(170, 170, 170));
    grid3d(1, 1, "ALL");
    color("FORE");
    box3d();
    setclr(colours[i]);
    axes3d_curve(i);
    color("FORE");
    messag(systems[i].caption, systems[i].x, systems[i].y - 860);
    endgrf();
  }
  scale("LIN", "Z");
  proj3d("PERS");
  labdig(1, "XYZ");
}

/* The surface page (plakor_surfaces.psc, .pdf, .png): six 3-D axis systems, three over three:
   a lit surface in smooth shading, the same function as a mesh with its hidden lines removed,
   shaded contours on a surface with the band borders as lines, a lit surface of triangles over
   a Delaunay triangulation of scattered points, a lit iso-surface of a field in a box, and a lit
   parametric torus. The smooth shading draws through the z-buffer, an image in the vector
   pages. */
static float hill(float x, float y) { return (float)(1.5 * exp(-(x * x + y * y) / 3.0) * cos(1.6 * x) * cos(1.2 * y)); }

static float torus(float a, float b, int sel) {
  const double r = 2.0 + 0.9 * cos(b);
  return (float)(sel == 1 ? r * cos(a) : sel == 2 ? r * sin(a) : 0.9 * sin(b));
}

static void surface_box(int column, int row, const char* caption, float za, float ze, float zstep) {
  const int x = 150 + 960 * column, y = 920 + 960 * row;
  axspos(x, y);
  axslen(760, 640);
  color("FORE");
  height(22);
  messag(caption, x, y - 760);
  height(24);
  graf3d(-3.0f, 3.0f, -3.0f, 2.0f, -3.0f, 3.0f, -3.0f, 2.0f, za, ze, za, zstep);
}

static void surfaces_page(void) {
  enum { N = 41, P = 300, V = 24, LEVELS = 9 };
  static float x[N], y[N], z[N * N], px[P + 3], py[P + 3], pz[P + 3], lev[LEVELS];
  static float vx[V], vy[V], vz[V], w[V * V * V];
  static int t1[2 * P + 1], t2[2 * P + 1], t3[2 * P + 1];
  unsigned int seed = 12345;
  int i, j, k, ntri;
  for (i = 0; i < N; ++i) x[i] = y[i] = -3.0f + 6.0f * i / (N - 1);
  for (i = 0; i < N; ++i)
    for (j = 0; j < N; ++j) z[i * N + j] = hill(x[i], y[j]);
  for (i = 0; i < LEVELS; ++i) lev[i] = -1.2f + 0.3f * i;
  for (i = 0; i < P; ++i) { /* scattered points from a small linear congruential generator */
    seed = seed * 1103515245u + 12345u;
    px[i] = -3.0f + 6.0f * (float)((seed >> 8) & 0xFFFF) / 65535.0f;
    seed = seed * 1103515245u + 12345u;
    py[i] = -3.0f + 6.0f * (float)((seed >> 8) & 0xFFFF) / 65535.0f;
    pz[i] = hill(px[i], py[i]);
  }
  ntri = triang(px, py, P, t1, t2, t3, 2 * P + 1);
  for (i = 0; i < V; ++i) vx[i] = vy[i] = vz[i] = -3.0f + 6.0f * i / (V - 1);
  for (i = 0; i < V; ++i) /* a torus about the Z axis as the level 1 of a field */
    for (j = 0; j < V; ++j)
      for (k = 0; k < V; ++k) {
        const double q = sqrt(vx[i] * vx[i] + vy[j] * vy[j]) - 1.8;
        w[(i * V + j) * V + k] = (float)(q * q + vz[k] * vz[k] * 1.6);
      }

  setvlt("RAIN");
  page_title("Surfaces: shaded, meshed, in contour bands, triangulated, iso-surfaces");
  hname(28);
  height(24);
  labdig(-1, "XYZ");
  name("X", "X");
  name("Y", "Y");
  name("Z", "Z");
  namdis(60, "Z"); /* the name beside the middle label, on a plane seen at a slant: room for both */
  view3d(-3.4f, -4.8f, 3.1f, "ABS");

  surface_box(0, 0, "A lit surface in smooth shading (surshd)", -1.5f, 1.5f, 1.5f);
  shdmod("SMOOTH", "SURF");
  light("ON");
  surshd(x, N, y, N, z);
  light("OFF");
  endgrf();

  surface_box(1, 0, "A mesh surface with hidden lines (surfce)", -1.5f, 1.5f, 1.5f);
  setclr(RGB(0, 70, 160));
  surfce(x, N, y, N, z);
  color("FORE");
  endgrf();

  surface_box(2, 0, "Shaded contours on a surface (conshd3d)", -1.5f, 1.5f, 1.5f);
  surmsh("ON");
  conshd3d(x, N, y, N, z, lev, LEVELS);
  surmsh("OFF");
  endgrf();

  surface_box(0, 1, "A lit surface of a triangulation (surtri)", -1.5f, 1.5f, 1.5f);
  light("ON");
  if (ntri > 0) surtri(px, py, pz, P, t1, t2, t3, ntri);
  light("OFF");
  endgrf();

  surface_box(1, 1, "An iso-surface of a field (suriso)", -3.0f, 3.0f, 3.0f);
  light("ON");
  matop3(0.9f, 0.55f, 0.15f, "DIFFUSE"); /* a lit iso-surface takes the colour of the material */
  suriso(vx, V, vy, V, vz, V, w, 1.0f);
  matop3(0.8f, 0.8f, 0.8f, "DIFFUSE");
  light("OFF");
  endgrf();

  surface_box(2, 1, "A lit parametric torus (surfcp)", -3.0f, 3.0f, 3.0f);
  light("ON");
  surfcp(torus, 0.0f, 6.2831853f, 6.2831853f / 48, 0.0f, 6.2831853f, 6.2831853f / 24);
  light("OFF");
  shdmod("FLAT", "SURF");
  endgrf();
  labdig(1, "XYZ");
  namdis(30, "Z");
}

/* The page of 3-D objects (plakor_objects3d.png, z-buffered and lit with smooth shading, and
   plakor_objects3d.pdf, depth sorted and lit flat): on the left solids (a sphere, a cone, a torus,
   a dodecahedron), tubes (a straight one, a curve drawn as a tube, a tube of varying radius and
   colour) and the six 3-D symbols; on the right a field of solid 3-D arrows, 3-D streamlines with
   cone heads, and 3-D bars. */
static void solid_colour(float r, float g, float b) { matop3(r, g, b, "DIFFUSE"); }

static void objects3d_page(int raster) {
  enum { G = 4 };
  static const float bars_x[6] = {1, 3, 5, 7, 9, 5}, bars_y[6] = {8.5, 8.5, 8.5, 8.5, 8.5, 6};
  static const float bars_z1[6] = {0, 0, 0, 0, 0, 0}, bars_z2[6] = {3, 5, 2, 6, 4, 1.5};
  static const float bars_w[6] = {1.2, 1.2, 1.2, 1.2, 1.2, 1.2};
  float cx[40], cy[40], cz[40], tx[5], ty[5], tz[5], tr[5];
  float xp[G], yp[G], zp[G], xv[G * G * G], yv[G * G * G], zv[G * G * G];
  float sx[3], sy[3], sz[3];
  int tc[5], bc[6], i, j, k;
  page_title("3-D objects: solids, tubes, symbols, arrows, streamlines and bars");
  setvlt("RAIN");
  name("X-axis", "X");
  name("Y-axis", "Y");
  name("Z-axis", "Z");
  labdig(-1, "XYZ");
  height(48); /* the labels lie on planes of the box, which the view shrinks */
  hname(52);
  vang3d(22.5f); /* a narrower view than the default 28 degrees: the boxes fill the page below its title */
  /* Left: solids, tubes and symbols. */
  axspos(150, 1780);
  axslen(1400, 1400);
  view3d(-4.5f, -6.5f, 4.5f, "ABS");
  graf3d(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 10.0f, 0.0f, 2.0f);
  box3d();
  if (raster) {
    zbfini();
    shdmod("SMOOTH", "SURFACE");
  } else {
    dbfini();
    shdmod("FLAT", "SURFACE");
  }
  light("ON");
  solid_colour(0.85f, 0.2f, 0.2f);
  sphe3d(2.0f, 2.0f, 7.5f, 1.5f, 30, 15);
  solid_colour(0.2f, 0.6f, 0.25f);
  cone3d(5.5f, 2.0f, 5.5f, 1.4f, 3.5f, 3.5f, 30, 4);
  solid_colour(0.95f, 0.7f, 0.15f);
  torus3d(8.0f, 2.2f, 7.0f, 0.8f, 1.8f, 0.8f, 0.0f, 360.0f, 30, 12);
  solid_colour(0.3f, 0.45f, 0.9f);
  plat3d(8.2f, 7.5f, 7.5f, 1.8f, "DODE");
  solid_colour(0.75f, 0.75f, 0.8f);
  tube3d(1.0f, 8.5f, 1.0f, 4.0f, 9.0f, 5.0f, 0.4f, 24, 2);
  for (i = 0; i < 40; ++i) {
    const double t = 4 * 3.14159265358979 * i / 39;
    cx[i] = (float)(5 + 3.5 * cos(t)), cy[i] = (float)(5.5 + 3.5 * sin(t)), cz[i] = (float)(0.5 + 3.5 * i / 39);
  }
  thkc3d(0.05f);
  shdmod("3D", "CURVE");
  solid_colour(0.6f, 0.3f, 0.8f);
  curv3d(cx, cy, cz, 40);
  shdmod("2D", "CURVE");
  for (i = 0; i < 5; ++i) {
    tx[i] = 1.5f + 2 * i, ty[i] = 1.0f, tz[i] = (float)(1 + 1.2 * (i % 2));
    tr[i] = 0.04f + 0.05f * i;
  }
  tc[0] = RGB(230, 60, 60), tc[1] = RGB(240, 160, 40), tc[2] = RGB(80, 180, 80), tc[3] = RGB(60, 120, 230);
  tc[4] = -1;
  crvt3d(tx, ty, tz, tr, tc, 5);
  hsym3d(0.25f);
  for (i = 0; i < 6; ++i) {
    solid_colour(0.3f + 0.12f * i, 0.8f - 0.1f * i, 0.4f);
    symb3d(i, 1.2f + 1.5f * i, 5.0f, 8.6f); /* whole inside the box: its top would cut them */
  }
  if (raster)
    zbffin();
  else
    dbffin();
  light("OFF");
  color("FORE");
  endgrf();

  /* Right: a field turning about the vertical axis, its streamlines with cone heads, and bars. */
  axspos(1550, 1780);
  view3d(6.0f, -6.5f, 5.0f, "ABS");
  graf3d(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 10.0f, 0.0f, 2.0f);
  box3d();
  if (raster)
    zbfini();
  else
    dbfini();
  light("ON");
  for (i = 0; i < G; ++i) xp[i] = 1.5f + 2.3f * i, yp[i] = 1.0f + 1.6f * i, zp[i] = 5.0f + 1.5f * i;
  for (i = 0; i < G; ++i)
    for (j = 0; j < G; ++j)
      for (k = 0; k < G; ++k) {
        const int n = (i * G + j) * G + k;
        xv[n] = -(yp[j] - 3.4f), yv[n] = xp[i] - 5.0f, zv[n] = 0.8f;
      }
  vecclr(-2);
  vecmat3d(xv, yv, zv, G, G, G, xp, yp, zp, -2);
  vecclr(-1);
  sx[0] = 6.0f, sy[0] = 3.4f, sz[0] = 5.0f;
  sx[1] = 7.5f, sy[1] = 3.4f, sz[1] = 5.2f;
  sx[2] = 3.0f, sy[2] = 3.4f, sz[2] = 5.4f;
  stmmod("ON", "ARROWS");
  stmopt(-2, "ARROWS");
  hsym3d(0.12f);
  solid_colour(0.9f, 0.3f, 0.1f);
  setclr(RGB(200, 60, 20));
  stream3d(xv, yv, zv, G, G, G, xp, yp, zp, sx, sy, sz, 3);
  stmmod("OFF", "ARROWS");
  stmopt(1201, "ARROWS");
  light("OFF");
  for (i = 0; i < 6; ++i) bc[i] = RGB(40 * i, 120 + 20 * i, 230 - 35 * i);
  barbor(-1);
  bars3d(bars_x, bars_y, bars_z1, bars_z2, bars_w, bars_w, bc, 6);
  if (raster)
    zbffin();
  else
    dbffin();
  color("FORE");
  endgrf();
  labdig(1, "XYZ");
}

/* The field page (plakor_fields.<extension>): arrows of a vortex pair on a grid, its streamlines
   by the automatic seeding with arrows along them, and a line-integral convolution image of the
   same field as a colour plot. */
static void vortex(float x, float y, float* u, float* v) {
  /* Two opposite vortices at (0.3, 0.5) and (0.7, 0.5) and a stream to the right. */
  const float ax = x - 0.3f, ay = y - 0.5f, bx = x - 0.7f, by = y - 0.5f;
  const float ra = ax * ax + ay * ay + 0.03f, rb = bx * bx + by * by + 0.03f;
  *u = -ay / ra + by / rb + 0.8f;
  *v = ax / ra - bx / rb;
}

static void fields_page(void) {
  enum { G = 21, N = 160 };
  static float gx[G], gy[G], gu[G * G], gv[G * G];
  static float lx[N * N], ly[N * N], w[N * N];
  static int texture[N * N], hits[N * N];
  int i, j;
  for (i = 0; i < G; ++i) gx[i] = gy[i] = (float)i / (G - 1);
  for (i = 0; i < G; ++i)
    for (j = 0; j < G; ++j) vortex(gx[i], gy[j], &gu[i * G + j], &gv[i * G + j]);
  for (i = 0; i < N; ++i)
    for (j = 0; j < N; ++j) vortex((float)i / (N - 1), (float)j / (N - 1), &lx[i * N + j], &ly[i * N + j]);
  setvlt("GREY"); /* a raster file keeps one colour table for the page */
  page_title("Vector fields: arrows, streamlines and a line-integral convolution");
  hname(30);
  height(26);
  axslen(680, 680); /* room between the panels for the labels of the next one */
  name("x", "X");
  name("y", "Y");

  axspos(250, 1350);
  titlin("Arrows of a vector field", 4);
  graf(0.0, 1.0, 0.0, 0.2, 0.0, 1.0, 0.0, 0.2);
  colran(1, 160); /* from black to mid grey, never white on white */
  vecclr(-2);     /* each arrow in the colour of its length */
  vecmat(gu, gv, G, G, gx, gy, 1301);
  vecclr(-1);
  colran(1, 254);
  title();
  endgrf();

  axspos(1150, 1350);
  titlin("Streamlines with arrows", 4);
  graf(0.0, 1.0, 0.0, 0.2, 0.0, 1.0, 0.0, 0.2);
  stmmod("ON", "ARROWS");
  stmmod("ON", "CLOSE"); /* a line around a vortex ends when it closes */
  stmmod("RK4", "INTEGRATION");
  stmval(0.03f, "DISTANCE");
  stream(gu, gv, G, G, gx, gy, NULL, NULL, 0);
  title();
  endgrf();

  axspos(2050, 1350);
  titlin("Line-integral convolution", 4);
  txture(texture, N, N);
  stmopt(20, "LICL");
  licpts(lx, ly, N, N, texture, hits, w);
  nobar();
  autres(N, N);
  graf3(0.0, 1.0, 0.0, 0.2, 0.0, 1.0, 0.0, 0.2, 0.0, 255.0, 0.0, 50.0);
  crvmat(w, N, N, 1, 1);
  title();
  endgrf();
}

/* The polar page (plakor_polar.psc): two polar axis systems side by side. On the left a cardioid
   and a spiral with the angle grid (angles counted anticlockwise from the right, the default);
   on the right a four-leaved rose with angles counted clockwise from the top, as on a compass,
   and a second angle axis in grads outside the first. */
static void polar_page(void) {
  enum { N = 361 };
  static float r1[N], r2[N], r3[N], phi[N];
  int i;
  for (i = 0; i < N; ++i) {
    const double t = i * 3.14159265358979 / 180.0;
    phi[i] = (float)t;
    r1[i] = (float)(0.5 * (1.0 + cos(t)));
    r2[i] = (float)(t / (2.0 * 3.14159265358979));
    r3[i] = (float)fabs(cos(2.0 * t));
  }
  metafl("PSCL");
  scrmod("REVERS"); /* a white page, as on paper */
  setfil("plakor_polar.psc");
  plkini();
  page_title("Polar axes: angles anticlockwise from the right, clockwise from the top");
  height(28);
  hname(30);
  labdig(-1, "Y"); /* whole degrees */
  axslen(1000, 1000);
  axspos(150, 1650);
  name("Radius", "X");
  titlin("A cardioid and a spiral", 4);
  vkytit(120); /* the title above the angle labels */
  grafp(1.0, 0.0, 0.5, 0.0, 30.0); /* three radius labels: more would touch */
  color("BLUE");
  grdpol(1, 12);
  color("RED");
  curve(r1, phi, N);
  color("GREEN");
  curve(r2, phi, N);
  color("FORE");
  title();
  endgrf();

  polmod("TOP", "CLOC");
  axslen(900, 900);
  axspos(1700, 1600);
  vkytit(330); /* the title above the second angle axis */
  titlin("A rose, angles clockwise from the top", 4);
  grafp(1.0, 0.0, 0.5, 0.0, 45.0);
  ypolar(0.0, 400.0, 0.0, 50.0, "Grads", 180);
  color("BLUE");
  grdpol(2, 8);
  color("RED");
  curve(r3, phi, N);
  color("FORE");
  title();
  endgrf();
  plkfin();
  scrmod("AUTO");
}

/* The Smith-chart page (plakor_smith.psc): an impedance chart and an admittance chart with their
   grids of constant resistance and reactance (conductance and susceptance), and the same load,
   a resistance of 0.4 in series with a reactance swept from -2 to 2, on both. */
static void smith_page(void) {
  static const float re[6] = {0.0f, 0.2f, 0.5f, 1.0f, 2.0f, 5.0f};
  static const float im[11] = {-5.0f, -2.0f, -1.0f, -0.5f, -0.2f, 0.0f, 0.2f, 0.5f, 1.0f, 2.0f, 5.0f};
  static const char* const kinds[2][2] = {{"IMPE", "Impedance chart"}, {"ADMI", "Admittance chart"}};
  enum { N = 81 };
  static float xr[N], xi[N];
  int i, k;
  for (i = 0; i < N; ++i) {
    xr[i] = 0.4f;
    xi[i] = (float)(-2.0 + 4.0 * i / (N - 1));
  }
  metafl("PSCL");
  scrmod("REVERS");
  setfil("plakor_smith.psc");
  plkini();
  page_title("Smith charts: a resistance of 0.4 in series with a reactance from -2 to 2");
  height(26);
  hname(30);
  axslen(1100, 1100);
  labdig(1, "XY");
  vkytit(120); /* the titles above the reactance labels */
  for (k = 0; k < 2; ++k) {
    axspos(k == 0 ? 250 : 1600, 1650);
    axstyp(kinds[k][0]);
    titlin(kinds[k][1], 4);
    grafr(re, 6, im, 11);
    color("BLUE");
    for (i = 1; i < 6; ++i) gridre(re[i], -20.0f, 20.0f, 1000);
    for (i = 0; i < 11; ++i)
      if (im[i] != 0.0f) gridim(im[i], 0.0f, 20.0f, 1000);
    color("RED");
    curve(xr, xi, N);
    color("FORE");
    title();
    endgrf();
  }
  plkfin();
  scrmod("AUTO");
}

/* The quick plots (plakor_qplot.svg, plakor_qplsca.pdf, plakor_qplcrv.psc, plakor_qplbar.svg,
   plakor_qplpie.pdf): each a whole graph in one call (three calls for qplcrv), on a device chosen before, with a title and names given
   after plkini, which the quick plots then leave open for them. */
static void quick_pages(void) {
  enum { N = 41 };
  static float x[N], y1[N], y2[N], y3[N];
  static float bar[7] = {3.5f, 5.2f, 2.4f, 6.1f, 4.8f, 1.9f, 4.0f}, share[5] = {30, 25, 20, 15, 10};
  int i;
  for (i = 0; i < N; ++i) {
    x[i] = (float)(i * 0.25);
    y1[i] = (float)(sin(x[i]) * exp(-x[i] / 8.0));
    y2[i] = (float)(0.8 * cos(x[i]) * exp(-x[i] / 8.0));
    y3[i] = (float)(0.5 * sin(2.0 * x[i]));
  }
  metafl("SVG");
  setfil("plakor_qplot.svg");
  plkini();
  titlin("qplot: a curve in one call", 4);
  qplot(x, y1, N);

  metafl("PDF");
  setfil("plakor_qplsca.pdf");
  plkini();
  titlin("qplsca: a scatter plot in one call", 4);
  qplsca(x, y3, N);

  metafl("POST");
  setfil("plakor_qplcrv.psc");
  plkini();
  titlin("qplcrv: three curves in three calls", 4);
  qplcrv(x, y1, N, "FIRST");
  qplcrv(x, y2, N, "NEXT");
  qplcrv(x, y3, N, "LAST");

  metafl("SVG");
  setfil("plakor_qplbar.svg");
  plkini();
  titlin("qplbar: a bar graph in one call", 4);
  qplbar(bar, 7);

  metafl("PDF");
  setfil("plakor_qplpie.pdf");
  plkini();
  axslen(1600, 1200); /* room around the pie for the labels outside, below the title */
  axspos(685, 1700);
  vkytit(160);
  titlin("qplpie: a pie chart in one call", 4);
  qplpie(share, 5);

  {
    static float hills[21 * 21];
    int j;
    for (i = 0; i < 21; ++i)
      for (j = 0; j < 21; ++j) hills[i * 21 + j] = hill(-3.0f + 0.3f * i, -3.0f + 0.3f * j);
    metafl("SVG");
    setfil("plakor_qplsur.svg");
    plkini();
    titlin("qplsur: a surface in one call", 4);
    qplsur(hills, 21, 21);
  }
}

/* The bar and pie page (plakor_bars.<extension>): grouped bars with their values, 3-D bars
   with error bars, candlesticks, a flat pie with its labels outside and a 3-D pie with texts. */
static void bars_page(void) {
  static float x[5] = {1, 2, 3, 4, 5}, a1[5], a2[5] = {3.2f, 4.5f, 2.8f, 5.6f, 4.1f};
  static float b1[5], b2[5] = {2.1f, 3.8f, 3.3f, 4.7f, 5.2f}, e[5] = {0.4f, 0.3f, 0.6f, 0.5f, 0.3f};
  static float open[8] = {3, 3.6f, 3.2f, 4.1f, 4.5f, 4.0f, 4.6f, 5.1f}, close[8] = {3.6f, 3.2f, 4.1f, 4.5f, 4.0f, 4.6f, 5.1f, 4.8f};
  static float high[8], low[8], day[8];
  static float pie2[5] = {35, 25, 20, 12, 8}, pie3[4] = {42, 28, 18, 12};
  char cbuf[4 * 24];
  int i;
  for (i = 0; i < 8; ++i) {
    day[i] = (float)(i + 1);
    high[i] = (open[i] > close[i] ? open[i] : close[i]) + 0.4f;
    low[i] = (open[i] < close[i] ? open[i] : close[i]) - 0.3f;
  }
  height(26);
  hname(28);
  axslen(1100, 700);

  axspos(250, 900);
  titlin("Two groups of bars with their values", 4);
  graf(0.0, 6.0, 0.0, 1.0, 0.0, 7.0, 0.0, 1.0);
  title();
  bargrp(2, 0.15f);
  labels("SECO", "BARS");
  labpos("OUTS", "BARS");
  shdpat(16);
  color("BLUE");
  for (i = 0; i < 5; ++i) a1[i] = b1[i] = 0;
  bars(x, a1, a2, 5);
  setclr(RGB(230, 120, 0)); /* an orange that plain PostScript keeps, where named colours become greys */
  bars(x, b1, b2, 5);
  color("FORE");
  bargrp(1, 0);
  labels("NONE", "BARS");
  endgrf();

  axspos(1650, 900);
  titlin("3-D bars with error bars", 4);
  graf(0.0, 6.0, 0.0, 1.0, 0.0, 7.0, 0.0, 1.0);
  title();
  bartyp("3DVE");
  barwth(0.5f);
  chnbar("COLO");
  /* Light bar colours, as RGB so that plain PostScript keeps them: the dark error bars stand out
     on each of them. */
  clrcyc(1, RGB(120, 170, 230));
  clrcyc(2, RGB(240, 160, 90));
  clrcyc(3, RGB(140, 200, 120));
  clrcyc(4, RGB(235, 215, 90));
  clrcyc(5, RGB(190, 150, 220));
  shdpat(16);
  for (i = 0; i < 5; ++i) a1[i] = 0;
  bars(x, a1, a2, 5);
  chnbar("NONE");
  bartyp("VERT"); /* vertical error bars: any other bar type makes them horizontal */
  barwth(0.75f);
  color("FORE");
  hsymbl(20);
  marker(21);
  errbar(x, a2, e, e, 5);
  shdpat(0);
  endgrf();

  axslen(650, 700);
  axspos(200, 1900);
  titlin("Candlesticks", 4);
  labdig(-1, "X");
  graf(0.0, 9.0, 0.0, 1.0, 2.0, 6.0, 2.0, 1.0);
  title();
  labdig(1, "X");
  barclr(-1, RGB(0, 160, 0), RGB(200, 0, 0));
  fbars(day, open, high, low, close, 8);
  barclr(-1, -1, -1);
  endgrf();

  /* The pies: labels nearer the rim, and the titles above the label boxes of the top segments,
     so that the boxes stay between the candlesticks, the other pie and the titles. */
  axslen(560, 400);
  axspos(1130, 1860);
  pieval(0.5, "DIST");
  /* Colours that read as colours in every device and stay dark enough for the labels, which
     are written in the segment's colour. */
  clrcyc(2, RGB(0, 80, 200));
  clrcyc(3, RGB(0, 140, 0));
  clrcyc(4, RGB(190, 140, 0));
  clrcyc(5, RGB(130, 0, 160));
  vkytit(150);
  titlin("A pie with its labels outside", 4);
  labels("BOTH", "PIE");
  labpos("EXTE", "PIE");
  chnpie("BOTH");
  clrcyc(1, RGB(200, 0, 0));
  patcyc(1, 16);
  piegrf(" ", 0, pie2, 5);
  title();
  endgrf();

  axspos(2260, 1860);
  titlin("A 3-D pie with texts", 4);
  legini(cbuf, 4, 24);
  leglin(cbuf, "North", 1);
  leglin(cbuf, "East", 2);
  leglin(cbuf, "South", 3);
  leglin(cbuf, "West", 4);
  pietyp("3D");
  labels("PERC", "PIE");
  labpos("INTE", "PIE");
  pieexp();
  piegrf(cbuf, 1, pie3, 4);
  title();
  endgrf();
  vkytit(0);
}

/* The image page (plakor_images.png): files brought into the plot. A PNG picture of the demo's
   areas page scaled into a box, the FITS image examples/data/galaxy.fits (16-bit integers with
   BSCALE and BZERO) as a colour plot with its colour bar, and two metafiles of the demo, the
   GKSPAK file of the graph and the CGM file of the bars, each included into a framed box. */
static void images_page(const char* fits_file) {
  enum { W = 128, H = 96 };
  static short raw[W * H];
  static float z[W * H];
  char object[81] = "";
  int i, n;
  setvlt("RAIN");
  height(24);
  filopt("PAGE", "SCAL");
  filbox(80, 120, 1300, 920);
  incfil("plakor_areas.png");
  messag("An included PNG file (scaled into its box)", 80, 80);
  filbox(80, 1160, 1300, 900);
  incfil("plakor.met");
  messag("An included GKSPAK metafile", 80, 2070);
  filbox(1560, 1160, 1300, 900);
  incfil("plakor_bars.cgm");
  messag("An included CGM file", 1560, 2070);
  /* The FITS image: its size and scaling from the header, its 16-bit values big-endian. */
  if (fitsopn(fits_file) != 0) return;
  n = fitsimg(raw, (int)sizeof raw);
  if (n == 2 * W * H && fitsval("NAXIS1") == W && fitsval("NAXIS2") == H) {
    const float zero = fitsflt("BZERO"), scale = fitsflt("BSCALE");
    const unsigned char* b = (const unsigned char*)raw;
    fitsstr("OBJECT", object, (int)sizeof object);
    /* FITS rows go up from the bottom: row j is y = j; crvmat takes z[i * ny + j]. */
    for (i = 0; i < W; ++i) {
      int j;
      for (j = 0; j < H; ++j) {
        const int k = j * W + i;
        const short v = (short)(b[2 * k] << 8 | b[2 * k + 1]);
        z[i * H + j] = zero + scale * v;
      }
    }
    axspos(1600, 960);
    axslen(880, 680);
    name("Column", "X");
    name("Row", "Y");
    labdig(-1, "XY");
    titlin("A FITS image as a colour plot", 2);
    titlin(object, 4);
    autres(W, H);
    nobar(); /* the bar is drawn below as high as the axis system */
    graf3(0.0, (float)W, 0.0, 32.0, 0.0, (float)H, 0.0, 32.0, 0.0, 3500.0, 0.0, 500.0);
    crvmat(z, W, H, 1, 1);
    height(24);
    title();
    endgrf();
    zaxis(0.0, 3500.0, 0.0, 500.0, 680, "Counts", 0, 0, 1600 + 880 + 60, 960);
  }
  fitscls();
}

int main(int argc, char** argv) {
  static const char* const devices[] = {"GKSP", "POST", "EPS", "SVG", "PDF", "CGM",
                                        "HPGL", "JAVA", "WMF",  "EMF", "IPE", "PNG"};
  static const char* const files[] = {"plakor_axes.met", "plakor_axes.psc", "plakor_axes.eps", "plakor_axes.svg",
                                      "plakor_axes.pdf", "plakor_axes.cgm", "plakor_axes.hpg", "plakor_axes.java",
                                      "plakor_axes.wmf", "plakor_axes.emf", "plakor_axes.ipe"};
  static const char* const pages[][2] = {{"POST", "plakor_areas.psc"}, {"PNG", "plakor_areas.png"}};
  int i;
  /* The devices whose files have pages: the axis systems on a second page. */
#define PAGED(d) (strcmp(d, "POST") == 0 || strcmp(d, "PDF") == 0 || strcmp(d, "CGM") == 0 || strcmp(d, "IPE") == 0)
  printf("Plakor %.1f, patch level %d\n", getver(), getplv());
  filmod("DELE"); /* a new run replaces the files of the last one */
  for (i = 0; i < (int)(sizeof devices / sizeof devices[0]); ++i) {
    metafl(devices[i]);
    /* The raster image shows dark drawing on a light page, as the paper formats do. */
    scrmod(strcmp(devices[i], "PNG") == 0 ? "REVERS" : "AUTO");
    plkini();
    linear_page();
    if (PAGED(devices[i])) {
      int k;
      newpag();
      for (k = 1; k <= 4; ++k) titlin("", k); /* the first page's titles are not the second's */
      axes_page();
    }
    plkfin();
  }
  scrmod("AUTO");
  for (i = 0; i < (int)(sizeof files / sizeof files[0]); ++i) {
    if (PAGED(devices[i])) continue;
    metafl(devices[i]);
    setfil(files[i]);
    plkini();
    axes_page();
    plkfin();
  }
  metafl("POST");
  setfil("plakor_lines.psc");
  plkini();
  figure();
  plkfin();
  for (i = 0; i < 2; ++i) {
    metafl(pages[i][0]);
    scrmod(i == 1 ? "REVERS" : "AUTO");
    setfil(pages[i][1]);
    plkini();
    noarln();
    areas_page();
    plkfin();
  }
  {
    static const char* const text_devices[][2] = {{"POST", "plakor_text.psc"}, {"PDF", "plakor_text.pdf"},
                                                  {"SVG", "plakor_text.svg"}};
    scrmod("AUTO");
    for (i = 0; i < 3; ++i) {
      metafl(text_devices[i][0]);
      setfil(text_devices[i][1]);
      plkini();
      text_page();
      plkfin();
    }
  }
  metafl("POST");
  setfil("plakor_fonts.psc");
  plkini();
  fonts_page();
  plkfin();
  metafl("PSCL"); /* PostScript in colour */
  {
    const char* const maps = argc > 1 ? argv[1] : NULL;
    map_page(maps, "ORTH", "Orthographic projection: a flight from Frankfurt by New York to San Francisco",
             "plakor_maps.psc", 2070, 1450, -180, 180, 30, -90, 90, -60, 30);
    map_page(maps, "HAMM", "Hammer projection of the world", "plakor_maps_hamm.psc", 1800, 1260, -180, 180, 60, -90, 90, -60, 60);
    map_page(maps, "CONF", "Conformal conic projection of Europe", "plakor_maps_conf.psc", 2070, 1450, -20, 40, 10, 35, 70, 35, 5);
    map_page(maps, "MERC", "Mercator projection from 75 degrees south to 75 degrees north", "plakor_maps_merc.psc",
             2070, 1450, -180, 180, 60, -75, 75, -60, 30);
    world_page(maps);
  }
  polar_page();
  smith_page();
  quick_pages();
  {
    static const char* const extensions[] = {"met", "psc", "eps", "svg", "pdf", "cgm",
                                             "hpg", "java", "wmf", "emf", "ipe", "png"};
    char file[40];
    for (i = 0; i < (int)(sizeof devices / sizeof devices[0]); ++i) {
      metafl(devices[i]);
      scrmod(strcmp(devices[i], "PNG") == 0 ? "REVERS" : "AUTO");
      snprintf(file, sizeof file, "plakor_contours.%s", extensions[i]);
      setfil(file);
      plkini();
      contours_page();
      plkfin();
    }
    for (i = 0; i < (int)(sizeof devices / sizeof devices[0]); ++i) {
      metafl(devices[i]);
      scrmod(strcmp(devices[i], "PNG") == 0 ? "REVERS" : "AUTO");
      snprintf(file, sizeof file, "plakor_axes3d.%s", extensions[i]);
      setfil(file);
      plkini();
      axes3d_page();
      plkfin();
    }
    {
      static const char* const surface_devices[][2] = {
          {"PSCL", "plakor_surfaces.psc"}, {"PDF", "plakor_surfaces.pdf"}, {"PNG", "plakor_surfaces.png"}};
      for (i = 0; i < 3; ++i) {
        metafl(surface_devices[i][0]);
        scrmod("REVERS"); /* shaded colours read best on a white page */
        imgfmt(i == 2 ? "RGB" : "IND"); /* the lit colours without a palette */
        setfil(surface_devices[i][1]);
        plkini();
        surfaces_page();
        plkfin();
      }
      imgfmt("IND");
    }
    scrmod("AUTO");
    for (i = 0; i < (int)(sizeof devices / sizeof devices[0]) - 1; ++i) {
      metafl(devices[i]);
      snprintf(file, sizeof file, "plakor_bars.%s", extensions[i]);
      setfil(file);
      plkini();
      bars_page();
      plkfin();
    }
    scrmod("AUTO");
  }
  {
    static const char* const object_devices[][2] = {{"PNG", "plakor_objects3d.png"}, {"PDF", "plakor_objects3d.pdf"}};
    imgfmt("RGB");
    for (i = 0; i < 2; ++i) {
      metafl(object_devices[i][0]);
      scrmod("REVERS");
      winsiz(1600, 1131);
      setfil(object_devices[i][1]);
      plkini();
      objects3d_page(i == 0);
      plkfin();
    }
    scrmod("AUTO");
  }
  {
    static const char* const field_devices[][2] = {{"PSCL", "plakor_fields.psc"}, {"PNG", "plakor_fields.png"}};
    for (i = 0; i < 2; ++i) {
      metafl(field_devices[i][0]);
      scrmod("REVERS"); /* grey arrows and a grey image read best on a white page */
      setfil(field_devices[i][1]);
      plkini();
      fields_page();
      plkfin();
    }
    scrmod("AUTO");
  }
  metafl("PNG");
  imgfmt("RGB");
  scrmod("REVERS");
  setfil("plakor_images.png");
  plkini();
  images_page(PLK_DEMO_DATA "/galaxy.fits");
  plkfin();
  scrmod("AUTO");
  {
    char folder[4096];
    printf("The demo's files (plakor.* and plakor_*.*) are in %s\n",
           getcwd(folder, sizeof folder) ? folder : "the current folder");
  }
  return 0;
}
