// Extra windows of a window plot: up to seven windows besides the plot's own, each with its own
// page, scale and geometry, switched by number; their titles; and the user's window routine that
// learns of a size change. The window layer keeps the windows, this file the record's copies.
#include <algorithm>

#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "core/pending_path.hpp"
#include "devices/device_table.hpp"
#include "dispatch/dispatch.hpp"
#include "dispatch/extra_windows.hpp"
#include "generated/bodies/windows.hpp"
#include "windows/window_layer.hpp"

namespace plk {

namespace {

constexpr int kWindows = 8;

// A window number 1..8 on a window device; false after the warning.
bool window_call(G_PLAKOR* g, int n) {
  if (jqqval(g, n, 1, kWindows) != 0) return false;
  if (!device_can(g, Ability::kWindowSlots)) {
    warnin(g, 56);
    return false;
  }
  return true;
}

// The message of a window number: text, a blank and the number.
void window_message(G_PLAKOR* g, int code, const char* head, int n, const char* tail) {
  char text[80];
  qqscpy(text, head, 79);
  qqicat(text, n, 79);
  qqscat(text, tail, 79);
  qqerror(g, code, text);
}

bool is_open(G_PLAKOR* g, int n) {
  int status = 0;
  qqwsta(g, n, &status);
  return status == 1;
}

// The plot's own window: the device's window slot (1 for devices 80 and 81).
int main_window(const G_PLAKOR* g) { return device_row(g->ndev).slot; }

// Pending lines and the screen go out before another window takes the drawing.
void flush_window(G_PLAKOR* g) {
  draw_pending_path(g);
  qqwdrw(g, 0, 0, 999);
  qqwsbf(g);
}

// The window n's copies of scale, geometry and page become the current ones.
void take_window(G_PLAKOR* g, int n) {
  const int i = n - 1;
  g->iwinid = n;
  g->xscf = g->xsclwn[i];
  g->nxwind = g->nxarwn[i];
  g->nywind = g->nyarwn[i];
  g->nwwind = g->nwarwn[i];
  g->nhwind = g->nharwn[i];
  g->nxres = g->nxpgwn[i];
  g->nyres = g->nypgwn[i];
  g->nuclip = g->nxres;
  g->nvclip = g->nyres;
}

}  // namespace

void keep_window(G_PLAKOR* g, int n) {
  const int i = n - 1;
  g->xsclwn[i] = g->xscf;
  g->nxarwn[i] = static_cast<short>(g->nxwind);
  g->nyarwn[i] = static_cast<short>(g->nywind);
  g->nwarwn[i] = static_cast<short>(g->nwwind);
  g->nharwn[i] = static_cast<short>(g->nhwind);
  g->nxpgwn[i] = g->nxres;
  g->nypgwn[i] = g->nyres;
}

void opnwin(G_PLAKOR* g, int n) {
  if (!window_call(g, n)) return;
  if (is_open(g, n)) {
    window_message(g, 133, "Window", n, " is already open");
    return;
  }
  if (g->ioppag) {
    g->nxres = g->nwpage;
    g->nyres = g->nhpage;
  }
  int pw = g->nxres, ph = g->nyres;
  if (g->ipgmod == 1) std::swap(pw, ph);
  const int colour = g->ncolr;
  flush_window(g);
  if (g->iwind == 1) {
    g->nxwind = g->nxusrw;
    g->nywind = g->nyusrw;
  }
  if (g->iwind == 1 || g->iwind == 2) {
    g->nwwind = g->nwusrw;
    g->nhwind = g->nhusrw;
  }
  int iwind = g->iwind, wout = 0, hout = 0;
  qqwopn(g, n + 71, &pw, &ph, &iwind, &g->nxwind, &g->nywind, &g->nwwind, &g->nhwind, &wout, &hout);
  qqsclr(g, colour);
  const double ww = g->nwwind - 1.0, wh = g->nhwind - 1.0;
  double s = std::min(ww / std::max(pw, 1), wh / std::max(ph, 1));
  if (g->isclmd == 0) s = std::min(s, static_cast<double>(g->xsclfc) * (pw > ph ? ww : wh) / 2969);
  g->xscf = static_cast<real>(s);
  g->iwinid = n;
  keep_window(g, n);
  g->nuclip = g->nxres;
  g->nvclip = g->nyres;
}

void clswin(G_PLAKOR* g, int n) {
  if (!window_call(g, n)) return;
  if (n == main_window(g)) {
    window_message(g, 134, "The Main Window", n, " cannot be closed");
    return;
  }
  if (!is_open(g, n)) {
    window_message(g, 135, "Window", n, " is not open");
    return;
  }
  const int colour = g->ncolr;
  flush_window(g);
  qqwcls(g, n);
  qqsclr(g, colour);
  take_window(g, main_window(g));
}

void selwin(G_PLAKOR* g, int n) {
  if (!window_call(g, n)) return;
  if (!is_open(g, n)) {
    window_message(g, 135, "Window", n, " is not open");
    return;
  }
  const int colour = g->ncolr;
  flush_window(g);
  qqwsel(g, n);
  qqsclr(g, colour);
  take_window(g, n);
}

void hidwin(G_PLAKOR* g, int n, const char* copt) {
  const int k = jqqind(g, "NO  +YES ", 2, copt ? copt : "");
  if (k == 0 || !window_call(g, n)) return;
  if (!is_open(g, n)) {
    window_message(g, 135, "Window", n, " is not open");
    return;
  }
  qqwhid(g, n, k - 1);
}

int winid(G_PLAKOR* g) { return g->iwinid; }

void wintit(G_PLAKOR* g, const char* cstr) {
  if (!device_can(g, Ability::kWindowSlots)) {
    warnin(g, 56);
    return;
  }
  qqwtit(g, cstr ? cstr : "");
}

// Window icons belong to the window manager: accepted on window devices and left alone.
void winico(G_PLAKOR* g, const char*) {
  if (!device_can(g, Ability::kWindowSlots)) warnin(g, 56);
}

void pagwin(G_PLAKOR* g, int nx, int ny) {
  if (jqqval(g, std::min(nx, ny), 1, -1) != 0) return;
  g->nwpage = nx - 1;
  g->nhpage = ny - 1;
  g->ioppag = 1;
}

void wincbk(G_PLAKOR* g, void (*callback)(int, int, int, int, int), const char* copt) {
  const int k = jqqind(g, "SIZE+NOSI", 2, copt ? copt : "");
  if (k == 0) return;
  WindowLayer* wl = window_layer_made(g);
  wl->cbwin = k == 1 ? reinterpret_cast<void (*)()>(callback) : nullptr;
}

}  // namespace plk
