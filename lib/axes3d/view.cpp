// graf3d and the view: the three scalings, the box placed in the axis rectangle, the eye, focus
// and lights in box coordinates, the view matrix; grfini and grffin, the planes inside the box.
#include "axes3d/view.hpp"

#include <algorithm>
#include <cmath>

#include "axes/axis_drawing.hpp"
#include "axes/axis_system.hpp"
#include "axes/scaling.hpp"
#include "axes3d/axes.hpp"
#include "core/messages.hpp"
#include "generated/bodies/box_axes.hpp"
#include "generated/bodies/text.hpp"
#include "generated/bodies/title_settings.hpp"

namespace plk {

namespace {

// A user value on an axis of limits a..e and box length len, in box coordinates (the value
// itself, also on a logarithmic axis).
double user_to_box(double v, double a, double e, double len) { return len * (v - a) / (e - a) - len / 2; }

// Azimuth and elevation in degrees and a radius as a box point.
void angles_to_box(const G_PLAKOR* g, double azimuth, double elevation, double radius, double out[3]) {
  const double p = azimuth * g->fpi, q = elevation * g->fpi;
  out[0] = radius * std::cos(q) * std::sin(p);
  out[1] = radius * std::cos(q) * std::cos(p);
  out[2] = radius * std::sin(q);
}

// A point given by mode 2 (user) or 3 (angles) in box coordinates, in place; true when converted.
bool convert_point(const G_PLAKOR* g, int mode, const double lo[3], const double hi[3], double p[3]) {
  if (mode == 2) {
    for (int i = 0; i < 3; ++i) p[i] = user_to_box(p[i], lo[i], hi[i], g->x3axis[i]);
    return true;
  }
  if (mode == 3) {
    const double v[3] = {p[0], p[1], p[2]};
    angles_to_box(g, v[0], v[1], v[2], p);
    return true;
  }
  return false;
}

bool finite3(const double p[3]) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

// The text heights of the axes drawn on the box planes, raised by half for the call: the planes
// are drawn at the size of the axis rectangle and shrink in the projection.
class PlaneTextHeights {
 public:
  explicit PlaneTextHeights(G_PLAKOR* g) : g_(g), text_(g->nhchar), name_(g->nhname) {
    height(g, raised(text_));
    hname(g, raised(name_));
  }
  ~PlaneTextHeights() {
    height(g_, text_);
    hname(g_, name_);
  }
  PlaneTextHeights(const PlaneTextHeights&) = delete;
  PlaneTextHeights& operator=(const PlaneTextHeights&) = delete;

 private:
  static int raised(int h) { return std::clamp(static_cast<int>(1.5 * h), 1, 10000); }
  G_PLAKOR* g_;
  int text_, name_;
};

}  // namespace

void qqgmat(const double e[3], const double f[3], double up, double half_angle, double front, double back,
            double scale, int mode, real matrix[16]) {
  const double u = e[0] - f[0], v = e[1] - f[1], w = e[2] - f[2];
  const double h = std::sqrt(u * u + v * v);
  const double cf = std::cos(up), sf = std::sin(up);
  // The right and up directions of the picture before the turn by `up`, and the line of sight.
  double right[3], top[3], sight[3];
  if (h < 1e-6) {
    // Straight above or below the focus: the picture's X runs along the box X, as in the limit of
    // an eye coming to the vertical from the side of negative Y; from below it looks up.
    const double s = w >= 0 ? 1 : -1;
    const double a[3] = {1, 0, 0}, b[3] = {0, s, 0}, c[3] = {0, 0, -s};
    std::copy(a, a + 3, right), std::copy(b, b + 3, top), std::copy(c, c + 3, sight);
  } else {
    const double p = std::sqrt(h * h + w * w);
    const double cx = u / h, cy = v / h, ce = h / p, se = w / p;
    const double a[3] = {-cy, cx, 0}, b[3] = {-cx * se, -cy * se, ce}, c[3] = {-cx * ce, -cy * ce, -se};
    std::copy(a, a + 3, right), std::copy(b, b + 3, top), std::copy(c, c + 3, sight);
  }
  double r[3][3];
  for (int k = 0; k < 3; ++k) {
    r[0][k] = cf * right[k] - sf * top[k];
    r[1][k] = sf * right[k] + cf * top[k];
    r[2][k] = sight[k];
  }
  // View rows: xv, yv and the depth zv of a point P are Ri . (P - E).
  double m[4][4] = {};
  for (int i = 0; i < 3; ++i) {
    m[i][0] = r[i][0], m[i][1] = r[i][1], m[i][2] = r[i][2];
    m[i][3] = -(r[i][0] * e[0] + r[i][1] * e[1] + r[i][2] * e[2]);
  }
  double depth[4] = {m[2][0], m[2][1], m[2][2], m[2][3]};
  if (mode == 0) {
    // W = T zv; Z = T (zv - d), divided by 1 - d/b with a back plane: Z/W runs 0..1 between them.
    const double t = std::tan(half_angle);
    const double k = back >= 0 && back != front ? 1 - front / back : 1;
    for (int c = 0; c < 4; ++c) {
      m[3][c] = t * depth[c];
      m[2][c] = t * depth[c] / k;
    }
    m[2][3] -= t * front / k;
  } else {
    const double b = back >= 0 ? back : 2 * std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
    for (int c = 0; c < 4; ++c) m[2][c] = depth[c] / b, m[3][c] = 0;
    m[3][3] = 2 / scale;
  }
  for (int i = 0; i < 4; ++i)
    for (int c = 0; c < 4; ++c) matrix[4 * i + c] = static_cast<real>(m[i][c]);
}

void setpa3(G_PLAKOR* g, real xa, real xe, real ya, real ye, real za, real ze) {
  g->xa3d = xa, g->xe3d = xe, g->ya3d = ya, g->ye3d = ye, g->za3d = za, g->ze3d = ze;
  const real lo[3] = {xa, ya, za}, hi[3] = {xe, ye, ze};
  real* mins[3] = {&g->xmin3d, &g->ymin3d, &g->zmin3d};
  real* maxs[3] = {&g->xmax3d, &g->ymax3d, &g->zmax3d};
  for (int i = 0; i < 3; ++i) {
    real a = lo[i], e = hi[i];
    if (g->ixlg[i] == 1) {
      if (g->ioptsc[i] != 0) {
        a = g->xminsc[i], e = g->xmaxsc[i];
      } else {
        a = static_cast<real>(std::pow(10.0, static_cast<double>(a)));
        e = static_cast<real>(std::pow(10.0, static_cast<double>(e)));
      }
    }
    if (a > e) std::swap(a, e);
    *mins[i] = a, *maxs[i] = e;
  }
}

void svuabs(G_PLAKOR* g, real xa, real xe, real ya, real ye, real za, real ze) {
  const double lo[3] = {xa, ya, za}, hi[3] = {xe, ye, ze};
  const double len[3] = {g->x3axis[0], g->x3axis[1], g->x3axis[2]};

  double focus[3] = {0, 0, 0};
  if (g->ifoc3d != 0) {
    for (int i = 0; i < 3; ++i) focus[i] = g->xfoc3d[i];
    convert_point(g, g->ifoc3d == 2 ? 2 : 1, lo, hi, focus);
    if (!finite3(focus)) focus[0] = focus[1] = focus[2] = 0;  // no point to look at: the box centre
  }
  g->xfcabs = static_cast<real>(focus[0]);
  g->yfcabs = static_cast<real>(focus[1]);
  g->zfcabs = static_cast<real>(focus[2]);

  double eye[3] = {g->xvuabs[0], g->xvuabs[1], g->xvuabs[2]};
  if (convert_point(g, g->ivuabs, lo, hi, eye)) {
    for (int i = 0; i < 3; ++i) g->xvuabs[i] = static_cast<real>(eye[i]);
    g->ivuabs = 1;
  }
  if (g->ivuabs != 0) {
    bool inside = true;
    for (int i = 0; i < 3; ++i) inside = inside && eye[i] >= -len[i] / 2 && eye[i] <= len[i] / 2;
    if (inside || !finite3(eye)) {  // the eye in the box or on its surface, or nowhere
      warnin(g, 33);
      g->ivuabs = 0;
    }
  }
  if (g->ivuabs == 0) {
    g->xvuabs[0] = static_cast<real>(2 * len[0]);
    g->xvuabs[1] = static_cast<real>(-2.5 * len[1]);
    g->xvuabs[2] = static_cast<real>(2 * len[2]);
  }

  for (int k = 0; k < 8; ++k) {
    double p[3] = {g->xlitps[k], g->ylitps[k], g->zlitps[k]};
    if (!convert_point(g, g->ilitps[k], lo, hi, p)) continue;
    g->xlitps[k] = static_cast<real>(p[0]);
    g->ylitps[k] = static_cast<real>(p[1]);
    g->zlitps[k] = static_cast<real>(p[2]);
    g->ilitps[k] = 1;
  }
}

Homogeneous qqgsc3(const G_PLAKOR* g, double x, double y, double z) {
  const real* m = g->xtrmat;
  auto row = [&](int r) { return m[4 * r] * x + m[4 * r + 1] * y + m[4 * r + 2] * z + m[4 * r + 3]; };
  return {row(0), row(1), row(2), row(3)};
}

int qqcsc3(const Homogeneous& h) {
  return h.w + h.x < 0 || h.w - h.x < 0 || h.w + h.y < 0 || h.w - h.y < 0 || h.z < 0 || h.w - h.z < 0 ? 1 : 0;
}

void clip_to_plot(const G_PLAKOR* g, const Homogeneous& h, double* px, double* py) {
  *px = g->xcen3 + g->xlmin3 * h.x / h.w;
  *py = g->ycen3 - g->xlmin3 * h.y / h.w;
}

// ---- public routines ----------------------------------------------------------------------------

void graf3d(G_PLAKOR* g, real xa, real xe, real xorg, real xstp, real ya, real ye, real yorg, real ystp, real za,
            real ze, real zorg, real zstp) {
  gscale(g, &xa, &xe, &xorg, &xstp, 1);
  gscale(g, &ya, &ye, &yorg, &ystp, 2);
  gscale(g, &za, &ze, &zorg, &zstp, 3);
  // The box has no axis length or position of its own: erraxs gets values that pass.
  const int bad_x = erraxs(g, xa, xe, xorg, xstp, 2, -g->nx0, -g->ny0);
  const int bad_y = erraxs(g, ya, ye, yorg, ystp, 2, -g->nx0, -g->ny0);
  const int bad_z = erraxs(g, za, ze, zorg, zstp, 2, -g->nx0, -g->ny0);
  if (bad_x || bad_y || bad_z) return;
  // Steps with more ticks than their axes can show are thinned: X and Y have the length of the
  // axes drawn on the box planes, Z the height.
  xstp = checked_step(g, xa, xe, xstp, g->nxl, 0);
  ystp = checked_step(g, ya, ye, ystp, g->nxl, 1);
  zstp = checked_step(g, za, ze, zstp, g->nyl, 2);

  g->xor3d = xorg, g->xstp3d = xstp, g->yor3d = yorg, g->ystp3d = ystp, g->zor3d = zorg, g->zstp3d = zstp;
  g->nlev = 3;
  g->igraf = 3;
  for (int i = 0; i < 3; ++i) g->ixlg3[i] = g->ixlg[i];
  g->xcen3 = static_cast<real>(g->nxa + g->nxl / 2.0);
  g->ycen3 = static_cast<real>(g->nya - g->nyl / 2.0);
  g->xlmin3 = static_cast<real>(std::min(g->nxl, g->nyl) / 2.0);
  setpa3(g, xa, xe, ya, ye, za, ze);
  if (g->icent == 1) {  // centred without room for labels and titles
    const int axes = g->inogr;
    g->inogr = 2;
    newori(g);
    g->icent = 2;
    g->inogr = axes;
  }
  svuabs(g, xa, xe, ya, ye, za, ze);
  const double eye[3] = {g->xvuabs[0], g->xvuabs[1], g->xvuabs[2]};
  const double focus[3] = {g->xfcabs, g->yfcabs, g->zfcabs};
  qqgmat(eye, focus, g->xvup3d, g->xang3d, g->xclp3d, g->uclp3d, g->xscl3d, g->iprj3d, g->xtrmat);
  setclp(g, g->nxl, g->nyl);
  if (g->inogr != 0) return;
  if (g->ilab3d == 0) {
    PlaneTextHeights heights(g);
    grflab(g, xa, xe, xorg, xstp, ya, ye, yorg, ystp, za, ze, zorg, zstp);
  } else {
    grflab2(g, xa, xe, xorg, xstp, ya, ye, yorg, ystp, za, ze, zorg, zstp);
  }
}

void grfini(G_PLAKOR* g, real x1, real y1, real z1, real x2, real y2, real z2, real x3, real y3, real z3) {
  if (g->igraf != 3) return warnin(g, 35);
  g->nlev = 1;
  g->igrfit = 1;
  g->avek[0] = x1, g->avek[1] = y1, g->avek[2] = z1;
  g->udir[0] = x2 - x1, g->udir[1] = y2 - y1, g->udir[2] = z2 - z1;
  g->vdir[0] = x3 - x2, g->vdir[1] = y3 - y2, g->vdir[2] = z3 - z2;
}

void grffin(G_PLAKOR* g) {
  if (g->igrfit != 1) return warnin(g, 34);
  g->igrfit = 0;
  g->igraf = 3;
  g->nlev = 3;
}

}  // namespace plk
