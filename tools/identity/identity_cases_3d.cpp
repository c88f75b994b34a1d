// Writes a fixed set of three-dimensional plots to the devices that show them, so that two builds
// of the library can be compared byte for byte (tools/check-identical.sh): shaded and mesh
// surfaces, contours on a surface, an iso-surface, every solid, the vertex primitives, tubes,
// symbols, 3-D arrows, curves, bars and streamlines, in flat and smooth shading, lit and unlit,
// culled, meshed, clipped in every clipping mode, transparent, through the z-buffer, image mode,
// the depth sort and the PLY export. Each plot goes to its own file in the current folder
// (named 3D_<device>_<variant>_<scene>); what the library prints goes to standard output.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "identity_frame.hpp"

namespace {

using identity::rgb;

bool g_raster = false;  // the device can take smooth shading and the z-buffer
std::string g_plot;     // the name of the plot's file

void axes() {
  axspos(400, 1800);
  axslen(1500, 1500);
  view3d(-5, -6, 4, "ABS");
  graf3d(-3, 3, -3, 1, -3, 3, -3, 1, -2, 2, -2, 1);
}

// A grid of sin(x) cos(y) over [-3, 3]^2.
struct Grid {
  std::vector<real> x, y, z, w;
  int n;
  explicit Grid(int n_) : n(n_) {
    for (int i = 0; i < n; ++i) x.push_back(real(-3 + 6.0 * i / (n - 1))), y.push_back(x.back());
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        z.push_back(real(1.5 * std::sin(x[i]) * std::cos(y[j])));
        w.push_back(real(x[i] * y[j]));
      }
  }
};

real torus_surface(real u, real v, int k) {
  const double a = u * 3.1415927 / 180, b = v * 3.1415927 / 180, ring = 2 + 0.7 * std::cos(b);
  return real(k == 1 ? ring * std::cos(a) : k == 2 ? ring * std::sin(a) : 0.7 * std::sin(b));
}

// Shaded surfaces of a grid, a colour matrix, a triangulation and a parametric function; the
// mesh modes; a surface through the clipping box.
void scene_surfaces() {
  const Grid s(13);
  axes();
  surmsh("ON");
  mshclr(rgb(0, 0, 90));
  survis("BOTH");
  surshd(s.x.data(), s.n, s.y.data(), s.n, s.z.data());
  endgrf();
  axspos(1600, 1800);
  axslen(1200, 1200);
  graf3d(-3, 3, -3, 1, -3, 3, -3, 1, -3, 3, -3, 1);
  surmsh("ONLY");
  surshc(s.x.data(), s.n, s.y.data(), s.n, s.z.data(), s.w.data());
  surmsh("OFF");
  surfcp(torus_surface, 0, 360, 30, 0, 360, 45);
  surmsh("LINE");
  std::vector<int> i1, i2, i3;
  for (int i = 0; i + 1 < s.n; i += 2)
    for (int j = 0; j + 1 < s.n; j += 2) {
      const int a = i * s.n + j + 1;
      i1.push_back(a), i2.push_back(a + s.n), i3.push_back(a + s.n + 1);
    }
  std::vector<real> tx, ty, tz;
  for (int i = 0; i < s.n; ++i)
    for (int j = 0; j < s.n; ++j) tx.push_back(s.x[i]), ty.push_back(s.y[j]), tz.push_back(s.z[i * s.n + j] + 1);
  surtri(tx.data(), ty.data(), tz.data(), int(tx.size()), i1.data(), i2.data(), i3.data(), int(i1.size()));
  surmsh("POIN");
  surtri(tx.data(), ty.data(), tz.data(), int(tx.size()), i1.data(), i2.data(), i3.data(), int(i1.size()) / 3);
  endgrf();
}

// The same surfaces lit, smooth where the device can take it, and contours on a surface.
void scene_lit() {
  const Grid s(11);
  axes();
  light("ON");
  litpos(2, 3, 3, 3, "ABS");
  matop3(0.3, 0.6, 0.9, "DIFF");
  matopt(0.5, "SPEC");
  matopt(8, "EXPO");
  if (g_raster) shdmod("SMOOTH", "SURFACE");
  surshd(s.x.data(), s.n, s.y.data(), s.n, s.z.data());
  shdmod("FLAT", "SURFACE");
  surmsh("ON");
  const real lev[5] = {-1, -0.5, 0, 0.5, 1};
  std::vector<real> z2 = s.z;
  for (real& v : z2) v = real(v + 0.2);
  conshd3d(s.x.data(), s.n, s.y.data(), s.n, z2.data(), lev, 5);
  light("OFF");
  conshd3d(s.x.data(), s.n, s.y.data(), s.n, s.z.data(), lev, 5);
  endgrf();
}

// Every solid, flat and lit, culled and with both sides, a turned cuboid and cuboids in, across
// and outside the box.
void scene_solids() {
  axes();
  shdmod("OFF", "CULL");
  setclr(rgb(200, 60, 40));
  sphe3d(-2, -2, 0, 0.8, 12, 8);
  cone3d(0, -2, -1, 0.8, 1.5, 2.5, 10, 3);
  cyli3d(2, -2, -1, 0.6, 1.6, 9, 2);
  disk3d(-2, 0, 1, 0.3, 0.9, 10, 2);
  pyra3d(0, 0, -1, 1, 1.5, 1.5, 4);
  pyra3d(2, 0, -1, 1, 1, 2, 3);
  light("ON");
  plat3d(-2, 2, 0, 0.8, "ICOS");
  plat3d(0, 2, 0, 0.8, "DODE");
  plat3d(2, 2, 0, 0.8, "TETR");
  plat3d(2, 2, 1.5, 0.6, "OCTA");
  torus3d(0, 0, 1.5, 0.5, 1.2, 0.5, 0, 270, 16, 8);
  shdmod("ON", "CULL");
  survis("BOTH");
  quad3d(2.8, 0, 0, 1, 1, 1);     // across one face
  quad3d(2.8, 2.8, 1.8, 1, 1, 1);  // across three faces
  quad3d(5, 5, 5, 1, 1, 1);        // outside
  quad3d(-1, 1, 0, 0.6, 0.6, 0.6);  // inside
  rot3d(30, 20, 10);
  quad3d(2.8, -2.8, 0, 1, 1, 1);
  rot3d(0, 0, 0);
  survis("AUTO");
  clip3d("EYE");
  sphe3d(3, 3, 2, 1, 10, 6);
  clip3d("NONE");
  sphe3d(3, -3, -2, 1, 10, 6);
  clip3d("WORL");
  light("OFF");
  setclr(rgb(0, 120, 0));
  tube3d(-3, -3, -2, 3, 3, 2, 0.2, 8, 3);
  pike3d(-3, 3, -2, 3, -3, 2, 0.3, 8, 3);
  endgrf();
}

// The vertex primitives in every mode, single triangles, tubes and symbols.
void scene_primitives() {
  axes();
  const real x[8] = {-2, -1, -2, -1, -2, -1, 0, 1}, y[8] = {-2, -2, -1, -1, 0, 0, 1, 1};
  const real z[8] = {0, 0.3, 0.1, 0.5, 0, 0.6, 0.2, 0.4};
  const real nx[8] = {0, 0.1, 0, 0.2, 0, 0, 0.3, 0}, ny[8] = {0, 0, 0.1, 0, 0.2, 0, 0, 0.3};
  const real nz[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  const int ic[8] = {rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255), 60, 120, 180, 240, rgb(90, 90, 0)};
  const char* modes[9] = {"TRIA", "TSTR", "POLY", "QUAD", "QSTR", "POIN", "LINE", "CURV", "PLIN"};
  for (int m = 0; m < 9; ++m) {
    real zz[8];
    for (int k = 0; k < 8; ++k) zz[k] = real(z[k] + 0.4 * m - 1.8);
    if (m == 4) light("ON");
    vtx3d(x, y, zz, 8, modes[m]);
    for (int k = 0; k < 8; ++k) zz[k] = real(zz[k] + 0.15);
    vtxc3d(x, y, zz, ic, 8, modes[m]);
    vtxn3d(x, y, zz, nx, ny, nz, 8, modes[m]);
  }
  light("OFF");
  const real t1x[3] = {1, 2.5, 2}, t1y[3] = {-2, -2, 0}, t1z[3] = {-1, 0, 1};
  const real t2x[3] = {2, 2.5, 1}, t2y[3] = {0, -2, -2}, t2z[3] = {1, 0, -1};
  tria3d(t1x, t1y, t1z);
  shdmod("ON", "CULL");
  tria3d(t2x, t2y, t2z);
  surmsh("ONLY");
  tria3d(t1x, t1y, t1z);
  surmsh("OFF");
  shdmod("OFF", "CULL");
  hsym3d(0.4);
  for (int k = 0; k < 6; ++k) symb3d(k, real(-2.5 + k), 2.5, real(-1 + 0.3 * k));
  autres3d(13, 13, 9);
  symb3d(0, 2.8, 2.8, 1.8);
  endgrf();
}

// 3-D arrows and projected ones, vector fields, curves as tubes and with solid symbols, tubes of
// varying radius, arrows between point pairs, bars and streamlines.
void scene_vectors() {
  axes();
  const real xp[4] = {-2, -1, 1, 2}, yp[4] = {-2, 1, -1, 2}, zp[4] = {-1, 0, 1, -1};
  const real xv[4] = {1, 0.5, -0.5, 0}, yv[4] = {0, 1, 0.5, -1}, zv[4] = {0.5, 0.5, 1, 1};
  vecf3d(xv, yv, zv, xp, yp, zp, 4, -2);
  vecf3d(xv, yv, zv, xp, yp, zp, 4, 1501);
  vecclr(-2);
  vectr3(0, 0, 0, 1, 0.5, 0.5, -2);
  vecclr(-1);
  std::vector<real> gu, gv, gw, gx;
  for (int k = 0; k < 3; ++k) gx.push_back(real(-2 + 2 * k));
  for (int i = 0; i < 27; ++i) gu.push_back(real(0.5 + 0.1 * i)), gv.push_back(0.3f), gw.push_back(real(0.1 * (i % 3)));
  vecmat3d(gu.data(), gv.data(), gw.data(), 3, 3, 3, gx.data(), gx.data(), gx.data(), -2);
  const real cx[6] = {-2.5, -1.5, -0.5, 0.5, 1.5, 2.5}, cy[6] = {2, 1, 2, 1, 2, 1};
  const real cz[6] = {-1.5, -1, -0.5, 0, 0.5, 1}, cw[6] = {0, 1, 2, 3, 4, 5};
  const real cr[6] = {0.1, 0.2, 0.15, 0.25, 0.1, 0.2};
  const int cc[6] = {rgb(255, 0, 0), rgb(0, 200, 0), 50, 100, 150, rgb(0, 0, 255)};
  shdmod("3D", "CURVE");
  thkc3d(0.1);
  curv3d(cx, cy, cz, 6);
  shdmod("3D", "SYMB");
  marker(5);
  incmrk(-1);
  curv3d(cx, cz, cy, 6);
  curv4d(cz, cx, cy, cw, 6);
  incmrk(0);
  crvt3d(cy, cx, cz, cr, cc, 6);
  field3d(xp, yp, zp, cx, cy, cz, 4, -2);
  const real bx[3] = {-1, 0, 1}, by[3] = {-2.5, -2.5, -2.5}, bz1[3] = {-2, -2, -2}, bz2[3] = {0, 1, -1};
  const real bw[3] = {0.6, 0.6, 0.6};
  const int bc[3] = {rgb(255, 0, 0), -1, rgb(0, 0, 255)};
  bars3d(bx, by, bz1, bz2, bw, bw, bc, 3);
  std::vector<real> su(125), sv(125), sw(125), sg(5);
  for (int i = 0; i < 5; ++i) sg[i] = real(-2 + i);
  for (int i = 0; i < 125; ++i) su[i] = 1, sv[i] = real(0.2 * (i % 5) - 0.4), sw[i] = 0.3f;
  const real sx[2] = {-2, -2}, sy[2] = {-1, 1}, sz[2] = {0, 1};
  stream3d(su.data(), sv.data(), sw.data(), 5, 5, 5, sg.data(), sg.data(), sg.data(), sx, sy, sz, 2);
  endgrf();
}

// Inside user brackets: the depth sort, the z-buffer with its own routines, image mode, the PLY
// export and transparency.
void scene_brackets() {
  const Grid s(7);
  axes();
  plyini("STAN");
  const int sorted = dbfini();
  sphe3d(-1, -1, 0, 1, 10, 6);
  quad3d(0, 0, 0, 2, 1, 1);
  if (sorted == 0) dbffin();
  plyfin((g_plot + ".ply").c_str(), "identity");
  if (g_raster) {
    zbfini();
    shdmod("SMOOTH", "SURFACE");
    light("ON");
    sphe3d(1, 1, 0, 1, 14, 10);
    const real x[3] = {-3, 3, 0}, y[3] = {-3, -3, 3}, z[3] = {-1, 0, 1};
    const int ic[3] = {rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255)};
    zbftri(x, y, z, ic);
    zbflin(-3, -3, 1, 3, 3, -1);
    surmsh("ON");
    tube3d(-2, 2, -1, 2, -2, 1, 0.3, 10, 4);
    tprval(0.5);
    tprini();
    sphe3d(0, 0, 1, 0.8, 10, 6);
    tprfin();
    zbffin();
    shdmod("FLAT", "SURFACE");
    imgini();
    surshd(s.x.data(), s.n, s.y.data(), s.n, s.z.data());
    imgfin();
  }
  endgrf();
}

float iso_field(int i, int j, int k) {
  const double x = i - 3.5, y = j - 3.5, z = k - 3.5;
  return float(x * x + y * y + z * z);
}

void scene_iso() {
  axes();
  std::vector<real> x(8), w(512);
  for (int i = 0; i < 8; ++i) x[i] = real(-3 + 6.0 * i / 7);
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j)
      for (int k = 0; k < 8; ++k) w[(i * 8 + j) * 8 + k] = iso_field(i, j, k);
  light("ON");
  suriso(x.data(), 8, x.data(), 8, x.data(), 8, w.data(), 9);
  endgrf();
}

using identity::Scene;
using identity::Variant;

const Scene kScenes[] = {{"surfaces", scene_surfaces}, {"lit", scene_lit},         {"solids", scene_solids},
                         {"primitives", scene_primitives}, {"vectors", scene_vectors}, {"brackets", scene_brackets},
                         {"iso", scene_iso}};

const Variant kVariants[] = {
    {"land", [] {}},
    {"port", [] { pagmod("PORT"); }},
};

const char* const kDevices[] = {"GKSP", "CGM", "POST", "EPS", "PDF", "PDFU", "SVG", "WMF",
                                "TIFF", "PNG", "GIF", "VIRT"};
bool raster_device(const char* dev) {
  for (const char* r : {"TIFF", "PNG", "GIF", "VIRT"})
    if (std::strcmp(dev, r) == 0) return true;
  return false;
}
bool page_image_device(const char* dev) {
  for (const char* r : {"POST", "EPS", "PDF", "PDFU"})
    if (std::strcmp(dev, r) == 0) return true;
  return raster_device(dev);
}

}  // namespace

int main() {
  identity::fix_clock();
  plklog("none");
  for (const char* dev : kDevices) {
    for (const Variant& v : kVariants) {
      for (const Scene& s : kScenes) {
        const std::string name = std::string("3D_") + dev + "_" + v.name + "_" + s.name;
        std::printf("== %s\n", name.c_str());
        std::fflush(stdout);
        g_raster = page_image_device(dev);
        g_plot = name;
        identity::start_case(dev, v, raster_device(dev), 600, 424, name);
        s.draw();
        plkfin();
        delglb();
      }
    }
  }
  return 0;
}
