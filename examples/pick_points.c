/* An interactive window: a plot of a curve in an X11 window; click points with mouse button 1,
   end with button 2 or 3, and the program marks them with red dots and prints their user
   coordinates. Then click button 2 or 3 once more to close the window. */
#include <stdio.h>

#include "plakor.h"

int main(void) {
  float x[101], y[101];
  for (int i = 0; i <= 100; ++i) {
    x[i] = (float)(i / 10.0);
    y[i] = (float)(5 + 4 * (i % 20 < 10 ? i % 20 : 20 - i % 20) / 10.0);
  }
  metafl("XWIN");
  setpag("DA4L");
  plkini();
  wintit("Pick points with button 1, end with button 2 or 3");
  name("X", "X");
  name("Y", "Y");
  graf(0, 10, 0, 1, 0, 10, 0, 1);
  color("GREEN");
  curve(x, y, 101);
  color("FORE");

  int px[50], py[50], n = 0, overflow = 0;
  csrtyp("CROS");
  csrpts(px, py, 50, &n, &overflow);
  float ux[50], uy[50];
  for (int i = 0; i < n; ++i) {
    ux[i] = xinvrs(px[i]);
    uy[i] = yinvrs(py[i]);
    printf("point %d: %.2f %.2f\n", i + 1, ux[i], uy[i]);
  }
  if (overflow) printf("more than 50 points: the rest were dropped\n");
  color("RED");
  marker(21);
  incmrk(-1);
  if (n > 0) curve(ux, uy, n);
  endgrf();
  plkfin();
  return 0;
}
