/* What the PLplot programs of the benchmarks share: the clocks (wall and processor), a plot started on a device with
   the page in Plakor's plot coordinates (2969 x 2099 units, y downward), and a plot started with
   a boxed axis system over the unit square (the field benchmarks). */
#ifndef PLAKOR_BENCH_PLPLOT_PAGE_H
#define PLAKOR_BENCH_PLPLOT_PAGE_H
#include <plplot.h>
#include <time.h>

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

static double cpu_now(void) {
  struct timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

static void plplot_page(const char* device, const char* out) {
  plsdev(device);
  plsfnam(out);
  plinit();
  pladv(0);
  plvpor(0, 1, 0, 1);
  plwind(0, 2969, 2099, 0);
}

static void plplot_unit_box(const char* device, const char* out) {
  plsdev(device);
  plsfnam(out);
  plinit();
  pladv(0);
  plvpor(0.1, 0.9, 0.1, 0.9);
  plwind(0, 1, 0, 1);
  plbox("bcnst", 0, 0, "bcnst", 0, 0);
}

#endif
