/* The demo: one plot, a page frame, a fan of coloured rays and a wave, written to a GKSPAK
   metafile (plakor.met), a PostScript file (plakor.psc) and an EPS file (plakor.eps). */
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

int main(void) {
  static const char* const devices[] = {"GKSP", "POST", "EPS"};
  int i;
  printf("Plakor %.1f, patch level %d\n", getver(), getplv());
  filmod("DELE"); /* a new run replaces the files of the last one */
  for (i = 0; i < 3; ++i) {
    metafl(devices[i]);
    plkini();
    figure();
    plkfin();
  }
  return 0;
}
