/* A dialog with a plot: a list chooses the curve's colour, a scale its frequency, a table shows
   some of its values, and a draw widget shows the plot, drawn again whenever the list or the
   scale changes. */
#include <math.h>
#include <stdio.h>

#include "plakor_d.h"

#define N 200

static int draw_id, list_id, scale_id, table_id;
static const char* const colours[] = {"RED", "GREEN", "BLUE"};

static void plot(void) {
  static double x[N], y[N];
  const double f = gwgscl(scale_id);
  for (int i = 0; i < N; ++i) {
    x[i] = 360.0 * i / (N - 1);
    y[i] = sin(f * x[i] * 3.14159265358979 / 180.0);
  }
  for (int i = 1; i <= 6; ++i) {
    const int k = (i - 1) * (N - 1) / 5;
    swgtbf(table_id, x[k], 0, i, 1, "VALU");
    swgtbf(table_id, y[k], 3, i, 2, "VALU");
  }
  setxid(draw_id, "WIDGET");
  metafl("XWIN");
  setpag("DA4L");
  plkini();
  winmod("NONE");
  erase();
  pagera();
  complx();
  axspos(450, 1800);
  axslen(2200, 1200);
  name("X-axis", "X");
  name("Y-axis", "Y");
  labdig(-1, "X");
  ticks(9, "X");
  titlin("Sine curve", 1);
  graf(0.0, 360.0, 0.0, 90.0, -1.0, 1.0, -1.0, 0.5);
  title();
  color(colours[gwglis(list_id) - 1]);
  curve(x, y, N);
  color("FORE");
  endgrf();
  plkfin();
}

static void changed(int id) {
  (void)id;
  plot();
}

int main(void) {
  swgtit("Plakor: a plot in a dialog");
  swgwth(30);
  const int top = wgini("HORI");
  const int left = wgbas(top, "VERT");
  wglab(left, "Colour of the curve:");
  list_id = wglis(left, "Red|Green|Blue", 1);
  scale_id = wgscl(left, "Frequency", 1, 8, 2, 0);
  wglab(left, "Some values:");
  table_id = wgtbl(left, 6, 2);
  wgok(left);
  swgwth(60);
  const int right = wgbas(top, "VERT");
  swgdrw(0.7);
  draw_id = wgdraw(right);
  swgcbk(list_id, changed);
  swgcbk(scale_id, changed);
  reawgt();
  plot();
  wgfin();
  return 0;
}
