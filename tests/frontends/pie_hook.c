/* A program that defines its own usrpie against the shared C library: the pie chart calls it for
   every segment, with the segment's number, value and percentage, before the routine registered
   with piecbk; what it changes reaches that routine. */
#include <math.h>
#include <stdio.h>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
typedef double real;
#else
#include "plakor.h"
typedef float real;
#endif

static int calls, order_ok = 1, seen[5];
static real values[5], shares[5];

void usrpie(int iseg, real xdat, real xper, int* nrad, int* noff, real* angle, int* nvy, int* idrw, int* iane) {
  (void)angle;
  (void)nvy;
  (void)iane;
  (void)idrw;
  if (iseg < 1 || iseg > 4) return;
  ++calls;
  seen[iseg] = 1;
  values[iseg] = xdat;
  shares[iseg] = xper;
  *nrad = 100 + iseg; /* seen by the registered routine */
  *noff = 0;
}

static void segment(int iseg, real xdat, real xper, int* nrad, int* noff, real* angle, int* nx, int* ny, int* idrw,
                    int* iane) {
  (void)xdat;
  (void)xper;
  (void)noff;
  (void)angle;
  (void)nx;
  (void)ny;
  (void)idrw;
  (void)iane;
  if (iseg < 1 || iseg > 4 || !seen[iseg] || *nrad != 100 + iseg) order_ok = 0;
  seen[iseg] = 2;
}

int main(void) {
  real v[4] = {1, 2, 3, -4};
  int i;
  metafl("GKSP");
  setfil("pie_hook.met");
  filmod("DELE");
  plkini();
  piecbk(segment);
  piegrf(" ", 0, v, 4);
  endgrf();
  plkfin();
  if (calls != 4 || !order_ok) {
    printf("usrpie: %d calls, order %d\n", calls, order_ok);
    return 1;
  }
  for (i = 1; i <= 4; ++i)
    if (seen[i] != 2 || values[i] != fabs(v[i - 1]) || fabs(shares[i] - 10 * fabs(v[i - 1])) > 1e-4) {
      printf("usrpie: segment %d: %g %g\n", i, (double)values[i], (double)shares[i]);
      return 1;
    }
  printf("usrpie ok\n");
  return 0;
}
