// Contour lines of z = sin(x) cos(y) in C++: one object of the class is one plotting context.
// The matrix holds the y values of one x after another: z[i * ny + j] belongs to x[i], y[j].
#include <cmath>
#include <vector>

#include "Plakor.hpp"

int main() {
  const int nx = 61, ny = 41;
  const double pi = 3.14159265358979;
  std::vector<double> x(nx), y(ny), z(nx * ny);
  for (int i = 0; i < nx; ++i) x[i] = i * 2 * pi / (nx - 1);
  for (int j = 0; j < ny; ++j) y[j] = j * 2 * pi / (ny - 1);
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) z[i * ny + j] = std::sin(x[i]) * std::cos(y[j]);

  Plakor p;
  p.metafl("SVG");
  p.filmod("DELETE");
  p.setfil("contour_cpp.svg");
  p.plkini();
  p.pagera();
  p.name("X-axis", "X");
  p.name("Y-axis", "Y");
  p.titlin("Contours of sin(x) cos(y)", 2);
  p.graf(0, 6.5, 0, 1, 0, 6.5, 0, 1);
  p.height(30);
  p.title();
  for (int k = -4; k <= 4; ++k) {
    p.color(k < 0 ? "BLUE" : k > 0 ? "RED" : "FORE");
    p.contur(x.data(), nx, y.data(), ny, z.data(), 0.2 * k);
  }
  p.plkfin();
  return 0;
}
