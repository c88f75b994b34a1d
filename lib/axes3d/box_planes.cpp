// box3d, the twelve edges of the box, and grid3d, the grids of the bottom face and of the two
// upright faces behind the data, each an axis system on a plane of the box.
#include <utility>

#include "axes/axis_system.hpp"
#include "axes3d/lines.hpp"
#include "core/messages.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/axes.hpp"
#include "generated/bodies/box_axes.hpp"
#include "generated/bodies/separate_axes.hpp"
#include "axes/axis_settings.hpp"

namespace plk {

namespace {

// The scaling graf3d gave axis i (0 X, 1 Y, 2 Z).
struct Scaling {
  real a, e, orig, step;
};
Scaling scaling_of(const G_PLAKOR* g, int i) {
  if (i == 0) return {g->xa3d, g->xe3d, g->xor3d, g->xstp3d};
  if (i == 1) return {g->ya3d, g->ye3d, g->yor3d, g->ystp3d};
  return {g->za3d, g->ze3d, g->zor3d, g->zstp3d};
}

// The settings of the 3-D axes i and j in the slots of the two-dimensional X and Y axes: the
// axis system of a face then scales and ticks them as they are (logarithmic, dates). The
// automatic scaling is off for the call, since graf3d has scaled them already.
class FaceAxes {
 public:
  FaceAxes(G_PLAKOR* g, int i, int j) : g_(g), i_(i), j_(j), type_(g->iaxsfr) {
    if (i_ == 1) swapxy(g_, 1, 2);
    if (j_ == 2) swapxy(g_, 2, 3);
    std::swap(auto_[0], g_->ioptsc[0]);
    std::swap(auto_[1], g_->ioptsc[1]);
    g_->iaxsfr = 0;
  }
  ~FaceAxes() {
    g_->iaxsfr = type_;
    std::swap(auto_[0], g_->ioptsc[0]);
    std::swap(auto_[1], g_->ioptsc[1]);
    if (j_ == 2) swapxy(g_, 2, 3);
    if (i_ == 1) swapxy(g_, 1, 2);
  }
  FaceAxes(const FaceAxes&) = delete;
  FaceAxes& operator=(const FaceAxes&) = delete;

 private:
  G_PLAKOR* g_;
  int i_, j_, type_;
  int auto_[2] = {0, 0};
};

// The grid of one face: a plane through three corners, axis i along its first and axis j along
// its second direction.
void face_grid(G_PLAKOR* g, const real c[3][3], int i, int j, int igrid, int jgrid) {
  grfini(g, c[0][0], c[0][1], c[0][2], c[1][0], c[1][1], c[1][2], c[2][0], c[2][1], c[2][2]);
  {
    FaceAxes axes(g, i, j);
    const Scaling u = scaling_of(g, i), v = scaling_of(g, j);
    graf(g, u.a, u.e, u.orig, u.step, v.a, v.e, v.orig, v.step);
    if (g->nlev == 2) {
      grid(g, igrid, jgrid);
      endgrf(g);
    }
  }
  grffin(g);
}

int checked_count(G_PLAKOR* g, int n) {
  if (n >= 0) return n;
  warni1(g, 2, n);
  return 0;
}

}  // namespace

// ---- public routines ----------------------------------------------------------------------------

void box3d(G_PLAKOR* g) {
  if (g->igraf != 3) return warnin(g, 35);
  const signed char transformed = g->ibtrf3;
  const int colour = g->ncolr;
  g->ibtrf3 = 0;
  const double hx = g->x3axis[0] / 2, hy = g->x3axis[1] / 2, hz = g->x3axis[2] / 2;
  // The bottom, up the front left edge, the top; then the three other upright edges.
  const double loop[10][3] = {{-hx, -hy, -hz}, {hx, -hy, -hz}, {hx, hy, -hz}, {-hx, hy, -hz}, {-hx, -hy, -hz},
                              {-hx, -hy, hz},  {hx, -hy, hz},  {hx, hy, hz},  {-hx, hy, hz},  {-hx, -hy, hz}};
  qqst3d(g, loop[0][0], loop[0][1], loop[0][2]);
  for (int k = 1; k < 10; ++k) qqcn3d(g, loop[k][0], loop[k][1], loop[k][2]);
  const double edges[3][2][3] = {{{hx, -hy, hz}, {hx, -hy, -hz}}, {{hx, hy, -hz}, {hx, hy, hz}}, {{-hx, hy, hz}, {-hx, hy, -hz}}};
  for (const auto& e : edges) {
    qqst3d(g, e[0][0], e[0][1], e[0][2]);
    qqcn3d(g, e[1][0], e[1][1], e[1][2]);
  }
  g->ibtrf3 = transformed;
  if (g->ncolr != colour) qqsclr(g, colour);
}

void grid3d(G_PLAKOR* g, int igrid, int jgrid, const char* copt) {
  if (g->igraf != 3) return warnin(g, 35);
  enum { kAll = 1, kBack = 2, kBottom = 3 };
  int faces = jqqind(g, "ALL +BACK+BOTT", 3, copt ? copt : "");
  if (faces == 0) faces = kAll;
  igrid = checked_count(g, igrid);
  jgrid = checked_count(g, jgrid);
  const int axes = g->inogr;
  g->inogr = 1;
  const real hx = g->x3axis[0] / 2, hy = g->x3axis[1] / 2, hz = g->x3axis[2] / 2;
  if (faces != kBack) {
    const real bottom[3][3] = {{-hx, -hy, -hz}, {hx, -hy, -hz}, {hx, hy, -hz}};
    face_grid(g, bottom, 0, 1, igrid, jgrid);
  }
  // The upright faces farthest from the eye, by the signs of its X and Y.
  const real ex = g->xvuabs[0], ey = g->xvuabs[1];
  if (faces != kBottom && ex != 0 && ey != 0 && ex == ex && ey == ey) {
    const real cx = ex > 0 ? -hx : hx, cy = ey > 0 ? -hy : hy;
    const real xface[3][3] = {{cx, -hy, -hz}, {cx, hy, -hz}, {cx, hy, hz}};
    const real yface[3][3] = {{-hx, cy, -hz}, {hx, cy, -hz}, {hx, cy, hz}};
    const bool x_first = (ex > 0) != (ey > 0);
    if (x_first) {
      face_grid(g, xface, 1, 2, igrid, jgrid);
      face_grid(g, yface, 0, 2, igrid, jgrid);
    } else {
      face_grid(g, yface, 0, 2, igrid, jgrid);
      face_grid(g, xface, 1, 2, igrid, jgrid);
    }
  }
  g->inogr = axes;
}

}  // namespace plk
