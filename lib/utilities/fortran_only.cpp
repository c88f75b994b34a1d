// Routines that only the Fortran builds export: an alphabet set, a box at a user point, thick
// lines, a polygon outline, single-coordinate checks, the colour of a value on a given scale,
// the pie hook, the environment lookup with the data-folder fallback, a colour's hex digits, a
// quadrilateral of the 3-D box, the shoreline record reader and the widget error line.
// The C and C++ libraries carry the bodies too (the Fortran entries are their only callers).
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "axes/axis_system.hpp"
#include "axes3d/coordinates.hpp"
#include "axes3d/view.hpp"
#include "colour_axis/colour_scale.hpp"
#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "generated/bodies/attributes.hpp"
#include "generated/bodies/colour_settings.hpp"
#include "generated/bodies/fortran_only.hpp"
#include "generated/bodies/user_figures.hpp"
#include "pen/areas.hpp"
#include "pen/pen_path.hpp"
#include "text/font_registration.hpp"
#include "text/font_sets.hpp"
#include "widgets/widget_layer.hpp"

namespace plk {

// Complex roman, Greek and mathematics with the three gothic sets, in the gothic font's slots;
// the gothic roman of slot 6 is indexed directly.
void comgot(G_PLAKOR* g) {
  static const char* const kSets[kFontSlots] = {"lcomro", "lcomgr", "lcmath", "lgital", "lgscri", "lgroma"};
  if (!lcinit(g, 7)) return;
  for (const char* name : kSets) {
    const FontSet* s = find_font_set(name);
    if (!s) return;
    lcsets(g, s->xtable, s->ytable, s->ncoord, s->index, s->nindex, s->nchars);
  }
  g->iopalf[5] = 1;
}

// A filled box of nw x nh plot units centred on a user point of a linear axis system, clipped to
// the axis system's window; the current colour stays.
void pointx(G_PLAKOR* g, real x, real y, int nw, int nh, int ncol) {
  const real half = static_cast<real>(0.5);
  const real px = (x - g->xa) * g->xdelta + g->xrel - static_cast<real>(nw) * half;
  const real py = g->yrel - (y - g->ya) * g->ydelta - static_cast<real>(nh) * half;
  const int colour = g->ncolr;
  sclpax(g, 0);
  dbox(g, px, py, px + static_cast<real>(nw), py + static_cast<real>(nh), ncol);
  sclpax(g, 1);
  setclr(g, colour);
}

// The offset of pass i of a thick line: 0, 1, -1, 2, -2, ...
static real thick_offset(int i) { return static_cast<real>((i % 2 ? -i : i) / 2); }

void thklin(G_PLAKOR* g, int nx1, int ny1, int nx2, int ny2) {
  for (int i = 1; i <= g->nthk; ++i) {
    g->xoff = thick_offset(i);
    lineqq(g, nx1, ny1, nx2, ny2);
  }
  g->xoff = 0;
}

void thklnx(G_PLAKOR* g, real x1, real y1, real x2, real y2) {
  for (int i = 1; i <= g->nthk; ++i) {
    g->xoff = thick_offset(i);
    rline(g, x1, y1, x2, y2);
  }
  g->xoff = 0;
}

// A closed outline through n plot points in the current colour; fewer than two draw nothing.
void xpolyl(G_PLAKOR* g, const real* xray, const real* yray, int n) {
  if (n < 2 || !xray || !yray) return;
  qqmove(g, xray[0], yray[0]);
  for (int i = 1; i < n; ++i) qqdraw(g, xray[i], yray[i]);
  qqdraw(g, xray[0], yray[0]);
}

namespace {

// A value in the form E12.4 of a formatted write (" 0.1235E+02"), without the C library's
// locale: sign, "0.", four digits, the exponent; beyond two exponent digits without the "E".
void e12_4(double v, char* out) {
  char body[24];
  int k = 0;
  if (std::isinf(v)) {
    std::strcpy(body, v < 0 ? "-Infinity" : "Infinity");
    k = static_cast<int>(std::strlen(body));
  } else {
    int e = 0;
    long long digits = 0;
    const double a = std::fabs(v);
    if (a > 0) {
      e = static_cast<int>(std::floor(std::log10(a))) + 1;
      digits = std::llround(a / std::pow(10.0, e - 4));
      if (digits >= 10000) {
        digits /= 10;
        ++e;
      } else if (digits < 1000) {  // log10 rounded up at an exact power
        digits = std::llround(a / std::pow(10.0, e - 5));
        --e;
      }
    }
    if (v < 0) body[k++] = '-';
    body[k++] = '0';
    body[k++] = '.';
    for (int d = 1000; d > 0; d /= 10) body[k++] = static_cast<char>('0' + digits / d % 10);
    const int ae = e < 0 ? -e : e;
    if (ae <= 99) body[k++] = 'E';
    body[k++] = e < 0 ? '-' : '+';
    if (ae > 99) body[k++] = static_cast<char>('0' + ae / 100 % 10);
    body[k++] = static_cast<char>('0' + ae / 10 % 10);
    body[k++] = static_cast<char>('0' + ae % 10);
  }
  body[k] = '\0';
  const int pad = k < 12 ? 12 - k : 0;
  std::memset(out, ' ', static_cast<std::size_t>(pad));
  std::strcpy(out + pad, body);
}

// 0 when v lies in lo..hi (or is no number), else 1, with the notice of an outside point when
// point checking is on.
void check_coordinate(G_PLAKOR* g, real v, real lo, real hi, const char* axis, int* iret) {
  const bool inside = std::isnan(v) || (v >= lo && v <= hi);
  if (iret) *iret = inside ? 0 : 1;
  if (inside || g->nunit == 0 || g->nchek != 1) return;
  char num[24];
  e12_4(v, num);
  qqprint(g, " <<<< ");
  qqprint(g, axis);
  qqprint(g, "-coordinate (");
  qqprint(g, num);
  qqprint(g, ")  out of axis scaling!\n");
}

}  // namespace

void ckpktx(G_PLAKOR* g, real x, int* iret) { check_coordinate(g, x, g->xmin, g->xmax, "X", iret); }
void ckpkty(G_PLAKOR* g, real y, int* iret) { check_coordinate(g, y, g->ymin, g->ymax, "Y", iret); }

int ncolor(G_PLAKOR* g, real z) { return colour_of(g, z, false); }
int ncollg(G_PLAKOR* g, real z) { return colour_of(g, z, true); }

// The library's pie hook does nothing; a program's routine of the name replaces it.
void mypie(int, real, real, int*, int*, real*, int*, int*, int*) {}

// The value of an environment variable; for PLAKOR, when it is unset or empty, the folder of
// plkenv or the default data folder.
void qqgetenv(G_PLAKOR* g, const char* cname, char* cval) {
  if (!cval) return;
  cval[0] = '\0';
  if (!cname) return;
  const char* v = std::getenv(cname);
  if ((!v || !*v) && std::strcmp(cname, "PLAKOR") == 0)
    v = g->idsenv == 1 ? g->cdsenv : "/usr/local/plakor";
  if (v) qqscpy(cval, v, 256);
}

// Two lower-case hexadecimal digits of each component, red first; a component outside 0..255
// is taken as the nearest end.
void qqsvg6(int nr, int ng, int nb, char* cstr) {
  if (!cstr) return;
  static const char kHex[] = "0123456789abcdef";
  const int c[3] = {nr, ng, nb};
  for (int i = 0; i < 3; ++i) {
    const int v = c[i] < 0 ? 0 : c[i] > 255 ? 255 : c[i];
    cstr[2 * i] = kHex[v >> 4];
    cstr[2 * i + 1] = kHex[v & 15];
  }
  cstr[6] = '\0';
}

// A quadrilateral of four box points, filled in the colour when every point lies inside the box
// (without 3-D clipping) or inside the visible volume (with it); else nothing is drawn.
void qqsq3d(G_PLAKOR* g, const real* xray, const real* yray, const real* zray, int ncol) {
  if (!xray || !yray || !zray) return;
  int ix[4], iy[4];
  for (int i = 0; i < 4; ++i) {
    int cx, cy, cz;
    if (g->iclp3d == 0 && chkvl3(g, xray[i], yray[i], zray[i], &cx, &cy, &cz) > 0) return;
    const Homogeneous h = qqgsc3(g, xray[i], yray[i], zray[i]);
    if (g->iclp3d != 0 && qqcsc3(h) != 0) return;
    // A point at the eye has no page point; it counts as outside.
    if (!(h.w != 0)) return;
    const double px = h.x * g->xlmin3 / h.w + g->xcen3 + 0.5;
    const double py = g->ycen3 - h.y * g->xlmin3 / h.w + 0.5;
    if (!(std::fabs(px) < 2e9 && std::fabs(py) < 2e9)) return;
    ix[i] = static_cast<int>(px);
    iy[i] = static_cast<int>(py);
  }
  setclr(g, ncol);
  g->iflgco = 1;
  areaf(g, ix, iy, 4);
  g->iflgco = 0;
}

// Records of the shoreline database unit. The library's own readers read the database through
// the checked stream reader and keep no unit open between calls, so a caller never finds the
// unit open: the first record fails, and nothing is read.
void qqggsh(G_PLAKOR*, int, int*, int n, int* iret) {
  if (n >= 1 && iret) *iret = 1;
}

// The widget error line of a message and a routine name, cut to 79 and 11 characters.
void qwgerr(const char* cmsg, const char* cname) {
  char msg[80], name[12];
  qqscpy(msg, cmsg ? cmsg : "", 79);
  qqscpy(name, cname ? cname : "", 11);
  qqShowError(msg, name);
}

}  // namespace plk
