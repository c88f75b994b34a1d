// tr3rot, tr3axs, tr3scl, tr3shf and tr3res: each operation is multiplied from the left onto the
// object matrix, all four columns included, so points take the operations in the order of the
// calls, each about the box centre (a shift is turned by a later rotation).
#include "axes3d/object_matrix.hpp"

#include <cmath>

#include "core/messages.hpp"
#include "generated/bodies/object_matrix.hpp"

namespace plk {

namespace {

constexpr double kDegree = 3.1415927 / 180;  // the library's single-precision pi, as a decimal
constexpr double kLeast = 0.001;             // angles (degrees) below it turn nothing

// M := R M for a 3 x 3 matrix R: every row of M becomes the combination of the old rows.
void multiply_left(G_PLAKOR* g, const double r[3][3]) {
  real* m = g->xbtrf3;
  double old[3][4];
  for (int i = 0; i < 3; ++i)
    for (int c = 0; c < 4; ++c) old[i][c] = m[4 * i + c];
  for (int i = 0; i < 3; ++i)
    for (int c = 0; c < 4; ++c) m[4 * i + c] = static_cast<real>(r[i][0] * old[0][c] + r[i][1] * old[1][c] + r[i][2] * old[2][c]);
}

// The rotation by w radians about the unit axis u (right-handed).
void turn(G_PLAKOR* g, const double u[3], double w) {
  const double c = std::cos(w), s = std::sin(w), k = 1 - c;
  const double r[3][3] = {{c + u[0] * u[0] * k, u[0] * u[1] * k - u[2] * s, u[0] * u[2] * k + u[1] * s},
                          {u[0] * u[1] * k + u[2] * s, c + u[1] * u[1] * k, u[1] * u[2] * k - u[0] * s},
                          {u[0] * u[2] * k - u[1] * s, u[1] * u[2] * k + u[0] * s, c + u[2] * u[2] * k}};
  multiply_left(g, r);
}

}  // namespace

void qqtr3ini(G_PLAKOR* g) {
  if (g->ibtrf3 == 1) return;
  for (int k = 0; k < 12; ++k) g->xbtrf3[k] = k == 0 || k == 5 || k == 10 ? 1 : 0;
  g->ibtrf3 = 1;
}

// ---- public routines ----------------------------------------------------------------------------

void tr3rot(G_PLAKOR* g, real xa, real ya, real za) {
  qqtr3ini(g);
  const real angles[3] = {xa, ya, za};
  for (int i = 0; i < 3; ++i) {
    if (!(std::fabs(angles[i]) > kLeast)) continue;
    double axis[3] = {0, 0, 0};
    axis[i] = 1;
    turn(g, axis, angles[i] * kDegree);
  }
}

void tr3axs(G_PLAKOR* g, real x, real y, real z, real angle) {
  const double len = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z);
  if (!(len >= g->eps)) return warnin(g, 2);
  qqtr3ini(g);
  if (!(std::fabs(angle) >= kLeast)) return;
  const double axis[3] = {x / len, y / len, z / len};
  turn(g, axis, angle * kDegree);
}

void tr3scl(G_PLAKOR* g, real xscl, real yscl, real zscl) {
  qqtr3ini(g);
  const real f[3] = {xscl, yscl, zscl};
  for (int i = 0; i < 3; ++i)
    for (int c = 0; c < 4; ++c) g->xbtrf3[4 * i + c] *= f[i];
}

void tr3shf(G_PLAKOR* g, real xshf, real yshf, real zshf) {
  qqtr3ini(g);
  // A difference of user values in box units: the lower limits do not enter.
  const double range[3] = {g->xe3d - g->xa3d, g->ye3d - g->ya3d, g->ze3d - g->za3d};
  const real d[3] = {xshf, yshf, zshf};
  for (int i = 0; i < 3; ++i)
    g->xbtrf3[4 * i + 3] = static_cast<real>(g->xbtrf3[4 * i + 3] + d[i] * g->x3axis[i] / range[i]);
}

void tr3res(G_PLAKOR* g) { g->ibtrf3 = 0; }

}  // namespace plk
