/* The demo: on every vector device (GKSPAK plakor.met, PostScript plakor.psc, EPS plakor.eps,
   SVG plakor.svg, PDF plakor.pdf, CGM plakor.cgm, HPGL plakor.hpg, Java applet plakor.java, WMF
   plakor.wmf, EMF plakor.emf, Ipe plakor.ipe) a linear axis system with a title, and a second
   plot (plakor_axes.<extension>) with logarithmic, crossed, time and date axis systems; then the
   fan of coloured rays and a wave (plakor_lines.psc), and a page of filled areas, patterns,
   symbols and a colour table (plakor_areas.psc), both in PostScript. */
#include <math.h>
#include <stdio.h>

#include "plakor.h"

/* Explicit colours: 0x01BBGGRR. */
#define RGB(r, g, b) (0x01000000 + (r) + 256 * (g) + 65536 * (b))

/* A linear axis system with names, a frame and a two-line title, the first line underlined. */
static void linear_page(void) {
  name("Time in seconds", "X");
  name("Amplitude", "Y");
  labdig(-1, "X");
  labdig(1, "Y");
  ticks(5, "XY");
  titlin("A linear axis system", -1);
  titlin("0 to 100 in steps of 10, -1 to 1 in steps of 0.5", 3);
  graf(0.0, 100.0, 0.0, 10.0, -1.0, 1.0, -1.0, 0.5);
  title();
  endgrf();
}

/* Four axis systems on one page: a logarithmic one, crossed axes through the origin, a time axis
   of a day and a date axis of 400 days with German month names, both scaled automatically. */
static void axes_page(void) {
  static const float day[2] = {0.0f, 86400.0f};
  static const float days[2] = {40.0f, 440.0f};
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
  endgrf();
  scale("LIN", "XY");
  labels("FLOA", "XY");

  axspos(1650, 900);
  axstyp("CROS");
  name("x", "X");
  name("y", "Y");
  titlin("Crossed axes", 4);
  graf(-5.0, 5.0, -5.0, 1.0, -3.0, 3.0, -3.0, 1.0);
  title();
  endgrf();
  axstyp("RECT");

  axspos(250, 1850);
  labels("TIME", "X");
  timopt();
  setscl(day, 2, "X");
  name("Time of day", "X");
  name("Load", "Y");
  labdig(-1, "Y");
  titlin("A time axis", 4);
  graf(0.0, 0.0, 0.0, 0.0, 0.0, 100.0, 0.0, 25.0);
  title();
  endgrf();
  setscl(day, 2, "RESET");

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
  endgrf();
}

static void figure(void) {
  static const int colours[] = {RGB(220, 0, 0), RGB(0, 150, 0), RGB(0, 0, 220), RGB(255, 140, 0), RGB(180, 0, 180)};
  const double pi = 3.14159265358979;
  int i;
  /* A frame just inside the page (a line drawn on the page edge would reach half its width
     past the page, and past the bounding box of the EPS file). */
  line(20, 20, 2949, 20);
  line(2949, 20, 2949, 2079);
  line(2949, 2079, 20, 2079);
  line(20, 2079, 20, 20);
  /* The fan: 24 rays from the centre of the page. */
  for (i = 0; i < 24; ++i) {
    const double a = 2 * pi * i / 24;
    setclr(colours[i % 5]);
    line(1484, 950, 1484 + (int)(700 * cos(a)), 950 + (int)(700 * sin(a)));
  }
  /* A wave across the page, drawn as 300 short lines. */
  setclr(RGB(0, 0, 0));
  for (i = 0; i < 300; ++i) {
    const int x1 = 100 + i * 9, x2 = 100 + (i + 1) * 9;
    line(x1, 1900 - (int)(120 * sin(x1 / 150.0)), x2, 1900 - (int)(120 * sin(x2 / 150.0)));
  }
}

/* The second page (plakor_areas.psc): the 18 shading patterns, the 24 marker symbols and a
   filled user symbol, and the RAIN colour table as 64 stripes. */
static void areas_page(void) {
  static const float arrow_x[7] = {-1.0f, 0.2f, 0.2f, 1.0f, 0.2f, 0.2f, -1.0f};
  static const float arrow_y[7] = {0.3f, 0.3f, 0.9f, 0.0f, -0.9f, -0.3f, -0.3f};
  int i;
  for (i = 0; i < 18; ++i) { /* the patterns in two rows of nine squares */
    const int x = 150 + (i % 9) * 300, y = 150 + (i / 9) * 320;
    const int px[4] = {x, x + 240, x + 240, x}, py[4] = {y, y, y + 240, y + 240};
    setclr(RGB(0, 0, 0));
    shdpat(i);
    areaf(px, py, 4);
  }
  hsymbl(120);
  for (i = 0; i < 24; ++i) {
    setclr(i < 16 ? RGB(0, 0, 0) : RGB(0, 0, 200));
    symbol(i, 200 + (i % 12) * 220, 900 + (i / 12) * 220);
  }
  mysymb(arrow_x, arrow_y, 7, 30, 1);
  setclr(RGB(200, 0, 0));
  symbol(30, 2850, 1010);
  setvlt("RAIN");
  shdpat(16);
  for (i = 0; i < 64; ++i) { /* every fourth entry of the table */
    const int x = 150 + i * 41;
    const int px[4] = {x, x + 41, x + 41, x}, py[4] = {1500, 1500, 1900, 1900};
    setclr(i * 4);
    areaf(px, py, 4);
  }
}

int main(void) {
  static const char* const devices[] = {"GKSP", "POST", "EPS", "SVG", "PDF", "CGM",
                                        "HPGL", "JAVA", "WMF",  "EMF", "IPE"};
  static const char* const files[] = {"plakor_axes.met", "plakor_axes.psc", "plakor_axes.eps", "plakor_axes.svg",
                                      "plakor_axes.pdf", "plakor_axes.cgm", "plakor_axes.hpg", "plakor_axes.java",
                                      "plakor_axes.wmf", "plakor_axes.emf", "plakor_axes.ipe"};
  int i;
  printf("Plakor %.1f, patch level %d\n", getver(), getplv());
  filmod("DELE"); /* a new run replaces the files of the last one */
  for (i = 0; i < (int)(sizeof devices / sizeof devices[0]); ++i) {
    metafl(devices[i]);
    plkini();
    linear_page();
    plkfin();
  }
  for (i = 0; i < (int)(sizeof devices / sizeof devices[0]); ++i) {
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
  metafl("POST");
  setfil("plakor_areas.psc");
  plkini();
  noarln();
  areas_page();
  plkfin();
  return 0;
}
