/* The demo: one plot, a page frame, a fan of coloured rays and a wave, written to a GKSPAK
   metafile (plakor.met), a PostScript file (plakor.psc), an EPS file (plakor.eps), an SVG
   file (plakor.svg), a PDF file (plakor.pdf), a CGM (plakor.cgm), an HPGL file (plakor.hpg),
   a Java applet (plakor.java), a WMF (plakor.wmf), an EMF (plakor.emf), an Ipe document
   (plakor.ipe) and a PNG image (plakor.png); then a page of filled areas, patterns, symbols and
   a colour table in PostScript (plakor_areas.psc) and as a PNG image (plakor_areas.png). */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "plakor.h"

/* Explicit colours: 0x01BBGGRR. */
#define RGB(r, g, b) (0x01000000 + (r) + 256 * (g) + 65536 * (b))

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
                                        "HPGL", "JAVA", "WMF",  "EMF", "IPE", "PNG"};
  static const char* const pages[][2] = {{"POST", "plakor_areas.psc"}, {"PNG", "plakor_areas.png"}};
  int i;
  printf("Plakor %.1f, patch level %d\n", getver(), getplv());
  filmod("DELE"); /* a new run replaces the files of the last one */
  for (i = 0; i < (int)(sizeof devices / sizeof devices[0]); ++i) {
    metafl(devices[i]);
    /* The raster image shows dark drawing on a light page, as the paper formats do. */
    scrmod(strcmp(devices[i], "PNG") == 0 ? "REVERS" : "AUTO");
    plkini();
    figure();
    plkfin();
  }
  for (i = 0; i < 2; ++i) {
    metafl(pages[i][0]);
    scrmod(i == 1 ? "REVERS" : "AUTO");
    setfil(pages[i][1]);
    plkini();
    noarln();
    areas_page();
    plkfin();
  }
  return 0;
}
