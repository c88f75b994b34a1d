/* The texts of the text benchmark drawn with PLplot (plptex) on a device given by name ("ps" with
   its Hershey strokes, "svg" with SVG text elements): N characters in texts of 100 on a page of the same coordinates. Prints
   the seconds from plinit to plend, the best of the given number of runs.
   Usage: plplot_text DEVICE FILE N [RUNS] */
#include <plplot.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "text_sample.h"

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const char* device = argv[1];
  const char* out = argv[2];
  const int n = atoi(argv[3]);
  const int runs = argc > 4 ? atoi(argv[4]) : 5;
  char line[kTextSampleLength + 1];
  double best = 1e30;
  for (int r = 0; r < runs; ++r) {
    const double t0 = now();
    plsdev(device);
    plsfnam(out);
    /* The ps device draws the Hershey strokes with text=0 (by default it writes PostScript text);
       the svg device always writes SVG text elements. */
    if (device[0] == 'p') plsetopt("drvopt", "text=0");
    plinit();
    pladv(0);
    plvpor(0, 1, 0, 1);
    plwind(0, 2969, 2099, 0);
    plschr(0, 1.3); /* about 3.6 mm capitals, as the Plakor texts */
    for (int i = 0; i < n / kTextSampleLength; ++i) {
      text_sample(i, line);
      plptex(100, 100 + (i % 19) * 100, 1, 0, 0, line);
    }
    plend();
    const double t = now() - t0;
    if (t < best) best = t;
  }
  printf("%.6f\n", best);
  return 0;
}
