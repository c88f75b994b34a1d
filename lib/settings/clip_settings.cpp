// Clipping: a window of the caller, the page border, the axis system, or none. The pen path clips
// every line against the clip window (or circle) in the record; devices that clip themselves are
// also given the rectangle, so that their own fills, images and texts stay inside it.
#include "settings/clip_settings.hpp"

#include <charconv>

#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "core/pen_path.hpp"
#include "devices/dispatch.hpp"
#include "devices/plot_files.hpp"
#include "devices/postscript.hpp"
#include "generated/bodies.hpp"
#include "raster/window_layer.hpp"

namespace plk {

namespace {

constexpr int kPdf = 511;

inline bool ps_family(int d) { return d >= 501 && d <= 600; }
inline bool window_layer(int d) { return d < 101 || (d >= 601 && d <= 700); }

// trunc(v + 0.5) of a device value, held inside the int range.
int device_int(double v) {
  const double t = v + 0.5;
  if (!(t == t)) return 0;
  if (t >= 2147483647.0) return 2147483647;
  if (t <= -2147483647.0) return -2147483647;
  return static_cast<int>(t);
}

void window_option(G_PLAKOR* g, int code, int value) { qqwext(g, &code, &value); }

// The four edges in device units to the window layer (codes 11 to 14), then the mode (33).
void window_rectangle(G_PLAKOR* g, int a, int b, int c, int d, int mode) {
  window_option(g, 11, a);
  window_option(g, 12, b);
  window_option(g, 13, c);
  window_option(g, 14, d);
  window_option(g, 33, mode);
}

// "initclip ", then for mode 0 the rectangle as four integers and " clp ".
void postscript_clip(G_PLAKOR* g, int x1, int y1, int x2, int y2, int mode) {
  drwpsc(g, 0, 0, 9);
  qpsbuf(g, "initclip ", 9);
  if (mode == 1) return;
  const double s = g->xscf;
  int v[4];
  if (psc_landscape(g)) {
    v[0] = device_int(y1 * s);
    v[1] = device_int(x1 * s);
    v[2] = device_int(y2 * s);
    v[3] = device_int(x2 * s);
  } else {
    v[0] = device_int(x1 * s);
    v[1] = device_int((static_cast<double>(g->nyres) - y1) * s);
    v[2] = device_int(x2 * s);
    v[3] = device_int((static_cast<double>(g->nyres) - y2) * s);
  }
  char buf[64];
  char* p = buf;
  for (int i = 0; i < 4; ++i) {
    if (i > 0) *p++ = ' ';
    p = std::to_chars(p, buf + sizeof buf, v[i]).ptr;
  }
  for (const char* t = " clp "; *t; ++t) *p++ = *t;
  qpsbuf(g, buf, static_cast<int>(p - buf));
}

}  // namespace

void qqhwclp(G_PLAKOR* g, int x1, int y1, int x2, int y2, int mode) {
  const int d = g->ndev;
  const double s = g->xscf;
  if (window_layer(d) || d == 221 || d == 231) {
    if (g->ipgmod == 1)
      window_rectangle(g, device_int(y1 * s), device_int((static_cast<double>(g->nxres) - x1) * s), device_int(y2 * s),
                       device_int((static_cast<double>(g->nxres) - x2) * s), mode);
    else
      window_rectangle(g, device_int(x1 * s), device_int(y1 * s), device_int(x2 * s), device_int(y2 * s), mode);
  } else if (d == kPdf) {
    // The dispatch scales by xscf: 1 / xscf arrives as 1, which ends the clip.
    if (mode == 1) {
      if (s > 0) xjdraw(g, static_cast<real>(1 / s), static_cast<real>(1 / s), 18);
      return;
    }
    xjdraw(g, static_cast<real>(x1), static_cast<real>(y1), 16);
    xjdraw(g, static_cast<real>(x2), static_cast<real>(y2), 17);
    xjdraw(g, 0, 0, 18);
  } else if (ps_family(d)) {
    postscript_clip(g, x1, y1, x2, y2, mode);
  }
}

void sclpax(G_PLAKOR* g, int mode) {
  qqstrk(g);
  if (g->iclipp == 2 || g->igrfit != 0) return;
  int* saved = g->sclpax.iclp;
  if (mode == 1) {
    if (g->inomch == 1) return;
    g->iazclp = 0;
    g->nxclip = saved[0];
    g->nyclip = saved[1];
    g->nuclip = saved[2];
    g->nvclip = saved[3];
  } else {
    saved[0] = g->nxclip;
    saved[1] = g->nyclip;
    saved[2] = g->nuclip;
    saved[3] = g->nvclip;
    if (g->inomch == 1) return;
    const bool azimuthal_frame = g->iprojt >= 30 && g->iprojt <= 39 && g->iaxfrm == 1 && g->inomch == 0;
    if (g->inomch == 2 || g->igraf == 1 || azimuthal_frame) {
      g->iazclp = 1;
    } else {
      g->iazclp = 0;
      if (g->nclx > g->nxclip) g->nxclip = g->nclx;
      if (g->ncly > g->nyclip) g->nyclip = g->ncly;
      if (g->nclu < g->nuclip) g->nuclip = g->nclu;
      if (g->nclv < g->nvclip) g->nvclip = g->nclv;
    }
  }
  const int d = g->ndev;
  if (ps_family(d) || d == 221 || d == 231) {
    qqhwclp(g, g->nxclip, g->nyclip, g->nuclip, g->nvclip, mode);
  } else if (window_layer(d)) {
    // Pixel edges: one pixel of grace inside an axis window that has none of its own.
    const int e = mode == 0 && g->ngrcsv == -1 ? 1 : 0;
    const double s = g->xscf;
    auto lo = [s, e](double v) { return device_int((v - e) * s) + e; };
    auto hi = [s, e](double v) { return device_int((v + e) * s) - e; };
    if (g->ipgmod == 1) {
      const double w = g->nxres;
      window_rectangle(g, lo(g->nyclip), device_int((w - g->nxclip + e) * s) + e, hi(g->nvclip),
                       device_int((w - g->nuclip - e) * s) - e, mode);
    } else {
      window_rectangle(g, lo(g->nxclip), lo(g->nyclip), hi(g->nuclip), hi(g->nvclip), mode);
    }
  }
}

// ---- public routines ----------------------------------------------------------------------------

void clpwin(G_PLAKOR* g, int nx, int ny, int nw, int nh) {
  if (nx < 0 || ny < 0) {
    warni1(g, 2, nx < ny ? nx : ny);
    return;
  }
  if (nw <= 0 || nh <= 0) {
    warni1(g, 2, nw < nh ? nw : nh);
    return;
  }
  // Edges in 64 bits: the window must lie on the page, also after the page-origin flip.
  const long long top = jqqyvl(g, ny);
  const long long right = static_cast<long long>(nx) + nw - 1;
  const long long bottom = top + nh - 1;
  if (right > g->nxres || top < 0 || bottom > g->nyres) {
    warnin(g, 2);
    return;
  }
  qqstrk(g);
  g->iclipp = 1;
  g->nxclip = nx;
  g->nyclip = static_cast<int>(top);
  g->nuclip = static_cast<int>(right);
  g->nvclip = static_cast<int>(bottom);
  qqhwclp(g, g->nxclip, g->nyclip, g->nuclip, g->nvclip, 0);
}

void clpbor(G_PLAKOR* g, const char* copt) {
  qqstrk(g);
  const int i = jqqind(g, "PAGE+AXIS", 2, copt);
  if (i == 1) {
    g->iazclp = 0;
    g->nxclip = 0;
    g->nyclip = 0;
    g->nuclip = g->nxres;
    g->nvclip = g->nyres;
    qqhwclp(g, 0, 0, g->nxres, g->nyres, 1);
    g->iclipp = 0;
  } else if (i == 2) {
    sclpax(g, 0);
    g->iclipp = 2;
  }
}

void clpmod(G_PLAKOR* g, const char* copt) {
  const int i = jqqind(g, "AUTO+NONE+CIRC+RECT", 4, copt);
  if (i != 0) g->inomch = static_cast<signed char>(i - 1);
}

// Clipping held at the axis system is given back to the page window first, which then stays.
void noclip(G_PLAKOR* g) {
  if (g->iclipp != 2) {
    g->inomch = 1;
    return;
  }
  g->iclipp = 0;
  sclpax(g, 1);
  g->inomch = 1;
  sclpax(g, 0);
  g->iclipp = 2;
}

}  // namespace plk
