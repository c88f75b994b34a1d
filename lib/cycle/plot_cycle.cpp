// The plot cycle: plkini starts a plot on the chosen device (window, or plot file with its
// header and device factor xscf), plkfin ends it (trailer, file closed with its errors reported,
// error file and protocol).
#include "cycle/plot_cycle.hpp"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "cycle/reset.hpp"
#include "devices/java_applet.hpp"
#include "devices/line_buffer.hpp"
#include "devices/postscript.hpp"
#include "dispatch/device_ops.hpp"
#include "dispatch/extra_windows.hpp"
#include "dispatch/image_mode.hpp"
#include "generated/bodies/plot.hpp"
#include "pen/pen_path.hpp"
#include "plot/error_file.hpp"
#include "plot/plot_files.hpp"
#include "plot/plot_protocol.hpp"
#include "plot/usage_log.hpp"
#include "render3d/depth_sort.hpp"
#include "render3d/ply_export.hpp"
#include "render3d/z_buffer.hpp"
#include "text/truetype.hpp"
#include "windows/alpha_blending.hpp"
#include "windows/window_layer.hpp"

namespace plk {

namespace {

// round(v) = v + 0.5 cut, held within the page sizes the library can work with.
int round_page(double v) {
  const double t = v + 0.5;
  if (!(t > 0)) return 0;
  if (t > 1e8) return 100000000;
  return static_cast<int>(t);
}

double dmin(double a, double b) { return b < a ? b : a; }

}  // namespace

// ---- plot start ---------------------------------------------------------------------------------

void defvar(G_PLAKOR* g) {
  const double unit = g->xfcuni;
  g->nxres = round_page(g->xcmres / unit);
  g->nyres = round_page(g->ycmres / unit);
  g->nxldef = round_page((g->nxres + 1.0) * 2 / 3);
  g->nyldef = round_page((g->nyres + 1.0) * 2 / 3);
  g->nxadef = (g->nxres - g->nxldef) / 2;
  g->nyadef = g->nyres - round_page(300 / unit);
  g->npagnr = 1;
}

void qqlang(G_PLAKOR* g, int mode) { window_option(g, kWinCallbackArgs, mode); }

void plkini(G_PLAKOR* g) {
  g->nlev = 1;
  g->nplvec = 0;
  g->nplerr = 0;
  g->isymfl = 0;
  g->nplray = 0;
  g->nnans = 0;
  g->nnouts = 0;

  // The background mode of this plot: AUTO leaves the page unfilled on the paper-like formats.
  g->inoers = g->iscrmd;
  if (g->iscrmd == 4) g->inoers = device_can(g, Ability::kAutoNoBackground) ? 2 : 0;
  if (no_device_chosen(g)) choose_default_device(g);
  g->ihwcop = 2;
  log_usage(g);
  defvar(g);

  g->nub = nullptr;
  g->nxwind = 0;
  g->nywind = 0;
  if (g->iwind != 0) {
    g->nwwind = g->nwusrw;
    g->nhwind = g->nhusrw;
    if (g->iwind == 1) {
      g->nxwind = g->nxusrw;
      g->nywind = g->nyusrw;
    }
  } else {
    g->nwwind = g->nxres > g->nyres ? 853 : 603;
    g->nhwind = g->nxres > g->nyres ? 603 : 853;
  }
  g->ndepth = 8;

  if (device_can(g, Ability::kInWindow)) {
    plki01(g);
  } else {
    plki02(g);
    if (g->nlev == 0) return;
    plki03(g);
  }
  if (g->nlev != 1) return;
  if (g->iwinap != 1 && g->ierrdv == 0) g->perrfl = nullptr;
  resall(g);
  qqlang(g, 1);
}

void plki01(G_PLAKOR* g) {
  const int slot = device_row(g->ndev).slot;
  g->iwinid = slot;
  int w = g->nxres, h = g->nyres;
  if (g->ipgmod == 1) std::swap(w, h);
  const int option = g->iwintp * 100 + g->iwinjs * 10 + g->inoers;
  int out1 = 0, out2 = 0;
  if (qqwini(g, g->ndev, w, h, g->iwind, &g->nxwind, &g->nywind, &g->nwwind, &g->nhwind, &g->ndepth,
             g->iclrmd, &out1, &out2, g->ix11md, option) != 0) {
    g->nlev = 0;
    return;
  }
  const double ww = g->nwwind - 1.0, wh = g->nhwind - 1.0;
  double s = dmin(ww / (w > 0 ? w : 1), wh / (h > 0 ? h : 1));
  if (g->isclmd == 0) s = dmin(s, g->xfcuni * g->xsclfc * (h < w ? ww : wh) / 2969);
  g->xscf = static_cast<real>(s);
  keep_window(g, slot);
}

void plki02(G_PLAKOR* g) {
  if (g->nfil == 1) {
    qqscpy(g->cfl1, g->cfil, 256);
    g->nfil = 2;
  } else if (g->nfil == 2) {
    qqscpy(g->cfil, g->cfl1, 256);
  } else {
    char ext[8] = {};
    qqgfxt(g->ndev, ext, 4);
    qqscpy(g->cfil, "plakor.", 256);
    qqscat(g->cfil, ext, 256);
  }

  g->nbmax = 80;
  g->nbuff = 0;
  std::free(g->cbuff);
  g->cbuff = static_cast<char*>(std::calloc(kLineBuffer, 1));
  if (!g->cbuff) {
    warnin(g, 53);
    g->nlev = 0;
    return;
  }
  if (device_can(g, Ability::kWriterOwnsFile)) return;
  // javac wants a public class in the file of its name.
  if (device_can(g, Ability::kClassFile)) java_file_name(g->cfil);

  std::FILE* f = nullptr;
  const int rc = open_plot_file(g, g->cfil, &f);
  if (rc != 0) {
    warnin(g, rc);  // 168-170 carry their text in cerr; 36 "File error"
    abandon_plot_file(g);
    g->nlev = 0;
    return;
  }
  g->nub = f;
  g->nuberr = 0;
  open_line_block(g);
}

void plki03(G_PLAKOR* g) {
  const double a = static_cast<double>(g->xsclfc) * g->xfcuni;
  const bool down = g->isclmd == 0;
  const double wmax = g->nxres > g->nyres ? g->nxres : g->nyres;
  const double wmin = g->nxres > g->nyres ? g->nyres : g->nxres;
  double pw = g->nxres, ph = g->nyres;
  if (g->ipgmod == 1) std::swap(pw, ph);
  if (pw <= 0) pw = 1;
  if (ph <= 0) ph = 1;
  const double ww = g->nwwind - 1.0, wh = g->nhwind - 1.0;
  // The window-sized devices: the page fitted into the window size.
  auto window_fit = [&] {
    double s = dmin(ww / pw, wh / ph);
    if (down) s = dmin(s, a * (pw > ph ? ww : wh) / 2969);
    return s;
  };
  // The PostScript and PDF paper: 5600 x 3900 device units, or twice the hardware page.
  auto paper_fit = [&](double factor) {
    double l = 5600, sh = 3900;
    if (g->ihwpag) {
      l = 2.0 * g->nhwypg;
      sh = 2.0 * g->nhwxpg;
    }
    l *= factor;
    sh *= factor;
    const double xr = g->nxres > 0 ? g->nxres : 1, yr = g->nyres > 0 ? g->nyres : 1;
    return psc_landscape(g) ? dmin(l / xr, sh / yr) : dmin(sh / xr, l / yr);
  };

  const DeviceRow& device = device_row(g->ndev);
  double s = g->xscf;
  switch (device.fit) {
    case PageFit::kKeep:
      break;
    case PageFit::kNormalised:
      s = 1 / (wmax > 0 ? wmax : 1);
      break;
    case PageFit::kCgmUnits:
      s = 2 * a;
      break;
    case PageFit::kTwips:
      s = a * 1440 / 254;
      break;
    case PageFit::kWindowSize:
      s = window_fit();
      break;
    case PageFit::kPlotterUnits:
      s = 4 * a;
      break;
    case PageFit::kPlotterPaper:  // the long and the short side of the paper
      s = dmin(device.paper_long / (wmax > 0 ? wmax : 1), device.paper_short / (wmin > 0 ? wmin : 1));
      if (down) s = dmin(s, 4 * a);
      break;
    case PageFit::kPostScriptPaper:
      s = paper_fit(1);
      if (down) s = dmin(s, 2 * a);
      break;
    case PageFit::kPdfPaper:
      s = paper_fit(0.5 * 72 / 254);
      if (down) s = dmin(s, 72 * a / 254);
      break;
    case PageFit::kPoints:
      s = 72 * a / 254;
      break;
  }
  int depth = device.depth;
  if (depth == 0) depth = g->ndepth;
  if (depth == kDepthOfImageFormat) depth = device.can(Ability::kTrueColourOnly) || g->imagfm == 1 ? 24 : 8;
  g->ndepth = depth;
  g->xscf = static_cast<real>(s);

  device_start(g);
  if (g->nlev == 0) abandon_plot_file(g);  // nothing of a failed start stays behind
}

// ---- plot end -----------------------------------------------------------------------------------

void plkfin(G_PLAKOR* g) {
  qqstrk(g);

  // Work of other subsystems still open at the end of the plot.
  int status = 0;
  if (g->idbfop) qqzdbf(g, 1, 0, &status);
  if (g->izbfop) qqzzbf(g, 1, &status);
  if (g->imgopt == 1) imgfin(g);
  if (g->ialpha > 0) qqalpha(g, 2);
  if (g->iplyop) qqply2(g, "", "", 1, &status);

  const bool window = device_can(g, Ability::kInWindow);
  int m = device_finish(g);
  close_plot_file(g);
  std::free(g->cbuff);
  g->cbuff = nullptr;
  g->nbuff = 0;
  qqttf3(g);

  g->nlev = 0;
  g->isymfl = 1;
  log_usage(g);

  // The error file is closed at the end of every plot; the protocol goes into it when asked.
  const bool error_file = g->iwinap == 1 || g->ierrdv != 0;
  if (error_file) {
    if (g->ierrop && g->perrfl) m += 10;
    if (g->iproto == 2) {
      qqerrfil(g);
      print_protocol(g, m);
    }
    close_error_file(g);
  }
  if (!error_file || g->iproto != 2) print_protocol(g, m);
  if (window) qqwwincb(g);
}

}  // namespace plk
