// Queries with steps of their own: the scaling of an axis, texts looked up by a setting, the
// current colour's components, and what the window layer knows of the screen and the window.
// The queries that return fields as they stand are rows of settings.tbl.
#include "colours/colour_tables.hpp"
#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "generated/bodies/attributes.hpp"
#include "generated/bodies/queries.hpp"
#include "windows/window_layer.hpp"

namespace plk {

void getgrf(G_PLAKOR* g, real* a, real* e, real* orig, real* step, const char* cax) {
  const char c = cax ? upper_ascii(cax[0]) : '\0';
  if (c != 'X' && c != 'Y' && c != 'Z') {
    warnc1(g, 2, cax ? cax : "");
    return;
  }
  if (c == 'Z' && g->nlev != 3) {  // a Z axis exists only at level 3
    warni1(g, 3, g->nlev);
    return;
  }
  const real* v[4];
  const bool box = g->nlev == 3 && g->igraf == 3;
  if (c == 'X') {
    const real* p[2][4] = {{&g->xa, &g->xe, &g->xorig, &g->xstep}, {&g->xa3d, &g->xe3d, &g->xor3d, &g->xstp3d}};
    for (int i = 0; i < 4; ++i) v[i] = p[box][i];
  } else if (c == 'Y') {
    const real* p[2][4] = {{&g->ya, &g->ye, &g->yorig, &g->ystep}, {&g->ya3d, &g->ye3d, &g->yor3d, &g->ystp3d}};
    for (int i = 0; i < 4; ++i) v[i] = p[box][i];
  } else {
    const real* p[2][4] = {{&g->za, &g->ze, &g->zorig, &g->zstep}, {&g->za3d, &g->ze3d, &g->zor3d, &g->zstp3d}};
    for (int i = 0; i < 4; ++i) v[i] = p[box][i];
  }
  if (a) *a = *v[0];
  if (e) *e = *v[1];
  if (orig) *orig = *v[2];
  if (step) *step = *v[3];
}

// The label type of each axis by its name, at most 7 characters.
void getlab(G_PLAKOR* g, char* cx, char* cy, char* cz) {
  static const char* const kNames[] = {"NONE", "FLOAT", "EXP",   "LOG",  "CLOG", "ELOG", "MAP",  "DMAP", "LMAP",
                                       "TIME", "HOUR",  "SECONDS", "MYLAB", "FEXP", "DATE", "MAPN", "XEXP"};
  char* out[3] = {cx, cy, cz};
  for (int a = 0; a < 3; ++a) {
    if (!out[a]) continue;
    const int k = g->numx[a];
    qqscpy(out[a], k >= 0 && k < 17 ? kNames[k] : "", 7);
  }
}

// The base alphabet's name, held in the record until the next call.
const char* getalf(G_PLAKOR* g) {
  static const char* const kNames[] = {"STANDARD", "GREEK", "MATHEMATIC", "ITALIC", "SCRIPT", "RUSSIAN"};
  const int k = g->nbasbt;
  qqscpy(g->cgetal, k >= 1 && k <= 6 ? kNames[k - 1] : "", 11);
  return g->cgetal;
}

// The instruction character of a kind, as a one-character text (a blank for a wrong kind).
const char* getmix(G_PLAKOR* g, const char* copt) {
  const int k = jqqind(g, "EXP +IND +RES +LEG +TEX ", 5, copt ? copt : "");
  g->cgetmx[0] = k == 0 ? ' ' : g->csex[k - 1];
  g->cgetmx[1] = '\0';
  return g->cgetmx;
}

// A national set's shift character, as a one-character text; a blank while none is defined.
const char* getshf(G_PLAKOR* g, const char* copt) {
  g->cgetsh[0] = ' ';
  g->cgetsh[1] = '\0';
  if (g->ieusft == 1) {
    const int k = jqqind(g, "GERM+DANI+SPAN+FREN+ACUT+GRAV+CIRC+TURK", 8, copt ? copt : "");
    if (k != 0 && g->igsft[k - 1] != 0) g->cgetsh[0] = static_cast<char>(g->igsft[k - 1]);
  }
  return g->cgetsh;
}

void getrgb(G_PLAKOR* g, real* xr, real* xg, real* xb) {
  real r = 0, gr = 0, b = 0;
  qqgrgb(g, g->ncolr, &r, &gr, &b);
  if (xr) *xr = r;
  if (xg) *xg = gr;
  if (xb) *xb = b;
}

// The device's colour depth inside a plot; before it, the screen's.
int getbpp(G_PLAKOR* g) {
  if (g->nlev > 0) return g->ndepth;
  int w = 0, h = 0, depth = 0;
  qqwscr(g, &w, &h, &depth, 3);
  return depth;
}

void getscr(G_PLAKOR* g, int* nw, int* nh) {
  int w = 0, h = 0, depth = 0;
  qqwscr(g, &w, &h, &depth, 3);
  if (nw) *nw = w;
  if (nh) *nh = h;
}

void getwin(G_PLAKOR* g, int* nx, int* ny, int* nw, int* nh) {
  int x = 0, y = 0, w = 0, h = 0, unused = 0;
  qqwscr(g, &x, &y, &unused, 2);
  qqwscr(g, &w, &h, &unused, 1);
  if (nx) *nx = x;
  if (ny) *ny = y;
  if (nw) *nw = w;
  if (nh) *nh = h;
}

int getxid(G_PLAKOR* g, const char* copt) {
  const int k = jqqind(g, "WIND+SCRE+PIXM", 3, copt ? copt : "");
  return k == 0 ? -1 : qqwxid(g, k - 1);
}

// One answer for every caller of the process: constant texts.
const char* getdsp() {
  int ok = 0;
  qqwchk(&ok);
  return ok ? "XWIN" : "NONE";
}

}  // namespace plk
