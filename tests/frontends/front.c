/* A C99 program against the generated header and the shared C library. */
#include <stdio.h>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
typedef double real;
#else
#include "plakor.h"
typedef float real;
#endif

int main(void) {
  real x[4] = {3, 1, 4, 2}, y[4] = {30, 10, 40, 20};
  int i;
  if (getver() < 11.49 || getver() > 11.51 || getplv() != 2) {
    printf("wrong version\n");
    return 1;
  }
  sortr2(x, y, 4, "ascending");
  for (i = 0; i < 4; ++i)
    if (x[i] != i + 1 || y[i] != 10 * (i + 1)) {
      printf("sortr2 failed\n");
      return 1;
    }
  printf("front ok\n");
  return 0;
}
