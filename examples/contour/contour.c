/* Contour lines of z = sin(x) cos(y) in C, with the double-precision library (plakor_d.h).
   The matrix holds the y values of one x after another: z[i * NY + j] belongs to x[i], y[j]. */
#include <math.h>

#include "plakor_d.h"

enum { NX = 61, NY = 41 };

int main(void) {
  static double x[NX], y[NY], z[NX * NY];
  const double pi = 3.14159265358979;
  for (int i = 0; i < NX; ++i) x[i] = i * 2 * pi / (NX - 1);
  for (int j = 0; j < NY; ++j) y[j] = j * 2 * pi / (NY - 1);
  for (int i = 0; i < NX; ++i)
    for (int j = 0; j < NY; ++j) z[i * NY + j] = sin(x[i]) * cos(y[j]);

  metafl("SVG");
  filmod("DELETE");
  setfil("contour_c.svg");
  plkini();
  pagera();
  name("X-axis", "X");
  name("Y-axis", "Y");
  titlin("Contours of sin(x) cos(y)", 2);
  graf(0, 6.5, 0, 1, 0, 6.5, 0, 1);
  height(30);
  title();
  for (int k = -4; k <= 4; ++k) {
    color(k < 0 ? "BLUE" : k > 0 ? "RED" : "FORE");
    contur(x, NX, y, NY, z, 0.2 * k);
  }
  plkfin();
  return 0;
}
