/* The demo: one plot, a page frame, a fan of coloured rays and a wave, written to a GKSPAK
   metafile (plakor.met), a PostScript file (plakor.psc), an EPS file (plakor.eps), an SVG
   file (plakor.svg), a PDF file (plakor.pdf), a CGM (plakor.cgm), an HPGL file (plakor.hpg),
   a Java applet (plakor.java), a WMF (plakor.wmf), an EMF (plakor.emf) and an Ipe document
   (plakor.ipe); then a page of filled areas, patterns, symbols and a colour table in PostScript
   (plakor_areas.psc), and a page of labels in the standard PostScript fonts (plakor_text.psc). */
#include <math.h>
#include <stdio.h>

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

/* The third page (plakor_text.psc): a label in each of the 35 standard PostScript fonts, under
   a title, and a footnote in the complex stroke font. */
static void text_page(void) {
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
  char label[120];
  int i;
  height(60);
  psfont("Helvetica-Bold");
  messag("The 35 standard PostScript fonts", 150, 60);
  height(32);
  for (i = 0; i < 35; ++i) {
    const int x = i < 18 ? 150 : 1550, y = 200 + (i % 18) * 100;
    psfont(fonts[i]);
    snprintf(label, sizeof label, "%s: Axis 1 (x) = 42", fonts[i]);
    messag(label, x, y);
  }
  height(24);
  psfont("Times-Italic");
  complx();
  messag("Labels without a device font fall back to the complex stroke font.", 150, 2020);
}

int main(void) {
  static const char* const devices[] = {"GKSP", "POST", "EPS", "SVG", "PDF", "CGM",
                                        "HPGL", "JAVA", "WMF",  "EMF", "IPE"};
  int i;
  printf("Plakor %.1f, patch level %d\n", getver(), getplv());
  filmod("DELE"); /* a new run replaces the files of the last one */
  for (i = 0; i < (int)(sizeof devices / sizeof devices[0]); ++i) {
    metafl(devices[i]);
    plkini();
    figure();
    plkfin();
  }
  metafl("POST");
  setfil("plakor_areas.psc");
  plkini();
  noarln();
  areas_page();
  plkfin();
  metafl("POST");
  setfil("plakor_text.psc");
  plkini();
  text_page();
  plkfin();
  return 0;
}
